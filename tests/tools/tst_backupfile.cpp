// engine-test
// ctest-labels: threads
// The copy of a large file into its backup on a worker thread while the
// caller waits in an event loop: every byte over several blocks, a cancel
// that stops it, and failures (no source, no target, a full disk) reported
// with their reason, never as success; the target is never created by it.
#include "testfiles.h"
#include "testsupport.h"

#include "tools/backupfile.h"

#include <QtTest>

using namespace testsupport;

namespace {

// More than two of the copy's blocks, not a whole number of them.
QByteArray blocksOfBytes()
{
    QByteArray bytes;
    bytes.reserve(25 * 1024 * 1024 + 7);
    for (int i = 0; bytes.size() < 25 * 1024 * 1024 + 7; ++i)
        bytes += char(i * 31 + i / 251);
    return bytes.left(25 * 1024 * 1024 + 7);
}

} // namespace

class TestBackupFile : public QObject {
    Q_OBJECT

private slots:
    void copiesEveryByte();
    void cancelStopsTheCopy();
    void failuresAreReported();
    void fullDisk();
};

void TestBackupFile::copiesEveryByte()
{
    TestFiles dir;
    const QByteArray bytes = blocksOfBytes();
    const QString source = dir.make("big.txt", bytes);
    const QString target = dir.make("big.txt.bak", "");
    std::atomic<int> cancel{0};
    QString error;
    bool cancelled = true;
    QVERIFY2(BackupFile::copyInThread(source, target, &cancel, &error, &cancelled), qPrintable(error));
    QVERIFY(!cancelled);
    QVERIFY(readBytes(target) == bytes);
}

void TestBackupFile::cancelStopsTheCopy()
{
    TestFiles dir;
    const QString source = dir.make("big.txt", blocksOfBytes());
    const QString target = dir.make("big.txt.bak", "");
    std::atomic<int> cancel{1};
    QString error = "stale";
    bool cancelled = false;
    QVERIFY(!BackupFile::copyInThread(source, target, &cancel, &error, &cancelled));
    QVERIFY(cancelled);
    QVERIFY(error.isEmpty());
    QCOMPARE(QFileInfo(target).size(), 0);
}

void TestBackupFile::failuresAreReported()
{
    TestFiles dir;
    const QString source = dir.make("a.txt", "a\n");
    const QString target = dir.make("a.txt.bak", "");
    std::atomic<int> cancel{0};
    struct Case {
        QString from;
        QString to;
        QString named;
    };
    const QList<Case> cases = {
        {dir.path("missing.txt"), target, dir.path("missing.txt")},
        // The backup is made before the copy: a missing one is not created here.
        {source, dir.path("gone.bak"), dir.path("gone.bak")},
    };
    for (const Case& c : cases) {
        QString error;
        bool cancelled = true;
        QVERIFY(!BackupFile::copyInThread(c.from, c.to, &cancel, &error, &cancelled));
        QVERIFY(!cancelled);
        QVERIFY2(error.startsWith(c.named + ": "), qPrintable(error));
    }
    QVERIFY(!QFile::exists(dir.path("gone.bak")));
}

void TestBackupFile::fullDisk()
{
    TestFiles dir;
    TinyTmpfs disk(dir.path("disk"), 1024);
    if (disk.path().isEmpty())
        QSKIP("no tmpfs can be mounted here");
    const QString source = dir.make("big.txt", blocksOfBytes());
    const QString target = disk.path() + "/big.txt.bak";
    QVERIFY(writeBytes(target, QByteArray()));
    std::atomic<int> cancel{0};
    QString error;
    bool cancelled = true;
    QVERIFY(!BackupFile::copyInThread(source, target, &cancel, &error, &cancelled));
    QVERIFY(!cancelled);
    QVERIFY2(error.contains("No space left on device"), qPrintable(error));
}

QTEST_MAIN(TestBackupFile)
#include "tst_backupfile.moc"
