// engine-test
// The directory compare's file operations, checked by a listing with digests
// of both trees and of a folder outside them: copies land whole with the
// source's bytes and time, an overwrite replaces the target only once the
// copy is complete, nothing is done through a link or outside a root, and a
// full disk, a file-size limit or a read-only target leave every byte as it was
// and no partial file.
#include "compare/dir/treefileops.h"
#include "testsupport.h"
#include "treefiles.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace testsupport;
using Ops = TreeFileOps;

namespace {

// Serves two purposes in fileSizeLimit: its presence tells the process that it is the child, and
// its value is the folder that holds the parent's trees.
const char kChildEnv[] = "PARIVEX_TREEOPS_FSIZE_CHILD";
// A fixed time in the past, so a copy that merely got the current time cannot pass for one that
// kept the source's.
const QDateTime kTime(QDate(2021, 3, 4), QTime(5, 6, 7));

// A fresh set of trees for each test, in which every path stands for one case: equal, different,
// present on one side, a folder against a file, and links that lead out of the right tree.
struct Trees : TreesAndOutside {
    Trees()
    {
        make(left + "/same.txt", "same\n");
        make(right + "/same.txt", "same\n");
        make(left + "/diff.txt", "left version\n");
        make(right + "/diff.txt", "right version, longer\n");
        make(left + "/new/deeper/only.txt", "only on the left\n");
        make(left + "/out/x.txt", "would leave the tree\n");
        // The same name is a folder on the left and a file on the right, so a copy in either
        // direction meets the wrong kind of target.
        make(left + "/clash/inner.txt", "a folder here\n");
        make(right + "/clash", "a file there\n");
        make(outside + "/x.txt", "outside, never written\n");
        make(outside + "/secret.txt", "outside, never removed\n");
        // QFile::link takes the target first and the link's name second. On the left "out" is a
        // real folder, so a copy of out/x.txt that followed this link would overwrite
        // outside/x.txt.
        QFile::link(outside, right + "/out");
        QFile::link(outside + "/secret.txt", right + "/secret.txt");
        make(left + "/secret.txt", "left's own secret\n");
    }

    static void make(const QString& path, const QByteArray& bytes) { makeFile(path, bytes, kTime); }
};

} // namespace

class TstTreeFileOps : public QObject {
    Q_OBJECT

private slots:
    void states()
    {
        Trees t;
        QCOMPARE(Ops::stateOf(t.right, "same.txt"), Ops::REGULAR);
        // Absent although its parent folders are missing too: they could be made, as copyNew
        // shows.
        QCOMPARE(Ops::stateOf(t.right, "new/deeper/only.txt"), Ops::ABSENT);
        // The file can be reached, but a folder on the way is a link. In the next check the last
        // part of the path is itself the link, and the answer is the same.
        QCOMPARE(Ops::stateOf(t.right, "out/x.txt"), Ops::THROUGH_LINK);
        QCOMPARE(Ops::stateOf(t.right, "secret.txt"), Ops::THROUGH_LINK);
        QCOMPARE(Ops::stateOf(t.left, "clash"), Ops::OTHER);
        QCOMPARE(Ops::stateOf(t.left, "../outside/x.txt"), Ops::UNREACHABLE);
        // On the right "clash" is a file, so nothing can exist or be created beneath it. That
        // makes the path unreachable and not merely absent.
        QCOMPARE(Ops::stateOf(t.right, "clash/inner.txt"), Ops::UNREACHABLE);
    }

