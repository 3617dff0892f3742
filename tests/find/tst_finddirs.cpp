// ctest-labels: threads
// Find All of the Dir Find tab: files and counts beside grep -r -c on the
// same selection, the records of the workers beside those of the editing
// component's own search in a hidden editor, big files searched in blocks,
// the files skipped for their encoding, a cancel, and the refusals.
#include "bytenametrees.h"
#include "dirtree.h"
#include "findfixture.h"
#include "testfiles.h"

#include "app/progresswin.h"
#include "files/filemanager.h"
#include "find/findcodeerrfile.h"

#include <QRandomGenerator>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>

using namespace testsupport;

namespace {

// What a Find All handed over, copied before the sets go.
struct Found {
    int calls = 0;
    int hits = 0;
    // A map sorts by path and loses the sequence in which the sets came; order keeps that
    // sequence.
    QMap<QString, QVector<FindRecord>> records; // by path
    QMap<QString, int> modes;
    QStringList order;
};

// The fourth argument tells a search in folders from one in open documents, and only the former is
// recorded. The lambda keeps the address of found, so tests reset that object in place and never
// replace it.
void listen(FindWin* win, Found* found)
{
    QObject::connect(win, &FindWin::sign_findAllInOpenDoc, win,
                     [found](QVector<FindRecords*>* results, int hits, QString, bool fromDirs, int, int) {
                         if (!fromDirs)
                             return;
                         ++found->calls;
                         found->hits = hits;
                         for (const FindRecords* set : *results) {
                             found->order << set->filePath;
                             found->records[set->filePath] = set->records;
                             found->modes[set->filePath] = set->fileMode;
                         }
                     },
                     Qt::DirectConnection);
}

// grep -r -c over the tree with the options: the files with a count above 0.
QMap<QString, int> grepCounts(const QString& root, const QStringList& options, const QString& pattern)
{
    // Each line of output is "path:count". The split is at the last colon, so a path with colons
    // stays whole: "/t/a:b.h:2" gives "/t/a:b.h" and 2. The empty piece after the final line break
    // has no colon and drops out.
    QByteArray out;
    // grep -c counts matching lines, not matches, and no option here ignores case. Its numbers
    // equal the dialog's only while no searched line of the tree holds two hits or a hit in other
    // letter case.
    run("grep", QStringList{"-r", "-c"} + options + QStringList{"-e", pattern, root}, &out);
    QMap<QString, int> counts;
    for (const QByteArray& line : out.split('\n')) {
        const int colon = line.lastIndexOf(':');
        if (colon > 0 && line.mid(colon + 1).toInt() > 0)
            counts[QString::fromUtf8(line.left(colon))] = line.mid(colon + 1).toInt();
    }
    return counts;
}

// "path:count" for each file, for readable comparisons.
QStringList listed(const QMap<QString, int>& counts)
{
    // QMap iterates in key order, so two equal maps give equal lists, and a failed comparison
    // shows the first path that differs.
    QStringList out;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        out << QString("%1:%2").arg(it.key()).arg(it.value());
    return out;
}

// A set without records would appear here as "path:0". grepCounts() drops zero counts, so the
// comparison also shows that files without hits are not handed over.
QMap<QString, int> countsOf(const Found& found)
{
    QMap<QString, int> counts;
    for (auto it = found.records.cbegin(); it != found.records.cend(); ++it)
        counts[it.key()] = it.value().size();
    return counts;
}

// The hits of the editing component's search in a hidden editor holding the
// file, recorded as the results dock shows them: the reference.
QVector<FindRecord> editorHits(const QString& path, const QString& text, int flags)
{
    std::unique_ptr<ScintillaEditView> editor(ScintillaEditView::createEditForSearch());
    // A file that cannot be loaded gives no records, which then agrees only with a search that
    // found nothing in it.
    const int loaded = FileManager::getInstance()->loadFileForSearch(editor.get(), path, false);
    QVector<FindRecord> records;
    if (loaded != 0)
        return records;
    editor->execute(Sci::SCI_SETSEARCHFLAGS, static_cast<unsigned long>(flags));
    // Positions and lengths in the editor count bytes, so the pattern goes in as UTF-8 and
    // matchStart and matchEnd are byte offsets.
    QByteArray bytes = text.toUtf8();
    const long length = editor->execute(Sci::SCI_GETLENGTH);
    for (long from = 0;;) {
        const long r = editor->searchInTarget(bytes, static_cast<unsigned long>(from), static_cast<unsigned long>(length));
        const long t = editor->execute(Sci::SCI_GETTARGETEND);
        if (r < 0 || t > length)
            break;
        FindRecord record;
        record.lineNum = int(editor->execute(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(r)));
        record.matchStart = int(r);
        record.matchEnd = int(t);
        // The length includes the line end. Only an empty last line has length 0, as after
        // "needle\n\n", and a hit there is left out of the records.
        const int lineLength = int(editor->execute(Sci::SCI_LINELENGTH, static_cast<unsigned long>(record.lineNum)));
        if (lineLength >= 1) {
            // Only the line number and the match range are set above; the remaining fields have to
            // be filled before the record is appended.
            collectLargeLineRecord(editor.get(), record, lineLength, -1);
            records.append(record);
        }
        // A match that ends at the end of the text is the last one. Without this stop an empty
        // match there, as "$" can give, could be found again and again.
        if (t == length)
            break;
        // After an empty match this is the same position as before, so moving past it rests with
        // the search and its flags, not with this loop.
        from = t;
    }
    return records;
}

// Puts the compared fields in one string, so a failed comparison shows the whole record. "needles"
// in crlf.txt begins "1:12-18", after the 12 bytes of "one Needle\r\n". The line's text is filled
// in last: put in earlier, a "%5" within it would be taken for a place marker by the next arg().
QString describe(const FindRecord& r)
{
    return QString("%1:%2-%3 @%4 cut %5 [%6]")
        .arg(r.lineNum)
        .arg(r.matchStart)
        .arg(r.matchEnd)
        .arg(r.lineStartPos)
        .arg(r.lineCut)
        .arg(r.lineContents);
}

QStringList described(const QVector<FindRecord>& records)
{
    QStringList out;
    for (const FindRecord& r : records)
        out << describe(r);
    return out;
}

} // namespace

