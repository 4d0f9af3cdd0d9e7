// The program comes back where the user left it: window place and size,
// search mode, word and page, kept with the settings. Real main windows on
// one settings file, on the fixture dictionary.
#include "mainwindow.h"
#include "messagebox.h"
#include "profilefile.h"
#include "testdatabase.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// A restart is played by destroying one window and building another on the same settings path.
// init deletes the settings file, so a test begins as a first start unless it writes the file
// itself before calling start. initTestCase must run first, as it creates the dictionary and sets
// the path each window is given. Reported errors gather in m_errors, and cleanup fails the test if
// there are any.
class TestWindowPlace : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    QString m_ini;
    QStringList m_errors;

    std::unique_ptr<TPendForm> start()
    {
        // Without a parent the window belongs to the unique_ptr alone, so leaving the scope
        // destroys it.
        auto form = std::make_unique<TPendForm>(nullptr, m_ini);
        form->setErrorReporter([this](const QString &message) { m_errors << message; });
        return form;
    }
    bool showAndWait(TPendForm &form)
    {
        form.show();
        form.activateWindow();
        // Returns false on a timeout, which is why callers wrap it in QVERIFY.
        return QTest::qWaitForWindowExposed(&form);
    }
    void pickMode(TPendForm &form, int mode)
    {
        form.valRecherche->setCurrentIndex(mode);
        // setCurrentIndex does not emit activated, which a combo box keeps for choices made by the
        // user, so it is emitted by hand.
        emit form.valRecherche->activated(mode);
    }
    QPoint centredTopLeft(const TPendForm &form)
    {
        // rect() starts at 0,0, so its centre is about half the window's size. On a 1920 x 1080
        // area at the origin, a 640 x 560 window gives (959, 539) - (319, 279) = (640, 260).
        return form.screen()->availableGeometry().center() - form.rect().center();
    }

private slots:
    void initTestCase()
    {
        TestDatabase::create(m_folder.path());
        // Answers Yes in place of the user, so no box waits for a click during the run.
        messagebox::setInterceptor([](QMessageBox::Icon, const QString &) { return QMessageBox::Yes; });
        m_ini = m_folder.filePath("Lexiscan.ini");
    }
    void init()
    {
        // Removing a file that does not exist merely returns false, as before the first test.
        QFile::remove(m_ini);
        m_errors.clear();
    }
    void cleanup() { QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n'))); }

    void firstStartIsCentred()
    {
        auto form = start();
        QCOMPARE(form->pos(), centredTopLeft(*form));
        QCOMPARE(form->valRecherche->currentIndex(), 0);
        QCOMPARE(form->MotToFind->text(), QString());
        QCOMPARE(form->pcGenerale->currentWidget(), form->tsListe);
        // The start-up save stores no place for a window not yet shown, so
        // the next start is centred too.
        const ProfileFile file(m_ini);
        // The window is still open here, so these keys were written during start-up and not on
        // closing.
        QVERIFY(!file.keys(QStringLiteral("Fenetre")).contains(QStringLiteral("Gauche")));
        QCOMPARE(file.readString(QStringLiteral("Fenetre"), QStringLiteral("Mode"), {}), QStringLiteral("0"));
        QVERIFY(!file.keys(QStringLiteral("Config")).contains(QStringLiteral("Mode")));
    }

    void placeModeWordAndPageComeBack()
    {
        {
            auto form = start();
            QVERIFY(showAndWait(*form));
            form->setGeometry(60, 70, 640, 560);
            // The window system may apply a geometry later than the call, so the comparison is
            // retried while events are processed.
            QTRY_COMPARE(form->geometry(), QRect(60, 70, 640, 560));
            pickMode(*form, 3);
            form->MotToFind->setText(QStringLiteral("chan"));
            form->pcGenerale->setCurrentWidget(form->tsDico);
            form->btSave->click();
        }
        const ProfileFile file(m_ini);
        QStringList keys = file.keys(QStringLiteral("Fenetre"));
        keys.sort();
        // The whole list is compared, so a key added to this section must be added here too.
        QCOMPARE(keys,
                 QStringList(
                     {"Agrandie", "Gauche", "Haut", "Hauteur", "Largeur", "Mode", "Mot", "Page", "Recherches"}));
        auto form = start();
        QCOMPARE(form->valRecherche->currentIndex(), 3);
        QCOMPARE(form->MotToFind->text(), QStringLiteral("chan"));
        QCOMPARE(form->pcGenerale->currentWidget(), form->tsDico);
        QVERIFY(showAndWait(*form));
        QCOMPARE(form->geometry(), QRect(60, 70, 640, 560));
        // isVisible is true only when the parents are shown as well, so these checks have to
        // follow showAndWait.
        QVERIFY(form->MotToFind->isVisible());
        QVERIFY(!form->nbRichesse->isVisible());
    }

    // The crossword comes back with its letter cells in place of the word.
    void crosswordComesBackWithItsCells()
    {
        {
            auto form = start();
            pickMode(*form, 6);
            form->btSave->click();
        }
        auto form = start();
        QVERIFY(showAndWait(*form));
        QCOMPARE(form->valRecherche->currentIndex(), 6);
        QVERIFY(!form->MotToFind->isVisible());
        QVERIFY(form->edNbLettre->isVisible());
        QVERIFY(form->findChild<QLineEdit *>(QStringLiteral("Lettre0")));
    }

    // Values a hand may have written, or a screen that is gone, give a
    // first start's place.
    void oddValuesGiveTheFirstStart_data()
    {
        QTest::addColumn<QByteArray>("section");
        // 10,10 would be a usable place, but with a width that is no number the whole place is
        // dropped and the window is centred.
        QTest::addRow("unknown mode and page, no size")
            << QByteArray("Gauche=10\nHaut=10\nLargeur=abc\nHauteur=500\nMode=42\nPage=-1\nMot=lune\n");
        QTest::addRow("off every screen") << QByteArray("Gauche=50000\nHaut=50000\nLargeur=600\nHauteur=500\nMode=9\n");
    }
    void oddValuesGiveTheFirstStart()
    {
        QFETCH(QByteArray, section);
        QFile file(m_ini);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Fenetre]\n" + section);
        // Closing writes out what is still buffered, so the window built next reads the full
        // section.
        file.close();
        auto form = start();
        QCOMPARE(form->pos(), centredTopLeft(*form));
        QCOMPARE(form->valRecherche->currentIndex(), 0);
        QCOMPARE(form->pcGenerale->currentWidget(), form->tsListe);
    }

    // A game may not take the place section's name.
    void gameCannotTakeThePlaceSection()
    {
        QStringList messages;
        // This function holds a reference to the local list, so it is replaced before the first
        // QCOMPARE, which would return at once on a failure and leave it dangling.
        messagebox::setInterceptor([&](QMessageBox::Icon, const QString &text) {
            messages << text;
            return QMessageBox::Yes;
        });
        auto form = start();
        // Lower case on purpose: the section is written "Fenetre", so the name must be refused
        // whatever its case.
        form->edNomJeux->setText(QStringLiteral("fenetre"));
        form->btAddJeux->click();
        messagebox::setInterceptor([](QMessageBox::Icon, const QString &) { return QMessageBox::Yes; });
        // The list keeps its single entry, and the refusal is told in exactly one message.
        QCOMPARE(form->cbJeux->count(), 1);
        QCOMPARE(messages.size(), 1);
    }
};

QTEST_MAIN(TestWindowPlace)
#include "tst_windowplace.moc"
