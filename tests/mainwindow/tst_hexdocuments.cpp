// Hex documents in the main window: the panes against xxd, whole files and
// pages, the address margin below and above 4 GiB, page and go-to commands,
// find hits on their pages, and byte edits of every kind written exactly
// where asked (against head, printf and tail) or, when they cannot be,
// leaving the file byte-identical with no success reported.
#include "app/ctipwin.h"
#include "app/vlxsetting.h"
#include "compare/hex/hexedit.h"
#include "compare/hex/hexfindwin.h"
#include "compare/hex/hexranges.h"
#include "compare/hex/scintillahexeditview.h"
#include "editor/docproperties.h"
#include "testfiles.h"
#include "testsupport.h"
#include "testwindows.h"
#include "tools/gotowin.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QSlider>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace testsupport;
using Base = QsciScintillaBase;

namespace {

// The first address that needs more than 32 bits, and so a ninth hex digit in the margin.
constexpr qint64 kFourGiB = 0x100000000LL;

// Because 13 is odd, every run of 256 bytes holds each value once, and i / 256 shifts each run
// against the one before: byte 0 is 0, byte 256 is 1. Bytes written or shown at the wrong place
// thus differ from the expected ones. The pattern repeats only after 65536 bytes, which is 16
// pages.
QByteArray content(int size)
{
    QByteArray b(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        b[i] = char(i * 13 + i / 256);
    return b;
}

// A sparse file of size bytes with patch written at offset.
void sparse(const QString& path, qint64 size, qint64 offset = 0, const QByteArray& patch = {})
{
    QFile f(path);
    // The steps are chained, so the first one that fails ends the run. resize() leaves a hole that
    // reads as zeros, so even a file above 4 GiB takes hardly any room.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || !f.resize(size)
        || (!patch.isEmpty() && (!f.seek(offset) || f.write(patch) != patch.size())))
        qFatal("cannot make %s", qPrintable(path));
}

struct Panes {
    QString hex;
    QString text;
};

// The panes of length bytes from start as xxd shows them.
Panes xxdPanes(const QString& path, qint64 start, qint64 length)
{
    // The options ask for capital digits, single bytes and 16 to a row, which is the layout of the
    // hex pane.
    QByteArray out;
    if (run("xxd", {"-u", "-g1", "-c16", "-s", QString::number(start), "-l", QString::number(length), path}, &out) != 0)
        qFatal("xxd failed");
    Panes panes;
    for (const QByteArray& raw : out.split('\n')) {
        if (raw.isEmpty())
            continue;
        // Cuts the address off at the first ": ", however many digits it has. A later ": " in the
        // text column is kept.
        const QString rest = QString::fromLatin1(raw).section(": ", 1);
        // With 16 bytes of three characters each, the hex column fills 48 characters; one more
        // blank follows, and the text begins at 49.
        const QStringList tokens = rest.left(48).split(' ', Qt::SkipEmptyParts);
        for (const QString& token : tokens)
            panes.hex += token + ' ';
        // The hex pane fills a short row with "--" tokens, while the text pane simply ends. For 20
        // bytes the second row has four bytes and twelve fillers in one pane and four characters
        // in the other.
        panes.hex += QString("-- ").repeated(16 - tokens.size()) + "\r\n";
        panes.text += rest.mid(49, tokens.size()) + "\r\n";
    }
    return panes;
}

Panes shown(HexEdit* page)
{
    return {page->getHexEdit()->text(), page->getTextEdit()->text()};
}

// The message fills the buffer and returns the length. 32 bytes are ample for the longest label
// here, twelve digits and a blank.
QString marginText(ScintillaHexEditView* pane, int line)
{
    QByteArray text(32, '\0');
    const long n = pane->execute(Base::SCI_MARGINGETTEXT, ulong(line), long(text.data()));
    return QString::fromLatin1(text.constData(), int(n));
}

QPair<long, long> selection(ScintillaHexEditView* pane)
{
    return {pane->execute(Base::SCI_GETSELECTIONSTART), pane->execute(Base::SCI_GETSELECTIONEND)};
}

// Octal escapes for printf(1).
QString printfBytes(const QByteArray& bytes)
{
    QString out;
    // Always three octal digits, the most printf reads for one byte, so a following byte cannot be
    // taken into the escape: A1 becomes \241. The cast to uchar keeps bytes from 80 up from
    // turning negative. As every byte is escaped, no quote or percent sign can reach the script.
    for (char c : bytes)
        out += QString::asprintf("\\%03o", uint(uchar(c)));
    return out;
}

// The file with oldLength bytes at offset replaced, made by the standard tools.
void makeReference(const QString& path, qint64 offset, int oldLength, const QByteArray& bytes, const QString& ref)
{
    // tail counts from 1, hence the + 1: with offset 10 and three old bytes it starts at its byte
    // 14, which is offset 13. Empty bytes make printf write nothing, which is a deletion. The path
    // must not contain a single quote.
    const QString script = QString("{ head -c %1 '%2'; printf '%3'; tail -c +%4 '%2'; } > '%5'")
                               .arg(offset)
                               .arg(path, printfBytes(bytes))
                               .arg(offset + oldLength + 1)
                               .arg(ref);
    QCOMPARE(run("sh", {"-c", script}), 0);
}

bool sameBytes(const QString& a, const QString& b)
{
    return run("cmp", {a, b}) == 0;
}

// "struct" is needed in front of the type because the function stat() has the same name.
struct stat statOf(const QString& path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st;
}

} // namespace

