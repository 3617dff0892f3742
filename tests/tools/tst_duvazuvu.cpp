// ctest-labels: threads
// The universal file process window: the mode each tab and combo choice
// sets, the file list built from folders (its order, links, removals, moves,
// drops), the encoding scan on the pool, runs started from the window with
// their refusals, the regular-expression tab, and closing attempts (Esc, the
// title bar, the main window) during a scan or a run, which neither crash nor
// leave a half-written file.
#include "bytenametrees.h"
#include "testfiles.h"
#include "testsupport.h"
#include "testwindows.h"

#include "app/filenamecodec.h"
#include "files/doctypedata.h"
#include "find/findwin.h"
#include "tools/duvazuvu.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QtTest>

using namespace testsupport;

namespace {

// Finds a descendant widget by object name. findChild gives null when name or type does not match,
// and the callers use the result unchecked, so both must agree with what the window sets up.
template <typename T = QWidget>
T* child(QWidget& win, const char* name)
{
    return win.findChild<T*>(name);
}

// toPlainText joins the log's paragraphs with "\n", so the expected texts below can span two
// messages or one message with a line break in it.
QString logOf(QWidget& win)
{
    return child<QPlainTextEdit>(win, "logPlainTextEdit")->toPlainText();
}

// Keeps the order of the window's own list, so a comparison with it checks order as well as
// content. A loaded folder itself appears as ".", everything else by its full path.
QStringList listedPaths(const DuvazUvu& win)
{
    QStringList paths;
    for (const fileAttriNode_& e : win.listedFiles())
        paths << e.relativePath;
    return paths;
}

// Compares the whole text of the first column and looks inside folder rows too. It gives null when
// nothing matches and the first hit when several rows share a name, so the tests keep the names
// they look up distinct.
QTreeWidgetItem* rowNamed(QWidget& win, const QString& name)
{
    const QList<QTreeWidgetItem*> rows =
        child<QTreeWidget>(win, "treeWidget")->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    return rows.isEmpty() ? nullptr : rows.first();
}

// Sends the enter and the drop straight to the window. sendEvent returns only after the handler
// has run, so the mime data on the stack outlives both events. The result comes from the drop
// event alone, not from the enter.
void dropUrls(QWidget& win, const QList<QUrl>& urls, bool* accepted)
{
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&win, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&win, &drop);
    *accepted = drop.isAccepted();
}

// Every third line is blank, beginning with the first: a count of 4 gives "\n", "text 1\n", "text
// 2\n", "\n".
QByteArray manyLines(int count)
{
    QByteArray out;
    for (int i = 0; i < count; ++i)
        out += (i % 3 == 0 ? QByteArray("\n") : "text " + QByteArray::number(i) + "\n");
    return out;
}

// The expected result of a blank line run over manyLines(). Splitting text that ends in "\n"
// leaves an empty last piece, which is dropped with the blank lines, so no extra newline is added.
// A line of spaces would be kept here, but manyLines() makes none.
QByteArray withoutBlankLines(const QByteArray& bytes)
{
    QByteArray out;
    for (const QByteArray& line : bytes.split('\n'))
        if (!line.isEmpty())
            out += line + "\n";
    return out;
}

} // namespace

// Each test builds its own files and window, so none depends on what another left behind. A slot
// ending in _data fills the rows for the slot of the same name, which then runs once per row.
class TestDuvazUvu : public QObject {
    Q_OBJECT

    HeldSettings m_settings;

private slots:
    // Qt Test calls this once, before the first test, so what it sets up holds for all of them.
    void initTestCase()
    {
        FileNameCodec::install();
        turnSessionRestoreOff();
        DocTypeData::initSupportFileTypes();
    }
    // Runs after every test and every data row, also when a check failed and returned early, so
    // windows a failed test left open do not reach the next one.
    void cleanup() { deleteWindows(); }

