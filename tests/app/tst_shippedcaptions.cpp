// The shipped interface description rewords the main window's captions in
// correct French; the window's own texts stay as they are, so the program
// without the plug-in shows them unchanged.
#include "mainwindow.h"
#include "plugins/interfacebinding.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Each window test builds a main window, applies the description from the source tree and reads
// the result from the live controls. The ini path given to the window lies in a new empty folder,
// so no saved settings can alter what it shows. The last test needs no window and searches the
// shipped documents for fixed phrases.
class TestShippedCaptions : public QObject
{
    Q_OBJECT

private slots:
    void captions_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("builtIn");
        QTest::addColumn<QString>("described");
        // The control's name also names the row. The captions hold accented letters and are
        // decoded as UTF-8; read as Latin-1, each é would become two characters.
        const auto row = [](const char *control, const char *builtIn, const char *described) {
            QTest::newRow(control) << QString::fromLatin1(control) << QString::fromUtf8(builtIn)
                                   << QString::fromUtf8(described);
        };
        row("lbNbLettre", "Nombre de Lettre :", "Nombre de lettres :");
        row("tsListe", "Liste des Mots", "Liste des mots");
        row("lbMotSel", "Mot Sélectioné :", "Mot sélectionné :");
        row("tsEtymologie", "Etymologie", "Étymologie");
        row("lbMotRacine", "Racine du Mot :", "Racine du mot :");
        row("lbSyn", "Synonyme :", "Synonymes :");
        row("lbApp", "Approchant :", "Mots approchants :");
        row("gbGenerateur", "Generateur de listes de mots", "Générateur de listes de mots");
        row("lbNombreLettre", "Nombre de lettre :", "Nombre de lettres :");
        // The built-in caption ends with a space and the comparison is exact, so the space in this
        // row matters.
        row("cbLimit", "Seulement les Racines ", "Seulement les racines");
        row("tpOno", "Onomatopé", "Onomatopée");
        row("tpND", "Non défini", "Autres"); // the classes no other box names
        row("lbSeparateur", "Séparateur  Mot:", "Séparateur :");
        row("lbColonnes", "Colonnes de la Grille Liste Mots :", "Colonnes de la liste des mots :");
        row("gbPerso", "Information perso", "Informations personnelles");
        row("btFermer", "Quiter", "Quitter");
        row("btAddJeux", "Nouveau Jeu", "Nouveau jeu");
        row("btDelJeux", "Effacer Jeu", "Effacer le jeu");
        // The window's title names the program.
        row("TitreFenetre", "Verbolix v3.1 ^^", "Lexiscan");
    }
    // Compares the caption before and after the description is applied. The first check matters as
    // much as the second: it proves that the new text comes from the description and was not there
    // from the start.
    void captions()
    {
        QFETCH(QString, control);
        QFETCH(QString, builtIn);
        QFETCH(QString, described);
        // Declared before the window, so it is destroyed after it and the folder exists for as
        // long as the window does.
        QTemporaryDir folder;
        // The test program's folder holds the plug-in but no description:
        // the window shows its own texts.
        TPendForm window(nullptr, folder.filePath(QStringLiteral("Lexiscan.ini")));
        // Searches by object name through all levels of children. The check that follows ends the
        // test before a null pointer could be used.
        QObject *target = window.findChild<QObject *>(control);
        QVERIFY(target);
        // Reading Caption as a property by name serves labels, tabs, boxes and buttons alike,
        // without a cast to each type.
        QCOMPARE(target->property("Caption").toString(), builtIn);
        // LEXISCAN_SOURCE_DIR must be a string literal, because the slash is joined to it by the
        // compiler.
        applyInterfaceDescription(&window, QStringLiteral("Skinlet"), QStringLiteral(LEXISCAN_SOURCE_DIR "/"));
        QCOMPARE(target->property("Caption").toString(), described);
        // For the title, the real window title must follow the Caption of the control.
        if (control == u"TitreFenetre")
            QCOMPARE(window.windowTitle(), described);
    }

    // The buttons keep an access letter of their own when the description
    // rewords them.
    void accessLettersSurvive()
    {
        QTemporaryDir folder;
        TPendForm window(nullptr, folder.filePath(QStringLiteral("Lexiscan.ini")));
        applyInterfaceDescription(&window, QStringLiteral("Skinlet"), QStringLiteral(LEXISCAN_SOURCE_DIR "/"));
        const QList<QAbstractButton *> buttons = {window.btChercher, window.btFermer,  window.btDuplicate,
                                                  window.btSave,     window.btAddJeux, window.btDelJeux};
        // Equal letters fall together in the set, so its size matches the six buttons only if no
        // letter is used twice.
        QSet<QString> letters;
        for (QAbstractButton *button : buttons) {
            // Gives Alt and the letter after the ampersand, as Alt+Q for &Quitter, and an empty
            // sequence for a text without one.
            const QKeySequence access = QKeySequence::mnemonic(button->text());
            QVERIFY2(!access.isEmpty(), qPrintable(button->text()));
            letters.insert(access.toString());
        }
        QCOMPARE(letters.size(), buttons.size());
        QCOMPARE(window.btFermer->text(), QStringLiteral("&Quitter"));
        // The description's caption is plain Effacer le jeu, as the captions test shows. The
        // ampersand exists only in the button's text, and here it marks the second letter.
        QCOMPARE(window.btDelJeux->text(), QStringLiteral("E&ffacer le jeu"));
    }

    // The search modes are reworded in place: same order, same selection.
    void searchModes()
    {
        QTemporaryDir folder;
        TPendForm window(nullptr, folder.filePath(QStringLiteral("Lexiscan.ini")));
        // An entry other than the first is chosen, because a list that was cleared and filled
        // again would normally lose this selection.
        window.valRecherche->setCurrentIndex(6);
        QCOMPARE(window.valRecherche->itemText(3), QStringLiteral("Commencant par :"));
        applyInterfaceDescription(&window, QStringLiteral("Skinlet"), QStringLiteral(LEXISCAN_SOURCE_DIR "/"));
        // Entries appended instead of replaced would raise the count above nine.
        QCOMPARE(window.valRecherche->count(), 9);
        QCOMPARE(window.valRecherche->currentIndex(), 6);
        QCOMPARE(window.valRecherche->itemText(3), QString::fromUtf8("Commençant par :"));
        // The selected entry itself gets a new text and must stay selected.
        QCOMPARE(window.valRecherche->itemText(6), QString::fromUtf8("Mode mots croisés :"));
        QCOMPARE(window.valRecherche->itemText(8), QString::fromUtf8("Mot(s) approchant(s) :"));
        QCOMPARE(window.valRecherche->itemText(0), QString::fromUtf8("Rime phonétique de :"));
    }

    // The window's keys are told in the manual page, the README and the
    // information document, and the document tells the letter bounds as the
    // filters apply them (both included).
    void shippedTextsTellTheKeys_data()
    {
        // The keys are spelled as each document spells them: Alt+Gauche in the French texts,
        // Alt+Left in the README.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("manual page") << u"packaging/lexiscan.1.in"_qs
                                     << QStringList{u"Alt+C"_qs,      u"Ctrl+F"_qs, u"Alt+Gauche"_qs,
                                                    u"Alt+Droite"_qs, u"F1"_qs,     u"Entrée"_qs};
        QTest::newRow("README") << u"README.md"_qs << QStringList{u"Alt+C"_qs,     u"Ctrl+F"_qs, u"Alt+Left"_qs,
                                                                  u"Alt+Right"_qs, u"F1"_qs,     u"Enter"_qs};
        QTest::newRow("information document") << u"LexiscanV3.rtf"_qs
                                              << QStringList{u"Alt+C"_qs,
                                                             u"Ctrl+F"_qs,
                                                             u"Alt+Gauche"_qs,
                                                             u"Alt+Droite"_qs,
                                                             u"F1"_qs,
                                                             u"Entr\\u233\\'e9e"_qs,
                                                             u"au moins Min et au plus Max lettres"_qs,
                                                             u"avec 2 et 25, de 2 \\u224\\'e0 25 lettres"_qs};
    }
    void shippedTextsTellTheKeys()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, keys);
        QFile text(QStringLiteral(LEXISCAN_SOURCE_DIR "/") + file);
        QVERIFY(text.open(QIODevice::ReadOnly));
        // The file is one string with its line ends kept, so a phrase wrapped over two lines is
        // not found.
        const QString content = QString::fromUtf8(text.readAll());
        for (const QString &key : keys)
            QVERIFY2(content.contains(key), qPrintable(key));
        // The wording for an excluded lower bound must be absent from all three texts, since a
        // word of exactly Min letters counts.
        QVERIFY(!content.contains(u"strictement plus de lettres"_qs));
    }
};

// Widgets need a full QApplication, which this macro creates, so a Qt platform must be available.
QTEST_MAIN(TestShippedCaptions)
#include "tst_shippedcaptions.moc"
