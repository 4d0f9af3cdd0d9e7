/*
 * Checks SingleInstance with real processes, followed through their output and exit codes.
 * startPrimary() returns once the helper has printed primary, so a second start cannot overtake
 * the first. That second process must end silently with 0, while the first prints activated and
 * ends. The key made from a path is compared directly, without a process.
 */
#include "singleinstance.h"

#include <QProcess>
#include <QTest>

#include <csignal>

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void keyFollowsThePathWithoutCase_data();
    void keyFollowsThePathWithoutCase();
    void secondProcessActivatesFirstAndExitsZero();
    void lockOfADeadProcessIsTakenOver();

private:
    static bool startPrimary(QProcess &process);
};

void TestSingleInstance::keyFollowsThePathWithoutCase_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");

    QTest::newRow("same path") << "/opt/x/Lexiscan"
                               << "/opt/x/Lexiscan" << true;
    QTest::newRow("other case") << "/opt/x/Lexiscan"
                                << "/OPT/X/lexiscan" << true;
    QTest::newRow("other folder") << "/opt/x/Lexiscan"
                                  << "/opt/y/Lexiscan" << false;
    QTest::newRow("other name") << "/opt/x/Lexiscan"
                                << "/opt/x/Lexiscan2" << false;
}

void TestSingleInstance::keyFollowsThePathWithoutCase()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);
    QCOMPARE(SingleInstance::keyFor(a) == SingleInstance::keyFor(b), same);
}

bool TestSingleInstance::startPrimary(QProcess &process)
{
    process.start(QStringLiteral(SINGLEINSTANCE_HELPER), {});
    if (!process.waitForStarted(10000))
        return false;
    // Output may arrive in pieces, so this waits for a whole line. The ten seconds apply to each
    // wait, not to the total. Only the first line is consumed; the rest stays for the caller.
    while (!process.canReadLine()) {
        if (!process.waitForReadyRead(10000))
            return false;
    }
    return process.readLine().trimmed() == "primary";
}

void TestSingleInstance::secondProcessActivatesFirstAndExitsZero()
{
    QProcess first;
    QVERIFY(startPrimary(first));

    QProcess second;
    second.start(QStringLiteral(SINGLEINSTANCE_HELPER), {});
    QVERIFY(second.waitForFinished(15000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QVERIFY(second.readAllStandardOutput().isEmpty()); // it never became an instance

    QVERIFY(first.waitForFinished(15000));
    QCOMPARE(first.readAllStandardOutput().trimmed(), QByteArray("activated"));
    QCOMPARE(first.exitCode(), 0);
}

void TestSingleInstance::lockOfADeadProcessIsTakenOver()
{
    QProcess crashed;
    QVERIFY(startPrimary(crashed));
    ::kill(pid_t(crashed.processId()), SIGKILL);
    // SIGKILL cannot be caught, so the helper had no chance to clean up. Its end is awaited so
    // that the next start meets a dead owner.
    QVERIFY(crashed.waitForFinished(10000));

    QProcess next;
    QVERIFY(startPrimary(next));
    // Becoming primary is not enough: the new owner must also be reachable for activation.
    QProcess second;
    second.start(QStringLiteral(SINGLEINSTANCE_HELPER), {});
    QVERIFY(second.waitForFinished(15000));
    QCOMPARE(second.exitCode(), 0);
    QVERIFY(next.waitForFinished(15000));
    QCOMPARE(next.readAllStandardOutput().trimmed(), QByteArray("activated"));
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