// A test writes a file, opens it as a HexEdit page and moves or edits through the commands of the
// window and the page. What it then finds on disk and in the panes is compared with xxd, cmp and
// files built by the shell tools, so the expectations do not come from the code under test. Each
// row has its own window.
class TstHexDocuments : public QObject {
    Q_OBJECT

    TestFiles m_files;
    MwVellox* m_window = nullptr;
    // Unmounted after the windows that hold its files are gone.
    std::unique_ptr<TinyTmpfs> m_mount;

    // The cast gives null when the file was opened as text. The names ending in .exe are the ones
    // the tests expect to open as hex.
    HexEdit* open(const QString& path)
    {
        if (!m_window->openFile(path, -1, -1, -1))
            return nullptr;
        return qobject_cast<HexEdit*>(tabsOf(m_window)->currentWidget());
    }

    // The slider counts pages of 4096 bytes, so 3 shows the bytes from 12288. Setting the value it
    // has already emits nothing and loads nothing, even if another address is on show.
    void showPage(HexEdit* page, int number)
    {
        page->findChild<QSlider*>("verticalSlider")->setValue(number);
    }

    // Selects shown bytes [first, last) in the hex pane; filler tokens more.
    void selectBytes(HexEdit* page, int first, int last, int filler = 0)
    {
        int start = 0;
        int end = 0;
        tranBytesRangeToHexRange(first, last, start, end);
        // A filler token is "-- ", three characters like a byte, so the end moves on by three for
        // each.
        page->getHexEdit()->execute(Base::SCI_SETSEL, ulong(start), end + 3 * filler);
    }

    // Runs Complex Modify with typed as the new hex text; saveAs answers the
    // name question of a large file.
    void complexModify(HexEdit* page, const QString& typed, const QString& saveAs = QString())
    {
        // An empty typed text deletes the selected bytes, and a longer one than the selection
        // inserts.
        ModalAnswer modify("Modify", [typed](QWidget* dialog) {
            dialog->findChild<QPlainTextEdit*>("dstPlainTextEdit")->setPlainText(typed);
        });
        // All dialogs come up one after another inside the single call below, so their answers
        // have to be in place before it. The two pointers stay null for a file that is edited in
        // place.
        std::unique_ptr<ModalAnswer> save;
        std::unique_ptr<ModalAnswer> finish;
        if (!saveAs.isEmpty()) {
            save.reset(new ModalAnswer(
                "Save", [saveAs](QWidget* dialog) { static_cast<QFileDialog*>(dialog)->selectFile(saveAs); }));
            finish.reset(new ModalAnswer("OK"));
        }
        page->on_cplModifySelectHex();
        QVERIFY(modify.answered());
        if (save) {
            QVERIFY(save->answered());
            QVERIFY(finish->answered());
            // The last box has to name the file the user chose, since the document itself does not
            // get the new content.
            QVERIFY2(finish->seenText().contains("The modified file is " + saveAs), qPrintable(finish->seenText()));
        }
    }

private slots:
    void initTestCase()
    {
        // Paired with close() in cleanupTestCase(); every window lives between the two.
        VlxSetting::init();
        QVERIFY(m_files.isValid());
    }

