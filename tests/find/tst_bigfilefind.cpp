// The find window over a big file shown in blocks and over a super-big
// window: count and find all beside grep -c and grep -n (absolute lines in
// the super-big window after its line scan), find next and previous across
// blocks and pages, a page that cannot be shown, a file cut short on disk
// under its blocks, the warning while the blocks are still being indexed, and
// the three answers to the question past 100000 hits.
#include "findfixture.h"
#include "testfiles.h"

#include "bigfile/bigtextrwedit.h"
#include "bigfile/superbigtextedit.h"
#include "files/bigtexteditfilemgr.h"
#include "files/filemanager.h"

#include <QRegularExpression>
#include <QSignalSpy>

using namespace testsupport;

namespace {

// Lines of varying length, "needle" on every 97th one: more than three
// blocks of 1 MiB, several super-big pages.
QByteArray needles()
{
    QByteArray out;
    for (int line = 0; out.size() < 3500 * 1024; ++line)
        out += QByteArray("line ") + QByteArray::number(line) + QByteArray(line % 50, '.')
               + (line % 97 == 3 ? " a needle" : "") + "\n";
    return out;
}

QList<int> grepLines(const QString& path)
{
    QByteArray out;
    run("grep", {"-n", "-F", "needle", path}, &out);
    QList<int> lines;
    for (const QByteArray& line : out.split('\n'))
        if (!line.isEmpty())
            lines << line.left(line.indexOf(':')).toInt();
    return lines;
}

// The numbers of the lines find next or previous names, to the end.
QList<int> walkLines(FindWin* win, const std::function<void()>& step, const QString& prefix)
{
    QList<int> lines;
    for (;;) {
        step();
        const QString message = dialogMessage(win);
        if (!message.startsWith(prefix))
            break;
        lines << message.mid(prefix.size()).toInt();
    }
    return lines;
}

// Closes the page as a user does, so that the record of its file goes too,
// then the window.
void closeWindow(MwVellox* window, BigTextRwEdit* page)
{
    window->slot_tabClose(tabsOf(window)->indexOf(page));
    delete window;
}

struct Handed {
    int calls = 0;
    QVector<FindRecord> records;
    int mode = -1;
};

} // namespace

class TstBigFileFind : public QObject {
    Q_OBJECT
    HeldSettings m_settings;
    TestFiles m_files;
    QString m_path;
    QList<int> m_grep;
    MwVellox* m_window = nullptr;
    FindWin* m_win = nullptr;
    BigTextRwEdit* m_page = nullptr;
    Handed m_handed;

    void search(FindWin* win, const QString& text)
    {
        win->setCurrentTab(FIND_TAB);
        check(win, "findModeNormalBt");
        check(win, "findBackwardBox", false);
        box(win, "findComboBox")->setCurrentText(text);
    }

    void listen(FindWin* win)
    {
        connect(win, &FindWin::sign_findAllInOpenDoc, this,
                [this](QVector<FindRecords*>* results, int, QString, bool, int, int) {
                    ++m_handed.calls;
                    if (results->isEmpty())
                        return;
                    m_handed.records = results->first()->records;
                    m_handed.mode = results->first()->fileMode;
                },
                Qt::DirectConnection);
    }

    BigTextEditFileMgr* record() { return FileManager::getInstance()->getBigFileEditMgr(m_path, false); }

private slots:
    void initTestCase()
    {
        startFindTests();
        turnSessionRestoreOff();
        m_path = m_files.make("needles.txt", needles());
        m_grep = grepLines(m_path);
        QVERIFY(m_grep.size() > 1000);
        m_window = makeWindow(true);
        QVERIFY(m_window->openBigTextRwFile(m_path, false));
        m_page = qobject_cast<BigTextRwEdit*>(tabsOf(m_window)->currentWidget());
        QVERIFY(m_page && record() && record()->blocks.size() >= 3);
        m_win = findWindowOf(m_window);
        listen(m_win);
    }

    void cleanupTestCase()
    {
        closeWindow(m_window, m_page);
        deleteWindows();
        VlxSetting::close();
    }

    void init() { m_handed = Handed(); }

