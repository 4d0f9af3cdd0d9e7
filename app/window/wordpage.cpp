// The "Dictionnaire" page: what the dictionary holds about the word under
// the result grid's cursor.
#include "mainwindow.h"

#include "querymodel.h"
#include "query.h"
#include "statements.h"
#include "commatext.h"
#include "pronunciation.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLocale>
#include <QTextDocumentFragment>

namespace {

// A memo of plain text shows marked-up dictionary text as its plain text.
QString plainText(const QString &text)
{
    // Plain text skips the HTML parser, which would collapse its line breaks and runs of spaces.
    if (Qt::mightBeRichText(text))
        return QTextDocumentFragment::fromHtml(text).toPlainText();
    return text;
}

// The code in the phonetic alphabet, then the syllables: "[ʃɑ̃sɔ̃], 2 syllabes".
// The stored count is the one the grid shows; a row without one counts
// the code's vowels.
QString readablePronunciation(const QString &code, const QString &storedSyllables)
{
    // A row without a code shows nothing rather than empty brackets.
    if (code.isEmpty())
        return QString();
    bool stored = false;
    int syllables = storedSyllables.toInt(&stored);
    // A stored "2" is used as it is; an empty text fails to convert and "0" is no usable count, so
    // both fall back to the code.
    if (!stored || syllables <= 0)
        syllables = pronunciation::SyllableCount(code);
    return QStringLiteral("[") + pronunciation::ToIpa(code) + QStringLiteral("], ") + QString::number(syllables)
        + (syllables > 1 ? QStringLiteral(" syllabes") : QStringLiteral(" syllabe"));
}

} // namespace

// Wires the page to the two queries: ZQueryGrille drives the word's fields, ZQueryCitation the
// quotation list and its memo.
void TPendForm::setupWordPage()
{
    // The data-bound controls follow the grid's cursor and go blank when the
    // result is closed or empty.
    connect(ZQueryGrille, &db::Query::currentChanged, this, &TPendForm::showCurrentWord);
    connect(ZQueryGrille, &db::Query::rowsReset, this, &TPendForm::showCurrentWord);

    auto *quotations = new db::QueryModel(ZQueryCitation,
                                          {{QStringLiteral("genre"), QStringLiteral("Genre :"), Qt::AlignLeft},
                                           {QStringLiteral("rubrique"), QStringLiteral("Rubrique :"), Qt::AlignLeft},
                                           {QStringLiteral("auteur"), QStringLiteral("Auteur :"), Qt::AlignLeft}},
                                          grCitation);
    // setModel creates the selection model that is connected below, so it has to come first.
    grCitation->setModel(quotations);
    grCitation->setSelectionBehavior(QAbstractItemView::SelectRows);
    grCitation->setSelectionMode(QAbstractItemView::SingleSelection);
    grCitation->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grCitation->horizontalHeader()->setStretchLastSection(true);
    grCitation->verticalHeader()->setDefaultSectionSize(20);
    grCitation->verticalHeader()->setFixedWidth(12);
    connect(grCitation->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // The grid and the query follow each other. The row comparison ends the circle: a
                // row selected because the query stands on it does not move the query again.
                if (current.isValid() && current.row() != ZQueryCitation->recNo())
                    guarded([&] { ZQueryCitation->moveTo(current.row()); });
            });
    // The quotation memo shows its text centred.
    QTextOption centred = memoCitation->document()->defaultTextOption();
    centred.setAlignment(Qt::AlignHCenter);
    // defaultTextOption() returns a copy, so the change has to be set back. As the document's
    // default it also holds for each quotation set later.
    memoCitation->document()->setDefaultTextOption(centred);
    auto showQuotation = [this] {
        memoCitation->setPlainText(ZQueryCitation->recNo() >= 0 ? ZQueryCitation->text(QStringLiteral("citation"))
                                                                : QString());
    };
    connect(ZQueryCitation, &db::Query::currentChanged, this, showQuotation);
    connect(ZQueryCitation, &db::Query::rowsReset, this, showQuotation);
    // After new rows arrive the grid selects the row the query stands on; with a negative recNo()
    // there is none to select.
    connect(ZQueryCitation, &db::Query::rowsReset, grCitation, [this] {
        if (ZQueryCitation->recNo() >= 0)
            grCitation->selectionModel()->setCurrentIndex(grCitation->model()->index(ZQueryCitation->recNo(), 0),
                                                          QItemSelectionModel::ClearAndSelect
                                                              | QItemSelectionModel::Rows);
    });
    QFont quotationFont(QStringLiteral("Comic Sans MS"));
    quotationFont.setPixelSize(13);
    quotationFont.setBold(true);
    memoCitation->setFont(quotationFont);
    // Gives the fields their first state, before either signal has come.
    showCurrentWord();
}

