// The information document of the "Information" page is laid out once the
// window is up, not while it is created; a document too large for it shows
// a notice instead of holding the window.
#include "mainwindow.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

class TestInformationPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir::setCurrent(m_dir.path()));
    }

    void laidOutOnceTheWindowIsUp()
    {
        QFile::remove(QStringLiteral("LexiscanV3.rtf"));
        QVERIFY(QFile::copy(QStringLiteral(LEXISCAN_SOURCE_DIR "/LexiscanV3.rtf"), QStringLiteral("LexiscanV3.rtf")));
        TPendForm window(nullptr, m_dir.filePath(QStringLiteral("Lexiscan.ini")));
        // No dictionary here: the activation's error is not the point.
        window.setErrorReporter([](const QString &) {});
        // The test program's folder holds the preview plug-in.
        QCOMPARE(window.informationState(), TPendForm::InformationState::Pending);
        window.show();
        QTRY_COMPARE(window.informationState(), TPendForm::InformationState::Shown);
    }

    // Opened on the "Information" page (where it was closed), the page
    // shows the document's text, as it does when opened on another page.
    void shownWhenTheWindowOpensOnIt()
    {
        QFile::remove(QStringLiteral("LexiscanV3.rtf"));
        QVERIFY(QFile::copy(QStringLiteral(LEXISCAN_SOURCE_DIR "/LexiscanV3.rtf"), QStringLiteral("LexiscanV3.rtf")));
        const QString ini = m_dir.filePath(QStringLiteral("Information.ini"));
        QFile settings(ini);
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("[Fenetre]\r\nPage=3\r\n");
        settings.close();
        TPendForm window(nullptr, ini);
        window.setErrorReporter([](const QString &) {});
        window.show();
        QCOMPARE(window.pcGenerale->currentWidget(), window.tsInfo);
        QTRY_COMPARE(window.informationState(), TPendForm::InformationState::Shown);
        QTest::qWait(50);
        // Text on the sheet: many black pixels (the sheet's navy frame and
        // its shadow are not black).
        const QImage page = window.tsInfo->grab().toImage();
        int dark = 0;
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x) {
                const QRgb p = page.pixel(x, y);
                const int spread = std::max({qRed(p), qGreen(p), qBlue(p)}) - std::min({qRed(p), qGreen(p), qBlue(p)});
                dark += qGray(p) < 90 && spread < 30 ? 1 : 0;
            }
        }
        QVERIFY2(dark > 300, qPrintable(QString::number(dark)));
    }

    void oversizedDocumentShowsANotice()
    {
        // A sparse file of 40 MB: it is not read, let alone laid out.
        QFile::remove(QStringLiteral("LexiscanV3.rtf"));
        QFile file(QStringLiteral("LexiscanV3.rtf"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{\\rtf1 ");
        QVERIFY(file.resize(40 * 1024 * 1024));
        file.close();
        TPendForm window(nullptr, m_dir.filePath(QStringLiteral("Lexiscan.ini")));
        // No dictionary here: the activation's error is not the point.
        window.setErrorReporter([](const QString &) {});
        QCOMPARE(window.informationState(), TPendForm::InformationState::Pending);
        window.show();
        QTRY_COMPARE(window.informationState(), TPendForm::InformationState::TooLarge);
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestInformationPage)
#include "tst_informationpage.moc"