    void blocksCountAndFindAll()
    {
        search(m_win, "needle");
        m_win->findAllInBigFile(0, m_page);
        QCOMPARE(dialogMessage(m_win), QString("find finished, total %1 found!").arg(m_grep.size()));
        QCOMPARE(m_handed.calls, 0);

        m_win->findAllInBigFile(1, m_page);
        QCOMPARE(m_handed.mode, int(FIND_FILE_MODE_BIG_BLOCKS));
        QList<int> lines;
        for (const FindRecord& r : m_handed.records)
            lines << int(record()->blocks.at(r.blockId).lineNumStart) + r.lineNum + 1;
        QCOMPARE(lines, m_grep);
    }

    void blocksNextAndPrevious()
    {
        search(m_win, "needle");
        m_window->changeBigTextBlock(m_page, 0);
        m_page->getTextEdit()->execute(Sci::SCI_GOTOPOS, 0);
        m_win->updateParameterFromUI();
        const QString prefix = "found 'needle' at line num ";
        QCOMPARE(walkLines(m_win, [&] { m_win->findNextInBigFile(m_page); }, prefix), m_grep);
        QCOMPARE(dialogMessage(m_win), QString("no more find text 'needle'"));
        // From the end of the last block, backward.
        ScintillaEditView* editor = m_page->getTextEdit();
        editor->execute(Sci::SCI_GOTOPOS, static_cast<unsigned long>(editor->execute(Sci::SCI_GETLENGTH)));
        QList<int> back = walkLines(m_win, [&] { m_win->findPrevInBigFile(m_page); }, prefix);
        std::reverse(back.begin(), back.end());
        QCOMPARE(back, m_grep);
        QCOMPARE(dialogMessage(m_win), QString("no more find text 'needle'"));
    }