    void modeTable_data();
    void modeTable();
    void tabsReapplyTheirMode();
    void folderListOrder();
    void namesByTheirBytes();
    void rowsAndTheList();
    void drops();
    void runFromTheWindow();
    void extendedTexts_data();
    void extendedTexts();
    void refusedRunsStillEnd();
    void closingDuringARun_data();
    void closingDuringARun();
    void closingDuringAScan();
    void regularExpressionTab();
};

// One row per mode: the tab, the combo box on it and the index chosen there, then the expected
// operation code, the button text, and the object names of widgets that must be visible or hidden.
void TestDuvazUvu::modeTable_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("combo");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("hidden");
    const QString rows = "batchDelRowComboBox";
    // Codes do not follow the order of the combo box: index 0 gives 8, index 1 gives 0 and index 6
    // gives 7. The numbers therefore have to be listed and cannot be computed from the index.
    QTest::newRow("keyword lines") << 0 << rows << 0 << 8 << "Delete containing keywords lines"
                                   << QStringList{"batchDelLineRe"} << QStringList{"batchDeleteLineGroupBox"};
    QTest::newRow("front and back") << 0 << rows << 1 << 0 << "Start Del front back lines"
                                    << QStringList{"batchDeleteLineGroupBox"} << QStringList{"batchDelLineRe"};
    QTest::newRow("continuous") << 0 << rows << 2 << 3 << "Start Del continuous lines"
                                << QStringList{"batchDeleteLineGroupBox"} << QStringList{"batchDelLineRe"};
    QTest::newRow("odd") << 0 << rows << 3 << 4 << "Start Del odd lines" << QStringList()
                         << QStringList{"batchDelLineRe", "batchDeleteLineGroupBox"};
    QTest::newRow("duplicates") << 0 << rows << 6 << 7 << "Start Del dup lines" << QStringList()
                                << QStringList{"batchDelLineRe", "batchDeleteLineGroupBox"};
    const QString text = "batchDelTextComboBox";
    // Deleting and replacing text share code 13. Only the button text and the visibility of the
    // replacement field tell the two rows apart.
    QTest::newRow("delete text") << 1 << text << 0 << 13 << "Start Del Text"
                                 << QStringList{"batchDelTextWhat", "delTextReRadioButton"}
                                 << QStringList{"batchDelTextReplace"};
    QTest::newRow("replace text") << 1 << text << 1 << 13 << "Batch to replace text"
                                  << QStringList{"batchDelTextWhat", "batchDelTextReplace"} << QStringList();
    QTest::newRow("back number") << 1 << text << 3 << 9 << "Start Del Back Num" << QStringList()
                                 << QStringList{"batchDelTextWhat", "delTextReRadioButton", "batchDelTextReplace"};
    QTest::newRow("back blank") << 1 << text << 5 << 10 << "Start Del Line Back Blank" << QStringList()
                                << QStringList{"batchDelTextWhat"};
    QTest::newRow("to windows") << 1 << text << 6 << 11 << "Batch modify line break to windows format"
                                << QStringList() << QStringList{"batchDelTextWhat"};
    QTest::newRow("to linux") << 1 << text << 7 << 12 << "Batch modify line break to linux format" << QStringList()
                              << QStringList{"batchDelTextWhat"};
    // Both merge choices give code 18 as well; the options box, hidden here and visible in the
    // next row, makes the difference.
    QTest::newRow("merge") << 2 << "mergeFileComboBox" << 0 << 18 << "Start Merge File" << QStringList()
                           << QStringList{"mergeFileOptions"};
    QTest::newRow("merge and add text") << 2 << "mergeFileComboBox" << 1 << 18 << "Start Merge File + Add Text"
                                        << QStringList{"mergeFileOptions"} << QStringList();
    QTest::newRow("split in parts") << 3 << "splitFileComboBox" << 0 << 21 << "Start Split File"
                                    << QStringList{"splitNum"} << QStringList{"splitByChars", "splitFileRe"};
    QTest::newRow("split by text") << 3 << "splitFileComboBox" << 1 << 22 << "Start Split File By Text"
                                   << QStringList{"splitByChars", "splitFileRe"} << QStringList{"splitNum"};
    QTest::newRow("split by lines") << 3 << "splitFileComboBox" << 2 << 23 << "Start Split File By LineNum"
                                    << QStringList{"splitByChars"} << QStringList{"splitNum", "splitFileRe"};
    QTest::newRow("add to files") << 4 << "addExtracCombox" << 0 << 24 << "Start Add Text To File Begin Tail"
                                  << QStringList{"addFileBeginCheckBox"} << QStringList{"addLineBegin"};
    QTest::newRow("add to lines") << 4 << "addExtracCombox" << 1 << 25 << "Start Add Text To Line Begin Tail"
                                  << QStringList{"addLineBegin"} << QStringList{"extractEmail"};
    QTest::newRow("extract") << 4 << "addExtracCombox" << 2 << 26 << "Start Extract From File"
                             << QStringList{"extractEmail"} << QStringList{"addFileBeginCheckBox"};
}

