// The find-results dock: two searches rendered (text, fold levels, styles),
// the earlier one folded, a lost block record, going to a hit from a double
// click (reopening a closed file, unfolding), deletions that keep the folds,
// both saves byte for byte, and the find bar.
#include "findfixture.h"

#include "testfiles.h"
#include "find/findinresultwin.h"
#include "find/findresultview.h"
#include "find/findresultwin.h"
#include "testsupport.h"

#include <QDockWidget>
#include <QFileDialog>
#include <QLineEdit>
#include <QToolButton>

using namespace testsupport;

namespace {

FindRecord hit(int line, int start, int end, int lineStart, const QString& shown)
{
    FindRecord r;
    r.lineNum = line;
    r.matchStart = start;
    r.matchEnd = end;
    r.lineStartPos = lineStart;
    r.lineContents = shown;
    r.lineCut = false;
    return r;
}

// Hands a result set to the dock as a find-all does, and frees it.
void show(FindResultWin* dock, const QString& text, std::vector<FindRecords> sets)
{
    QVector<FindRecords*> results;
    int hits = 0;
    for (FindRecords& set : sets) {
        results.append(&set);
        hits += set.records.size();
    }
    dock->appendResultsToShow(&results, hits, text);
}

QList<long> foldLevels(FindResultView* view)
{
    QList<long> levels;
    for (int line = 0; line < view->lines() - 1; ++line)
        levels << view->SendScintilla(Sci::SCI_GETFOLDLEVEL, static_cast<unsigned long>(line));
    return levels;
}

// Styles of bytes [from, to) of a line, one letter per byte.
QString styles(FindResultView* view, int line, int from, int to)
{
    const long start = view->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    QString s;
    for (int i = from; i < to; ++i)
        s += QString::number(view->SendScintilla(Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(start + i)));
    return s;
}

} // namespace

class TstFindResults : public QObject {
    Q_OBJECT

    TestFiles m_files;
    MwVellox* m_window = nullptr;
    FindResultWin* m_dock = nullptr;
    FindResultView* m_view = nullptr;

    void openDock()
    {
        m_window = makeWindow(true);
        m_window->initFindResultDockWin();
        m_window->findChild<QDockWidget*>("vx_dockfind")->show();
        m_dock = m_window->findChild<FindResultWin*>();
        m_view = m_dock->resultView();
    }

    // "q" in c.txt, then "ab" twice in a.txt and nothing in b.txt.
    void twoSearches()
    {
        FindRecords c;
        c.filePath = "/p/c.txt";
        c.records = {hit(0, 0, 1, 0, "q")};
        show(m_dock, "q", {c});
        FindRecords a;
        a.filePath = "/p/a.txt";
        a.records = {hit(4, 102, 104, 100, "x ab"), hit(99, 500, 502, 500, "ab")};
        FindRecords b;
        b.filePath = "/p/b.txt";
        show(m_dock, "ab", {a, b});
    }

private slots:
    void initTestCase()
    {
        startFindTests();
        QVERIFY(m_files.isValid());
    }

    void cleanupTestCase() { VlxSetting::close(); }

    void init() { FindWin::s_autoFoldResult = 0; }

    void cleanup()
    {
        deleteWindows();
        FindWin::s_autoFoldResult = 1;
    }

    void twoSearchesRendered()
    {
        openDock();
        twoSearches();
        QCOMPARE(m_view->text(), QString("Search \"ab\" (2 hits in 2 files)\n"
                                         " /p/a.txt (2 hits)\n"
                                         "    Line   5: x ab\n"
                                         "    Line 100: ab\n"
                                         "Search \"q\" (1 hits in 1 files)\n"
                                         " /p/c.txt (1 hits)\n"
                                         "    Line 1: q\n"));
        QCOMPARE(foldLevels(m_view), (QList<long>{0x2000, 0x2001, 0x402, 0x402, 0x2000, 0x2001, 0x402}));
        QList<int> kinds;
        for (const ResultLineInfo& row : m_dock->rows())
            kinds << row.rowKind;
        QCOMPARE(kinds, (QList<int>{0, 1, 2, 2, 0, 1, 2}));
        QCOMPARE(*m_dock->rows().at(3).path, QString("/p/a.txt"));
        QCOMPARE(m_dock->rows().at(3).matchStart, 500);
        // Header and file lines with their line ends; the number and the match.
        QCOMPARE(styles(m_view, 0, 0, 32), QString(32, '1'));
        QCOMPARE(styles(m_view, 1, 0, 19), QString(19, '2'));
        QCOMPARE(styles(m_view, 2, 0, 18), QString("000000000333000044"));
        QCOMPARE(styles(m_view, 6, 0, 13), QString("0000000003004"));
    }

    void earlierSearchesFold()
    {
        FindWin::s_autoFoldResult = 1;
        openDock();
        twoSearches();
        QVERIFY(!m_view->SendScintilla(Sci::SCI_GETFOLDEXPANDED, 4UL));
        QVERIFY(!m_view->SendScintilla(Sci::SCI_GETLINEVISIBLE, 5UL));
        QVERIFY(m_view->SendScintilla(Sci::SCI_GETFOLDEXPANDED, 0UL));
        m_view->on_expandAll();
        QVERIFY(m_view->SendScintilla(Sci::SCI_GETLINEVISIBLE, 6UL));
        m_view->on_foldAll();
        QVERIFY(!m_view->SendScintilla(Sci::SCI_GETLINEVISIBLE, 1UL));
    }

