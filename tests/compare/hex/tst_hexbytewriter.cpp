// engine-test
// The writer of hex byte edits: the bytes written where asked and nothing
// else, the file keeping its inode and mode, our copy gone afterwards, a
// user's "<name>_tmp" never touched; and every failure (changed file, file
// made read-only, full disk, file-size limit, short read, cancel, the
// document's own file as the new file) leaving the file byte-identical and
// no partial file behind.
#include "compare/hex/hexbytewriter.h"
#include "testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace testsupport;
using W = HexByteWriter;

namespace {

const char kChildEnv[] = "PARIVEX_HEX_FSIZE_CHILD";

QByteArray content(int size)
{
    QByteArray b(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        b[i] = char(i * 7 + i / 251);
    return b;
}

struct stat statOf(const QString& path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st;
}

} // namespace

class TstHexByteWriter : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString make(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        if (!writeBytes(path, bytes))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

private slots:
    void cleanup()
    {
        for (const QString& name : folderEntries(m_dir.path()))
            QFile::remove(m_dir.filePath(name)) || QDir(m_dir.path()).rmdir(name);
    }

    void edits_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("oldLength");
        QTest::addColumn<QByteArray>("newBytes");
        QTest::newRow("same length") << 3 << 2 << QByteArray("\xAA\xBB", 2);
        QTest::newRow("delete at start") << 0 << 4 << QByteArray();
        QTest::newRow("delete at end") << 15 << 5 << QByteArray();
        QTest::newRow("insert in the middle") << 8 << 1 << QByteArray("\x01\x02\x03\x04", 4);
        QTest::newRow("insert at end") << 19 << 1 << QByteArray("tail!");
    }