void TestDuvazUvu::modeTable()
{
    QFETCH(int, tab);
    QFETCH(QString, combo);
    QFETCH(int, index);
    QFETCH(int, code);
    QFETCH(QString, button);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, hidden);
    DuvazUvu win(nullptr);
    // isVisible() is false for every child of a window that is not shown, so without this the
    // "shown" lists would fail and the "hidden" lists would pass for nothing.
    win.show();
    // Widgets on a page that is not current also count as invisible, so the tab has to be chosen
    // before the visibility checks.
    child<QTabWidget>(win, "tabWidget")->setCurrentIndex(tab);
    auto* box = win.findChild<QComboBox*>(combo);
    // A mode chosen again after another one: what the choice sets does not depend on the last one.
    box->setCurrentIndex(index == 0 ? 1 : 0);
    // A combo box reports a change only when the index really differs. For index 0 the detour goes
    // through 1, so this call is a real change and not a repeat of the starting state.
    box->setCurrentIndex(index);
    QCOMPARE(win.operation(), code);
    QCOMPARE(child<QPushButton>(win, "workBt")->text(), button);
    for (const QString& name : shown)
        QVERIFY2(win.findChild<QWidget*>(name)->isVisible(), qPrintable(name));
    for (const QString& name : hidden)
        QVERIFY2(!win.findChild<QWidget*>(name)->isVisible(), qPrintable(name));
    // Every choice on the text tab must end with the normal search mode checked. extendedTexts()
    // has to allow for this when it picks another mode.
    if (tab == 1)
        QVERIFY(child<QRadioButton>(win, "delTextNormalRadioButton")->isChecked());
}

// The operation follows the current tab: entering one applies the mode its combo box holds, with
// no new choice made there. A fresh window starts with the first tab's mode, code 8.
void TestDuvazUvu::tabsReapplyTheirMode()
{
    DuvazUvu win(nullptr);
    win.show();
    QCOMPARE(win.operation(), 8);
    auto* tabs = child<QTabWidget>(win, "tabWidget");
    auto* work = child<QPushButton>(win, "workBt");
    tabs->setCurrentIndex(3);
    QCOMPARE(win.operation(), 21);
    // This tab has no run of its own. It hides the work button and leaves the operation as it was,
    // so 21 from the split tab is still set.
    tabs->setCurrentIndex(5);
    QVERIFY(!work->isVisible());
    QCOMPARE(win.operation(), 21);
    tabs->setCurrentIndex(0);
    QVERIFY(work->isVisible());
    QCOMPARE(win.operation(), 8);
    QCOMPARE(work->text(), QString("Delete containing keywords lines"));
}

