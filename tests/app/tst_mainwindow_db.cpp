// The main window's activation on the fixture dictionary.
#include "mainwindowfixture.h"

#include "connection.h"
#include "query.h"
#include "testdatabase.h"

#include <QTemporaryDir>
#include <QTest>

using namespace MainWindowFixture;

class TestMainWindowOnDatabase : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    // The fixture dictionary holds 258 words.
    const QString m_expected = u"Il y a : 258 possibilités."_qs;

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        TestDatabase::create(m_folder.path());
    }

    void activationCountsTheDictionaryWhenItConnects()
    {
        QStringList errors;
        auto w = makeWindow(m_folder.filePath(u"Lexiscan.ini"_qs), &errors);
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(w.get(), &activate);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
        QVERIFY(w->ZConnectionMySQL->isConnected());
        QCOMPARE(w->lbNbTrouver->text(), m_expected);

        // A search sets the label; another activation leaves it alone.
        w->lbNbTrouver->setText(u"Il y a : 3 possibilités."_qs);
        QApplication::sendEvent(w.get(), &activate);
        QCOMPARE(w->lbNbTrouver->text(), u"Il y a : 3 possibilités."_qs);

        // Closing disconnects; activating again connects again and counts.
        w->FormClose();
        QVERIFY(!w->ZConnectionMySQL->isConnected());
        QApplication::sendEvent(w.get(), &activate);
        QVERIFY(w->ZConnectionMySQL->isConnected());
        QCOMPARE(w->lbNbTrouver->text(), m_expected);
        QVERIFY(errors.isEmpty());
    }

    void resultQueryDeclaresTheDictionaryFields()
    {
        QStringList errors;
        auto w = makeWindow(m_folder.filePath(u"Lexiscan.ini"_qs), &errors);
        w->ZConnectionMySQL->open();
        w->ZQueryGrille->open(); // the design-time statement
        // The dictionary's fields, the length and the score, the letters a
        // rack's blanks play and the rhyme's quality.
        QCOMPARE(w->ZQueryGrille->fieldCount(), 21);
        QCOMPARE(w->ZQueryGrille->field(0).name, u"POINT"_qs);
        QCOMPARE(w->ZQueryGrille->field(0).size, 2);
        QCOMPARE(w->ZQueryGrille->field(1).name, u"TAILLE"_qs);
        QCOMPARE(w->ZQueryGrille->field(19).name, u"JOKER"_qs);
        QCOMPARE(w->ZQueryGrille->field(20).name, u"RIME"_qs);
        w->ZQueryCitation->open();
        QCOMPARE(w->ZQueryCitation->fieldCount(), 4);
        QVERIFY(errors.isEmpty());
    }
};

QTEST_MAIN(TestMainWindowOnDatabase)
#include "tst_mainwindow_db.moc"
