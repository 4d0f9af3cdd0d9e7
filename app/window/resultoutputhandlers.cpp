// The result list leaving the program: "Enregistrer…" saves it as text or
// CSV, "Imprimer…" lays it out as a table in a preview window of the
// print-preview plug-in. Both follow the grid: its sort order and its
// visible columns. Long lists go in steps under a progress box that can
// cancel them.
#include "mainwindow.h"

#include "application.h"
#include "frequencytext.h"
#include "messagebox.h"
#include "plugins/previewbinding.h"
#include "query.h"
#include "resultoutput.h"
#include "rhyme.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QProgressDialog>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// Rows written between two updates of the progress box, and so between two checks for a cancel.
constexpr int kRowsPerStep = 4000;

// The progress box of a long output: shown after a short while, modal to
// the window, with "Annuler".
std::unique_ptr<QProgressDialog> progressBox(QWidget *window, const QString &label, int steps)
{
    auto box = std::make_unique<QProgressDialog>(label, QStringLiteral("Annuler"), 0, steps, window);
    box->setWindowTitle(Application::title());
    // For a modal box, setValue also processes pending events, which is how a click on "Annuler"
    // gets through while the loops below run.
    box->setWindowModality(Qt::WindowModal);
    box->setMinimumDuration(400);
    // With auto reset on, reaching the last step would reset the box and drop its cancelled state,
    // which saveResultList still reads after its loop.
    box->setAutoClose(false);
    box->setAutoReset(false);
    box->setValue(0);
    return box;
}

} // namespace

// Describes the grid without copying its cells: titles and row count are taken now, cell texts are
// read from the model on demand. The model and its rows must therefore stay as they are while the
// table is in use.
resultoutput::Table TPendForm::resultTable() const
{
    resultoutput::Table table;
    QAbstractItemModel *model = grListeMot->model();
    // Maps the table's columns to the model's. With model columns 0, 2 and 3 visible, table column
    // 1 reads model column 2.
    QList<int> columns;
    for (int c = 0; c < model->columnCount(); ++c) {
        if (!grListeMot->isColumnHidden(c)) {
            columns << c;
            table.titles << model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        }
    }
    // A closed query gives a table with titles and no rows.
    table.rowCount = ZQueryGrille->isOpen() ? model->rowCount() : 0;
    // The column list is captured by value, since the table outlives this call.
    table.cell = [model, columns](int row, int column) {
        const int c = columns[column];
        // The frequency as the grid shows it, from its number (the model's
        // display text is written the French way, which no number reading
        // takes back).
        if (c == kFrequencyColumn) {
            const QVariant value = model->data(model->index(row, c), Qt::EditRole);
            return value.isValid() && !value.isNull() ? grid::FrequencyText(value.toDouble()) : QString();
        }
        // The field holds the quality as a number; an empty field converts to 0.
        if (c == kRhymeColumn)
            return rhyme::QualityText(rhyme::Quality(model->data(model->index(row, c), Qt::EditRole).toInt()));
        return model->data(model->index(row, c), Qt::DisplayRole).toString();
    };
    return table;
}

QString TPendForm::resultTitle() const
{
    return m_lastSearchTitle;
}

void TPendForm::btEnregistrerClick(QObject *sender)
{
    Q_UNUSED(sender)
    QString fileName;
    // A chooser, when set, replaces the dialog. An empty name from either one means that nothing
    // is saved.
    if (m_outputFileChooser) {
        fileName = m_outputFileChooser();
    } else {
        QString selected;
        // The documents folder, or the home folder where there is none (the
        // dialog would otherwise open in the current folder).
        QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        if (folder.isEmpty() || !QFileInfo(folder).isDir())
            folder = QDir::homePath();
        fileName = QFileDialog::getSaveFileName(
            this, QStringLiteral("Enregistrer la liste"), folder + QStringLiteral("/liste.txt"),
            QStringLiteral("Texte, un mot par ligne (*.txt);;Tableau CSV, colonnes visibles (*.csv)"), &selected);
        // saveResultList picks the format from the file name alone, so choosing the CSV filter has
        // to show in the name. The suffix is added only when the name does not already count as
        // CSV.
        if (!fileName.isEmpty() && selected.contains(QStringLiteral("*.csv"))
            && resultoutput::kindOfFileName(fileName) != resultoutput::FileKind::Csv)
            fileName += QStringLiteral(".csv");
    }
    if (!fileName.isEmpty())
        saveResultList(fileName);
}

