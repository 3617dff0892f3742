// engine-test
// The folder copy of the settings export and import: what it leaves out,
// what it replaces, the folders it refuses, and a copy that fails part-way
// leaving every file of the target as it was, staged copies gone.
#include "options/settingscopy.h"
#include "testsupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>
#include <sys/resource.h>

using namespace testsupport;

namespace {

// Set in the environment, this turns a new run of the same binary into one copy instead of a test
// run: the file-size test passes it through runSelf, main checks it before building the test
// object and hands its value to childCopy, and the exit code carries the outcome back. The value
// is the source path, a newline and the target path.
const char* const kChildEnv = "SETTINGSCOPY_CHILD";

// Every entry below root, hidden ones too, links not followed: files with
// their bytes, folders as "<folder>", links as "-> target".
QMap<QString, QByteArray> tree(const QString& root)
{
    QMap<QString, QByteArray> entries;
    // Hidden entries have to be listed, or a dot-named leftover in a target would slip past the
    // before and after comparisons; the System filter also brings in links whose target is gone.
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        const QString name = QDir(root).relativeFilePath(path);
        // Asked before isDir(), which follows links: a link to a folder would otherwise be
        // recorded as "<folder>".
        if (info.isSymLink())
            entries.insert(name, "-> " + info.symLinkTarget().toUtf8());
        else if (info.isDir())
            entries.insert(name, "<folder>");
        else
            entries.insert(name, readBytes(path));
    }
    return entries;
}

void make(const QString& root, const QMap<QString, QByteArray>& files)
{
    // QVERIFY leaves only this helper, so after a failed write the test is marked failed but its
    // caller still runs on.
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const QString path = root + "/" + it.key();
        QDir().mkpath(QFileInfo(path).absolutePath());
        QVERIFY(writeBytes(path, it.value()));
    }
}

// A settings folder: stores, a style subfolder, a session folder at two
// depths, hidden leftovers and links that must not be taken along.
void makeSettings(const QString& root, const QString& outside)
{
    make(root, {{"vlxsets.ini", "[General]\nappfont=Serif\n"},
                {"delayset.ini", "[General]\nlastdir=/x\n"},
                {"userstyle/0/cpp", "style"},
                {"temp/list", "session"},
                {"userstyle/temp/cache_a", "copy"},
                {".vlxsets.ini.AbCdEf", "half-written"},
                {"userstyle/.hidden", "h"}});
    // The links need both ends in place: make() has created root above, and init() creates the
    // outside folder before each test.
    QVERIFY(writeBytes(outside + "/secret", "not ours"));
    QVERIFY(QFile::link(outside + "/secret", root + "/linked.ini"));
    QVERIFY(QFile::link(outside, root + "/linkedfolder"));
}

int childCopy(const QString& arguments)
{
    const QStringList paths = arguments.split('\n');
    // Writes past the limit fail with EFBIG instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    // Only the 8192 bytes of z.ini exceed 4096; the other files are a few bytes long and fit. The
    // limit stays for the rest of the process, hence a process of its own.
    const rlimit limit{4096, 4096};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
        return 2;
    QString error;
    // The codes are inverted because a failed copy is the wanted result: 0 for a copy that failed,
    // 1 for one that went through, 2 when the limit could not be set.
    return copyDirectoryFiles(paths.at(0), paths.at(1), true, &error) ? 1 : 0;
}

} // namespace

class TstSettingsCopy : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;

    QString path(const QString& name) const { return m_dir->filePath(name); }