    void init()
    {
        m_window = makeWindow(true);
    }

    void cleanup()
    {
        deleteWindows();
        m_mount.reset();
        // The tips of refused edits would otherwise outlive the test.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (qobject_cast<CTipWin*>(top))
                top->close();
        // Carries out the deletions still pending for the closed windows, so that none is left for
        // the next row.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void cleanupTestCase()
    {
        VlxSetting::close();
    }

    void panes_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("shownBytes");
        QTest::addColumn<int>("lastPage"); // -1 no slider
        QTest::newRow("20 bytes") << 20 << 20 << -1;
        // 1024000 bytes is the largest file shown whole; one byte more switches to pages.
        QTest::newRow("1024000 bytes, whole") << 1024000 << 1024000 << -1;
        // 250 pages of 4096 bytes make exactly 1024000, so the last byte stands alone on page 250.
        // Pages count from 0.
        QTest::newRow("1024001 bytes, paged") << 1024001 << 4096 << 250;
    }

    // What the panes show is what xxd shows.
    void panes()
    {
        QFETCH(int, size);
        QFETCH(int, shownBytes);
        QFETCH(int, lastPage);
        const QString path = m_files.make(QString("panes%1.exe").arg(size), content(size));
        HexEdit* page = open(path);
        QVERIFY(page);
        // The page and its hex pane each carry the type, since a command may start from either of
        // them.
        QCOMPARE(getDocTypeProperty(page), int(HEX_TYPE));
        QCOMPARE(getDocTypeProperty(page->getHexEdit()), int(HEX_TYPE));
        QCOMPARE(getFilePathProperty(page->getHexEdit()), path);
        QVERIFY(page->getHexEdit()->isReadOnly() && page->getTextEdit()->isReadOnly());
        const Panes want = xxdPanes(path, 0, shownBytes);
        const Panes have = shown(page);
        // The sizes are compared first and the texts only as true or false: the whole file gives
        // 64000 rows of 50 characters, too much to print on a failure.
        QCOMPARE(have.hex.size(), want.hex.size());
        QVERIFY(have.hex == want.hex);
        QVERIFY(have.text == want.text);
        auto* slider = page->findChild<QSlider*>("verticalSlider");
        QCOMPARE(slider->isVisible(), lastPage >= 0);
        if (lastPage >= 0)
            QCOMPARE(slider->maximum(), lastPage);
        QCOMPARE(statusMessage(m_window), QString("File %1 Open Finished [Hex ReayOnly Mode]").arg(path));
        QCOMPARE(m_window->windowTitle(), QString("%1 [Hex ReadOnly Mode]").arg(path));
    }

    void sparseMargin_data()
    {
        QTest::addColumn<qint64>("address");
        QTest::addColumn<QStringList>("labels"); // first, last byte line, empty last line
        QTest::addColumn<int>("digits");
        // The last byte line starts at 4 GiB minus 16, still eight digits, while the empty line
        // after it stands at 4 GiB itself and gets twelve. The margin is as wide as the first
        // address of the page needs.
        QTest::newRow("last page below 4 GiB")
            << kFourGiB - 4096 << QStringList{"FFFFF000 ", "FFFFFFF0 ", "000100000000 "} << 8;
        QTest::newRow("first page from 4 GiB")
            << kFourGiB << QStringList{"000100000000 ", "000100000FF0 ", "000100001000 "} << 12;
    }

