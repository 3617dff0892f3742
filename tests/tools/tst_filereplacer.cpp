// engine-test
// The rewrite of a user's file by the batch tools: the new content takes the
// file's place only complete and synced, by a rename that keeps the mode and
// group, or in place for links and hard links; a file the user may not write
// is refused first, and a failure leaves the file and no temporary behind.
#include "testfiles.h"
#include "testsupport.h"

#include "tools/filereplacer.h"

#include <QFileInfo>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace testsupport;

namespace {

// Replaces files through begin, write and commit of a FileReplacer, then looks at the disk to see
// what a user would find: content, mode, inode and the names in the folder. The helper below runs
// the three steps in order, and one test stops before commit to see the temporary removed. Inodes
// show whether a file was written in place or replaced by another one. Since stat follows symbolic
// links, a link's path would give the values of its target.
struct stat statOf(const QString& path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st;
}

// The steps are joined by &&, so commit is reached only after a complete write, and the reason
// comes from the step that failed. The replacer is destroyed on return, so callers list the folder
// after its cleanup.
bool replace(const QString& path, const QByteArray& bytes, QString* error = nullptr)
{
    FileReplacer replacer(path);
    QString reason;
    const bool ok = replacer.begin(&reason) && replacer.write(bytes.constData(), bytes.size(), &reason)
                    && replacer.commit(&reason);
    if (error)
        *error = reason;
    return ok;
}

} // namespace

class TestFileReplacer : public QObject {
    Q_OBJECT

private slots:
    void keepsWhatTheUserSees_data();
    void keepsWhatTheUserSees();
    void refusesWhatTheUserMayNotWrite();
    void fullDiskLeavesTheFile();
    void neverWritesOverWhatStandsBeside();
    void abortLeavesTheFile();
};

void TestFileReplacer::keepsWhatTheUserSees_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("plain file, mode 0750") << "plain";
    QTest::newRow("through a link") << "link";
    QTest::newRow("with a hard link") << "hardlink";
}

void TestFileReplacer::keepsWhatTheUserSees()
{
    QFETCH(QString, kind);
    TestFiles dir;
    const QString file = dir.make("a.txt", "old content\n");
    // Owner 7, group 5 and others 0 make the 0750 that is checked after the replacement.
    QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                            | QFileDevice::ReadGroup | QFileDevice::ExeGroup));
    QString listed = file;
    if (kind == "link") {
        listed = dir.path("link.txt");
        QVERIFY(QFile::link(file, listed));
    } else if (kind == "hardlink") {
        QCOMPARE(::link(QFile::encodeName(file).constData(), QFile::encodeName(dir.path("other.txt")).constData()), 0);
    }
    // Taken after the links are made and before the replacement, so both inodes belong to the same
    // path.
    const struct stat before = statOf(file);

    QString error;
    QVERIFY2(replace(listed, "new\n", &error), qPrintable(error));
    QCOMPARE(readBytes(file), QByteArray("new\n"));
    const struct stat after = statOf(file);
    // The mask drops the file type bits and keeps the permission, set-id and sticky bits.
    QCOMPARE(after.st_mode & 07777, mode_t(0750));
    if (kind == "link") {
        QVERIFY(QFileInfo(listed).isSymLink());
        // An unchanged inode means the target was written in place; a rename would have brought in
        // a new one.
        QCOMPARE(after.st_ino, before.st_ino);
    } else if (kind == "hardlink") {
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(readBytes(dir.path("other.txt")), QByteArray("new\n"));
    }
    QCOMPARE(folderEntries(dir.folder()).filter(".tmp"), QStringList());
}

void TestFileReplacer::refusesWhatTheUserMayNotWrite()
{
    TestFiles dir;
    const QString file = dir.make("ro.txt", "kept\n");
    QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner));
    PermissionsBind permissions;
    if (!permissions.bound())
        QSKIP("file permissions cannot be made to bind here");
    QString error;
    QVERIFY(!replace(file, "new\n", &error));
    QVERIFY2(error.contains("may not write"), qPrintable(error));
    QCOMPARE(readBytes(file), QByteArray("kept\n"));
    QCOMPARE(folderEntries(dir.folder()), QStringList{"ro.txt"});
    // A folder is refused as well, asked directly without a replacer.
    QVERIFY(!FileReplacer::refusal(dir.folder()).isEmpty());
}

void TestFileReplacer::fullDiskLeavesTheFile()
{
    TestFiles dir;
    TinyTmpfs disk(dir.path("disk"), 64);
    if (disk.path().isEmpty())
        QSKIP("no tmpfs can be mounted here");
    // The old file must fit for the setup to pass, while a second copy of the same 40 KiB must
    // not. Old and new differ in their letter, because with equal sizes only the content can
    // reveal a partial overwrite.
    const QByteArray old(40 * 1024, 'o');
    const QString file = disk.path() + "/big.txt";
    QVERIFY(writeBytes(file, old));
    QString error;
    QVERIFY(!replace(file, QByteArray(40 * 1024, 'n'), &error));
    QVERIFY2(!error.isEmpty(), "the failure has its reason");
    QCOMPARE(readBytes(file), old);
    QCOMPARE(folderEntries(disk.path()), QStringList{"big.txt"});
}

void TestFileReplacer::neverWritesOverWhatStandsBeside()
{
    TestFiles dir;
    const QString file = dir.make("x.txt", "x\n");
    // Occupies the obvious name for a temporary, so the replacer has to pick another one and leave
    // this file alone.
    dir.make("x.txt.tmp", "someone's\n");
    QVERIFY(replace(file, "y\n"));
    QCOMPARE(readBytes(file), QByteArray("y\n"));
    QCOMPARE(readBytes(dir.path("x.txt.tmp")), QByteArray("someone's\n"));
    QCOMPARE(folderEntries(dir.folder()), QStringList({"x.txt", "x.txt.tmp"}));
}

void TestFileReplacer::abortLeavesTheFile()
{
    TestFiles dir;
    const QString file = dir.make("a.txt", "a\n");
    {
        // The inner scope ends without a commit, so the destructor alone has to remove the
        // temporary.
        FileReplacer replacer(file);
        QString error;
        QVERIFY(replacer.begin(&error));
        QVERIFY(replacer.write("b\n", 2, &error));
        // Shows that a temporary did exist; otherwise the folder check at the end would prove
        // nothing.
        QVERIFY(QFileInfo::exists(replacer.tempPath()));
    }
    QCOMPARE(readBytes(file), QByteArray("a\n"));
    QCOMPARE(folderEntries(dir.folder()), QStringList{"a.txt"});
}

QTEST_GUILESS_MAIN(TestFileReplacer)
#include "tst_filereplacer.moc"