private slots:
    // Runs before every test function and every data row, so each starts with an empty folder and
    // can reuse names such as "from" or "settings"; assigning the new directory deletes the
    // previous one.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        QDir().mkpath(path("outside"));
    }

    void leavesOutTempHiddenAndLinks()
    {
        makeSettings(path("settings"), path("outside"));
        QStringList written;
        QString error;
        // Neither "export" nor "vlx-settings" exists yet, so the copy has to create both levels of
        // the target.
        QVERIFY2(copyDirectoryFiles(path("settings"), path("export/vlx-settings"), true, &error, &written),
                 qPrintable(error));
        const QMap<QString, QByteArray> expected{{"delayset.ini", "[General]\nlastdir=/x\n"},
                                                 {"userstyle", "<folder>"},
                                                 {"userstyle/0", "<folder>"},
                                                 {"userstyle/0/cpp", "style"},
                                                 {"vlxsets.ini", "[General]\nappfont=Serif\n"}};
        QCOMPARE(tree(path("export/vlx-settings")), expected);
        // Files alone are counted: of the five entries expected above, two are folders.
        QCOMPARE(written.size(), 3);
        QVERIFY(written.contains(path("export/vlx-settings/vlxsets.ini")));
    }

    void replacesOnlyWithCover_data()
    {
        QTest::addColumn<bool>("cover");
        QTest::newRow("cover") << true;
        QTest::newRow("no cover") << false;
    }

    void replacesOnlyWithCover()
    {
        QFETCH(bool, cover);
        make(path("from"), {{"a.ini", "new a"}, {"sub/b.ini", "new b"}});
        make(path("to"), {{"a.ini", "old a"}, {"keep.txt", "kept"}});
        const QMap<QString, QByteArray> before = tree(path("to"));
        QString error;
        // The expected result equals the flag: with cover the copy succeeds, without it the
        // existing a.ini makes the whole copy fail.
        QCOMPARE(copyDirectoryFiles(path("from"), path("to"), cover, &error), cover);
        if (cover) {
            QCOMPARE(tree(path("to")), (QMap<QString, QByteArray>{
                                           {"a.ini", "new a"}, {"keep.txt", "kept"}, {"sub", "<folder>"},
                                           {"sub/b.ini", "new b"}}));
        } else {
            QVERIFY(error.contains("a.ini"));
            // Even sub/b.ini, which collides with nothing in the target, must not have been
            // created.
            QCOMPARE(tree(path("to")), before);
        }
    }

    void refusesNestedFolders_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("the same folder") << "settings" << "settings";
        // A path that does not exist has no canonical form in Qt, so comparing canonical paths
        // alone would miss this row and the last one.
        QTest::newRow("target inside, not there yet") << "settings" << "settings/sub/vlx-settings";
        QTest::newRow("source inside the target") << "settings/userstyle" << "settings";
        QTest::newRow("the same through a link") << "settings" << "alias";
        QTest::newRow("inside through a link") << "settings" << "alias/vlx-settings";
    }

    void refusesNestedFolders()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        make(path("settings"), {{"vlxsets.ini", "x"}, {"userstyle/a", "y"}});
        QVERIFY(QFile::link(path("settings"), path("alias")));
        // Taken from the whole temporary directory, so a folder created on either side before the
        // refusal shows up as well; the alias counts as a link and is not descended into.
        const QMap<QString, QByteArray> before = tree(m_dir->path());
        QString error;
        QVERIFY(!copyDirectoryFiles(path(from), path(to), true, &error));
        QVERIFY2(error.contains("one lies inside the other"), qPrintable(error));
        QCOMPARE(tree(m_dir->path()), before);
    }

    // Staged beside their targets, the copies replace nothing until all are
    // there: the failing file comes last in the copy's order.
    void failurePartWayChangesNothing_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("file-size limit") << "fsize";
        QTest::newRow("unreadable source file") << "unreadable";
    }

    void failurePartWayChangesNothing()
    {
        QFETCH(QString, fault);
        // z.ini is the file both faults hit: too large for the child's limit in one row, made
        // unreadable in the other. a.ini and sub/b.ini could be copied without trouble, so a copy
        // that replaced files one by one would leave their new bytes behind.
        make(path("from"), {{"a.ini", "new a"}, {"sub/b.ini", "new b"}, {"z.ini", QByteArray(8192, 'z')}});
        make(path("to"), {{"a.ini", "old a"}, {"sub/b.ini", "old b"}, {"z.ini", "old z"}});
        const QMap<QString, QByteArray> before = tree(path("to"));

        if (fault == "fsize") {
            int code = -1;
            QVERIFY(runSelf({QString("%1=%2\n%3").arg(kChildEnv, path("from"), path("to"))}, &code));
            QCOMPARE(code, 0);
        } else {
            PermissionsBind bind;
            if (!bind.bound())
                QSKIP("permissions cannot be made to bind root here");
            // Leaves the owner write permission only, so opening the file for reading fails.
            QVERIFY(QFile::setPermissions(path("from/z.ini"), QFileDevice::WriteOwner));
            QString error;
            QVERIFY(!copyDirectoryFiles(path("from"), path("to"), true, &error));
            QVERIFY2(error.contains("z.ini"), qPrintable(error));
        }
        QFile::setPermissions(path("from/z.ini"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // Covers hidden names too, so a staged copy left in the target fails this just as a
        // replaced file does.
        QCOMPARE(tree(path("to")), before);
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QByteArray child = qgetenv(kChildEnv);
    // An unset variable and an empty one both lead to the normal test run.
    if (!child.isEmpty())
        return childCopy(QString::fromLocal8Bit(child));
    TstSettingsCopy test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settingscopy.moc"
