// The two letter modes: the Scrabble and crossword statements, and the
// crossword's letter cells.
#include "mainwindow.h"

#include "messagebox.h"
#include "lettercells.h"
#include "statements.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>

namespace {

// The key filter of the letter cells: refused characters are discarded, and
// every key press moves the focus on once it has been handled. Unlike the
// window's other key filters it also takes backspace and control
// characters, which move the focus too.
class LetterCellKeyFilter : public QObject
{
public:
    explicit LetterCellKeyFilter(TPendForm *window)
        : QObject(window)
        , m_window(window)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            // A click selects the cell's letter as tabbing into it does, so
            // that typing replaces it.
            auto *cell = qobject_cast<QLineEdit *>(watched);
            if (cell && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
                cell->setFocus(Qt::MouseFocusReason);
                cell->selectAll();
                return true;
            }
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Backspace && !(key->modifiers() & ~Qt::KeypadModifier)) {
            if (auto *cell = qobject_cast<QLineEdit *>(watched))
                m_window->letterCellBackspace(cell);
            return true;
        }
        if (key->text().isEmpty())
            return false;
        QChar c = key->text().at(0);
        m_window->LetterCellKeyPress(watched, c);
        return c.isNull();
    }

private:
    TPendForm *m_window;
};

constexpr int kMaxLetterCells = 16;

} // namespace

search::Statement TPendForm::LetterGridStatement(search::Request request, int flag)
{
    if (flag == 0) {
        QString letters;
        const search::Statement statement = search::StatementOf(request, searchTexts, &letters);
        // The blanks after the letters.
        letters += QString(search::BlankCount(request.word), u'?');
        if (cbTrie->isChecked())
            messagebox::show(this, QMessageBox::NoIcon, letters, QMessageBox::Ok);
        return statement;
    }
    const int count = edNbLettre->currentText().toInt();
    QString pattern;
    for (int i = 0; i < count; ++i) {
        if (auto *cell = findChild<controls::Edit *>(QStringLiteral("Lettre%1").arg(i)))
            pattern += cell->text().isEmpty() ? QStringLiteral("_") : cell->text();
    }
    request.cells = pattern;
    return search::StatementOf(request, searchTexts);
}

void TPendForm::destroyLetterCells()
{
    for (int i = 0; i < kMaxLetterCells; ++i) {
        if (auto *cell = findChild<QWidget *>(QStringLiteral("Lettre%1").arg(i), Qt::FindDirectChildrenOnly))
            delete cell;
    }
}

void TPendForm::createLetterCells()
{
    if (!m_letterCellFilter)
        m_letterCellFilter = new LetterCellKeyFilter(this);
    const int count = std::clamp(edNbLettre->currentText().toInt(), 0, 15);
    QFont font(QStringLiteral("Courier"));
    font.setPointSize(12);
    font.setBold(true);
    const int top = nbRichesse->mapTo(this, QPoint(0, 0)).y();
    controls::Edit *first = nullptr;
    for (int i = 0; i < count; ++i) {
        auto *cell = new controls::Edit(this);
        cell->setObjectName(QStringLiteral("Lettre%1").arg(i));
        cell->setText(QStringLiteral("_"));
        cell->setMaxLength(1);
        cell->setFont(font);
        cell->setAlignment(Qt::AlignCenter);
        cell->setGeometry(8 + 22 * i, top > 0 ? top : 129, 20, 22);
        // Input shown and kept in upper case.
        connect(cell, &QLineEdit::textEdited, cell, [cell](const QString &text) {
            const QString upper = text.toUpper();
            if (upper != text)
                cell->setText(upper);
        });
        cell->installEventFilter(m_letterCellFilter);
        cell->show();
        cell->raise();
        if (!first)
            first = cell;
    }
    if (first) {
        // As when tabbing into a cell: its letter is selected, so typing
        // replaces it.
        first->setFocus();
        first->selectAll();
    }
}

bool TPendForm::isLetterCell(const QObject *object) const
{
    return object && object->parent() == this && object->objectName().startsWith(QLatin1String("Lettre"));
}

void TPendForm::LetterCellKeyPress(QObject *sender, QChar &key)
{
    if (!lettercells::accepts(key))
        key = QChar();
    // The focus moves on to the next cell, and stays on the last, where
    // Enter searches.
    if (sender && sender->objectName().contains(QLatin1String("Lettre"))
        && sender->objectName() != QStringLiteral("Lettre%1").arg(letterCellCount() - 1))
        QTimer::singleShot(0, this, [this] { focusNextChild(); });
}

int TPendForm::letterCellCount() const
{
    int count = 0;
    while (findChild<QWidget *>(QStringLiteral("Lettre%1").arg(count), Qt::FindDirectChildrenOnly))
        ++count;
    return count;
}

void TPendForm::letterCellBackspace(QLineEdit *cell)
{
    // Back one cell, which is emptied; the first cell and a letter in the
    // last cell (the focus stays there once it is typed) are emptied in place.
    const int index = cell->objectName().mid(int(qstrlen("Lettre"))).toInt();
    const bool lastHoldsLetter = index == letterCellCount() - 1 && !cell->text().isEmpty() && cell->text() != u"_";
    QLineEdit *target = cell;
    if (index > 0 && !lastHoldsLetter) {
        if (auto *previous
            = findChild<QLineEdit *>(QStringLiteral("Lettre%1").arg(index - 1), Qt::FindDirectChildrenOnly))
            target = previous;
    }
    target->setText(QStringLiteral("_"));
    target->setFocus(Qt::BacktabFocusReason);
    target->selectAll();
}
