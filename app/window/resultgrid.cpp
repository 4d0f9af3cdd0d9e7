// The result grid of the "Liste des Mots" page: its columns, the computed
// length and score, and sorting by title clicks with glyphs.
#include "mainwindow.h"

#include "querymodel.h"
#include "frequencytext.h"
#include "rhyme.h"
#include "score.h"
#include "searchrunner.h"
#include "sortheaderview.h"
#include "sortorder.h"
#include "query.h"
#include "tiles.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>

namespace {

QList<db::QueryModel::Column> resultColumns()
{
    QList<db::QueryModel::Column> columns;
    for (const search::GridColumn &column : search::GridColumns())
        columns.append({column.field, column.title, column.alignment});
    return columns;
}

constexpr int kColumnWidths[] = {152, 113, 37, 31, 43, 34, 39, 38};
constexpr int kPhoneticsWidth = 64;
// The columns whose values have no bounded width: word, root and
// pronunciation, measured over the rows; the class column holds the codes
// of the dictionary, the widest of which is measured.
constexpr int kOpenWidthColumns[] = {0, 1, 8};
constexpr int kClassColumn = 2;
constexpr int kBlankColumn = 9;
constexpr int kBlankWidth = 40;

// Shows the frequency rounded, so that it fits its column.
class FrequencyDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QVariant value = index.data(Qt::EditRole);
        if (value.isValid() && !value.isNull())
            option->text = grid::FrequencyText(value.toDouble());
    }
};

// Shows the rhyme quality's name; the field holds its number, so that a
// sort goes from poor to rich.
class RhymeQualityDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->text = rhyme::QualityText(rhyme::Quality(index.data(Qt::EditRole).toString().toInt()));
    }
};

} // namespace

void TPendForm::setupResultGrid()
{
    ZQueryGrille->setCalcFieldsHandler([this](db::Query &query) { ZQueryGrilleCalcFields(query); });
    ZQueryGrille->setAfterScrollHandler([this](db::Query &query) { ZQueryGrilleAfterScroll(query); });

    auto *model = new db::QueryModel(ZQueryGrille, resultColumns(), grListeMot);
    auto *header = new SortHeaderView(grListeMot);
    grListeMot->setHorizontalHeader(header);
    grListeMot->setModel(model);
    grListeMot->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several rows can be selected (Shift, Ctrl) to copy their words; the
    // current row stays the one the word page shows.
    grListeMot->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grListeMot->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grListeMot->setShowGrid(true);
    grListeMot->setWordWrap(false);
    grListeMot->setCornerButtonEnabled(false);

    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPixelSize(13);
    header->setFont(titleFont);
    header->setFixedHeight(20);
    header->setMinimumSectionSize(16);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(false);
    for (int i = 0; i < int(std::size(kColumnWidths)); ++i)
        header->resizeSection(i, kColumnWidths[i]);
    header->resizeSection(8, kPhoneticsWidth);
    header->resizeSection(kBlankColumn, kBlankWidth);
    grListeMot->setColumnShown(kBlankColumn, false);
    grListeMot->setItemDelegateForColumn(kFrequencyColumn, new FrequencyDelegate(grListeMot));
    grListeMot->setItemDelegateForColumn(kRhymeColumn, new RhymeQualityDelegate(grListeMot));
    header->resizeSection(kRhymeColumn, 76);
    grListeMot->setColumnShown(kRhymeColumn, false);

    QHeaderView *rows = grListeMot->verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(20);
    rows->setMinimumSectionSize(20);
    rows->setFixedWidth(12);
    rows->setSectionsClickable(false);

    // Colours: a light blue grid, darker blue titles and row indicator.
    grListeMot->setColor(206 + 231 * 256 + 255 * 65536);
    grListeMot->setTitleColor(79 + 141 * 256 + 219 * 65536);

    header->setGlyphPainter([this, model](QPainter *painter, const QRect &rect, int column) {
        if (ZQueryGrille->isOpen())
            DrawSortGlyph(painter, rect, model->fieldName(column), ZQueryGrille);
    });
    connect(header, &QHeaderView::sectionClicked, this,
            [this](int column) { guarded([&] { grListeMotTitleBtnClick(grListeMot, column); }); });

    // The grid's current row is the query's cursor, both ways.
    connect(grListeMot->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (current.isValid() && current.row() != ZQueryGrille->recNo())
                    guarded([&] { ZQueryGrille->moveTo(current.row()); });
            });
    connect(ZQueryGrille, &db::Query::currentChanged, this, [this](int row) {
        QAbstractItemModel *m = grListeMot->model();
        if (row < 0 || !m || row >= m->rowCount())
            return;
        const QModelIndex index = m->index(row, 0);
        if (grListeMot->currentIndex().row() != row)
            grListeMot->selectionModel()->setCurrentIndex(index,
                                                          QItemSelectionModel::ClearAndSelect
                                                              | QItemSelectionModel::Rows);
        grListeMot->scrollTo(index);
    });
    connect(ZQueryGrille, &db::Query::rowsReset, grListeMot->horizontalHeader()->viewport(),
            qOverload<>(&QWidget::update));
    connect(ZQueryGrille, &db::Query::rowsReset, this, [this] { fitResultColumns(true); });
    connect(ZQueryGrille, &db::Query::rowsReset, grListeMot, [this] {
        if (ZQueryGrille->recNo() >= 0)
            grListeMot->selectionModel()->setCurrentIndex(grListeMot->model()->index(ZQueryGrille->recNo(), 0),
                                                          QItemSelectionModel::ClearAndSelect
                                                              | QItemSelectionModel::Rows);
    });
    grListeMot->applyColumnVisibility();
}