// The dot file is listed but the dot folder is left out with its contents, and the link "loop"
// gets no entry either.
void TestDuvazUvu::folderListOrder()
{
    TestFiles dir;
    QDir(dir.folder()).mkpath("top/a");
    QDir(dir.folder()).mkpath("top/b");
    QDir(dir.folder()).mkpath("top/.hidden");
    dir.make("top/a/in-a.txt", "a\n");
    dir.make("top/b/in-b.txt", "b\n");
    dir.make("top/own.txt", "own\n");
    dir.make("top/.own.txt", "hidden file\n");
    dir.make("top/.hidden/skipped.txt", "x\n");
    // A link back to the folder itself is not walked round.
    QVERIFY(QFile::link(dir.path("top"), dir.path("top/a/loop")));
    const QString top = dir.path("top");

    DuvazUvu win(nullptr);
    // The result counts files only: .own.txt, own.txt, in-b.txt and in-a.txt make 4, while the
    // list below has 7 entries because "." and the folders a and b are in it too.
    QCOMPARE(win.loadDir(top), 4);
    // A folder's subfolders come first, then its own files, then what lies in the subfolders, the
    // last one first: b is read before a.
    QCOMPARE(listedPaths(win), QStringList({".", top + "/a", top + "/b", top + "/.own.txt", top + "/own.txt",
                                            top + "/b/in-b.txt", top + "/a/in-a.txt"}));
}

// Names that are not UTF-8 are listed and scanned by their bytes.
void TestDuvazUvu::namesByTheirBytes()
{
    using bytenames::Trees;
    const Trees trees;
    DuvazUvu win(nullptr);
    QCOMPARE(win.loadDir(Trees::read(trees.other)), 5);
    // The byte 0xff cannot occur in UTF-8, so the folder name survives only if listing and
    // expectation carry the raw bytes through in the same way.
    QStringList expected{".", Trees::read(trees.other + "/bad\xff")};
    for (const QByteArray& file : bytenames::files())
        expected << Trees::read(trees.other + "/" + file);
    // The order is folderListOrder()'s subject; here both lists are sorted, so only the set of
    // names counts.
    QStringList listed = listedPaths(win);
    listed.sort();
    expected.sort();
    QCOMPARE(listed, expected);
    win.scanCode(0);
    for (const QByteArray& file : bytenames::files()) {
        // A row shows the last part of the path. For a file directly in the tree lastIndexOf()
        // gives -1, so mid(0) keeps the whole name.
        QTreeWidgetItem* row = rowNamed(win, Trees::read(file.mid(file.lastIndexOf('/') + 1)));
        // The row is tested for null first, so a name that was not listed fails with its bytes in
        // the message instead of crashing.
        QVERIFY2(row && row->checkState(0) == Qt::Checked, file.constData());
    }
}

// The tree rows and the list behind them have to change together; each step alters one through the
// window's slots and checks the other or both.
void TestDuvazUvu::rowsAndTheList()
{
    TestFiles dir;
    QDir(dir.folder()).mkpath("top/a");
    dir.make("top/a/1.txt", "1\n");
    dir.make("top/a/2.txt", "2\n");
    dir.make("top/own.txt", "own\n");
    const QString single = dir.make("single.txt", "s\n");
    DuvazUvu win(nullptr);
    win.loadDir(dir.path("top"));
    QStringList paths{single};
    win.addFile(paths);

    // Select All checks files only: folder rows have nothing to check.
    win.on_selectNone();
    // Everything was unchecked just before, so a check mark found now comes from this call.
    win.on_selectAll();
    // A null value means the row has no check box at all, which differs from an unchecked one:
    // that would hold Qt::Unchecked.
    QVERIFY(rowNamed(win, "a")->data(0, Qt::CheckStateRole).isNull());
    QCOMPARE(rowNamed(win, "1.txt")->checkState(0), Qt::Checked);

    // Moving a row moves its entry: runs follow the order shown.
    auto* tree = child<QTreeWidget>(win, "treeWidget");
    tree->setCurrentItem(rowNamed(win, "2.txt"));
    win.on_up();
    QVERIFY(listedPaths(win).indexOf(dir.path("top/a/2.txt")) < listedPaths(win).indexOf(dir.path("top/a/1.txt")));
    QCOMPARE(rowNamed(win, "a")->child(0)->text(0), QString("2.txt"));
    // 2.txt is already the first child, so another step up does nothing; the row does not leave
    // its folder.
    win.on_up();
    QCOMPARE(rowNamed(win, "a")->child(0)->text(0), QString("2.txt"));
    // Top-level row 0 is the folder "top" and row 1 the single file, which is last, so moving it
    // down must change nothing.
    tree->setCurrentItem(tree->topLevelItem(1));
    win.on_down();
    QCOMPARE(tree->topLevelItem(1)->text(0), QString("single.txt"));

    // Removing a folder row takes every entry beneath it along.
    tree->clearSelection();
    rowNamed(win, "a")->setSelected(true);
    // The child is selected along with its folder. Its row disappears with the folder, so the
    // removal has to cope with a selection that overlaps and must not handle 1.txt a second time.
    rowNamed(win, "1.txt")->setSelected(true);
    win.on_delSelLine();
    QCOMPARE(listedPaths(win), QStringList({".", dir.path("top/own.txt"), single}));
    tree->clearSelection();
    // The folder's top row stands for the "." entry and takes own.txt along. single.txt was added
    // by itself, has a top-level row of its own and stays.
    tree->topLevelItem(0)->setSelected(true);
    win.on_delSelLine();
    QCOMPARE(listedPaths(win), QStringList{single});
    QCOMPARE(tree->topLevelItemCount(), 1);
}

