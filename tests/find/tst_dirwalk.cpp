// engine-test
// The walk of find in folders and the search of one file by its worker:
// which files each filter lets through, the walk's order and messages, and
// the messages of a search request, also after a cancel.
#include "dirtree.h"
#include "testfiles.h"
#include "testsupport.h"

#include "app/vlxsetting.h"
#include "files/doctypedata.h"
#include "find/dirwalker.h"
#include "find/finddata.h"
#include "find/findparams.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

using namespace testsupport;

namespace {

// Remembers the files the walk accepts, relative to the root.
class Accepted : public DirWalker::Visitor {
public:
    explicit Accepted(const QString& root)
        : m_root(root)
    {
    }
    void line(const QString& text) override { lines << text; }
    // The counts are appended, not stored, so a test can tell a walk that never reported a first
    // listing (empty list) from one that reported it once or more.
    void firstListing(int folders) override { first << folders; }
    bool accept(const QFileInfo& file, int) override
    {
        // Paths are kept relative to the root, so the expected lists can be written without the
        // temporary folder.
        files << QDir(m_root).relativeFilePath(file.absoluteFilePath());
        return true;
    }
    bool stopped() override { return false; }

    QStringList files;
    QStringList lines;
    QList<int> first;

private:
    QString m_root;
};

// A plain, case-sensitive search of the text, as the component's would be.
class PlainSearcher : public TextSearcher {
public:
    void setText(const QByteArray& text) override { m_text = text; }
    // Searches the text given to the last setText and ignores the flags. A hit must lie wholly
    // inside from..to, and end is written on a hit only. For "one needle\n", from 0, to 11: at is
    // 4, end becomes 10, and 4 is returned.
    long find(long from, long to, const QByteArray& pattern, int, long* end) override
    {
        // indexOf knows no upper bound, so the end of the range is tested afterwards. If the first
        // match already runs past it, every later one does too, and -1 is right.
        const int at = m_text.indexOf(pattern, int(from));
        if (at < 0 || at + pattern.size() > to)
            return -1;
        *end = at + pattern.size();
        return at;
    }

private:
    QByteArray m_text;
};

// A hit at a place the test does not know.
constexpr int kSomewhere = -99;

// Takes the list by value, so the caller's own list keeps its order.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

} // namespace

// The tree is built once and only read by the tests. Files made by single tests go beside it, not
// into it, because the counts 17 and 14 hold only while its content stays the same.
class TstDirWalk : public QObject {
    Q_OBJECT
    TestFiles m_files;
    QString m_root;

    // A fresh set of options for each walk, so a filter set by one data row cannot leak into the
    // next. It needs m_root, which initTestCase fills.
    DirWalkOptions options() const
    {
        DirWalkOptions o;
        o.root = m_root;
        o.hardLimit = FindData::kHardLimit;
        return o;
    }

private slots:
    void initTestCase()
    {
        VlxSetting::init();
        DocTypeData::initSupportFileTypes();
        m_root = m_files.path("tree");
        QVERIFY(dirtree::make(m_root));
        // The factory is static and so serves every worker in this program. Each call hands over a
        // new searcher that the caller owns.
        SearchTextThreadPara_::searcher = [] { return std::unique_ptr<TextSearcher>(new PlainSearcher); };
    }

    void cleanupTestCase() { VlxSetting::close(); }