    void sparseMargin()
    {
        QFETCH(qint64, address);
        QFETCH(QStringList, labels);
        QFETCH(int, digits);
        const QString path = m_files.path("sparse.exe");
        // The four bytes lie across the 4 GiB boundary, two at the end of the one page and two at
        // the start of the other, so both rows see something besides zeros.
        sparse(path, kFourGiB + 8192, kFourGiB - 2, "\xAB\xCD\xEF\x12");
        HexEdit* page = open(path);
        QVERIFY(page);
        m_window->slot_hexGotoFile(address);
        ScintillaHexEditView* hex = page->getHexEdit();
        QCOMPARE(hex->getCurBlockStartFilePos(), address);
        const int lines = hex->lines();
        // 4096 bytes make 256 rows, and the line end of the last row leaves an empty line after
        // it.
        QCOMPARE(lines, 257);
        QCOMPARE(QStringList({marginText(hex, 0), marginText(hex, 255), marginText(hex, 256)}), labels);
        // The expected width is measured in the margin's own style, so it holds for whatever font
        // is in use; 6 pixels are added to the digits.
        const long digit = hex->execute(Base::SCI_TEXTWIDTH, Base::STYLE_LINENUMBER, long("8"));
        QCOMPARE(long(hex->marginWidth(0)), digit * digits + 6);
        const Panes want = xxdPanes(path, address, 4096);
        QVERIFY(shown(page).hex == want.hex);
        QVERIFY(shown(page).text == want.text);
    }

    // A file shown whole has no other page; a paged one goes page by page
    // and to any address aligned to 16.
    void pagesAndAddresses()
    {
        HexEdit* whole = open(m_files.make("whole.exe", content(20)));
        QVERIFY(whole);
        // A marker: if it is still there afterwards, the command reported nothing. Going back from
        // the first page is silent, while going on from the last one tells where it stands.
        m_window->showMessage("before", 0);
        m_window->slot_preHexPage();
        QCOMPARE(statusMessage(m_window), QString("before"));
        m_window->slot_nextHexPage();
        QCOMPARE(statusMessage(m_window),
                 QString("The Last Page ! Current offset is 0 , load Contens Size is 20, File Total Size is 20"));

        // 2000000 bytes make pages 0 to 488, the last one with 1152 bytes.
        const QString path = m_files.make("paged.exe", content(2000000));
        HexEdit* page = open(path);
        QVERIFY(page);
        ScintillaHexEditView* hex = page->getHexEdit();
        m_window->slot_nextHexPage();
        QCOMPARE(hex->getCurBlockStartFilePos(), qint64(4096));
        QVERIFY(shown(page).hex == xxdPanes(path, 4096, 4096).hex);
        m_window->slot_preHexPage();
        QCOMPARE(hex->getCurBlockStartFilePos(), qint64(0));
        // Addresses are rounded down to a multiple of 16: 4100 gives 4096, and 1999990 below gives
        // 1999984, where only 16 bytes are left to show.
        m_window->slot_hexGotoFile(4100);
        QCOMPARE(hex->getCurBlockStartFilePos(), qint64(4096));
        m_window->slot_hexGotoFile(1999990);
        QCOMPARE(hex->getCurBlockStartFilePos(), qint64(1999984));
        QVERIFY(shown(page).text == xxdPanes(path, 1999984, 16).text);
        // The size itself is the first address outside the file. A refused address leaves the view
        // where it was.
        m_window->slot_hexGotoFile(2000000);
        QCOMPARE(statusMessage(m_window), QString("File Size is 2000000, addr 2000000 is exceeds file size"));
        QCOMPARE(hex->getCurBlockStartFilePos(), qint64(1999984));
        m_window->slot_hexGotoFile(-1);
        QCOMPARE(statusMessage(m_window), QString("Error file offset addr , please check !"));
        showPage(page, 488);
        QCOMPARE(hex->getCurBlockStartFilePos(), qint64(488 * 4096));
        m_window->slot_nextHexPage();
        QCOMPARE(statusMessage(m_window), QString("The Last Page ! Current offset is 1998848 , load Contens Size is "
                                                  "1152, File Total Size is 2000000"));
    }

    // The go-to dialog serves hex documents; a text document goes to a line instead.
    void gotoCommand()
    {
        HexEdit* page = open(m_files.make("goto.exe", content(2000000)));
        QVERIFY(page);
        m_window->slot_gotoHexPage();
        auto* dialog = m_window->findChild<QWidget*>("HexFileGoto");
        QVERIFY(dialog && dialog->isVisible());
        // 8200 lies within the row that starts at 8192, so the typed address is rounded down like
        // the others.
        dialog->findChild<QLineEdit*>("lineEditDecAddr")->setText("8200");
        dialog->findChild<QPushButton*>("pushButtonOk")->click();
        QCOMPARE(page->getHexEdit()->getCurBlockStartFilePos(), qint64(8192));

        QVERIFY(m_window->openFile(m_files.make("lines.txt", "a\nb\n"), -1, -1, -1));
        // The same command now finds a text document in the current tab and opens the line dialog.
        m_window->slot_gotoHexPage();
        auto* lines = m_window->findChild<GotoWin*>();
        QVERIFY(lines && lines->isVisible());
    }