    // A paged set whose block record is gone adds only its header, with its row.
    void lostBlockRecord()
    {
        openDock();
        FindRecords paged;
        paged.filePath = "/p/gone.txt";
        paged.fileMode = FIND_FILE_MODE_BIG_BLOCKS;
        FindRecord h = hit(3, 0, 1, 0, "x");
        h.blockId = 2;
        paged.records = {h};
        show(m_dock, "x", {paged});
        QCOMPARE(m_view->text(), QString("Search \"x\" (1 hits in 1 files)\n"));
        QCOMPARE(m_dock->rows().size(), 1);
    }

    // Delete on a hit line takes the line, on a file line the file and, when
    // it was the search's only file, the header; the moved lines still fold.
    void deletionsKeepFolds()
    {
        openDock();
        twoSearches();
        m_view->delLine(2, false);
        QCOMPARE(m_dock->rows().size(), 6);
        m_view->setCursorPosition(4, 0); // the file line of "q"
        m_view->on_del();
        QCOMPARE(m_view->text(), QString("Search \"ab\" (2 hits in 2 files)\n"
                                         " /p/a.txt (2 hits)\n"
                                         "    Line 100: ab\n"));
        QCOMPARE(m_dock->rows().size(), 3);
        QCOMPARE(foldLevels(m_view), (QList<long>{0x2000, 0x2001, 0x402}));
        m_view->SendScintilla(Sci::SCI_FOLDLINE, 1UL, long(Sci::SC_FOLDACTION_CONTRACT));
        QVERIFY(!m_view->SendScintilla(Sci::SCI_GETLINEVISIBLE, 2UL));
        m_view->setCursorPosition(0, 0);
        m_view->on_del();
        QCOMPARE(m_view->text(), QString());
        QVERIFY(m_dock->rows().isEmpty());
    }

    void bothSavesByteForByte()
    {
        openDock();
        twoSearches();
        const QString all = m_files.path("all.txt");
        const QString hits = m_files.path("hits.txt");
        {
            ModalAnswer save("Save", [&](QWidget* d) { static_cast<QFileDialog*>(d)->selectFile(all); });
            m_view->on_savefile();
            QVERIFY(save.answered());
        }
        {
            ModalAnswer save("Save", [&](QWidget* d) { static_cast<QFileDialog*>(d)->selectFile(hits); });
            m_view->on_savefileNoInfo();
            QVERIFY(save.answered());
        }
        QCOMPARE(readBytes(all), "\xEF\xBB\xBF" + m_view->text().toUtf8());
        QCOMPARE(readBytes(hits), QByteArray("\xEF\xBB\xBF    Line   5: x ab\n    Line 100: ab\n    Line 1: q"));
    }

    // A hit of a closed file opens it again and selects the hit; a hit in a
    // folded block unfolds it.
    void doubleClickGoesToTheHit()
    {
        const QString path = m_files.make("hit.cpp", "int f()\n{\n  target;\n}\n");
        openDock();
        QVERIFY(m_window->openFile(path, -1, -1, -1));
        FindWin* win = findWindowOf(m_window);
        box(win, "findComboBox")->setCurrentText("target");
        click(win, "findAllinAllOpen");
        QCOMPARE(m_dock->rows().size(), 3);
        m_window->slot_tabClose(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(m_window->findFileIsOpenAtVellox(path), -1);

        m_dock->on_lineDoubleClick(2);
        auto* view = qobject_cast<ScintillaEditView*>(tabsOf(m_window)->currentWidget());
        QVERIFY(view);
        QCOMPARE(getFilePathProperty(view), path);
        QCOMPARE(selectionOf(view), qMakePair(12L, 18L));

        view->execute(Sci::SCI_COLOURISE, 0, -1);
        view->execute(Sci::SCI_FOLDLINE, 1, Sci::SC_FOLDACTION_CONTRACT);
        QVERIFY(!view->execute(Sci::SCI_GETLINEVISIBLE, 2));
        select(view, 0, 0);
        m_dock->on_lineDoubleClick(2);
        QVERIFY(view->execute(Sci::SCI_GETLINEVISIBLE, 2));
        QCOMPARE(selectionOf(view), qMakePair(12L, 18L));
    }

    void findBarSearchesTheResults()
    {
        openDock();
        twoSearches();
        m_dock->find();
        auto* bar = m_view->findChild<FindInResultWin*>();
        QVERIFY(bar && bar->isVisible());
        bar->findChild<QLineEdit*>("lineEdit")->setText("Line 100");
        m_view->setCursorPosition(0, 0);
        bar->findChild<QToolButton*>("toolButtonNext")->click();
        QCOMPARE(m_view->selectedText(), QString("Line 100"));
    }
};

QTEST_MAIN(TstFindResults)
#include "tst_findresults.moc"
