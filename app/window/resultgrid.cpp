// The result grid of the "Liste des Mots" page: its columns, the computed
// length and score, and sorting by title clicks with glyphs.
#include "mainwindow.h"

#include "querymodel.h"
#include "score.h"
#include "sortheaderview.h"
#include "sortorder.h"
#include "query.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>

namespace {

QList<db::QueryModel::Column> resultColumns()
{
    return {
        {QStringLiteral("ortho"), QStringLiteral("Mot"), Qt::AlignLeft},
        {QStringLiteral("lemme"), QStringLiteral("Racine"), Qt::AlignLeft},
        {QStringLiteral("cgram"), QStringLiteral("T."), Qt::AlignLeft},
        {QStringLiteral("genre"), QStringLiteral("G."), Qt::AlignHCenter},
        {QStringLiteral("freq"), QStringLiteral("Fr."), Qt::AlignLeft},
        {QStringLiteral("nbsyll"), QStringLiteral("S."), Qt::AlignHCenter},
        {QStringLiteral("TAILLE"), QStringLiteral("Ta."), Qt::AlignHCenter},
        {QStringLiteral("POINT"), QStringLiteral("Pt."), Qt::AlignHCenter},
        {QStringLiteral("PH"), QStringLiteral("PH"), Qt::AlignLeft},
    };
}

constexpr int kColumnWidths[] = {152, 113, 37, 31, 43, 34, 39, 38};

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
    grListeMot->setSelectionMode(QAbstractItemView::SingleSelection);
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
    header->resizeSection(8, 64);
    // The first column takes up what the others leave of the grid's width.
    header->setSectionResizeMode(0, QHeaderView::Stretch);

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
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) {
        guarded([&] { grListeMotTitleBtnClick(grListeMot, column); });
    });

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
            grListeMot->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect
                                                                     | QItemSelectionModel::Rows);
        grListeMot->scrollTo(index);
    });
    connect(ZQueryGrille, &db::Query::rowsReset, grListeMot->horizontalHeader()->viewport(),
            qOverload<>(&QWidget::update));
    connect(ZQueryGrille, &db::Query::rowsReset, grListeMot, [this] {
        if (ZQueryGrille->recNo() >= 0)
            grListeMot->selectionModel()->setCurrentIndex(grListeMot->model()->index(ZQueryGrille->recNo(), 0),
                                                          QItemSelectionModel::ClearAndSelect
                                                              | QItemSelectionModel::Rows);
    });
    grListeMot->applyColumnVisibility();
}

void TPendForm::ZQueryGrilleCalcFields(db::Query &dataSet)
{
    const QString word = dataSet.text(QStringLiteral("ortho"));
    dataSet.setCalculated(QStringLiteral("TAILLE"), grid::LengthText(word));
    dataSet.setCalculated(QStringLiteral("POINT"), grid::ScoreText(word, [this](QChar letter) {
                              controls::Edit *edit = letterEdit(letter);
                              return edit ? edit->text() : QString();
                          }));
}

int TPendForm::WordScore(const QString &word) const
{
    return grid::WordScore(word, [this](QChar letter) {
        controls::Edit *edit = letterEdit(letter);
        return edit ? edit->text() : QString();
    });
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