bool TPendForm::saveResultList(const QString &fileName)
{
    const resultoutput::Table table = resultTable();
    const resultoutput::FileKind kind = resultoutput::kindOfFileName(fileName);
    // QSaveFile writes to a temporary file and puts it in place on commit, so a cancelled or
    // failed save leaves an existing file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        showError(QStringLiteral("Impossible d'enregistrer %1 : %2").arg(fileName, file.errorString()));
        return false;
    }
    // Rounded up: 4000 rows take one step, 4001 take two, and none take zero.
    const int steps = (table.rowCount + kRowsPerStep - 1) / kRowsPerStep;
    auto progress = progressBox(this, QStringLiteral("Enregistrement de %1 lignes…").arg(table.rowCount), steps);
    // One set serves all the steps, so whatever fileText records in it carries over from one block
    // of rows to the next.
    QSet<QString> written;
    // The body runs at least once, so fileText is also called for a list without rows.
    for (int step = 0; step < std::max(steps, 1); ++step) {
        if (progress->wasCanceled()) {
            file.cancelWriting();
            return false;
        }
        file.write(resultoutput::fileText(table, kind, step * kRowsPerStep, kRowsPerStep, &written).toUtf8());
        progress->setValue(step + 1);
    }
    // Catches a cancel made during the last setValue, which the check at the top of the loop no
    // longer sees.
    if (progress->wasCanceled()) {
        file.cancelWriting();
        return false;
    }
    // The writes in the loop are not checked one by one: after a failed write, commit discards the
    // temporary file and returns false.
    if (!file.commit()) {
        showError(QStringLiteral("Impossible d'enregistrer %1 : %2").arg(fileName, file.errorString()));
        return false;
    }
    return true;
}

void TPendForm::btImprimerClick(QObject *sender)
{
    Q_UNUSED(sender)
    const QList<resultoutput::Paper> papers = resultoutput::papers();
    int paper = 0;
    if (m_paperChooser) {
        paper = m_paperChooser();
    } else {
        QStringList names;
        for (const resultoutput::Paper &p : papers)
            names << p.name;
        // Wide enough for its title to show whole.
        QInputDialog dialog(this);
        dialog.setWindowTitle(QStringLiteral("Imprimer la liste"));
        dialog.setLabelText(QStringLiteral("Papier :"));
        dialog.setComboBoxItems(names);
        dialog.setComboBoxEditable(false);
        dialog.setMinimumWidth(dialog.fontMetrics().horizontalAdvance(dialog.windowTitle()) + 160);
        if (dialog.exec() != QDialog::Accepted)
            return;
        paper = int(names.indexOf(dialog.textValue()));
    }
    // A text not found among the names gives -1, which ends here like a number out of range from
    // the chooser.
    if (paper < 0 || paper >= papers.size())
        return;
    const quintptr preview = prepareResultPrint(papers[paper]);
    if (preview && m_previewBinding->ShowApercus)
        m_previewBinding->ShowApercus(preview);
}

// Fills a new preview and returns its handle without showing it; 0 means there is nothing to show,
// and btImprimerClick then stops.
quintptr TPendForm::prepareResultPrint(const resultoutput::Paper &paper)
{
    TDocRtf *binding = m_previewBinding;
    // The plug-in's functions are pointers that may be null. These three are required, while
    // DrawClear and DestroyApercus are tested where they are used.
    if (!binding || !binding->CreateApercus || !binding->DrawInPreviewAll || !binding->ShowApercus) {
        messagebox::show(this, QMessageBox::Warning,
                         QStringLiteral("L'impression demande le module d'aperçu, qui n'est pas chargé."),
                         QMessageBox::Ok);
        return 0;
    }
    const resultoutput::Table table = resultTable();
    const resultoutput::PrintLayout layout(table, resultTitle(), paper);
    const quintptr preview = binding->CreateApercus();
    if (!preview)
        return 0;
    if (binding->DrawClear)
        binding->DrawClear(preview);
    // The pointer belongs to the script string, often a temporary, and is valid only during the
    // call.
    const auto draw = [&](const QString &script) {
        binding->DrawInPreviewAll(preview, reinterpret_cast<const char16_t *>(script.utf16()));
    };
    // The scripts go out in a fixed order: the beginning, each page in turn, then the end.
    draw(layout.beginScript());
    auto progress
        = progressBox(this, QStringLiteral("Mise en page de %1 pages…").arg(layout.pageCount()), layout.pageCount());
    for (int page = 0; page < layout.pageCount(); ++page) {
        if (progress->wasCanceled()) {
            // The unfinished preview is given back to the plug-in, as the caller receives 0 and no
            // longer has a handle to destroy.
            if (binding->DestroyApercus)
                binding->DestroyApercus(preview);
            return 0;
        }
        draw(layout.pageScript(page));
        progress->setValue(page + 1);
    }
    draw(resultoutput::PrintLayout::endScript());
    return preview;
}
