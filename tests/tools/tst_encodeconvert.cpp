// ctest-labels: threads
// The batch encoding conversion window: the tree it lists (hidden entries and
// links to files left out, links to folders followed but never round), the
// scan and the conversion on the pool with their results and summaries, one
// conversion per file however often it is listed, removals, the extension
// filters, and closing attempts while it works.
#include "testfiles.h"
#include "testsupport.h"
#include "testwindows.h"

#include "files/doctypedata.h"
#include "tools/encodeconvert.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMimeData>
#include <QShortcut>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>
#include <QtTest>

#include <unistd.h>

using namespace testsupport;

namespace {

// The drop is handled before sendEvent returns, and the scan it starts is finished by then too:
// the tests read the results directly after this call.
void dropFolder(QWidget& win, const QString& folder)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(folder)});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&win, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&win, &drop);
}

QTreeWidget* treeOf(QWidget& win)
{
    return win.findChild<QTreeWidget*>("treeWidget");
}

// Every row below the root as "name|file code|convert result".
QStringList rows(QWidget& win)
{
    // Top-level rows have no parent and are passed over. Column 2 is the detected encoding and
    // column 4 the result, so "a.txt|UTF8|" is a file scanned but not converted yet.
    QStringList out;
    for (QTreeWidgetItemIterator it(treeOf(win)); *it; ++it)
        if ((*it)->parent())
            out << QString("%1|%2|%3").arg((*it)->text(0), (*it)->text(2), (*it)->text(4));
    // Sorted, so the order in the tree does not matter; the expected lists have to be written in
    // sorted order.
    out.sort();
    return out;
}

QString logOf(QWidget& win)
{
    return win.findChild<QTextBrowser*>("logTextBrowser")->toPlainText();
}

// Sets the target first, since the slot takes no argument for it. The cast is unchecked, so win
// must be an EncodeConvert. The conversion is over when this returns.
void start(QWidget& win, int target)
{
    win.findChild<QComboBox*>("codeToComboBox")->setCurrentIndex(target);
    static_cast<EncodeConvert&>(win).slot_startConvert();
}

// GB18030 contains GBK with the same bytes, which is why the scan reports these files as GBK.
QByteArray gbk(const QString& text)
{
    return iconv(text.toUtf8(), "UTF-8", "GB18030");
}

const QString kChinese = QString::fromUtf8(u8"中文的测试文本，用来检测编码。\n第二行也是中文。\n");

} // namespace

class TestEncodeConvert : public QObject {
    Q_OBJECT

    HeldSettings m_settings;

private slots:
    void initTestCase()
    {
        turnSessionRestoreOff();
        DocTypeData::initSupportFileTypes();
    }
    void cleanup() { deleteWindows(); }

    void listsTheTree();
    void scansAndConverts();
    void oneFileConvertedOnce();
    void removalsAndFilters();
    void closingWhileItWorks_data();
    void closingWhileItWorks();
};

void TestEncodeConvert::listsTheTree()
{
    TestFiles dir;
    QDir(dir.folder()).mkpath("top/sub/deeper");
    QDir(dir.folder()).mkpath("top/.hidden");
    QDir(dir.folder()).mkpath("elsewhere");
    dir.make("top/a.txt", "text a\n");
    dir.make("top/.h.txt", "hidden\n");
    dir.make("top/.hidden/x.txt", "text x\n");
    dir.make("top/sub/deeper/d.txt", "text d\n");
    dir.make("elsewhere/e.txt", "text e\n");
    // A link to a file gets no row, so a.txt is listed once.
    QVERIFY(QFile::link(dir.path("top/a.txt"), dir.path("top/link.txt")));
    // A link to a folder elsewhere is followed and shown under the link's name: "away" appears as
    // a folder with e.txt in it.
    QVERIFY(QFile::link(dir.path("elsewhere"), dir.path("top/away")));
    // This one leads back to a folder already being walked and is left out; following it would
    // never end.
    QVERIFY(QFile::link(dir.path("top"), dir.path("top/sub/round")));
    EncodeConvert win;
    dropFolder(win, dir.path("top"));
    // Folders carry "--" in place of an encoding and do not count as files, so the total is 3:
    // a.txt, d.txt and e.txt.
    QCOMPARE(rows(win), QStringList({"a.txt|UTF8|", "away|--|", "d.txt|UTF8|", "deeper|--|", "e.txt|UTF8|",
                                     "sub|--|"}));
    QVERIFY(logOf(win).contains("scan finished, total file 3"));
}

