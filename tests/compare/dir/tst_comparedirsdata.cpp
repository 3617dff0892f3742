// engine-test
// The folder walker: which folders and files each set of rules lists, the
// order of its messages (every entry lands under its own folder when the
// messages are followed as the window follows them), its progress steps,
// its cancel, a folder it cannot read named as such, and reports handed over
// in one batch with one notice.
#include "compare/dir/comparedirsdata.h"
#include "files/doctypedata.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace testsupport;

namespace {

// Handed field by field to on_walkFile by walk(). Each test row changes only the fields it is
// about, so what remains is the default behaviour: hidden folders left out, no skip list applied,
// allFiles at 1.
struct Rules {
    bool hidden = false;
    bool skipDir = false;
    bool skipExt = false;
    bool skipPrefix = false;
    int allFiles = 1;
    QString dirs;
    QString exts;
    QString prefixes;
};

struct Walk {
    QStringList entries; // "d path" or "f path", relative, in message order
    // Copies by value, so they stay usable after walk() has deleted the nodes they came from.
    QList<CmpWalkFileInfo> messages;
    QStringList logs;
    QStringList unreadable;
    QList<qint64> steps; // total (as a negative count) and single steps (1)
    // Stays -1 when the walker does not report itself done, so each check of a file count also
    // checks that the walk ended.
    int files = -1;
    int told = 0;
};

// Runs one walk to its end on the calling thread, then sorts the reports by kind. A cancel is set
// before the walk starts, so the point where it stops does not depend on timing.
Walk walk(const QString& root, const Rules& r, bool cancel = false)
{
    Walk w;
    CompareDirsData walker;
    walker.setCancel(cancel);
    int told = 0;
    // A connection to a lambda without a context object is called directly, so the count is
    // complete when on_walkFile returns and no event loop is needed.
    QObject::connect(&walker, &CompareDirsData::reportsReady, [&] { ++told; });
    walker.on_walkFile(0, root, r.hidden, r.skipDir, r.skipExt, r.skipPrefix, r.allFiles, r.dirs, r.exts,
                       r.prefixes);
    for (const WalkReport& report : walker.takeReports()) {
        // A report with a node is a tree message; the others are told apart by their type and
        // carry only a text or a number.
        if (CmpWalkFileInfo* m = report.node) {
            w.messages << *m;
            if (m->type == DIR_ENTRY_FILE || m->type == DIR_ENTRY_FOLDER)
                w.entries << QString(m->type == DIR_ENTRY_FILE ? "f " : "d ")
                                 + QDir(root).relativeFilePath(m->fileInfo.absoluteFilePath());
            // The node belongs to whoever took the reports, so it is freed here, after its last
            // use.
            delete m;
        } else if (report.type == WALK_LOG) {
            w.logs << report.msg;
        } else if (report.type == WALK_UNREADABLE) {
            w.unreadable << report.msg;
        } else if (report.type == WALK_TOTAL_STEPS) {
            // The sign keeps a total of 1 apart from a single step: they are stored as -1 and 1. A
            // total of 0 stays 0.
            w.steps << -report.value;
        } else if (report.type == WALK_STEP) {
            w.steps << 1;
        }
    }
    w.told = told;
    if (walker.isDone())
        w.files = walker.getFileNums();
    return w;
}

// The size, 0 to 99 bytes, comes from the hash of the full path, which includes the temporary
// folder. It can differ between runs, so tests must compare with the size on disk and not with a
// constant.
void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!writeBytes(path, QByteArray(int(qHash(path) % 100), 'x')))
        qFatal("cannot write %s", qPrintable(path));
}

} // namespace

// Needed for a Rules value to be a column of test data and be fetched again in rules().
Q_DECLARE_METATYPE(Rules)

class TstCompareDirsData : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // A subfolder of m_dir, so the trees the other tests build beside it do not show up in the
    // rules() listings.
    QString m_root;