void TestDuvazUvu::drops()
{
    TestFiles dir;
    const QString a = dir.make("a.txt", "a\n");
    const QString b = dir.make("b.txt", "b\n");
    QDir(dir.folder()).mkpath("f");
    dir.make("f/in.txt", "in\n");
    DuvazUvu win(nullptr);
    bool accepted = false;
    // The web link comes first, so the local file after it is not reached and the list stays
    // empty.
    dropUrls(win, {QUrl("https://example.org/x"), QUrl::fromLocalFile(a)}, &accepted);
    QVERIFY(!accepted);
    QVERIFY(win.listedFiles().isEmpty());
    // Entries follow the order of the drop. The folder f brings its own "." entry and then its
    // contents, so three URLs make four entries.
    dropUrls(win, {QUrl::fromLocalFile(a), QUrl::fromLocalFile(b), QUrl::fromLocalFile(dir.path("f"))}, &accepted);
    QVERIFY(accepted);
    QCOMPARE(listedPaths(win), QStringList({a, b, ".", dir.path("f/in.txt")}));
    dropUrls(win, {QUrl::fromLocalFile(a), QUrl("https://example.org/x")}, &accepted);
    QVERIFY(!accepted);
    // The addresses are taken in turn until one is not a local file. Here a.txt stands before the
    // link and is added although the drop is refused: 4 + 1 = 5. It was listed already, so the
    // same path may appear twice.
    QCOMPARE(win.listedFiles().size(), 5);
}