    // Empty matches end the walk: at each line start and end, and between
    // all letters; the same in the file's blocks behind the scenes of find in
    // folders, which opens it in blocks of its own.
    void emptyMatches_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::newRow("^") << "^";
        QTest::newRow("$") << "$";
        QTest::newRow("a*") << "a*";
    }

    void emptyMatches()
    {
        QFETCH(QString, pattern);
        const QString folder = m_files.path("empty");
        QDir().mkpath(folder);
        // Lines of letters a only: a* finds each run once, not each position.
        QByteArray bytes;
        while (bytes.size() < 1536 * 1024)
            bytes += QByteArray(999, 'a') + "\n";
        const QString path = m_files.make(QString("empty/%1.txt").arg(QTest::currentDataTag()).remove('*'), bytes);
        const int lines = bytes.count('\n');
        MwVellox* window = makeWindow(true);
        QVERIFY(window->openBigTextRwFile(path, false));
        auto* page = qobject_cast<BigTextRwEdit*>(tabsOf(window)->currentWidget());
        FindWin* win = findWindowOf(window);
        listen(win);
        search(win, pattern);
        check(win, "findModeRegularBt");
        check(win, "findMatchCaseBox");
        win->findAllInBigFile(0, page);
        const QString counted = dialogMessage(win);
        if (pattern != "a*")
            QCOMPARE(counted, QString("find finished, total %1 found!").arg(lines));

        win->setCurrentTab(DIR_FIND_TAB);
        box(win, "destFindDir")->setCurrentText(folder);
        box(win, "dirFindWhat")->setCurrentText(pattern);
        check(win, "dirFindModeRegularBt");
        check(win, "dirFindMatchCaseBox");
        check(win, "skipFileMaxSize", false);
        check(win, "fileNameRe");
        box(win, "fileRe")->setCurrentText("^" + QRegularExpression::escape(QFileInfo(path).fileName()) + "$");
        const int threshold = ScintillaEditView::s_bigTextSize;
        ScintillaEditView::s_bigTextSize = 1;
        click(win, "dirFindAll");
        ScintillaEditView::s_bigTextSize = threshold;
        QCOMPARE(m_handed.mode, int(FIND_FILE_MODE_BIG_BLOCKS));
        if (pattern != "a*")
            QCOMPARE(m_handed.records.size(), lines);
        else
            QVERIFY(m_handed.records.size() > lines);
        closeWindow(window, page);
    }

    // While blocks are still being indexed only those indexed are searched,
    // and the user is told.
    void stillLoading()
    {
        search(m_win, "needle");
        QSignalSpy messages(m_win->statusBar(), &QStatusBar::messageChanged);
        record()->loadState = BIG_LOAD_RUNNING;
        m_win->findAllInBigFile(0, m_page);
        record()->loadState = BIG_LOAD_NONE;
        bool warned = false;
        for (const QList<QVariant>& m : messages)
            warned |= m.at(0).toString() == "The file is still loading, and the query results may be incomplete !";
        QVERIFY(warned);
    }

    // Past 100000 hits: "Abort" keeps what was found, "Output To File"
    // without a name stops as well, with a name the search goes on into the
    // file and stops past 500000 hits.
    void manyHits_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("abort") << "abort";
        QTest::newRow("file without a name") << "noname";
        QTest::newRow("file") << "file";
    }

    void manyHits()
    {
        QFETCH(QString, answer);
        QByteArray bytes;
        while (bytes.size() < 3 * 1024 * 1024)
            bytes += "x\ny\n";
        const QString path = m_files.make(QString("hits-%1.txt").arg(answer), bytes);
        MwVellox* window = makeWindow(true);
        QVERIFY(window->openBigTextRwFile(path, false));
        auto* page = qobject_cast<BigTextRwEdit*>(tabsOf(window)->currentWidget());
        FindWin* win = findWindowOf(window);
        listen(win);
        search(win, "x");
        const QString output = m_files.path("hits-result.txt");
        QList<ModalAnswers::Step> steps{{answer == "abort" ? "Abort" : "Output To File"}};
        if (answer == "noname")
            steps << ModalAnswers::Step{"Cancel"};
        if (answer == "file")
            steps << ModalAnswers::Step{"Save", nameInFileDialog(output)} << ModalAnswers::Step{"OK"};
        ModalAnswers answers(steps);
        win->findAllInBigFile(1, page);
        QVERIFY(answers.allAnswered());
        // Blocks of 1 MiB hold 262144 hits each: the question comes after
        // block 0, the stop after block 1.
        if (answer == "file") {
            QCOMPARE(m_handed.calls, 0);
            QVERIFY(answers.seenText().contains("The result exceeds 500000"));
            QCOMPARE(readBytes(output).count('\n'), 2 * 262144 + 1);
        } else {
            QCOMPARE(m_handed.calls, 1);
            QCOMPARE(m_handed.records.size(), 262144);
        }
        closeWindow(window, page);
    }

    void superBig()
    {
        auto* window = new SuperBigTextEdit(nullptr);
        window->setAttribute(Qt::WA_DeleteOnClose);
        QVERIFY(window->loadFile(m_path));
        window->show();
        int first = 0;
        int last = 0;
        window->getRange(first, last);
        QVERIFY(last >= 3);
        window->on_find();
        auto* win = window->findChild<FindWin*>();
        QVERIFY(win);
        listen(win);
        search(win, "needle");
        window->on_scanLine();
        click(win, "findAllinCourrent");
        QCOMPARE(m_handed.mode, int(FIND_FILE_MODE_SUPER_BIG));
        QList<int> lines;
        for (const FindRecord& r : m_handed.records)
            lines << r.lineNum + 1;
        QCOMPARE(lines, m_grep);
        click(win, "countBt");
        QCOMPARE(dialogMessage(win), QString("find finished, total %1 found!").arg(m_grep.size()));

        // Find next from the first page, then previous from the last: one stop per hit.
        QVERIFY(window->changeToTextBlock(0));
        window->getEditor()->execute(Sci::SCI_GOTOPOS, 0);
        win->updateParameterFromUI();
        const QString prefix = "found 'needle' at curretn pos ";
        QCOMPARE(walkLines(win, [&] { win->findNextInSuperBigFile(window); }, prefix).size(), m_grep.size());
        QCOMPARE(dialogMessage(win), QString("no more find text 'needle'"));
        QCOMPARE(window->getCurBlockId(), last);
        ScintillaEditView* editor = window->getEditor();
        editor->execute(Sci::SCI_GOTOPOS, static_cast<unsigned long>(editor->execute(Sci::SCI_GETLENGTH)));
        QCOMPARE(walkLines(win, [&] { win->findPrevInSuperBigFile(window); }, prefix).size(), m_grep.size());
        QCOMPARE(window->getCurBlockId(), 0);
        delete window;
    }

    // Another program cuts the file short: find next, find all and count of a
    // text that is not there reach blocks the file no longer holds. The
    // process lives, the walk says where it stopped, the user is told once
    // and the edit stays.
    void blocksCutShort()
    {
        QByteArray bytes;
        while (bytes.size() < 4 * 1048576)
            bytes += "line without the word looked for\n";
        const QString path = m_files.make("cutshort.txt", bytes);
        MwVellox* window = makeWindow(true);
        QVERIFY(window->openBigTextRwFile(path, false));
        auto* page = qobject_cast<BigTextRwEdit*>(tabsOf(window)->currentWidget());
        QVERIFY(page);
        FindWin* win = findWindowOf(window);
        ScintillaEditView* editor = page->getTextEdit();
        editor->insertAt(QString("typed "), 0, 0);
        // Not the watcher's reload question: the reads are the point here.
        const int notify = MwVellox::s_notifyOutsideMidy;
        MwVellox::s_notifyOutsideMidy = 0;
        QVERIFY(QFile::resize(path, 1048576 + 1000));

        ModalAnswer warning("OK");
        search(win, "absent");
        editor->execute(Sci::SCI_GOTOPOS, 0);
        win->updateParameterFromUI();
        win->findNextInBigFile(page);
        QCOMPARE(dialogMessage(win), QString("The search stopped: block 1 could not be shown."));
        QVERIFY(waitFor([&] { return warning.answered(); }));
        QVERIFY2(warning.seenText().contains("was cut short") && warning.seenText().contains(path),
                 qPrintable(warning.seenText()));
        ModalAnswer again("OK");
        for (int mode : {0, 1}) {
            win->findAllInBigFile(mode, page);
            QCOMPARE(dialogMessage(win), QString("find stopped at a page that could not be shown, total 0 found so "
                                                 "far, the result is incomplete !"));
        }
        handleQueued();
        QVERIFY(!again.answered());
        QVERIFY(editor->text().startsWith("typed line without"));
        QVERIFY(FileManager::getInstance()->getBigFileEditMgr(path, false)->blocks.at(0).isEdited
                || editor->isModified());
        // Closed without saving: nothing is written over the cut file.
        ModalAnswer drop("Drop");
        window->slot_tabClose(tabsOf(window)->indexOf(page));
        QCOMPARE(readBytes(path), bytes.left(1048576 + 1000));
        MwVellox::s_notifyOutsideMidy = notify;
    }

    // A page the window cannot turn to (its edited page cannot be kept: the
    // disk is full) is no end of the file: find next says where it stopped,
    // find all and count call their result incomplete, the line scan fails.
    void refusedPage()
    {
        QByteArray bytes;
        while (bytes.size() < 2300 * 1024)
            bytes += "line without the word\n";
        bytes += "a needle at the end\n";
        TinyTmpfs disk(m_files.path("fullpage"), bytes.size() / 1024 + 64);
        if (disk.path().isEmpty())
            QSKIP("no tmpfs can be mounted here");
        const QString path = disk.path() + "/pages.txt";
        QVERIFY(writeBytes(path, bytes));
        auto* window = new SuperBigTextEdit(nullptr);
        window->setAttribute(Qt::WA_DeleteOnClose);
        QVERIFY(window->loadFile(path));
        window->show();
        window->on_find();
        auto* win = window->findChild<FindWin*>();
        QVERIFY(win);
        listen(win);
        search(win, "needle");
        window->getEditor()->execute(Sci::SCI_GOTOPOS, 0);
        window->getEditor()->insert("edited ");

        struct Case {
            const char* name;
            std::function<void()> act;
            QString message;
        };
        const QString stopped = "find stopped at a page that could not be shown, total 0 found so far, the result is "
                                "incomplete !";
        const QList<Case> cases{
            {"next", [&] { win->updateParameterFromUI(); win->findNextInSuperBigFile(window); },
             "The search stopped: block 1 could not be shown."},
            {"find all", [&] { click(win, "findAllinCourrent"); }, stopped},
            {"count", [&] { click(win, "countBt"); }, stopped},
        };
        for (const Case& c : cases) {
            ModalAnswer ok("OK");
            c.act();
            QVERIFY2(ok.answered(), c.name);
            QCOMPARE(dialogMessage(win), c.message);
            QCOMPARE(window->getCurBlockId(), 0);
        }
        {
            ModalAnswer ok("OK");
            QVERIFY(!win->scanGetLinenumInSuperBigFile());
        }
        QVERIFY(window->getEditor()->text().startsWith("edited line"));
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        delete window;
    }
};

QTEST_MAIN(TstBigFileFind)
#include "tst_bigfilefind.moc"