void TestEncodeConvert::scansAndConverts()
{
    TestFiles dir;
    QDir(dir.folder()).mkpath("top");
    const QString ascii = dir.make("top/a.txt", "plain text\n");
    const QString chinese = dir.make("top/b.txt", gbk(kChinese));
    // FF FE is the byte order mark of UTF-16LE. The conversion must drop it, as the file is
    // compared with plain UTF-8 below.
    const QString wide = dir.make("top/c.txt", "\xFF\xFE" + iconv(kChinese.toUtf8(), "UTF-8", "UTF-16LE"));
    const QString binary = dir.make("top/d.bin", "\x01\x02");
    EncodeConvert win;
    dropFolder(win, dir.path("top"));
    QCOMPARE(rows(win), QStringList({"a.txt|UTF8|", "b.txt|GBK|", "c.txt|UTF16-LE|", "d.bin|ignore|"}));
    start(win, 0);
    QCOMPARE(readBytes(ascii), QByteArray("plain text\n"));
    QCOMPARE(readBytes(chinese), kChinese.toUtf8());
    QCOMPARE(readBytes(wide), kChinese.toUtf8());
    QCOMPARE(readBytes(binary), QByteArray("\x01\x02"));
    QVERIFY(rows(win).contains("a.txt|UTF8|already UTF8 ignore"));
    QVERIFY(rows(win).contains("d.bin|ignore|ignore"));
    // Only files that need work are counted, b.txt and c.txt. The one already in UTF-8 and the
    // ignored binary are not part of the total.
    QVERIFY(logOf(win).contains("total file 2, success 2, finish 100% ."));
    QVERIFY(logOf(win).endsWith("convert finished !"));

    // Converted files count as in the target from then on.
    start(win, 0);
    QVERIFY(logOf(win).contains("total file 0, success 0, finish 100% ."));
    QCOMPARE(folderEntries(dir.path("top")), QStringList({"a.txt", "b.txt", "c.txt", "d.bin"}));

    // Text the target cannot hold fails its file alone, which stays as it was.
    QDir(dir.folder()).mkpath("asian");
    // Shift-JIS has no Hangul but does have kana and the kanji used below, so one of the two files
    // must fail and the other succeed.
    const QByteArray hangul = QString::fromUtf8(u8"한국어 텍스트입니다.\n").toUtf8();
    const QString korean = dir.make("asian/k.txt", hangul);
    const QString japanese = dir.make("asian/j.txt", QString::fromUtf8(u8"日本語のテキストです。\n").toUtf8());
    dropFolder(win, dir.path("asian"));
    start(win, 6);
    QCOMPARE(readBytes(korean), hangul);
    QCOMPARE(readBytes(japanese), iconv(QString::fromUtf8(u8"日本語のテキストです。\n").toUtf8(), "UTF-8", "SHIFT_JIS"));
    QVERIFY2(logOf(win).contains("file " + korean + " convert failed,pleas check... "), qPrintable(logOf(win)));
    QVERIFY(logOf(win).contains("cannot be written in Shift-JIS"));
    // The total of 2 also shows that dropping a second folder took the first one's files out of
    // the run; as UTF-8 they would have been converted too.
    QVERIFY(logOf(win).contains("total file 2, success 1, failed 1 ."));
}

void TestEncodeConvert::oneFileConvertedOnce()
{
    TestFiles dir;
    QDir(dir.folder()).mkpath("top");
    const QString first = dir.make("top/one.txt", gbk(kChinese));
    // A hard link, unlike the symbolic ones QFile::link() makes, which are not listed. Both names
    // get a row but share one content, so a second conversion would read the new UTF-8 as GBK and
    // garble it.
    QCOMPARE(::link(QFile::encodeName(first).constData(), QFile::encodeName(dir.path("top/two.txt")).constData()), 0);
    EncodeConvert win;
    dropFolder(win, dir.path("top"));
    start(win, 0);
    QCOMPARE(readBytes(first), kChinese.toUtf8());
    QVERIFY(logOf(win).contains("total file 1, success 1, finish 100% ."));
}