// Fills the fields that come straight from the current row. The relation lists, anagrams and
// quotations are filled in ZQueryGrilleAfterScroll.
void TPendForm::showCurrentWord()
{
    const bool onRow = ZQueryGrille->isOpen() && ZQueryGrille->recNo() >= 0;
    // Gives an empty text when there is no current row, which blanks every field below without
    // separate handling.
    auto field = [&](const char *name) { return onRow ? ZQueryGrille->text(QLatin1String(name)) : QString(); };
    textMotSel->setText(field("ortho"));
    textMotType->setText(field("cgram"));
    textMotGenre->setText(field("genre"));
    textMotRacine->setText(field("lemme"));
    QString frequency = field("freq");
    // An empty frequency stays empty; converted, it would show as 0. "12.5" becomes "12,5", and 15
    // significant digits keep large values from being cut to the default six.
    if (!frequency.isEmpty())
        frequency = QLocale(QLocale::French).toString(frequency.toDouble(), 'g', 15);
    textFeq->setText(frequency);
    textPhono->setText(field("PH"));
    textPrononciation->setText(readablePronunciation(field("PH"), field("nbsyll")));
    // The definition is rich text where the dictionary gives it so.
    memoDef->setText(field("definition"));
    // These two memos take plain text only and would show tags literally, hence the conversion
    // first.
    memoEty->setPlainText(plainText(field("etymologie")));
    memoExp->setPlainText(plainText(field("expression")));
}

// Fills the parts of the page that go beyond single fields: four lists from the row itself,
// anagrams and quotations from a further query each. These run again for each word the cursor
// reaches.
void TPendForm::ZQueryGrilleAfterScroll(db::Query &dataSet)
{
    const QString word = dataSet.text(QStringLiteral("ortho"));
    if (cbCopie->isChecked())
        QApplication::clipboard()->setText(word);

    // The relation lists are comma-separated texts, read as the game list is.
    const struct
    {
        const char *field;
        controls::ListBox *list;
    } relations[] = {{"synonyme", lstSyn}, {"approchant", lstApp}, {"homonyme", lstHomo}, {"antonyme", lstAnt}};
    for (const auto &relation : relations) {
        // Emptied first, or the previous word's entries would stay in the list.
        relation.list->clear();
        relation.list->addItems(CommaText::split(dataSet.text(QLatin1String(relation.field))));
    }

    // A word such as "aujourd'hui" holds an apostrophe, which would end the SQL text early; both
    // lookups below use the escaped form.
    const QString literal = search::EscapeLiteral(word);
    // btDuplicateClick runs its export on this same query object, so each user sets its own
    // statement before opening and reads the result right away.
    ZQueryMySQL->setSql(search::AnagramLookup(literal));
    ZQueryMySQL->open();
    ZQueryMySQL->first();
    // Without a matching row the edit is cleared, so it never keeps the anagrams of the word
    // before.
    edAna->setText(ZQueryMySQL->recordCount() > 0 ? ZQueryMySQL->text(QStringLiteral("liste")) : QString());

    // Takes the word as written as well as the statement built from its escaped form. The display
    // is left to the handlers setupWordPage attached to this query.
    ZQueryCitation->setQuotationLookup(word, search::QuotationLookup(literal));
    ZQueryCitation->open();
}