    void findHits_data()
    {
        // at is the place in the file, pageStart the page expected on show, first and last the
        // selected bytes counted from there. For the hit at 8190 on the page from 4096 these are
        // 4094 and 4096, since only two of its four bytes are shown.
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("sliderFirst");  // -1: leave the slider
        QTest::addColumn<qint64>("gotoFirst"); // -1: stay on the first page
        QTest::addColumn<bool>("backward");
        QTest::addColumn<qint64>("at");
        QTest::addColumn<qint64>("pageStart");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        // The rest of the hit lies on the next page.
        QTest::newRow("across a page end") << 2000000 << -1 << qint64(-1) << false << qint64(8190) << qint64(4096) << 4094
                                           << 4096;
        // The slider is on the hit's page already, but another address was shown.
        QTest::newRow("page of the slider") << 2000000 << -1 << qint64(1000) << true << qint64(200) << qint64(0) << 200
                                            << 204;
        // The hit is on the page shown, but a go-to left the slider elsewhere.
        QTest::newRow("page shown, slider elsewhere") << 2000000 << 242 << qint64(983040) << false << qint64(983044)
                                                      << qint64(983040) << 4 << 8;
        // A whole file after a go-to: the hit is not among the shown bytes.
        QTest::newRow("whole file after a go-to") << 20000 << -1 << qint64(8192) << true << qint64(100) << qint64(0)
                                                  << 100 << 104;
    }

    void findHits()
    {
        QFETCH(int, size);
        QFETCH(int, sliderFirst);
        QFETCH(qint64, gotoFirst);
        QFETCH(bool, backward);
        QFETCH(qint64, at);
        // All zeros apart from the pattern, so there is exactly one hit and the direction cannot
        // lead to another.
        QByteArray bytes(size, '\0');
        bytes.replace(int(at), 4, "\xDE\xAD\xBE\xEF");
        HexEdit* page = open(m_files.make("find.exe", bytes));
        QVERIFY(page);
        auto* slider = page->findChild<QSlider*>("verticalSlider");
        // The slider goes first: its page is loaded, and the go-to then moves the view away
        // without it. In the other order the slider would decide the page shown.
        if (sliderFirst >= 0)
            slider->setValue(sliderFirst);
        if (gotoFirst >= 0)
            m_window->slot_hexGotoFile(gotoFirst);
        ScintillaHexEditView* hex = page->getHexEdit();
        hex->hexFind(QString());
        auto* finder = hex->findChild<HexFindWin*>();
        QVERIFY(finder && finder->isVisible());
        finder->findChild<QPlainTextEdit*>("hexPlainTextEdit")->setPlainText("de ad be ef");
        // A new pattern searches from the page on show.
        if (backward)
            finder->on_findPrev();
        else
            finder->on_findNext();
        QFETCH(qint64, pageStart);
        QFETCH(int, first);
        QFETCH(int, last);
        QCOMPARE(hex->getCurBlockStartFilePos(), pageStart);
        int start = 0;
        int end = 0;
        // The expected selection is worked out from byte positions, first for the hex pane and
        // then, from that range, for the text pane, which has to select the same bytes.
        tranBytesRangeToHexRange(first, last, start, end);
        QCOMPARE(selection(hex), (QPair<long, long>(start, end)));
        tranHexRangeToTextRange(start, end, start, end);
        QCOMPARE(selection(page->getTextEdit()), (QPair<long, long>(start, end)));
        // A file shown whole has no pages, so the checks on the slider and on the next page do not
        // apply.
        if (size <= 1024000)
            return;
        // The slider is on the hit's page, which the status bar tells, and the next page follows it.
        QCOMPARE(slider->value(), int(at / 4096));
        QCOMPARE(statusMessage(m_window),
                 QString("Current offset is %1 , load Contens Size is 4096, File Total Size is %2").arg(pageStart).arg(size));
        // Where the hit ran over the page end, this shows its other half: after the page from 4096
        // comes the one from 8192.
        m_window->slot_nextHexPage();
        QCOMPARE(hex->getCurBlockStartFilePos(), pageStart + 4096);
    }

