// Find all: the shown text of a hit in the view, one result set per open
// document, the question past 100000 hits, results written to a file (and a
// file that cannot be written), and the tabs that take no part.
#include "findfixture.h"

#include "find/findresultwin.h"
#include "testsupport.h"

#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QFile>
#include <QTemporaryDir>

using namespace testsupport;

namespace {

// What a find-all handed over, copied before the sets go.
struct Handed {
    // A test that expects no hand-over checks that calls is still 0, because hits alone can't tell
    // a call with no hits from no call at all.
    int calls = 0;
    int hits = 0;
    // Both lists grow with each call while hits keeps the latest total; within one call, counts
    // and paths run in step, one entry for each set.
    QStringList paths;
    QList<int> counts;
};

// The direct connection runs the lambda inside the emit. The address of handed is kept for as long
// as win lives, so the struct must not go before the window.
void listen(FindWin* win, Handed* handed)
{
    QObject::connect(win, &FindWin::sign_findAllInOpenDoc, win,
                     [handed](QVector<FindRecords*>* results, int hits, QString, bool, int, int) {
                         ++handed->calls;
                         handed->hits = hits;
                         for (const FindRecords* set : *results) {
                             handed->paths << set->filePath;
                             handed->counts << set->records.size();
                         }
                     },
                     Qt::DirectConnection);
}

// Gives an empty string when no results dock exists yet, so a caller's text check fails instead of
// reading through a null pointer.
QString resultText(MwVellox* window)
{
    auto* results = window->findChild<FindResultWin*>();
    return results ? results->findChild<QsciScintillaExt*>("displayView")->text() : QString();
}

} // namespace

class TstFindAll : public QObject {
    Q_OBJECT

    MwVellox* m_window = nullptr;
    FindWin* m_win = nullptr;
    Handed m_handed;

    // The main window, the find window and the listener are made with the first document of each
    // test. A test must therefore call this before it uses m_win.
    ScintillaEditView* document(const QByteArray& bytes)
    {
        if (!m_window) {
            m_window = makeWindow(true);
            m_win = findWindowOf(m_window);
            listen(m_win, &m_handed);
        }
        return newTextDocument(m_window, bytes);
    }

private slots:
    void initTestCase() { startFindTests(); }

    void cleanupTestCase() { VlxSetting::close(); }

    void cleanup()
    {
        deleteWindows();
        m_window = nullptr;
        // Assigned in place, because the listener writes to this same object.
        m_handed = Handed();
        // The line mode is static and outlives the windows. It is put back here because a failed
        // check in shownText() returns early, with mode 1 still set.
        FindWin::s_findLineMode = 0;
    }

    void shownText_data()
    {
        QTest::addColumn<int>("lineMode");
        QTest::addColumn<bool>("cut");
        QTest::addColumn<int>("length");
        // In line mode 0 only 529 characters of the 1000000 in the line are kept.
        QTest::newRow("part") << 0 << true << 260 + 3 + 262 + 4;
        QTest::newRow("whole line") << 1 << false << 1000000;
    }

    void shownText()
    {
        QFETCH(int, lineMode);
        QFETCH(bool, cut);
        QFETCH(int, length);
        QByteArray line(1000000, 'w');
        // Three bytes replace three, so the line keeps its length and the hit begins 500000 bytes
        // into it.
        line.replace(500000, 3, "hit");
        ScintillaEditView* view = document("first\n" + line + "\nlast");
        FindWin::s_findLineMode = lineMode;
        FindRecords set;
        // "first\n" takes 6 bytes, so the long line starts at position 6 and the hit covers 500006
        // to 500009.
        FindWin::addCurFindRecord(view, set, 6 + 500000, 6 + 500003, false, false);
        QCOMPARE(set.records.size(), 1);
        const FindRecord& hit = set.records.first();
        QCOMPARE(hit.lineNum, 1);
        QCOMPARE(hit.lineCut, cut);
        QCOMPARE(hit.lineContents.size(), length);
        // A cut record starts 260 bytes before the hit, at 499746; a whole line starts at its own
        // first byte, 6.
        QCOMPARE(hit.lineStartPos, cut ? 6 + 500000 - 260 : 6);
        QVERIFY(hit.lineContents.contains("hit"));
    }

    // Every open document has its set, also without hits; the dock counts them.
    void threeDocumentsThreeSets()
    {
        document("none");
        document("x and x");
        document("no hit");
        box(m_win, "findComboBox")->setCurrentText("x");
        click(m_win, "findAllinAllOpen");
        QCOMPARE(m_handed.calls, 1);
        QCOMPARE(m_handed.counts, (QList<int>{0, 2, 0}));
        QCOMPARE(m_handed.hits, 2);
        // Tabs are named from New 0, so New 1 is the second document. The header counts all 3
        // files, but New 0 without hits has no entry ahead of it.
        QVERIFY(resultText(m_window).startsWith("Search \"x\" (2 hits in 3 files)\n New 1 (2 hits)\n"));
        QCOMPARE(dialogMessage(m_win), QString("find finished, total 2 found!"));
        QCOMPARE(m_window->findChild<QDockWidget*>("vx_dockfind")->windowTitle(), QString("Find result - 2 hit"));
    }

