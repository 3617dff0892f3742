// engine-test
// The write of a file open in blocks stopped at every step, by a cancel or
// by the death of the writing process: the file under its name is always
// either the old content or the complete new one.
#include "files/bigfilewriter.h"
#include "files/bigtexteditfilemgr.h"
#include "files/blockrecordwriter.h"
#include "files/filemanager.h"
#include "testsupport.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

using namespace testsupport;

namespace {

// When this variable holds a path, the program acts as the writing child for that file instead of
// running the tests; the second one gives the step at which it dies.
const char kChildEnv[] = "PARIVEX_BLOCK_WRITE_CHILD";
const char kKillEnv[] = "PARIVEX_BLOCK_WRITE_KILL_AT";

// The content depends on nothing outside, so a test can build it again to compare. It is long
// enough for block 1 to have an unedited block on each side.
QByteArray oldBytes()
{
    QByteArray out;
    for (int i = 0; out.size() < 3 * 1048576; ++i)
        out += "old line " + QByteArray::number(i) + "\n";
    return out;
}

// Opens path in blocks with block 1 edited.
BigTextEditFileMgr* openEdited(const QString& path, QByteArray* expected)
{
    // Makes the edit directly in the record, as no editor is involved. The record stays
    // registered, and the caller closes it.
    BigTextEditFileMgr* record = nullptr;
    if (FileManager::getInstance()->loadFileDataWithIndex(path, record, false, false) != 0)
        return nullptr;
    BlockIndex& b = record->blocks[1];
    const QByteArray text = "the edited second block\n";
    // The buffer belongs to the record from here on. It has 25 bytes for the 24 of the text, as
    // the closing zero is copied too, but editedLength leaves the zero out.
    b.editedText = new char[size_t(text.size()) + 1];
    memcpy(b.editedText, text.constData(), size_t(text.size()) + 1);
    b.editedLength = quint32(text.size());
    b.isEdited = 1;
    record->isModify = 1;
    if (expected) {
        // fileOffset and fileSize still describe the block as it is on disk, so they mark exactly
        // the old bytes that the new text replaces.
        const QByteArray old = oldBytes();
        *expected = old.left(int(b.fileOffset)) + text + old.mid(int(b.fileOffset + b.fileSize));
    }
    return record;
}

// Steps: 0 after begin, then one per piece written, then before and after commit.
int writeDying(const QString& path, int killAt)
{
    // Each stage that can fail has its own exit code, 2 to 5, so the parent can tell a failed
    // write from a finished one.
    BigTextEditFileMgr* record = openEdited(path, nullptr);
    if (!record)
        return 2;
    int step = 0;
    auto maybeDie = [&] {
        // SIGKILL cannot be caught: no destructor and no cleanup runs, as in a sudden death. A
        // killAt beyond the last step never matches, and the write completes.
        if (step++ == killAt)
            ::raise(SIGKILL);
    };
    BigFileWriter writer(path);
    QString error;
    if (!writer.begin(record->fileStamp.size, &error))
        return 3;
    maybeDie();
    BlockRecordWriter blocks(record);
    if (!blocks.write(writer, [&](qint64) { maybeDie(); return true; }, &error))
        return 4;
    maybeDie();
    if (!writer.commit(&error))
        return 5;
    maybeDie();
    // Closed, so a leak check at exit sees nothing of ours.
    FileManager::getInstance()->closeBigTextRoFileHand(path, false);
    return 0;
}

} // namespace

// One test cancels a write within its own process. The other starts this same program again as a
// child for each step, lets it die there, and reads the file afterwards.
class TstBlockRecordWriter : public QObject {
    Q_OBJECT
private slots:
    void cancelLeavesTheFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("blocks.txt");
        QVERIFY(writeBytes(path, oldBytes()));
        BigTextEditFileMgr* record = openEdited(path, nullptr);
        QVERIFY(record);
        BlockRecordWriter blocks(record);
        QVERIFY(blocks.check(true).isEmpty());
        BigFileWriter writer(path);
        QString error;
        QVERIFY(writer.begin(record->fileStamp.size, &error));
        int steps = 0;
        // The callback allows the first piece and stops at the second. A cancel makes write return
        // false with an empty error, which sets it apart from a failure.
        QVERIFY(!blocks.write(writer, [&](qint64) { return ++steps < 2; }, &error));
        QVERIFY(error.isEmpty());
        writer.abort();
        QVERIFY(readBytes(path) == oldBytes());
        QVERIFY(!QFileInfo::exists(path + ".vlxtmp"));
        FileManager::getInstance()->closeBigTextRoFileHand(path, false);
    }

    void killedAtEveryStep()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("blocks.txt");
        QByteArray expected;
        QVERIFY(writeBytes(path, oldBytes()));
        BigTextEditFileMgr* record = openEdited(path, &expected);
        QVERIFY(record);
        FileManager::getInstance()->closeBigTextRoFileHand(path, false);

        bool completed = false;
        // Each round dies one step later, until a child outlives all its steps. The limit of 20
        // only keeps the loop finite; reaching it fails the check after the loop.
        for (int killAt = 0; !completed && killAt < 20; ++killAt) {
            // Written anew each round, because a child killed after the commit leaves the new
            // content behind.
            QVERIFY(writeBytes(path, oldBytes()));
            int code = -1;
            completed = runSelf({QString("%1=%2").arg(kChildEnv, path), QString("%1=%2").arg(kKillEnv).arg(killAt)},
                                &code);
            const QByteArray now = readBytes(path);
            QVERIFY2(now == oldBytes() || now == expected, qPrintable(QString("killed at step %1").arg(killAt)));
            if (completed) {
                QCOMPARE(code, 0);
                QVERIFY(now == expected);
            } else if (killAt > 0) {
                // The new content may appear after the commit only. With a single piece that would
                // be step 3 (begin 0, piece 1, before commit 2), so a child killed at step 1 or 2
                // must leave the old file.
                QVERIFY(now == oldBytes() || killAt >= 3);
            }
        }
        QVERIFY(completed);
        // A new file left by a killed writer is taken for ours and replaced.
        QVERIFY(writeBytes(path + ".vlxtmp", "left over"));
        BigFileWriter writer(path);
        QString error;
        QVERIFY2(writer.begin(0, &error), qPrintable(error));
        writer.abort();
    }
};

// QTEST_MAIN would always run the tests, so main is written out to look for the child's variable
// first.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QByteArray child = qgetenv(kChildEnv);
    if (!child.isEmpty())
        return writeDying(QString::fromLocal8Bit(child), qEnvironmentVariableIntValue(kKillEnv));
    TstBlockRecordWriter test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_blockrecordwriter.moc"
