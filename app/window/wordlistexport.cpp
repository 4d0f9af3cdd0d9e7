// "Exporter": the words of the last search on the clipboard, as one line.
#include "mainwindow.h"

#include "connection.h"
#include "query.h"
#include "statements.h"

#include <QApplication>
#include <QClipboard>

void TPendForm::btDuplicateClick(QObject *sender)
{
    Q_UNUSED(sender)
    QString text;
    // Only the words are read: the server is sent the search for them alone
    // (the same rows in the same order) rather than for every column, long
    // texts included, of what may be several hundred thousand rows. A
    // statement given without its search, or that this does not suit, runs
    // as it is.
    if (const std::optional<search::Statement> &shown = ZQueryGrille->searchStatement())
        ZQueryMySQL->setSearch(*shown);
    else
        ZQueryMySQL->setSql(ZQueryGrille->sql());
    ZQueryMySQL->declareField(QStringLiteral("mot"), db::FieldKind::Text, 40);
    try {
        ZQueryMySQL->open();
    } catch (const db::DatabaseError &) {
        ZQueryMySQL->clearDeclaredFields();
        if (!ZConnectionMySQL->isConnected())
            throw;
        ZQueryMySQL->open();
    }
    ZQueryMySQL->clearDeclaredFields();
    if (ZQueryMySQL->isOpen()) {
        for (ZQueryMySQL->first(); !ZQueryMySQL->eof(); ZQueryMySQL->next())
            search::AppendItem(text, ZQueryMySQL->text(QStringLiteral("mot")), edSeparateur->text());
    } else {
        text = QStringLiteral("Aucune donnée à exporter !");
    }
    QApplication::clipboard()->setText(text);
}