    // A new file: its folders made, the source's bytes, time and mode.
    void copyNew()
    {
        Trees t;
        const QString source = t.left + "/new/deeper/only.txt";
        // Mode 0640 differs from the 0644 that a new file gets under the common umask 022, so the
        // final check can tell a copied mode from a default one.
        QVERIFY(QFile::setPermissions(source, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
        const QStringList leftBefore = treeListing(t.left);
        const QStringList outsideBefore = treeListing(t.outside);
        QStringList rightExpected = treeListing(t.right);
        // The expected tree is the old one plus two folders and the line that the left listing has
        // for this file. The trailing space in the pattern ends the path, so a longer name would
        // not match, and first() relies on there being a match.
        rightExpected << "new/" << "new/deeper/" << leftBefore.filter(QRegularExpression("^new/deeper/only.txt ")).first();
        rightExpected.sort();

        QString error;
        QCOMPARE(Ops::copy(t.left, t.right, "new/deeper/only.txt", false, &error), Ops::DONE);
        // Comparing the whole listing also reveals a temporary file left beside the copy.
        QCOMPARE(treeListing(t.right), rightExpected);
        QCOMPARE(treeListing(t.left), leftBefore);
        QCOMPARE(treeListing(t.outside), outsideBefore);
        const QFileInfo copy(t.right + "/new/deeper/only.txt");
        QCOMPARE(copy.lastModified(), kTime);
        QCOMPARE(copy.permissions(), QFileInfo(source).permissions());
    }

    // An overwrite: the new bytes under the old name, the target's own mode
    // kept; without leave to replace nothing happens.
    void overwrite()
    {
        Trees t;
        // Mode 0600 is set on the target alone, which gives the check after the overwrite a known
        // mode to find again.
        QVERIFY(QFile::setPermissions(t.right + "/diff.txt", QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        const QStringList before = t.listing();
        QCOMPARE(Ops::copy(t.left, t.right, "diff.txt", false), Ops::TARGET_EXISTS);
        QCOMPARE(t.listing(), before);
        QCOMPARE(Ops::copy(t.left, t.right, "diff.txt", true), Ops::DONE);
        QCOMPARE(readBytes(t.right + "/diff.txt"), QByteArray("left version\n"));
        // Qt reports the rights of the current user next to those of the owner. The process owns
        // the file, so both pairs of flags are set.
        QCOMPARE(QFileInfo(t.right + "/diff.txt").permissions(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                     | QFileDevice::ReadUser | QFileDevice::WriteUser);
        // The same five names as before, so no working copy stays behind under another name.
        QCOMPARE(folderEntries(t.right), (QStringList{"clash", "diff.txt", "out", "same.txt", "secret.txt"}));
    }

    // Nothing through a link, outside a root or onto what is not a plain file:
    // refused, every tree and the outside as they were.
    void refused_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("result");
        QTest::newRow("copy into a linked folder") << "copy" << "out/x.txt" << int(Ops::LINK_REFUSED);
        QTest::newRow("overwrite through a linked folder") << "overwrite" << "out/x.txt" << int(Ops::LINK_REFUSED);
        QTest::newRow("overwrite a link") << "overwrite" << "secret.txt" << int(Ops::LINK_REFUSED);
        // "Copy back" runs from right to left, which makes the link the source of the copy here
        // and not its target.
        QTest::newRow("copy from a link") << "copy back" << "secret.txt" << int(Ops::LINK_REFUSED);
        QTest::newRow("delete through a linked folder") << "delete" << "out/secret.txt" << int(Ops::LINK_REFUSED);
        QTest::newRow("delete a link") << "delete" << "secret.txt" << int(Ops::LINK_REFUSED);
        QTest::newRow("copy out of the root") << "copy" << "../outside/x.txt" << int(Ops::FAILED);
        QTest::newRow("delete out of the root") << "delete" << "../outside/x.txt" << int(Ops::FAILED);
        // Leave to replace covers files only: the left "clash" is a folder and must survive with
        // its content.
        QTest::newRow("overwrite a folder") << "copy back" << "clash" << int(Ops::FAILED);
        QTest::newRow("copy under a file") << "copy" << "clash/inner.txt" << int(Ops::FAILED);
        QTest::newRow("delete a folder") << "delete left" << "clash" << int(Ops::FAILED);
        QTest::newRow("delete a missing file") << "delete" << "none.txt" << int(Ops::SOURCE_MISSING);
        // The unchanged listing also proves that the folder "none" is not created on the target
        // side before the source is found missing.
        QTest::newRow("copy a missing file") << "copy" << "none/none.txt" << int(Ops::SOURCE_MISSING);
    }

    void refused()
    {
        QFETCH(QString, operation);
        QFETCH(QString, path);
        QFETCH(int, result);
        Trees t;
        const QStringList before = t.listing();
        QString error;
        Ops::Result done = Ops::DONE;
        // "Overwrite" and "copy back" pass leave to replace, so their refusals cannot come from
        // the plain check for an existing target. Any operation not named here is a delete on the
        // left.
        if (operation == "copy")
            done = Ops::copy(t.left, t.right, path, false, &error);
        else if (operation == "overwrite")
            done = Ops::copy(t.left, t.right, path, true, &error);
        else if (operation == "copy back")
            done = Ops::copy(t.right, t.left, path, true, &error);
        else if (operation == "delete")
            done = Ops::remove(t.right, path, &error);
        else
            done = Ops::remove(t.left, path, &error);
        QCOMPARE(int(done), result);
        // Checked besides the result, since an operation could report a refusal after it had
        // already changed something.
        QCOMPARE(t.listing(), before);
        // A missing source is told by its result alone; every other refusal has to give a message
        // as well.
        if (result != Ops::SOURCE_MISSING)
            QVERIFY(!error.isEmpty());
    }

    void remove()
    {
        Trees t;
        QCOMPARE(Ops::remove(t.right, "diff.txt"), Ops::DONE);
        QVERIFY(!QFileInfo::exists(t.right + "/diff.txt"));
        QCOMPARE(Ops::remove(t.right, "diff.txt"), Ops::SOURCE_MISSING);
    }

    // A read-only target is left as it is, whoever runs the copy.
    void readOnlyTarget()
    {
        Trees t;
        // The folder stays writable, and on Unix that is all a rename over the file needs. The
        // refusal therefore has to come from looking at the target's own mode.
        QVERIFY(QFile::setPermissions(t.right + "/diff.txt", QFileDevice::ReadOwner | QFileDevice::ReadUser));
        const QStringList before = t.listing();
        QString error;
        QCOMPARE(Ops::copy(t.left, t.right, "diff.txt", true, &error), Ops::FAILED);
        QVERIFY2(error.contains("Permission denied"), qPrintable(error));
        QCOMPARE(t.listing(), before);
        QFile::setPermissions(t.right + "/diff.txt", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    // A disk that fills during the copy: the old target intact, no copy left.
    void fullDisk()
    {
        Trees t;
        const TinyTmpfs disk(t.dir.filePath("tiny"), 64);
        // An empty path means that the mount did not succeed, which depends on the rights of the
        // user, so the case is skipped and not failed.
        if (disk.path().isEmpty())
            QSKIP("no tmpfs can be mounted here; the file-size limit case covers a full disk");
        const QString big = t.dir.filePath("big");
        // The two sources of 200 KiB do not fit on the small disk, while the 13 bytes of the left
        // version used at the end do.
        Trees::make(big + "/diff.txt", QByteArray(200 * 1024, 'b'));
        Trees::make(big + "/new.txt", QByteArray(200 * 1024, 'n'));
        Trees::make(disk.path() + "/diff.txt", "old target\n");
        const QStringList before = treeListing(disk.path());
        QString error;
        QCOMPARE(Ops::copy(big, disk.path(), "diff.txt", true, &error), Ops::FAILED);
        QVERIFY2(error.contains("No space left"), qPrintable(error));
        QCOMPARE(Ops::copy(big, disk.path(), "new.txt", false, &error), Ops::FAILED);
        QCOMPARE(treeListing(disk.path()), before);
        // Room for the small copy is there.
        QCOMPARE(Ops::copy(t.left, disk.path(), "diff.txt", true), Ops::DONE);
        QCOMPARE(readBytes(disk.path() + "/diff.txt"), QByteArray("left version\n"));
        // Neither new.txt nor a partial copy under another name may be left.
        QCOMPARE(folderEntries(disk.path()), QStringList{"diff.txt"});
    }

    // The same in a child whose files may not grow past 64 KiB: a new copy and
    // an overwrite both fail with the targets as they were.
    void fileSizeLimit()
    {
        // This function runs in two processes: the parent builds the trees and checks them, the
        // child sets the limit and makes the copies.
        const QByteArray child = qgetenv(kChildEnv);
        if (child.isEmpty()) {
            Trees t;
            Trees::make(t.left + "/big.txt", QByteArray(100 * 1024, 'b'));
            Trees::make(t.right + "/big.txt", "small old target\n");
            Trees::make(t.left + "/bignew.txt", QByteArray(100 * 1024, 'n'));
            const QStringList before = t.listing();
            QProcess run;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(kChildEnv, t.dir.path());
            run.setProcessEnvironment(env);
            run.setProcessChannelMode(QProcess::MergedChannels);
            // Starts this same program with the name of one test function, so that the child runs
            // nothing else.
            run.start(QCoreApplication::applicationFilePath(), {"fileSizeLimit"});
            QVERIFY(run.waitForFinished(120000));
            QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, run.readAll().constData());
            // Compared in the parent once the child has ended, so the trees are seen as the copies
            // finally left them.
            QCOMPARE(t.listing(), before);
            // Without this return the parent would go on to set the limit for itself and for all
            // tests after this one.
            return;
        }
        // By default this signal ends the process at the first write past the limit. Once it is
        // ignored, the write fails with "File too large" and the copy can report it.
        std::signal(SIGXFSZ, SIG_IGN);
        // The first value is the soft limit, the one that is enforced. At 65536 bytes it stops
        // both sources, which have 102400 bytes each.
        struct rlimit limit = {64 * 1024, RLIM_INFINITY};
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &limit) == 0);
        const QString folder = QString::fromLocal8Bit(child);
        QString error;
        QCOMPARE(Ops::copy(folder + "/left", folder + "/right", "big.txt", true, &error), Ops::FAILED);
        QVERIFY2(error.contains("too large"), qPrintable(error));
        QCOMPARE(Ops::copy(folder + "/left", folder + "/right", "bignew.txt", false, &error), Ops::FAILED);
    }
};

// Creates a QCoreApplication, which applicationFilePath needs, without asking for a display.
QTEST_GUILESS_MAIN(TstTreeFileOps)
#include "tst_treefileops.moc"