    // A same-length edit writes in place, another length rewrites in place
    // through our copy: the result is the reference, the inode and mode stay,
    // the copy is gone and the user's own "<name>_tmp" is untouched.
    void edits()
    {
        QFETCH(int, offset);
        QFETCH(int, oldLength);
        QFETCH(QByteArray, newBytes);
        const QByteArray before = content(20);
        const QString path = make("edit.bin", before);
        const QString userTmp = make("edit.bin_tmp", "the user's own file");
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0640) == 0);
        const struct stat was = statOf(path);
        const QByteArray old = before.mid(offset, oldLength);
        const W::Outcome_ done = newBytes.size() == oldLength ? W::writeInPlace(path, offset, old, newBytes)
                                                              : W::rewriteInPlace(path, offset, old, newBytes);
        QCOMPARE(done.result, W::WRITE_DONE);
        QCOMPARE(readBytes(path), QByteArray(before).replace(offset, oldLength, newBytes));
        const struct stat now = statOf(path);
        QCOMPARE(now.st_ino, was.st_ino);
        QCOMPARE(now.st_mode, was.st_mode);
        QCOMPARE(readBytes(userTmp), QByteArray("the user's own file"));
        QCOMPARE(folderEntries(m_dir.path()), (QStringList{"edit.bin", "edit.bin_tmp"}));
    }

    void changedFile_data()
    {
        QTest::addColumn<bool>("rewrite");
        QTest::addColumn<int>("keep");
        QTest::newRow("in place, byte changed") << false << 20;
        QTest::newRow("in place, file shortened") << false << 4;
        QTest::newRow("rewrite, byte changed") << true << 20;
        QTest::newRow("rewrite, file shortened") << true << 4;
    }

    // The bytes at the offset are no longer those shown: nothing is written.
    void changedFile()
    {
        QFETCH(bool, rewrite);
        QFETCH(int, keep);
        QByteArray now = content(20);
        const QByteArray shown = now.mid(5, 2);
        now[6] = char(~now[6]);
        now.truncate(keep);
        const QString path = make("changed.bin", now);
        const W::Outcome_ done = rewrite ? W::rewriteInPlace(path, 5, shown, "xyz") : W::writeInPlace(path, 5, shown, "xy");
        QCOMPARE(done.result, W::WRITE_FILE_CHANGED);
        QCOMPARE(readBytes(path), now);
        QCOMPARE(folderEntries(m_dir.path()), QStringList{"changed.bin"});
    }

    void unopenable_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("read-only after opening") << "readonly";
        QTest::newRow("removed") << "removed";
        QTest::newRow("folder at the path") << "folder";
    }

    void unopenable()
    {
        QFETCH(QString, how);
        const QByteArray before = content(20);
        const QString path = m_dir.filePath("gone.bin");
        PermissionsBind permissions;
        if (how == "readonly") {
            if (!permissions.bound())
                QSKIP("permissions cannot be made to bind root here");
            make("gone.bin", before);
            QVERIFY(::chmod(QFile::encodeName(path).constData(), 0444) == 0);
        } else if (how == "folder") {
            QVERIFY(QDir().mkdir(path));
        }
        for (const W::Outcome_& done :
             {W::writeInPlace(path, 0, before.left(1), "x"), W::rewriteInPlace(path, 0, before.left(1), "xy")})
            QCOMPARE(done.result, W::WRITE_OPEN_FAILED);
        if (how == "readonly") {
            QCOMPARE(readBytes(path), before);
            QCOMPARE(folderEntries(m_dir.path()), QStringList{"gone.bin"});
            return;
        }
        // Only a file that cannot be read fails to be copied into a new one.
        const QString target = m_dir.filePath("new.bin");
        QCOMPARE(W::rewriteToNewFile(path, 0, before.left(1), "xy", target).result, W::WRITE_OPEN_FAILED);
        QVERIFY(!QFileInfo::exists(target));
        QDir().rmdir(path);
    }

    void fullDisk_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("grow");
        // 96 KiB of 128: the copy does not fit.
        QTest::newRow("copy does not fit") << 96 * 1024 << 1024;
        // 50 KiB and its copy of 70 fit, the file's growth by 20 KiB does not.
        QTest::newRow("growth does not fit") << 50 * 1024 << 4 * 1024;
    }

    void fullDisk()
    {
        QFETCH(int, size);
        QFETCH(int, grow);
        const TinyTmpfs mount(m_dir.filePath("tmpfs"), 128);
        const QString folder = mount.path();
        if (folder.isEmpty())
            QSKIP("no tmpfs can be mounted here; the file-size limit case covers a full disk");
        const QByteArray before = content(size);
        const QString path = folder + "/full.bin";
        QVERIFY(writeBytes(path, before));
        const W::Outcome_ done = W::rewriteInPlace(path, 10, before.mid(10, 1), QByteArray(grow * 5, 'g'));
        QCOMPARE(done.result, W::WRITE_FAILED);
        QVERIFY2(done.error.contains("No space left on device"), qPrintable(done.error));
        QCOMPARE(readBytes(path), before);
        QCOMPARE(folderEntries(folder), QStringList{"full.bin"});

        // The new file does not fit beside it: its room is refused before a byte is written.
        const W::Outcome_ copy =
            W::rewriteToNewFile(path, 10, before.mid(10, 1), QByteArray(100 * 1024, 'g'), folder + "/copy.bin");
        QCOMPARE(copy.result, W::WRITE_CREATE_FAILED);
        QVERIFY2(copy.error.contains("There is no room"), qPrintable(copy.error));
        QCOMPARE(readBytes(path), before);
        QCOMPARE(folderEntries(folder), QStringList{"full.bin"});
    }

    // The same in a child process whose files may not grow past 64 KiB.
    void fileSizeLimit()
    {
        const QByteArray child = qgetenv(kChildEnv);
        if (child.isEmpty()) {
            const QByteArray before = content(40 * 1024);
            const QString path = make("limited.bin", before);
            QProcess run;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(kChildEnv, path);
            run.setProcessEnvironment(env);
            run.setProcessChannelMode(QProcess::MergedChannels);
            run.start(QCoreApplication::applicationFilePath(), {"fileSizeLimit"});
            QVERIFY(run.waitForFinished(120000));
            QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, run.readAll().constData());
            QCOMPARE(readBytes(path), before);
            QCOMPARE(folderEntries(m_dir.path()), QStringList{"limited.bin"});
            return;
        }
        // Writes past the limit fail with EFBIG instead of ending the process.
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = {64 * 1024, RLIM_INFINITY};
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &limit) == 0);
        const QString path = QString::fromLocal8Bit(child);
        const QByteArray before = readBytes(path);
        const QByteArray grown(30 * 1024, 'g');
        const W::Outcome_ rewrite = W::rewriteInPlace(path, 0, before.left(1), grown);
        QCOMPARE(rewrite.result, W::WRITE_FAILED);
        QVERIFY2(rewrite.error.contains("File too large"), qPrintable(rewrite.error));
        const W::Outcome_ copy = W::rewriteToNewFile(path, 0, before.left(1), grown, path + ".new");
        QCOMPARE(copy.result, W::WRITE_CREATE_FAILED);
        QCOMPARE(readBytes(path), before);
    }

    // Streaming into a new file: the complete edited content under the chosen
    // name; a cancel or a file that ends early leaves no file.
    void newFile()
    {
        const qint64 size = 3 * W::kRewriteLimit + 17;
        QByteArray before = content(int(size));
        const QString path = make("big.bin", before);
        const QString target = m_dir.filePath("big-edited.bin");
        const qint64 offset = W::kRewriteLimit + 5;
        int steps = 0;
        const W::Outcome_ done = W::rewriteToNewFile(path, offset, before.mid(int(offset), 3), "new bytes", target,
                                                     [&] { return ++steps > 0; });
        QCOMPARE(done.result, W::WRITE_DONE);
        QCOMPARE(readBytes(target), QByteArray(before).replace(int(offset), 3, "new bytes"));
        QCOMPARE(readBytes(path), before);
        QVERIFY(steps > 0);
        QVERIFY(QFile::remove(target));

        const W::Outcome_ cancelled = W::rewriteToNewFile(path, offset, before.mid(int(offset), 3), "", target,
                                                          [&] { return false; });
        QCOMPARE(cancelled.result, W::WRITE_CANCELLED);

        // The file is cut short between two chunks.
        const W::Outcome_ cut = W::rewriteToNewFile(path, offset, before.mid(int(offset), 3), "", target, [&] {
            return QFile::resize(path, W::kRewriteLimit + 100);
        });
        QCOMPARE(cut.result, W::WRITE_FAILED);
        QVERIFY2(cut.error.contains("ended before"), qPrintable(cut.error));
        QCOMPARE(folderEntries(m_dir.path()), QStringList{"big.bin"});
    }

    // The document's own file is refused as the new file, by any name.
    void ownFileRefused()
    {
        const QByteArray before = content(100);
        const QString path = make("own.bin", before);
        const QString hard = m_dir.filePath("hard.bin");
        const QString soft = m_dir.filePath("soft.bin");
        QVERIFY(::link(QFile::encodeName(path).constData(), QFile::encodeName(hard).constData()) == 0);
        QVERIFY(QFile::link(path, soft));
        for (const QString& target : {path, hard, soft, m_dir.path() + "/./own.bin"})
            QCOMPARE(W::rewriteToNewFile(path, 0, before.left(2), "x", target).result, W::WRITE_SAME_FILE);
        QCOMPARE(readBytes(path), before);
        QCOMPARE(folderEntries(m_dir.path()), (QStringList{"hard.bin", "own.bin", "soft.bin"}));
    }
};

QTEST_GUILESS_MAIN(TstHexByteWriter)
#include "tst_hexbytewriter.moc"
