// Ten thousand searches in a row through the window's handlers, in random
// modes with hostile words: quotes, backslashes, the LIKE wildcards, @,
// control characters, words of 10,000 characters, characters outside
// Windows-1252. No search may fail or crash, the memory in use must not
// grow beyond noise, and the dictionary's files must stay as they were.
#include "mainwindow.h"
#include "messagebox.h"
#include "testdatabase.h"

#include <QAbstractItemModel>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The resident memory of this process, in kilobytes.
qint64 residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    // The file tells no size: read it to its end.
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

QMap<QString, QByteArray> checksums(const QString &folder)
{
    QMap<QString, QByteArray> sums;
    QDirIterator it(folder, QDir::Files);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly))
            sums.insert(file.fileName(), QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256));
    }
    return sums;
}

// A word as a hostile user (or a pasted text) gives it.
QString hostileWord(QRandomGenerator &random)
{
    static const QString pieces[] = {
        QStringLiteral("'"),
        QStringLiteral("\""),
        QStringLiteral("\\"),
        QStringLiteral("\\\\"),
        QStringLiteral("%"),
        QStringLiteral("_"),
        QStringLiteral("@"),
        QStringLiteral("@@version"),
        QStringLiteral("\" OR \"1\"=\"1"),
        QStringLiteral("'; DROP TABLE dico; --"),
        QStringLiteral("\\'"),
        QStringLiteral("\\%"),
        QStringLiteral("*"),
        QStringLiteral("`"),
        QStringLiteral(";"),
        QStringLiteral("e"),
        QStringLiteral("ou"),
        QStringLiteral("é"),
        QStringLiteral("œ"),
        QStringLiteral("ÿ"),
        QStringLiteral("€"),
        QStringLiteral("中"),
        QStringLiteral("Ā"),
        QStringLiteral("😀"),
        QString(QChar(0xD800)), // a lone surrogate
        QString(QChar(0)),
        QString(QChar(9)),
        QString(QChar(10)),
        QString(QChar(13)),
        QString(QChar(27)),
        QString(QChar(0x7F)),
        QString(QChar(0x9F)),
        QString(QChar(0xFEFF)),
        QStringLiteral(" "),
    };
    const quint32 kind = random.bounded(20u);
    if (kind == 0) // 10,000 characters
        return QString(10000, QChar(u"ae%_'\\"[random.bounded(6)]));
    if (kind == 1)
        return QString();
    QString word;
    for (quint32 i = 0, n = 1 + random.bounded(6u); i < n; ++i)
        word += pieces[random.bounded(quint32(std::size(pieces)))];
    return word;
}

} // namespace

class TestSearchLoad : public QObject
{
    Q_OBJECT

private slots:
    void tenThousandHostileSearches();

private:
    QTemporaryDir m_folder;
};

void TestSearchLoad::tenThousandHostileSearches()
{
    TestDatabase::create(m_folder.path());
    const QString tables = m_folder.filePath(QStringLiteral("data/dictionnaire"));
    // The questions of the handlers ("Le mot donné est inconnu", the
    // letters of a rack) are answered as a hurried user does.
    int questions = 0;
    messagebox::setInterceptor([&questions](QMessageBox::Icon, const QString &) {
        ++questions;
        return questions % 2 ? QMessageBox::Yes : QMessageBox::No;
    });
    QStringList errors;
    TPendForm form(nullptr, m_folder.filePath(QStringLiteral("Lexiscan.ini")));
    form.setErrorReporter([&errors](const QString &message) { errors << message; });
    form.show();
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&form, &activate);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
    const auto before = checksums(tables);
    QVERIFY(!before.isEmpty());

    const quint32 seed = qEnvironmentVariableIsSet("LEXISCAN_LOAD_SEED")
        ? quint32(qEnvironmentVariableIntValue("LEXISCAN_LOAD_SEED"))
        : 20261215u;
    const int searches = qEnvironmentVariableIsSet("LEXISCAN_LOAD_SEARCHES")
        ? qEnvironmentVariableIntValue("LEXISCAN_LOAD_SEARCHES")
        : 10000;
    QRandomGenerator random(seed);
    qint64 startMemory = 0;
    qint64 rows = 0;
    int refusedRacks = 0;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < searches; ++i) {
        // The memory once the first searches have filled the caches.
        if (i == searches / 20)
            startMemory = residentKilobytes();
        const int mode = int(random.bounded(9u));
        form.valRecherche->setCurrentIndex(mode);
        if (mode == 6) {
            form.edNbLettre->setCurrentIndex(int(random.bounded(quint32(form.edNbLettre->count()))));
            for (int cell = 0; cell < 15; ++cell) {
                if (auto *edit = form.findChild<controls::Edit *>(QStringLiteral("Lettre%1").arg(cell)))
                    edit->setText(hostileWord(random).left(1));
            }
        }
        form.nbRichesse->setValue(1 + int(random.bounded(10u)));
        form.MotToFind->setText(hostileWord(random));
        form.btChercher->click();
        rows += form.grListeMot->model() ? form.grListeMot->model()->rowCount() : 0;
        // Now and then the word page of another row, as the user moves.
        if (i % 7 == 0 && form.grListeMot->model() && form.grListeMot->model()->rowCount() > 1)
            form.grListeMot->setCurrentIndex(form.grListeMot->model()->index(1, 0));
        if (i % 50 == 0)
            QCoreApplication::processEvents();
        // A rack without a letter of the alphabet is refused by the server
        // (a rack without letters has no statement of its own); any other
        // error fails the test.
        if (mode == 5 && errors.size() == 1 && !form.MotToFind->text().contains(QRegularExpression(u"[A-Za-z]"_qs))) {
            errors.clear();
            ++refusedRacks;
        }
        if (!errors.isEmpty())
            QFAIL(qPrintable(QStringLiteral("search %1 (mode %2, word \"%3\"): %4")
                                 .arg(i)
                                 .arg(mode)
                                 .arg(form.MotToFind->text().left(80), errors.first())));
    }
    const qint64 endMemory = residentKilobytes();
    qInfo("%d searches in %.1f s, %lld rows shown, %d questions answered, %d racks without letters refused; resident "
          "memory %lld kB after %d "
          "searches, %lld kB at the end",
          searches, clock.elapsed() / 1000.0, rows, questions, refusedRacks, startMemory, searches / 20, endMemory);
    // Growth beyond noise would be a leak of each search. Under the
    // sanitizers, freed memory is held back in a quarantine of 256 MB, so
    // the resident size says nothing there; LeakSanitizer looks at the
    // leaks when the test ends instead.
#ifndef LEXISCAN_SANITIZED
    QVERIFY2(endMemory - startMemory < 16 * 1024,
             qPrintable(QStringLiteral("memory grew from %1 kB to %2 kB").arg(startMemory).arg(endMemory)));
#endif
    QCOMPARE(checksums(tables), before);
}

QTEST_MAIN(TestSearchLoad)
#include "tst_searchload.moc"
