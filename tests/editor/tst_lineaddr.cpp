// Margin 0 of block pages and super-big pages: real line numbers of a block, and
// line numbers or file addresses (in the page's own encoding) of super-big pages.
#include "testsupport.h"

#include "bigfile/bigtextrwedit.h"
#include "editor/scintillaeditview.h"
#include "files/bigtexteditfilemgr.h"
#include "files/filemanager.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace testsupport;

namespace {

// Asks twice: with a null buffer Scintilla returns just the length, then the second call fills a
// buffer of that size. The spare byte is cut off again, so the result compares exactly, trailing
// blanks included.
QByteArray marginText(ScintillaEditView* view, int line)
{
    const long n = view->execute(QsciScintillaBase::SCI_MARGINGETTEXT, line, 0);
    QByteArray text(int(n) + 1, 0);
    view->execute(QsciScintillaBase::SCI_MARGINGETTEXT, line, reinterpret_cast<long>(text.data()));
    text.resize(int(n));
    return text;
}

int marginWidth(ScintillaEditView* view)
{
    return int(view->execute(QsciScintillaBase::SCI_GETMARGINWIDTHN, 0));
}

// Width in pixels of one digit in style 33, the line number style. Margin widths are expected as a
// count of digits times this width plus 6, which holds for any font.
int digitWidth(ScintillaEditView* view)
{
    return int(view->execute(QsciScintillaBase::SCI_TEXTWIDTH, 33, reinterpret_cast<long>("8")));
}

// The view has no parent, so each test that calls this deletes it at its end. The text mode is set
// before initForMode runs.
ScintillaEditView* superBigView()
{
    auto* view = new ScintillaEditView(nullptr, 0);
    view->setTextMode(3);
    view->initForMode();
    return view;
}

} // namespace

