// The window's keyboard: the keys that reach a command wherever the focus
// is in the window.
#include "mainwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

bool TPendForm::windowKey(QWidget *target, const QKeyEvent *key)
{
    const auto modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier && key->key() == Qt::Key_F) {
        focusWord();
        return true;
    }
    if (modifiers == Qt::ControlModifier && key->key() == Qt::Key_E) {
        if (btDuplicate->isEnabled())
            btDuplicate->click();
        return true;
    }
    // Back and forward through the searches, as in a browser.
    if (modifiers == Qt::AltModifier && (key->key() == Qt::Key_Left || key->key() == Qt::Key_Right)) {
        guarded([&] { replayVisit(key->key() == Qt::Key_Right); });
        return true;
    }
    if (target == MotToFind && modifiers == Qt::AltModifier && key->key() == Qt::Key_Down) {
        showRecentWords();
        return true;
    }
    if (modifiers == Qt::NoModifier && key->key() == Qt::Key_F1) {
        pcGenerale->setCurrentWidget(tsInfo);
        return true;
    }
    // Ctrl+C in the grid copies every selected word, not only the current
    // cell; elsewhere it keeps its own meaning (the edits' selected text).
    if (target == grListeMot && key->matches(QKeySequence::Copy)) {
        const QString words = selectedWords();
        if (!words.isEmpty())
            QApplication::clipboard()->setText(words);
        return true;
    }
    return false;
}

void TPendForm::focusWord()
{
    // The crossword has its letter cells in place of the word.
    if (MotToFind->isHidden()) {
        if (auto *first = findChild<QLineEdit *>(QStringLiteral("Lettre0"))) {
            first->setFocus(Qt::ShortcutFocusReason);
            first->selectAll();
        }
        return;
    }
    MotToFind->setFocus(Qt::ShortcutFocusReason);
    MotToFind->selectAll();
}

QString TPendForm::selectedWords() const
{
    QAbstractItemModel *model = grListeMot->model();
    QItemSelectionModel *selection = grListeMot->selectionModel();
    if (!model || !selection)
        return QString();
    QList<int> rows;
    for (const QModelIndex &index : selection->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    QStringList words;
    for (int row : rows)
        words.append(model->data(model->index(row, 0)).toString());
    return words.join(u'\n');
}