void TestDuvazUvu::runFromTheWindow()
{
    TestFiles dir;
    QDir(dir.folder()).mkpath("top");
    // Twenty GBK lines, each followed by a blank one, which give the scan enough text to tell the
    // encoding.
    QByteArray gbkText;
    for (int i = 0; i < 20; ++i)
        gbkText += iconv(QString::fromUtf8(u8"中文的测试文本，第%1行。\n\n").arg(i).toUtf8(), "UTF-8", "GBK");
    const QString text = dir.make("top/a.txt", "one\n\n  \ntwo\n");
    const QString gbk = dir.make("top/b.txt", gbkText);
    // The length is passed because the data starts with a zero byte; without it the array would
    // end there and the file would be empty.
    dir.make("top/c.bin", QByteArray("\x00\x01\x02", 3));
    DuvazUvu win(nullptr);
    win.show();
    win.loadDir(dir.path("top"));
    // Returns once the results are in the tree, as the checks right after it need. Column 2 holds
    // the encoding and column 3 a remark.
    win.scanCode(0);
    QCOMPARE(rowNamed(win, "a.txt")->checkState(0), Qt::Checked);
    QCOMPARE(rowNamed(win, "b.txt")->text(2), QString("GBK"));
    QCOMPARE(rowNamed(win, "c.bin")->text(3), QString("Maybe not text file"));

    // This choice deletes blank lines, including those made of spaces only: "one\n\n  \ntwo\n"
    // becomes "one\ntwo\n".
    child<QComboBox>(win, "batchDelRowComboBox")->setCurrentIndex(5);
    child<QCheckBox>(win, "isCreateBackup")->setChecked(true);
    child<QPushButton>(win, "workBt")->click();
    QCOMPARE(readBytes(text), QByteArray("one\ntwo\n"));
    // The file must still be GBK after the run. Replacing on raw bytes is valid here because no
    // second byte of a GBK character is 0x0A, so each "\n" found is a real line end.
    QCOMPARE(readBytes(gbk), QByteArray(gbkText).replace("\n\n", "\n"));
    QCOMPARE(readBytes(text + ".bak"), QByteArray("one\n\n  \ntwo\n"));
    // The total of 4 is the folder's row plus three files, and the two finished ones are a.txt and
    // b.txt.
    const QString log = logOf(win);
    // The folder's own row counts as skipped.
    QVERIFY2(log.contains("finished 2, skip 1, total 4. cmd index 1 ..."), qPrintable(log));
    QVERIFY(log.contains("all task finished ... "));
    QVERIFY(log.endsWith("The work is completed, and the result file is in the same level directory as the original file!"));
    // The property is 1 while the window works, which closingDuringARun() reads in the middle of a
    // run, and must be 0 again once the click returns.
    QCOMPARE(win.property("working").toInt(), 0);
}

// In the find and replacement columns a doubled backslash is one typed backslash: the field
// receives "\t" as two characters, and turning them into a tab is left to the window. The file
// contents in before and after hold the real bytes.
void TestDuvazUvu::extendedTexts_data()
{
    QTest::addColumn<int>("index");  // of the text tab's choice
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    // Escapes shorten a text: nothing of the typed form may stay behind.
    QTest::newRow("replace by a shorter text") << 1 << "x" << "[\\t]" << QByteArray("a\tb x\na\tb y\n")
                                               << QByteArray("a\tb [\t]\na\tb y\n");
    // Eight typed characters stand for three bytes, "A\r\n". In "xA\r\nA\n" only the first A is
    // followed by "\r\n", so the result is "x-A\n".
    QTest::newRow("replace a shorter text") << 1 << "\\x41\\r\\n" << "-" << QByteArray("xA\r\nA\n")
                                            << QByteArray("x-A\n");
    // Four typed characters stand for three bytes. Taking "a\tb" out of "a\tbb" leaves "b", and
    // out of "a\tb x" leaves " x".
    QTest::newRow("delete a shorter text") << 0 << "a\\tb" << QString() << QByteArray("a\tbb\na\tb x\n")
                                           << QByteArray("b\n x\n");
}

void TestDuvazUvu::extendedTexts()
{
    QFETCH(int, index);
    QFETCH(QString, find);
    QFETCH(QString, replacement);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    TestFiles dir;
    QDir(dir.folder()).mkpath("top");
    const QString file = dir.make("top/t.txt", before);
    DuvazUvu win(nullptr);
    win.show();
    win.loadDir(dir.path("top"));
    win.scanCode(0);
    child<QTabWidget>(win, "tabWidget")->setCurrentIndex(1);
    child<QComboBox>(win, "batchDelTextComboBox")->setCurrentIndex(index);
    // Has to come after the choice in the combo box, because that choice sets the mode back to
    // normal and the escapes would then be searched for as typed.
    child<QRadioButton>(win, "delTextExtendRadioButton")->setChecked(true);
    child<QLineEdit>(win, "batchDelTextWhat")->setText(find);
    child<QLineEdit>(win, "batchDelTextReplace")->setText(replacement);
    child<QPushButton>(win, "workBt")->click();
    QCOMPARE(readBytes(file), after);
}