class TstFindDirs : public QObject {
    Q_OBJECT
    HeldSettings m_settings;
    TestFiles m_files;
    QString m_root;
    QString m_texts;
    // One window serves all the tests, so whatever a test changes in the dialog stays until
    // resetOptions() or the next test sets it.
    MwVellox* m_window = nullptr;
    FindWin* m_win = nullptr;
    Found m_found;

    // The click returns when the search is over, so callers read m_found and the dialog's message
    // straight after it. Events are still handled meanwhile, which the timers in
    // cancelJoinsEveryThread() and oneFolderSearchAtATime() depend on.
    void runFindAll(const QString& folder, const QString& text)
    {
        m_found = Found();
        box(m_win, "destFindDir")->setCurrentText(folder);
        box(m_win, "dirFindWhat")->setCurrentText(text);
        click(m_win, "dirFindAll");
    }

    // The dialog as a user leaves it: normal mode, no filters, no size limit.
    void resetOptions()
    {
        // Resets only the check boxes and the mode. Texts such as the type list or the name
        // pattern stay in their boxes and count for nothing while their box is unticked.
        check(m_win, "dirFindModeNormalBox");
        for (const char* name : {"dirFindMatchCaseBox", "dirFindMatchWholeBox", "dealFileType", "fileNameRe", "skipDir",
                                 "skipChildDirs", "forceErrEncode", "skipFileMaxSize"})
            check(m_win, name, false);
        check(m_win, "skipHideFile");
    }

private slots:
    void initTestCase()
    {
        startFindTests();
        turnSessionRestoreOff();
        // grep inherits this environment, so it reads names and contents as UTF-8 whatever the
        // locale of the machine.
        qputenv("LC_ALL", "C.UTF-8");
        m_root = m_files.path("tree");
        QVERIFY(dirtree::make(m_root));
        m_texts = m_files.path("texts");
        QDir().mkpath(m_texts);
        // Texts whose hits a plain search of the decoded text could miss or
        // misplace: other encodings, line ends, long lines, case folding.
        QByteArray longLine(3000, 'x');
        // Six bytes replace six: the line stays 3000 long, with the hit in its middle, far from
        // both ends.
        longLine.replace(1500, 6, "Needle");
        m_files.make("texts/crlf.txt", "one Needle\r\nneedles\r\n\r\nNEEDLE at the end");
        m_files.make("texts/cr.txt", "needle\rneedle\rlast needle\r");
        m_files.make("texts/long.txt", longLine + "\nshort needle\n" + longLine);
        m_files.make("texts/gbk.txt", iconv(u8"中文 needle 字符\n第二行 NEEDLE\n", "UTF-8", "GB18030"));
        m_files.make("texts/utf16.txt", iconv(u8"ünïcödé needle\nNeedle ſ K\n", "UTF-8", "UTF-16"));
        m_files.make("texts/folds.txt", QString::fromUtf8(u8"ſtar needle \u212Aelvin NEEDLE\naaa a\n").toUtf8());
        m_files.make("texts/empty-end.txt", "needle\n\n");
        // Makes 20 times 150, or 3000 files. Every third one, 50 in each folder, has a hit, so a
        // complete search finds 1000 files. cancelJoinsEveryThread() relies on that number.
        for (int d = 0; d < 20; ++d) {
            QDir().mkpath(m_files.path(QString("many/d%1").arg(d)));
            for (int f = 0; f < 150; ++f)
                m_files.make(QString("many/d%1/f%2.txt").arg(d).arg(f),
                             QByteArray(2000, 'x') + (f % 3 == 0 ? "\nneedle\n" : "\n"));
        }
        m_window = makeWindow(true);
        m_win = findWindowOf(m_window, DIR_FIND_TAB);
        listen(m_win, &m_found);
    }

