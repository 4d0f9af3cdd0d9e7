// The word page read as a poet reads it: the pronunciation in the phonetic
// alphabet beside the stored code, and the syllables. Driven through the
// main window on the fixture dictionary.
#include "mainwindowfixture.h"
#include "mainwindow.h"
#include "messagebox.h"
#include "testdatabase.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

class TestWordPageReading : public QObject
{
    Q_OBJECT

    MainWindowFixture::DrivenWindow m_window;
    QStringList &m_errors = m_window.errors;

    TPendForm &form() { return m_window.form(); }

    void lookUp(const QString &word) { m_window.search(7, word); }

private slots:
    void initTestCase() { QVERIFY(m_window.start()); }
    void cleanup() { QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join('\n'))); }

    void pronunciationIsReadable_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("readable");
        QTest::addRow("chanson") << "chanson" << QString::fromUtf8("S@s§") << QString::fromUtf8("[ʃɑ̃sɔ̃], 2 syllabes");
        QTest::addRow("one syllable") << "lion" << QString::fromUtf8("lj§") << QString::fromUtf8("[ljɔ̃], 1 syllabe");
        QTest::addRow("three syllables") << "chevalier" << QString::fromUtf8("S°valje")
                                         << QString::fromUtf8("[ʃəvalje], 3 syllabes");
    }
    void pronunciationIsReadable()
    {
        QFETCH(QString, word);
        QFETCH(QString, code);
        QFETCH(QString, readable);
        lookUp(word);
        QCOMPARE(form().pcGenerale->currentWidget(), form().tsDico);
        form().pcDefinition->setCurrentWidget(form().tsDivers);
        // The stored code stays as it is; the reading stands beside it.
        QCOMPARE(form().textPhono->text(), code);
        QCOMPARE(form().textPrononciation->text(), readable);
        QVERIFY(form().textPrononciation->isVisible());
        QCOMPARE(form().lbPrononciation->text(), QStringLiteral("Prononciation :"));
    }

    // An empty result leaves the page blank, the reading included.
    void emptyResultBlanksTheReading()
    {
        lookUp("chanson");
        QVERIFY(!form().textPrononciation->text().isEmpty());
        lookUp("zzzz");
        QCOMPARE(form().textPhono->text(), QString());
        QCOMPARE(form().textPrononciation->text(), QString());
    }
};

QTEST_MAIN(TestWordPageReading)
#include "tst_wordpagereading.moc"
