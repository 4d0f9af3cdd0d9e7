// Words lead to words: a double click on a word of the word page's lists,
// of the anagrams or of the grid opens its dictionary page; Alt+Left and
// Alt+Right go back and forward through the searches; the last words
// searched are offered again in the word's drop-down.
#include "mainwindow.h"

#include "query.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCompleter>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStringListModel>

namespace {

// The word of a list text (the anagrams: words separated by commas or
// spaces) at a position.
QString wordAt(const QString &text, int position)
{
    const auto separates = [](QChar c) { return c == u',' || c == u';' || c == u'"' || c.isSpace(); };
    int start = std::clamp(position, 0, int(text.size()));
    int end = start;
    while (start > 0 && !separates(text.at(start - 1)))
        --start;
    while (end < text.size() && !separates(text.at(end)))
        ++end;
    return text.mid(start, end - start);
}

// Double clicks on the anagrams' edit.
class AnagramClicks : public QObject
{
public:
    AnagramClicks(TPendForm *window)
        : QObject(window)
        , m_window(window)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonDblClick)
            return false;
        auto *edit = static_cast<QLineEdit *>(watched);
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QString word = wordAt(edit->text(), edit->cursorPositionAt(mouse->position().toPoint()));
        if (word.isEmpty())
            return false;
        m_window->guarded([&] { m_window->lookUpWord(word); });
        return true;
    }

private:
    TPendForm *m_window;
};

// The small arrow that opens the word's drop-down.
QIcon dropDownIcon(const QColor &colour)
{
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    const QPointF triangle[] = {{2.0, 4.0}, {10.0, 4.0}, {6.0, 9.0}};
    painter.drawPolygon(triangle, 3);
    return QIcon(pixmap);
}

} // namespace

void TPendForm::setupWordLinks()
{
    for (controls::ListBox *list : {lstSyn, lstApp, lstHomo, lstAnt}) {
        connect(list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
            const QString word = item ? item->text().trimmed() : QString();
            if (!word.isEmpty())
                guarded([&] { lookUpWord(word); });
        });
    }
    edAna->installEventFilter(new AnagramClicks(this));
    // A row of the list opens its word's page; the list, its mode and its
    // word stay as they are.
    connect(grListeMot, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (!index.isValid())
            return;
        guarded([&] {
            if (index.row() != ZQueryGrille->recNo())
                ZQueryGrille->moveTo(index.row());
            pcGenerale->setCurrentWidget(tsDico);
        });
    });
    connect(btPrecedent, &QPushButton::clicked, this, [this] { guarded([&] { replayVisit(false); }); });
    connect(btSuivant, &QPushButton::clicked, this, [this] { guarded([&] { replayVisit(true); }); });

    // The recent words, offered by the arrow (or Alt+Down) as the list of
    // a drop-down; typing is left alone.
    m_recentWords = new QStringListModel(this);
    m_recentCompleter = new QCompleter(m_recentWords, this);
    m_recentCompleter->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    m_recentCompleter->setMaxVisibleItems(SearchHistory::kMostRecentWords);
    m_recentCompleter->setWidget(MotToFind);
    connect(m_recentCompleter, qOverload<const QString &>(&QCompleter::activated), this,
            [this](const QString &word) { MotToFind->setText(word); });
    auto *dropDown = MotToFind->addAction(dropDownIcon(palette().color(QPalette::Text)), QLineEdit::TrailingPosition);
    dropDown->setObjectName(QStringLiteral("actMotsRecents"));
    dropDown->setToolTip(QStringLiteral("Dernières recherches (Alt+Bas)"));
    connect(dropDown, &QAction::triggered, this, &TPendForm::showRecentWords);
}

void TPendForm::showRecentWords()
{
    if (m_recentWords->rowCount() == 0)
        return;
    MotToFind->setFocus(Qt::OtherFocusReason);
    m_recentCompleter->setCompletionPrefix(QString());
    m_recentCompleter->complete();
}

void TPendForm::lookUpWord(const QString &word)
{
    if (valRecherche->currentIndex() != search::Definition) {
        valRecherche->setCurrentIndex(search::Definition);
        valRechercheChange(valRecherche);
    }
    MotToFind->setText(word);
    btChercherClick(btChercher);
    showWordEntry(word);
}

void TPendForm::showWordEntry(const QString &word)
{
    if (!ZQueryGrille->isOpen() || ZQueryGrille->recordCount() == 0)
        return;
    // The dictionary compares without accents ("chanté" finds "chante"
    // too): the page shows the entry written as the word was, when there
    // is one, else the first.
    QAbstractItemModel *model = grListeMot->model();
    for (int r = 0; r < model->rowCount(); ++r) {
        if (model->data(model->index(r, 0)).toString() == word) {
            if (r != ZQueryGrille->recNo())
                ZQueryGrille->moveTo(r);
            break;
        }
    }
    pcGenerale->setCurrentWidget(tsDico);
}

void TPendForm::recordSearch(int mode, const QString &word)
{
    m_lastSearchTitle = valRecherche->itemText(mode) + u' ';
    if (mode == search::Crossword) {
        const int count = edNbLettre->currentText().toInt();
        for (int i = 0; i < count; ++i) {
            if (auto *cell = findChild<controls::Edit *>(QStringLiteral("Lettre%1").arg(i)))
                m_lastSearchTitle += cell->text();
        }
    } else {
        m_lastSearchTitle += word;
    }
    // The crossword's cells are no word to come back to.
    if (mode == search::Crossword)
        return;
    m_history.record({mode, word});
    m_recentWords->setStringList(m_history.recentWords());
    btPrecedent->setEnabled(m_history.canGoBack());
    btSuivant->setEnabled(m_history.canGoForward());
}

void TPendForm::replayVisit(bool forward)
{
    if (forward ? !m_history.canGoForward() : !m_history.canGoBack())
        return;
    const SearchHistory::Visit visit = forward ? m_history.forward() : m_history.back();
    btPrecedent->setEnabled(m_history.canGoBack());
    btSuivant->setEnabled(m_history.canGoForward());
    if (valRecherche->currentIndex() != visit.mode) {
        valRecherche->setCurrentIndex(visit.mode);
        valRechercheChange(valRecherche);
    }
    MotToFind->setText(visit.word);
    btChercherClick(btChercher);
    if (visit.mode == search::Definition)
        showWordEntry(visit.word);
}

void TPendForm::setRecentWords(const QStringList &words)
{
    m_history.setRecentWords(words);
    m_recentWords->setStringList(m_history.recentWords());
}
