// The word games and the first searches of a new user, through the window
// as it is used: keys typed, boxes clicked, Enter pressed. On the fixture
// dictionary.
#include "mainwindowfixture.h"
#include "profilefile.h"
#include "query.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

using MainWindowFixture::DrivenWindow;

class TestWordGames : public QObject
{
    Q_OBJECT

    DrivenWindow m_window;
    TPendForm &form() { return m_window.form(); }

    QLineEdit *cell(int i) { return form().findChild<QLineEdit *>(QStringLiteral("Lettre%1").arg(i)); }
    QString gridText(const QString &word, int column)
    {
        QAbstractItemModel *model = form().grListeMot->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            if (model->data(model->index(r, 0)).toString() == word)
                return model->data(model->index(r, column)).toString();
        }
        return QStringLiteral("<absent>");
    }
    // Picks the crossword mode with `count` cells, the first one focused.
    void crossword(int count)
    {
        form().edNbLettre->setCurrentText(QString::number(count));
        m_window.pickMode(6);
        QTRY_COMPARE(QApplication::focusWidget(), cell(0));
    }
    void typeInFocus(const QString &keys)
    {
        for (QChar c : keys) {
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
            QCoreApplication::processEvents();
        }
    }

private slots:
    void initTestCase() { QVERIFY(m_window.start()); }
    void init()
    {
        m_window.messages.clear();
        form().raise();
        form().activateWindow();
    }
    void cleanup() { QVERIFY2(m_window.errors.isEmpty(), qPrintable(m_window.errors.join('\n'))); }

    // At a first start every column of the grid shows, the pronunciation's
    // included.
    void firstStartShowsEveryColumn()
    {
        QHeaderView *header = form().grListeMot->horizontalHeader();
        m_window.search(2, u"ette"_qs);
        QVERIFY(!form().grListeMot->isColumnHidden(8));
        QVERIFY2(header->sectionViewportPosition(8) + header->sectionSize(8) <= form().grListeMot->viewport()->width(),
                 qPrintable(QStringLiteral("%1 + %2 > %3")
                                .arg(header->sectionViewportPosition(8))
                                .arg(header->sectionSize(8))
                                .arg(form().grListeMot->viewport()->width())));
        QVERIFY(form().width() > 528);
    }

    // A blank's letter shows in a column of its own, lower case; a rack
    // without blanks has no such column.
    void blankLettersColumn()
    {
        m_window.search(5, u"?hat"_qs);
        QCOMPARE(m_window.messages, QStringList{u"aht?"_qs}); // the sorted rack
        QVERIFY(!form().grListeMot->isColumnHidden(9));
        QCOMPARE(form().grListeMot->model()->headerData(9, Qt::Horizontal).toString(), u"Jok."_qs);
        QCOMPARE(gridText(u"chat"_qs, 9), u"c"_qs);
        m_window.search(5, u"chat"_qs);
        QVERIFY(form().grListeMot->isColumnHidden(9));
    }

    // "Afficher les lettres triées" unchecked: no box before a Scrabble
    // search; the choice is kept.
    void sortedLettersBox()
    {
        QVERIFY(form().cbTrie->isChecked());
        form().pcGenerale->setCurrentWidget(form().tsCfg);
        form().pcConfig->setCurrentWidget(form().pgDivers);
        QTest::mouseClick(form().cbTrie, Qt::LeftButton, Qt::NoModifier, QPoint(6, form().cbTrie->height() / 2));
        QVERIFY(!form().cbTrie->isChecked());
        m_window.search(5, u"chat"_qs);
        QVERIFY(m_window.messages.isEmpty());
        QVERIFY(m_window.gridWords().contains(u"chat"_qs));
        form().btSave->click();
        const ProfileFile file(m_window.folder() + u"/Lexiscan.ini"_qs);
        QCOMPARE(file.readString(u"Config"_qs, u"cbTrie"_qs, {}), u"0"_qs);
        QCOMPARE(file.readString(u"Config"_qs, u"cbCopie"_qs, {}), u"1"_qs);
        form().cbTrie->setChecked(true);
    }

    // "Copier le mot choisi" unchecked: a click on a row leaves the
    // clipboard alone.
    void copyChosenWordBox()
    {
        m_window.search(2, u"ette"_qs);
        auto *viewport = form().grListeMot->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, m_window.rowCentre(1));
        QCOMPARE(QApplication::clipboard()->text(), m_window.word(1));
        form().cbCopie->setChecked(false);
        QApplication::clipboard()->setText(u"mon texte"_qs);
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, m_window.rowCentre(2));
        QCOMPARE(form().textMotSel->text(), m_window.word(2));
        QCOMPARE(QApplication::clipboard()->text(), u"mon texte"_qs);
        form().cbCopie->setChecked(true);
    }

    // Typing the letters of a crossword: the focus moves on and stays on
    // the last cell, where Enter searches; Backspace goes back one cell and
    // empties it.
    void crosswordTyping()
    {
        crossword(5);
        typeInFocus(u"CB"_qs);
        QTRY_COMPARE(QApplication::focusWidget(), cell(2));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QCOMPARE(QApplication::focusWidget(), cell(1));
        QCOMPARE(cell(1)->text(), u"_"_qs);
        QCOMPARE(cell(0)->text(), u"C"_qs);
        typeInFocus(u"ANAL"_qs);
        QTRY_COMPARE(QApplication::focusWidget(), cell(4));
        QCOMPARE(cell(4)->text(), u"L"_qs);
        QTest::qWait(20);
        QCOMPARE(QApplication::focusWidget(), cell(4));
        QTest::keyClick(cell(4), Qt::Key_Return);
        QCOMPARE(m_window.gridWords(), QStringList{u"canal"_qs});
        // Backspace on the last letter empties it in place.
        QTest::keyClick(cell(4), Qt::Key_Backspace);
        QCOMPARE(cell(4)->text(), u"_"_qs);
        QCOMPARE(QApplication::focusWidget(), cell(4));
        QTest::keyClick(cell(4), Qt::Key_Backspace);
        QCOMPARE(QApplication::focusWidget(), cell(3));
        QCOMPARE(cell(3)->text(), u"_"_qs);
    }

    // An emptied cell is an open cell: the pattern keeps its length.
    void emptiedCellIsOpen()
    {
        crossword(5);
        typeInFocus(u"C"_qs);
        QTRY_COMPARE(QApplication::focusWidget(), cell(1));
        // Cut from its menu: the cell holds nothing.
        cell(1)->selectAll();
        cell(1)->cut();
        QCOMPARE(cell(1)->text(), QString());
        cell(3)->setFocus();
        cell(3)->selectAll();
        typeInFocus(u"A?"_qs);
        QCOMPARE(cell(4)->text(), u"?"_qs);
        QTest::keyClick(cell(4), Qt::Key_Return);
        QStringList words = m_window.gridWords();
        words.sort();
        QCOMPARE(words, (QStringList{u"cabas"_qs, u"canal"_qs}));
    }

    // œ takes two cells, an apostrophe none.
    void crosswordLettersAsFilled()
    {
        crossword(5);
        typeInFocus(u"C..UR"_qs);
        QTest::keyClick(cell(4), Qt::Key_Return);
        QCOMPARE(m_window.gridWords(), QStringList{u"cœur"_qs});
        crossword(10);
        typeInFocus(u"AUJOURDHUI"_qs);
        QTest::keyClick(cell(9), Qt::Key_Return);
        QCOMPARE(m_window.gridWords(), QStringList{u"aujourd'hui"_qs});
    }

    // Blanks around the word are dropped; an unknown word (one that is no
    // word at all, which no pronunciation is guessed for) leaves an empty
    // grid and says 0; one row is "1 possibilité".
    void wordTrimmedAndCountSaid()
    {
        m_window.search(7, u" maison "_qs);
        QVERIFY(m_window.messages.isEmpty());
        QCOMPARE(form().MotToFind->text(), u"maison"_qs);
        m_window.search(4, u"chausset"_qs);
        QCOMPARE(form().lbNbTrouver->text(), u"Il y a : 2 possibilités."_qs);
        m_window.search(0, u"zz9"_qs);
        QCOMPARE(m_window.messages, QStringList{u"Le mot donné est inconnu ;)"_qs});
        QCOMPARE(form().grListeMot->model()->rowCount(), 0);
        QCOMPARE(form().lbNbTrouver->text(), u"Il y a : 0 possibilité."_qs);
        m_window.search(2, u"ussette"_qs);
        QCOMPARE(m_window.gridWords().size(), 1);
        QCOMPARE(form().lbNbTrouver->text(), u"Il y a : 1 possibilité."_qs);
    }

    // Enter in the richness searches as in the word.
    void enterInTheRichness()
    {
        m_window.search(2, u"ette"_qs);
        m_window.pickMode(0);
        form().MotToFind->setText(u"chaussette"_qs);
        form().nbRichesse->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(form().ZQueryGrille->sql().contains(u"RIGHT(PH,"_qs));
        QVERIFY(m_window.gridWords().contains(u"chaussettes"_qs));
    }

    // The filters of the configuration page that narrowed the list are
    // named under the count.
    void filtersNamedUnderTheCount()
    {
        form().NbMotMin->setValue(2);
        form().pcGenerale->setCurrentWidget(form().tsCfg);
        form().pcConfig->setCurrentWidget(form().pgMots);
        QTest::mouseClick(form().tpVer, Qt::LeftButton, Qt::NoModifier, QPoint(6, form().tpVer->height() / 2));
        QVERIFY(!form().tpVer->isChecked());
        m_window.search(2, u"ette"_qs);
        QCOMPARE(form().lbFiltres->text(), u"Filtres : au moins 2 lettres ; sans : verbes"_qs);
        QVERIFY(form().lbFiltres->isVisible());
        form().tpVer->setChecked(true);
        form().NbMotMin->setValue(1);
        m_window.search(2, u"ette"_qs);
        QCOMPARE(form().lbFiltres->text(), QString());
        form().NbMotMin->setValue(2);
    }
};

QTEST_MAIN(TestWordGames)
#include "tst_wordgames.moc"