// A refused run must say why, still write the closing line and leave the file as it was. All cases
// share one window, so both its fields and its log carry over from one case to the next.
void TestDuvazUvu::refusedRunsStillEnd()
{
    TestFiles dir;
    const QString file = dir.make("a.txt", "a\n");
    DuvazUvu win(nullptr);
    QStringList paths{file};
    win.addFile(paths);
    // The tab and the choice are set first, then fill() enters the values that make the run fail.
    struct Case {
        int tab;
        const char* combo;
        int index;
        std::function<void()> fill;
        const char* line;
    };
    // The order matters: the first case needs the keyword field still empty, and the second one
    // fills it.
    const QList<Case> cases = {
        {0, "batchDelRowComboBox", 0, [] {}, "keyword is null !"},
        {0, "batchDelRowComboBox", 0,
         [&win] {
             // The group is never closed, so the error is reported at offset 2, the end of the
             // two-character pattern.
             child<QLineEdit>(win, "delLineRelineEdit")->setText("(a");
             child<QCheckBox>(win, "delLineReCheckBox")->setChecked(true);
         },
         "RegularExpression Error\nmissing closing parenthesis at 2"},
        {0, "batchDelRowComboBox", 2,
         [&win] {
             child<QSpinBox>(win, "delFromLine")->setValue(3);
             child<QSpinBox>(win, "delToLine")->setValue(1);
         },
         "the first line comes after the last"},
        {3, "splitFileComboBox", 2, [] {}, "Enter the line numbers to be divided into: numbers."},
        {4, "addExtracCombox", 2, [] {}, "No extraction criteria selected !"},
    };
    for (const Case& c : cases) {
        child<QTabWidget>(win, "tabWidget")->setCurrentIndex(c.tab);
        child<QComboBox>(win, c.combo)->setCurrentIndex(c.index);
        c.fill();
        win.on_doWork();
        // The log grows over the cases, so the reason is searched for anywhere in it. The five
        // expected texts all differ, so an earlier case cannot satisfy a later one.
        const QString log = logOf(win);
        QVERIFY2(log.contains(c.line), qPrintable(log));
        QVERIFY(log.endsWith("The work is completed, and the result file is in the same level directory as the original file!"));
        QCOMPARE(readBytes(file), QByteArray("a\n"));
    }
}

void TestDuvazUvu::closingDuringARun_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("title bar") << "close";
    QTest::newRow("Esc") << "esc";
    QTest::newRow("main window") << "main";
}

void TestDuvazUvu::closingDuringARun()
{
    QFETCH(QString, how);
    TestFiles dir;
    const QByteArray bytes = manyLines(200000);
    const QString file = dir.make("big.txt", bytes);
    // QPointers turn null when their window is deleted, which is how the checks below notice a
    // window that did not survive the attempt.
    QPointer<MwVellox> window = makeWindow(true);
    window->on_universalFileProcess();
    QPointer<DuvazUvu> win = window->findChild<DuvazUvu*>();
    QVERIFY(win);
    QStringList paths{file};
    win->addFile(paths);
    child<QComboBox>(*win, "batchDelRowComboBox")->setCurrentIndex(5);

    auto* cancel = child<QPushButton>(*win, "cancelBt");
    QVERIFY(!cancel->isEnabled());
    bool tried = false;
    bool wasWorking = false;
    bool cancellable = false;
    // A zero timer fires only when events are processed. The click below blocks until the run is
    // over, so the lambda runs inside that run, and the locals it captures by reference are still
    // alive.
    QTimer::singleShot(0, [&] {
        tried = true;
        wasWorking = win && win->property("working").toInt() == 1;
        cancellable = cancel->isEnabled();
        if (how == "close")
            win->close();
        else if (how == "esc")
            emit win->findChild<QShortcut*>()->activated();
        else
            window->close();
    });
    child<QPushButton>(*win, "workBt")->click();
    // Without this check the test would pass even if the timer had fired too late or not at all
    // and nobody had tried to close anything.
    QVERIFY(tried);
    QVERIFY(wasWorking);
    QVERIFY(cancellable);
    handleQueued();
    QVERIFY(!cancel->isEnabled());
    QVERIFY(win);
    QVERIFY(window);
    // The run goes on to its end in spite of the attempt: the file holds the complete result,
    // neither the old text nor a part of it.
    QCOMPARE(readBytes(file), withoutBlankLines(bytes));
    // No temporary file or backup may be left beside the result.
    QCOMPARE(folderEntries(dir.folder()), QStringList{"big.txt"});
    // After the run the window closes as usual.
    win->close();
    // The window is deleted some time after it closes, so the check is repeated while events are
    // handled until the pointer is null.
    QTRY_VERIFY(!win);
}

