// The shipped interface description rewords the main window's captions in
// correct French; the window's own texts stay as they are, so the program
// without the plug-in shows them unchanged.
#include "mainwindow.h"
#include "plugins/interfacebinding.h"

#include <QTemporaryDir>
#include <QTest>

class TestShippedCaptions : public QObject
{
    Q_OBJECT

private slots:
    void captions_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("builtIn");
        QTest::addColumn<QString>("described");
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
        row("cbLimit", "Seulement les Racines ", "Seulement les racines");
        row("tpOno", "Onomatopé", "Onomatopée");
        row("tpND", "Non défini", "Autres"); // the classes no other box names
        row("lbSeparateur", "Séparateur  Mot:", "Séparateur :");
        row("lbColonnes", "Colonnes de la Grille Liste Mots :", "Colonnes de la liste des mots :");
        row("gbPerso", "Information perso", "Informations personnelles");
        row("btFermer", "Quiter", "Quitter");
        row("btAddJeux", "Nouveau Jeu", "Nouveau jeu");
        row("btDelJeux", "Effacer Jeu", "Effacer le jeu");
    }
    void captions()
    {
        QFETCH(QString, control);
        QFETCH(QString, builtIn);
        QFETCH(QString, described);
        QTemporaryDir folder;
        // The test program's folder holds the plug-in but no description:
        // the window shows its own texts.
        TPendForm window(nullptr, folder.filePath(QStringLiteral("Lexiscan.ini")));
        QObject *target = window.findChild<QObject *>(control);
        QVERIFY(target);
        QCOMPARE(target->property("Caption").toString(), builtIn);
        applyInterfaceDescription(&window, QStringLiteral("Skinlet"), QStringLiteral(LEXISCAN_SOURCE_DIR "/"));
        QCOMPARE(target->property("Caption").toString(), described);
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
        QSet<QString> letters;
        for (QAbstractButton *button : buttons) {
            const QKeySequence access = QKeySequence::mnemonic(button->text());
            QVERIFY2(!access.isEmpty(), qPrintable(button->text()));
            letters.insert(access.toString());
        }
        QCOMPARE(letters.size(), buttons.size());
        QCOMPARE(window.btFermer->text(), QStringLiteral("&Quitter"));
        QCOMPARE(window.btDelJeux->text(), QStringLiteral("E&ffacer le jeu"));
    }

    // The search modes are reworded in place: same order, same selection.
    void searchModes()
    {
        QTemporaryDir folder;
        TPendForm window(nullptr, folder.filePath(QStringLiteral("Lexiscan.ini")));
        window.valRecherche->setCurrentIndex(6);
        QCOMPARE(window.valRecherche->itemText(3), QStringLiteral("Commencant par :"));
        applyInterfaceDescription(&window, QStringLiteral("Skinlet"), QStringLiteral(LEXISCAN_SOURCE_DIR "/"));
        QCOMPARE(window.valRecherche->count(), 9);
        QCOMPARE(window.valRecherche->currentIndex(), 6);
        QCOMPARE(window.valRecherche->itemText(3), QString::fromUtf8("Commençant par :"));
        QCOMPARE(window.valRecherche->itemText(6), QString::fromUtf8("Mode mots croisés :"));
        QCOMPARE(window.valRecherche->itemText(8), QString::fromUtf8("Mot(s) approchant(s) :"));
        QCOMPARE(window.valRecherche->itemText(0), QString::fromUtf8("Rime phonétique de :"));
    }
};

QTEST_MAIN(TestShippedCaptions)
#include "tst_shippedcaptions.moc"
