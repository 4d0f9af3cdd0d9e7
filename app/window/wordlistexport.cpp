// "Exporter": the words of the last search on the clipboard, as one line.
#include "mainwindow.h"

#include "query.h"
#include "statements.h"

#include <QApplication>
#include <QClipboard>

void TPendForm::btDuplicateClick(QObject *sender)
{
    Q_UNUSED(sender)
    QString text;
    ZQueryMySQL->setSql(ZQueryGrille->sql());
    ZQueryMySQL->open();
    if (ZQueryMySQL->isOpen()) {
        for (ZQueryMySQL->first(); !ZQueryMySQL->eof(); ZQueryMySQL->next())
            search::AppendItem(text, ZQueryMySQL->text(QStringLiteral("mot")), edSeparateur->text());
    } else {
        text = QStringLiteral("Aucune donnée à exporter !");
    }
    QApplication::clipboard()->setText(text);
}