    // Hex and quick-text tabs take no part; a restored tab whose text cannot
    // be loaded is neither searched nor replaced in.
    void tabsLeftOut()
    {
        document("x");
        ScintillaEditView* restored = document("x");
        // The mark makes this document count as restored and not yet loaded, although its editor
        // already holds a matching "x".
        setLazyLoadProperty(restored, 1);
        addKindTab(m_window, HEX_TYPE, "/tmp/h.bin");
        addKindTab(m_window, QUICK_TEXT_TYPE, "/tmp/q.txt");
        box(m_win, "findComboBox")->setCurrentText("x");
        click(m_win, "findAllinAllOpen");
        // One set in all: the restored, hex and quick-text tabs don't even hand over an empty one.
        QCOMPARE(m_handed.counts, QList<int>{1});

        m_win->setCurrentTab(REPLACE_TAB);
        box(m_win, "replaceTextBox")->setCurrentText("x");
        box(m_win, "replaceWithBox")->setCurrentText("y");
        // Made before the click, since the click doesn't return until the dialog it opens has been
        // answered.
        ModalAnswer yes("Yes [Replace]");
        click(m_win, "replaceAllinAllOpenBt");
        QVERIFY(yes.answered());
        QCOMPARE(dialogMessage(m_win), QString("Replace in Opened Files: 1 occurrences were replaced."));
        QCOMPARE(bytesOf(restored), QByteArray("x"));
    }

    // Hit 100001 asks; "Abort" sends the hits found so far to the dock.
    void questionPastTheThreshold()
    {
        // Ten hits more than the question needs, so a search that ran on after "Abort" would end
        // at 100010, not 100001.
        document(QByteArray("x\n").repeated(100010));
        box(m_win, "findComboBox")->setCurrentText("x");
        ModalAnswer abort("Abort");
        click(m_win, "findAllinAllOpen");
        QVERIFY(abort.answered());
        QVERIFY(abort.seenText().contains(
            "The search results times 100001 have been greater than 100000 in files, and more may be slow."));
        QCOMPARE(m_handed.hits, 100001);
    }

    void outputToFile()
    {
        const QByteArray text = QByteArray("x\n").repeated(100010);
        document(text);
        box(m_win, "findComboBox")->setCurrentText("x");
        QTemporaryDir dir;
        const QString path = dir.filePath("out.txt");
        // Three dialogs follow one click: the question, the file dialog, then the message with the
        // outcome. Each needs its answer ready beforehand.
        ModalAnswer toFile("Output To File");
        ModalAnswer save("Save", [&](QWidget* d) { static_cast<QFileDialog*>(d)->selectFile(path); });
        ModalAnswer done("OK");
        click(m_win, "findAllinAllOpen");
        QVERIFY(done.answered());
        QVERIFY(done.seenText().contains(QString("Write result to file %1 success !").arg(path)));
        // Hits written to the file are not handed to the dock as well.
        QCOMPARE(m_handed.calls, 0);
        QByteArray expected = "fount 100010 times in file New 0\n";
        // The file numbers lines from 1, while FindRecord::lineNum counts from 0.
        for (int i = 1; i <= 100010; ++i)
            expected += "line " + QByteArray::number(i) + " : x\n";
        QCOMPARE(readBytes(path), expected);
    }

    // A file that cannot be written is named in an error, and the hits go to the dock.
    void outputToUnwritableFolder()
    {
        PermissionsBind bind;
        if (!bind.bound())
            QSKIP("file permissions cannot bind this thread");
        document(QByteArray("x\n").repeated(100010));
        box(m_win, "findComboBox")->setCurrentText("x");
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath("locked")));
        // Without write permission on the folder, no new file can be created in it.
        QFile::setPermissions(dir.filePath("locked"), QFile::ReadOwner | QFile::ExeOwner);
        const QString path = dir.filePath("locked/out.txt");
        ModalAnswer toFile("Output To File");
        ModalAnswer save("Save", [&](QWidget* d) { static_cast<QFileDialog*>(d)->selectFile(path); });
        ModalAnswer error("OK");
        click(m_win, "findAllinAllOpen");
        // Made writable again before the checks, since a failed check returns at once and the
        // temporary folder must still be removable.
        QFile::setPermissions(dir.filePath("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(error.answered());
        QVERIFY(error.seenText().contains(QString("Write result to file %1 failed").arg(path)));
        QVERIFY(!QFile::exists(path));
        // The search went on past the question to the last hit, so the dock gets all 100010 and
        // not just the first 100001.
        QCOMPARE(m_handed.hits, 100010);
    }
};

// The test class is declared in a .cpp file, so the moc output has to be included after it.
QTEST_MAIN(TstFindAll)
#include "tst_findall.moc"