    // Nothing found still brings the document forward.
    void notFoundMakesCurrent()
    {
        HexEdit* page = open(m_files.make("none.exe", content(100)));
        QVERIFY(page);
        QVERIFY(m_window->openFile(m_files.make("other.txt", "x\n"), -1, -1, -1));
        QVERIFY(tabsOf(m_window)->currentWidget() != page);
        // Emits the signal by hand with -1 as position, in place of a search that finds nothing,
        // while the other document is in front.
        emit page->getHexEdit()->sign_found(-1, 0);
        QCOMPARE(tabsOf(m_window)->currentWidget(), page);
    }

    void edits_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("pageNumber");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("edit");
        struct Size {
            int size;
            int page;
            int fillerPage; // -1: no partial last line
        };
        // 20 bytes are shown whole and 2000000 in pages; 5242880 is exactly 5 MiB and the next
        // size one byte more. Page 1279 is the last full page of the largest, and page 1280 holds
        // its single last byte. The two sizes in the middle divide by 16, so their last row has no
        // filler.
        const Size sizes[] = {{20, 0, 0}, {2000000, 3, -1}, {5242880, 0, -1}, {5242881, 1279, 1280}};
        for (const Size& s : sizes) {
            for (const char* edit : {"same length", "delete", "insert"}) {
                for (const char* place : {"start", "middle", "end", "filler"}) {
                    const bool filler = QByteArray(place) == "filler";
                    if (filler && s.fillerPage < 0)
                        continue;
                    QTest::addRow("%d %s %s", s.size, edit, place)
                        << s.size << (filler ? s.fillerPage : s.page) << QString(place) << QString(edit);
                }
            }
        }
    }

    // Every edit writes exactly the reference the standard tools make; files
    // up to 5 MiB keep their inode and mode, a larger one with another length
    // goes to the new file the user names. No copy of ours is left and the
    // user's own "<name>_tmp" is untouched.
    void edits()
    {
        QFETCH(int, size);
        QFETCH(int, pageNumber);
        QFETCH(QString, place);
        QFETCH(QString, edit);
        // One folder for each row, because the test compares the complete list of its entries at
        // the end.
        const QString folder = m_files.path(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + "/data.exe";
        const QByteArray before = content(size);
        QVERIFY(writeBytes(path, before));
        QVERIFY(writeBytes(path + "_tmp", "the user's own file"));
        // A mode set on purpose, so that a file made anew with default permissions would show in
        // the comparison below.
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0640) == 0);
        const struct stat was = statOf(path);

        HexEdit* page = open(path);
        QVERIFY(page);
        if (pageNumber > 0)
            showPage(page, pageNumber);
        // The factor is 0 for a file shown whole, which has its start at 0 and no pages.
        const qint64 pageStart = qint64(pageNumber) * 4096 * (size > 1024000 ? 1 : 0);
        QCOMPARE(page->getHexEdit()->getCurBlockStartFilePos(), pageStart);
        const int shownBytes = int(qMin<qint64>(size - pageStart, size > 1024000 ? 4096 : size));
        int first = 0;
        int length = 3;
        int filler = 0;
        if (place == "middle") {
            first = shownBytes / 2;
        } else if (place == "end") {
            first = shownBytes - 3;
        } else if (place == "filler") {
            // Selects the last real byte and two filler tokens after it. Only one byte is
            // replaced, as the fillers stand for nothing in the file.
            first = shownBytes - 1;
            length = 1;
            filler = 2;
        }
        selectBytes(page, first, first + length, filler);
        // Stays empty for "delete". The other edits are cut to fit the selection: three bytes for
        // three, or one for one with fillers; an insert is always four longer than what it
        // replaces.
        QByteArray bytes;
        if (edit == "same length")
            bytes = QByteArray("\xA1\xB2\xC3", length);
        else if (edit == "insert")
            bytes = QByteArray("\x01\x02\x03\x04\x05\x06\x07", length + 4);
        const qint64 offset = pageStart + first;
        const QString reference = m_files.path("reference.exe");
        // Has to be made before the edit, as it copies its head and tail from the file still
        // unchanged.
        makeReference(path, offset, length, bytes, reference);

        // Both conditions are needed: a large file edited at the same length is still written in
        // place and asks for no name.
        const bool newFile = size > 5242880 && bytes.size() != length;
        const QString target = folder + "/edited.exe";
        complexModify(page, QString::fromLatin1(bytes.toHex(' ')), newFile ? target : QString());
        if (newFile) {
            QVERIFY(sameBytes(target, reference));
            // The document's own file keeps its old content, and the status bar must not claim
            // that it was modified.
            QCOMPARE(readBytes(path), before);
            QVERIFY(statusMessage(m_window) != "Hex File Modify success !");
            QCOMPARE(folderEntries(folder), (QStringList{"data.exe", "data.exe_tmp", "edited.exe"}));
        } else {
            QVERIFY(sameBytes(path, reference));
            const struct stat now = statOf(path);
            // The same inode means the file was written in place and not replaced by another one,
            // so links and owner stay with it.
            QCOMPARE(now.st_ino, was.st_ino);
            QCOMPARE(now.st_mode, was.st_mode);
            QCOMPARE(statusMessage(m_window), QString("Hex File Modify success !"));
            QCOMPARE(folderEntries(folder), (QStringList{"data.exe", "data.exe_tmp"}));
            // The view shows the page as it is now.
            const qint64 newSize = QFileInfo(path).size();
            const qint64 showsFrom = newSize > 1024000 ? pageStart : 0;
            const qint64 showsBytes = newSize > 1024000 ? qMin<qint64>(4096, newSize - showsFrom) : newSize;
            QCOMPARE(page->getHexEdit()->getCurBlockStartFilePos(), showsFrom);
            QVERIFY(shown(page).hex == xxdPanes(path, showsFrom, showsBytes).hex);
        }
        QCOMPARE(readBytes(path + "_tmp"), QByteArray("the user's own file"));
    }

    // Deleting every byte of the last page: the page is gone, so the view
    // says so and shows the new last page, with the slider on it.
    void lastPageDeleted()
    {
        const QString path = m_files.make("shrinks.exe", content(2000000));
        HexEdit* page = open(path);
        QVERIFY(page);
        showPage(page, 488);
        QCOMPARE(page->getHexEdit()->getCurBlockStartFilePos(), qint64(488 * 4096));
        // The page has 1152 bytes, all of them selected.
        selectBytes(page, 0, 2000000 - 488 * 4096);
        complexModify(page, "");
        QCOMPARE(QFileInfo(path).size(), qint64(488 * 4096));
        // The view first asks for the page it had. Its address, 1998848, now equals the file size
        // and so lies outside, and the last page left is shown instead.
        QCOMPARE(statusMessage(m_window),
                 QString("File Size is %1, addr %2 is exceeds file size").arg(488 * 4096).arg(488 * 4096));
        QCOMPARE(page->getHexEdit()->getCurBlockStartFilePos(), qint64(487 * 4096));
        QVERIFY(shown(page).hex == xxdPanes(path, 487 * 4096, 4096).hex);
        auto* slider = page->findChild<QSlider*>("verticalSlider");
        QCOMPARE(slider->maximum(), 487);
        QCOMPARE(slider->value(), 487);
    }

    // The table of Modify writes in place; the caret stays where it was.
    void modifyTable()
    {
        const QString path = m_files.make("table.exe", content(40));
        HexEdit* page = open(path);
        QVERIFY(page);
        selectBytes(page, 17, 19);
        ModalAnswer modify("Modify", [](QWidget* dialog) {
            auto* table = dialog->findChild<QTableWidget*>("dstTableWidget");
            // Column 2 of the table belongs to the second selected byte, offset 18. Byte 17 stays
            // as it was, so a single byte of the file changes.
            table->item(0, 2)->setText("ee");
        });
        page->on_modifySelectHex();
        QVERIFY(modify.answered());
        QByteArray want = content(40);
        want[18] = char(0xEE);
        QCOMPARE(readBytes(path), want);
        QCOMPARE(statusMessage(m_window), QString("Hex File Modify success !"));
        QVERIFY(shown(page).hex.startsWith(xxdPanes(path, 0, 40).hex));
    }

    void refusedEdits_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("typed");
        // Against a selection of two bytes these are an edit of the same length, a deletion and an
        // insertion of ten more.
        const QStringList all{"00 11", "", "01 02 03 04 05 06 07 08 09 10 11 12"};
        QTest::newRow("changed after loading") << "changed" << all;
        QTest::newRow("read-only after opening") << "readonly" << all;
        // An edit of the same length needs no room.
        QTest::newRow("full disk") << "full" << QStringList{"", "01 02 03 04 05 06 07 08 09 10 11 12"};
    }

    // The file stays byte-identical, no success is reported, nothing is left beside it.
    void refusedEdits()
    {
        QFETCH(QString, how);
        QFETCH(QStringList, typed);
        PermissionsBind permissions;
        QString folder = m_files.path(how);
        if (how == "full") {
            // Kept in the member and not in a local, so that the mount outlasts the window, which
            // has a file of it open.
            m_mount.reset(new TinyTmpfs(folder, 128));
            if (m_mount->path().isEmpty())
                QSKIP("no tmpfs can be mounted here");
        } else {
            QVERIFY(QDir().mkpath(folder));
        }
        const QString path = folder + "/refused.exe";
        QByteArray bytes = content(how == "full" ? 70 * 1024 : 2000);
        QVERIFY(writeBytes(path, bytes));
        HexEdit* page = open(path);
        QVERIFY(page);
        if (how == "readonly") {
            if (!permissions.bound())
                QSKIP("permissions cannot be made to bind root here");
            // Made read-only after opening, so the refusal has to come at the time of writing and
            // cannot rest on what was known when the file was loaded.
            QVERIFY(::chmod(QFile::encodeName(path).constData(), 0444) == 0);
        }
        for (const QString& text : typed) {
            // Changed again behind the view's back.
            if (how == "changed") {
                // One byte differs and the size stays the same, so a check of the size alone would
                // not notice. It is done again for every text, because the view reads the file
                // anew after each refusal.
                bytes[1] = char(bytes[1] + 1);
                QVERIFY(writeBytes(path, bytes));
            }
            // Replaces any earlier message, so that the check below sees only what this edit
            // reports.
            m_window->showMessage("before", 0);
            selectBytes(page, 0, 2);
            complexModify(page, text);
            QCOMPARE(readBytes(path), bytes);
            QVERIFY(statusMessage(m_window) != "Hex File Modify success !");
            QCOMPARE(folderEntries(folder), QStringList{"refused.exe"});
            // The view shows what is on disk.
            QVERIFY(shown(page).hex == xxdPanes(path, 0, bytes.size()).hex);
        }
    }

    // The document's own file cannot take the new content of a large edit.
    void newFileIsNotTheDocument()
    {
        const QString path = m_files.path("large.exe");
        // One byte above 5 MiB, so a deletion asks for a new file; the bytes abc mark the place
        // that is edited.
        sparse(path, 5242881, 10, "abc");
        const QByteArray before = readBytes(path);
        HexEdit* page = open(path);
        QVERIFY(page);
        selectBytes(page, 10, 12);
        ModalAnswer modify("Modify", [](QWidget* dialog) {
            dialog->findChild<QPlainTextEdit*>("dstPlainTextEdit")->setPlainText("");
        });
        ModalAnswer save("Save", [path](QWidget* dialog) { static_cast<QFileDialog*>(dialog)->selectFile(path); });
        // Stands ready for a question about overwriting, but whether one is asked is not checked
        // below.
        ModalAnswer overwrite("Yes");
        page->on_cplModifySelectHex();
        QVERIFY(modify.answered() && save.answered());
        QCOMPARE(readBytes(path), before);
        // The folder also holds files of other tests, so only names with "large" in them are
        // compared.
        QCOMPARE(folderEntries(m_files.folder()).filter("large"), QStringList{"large.exe"});
    }
};

QTEST_MAIN(TstHexDocuments)
#include "tst_hexdocuments.moc"