void TPendForm::fitResultColumns(bool measure)
{
    auto *model = qobject_cast<db::QueryModel *>(grListeMot->model());
    QHeaderView *header = grListeMot->horizontalHeader();
    if (!model || !header)
        return;
    const QFontMetrics metrics(grListeMot->font());
    const int margins
        = 2 * (grListeMot->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grListeMot) + 1) + 2;
    if (measure) {
        // The widest value of each column of open width, over every row: the
        // longest texts are measured.
        for (int column : kOpenWidthColumns) {
            const int field = ZQueryGrille->isOpen() ? ZQueryGrille->fieldIndex(model->fieldName(column)) : -1;
            int widest = 0;
            if (field >= 0) {
                // Only the texts within three characters of the longest are
                // measured; the others are not even converted.
                for (const QString &text : ZQueryGrille->longestTexts(field, 3))
                    widest = std::max(widest, metrics.horizontalAdvance(text));
            }
            m_contentWidths[size_t(column)] = widest ? widest + margins : 0;
        }
        m_contentWidths[kFrequencyColumn] = metrics.horizontalAdvance(grid::WidestFrequencyText()) + margins;
        int widestClass = 0;
        for (const char *code : {"ADJ:dem", "ADJ:ind", "ADJ:int", "ADJ:num", "ADJ:pos", "ART:def", "ART:ind", "PRO:dem",
                                 "PRO:ind", "PRO:int", "PRO:per", "PRO:pos", "PRO:rel"})
            widestClass = std::max(widestClass, metrics.horizontalAdvance(QLatin1String(code)));
        m_contentWidths[kClassColumn] = widestClass + margins;
    }
    // Every column at least its own width and as wide as its values; the
    // word column takes what the others leave of the grid's width.
    int others = 0;
    for (int column = 1; column <= kBlankColumn; ++column) {
        const int own = column == kBlankColumn       ? kBlankWidth
            : column < int(std::size(kColumnWidths)) ? kColumnWidths[column]
                                                     : kPhoneticsWidth;
        const int width = column == kBlankColumn ? own : std::max(own, m_contentWidths[size_t(column)]);
        if (header->sectionSize(column) != width)
            header->resizeSection(column, width);
        if (!grListeMot->isColumnHidden(column))
            others += width;
    }
    if (!grListeMot->isColumnHidden(kRhymeColumn))
        others += header->sectionSize(kRhymeColumn);
    const int room = grListeMot->viewport()->width() - others;
    header->resizeSection(0, std::max({m_contentWidths[0], room, header->minimumSectionSize()}));
}

void TPendForm::ZQueryGrilleCalcFields(db::Query &dataSet)
{
    const QString word = dataSet.text(QStringLiteral("ortho"));
    dataSet.setCalculated(QStringLiteral("TAILLE"), grid::LengthText(word));
    dataSet.setCalculated(QStringLiteral("POINT"), grid::ScoreText(word, letterValues(), m_scoreRack));
    dataSet.setCalculated(QStringLiteral("JOKER"), tiles::blankLetters(m_scoreRack, word));
    const rhyme::Quality quality = m_rhymePronunciation.isEmpty()
        ? rhyme::Quality::None
        : rhyme::RhymeQuality(m_rhymePronunciation, dataSet.text(QStringLiteral("PH")));
    dataSet.setCalculated(QStringLiteral("RIME"),
                          quality == rhyme::Quality::None ? QString() : QString::number(int(quality)));
}

// The letter values as the edits show them, read again after any edit
// changed: a sort scores every row under the same values.
const grid::LetterValues &TPendForm::letterValues() const
{
    if (!m_letterValues) {
        m_letterValues = grid::ReadLetterValues([this](QChar letter) {
            controls::Edit *edit = letterEdit(letter);
            return edit ? edit->text() : QString();
        });
    }
    return *m_letterValues;
}

int TPendForm::WordScore(const QString &word) const
{
    return grid::WordScore(word, letterValues());
}

void TPendForm::grListeMotTitleBtnClick(QObject *sender, int column)
{
    Q_UNUSED(sender)
    if (!ZQueryGrille->isOpen())
        return;
    auto *model = qobject_cast<db::QueryModel *>(grListeMot->model());
    if (!model || column < 0 || column >= model->columnCount())
        return;
    ToggleColumnSort(ZQueryGrille, model->fieldName(column));
}

void TPendForm::ToggleColumnSort(db::Query *query, const QString &fieldName)
{
    query->setSortOrder(grid::ToggleColumnSort(query->sortOrder(), fieldName, sortItems, sortWords));
    grListeMot->horizontalHeader()->viewport()->update();
}

int TPendForm::SortStateOf(const QString &order, const QString &fieldName) const
{
    return grid::SortStateOf(order, fieldName);
}

void TPendForm::DrawSortGlyph(QPainter *canvas, const QRect &rect, const QString &fieldName, db::Query *query) const
{
    const QPixmap glyph = ImageGR->pixmap(SortStateOf(query->sortOrder(), fieldName));
    if (glyph.isNull())
        return;
    // At the title's right edge, 3 pixels below the top of the title row.
    canvas->drawPixmap(rect.x() + rect.width() - glyph.width() - 1, rect.top() + 3, glyph);
}