private slots:
    void initTestCase()
    {
        DocTypeData::initSupportFileTypes();
        m_root = m_dir.filePath("tree");
        // Debug and debug, like a.sln and a.SLN, differ only in case, so this tree needs a file
        // system that keeps such names apart.
        for (const char* name : {"a.txt", "a.sln", "a.SLN", "Makefile", "x.dat", "ui_main.h", ".hidden", ".git/config",
                                 "Debug/out.txt", "debug/out.txt", "sub/inner.cpp", "sub/deeper/z.txt"})
            touch(m_root + "/" + name);
        QVERIFY(QFile::link(m_root + "/a.txt", m_root + "/link.txt"));
        // Points at the parent of the tree, so a walk that followed it would come back into the
        // same tree again.
        QVERIFY(QFile::link(m_dir.path(), m_root + "/linkdir"));
    }

    // The files and folders listed for each set of rules, links and hidden files never.
    void rules_data()
    {
        QTest::addColumn<Rules>("rules");
        // Entries taken away from the full set in rules(). Dropping a folder means naming its
        // contents too.
        QTest::addColumn<QStringList>("dropped");
        // Each text has to occur somewhere within a log line; it need not be the whole line.
        QTest::addColumn<QStringList>("logged");

        Rules plain;
        QTest::newRow("defaults") << plain << QStringList{"d .git", "f .git/config"} << QStringList{"skip dir"};
        Rules hidden;
        hidden.hidden = true;
        QTest::newRow("hidden folders") << hidden << QStringList{} << QStringList{};
        Rules hiddenSkipped = hidden;
        hiddenSkipped.skipDir = true;
        // The list is split at colons, so .git is matched as the second name even though hidden
        // folders are allowed.
        hiddenSkipped.dirs = ".svn:.git";
        QTest::newRow("hidden folder in the skip list")
            << hiddenSkipped << QStringList{"d .git", "f .git/config"} << QStringList{"skip dir"};
        Rules exactCase;
        exactCase.skipDir = true;
        exactCase.dirs = "Debug";
        QTest::newRow("skip folder compared with case")
            << exactCase << QStringList{"d .git", "f .git/config", "d Debug", "f Debug/out.txt"} << QStringList{"skip dir"};
        // The list still holds Debug, but without the flag it has no effect and both Debug and
        // debug stay.
        Rules unticked = exactCase;
        unticked.skipDir = false;
        QTest::newRow("skip list not ticked") << unticked << QStringList{"d .git", "f .git/config"} << QStringList{};
        Rules ext;
        ext.skipExt = true;
        // Suffixes are compared with case: a.sln goes, a.SLN stays.
        ext.exts = ".sln:.vcxproj";
        QTest::newRow("skip suffix") << ext << QStringList{"d .git", "f .git/config", "f a.sln"}
                                     << QStringList{"skip file ext a.sln"};
        Rules prefix;
        prefix.skipPrefix = true;
        prefix.prefixes = "ui_";
        QTest::newRow("skip prefix") << prefix << QStringList{"d .git", "f .git/config", "f ui_main.h"}
                                     << QStringList{"skip file prefix ui_main.h"};
        Rules emptyPrefix = prefix;
        // The trailing colon leaves an empty second prefix, and every name starts with an empty
        // string. Folders are not tested against prefixes, so they remain.
        emptyPrefix.prefixes = "ui_:";
        QTest::newRow("an empty prefix skips every file")
            << emptyPrefix
            << QStringList{"d .git", "f .git/config", "f a.txt", "f a.sln", "f a.SLN", "f Makefile", "f x.dat",
                           "f ui_main.h", "f Debug/out.txt", "f debug/out.txt", "f sub/inner.cpp", "f sub/deeper/z.txt"}
            << QStringList{"skip file prefix Makefile"};
        Rules textOnly;
        textOnly.allFiles = 2;
        QTest::newRow("text files and files without suffix")
            << textOnly << QStringList{"d .git", "f .git/config", "f a.sln", "f a.SLN", "f x.dat"} << QStringList{};
    }

    void rules()
    {
        QFETCH(Rules, rules);
        QFETCH(QStringList, dropped);
        QFETCH(QStringList, logged);
        // All entries of the tree except the links and .hidden, which no row expects, not even
        // those that allow hidden folders.
        QSet<QString> expected{"d .git",  "f .git/config", "f a.txt",         "f a.sln",        "f a.SLN",
                               "f Makefile", "f x.dat",    "f ui_main.h",     "d Debug",        "f Debug/out.txt",
                               "d debug", "f debug/out.txt", "d sub",          "f sub/inner.cpp", "d sub/deeper",
                               "f sub/deeper/z.txt"};
        // A dropped entry that is not in the set fails the row, so a misspelt name cannot pass
        // unnoticed.
        for (const QString& d : dropped)
            QVERIFY2(expected.remove(d), qPrintable(d));
        const Walk w = walk(m_root, rules);
        const QStringList entries = w.entries;
        QCOMPARE(QSet<QString>(entries.begin(), entries.end()), expected);
        // The set comparison hides duplicates; the sizes reveal an entry listed twice.
        QCOMPARE(entries.size(), expected.size());
        // Folders are not counted: the defaults row lists 14 entries, of which 10 are files.
        QCOMPARE(w.files, int(std::count_if(entries.begin(), entries.end(), [](const QString& e) { return e.startsWith("f "); })));
        QCOMPARE(w.told, 1);
        for (const QString& line : logged)
            QVERIFY2(!w.logs.filter(line).isEmpty(), qPrintable(line));
        QVERIFY(w.unreadable.isEmpty());
    }

    // Followed as the window follows them, the messages put every entry under
    // its own folder: a folder's subfolders come before its files, the last
    // announced subfolder is entered first, and each folder reports its
    // largest file.
    void messageOrder()
    {
        const QString root = m_dir.filePath("order");
        for (const char* name : {"top.txt", "a/a1.txt", "a/x/ax.txt", "b/b1.txt", "b/b2.txt", "c/c1.txt", "c/y/z/deep.txt"})
            touch(root + "/" + name);
        const Walk w = walk(root, Rules());

        QString current = root;
        QStringList pending;
        QStringList entered{root};
        QMap<QString, qint64> largest;
        QString lastKind;
        for (const CmpWalkFileInfo& m : w.messages) {
            switch (m.type) {
            case DIR_ENTRY_FOLDER:
                QVERIFY2(lastKind != "file", "a folder announced after its parent's files");
                QCOMPARE(m.fileInfo.absolutePath(), current);
                // Prepending makes this a stack. If a, b and c are announced in that order it
                // holds c, b, a; entering c and meeting y gives y, b, a, so c's subtree is
                // finished before b.
                pending.prepend(m.fileInfo.absoluteFilePath());
                lastKind = "folder";
                break;
            case DIR_ENTRY_FILE:
                QCOMPARE(m.fileInfo.absolutePath(), current);
                QCOMPARE(m.fileSize, m.fileInfo.size());
                QCOMPARE(m.modifyTime, m.fileInfo.lastModified().toString("yy/MM/dd hh:mm:ss"));
                largest[current] = qMax(largest.value(current), m.fileSize);
                lastKind = "file";
                break;
            case WALK_NEXT_FOLDER:
                QVERIFY(!pending.isEmpty());
                current = pending.takeFirst();
                entered << current;
                // Cleared so that the new folder may announce subfolders although the previous one
                // ended with files.
                lastKind.clear();
                break;
            case WALK_FOLDER_SIZE:
                // The size has to arrive before the move to the next folder, while current is
                // still its owner. A folder without files of its own, such as c/y, must report 0.
                QCOMPARE(m.fileSize, largest.value(current));
                break;
            }
        }
        QCOMPARE(w.messages.last().type, int(WALK_FINISHED));
        QVERIFY(pending.isEmpty());
        // The root plus a, a/x, b, c, c/y and c/y/z.
        QCOMPARE(entered.size(), 7);
        // Depth first: a subtree is done before the next sibling is entered.
        for (int i = 1; i < entered.size(); ++i)
            for (int j = i + 1; j < entered.size(); ++j)
                if (!entered[j].startsWith(entered[i] + "/"))
                    for (int k = j + 1; k < entered.size(); ++k)
                        QVERIFY2(!entered[k].startsWith(entered[i] + "/"), qPrintable(entered[k]));
        QCOMPARE(w.files, 7);
        // Three steps in all: the root's subfolders, each taken off the queue once.
        QCOMPARE(w.steps.first(), qint64(-3));
        // Deeper folders such as a/x and c/y/z add no steps of their own.
        QCOMPARE(w.steps.count(1), 3);
    }

    // An empty folder: its size, then the end, and no files.
    void emptyFolder()
    {
        const QString root = m_dir.filePath("empty");
        QVERIFY(QDir().mkpath(root));
        const Walk w = walk(root, Rules());
        QCOMPARE(w.messages.size(), 2);
        QCOMPARE(w.messages[0].type, int(WALK_FOLDER_SIZE));
        QCOMPARE(w.messages[0].fileSize, qint64(0));
        QCOMPARE(w.messages[1].type, int(WALK_FINISHED));
        QCOMPARE(w.files, 0);
        // The announced total is 0 and no single step follows.
        QCOMPARE(w.steps, QList<qint64>{0});
    }

    // A set cancel stops after the first file; the walk still says it ended.
    void cancel()
    {
        const Walk w = walk(m_root, Rules(), true);
        QCOMPARE(w.files, 1);
        QCOMPARE(w.messages.last().type, int(WALK_FINISHED));
        // No subfolder is entered after the cancel.
        QCOMPARE(std::count_if(w.messages.begin(), w.messages.end(),
                               [](const CmpWalkFileInfo& m) { return m.type == WALK_NEXT_FOLDER; }),
                 0);
        QVERIFY(w.logs.contains("compare canceled ..."));
    }

    // A folder that cannot be read is named; the walk goes on with the rest.
    void unreadableFolder()
    {
        // Root can read a folder whatever its mode, which would leave nothing to test.
        PermissionsBind permissions;
        if (!permissions.bound())
            QSKIP("permissions cannot be made to bind root here");
        const QString root = m_dir.filePath("locked");
        touch(root + "/open/o.txt");
        touch(root + "/shut/s.txt");
        // Without read and execute permission the folder can neither be listed nor entered.
        QVERIFY(QFile::setPermissions(root + "/shut", QFileDevice::WriteOwner));
        const Walk w = walk(root, Rules());
        // Restored before the checks, because a failing check returns at once and the temporary
        // folder could then not be removed.
        QFile::setPermissions(root + "/shut", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(w.unreadable, QStringList{root + "/shut"});
        QVERIFY(w.logs.contains("can not read dir " + root + "/shut"));
        QVERIFY(w.entries.contains("f open/o.txt"));
        QVERIFY(!w.entries.contains("f shut/s.txt"));
    }
};

QTEST_GUILESS_MAIN(TstCompareDirsData)
#include "tst_comparedirsdata.moc"