void TestEncodeConvert::removalsAndFilters()
{
    TestFiles dir;
    QDir(dir.folder()).mkpath("top/sub");
    dir.make("top/a.cpp", gbk(kChinese));
    dir.make("top/sub/b.txt", gbk(kChinese));
    // FF FF is neither a byte order mark nor valid UTF-8, so the scan cannot name an encoding once
    // the filter lets the file through.
    dir.make("top/c.dat", "\xFF\xFF");
    EncodeConvert win;
    dropFolder(win, dir.path("top"));

    // The user's list ".h|.cpp" passes a.cpp alone.
    QComboBox* ext = win.findChild<QComboBox*>("extComboBox");
    ext->setCurrentIndex(2);
    QCOMPARE(rows(win), QStringList({"a.cpp|GBK|", "b.txt|ignore|", "c.dat|ignore|", "sub|--|"}));
    // Changing the filter is enough to refresh the results: c.dat goes from ignored to unknown
    // without a new drop.
    ext->setCurrentIndex(1);
    QVERIFY2(rows(win).contains("c.dat|unknown|"), qPrintable(rows(win).join(" ")));
    win.findChild<QCheckBox*>("showConvertible")->setChecked(true);
    // findItems() also returns hidden rows. The check box only hides what cannot be converted, and
    // the row stays in the tree.
    QList<QTreeWidgetItem*> dat = treeOf(win)->findItems("c.dat", Qt::MatchExactly | Qt::MatchRecursive);
    QVERIFY(dat.first()->isHidden());

    // A folder row goes with everything beneath it; the root row with the whole tree.
    treeOf(win)->findItems("sub", Qt::MatchExactly | Qt::MatchRecursive).first()->setSelected(true);
    // Removes rows, not files: b.txt stays on disk in GBK and is passed over by the next run,
    // while a.cpp is converted.
    win.on_delSelLine();
    start(win, 0);
    QCOMPARE(readBytes(dir.path("top/sub/b.txt")), gbk(kChinese));
    QCOMPARE(readBytes(dir.path("top/a.cpp")), kChinese.toUtf8());
    treeOf(win)->topLevelItem(0)->setSelected(true);
    win.on_delSelLine();
    QCOMPARE(treeOf(win)->topLevelItemCount(), 0);
    // An empty list is not an error: the run ends with a summary of zeros, and a.cpp keeps its
    // UTF-8 although another target is chosen.
    start(win, 4);
    QVERIFY(logOf(win).contains("total file 0, success 0, finish 100% ."));
    QCOMPARE(readBytes(dir.path("top/a.cpp")), kChinese.toUtf8());
}

// The second column chooses the phase in which the attempt falls: the scan that a drop starts, or
// the conversion after it.
void TestEncodeConvert::closingWhileItWorks_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("converting");
    QTest::newRow("title bar during the scan") << "close" << false;
    QTest::newRow("Esc during the scan") << "esc" << false;
    QTest::newRow("title bar during the conversion") << "close" << true;
    QTest::newRow("main window during the conversion") << "main" << true;
}

void TestEncodeConvert::closingWhileItWorks()
{
    QFETCH(QString, how);
    QFETCH(bool, converting);
    TestFiles dir;
    QDir(dir.folder()).mkpath("top");
    for (int i = 0; i < 40; ++i)
        dir.make(QString("top/%1.txt").arg(i), gbk(kChinese.repeated(2000)));
    QPointer<MwVellox> window = makeWindow(true);
    window->slot_batch_convert();
    QPointer<EncodeConvert> win;
    // The window is looked for among the top-level widgets and kept in a QPointer, which turns
    // null if closing deletes it too early.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<EncodeConvert*>(w))
            win = found;
    QVERIFY(win);

    bool tried = false;
    bool working = false;
    // Runs from a zero timer, so only while the drop or the conversion below handles events.
    // "tried" and "working" prove that it ran, and in the middle of the work.
    auto attempt = [&] {
        tried = true;
        working = win && win->property("working").toInt() == 1;
        if (how == "close")
            win->close();
        else if (how == "esc")
            emit win->findChild<QShortcut*>()->activated();
        else
            window->close();
    };
    // The timer has to be set just before the blocking call under test. For a conversion the drop
    // comes first, or the attempt would already fall into the scan.
    if (converting) {
        dropFolder(*win, dir.path("top"));
        QTimer::singleShot(0, attempt);
        start(*win, 0);
    } else {
        QTimer::singleShot(0, attempt);
        dropFolder(*win, dir.path("top"));
    }
    handleQueued();
    QVERIFY(tried);
    QVERIFY(working);
    QVERIFY(win);
    QVERIFY(window);
    // Every file must be converted in full, so the attempt neither stopped the run nor left a file
    // half written.
    if (converting) {
        for (int i = 0; i < 40; ++i)
            QCOMPARE(readBytes(dir.path(QString("top/%1.txt").arg(i))), kChinese.repeated(2000).toUtf8());
    }
    // Still 40 entries in either phase, so no temporary files remain.
    QCOMPARE(folderEntries(dir.path("top")).size(), 40);
    win->close();
    // Once idle the window closes and is deleted, which may take a few turns of the event loop.
    QTRY_VERIFY(!win);
}

QTEST_MAIN(TestEncodeConvert)
#include "tst_encodeconvert.moc"