void TestDuvazUvu::closingDuringAScan()
{
    TestFiles dir;
    QDir(dir.folder()).mkpath("top");
    for (int i = 0; i < 200; ++i)
        dir.make(QString("top/%1.txt").arg(i), "text\n");
    DuvazUvu win(nullptr);
    win.show();
    win.loadDir(dir.path("top"));
    bool refused = false;
    // close() returns false when the window ignores the close event. The flag starts as false, so
    // the test also fails if the timer never fires during the scan.
    QTimer::singleShot(0, [&] { refused = !win.close(); });
    win.scanCode(0);
    QVERIFY(refused);
    QVERIFY(logOf(win).contains("please waiting task finished, or click cancel first !"));
    // The refused close must not cut the scan short: all 200 files are counted.
    QVERIFY(logOf(win).contains("scan finished, total file 200"));
    // With no work left the same call is accepted.
    QVERIFY(win.close());
}

void TestDuvazUvu::regularExpressionTab()
{
    MwVellox* window = makeWindow(true);
    window->slot_actionNewFile_toggle(false);
    // Not shown: the offscreen platform cannot place a call tip while a second window shows.
    auto* win = new DuvazUvu(window);
    ScintillaEditView* view = currentView(window);
    QVERIFY(view);
    // In bytes: "ab" at 0 to 2, the CJK pair at 3 to 9, "ab" at 10 to 12, the newline at 12 and
    // the last "ab" at 13 to 15.
    view->setText(QString::fromUtf8(u8"ab 中文 ab\nab"));
    view->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 0);
    auto* pattern = child<QLineEdit>(*win, "reTestlineEdit");
    // Returns the selection as start and end after one click. Each search goes on from where the
    // one before left the cursor, so the calls below only work in this order.
    auto next = [&](const QString& text) {
        pattern->setText(text);
        child<QPushButton>(*win, "findNextBt")->click();
        return getSelection(view);
    };
    // Byte positions: the two CJK characters take three bytes each.
    QCOMPARE(next("ab"), qMakePair(0L, 2L));
    QCOMPARE(next("ab"), qMakePair(10L, 12L));
    // "^" matches at the start of any line, here the second, and not only at the start of the
    // text.
    QCOMPARE(next("^ab"), qMakePair(13L, 15L));
    // The cursor is now at 15, the end of the text. The search does not start again from the top,
    // although "ab" stands there.
    next("ab");
    QVERIFY(logOf(*win).endsWith("There are no more search results after the current cursor"));
    next("(ab");
    QVERIFY(logOf(*win).contains("RegularExpression Error\nmissing closing parenthesis at 3"));
    // An empty match selects nothing: the same place is found again.
    view->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 9);
    // From 9 the pattern matches with no length at 12, the end of the first line, yet the cursor
    // stays at 9. With nothing selected, the call tip checked next is what shows the hit.
    QCOMPARE(next("$"), qMakePair(9L, 9L));
    QVERIFY(view->SendScintilla(QsciScintillaBase::SCI_CALLTIPACTIVE));
    next("");
    QVERIFY(logOf(*win).endsWith("keyword is null !"));
    // The pattern is valid this time, so the message is about the page and not about the keyword.
    view->setText(QString());
    next("ab");
    QVERIFY(logOf(*win).endsWith("The current page contents is empty !"));
}

// The class is declared in this source file, so its moc output has to be included here, after the
// class.
QTEST_MAIN(TestDuvazUvu)
#include "tst_duvazuvu.moc"