    void cleanupTestCase()
    {
        // The windows go first, so none is left when the settings are closed.
        deleteWindows();
        VlxSetting::close();
    }

    // Runs before each data row as well, so an option ticked for one row doesn't reach the next.
    void init() { resetOptions(); }

    void agreesWithGrep_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("grepOptions");
        // The dialog leaves out .exe and .PNG files without being told to, so grep has to be told,
        // also in the row that searches hidden files.
        const QStringList hidden{"--exclude=.*", "--exclude-dir=.*", "--exclude=*.exe", "--exclude=*.PNG"};
        QTest::newRow("hidden and binary skipped") << "" << hidden;
        QTest::newRow("hidden searched") << "hidden" << QStringList{"--exclude=*.exe", "--exclude=*.PNG"};
        // A.CPP passes by its lower-cased complete suffix, a.b.CPP does not.
        // grep takes a file no option names only when the first one excludes: the includes first.
        QTest::newRow("types") << "types" << QStringList{"--include=*.cpp", "--include=*.h", "--include=A.CPP"} + hidden;
        // The dialog is given .vs too, but grep needs no option for it: ".*" already excludes that
        // folder.
        QTest::newRow("Debug skipped") << "skipdirs" << hidden + QStringList{"--exclude-dir=Debug"};
        // grep still goes through the whole tree here; the test takes the files below the root out
        // of its result.
        QTest::newRow("root only") << "root" << hidden;
    }

    void agreesWithGrep()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, grepOptions);
        check(m_win, "skipHideFile", change != "hidden");
        if (change == "types") {
            check(m_win, "dealFileType");
            box(m_win, "fileType")->setCurrentText("*.cpp:*.h");
        }
        if (change == "skipdirs") {
            check(m_win, "skipDir");
            // The empty name between the two colons must not match anything, or more than Debug
            // would be skipped.
            box(m_win, "skipDirNames")->setCurrentText("Debug::.vs");
        }
        check(m_win, "skipChildDirs", change == "root");
        // The blanks around the folder have to be trimmed, since the expected paths have none.
        runFindAll(" " + m_root + " ", "needle");
        QCOMPARE(m_found.calls, 1);
        // keys() returns a copy of the paths, so entries can be removed from the map inside the
        // loop below.
        QMap<QString, int> expected = grepCounts(m_root, grepOptions, "needle");
        if (change == "root")
            for (const QString& path : expected.keys())
                if (QFileInfo(path).absolutePath() != m_root)
                    expected.remove(path);
        // If grep failed or matched nothing, an empty result would agree with an empty search;
        // this keeps such a run from passing.
        QVERIFY(expected.size() > 3);
        QCOMPARE(listed(countsOf(m_found)), listed(expected));
        int hits = 0;
        for (int n : expected)
            hits += n;
        QCOMPARE(m_found.hits, hits);
        QVERIFY(dialogMessage(m_win).contains(QString("total %1 found in %2 file").arg(hits).arg(expected.size())));
        if (change == "root") {
            // As the walk met them, whichever worker answered first.
            QStringList walked = expected.keys();
            // The walk sorts without regard to case, while the map puts capitals first: "B.h"
            // comes before "a.h" in the map but after it in the walk.
            std::sort(walked.begin(), walked.end(),
                      [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
            QCOMPARE(m_found.order, walked);
        }
    }

    // Names that are not UTF-8 are walked and searched by their bytes; the
    // links named as their decoded twins are not, nor what lies outside.
    void namesByTheirBytes()
    {
        using bytenames::Trees;
        const Trees trees;
        runFindAll(Trees::read(trees.tree), "needle");
        QCOMPARE(m_found.calls, 1);
        QStringList expected;
        // Each of these files holds one hit, hence ":1" after each path and the same number, 5,
        // for hits and files below.
        for (const QByteArray& file : bytenames::files())
            expected << QString("%1:1").arg(Trees::read(trees.tree + "/" + file));
        expected.sort();
        // Both sides are sorted, because the order in which the names are listed says nothing
        // about the order of the walk.
        QCOMPARE(listed(countsOf(m_found)), expected);
        QCOMPARE(m_found.hits, 5);
        QVERIFY(dialogMessage(m_win).contains("total 5 found in 5 file"));
    }

    // The workers record what the editing component's own search finds in a
    // hidden editor holding the file, byte for byte; the plain pre-search
    // drops no file that search finds.
    void recordsAsTheEditorFindsThem_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<bool>("wholeLine");
        QTest::newRow("plain") << "needle" << "normal" << false << false << false;
        QTest::newRow("plain, case") << "Needle" << "normal" << true << false << false;
        QTest::newRow("plain, whole word") << "needle" << "normal" << false << true << false;
        QTest::newRow("plain, folded letters") << u8"ſtar" << "normal" << false << false << false;
        QTest::newRow("plain, whole lines shown") << "needle" << "normal" << false << false << true;
        // The box gets backslashes and letters, not control characters. Once expanded, the pattern
        // matches bytes 9 to 13 of crlf.txt, from the last letter of "Needle" across the line end
        // to the "n" of the next line.
        QTest::newRow("extended") << "e\\r\\nn" << "extend" << true << false << false;
        QTest::newRow("regex") << "n[e]+dle" << "regex" << false << false << false;
        // This row and the next match positions without any text, so start and end of a record are
        // equal.
        QTest::newRow("regex ^") << "^" << "regex" << false << false << false;
        QTest::newRow("regex $") << "$" << "regex" << false << false << false;
        QTest::newRow("regex a*") << "a*" << "regex" << true << false << false;
    }

    void recordsAsTheEditorFindsThem()
    {
        QFETCH(QString, text);
        QFETCH(QString, mode);
        QFETCH(bool, matchCase);
        QFETCH(bool, wholeWord);
        QFETCH(bool, wholeLine);
        const int lineMode = FindWin::s_findLineMode;
        // The mode is static and is read while records are made. It is put back right after the
        // search, before any check can return, and set again for the reference further down.
        FindWin::s_findLineMode = wholeLine ? 1 : 0;
        check(m_win, mode == "regex" ? "dirFindModeRegularBt" : mode == "extend" ? "dirFindModeExtendBox"
                                                                                  : "dirFindModeNormalBox");
        check(m_win, "dirFindMatchCaseBox", matchCase);
        check(m_win, "dirFindMatchWholeBox", wholeWord);
        runFindAll(m_texts, text);
        FindWin::s_findLineMode = lineMode;
        QCOMPARE(m_found.calls, 1);
        // A file skipped for its encoding would have no records and look like a miss in the
        // comparison, so this is checked first.
        QVERIFY2(dialogMessage(m_win).contains("skip 0 error code file"), qPrintable(dialogMessage(m_win)));

        const QString searched = mode == "extend" ? expandExtended(text) : text;
        // Must stand for the same options as the boxes ticked above: 4 is match case and 2 is
        // whole word. The "regex a*" row, with match case on, gives 0x48600004.
        const int flags = 0x48000000 | (mode == "regex" ? 0x600000 : 0) | (matchCase ? 4 : 0) | (wholeWord ? 2 : 0);
        FindWin::s_findLineMode = wholeLine ? 1 : 0;
        int expectedHits = 0;
        // Takes in the files without a hit as well. value() gives an empty list for a path that
        // was not handed over, which has to equal an empty reference.
        for (const QFileInfo& file : QDir(m_texts).entryInfoList(QDir::Files)) {
            const QVector<FindRecord> expected = editorHits(file.absoluteFilePath(), searched, flags);
            expectedHits += expected.size();
            QCOMPARE(described(m_found.records.value(file.absoluteFilePath())), described(expected));
        }
        FindWin::s_findLineMode = lineMode;
        // Without this, a row whose pattern matches nowhere would pass by comparing empty lists.
        QVERIFY(expectedHits > 0);
        QCOMPARE(m_found.hits, expectedHits);
    }

    // Files above the big-file threshold are searched in blocks behind the
    // scenes, their records numbered in their blocks; one that cannot be
    // opened is skipped and counted, and the search goes on.
    void bigFilesInBlocks()
    {
        const QString folder = m_files.path("big");
        QDir().mkpath(folder);
        QByteArray big;
        while (big.size() < 3 * 1024 * 1024)
            big += "filler line of the big file\n" + QByteArray(big.size() % 7 == 0 ? "a needle\n" : "");
        m_files.make("big/big.log", big);
        m_files.make("big/small.txt", "needle\n");
        m_files.make("big/locked.log", big);
        const int threshold = ScintillaEditView::s_bigTextSize;
        // Lowered so that a file of just over 3 MiB counts as big. The setting is static, so it is
        // put back right after the search, before the checks.
        ScintillaEditView::s_bigTextSize = 1;
        PermissionsBind permissions;
        // Empty permissions stop the file from being opened only where permissions bind the
        // process. Where they don't, the file is searched like the others and the checks on it are
        // left out.
        const bool locked = permissions.bound() && QFile::setPermissions(folder + "/locked.log", QFileDevice::Permissions());
        runFindAll(folder, "needle");
        ScintillaEditView::s_bigTextSize = threshold;
        QFile::setPermissions(folder + "/locked.log", QFile::ReadOwner | QFile::WriteOwner);

        QCOMPARE(m_found.modes.value(folder + "/big.log"), int(FIND_FILE_MODE_BIG_BLOCKS));
        // The expected number is counted in the bytes that were written, so it follows any change
        // to the filler above.
        QCOMPARE(m_found.records.value(folder + "/big.log").size(), int(big.count("needle")));
        QCOMPARE(m_found.records.value(folder + "/small.txt").size(), 1);
        if (locked) {
            QVERIFY(!m_found.records.contains(folder + "/locked.log"));
            QVERIFY(dialogMessage(m_win).contains("skip 1 large file"));
        }
        // The records behind the scenes are gone with the search.
        QVERIFY(!FileManager::getInstance()->getBigFileEditMgr(folder + "/big.log", true));
    }

    void skippedEncodingList()
    {
        const QString folder = m_files.path("codes");
        QDir().mkpath(folder);
        QByteArray binary(64 * 1024, 0);
        // The fixed seed gives the same bytes in every run, so how the file's encoding is judged
        // can't vary between runs.
        QRandomGenerator rnd(3);
        for (char& c : binary)
            c = char(rnd.bounded(256));
        // The hit at the end is what shows, once such files are no longer skipped, that this one
        // was really searched.
        m_files.make("codes/garbled.txt", binary + "needle\n");
        m_files.make("codes/plain.txt", "needle\n");
        runFindAll(folder, "needle");
        QCOMPARE(countsOf(m_found), (QMap<QString, int>{{folder + "/plain.txt", 1}}));
        QVERIFY(dialogMessage(m_win).contains("skip 1 error code file"));
        auto* list = m_win->findChild<FindCodeErrFile*>();
        QVERIFY(list && list->isVisible());
        QCOMPARE(list->findChild<QTreeWidget*>()->topLevelItem(0)->text(0), folder + "/garbled.txt");

        // "No More" searches such files from now on.
        QPointer<FindCodeErrFile> gone(list);
        // The click ticks forceErrEncode in the dialog and closes the list. The list may be
        // deleted only later by the event loop, so the test waits for the guarded pointer to
        // clear.
        list->findChild<QPushButton*>("pushButton_2")->click();
        QVERIFY(control<QCheckBox>(m_win, "forceErrEncode")->isChecked());
        QTRY_VERIFY(!gone);
        runFindAll(folder, "needle");
        QVERIFY(m_found.records.contains(folder + "/garbled.txt"));
        // Nothing was skipped this time, so no new list may open.
        QVERIFY(!m_win->findChild<FindCodeErrFile*>());
    }

    // A search that reaches the engine's limit in a file is no miss: the
    // report names the failure, and the other files are listed as usual.
    void searchLimitIsAFailure()
    {
        const QString folder = m_files.path("limit");
        QDir().mkpath(folder);
        // The "!" keeps "$" from matching after the letters, so the pattern tries every way to
        // split them into groups. That doubles with each letter: 4 ways for 3 letters, 2 to the
        // power of 39 for 40.
        m_files.make("limit/runaway.txt", QByteArray(40, 'a') + "!\n");
        // Here the first attempt takes all three letters and meets the line end, which gives one
        // hit without going back.
        m_files.make("limit/fine.txt", "aaa\n");
        check(m_win, "dirFindModeRegularBt");
        runFindAll(folder, "(a+)+$");
        QCOMPARE(countsOf(m_found), (QMap<QString, int>{{folder + "/fine.txt", 1}}));
        QVERIFY2(dialogMessage(m_win).contains("The search failed in 1 file"), qPrintable(dialogMessage(m_win)));
    }

    // A cancel while the workers are busy ends the search with every thread
    // joined and every request answered (else the loop would not end).
    void cancelJoinsEveryThread()
    {
        // Counted beforehand, because the window may own threads that have nothing to do with this
        // search.
        const int threadsBefore = m_win->findChildren<QThread*>().size();
        QTimer cancel;
        // With interval 0 the timer fires whenever the event loop has nothing else to do. The
        // conditions make it cancel once, when the progress window is visible and before any
        // results were handed over.
        connect(&cancel, &QTimer::timeout, this, [&] {
            if (ProgressWin* bar = m_win->findChild<ProgressWin*>())
                if (bar->isVisible() && !bar->isCancel() && !m_found.calls)
                    bar->setCancel();
        });
        cancel.start(0);
        runFindAll(m_files.path("many"), "needle");
        cancel.stop();
        // A cancelled search still hands over its results, and does so once.
        QCOMPARE(m_found.calls, 1);
        // A full run finds 1000 files with a hit, so fewer shows that the cancel cut the search
        // short.
        QVERIFY(m_found.records.size() < 1000);
        QCOMPARE(m_win->findChildren<QThread*>().size(), threadsBefore);
    }

    // The refusals, and one search in folders at a time in the process.
    void refusals_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        QTest::newRow("no folder") << "" << "needle" << "" << "please select find dest dir !";
        QTest::newRow("no text") << "tree" << "" << "" << "what find is null !";
        // The %1 stands for the full path, which is known only when the test runs.
        QTest::newRow("missing folder") << "nowhere" << "needle" << "" << "dest dir %1 not exist !";
        QTest::newRow("invalid name pattern") << "tree" << "needle" << "names"
                                              << "FileName Regular Match invalid, please check !";
        QTest::newRow("invalid regular expression") << "tree" << "ne(edle" << "regex"
                                                    << "Find: Invalid regular expression 'ne(edle' or regular search "
                                                       "failed";
    }

    void refusals()
    {
        QFETCH(QString, folder);
        QFETCH(QString, text);
        QFETCH(QString, change);
        QFETCH(QString, message);
        if (change == "names") {
            check(m_win, "fileNameRe");
            box(m_win, "fileRe")->setCurrentText("([a-z");
        }
        if (change == "regex")
            check(m_win, "dirFindModeRegularBt");
        // An empty folder stays empty: a path made from it would name an existing folder and miss
        // the refusal.
        const QString path = folder.isEmpty() ? QString() : m_files.path(folder);
        runFindAll(path, text);
        QCOMPARE(m_found.calls, 0);
        // The path is filled in only where there is a marker for it, since arg() prints a warning
        // when it finds none.
        QCOMPARE(dialogMessage(m_win), message.contains("%1") ? message.arg(path) : message);
    }

    void oneFolderSearchAtATime()
    {
        // A second main window in the same process, with its own find window. Its results don't
        // reach m_found, as listen() was called for m_win alone.
        MwVellox* other = makeWindow(true);
        FindWin* second = findWindowOf(other, DIR_FIND_TAB);
        box(second, "destFindDir")->setCurrentText(m_root);
        box(second, "dirFindWhat")->setCurrentText("needle");
        QString refused;
        QTimer probe;
        // Waits until the first window has a progress window, the sign that its search is under
        // way. The kept message then stops the probe from clicking again.
        connect(&probe, &QTimer::timeout, this, [&] {
            if (!refused.isEmpty() || !m_win->findChild<ProgressWin*>())
                return;
            click(second, "dirFindAll");
            refused = dialogMessage(second);
        });
        probe.start(5);
        runFindAll(m_files.path("many"), "needle");
        probe.stop();
        QVERIFY(refused.startsWith("A search in folders is running"));
        // Afterwards it runs.
        click(second, "dirFindAll");
        QVERIFY(dialogMessage(second).contains("find finished"));
    }
};

QTEST_MAIN(TstFindDirs)
#include "tst_finddirs.moc"