class TstLineAddr : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void blockShowsTheFilesLineNumbers()
    {
        QByteArray bytes;
        // The test works on blocks[1], so the file has to be large enough to be split; it grows
        // until it holds at least 3 * 1048576 bytes.
        for (int i = 0; bytes.size() < 3 * 1048576; ++i)
            bytes += "line " + QByteArray::number(i) + "\n";
        const QString path = m_dir.filePath("lines.txt");
        QVERIFY(writeBytes(path, bytes));
        FileManager* fm = FileManager::getInstance();
        BigTextEditFileMgr* mgr = nullptr;
        QCOMPARE(fm->loadFileDataWithIndex(path, mgr, false, false), 0);
        BigTextRwEdit* page = fm->newEmptyBigTextRoDoc();
        page->resize(800, 600);
        page->show();
        ScintillaEditView* view = page->getTextEdit();
        const BlockIndex block = mgr->blocks[1];
        // Strips the padding of the margin text. An empty margin gives 0, which no line of the
        // block has as its number.
        auto numberOf = [&](int line) { return marginText(view, line).trimmed().toUInt(); };
        // Scrolling alone is not enough: the events it leaves pending are processed here, so that
        // lines new on screen have their numbers before the margin is read.
        auto scrollTo = [&](int line) {
            view->execute(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, line);
            QCoreApplication::processEvents();
        };
        // The same block is loaded twice, as when a user pages away and back. Numbers left over
        // from the first turn must not disturb the second.
        for (int turn = 0; turn < 2; ++turn) {
            view->setText(QString::fromLatin1(bytes.mid(int(block.fileOffset), int(block.fileSize))));
            view->showBigTextRoLineNum(mgr, 1);
            view->setBigTextBlockStartLine(block.lineNumStart);
            // lineNumStart counts the lines before the block, so row 0 shows lineNumStart + 1.
            // With 1000 lines before it the text is a blank, "1001" filled up to eight characters,
            // and another blank.
            QCOMPARE(marginText(view, 0), QByteArray(" ") + QByteArray::number(block.lineNumStart + 1).leftJustified(8) + ' ');
            // Lines scrolled into view after the turn get their numbers too.
            const int last = view->lines() - 1;
            scrollTo(last);
            QCOMPARE(numberOf(last), block.lineNumStart + 1 + last);
            scrollTo(last / 2);
            QCOMPARE(numberOf(last / 2 + 1), block.lineNumStart + 2 + last / 2);
            scrollTo(0);
        }
        // Scrolls keep the margin wide enough for the numbers on screen.
        const int bottom = int(view->execute(QsciScintillaBase::SCI_LINESONSCREEN));
        // Room for the digits of the last number on screen, one digit more, and 6 pixels. A
        // five-digit number needs at least six digit widths plus 6.
        QVERIFY(marginWidth(view) >= digitWidth(view) * (QByteArray::number(numberOf(bottom)).size() + 1) + 6);

        // An edit moves the numbers with their lines, also of lines not yet seen;
        // the new line has none.
        const int last = view->lines() - 1;
        view->insertAt(QString("new\n"), 2, 0);
        QCOMPARE(marginText(view, 2), QByteArray());
        QCOMPARE(numberOf(1), block.lineNumStart + 2);
        QCOMPARE(numberOf(3), block.lineNumStart + 3);
        scrollTo(last);
        QCOMPARE(numberOf(last + 1), block.lineNumStart + 1 + last);
        QCOMPARE(numberOf(last / 3 + 1), block.lineNumStart + 1 + last / 3);
        delete page;
        fm->closeBigTextRoFileHand(path, false);
    }

    void superBigNumbersFollowKnownPages()
    {
        ScintillaEditView* view = superBigView();
        view->setText("a\nb\nc\n");
        view->showBigTextLineAddr(0, 6, UTF8_NOBOM, -1);
        QCOMPARE(marginText(view, 0), QByteArray(" 1"));
        QCOMPARE(marginText(view, 3), QByteArray(" 4"));
        QCOMPARE(view->getLineNumBySuperFilePos(0), 1);
        QCOMPARE(view->getLineNumBySuperFilePos(6), 4);
        QCOMPARE(view->getLineNumBySuperFilePos(3), -1);

        view->setText("d\ne\nf\n");
        view->showBigTextLineAddr(6, 12, UTF8_NOBOM, -1);
        QCOMPARE(marginText(view, 0), QByteArray(" 4"));
        QCOMPARE(view->getLineNumBySuperFilePos(12), 7);

        // A page reached from its known successor numbers back from it, the same each time.
        for (int again = 0; again < 2; ++again) {
            view->setText("x\ny\n");
            view->showBigTextLineAddr(2, 6, UTF8_NOBOM, -1);
            QCOMPARE(marginText(view, 0), QByteArray(" 2"));
            QCOMPARE(marginText(view, 2), QByteArray(" 4"));
        }
        QCOMPARE(marginWidth(view), digitWidth(view) * 4 + 6);

        view->setProperty("scanline", true);
        // With the "scanline" property set the view must leave the margin width alone. The odd
        // width of 1 makes a change visible.
        view->execute(QsciScintillaBase::SCI_SETMARGINWIDTHN, 0, 1);
        view->showBigTextLineAddr(6, 12, UTF8_NOBOM, -1);
        QCOMPARE(marginWidth(view), 1);
        delete view;
    }

    void unknownPagesShowAddresses()
    {
        ScintillaEditView* view = superBigView();
        view->setText("0123456789\n0123456789\n0123456789\n");
        // Nothing is known about the lines before this offset, so addresses appear instead. A line
        // takes 11 bytes: FFFFFFF0 + B = FFFFFFFB, and + 16 hex = 100000006, which no longer fits
        // eight digits and is written with twelve. The margin still has the width of eight, as the
        // page's first address needs.
        view->showBigTextLineAddr(0xFFFFFFF0LL, 0xFFFFFFF0LL + 33, UTF8_NOBOM, -1);
        QCOMPARE(marginText(view, 0), QByteArray("FFFFFFF0 "));
        QCOMPARE(marginText(view, 1), QByteArray("FFFFFFFB "));
        QCOMPARE(marginText(view, 2), QByteArray("000100000006 "));
        QCOMPARE(marginWidth(view), digitWidth(view) * 8 + 6);

        view->showBigTextLineAddr(0x100000000LL, 0x100000000LL + 33, UTF8_NOBOM, -1);
        QCOMPARE(marginText(view, 0), QByteArray("000100000000 "));
        QCOMPARE(marginWidth(view), digitWidth(view) * 12 + 6);
        delete view;
    }

    // Addresses count the file's bytes in the page's encoding, not the UTF-8 the
    // component holds; the jump lands on the character at that file offset.
    void addressesInThePagesEncoding()
    {
        ScintillaEditView* view = superBigView();
        view->setText(QString::fromUtf8(u8"中文\n你好世界\nabc\n"));
        view->showBigTextLineAddr(1000, 1017, GBK, 1007);
        QCOMPARE(marginText(view, 0), QByteArray("000003E8 "));
        QCOMPARE(marginText(view, 1), QByteArray("000003ED "));
        QCOMPARE(marginText(view, 2), QByteArray("000003F6 "));
        QCOMPARE(int(view->execute(QsciScintillaBase::SCI_GETCURRENTPOS)), int(view->execute(QsciScintillaBase::SCI_POSITIONFROMLINE, 1)) + 3);
        QCOMPARE(int(view->execute(QsciScintillaBase::SCI_GETANCHOR)), int(view->execute(QsciScintillaBase::SCI_GETCURRENTPOS)));

        view->setText(QString::fromUtf8(u8"中文\n你好\n"));
        view->showBigTextLineAddr(2000, 2010, UNICODE_LE, -1);
        QCOMPARE(marginText(view, 1), QByteArray("000007D6 "));

        // An offset beyond the page's last line moves nothing.
        view->setText("abc\ndef\n");
        // The caret is first put at 1, neither the start nor the end of the text, so that any jump
        // would show.
        view->execute(QsciScintillaBase::SCI_GOTOPOS, 1);
        view->showBigTextLineAddr(3000, 3008, UTF8_NOBOM, 5000);
        QCOMPARE(int(view->execute(QsciScintillaBase::SCI_GETCURRENTPOS)), 1);
        delete view;
    }
};

QTEST_MAIN(TstLineAddr)
#include "tst_lineaddr.moc"