    void filters_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("expected");
        // The base list: 8 files in the root and 6 below it. The other rows add to it, remove from
        // it or name a part of it.
        const QStringList visibleText{"a.b.CPP", "A.CPP", "x.cpp", "noext", "y.h", "z.h", "exact.txt", "over.txt",
                                      "Debug/d.cpp", "debug/e.cpp", "Debug2/f.cpp", "sub/Debug/g.cpp", "sub/h.cpp",
                                      "sub/deeper/k.h"};
        QTest::newRow("hidden and binary skipped, links never") << "" << visibleText;
        QTest::newRow("hidden walked") << "hidden"
                                       << visibleText + QStringList{".hidden.cpp", ".git/i.cpp", "sub/.cache/j.cpp"};
        QStringList limited = visibleText;
        limited.removeOne("over.txt");
        QTest::newRow("size limit") << "limit" << limited;
        // A.CPP passes because its complete suffix in lower case is "cpp". a.b.CPP does not: its
        // suffix "CPP" is not in the list as written, and its complete suffix in lower case is
        // "b.cpp".
        QTest::newRow("types: suffix, or lower-cased complete suffix")
            << "types"
            << QStringList{"A.CPP", "x.cpp", "y.h", "z.h", "Debug/d.cpp", "debug/e.cpp", "Debug2/f.cpp",
                           "sub/Debug/g.cpp", "sub/h.cpp", "sub/deeper/k.h"};
        QStringList skipped = visibleText;
        skipped.removeOne("Debug/d.cpp");
        skipped.removeOne("sub/Debug/g.cpp");
        QTest::newRow("Debug skipped at any depth, not debug or Debug2") << "skipdirs" << skipped;
        // The pattern is matched against the bare file name, not the path: Debug/d.cpp passes
        // through its "d", while debug/e.cpp is left out although its folder starts with "d".
        QTest::newRow("name pattern") << "names" << QStringList{"a.b.CPP", "A.CPP", "Debug/d.cpp"};
        QTest::newRow("root only")
            << "root" << QStringList{"a.b.CPP", "A.CPP", "x.cpp", "noext", "y.h", "z.h", "exact.txt", "over.txt"};
    }

    void filters()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, expected);
        DirWalkOptions o = options();
        if (change == "hidden")
            o.skipHidden = false;
        if (change == "limit")
            o.maxFileSize = dirtree::kLimit;
        if (change == "types") {
            o.filterType = true;
            o.typeList = QStringList{"cpp", "h"};
        }
        if (change == "skipdirs") {
            o.skipDirs = true;
            o.skipDirList = QStringList{"Debug", ".vs"};
        }
        if (change == "names") {
            o.useFileNameRe = true;
            o.fileNameRe = "^[a-dA]";
        }
        // Assigned on every row, so the other rows walk the subfolders whatever the default is.
        o.skipChildDirs = change == "root";
        Accepted seen(m_root);
        const DirWalker::Result result = DirWalker::walk(o, seen);
        // Only the set of files matters here; the order has its own test.
        QCOMPARE(sorted(seen.files), sorted(expected));
        QCOMPARE(result.sizeSkips, change == "limit" ? 1 : 0);
        // The first listing is reported on every row except the one that stays in the root.
        QCOMPARE(seen.first.isEmpty(), change == "root");
    }

    // Depth first, the subfolders of a folder in reverse name order; every
    // entry of a listing counts, hidden and skipped ones too.
    void orderAndCounts()
    {
        Accepted seen(m_root);
        const DirWalker::Result result = DirWalker::walk(options(), seen);
        // One file stands for each folder visited. Reverse name order puts sub before Debug2 and,
        // inside sub, deeper before Debug; the root's own files come before them all.
        const QStringList order{"x.cpp", "sub/h.cpp", "sub/deeper/k.h", "sub/Debug/g.cpp", "Debug2/f.cpp"};
        for (int i = 1; i < order.size(); ++i)
            QVERIFY2(seen.files.indexOf(order.at(i - 1)) < seen.files.indexOf(order.at(i)), qPrintable(order.at(i)));
        // The root lists 11 files (its links are no entries), the visible folders 6.
        QCOMPARE(result.listed, 11 + 6);
        // One call with 4 folders: Debug, debug, Debug2 and sub. Hidden .git is not among them.
        QCOMPARE(seen.first, QList<int>{4});
        // The hidden file before it counts without a line of its own.
        QVERIFY(seen.lines.contains(QString("binary type  skip file %1/pic.PNG, total skip 2").arg(m_root)));
    }

    // The worker's walk: each accepted file announced, big ones marked and
    // listed, the counts published with the end.
    void walkMessages()
    {
        FindData worker;
        QSignalSpy messages(&worker, &FindData::s_outMsg);
        // The worker gets the address of this state, so it must outlive the request, as must the
        // lists below.
        std::atomic<int> run{DIR_SEARCH_RUNNING};
        QStringList big, types, skips;
        DirWalkThreadPara_ para;
        para.dirPath = m_root;
        para.bigFileList = &big;
        para.typeList = &types;
        para.skipDirList = &skips;
        para.bigFileSize = 100;
        para.runState = &run;
        emit worker.s_doWorkInThread(FindData::WALK, QString(), &para);
        // Read straight after the emit, so the test relies on the walk running to its end inside
        // the emit.
        QVERIFY(para.walkFinished.load());
        // All 17 listed entries count here, while walkedCount below holds only the 14 accepted
        // ones.
        QCOMPARE(para.fileCount, 17);
        QCOMPARE(messages.first().at(0).toInt(), int(FindData::MSG_FIRST_LISTING));
        QCOMPARE(messages.last().at(0).toInt(), int(FindData::MSG_WALK_END));
        // Big files one by one, the others in batches.
        QStringList announcedBig;
        int files = 0;
        for (const QList<QVariant>& m : messages) {
            if (m.at(0).toInt() == FindData::MSG_FILE) {
                ++files;
                QCOMPARE(m.at(2).toInt(), 1);
                announcedBig << m.at(1).toString();
            } else if (m.at(0).toInt() == FindData::MSG_FILES) {
                // The message carries a bare pointer to a heap list that the receiver must delete.
                // The spy keeps that pointer after the list is gone, so the messages are cleared
                // before the later loop deletes batches again.
                std::unique_ptr<QStringList> batch(static_cast<QStringList*>(m.at(3).value<void*>()));
                files += batch->size();
                QCOMPARE(m.at(2).toInt(), batch->size());
            }
        }
        QCOMPARE(files, para.walkedCount);
        QCOMPARE(files, 14);
        QCOMPARE(sorted(announcedBig), sorted(big));
        QCOMPARE(sorted(big), sorted(QStringList{m_root + "/exact.txt", m_root + "/over.txt"}));

        // A cancelled walk ends at its first accepted file.
        messages.clear();
        // Set before the request, yet one file is still counted: the cancel takes effect at the
        // first accepted file, not before it, and the walk still reports itself finished.
        run = DIR_SEARCH_CANCELLED;
        DirWalkThreadPara_ again;
        again.dirPath = m_root;
        again.bigFileList = &big;
        again.typeList = &types;
        again.skipDirList = &skips;
        again.runState = &run;
        emit worker.s_doWorkInThread(FindData::WALK, QString(), &again);
        QCOMPARE(again.walkedCount, 1);
        QVERIFY(again.walkFinished.load());
        for (const QList<QVariant>& m : messages)
            if (m.at(0).toInt() == FindData::MSG_FILES)
                delete static_cast<QStringList*>(m.at(3).value<void*>());
    }

    void preSearch_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("incaseCode");
        QTest::addColumn<int>("expected");
        QByteArray binary(64 * 1024, 0);
        // A fixed seed gives the same bytes on every run, so the outcome of the encoding detection
        // does not vary.
        QRandomGenerator rnd(5);
        for (char& c : binary)
            c = char(rnd.bounded(256));
        binary += "needle";
        const int plain = SEARCH_FLAG_FIND;
        QTest::newRow("found") << QByteArray("one needle\n") << "needle" << plain << false << 4;
        QTest::newRow("case ignored") << QByteArray("one NEEDLE\n") << "needle" << plain << false << 4;
        QTest::newRow("case kept") << QByteArray("one NEEDLE\n") << "needle" << plain + SEARCH_FLAG_MATCH_CASE << false
                                   << -1;
        // "needles" does not hold the whole word, but 0 is expected: this first pass lets the file
        // through and leaves the word test to the later search.
        QTest::newRow("whole word is the final search's") << QByteArray("needles\n") << "needle"
                                                          << plain + SEARCH_FLAG_WHOLE_WORD << false << 0;
        QTest::newRow("encoding not recognised") << binary << "needle" << plain << false << int(FILE_UNKNOWN_ENCODING);
        QTest::newRow("searched all the same with a filter") << binary << "needle" << plain << true << kSomewhere;
    }

    void preSearch()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(int, flags);
        QFETCH(bool, incaseCode);
        QFETCH(int, expected);
        const QString path = m_files.make(QString("pre-%1.txt").arg(QTest::currentDataTag()), bytes);
        FindData worker;
        const int found = worker.findFileText(path, text.toUtf8().constData(), flags, incaseCode);
        // With random bytes in front, the position depends on how they were decoded, so only a hit
        // as such is required.
        if (expected == kSomewhere)
            QVERIFY(found >= 0);
        else
            QCOMPARE(found, expected);
        // A file that cannot be found gives the same -1 as a file without a match, whatever the
        // flags.
        QCOMPARE(worker.findFileText(m_files.path("gone.txt"), "needle", flags, incaseCode), -1);
    }

    // A request is answered with the file's records, then its end; after a
    // cancel only with its end.
    void searchMessages()
    {
        const QString path = m_files.make("request.txt", "needle\nno\nneedle\n");
        // findText is a bare pointer into this array, so the array must live as long as requests
        // are made; the pointer is set to a literal again at the end of the test.
        const QByteArray text = "needle";
        SearchTextThreadPara_::findText = text.constData();
        SearchTextThreadPara_::flags = SEARCH_FLAG_FIND | SEARCH_FLAG_MATCH_CASE;
        FindData worker;
        QSignalSpy messages(&worker, &FindData::s_outMsg);
        std::atomic<int> run{DIR_SEARCH_RUNNING};
        // A search request takes the run state itself as its last argument, where a walk takes a
        // parameter block that points to it.
        emit worker.s_doWorkInThread(FindData::SEARCH, path, &run);
        QCOMPARE(messages.size(), 2);
        QCOMPARE(messages.at(0).at(0).toInt(), int(FindData::MSG_HIT));
        QCOMPARE(messages.at(0).at(2).toInt(), int(FILE_HITS));
        // The record set belongs to the receiver, as the batches of a walk do.
        std::unique_ptr<FindRecords> set(static_cast<FindRecords*>(messages.at(0).at(3).value<void*>()));
        QCOMPARE(set->records.size(), 2);
        QCOMPARE(set->records.at(1).lineNum, 2);
        QCOMPARE(set->records.at(1).matchStart, 10);
        QCOMPARE(messages.at(1).at(0).toInt(), int(FindData::MSG_SEARCHED));

        messages.clear();
        run = DIR_SEARCH_CANCELLED;
        emit worker.s_doWorkInThread(FindData::SEARCH, path, &run);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(0).toInt(), int(FindData::MSG_SEARCHED));
        SearchTextThreadPara_::findText = "";
    }
};

// Runs with a core application only, so nothing in these tests may create a widget.
QTEST_GUILESS_MAIN(TstDirWalk)
#include "tst_dirwalk.moc"
