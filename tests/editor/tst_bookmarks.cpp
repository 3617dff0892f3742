// Bookmarks of the editing view: toggled by a click in their margin, walked
// with wrap-around, and the bookmarked lines cut, copied, pasted over,
// deleted, kept or inverted with exact bytes and one undo step; the caret
// position history.
#include "editorviews.h"

#include "mainwindow/mwvellox.h"

#include <QApplication>
#include <QClipboard>
#include <QtTest>

namespace {

using Sci = QsciScintillaBase;

// A NUL byte, multi-byte UTF-8, CR LF and LF, and a last line without a line end.
const QByteArray kFixture = QByteArray("alpha\r\n") + QByteArray("b\0eta\r\n", 7) + u8"γάμμα\n" + "delta\r\n" + u8"ε-last";

// Runs bookmark and caret history operations on a real, shown view and reads the outcome back as
// bytes, marked lines, caret position and clipboard text. Each test makes its own view here; the
// undo buffer is emptied after the text is set, so that any undo step found later comes from the
// operation under test. A null result means the window was never exposed, which is why callers
// verify the pointer first. Slots ending in `_data` supply the rows for the slot of the same name,
// which runs once per row with a fresh view.
std::unique_ptr<ScintillaEditView> undoableView(const QByteArray& bytes)
{
    auto view = shownView(bytes);
    if (view)
        view->execute(Sci::SCI_EMPTYUNDOBUFFER);
    return view;
}

// Reads by explicit length, so a NUL byte does not end the result and line ends are compared
// exactly.
QByteArray allBytes(ScintillaEditView& view)
{
    return view.rawBytes(0, view.execute(Sci::SCI_GETLENGTH));
}

// Walks the lines from the top, so the result is ascending and can be compared directly with a
// sorted list of zero-based lines.
QList<int> bookmarkedLines(ScintillaEditView& view)
{
    QList<int> lines;
    for (int line = 0; line < view.execute(Sci::SCI_GETLINECOUNT); ++line)
        if (view.bookmarkPresent(line))
            lines << line;
    return lines;
}

int caretLine(ScintillaEditView& view)
{
    return int(view.execute(Sci::SCI_LINEFROMPOSITION, view.execute(Sci::SCI_GETCURRENTPOS)));
}

// The size is passed because the text may contain a NUL, at which a plain C string would end.
QString text(const QByteArray& bytes)
{
    return QString::fromUtf8(bytes.constData(), bytes.size());
}

} // namespace

class TstBookmarks : public QObject {
    Q_OBJECT

private slots:
    // QTest calls this before the other slots, so the static flag is set before the first view is
    // created.
    void initTestCase()
    {
        MwVellox::s_showBookmark = true;
    }

    void marginClickTogglesTheLinesBookmark()
    {
        auto view = undoableView("one\ntwo\nthree\n");
        QVERIFY(view);
        const int margin0 = int(view->execute(Sci::SCI_GETMARGINWIDTHN, 0));
        QVERIFY(view->execute(Sci::SCI_GETMARGINWIDTHN, 1) > 0);
        const int lineHeight = int(view->execute(Sci::SCI_TEXTHEIGHT, 0));
        const int y = int(view->execute(Sci::SCI_POINTYFROMPOSITION, 0, view->execute(Sci::SCI_POSITIONFROMLINE, 1)))
                      + lineHeight / 2;

        // Margin 1 begins where margin 0 ends, so five pixels past that width lands in the
        // bookmark margin.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(margin0 + 5, y));
        QCOMPARE(bookmarkedLines(*view), QList<int>{1});
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(margin0 + 5, y));
        QCOMPARE(bookmarkedLines(*view), QList<int>{});
        // The line-number margin does not set bookmarks.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(margin0 / 2, y));
        QCOMPARE(bookmarkedLines(*view), QList<int>{});
    }

    void singleInstances()
    {
        auto view = undoableView("a\nb\n");
        QVERIFY(view);
        view->bookmarkAdd(1);
        view->bookmarkAdd(1);
        view->bookmarkDelete(1);
        QVERIFY(!view->bookmarkPresent(1));
        // Added twice by another path, removed by one delete.
        view->execute(Sci::SCI_MARKERADD, 0, 1);
        view->execute(Sci::SCI_MARKERADD, 0, 1);
        view->bookmarkDelete(0);
        QVERIFY(!view->bookmarkPresent(0));
    }

    void nextAndPreviousWrapAround_data()
    {
        QTest::addColumn<QList<int>>("marks");
        QTest::addColumn<int>("caret");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<int>("expected");
        QTest::newRow("forward") << QList<int>{2, 5, 8} << 2 << true << 5;
        QTest::newRow("forward from the last to the first") << QList<int>{2, 5, 8} << 8 << true << 2;
        QTest::newRow("forward past the last") << QList<int>{2, 5} << 7 << true << 2;
        QTest::newRow("backward") << QList<int>{2, 5, 8} << 8 << false << 5;
        QTest::newRow("backward from the first to the last") << QList<int>{2, 5, 8} << 2 << false << 8;
        // No line lies above 0, so the search wraps to the bottom and finds 6 before it comes back
        // to the caret's own mark.
        QTest::newRow("backward from line 0") << QList<int>{0, 6} << 0 << false << 6;
        QTest::newRow("single forward") << QList<int>{4} << 4 << true << 4;
        QTest::newRow("single backward") << QList<int>{4} << 4 << false << 4;
        QTest::newRow("none stays") << QList<int>{} << 3 << true << 3;
    }

    // The caret's own line counts last: with marks 2, 5 and 8 and the caret on 8, going forward
    // wraps to 2, while a single mark on 4 leads back to 4. With no marks the caret stays.
    void nextAndPreviousWrapAround()
    {
        QFETCH(QList<int>, marks);
        QFETCH(int, caret);
        QFETCH(bool, forward);
        QFETCH(int, expected);
        auto view = undoableView("0\n1\n2\n3\n4\n5\n6\n7\n8\n9");
        QVERIFY(view);
        for (int line : marks)
            view->bookmarkAdd(line);
        view->execute(Sci::SCI_GOTOLINE, caret);
        view->bookmarkNext(forward);
        QCOMPARE(caretLine(*view), expected);
    }

    void markedLineOperations_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QList<int>>("marks");
        QTest::addColumn<QByteArray>("clipboardBefore"); // null: no text on the clipboard
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<QByteArray>("clipboardAfter");
        QTest::addColumn<QList<int>>("marksAfter");

        // The length is given because the constructor would otherwise stop at the NUL and keep
        // only `b`.
        const QByteArray nul("b\0eta\r\n", 7);
        // The cut lines reach the clipboard in document order with their own line ends. The line
        // end of `delta` remains, so the text now finishes with an empty last line.
        QTest::newRow("cut") << "cut" << QList<int>{1, 4} << QByteArray("x") << QByteArray("alpha\r\n" u8"γάμμα\n" "delta\r\n")
                             << (nul + u8"ε-last") << QList<int>{};
        // The text stays as it is, but the clipboard does not: the `x` is replaced by empty text.
        QTest::newRow("cut without bookmarks") << "cut" << QList<int>{} << QByteArray("x") << kFixture << QByteArray("")
                                               << QList<int>{};
        QTest::newRow("copy") << "copy" << QList<int>{1, 2} << QByteArray("x") << kFixture << (nul + u8"γάμμα\n")
                              << QList<int>{1, 2};
        const QByteArray pasted("X\0y\r\nz", 6);
        // A bookmark stays with the end of its line, here the last line of the pasted text.
        QTest::newRow("paste") << "paste" << QList<int>{1, 4} << pasted
                               << (QByteArray("alpha\r\n") + pasted + "\r\n" u8"γάμμα\n" "delta\r\n" + pasted) << pasted
                               << QList<int>{2, 6};
        QTest::newRow("paste without text") << "paste" << QList<int>{1} << QByteArray() << kFixture << QByteArray()
                                            << QList<int>{1};
        QTest::newRow("delete") << "delete" << QList<int>{0, 4} << QByteArray("x")
                                << (nul + u8"γάμμα\n" "delta\r\n") << QByteArray("x") << QList<int>{};
        // The last line has no line end: it loses its text, the line end above stays.
        QTest::newRow("keep") << "keep" << QList<int>{1, 3} << QByteArray("x") << (nul + "delta\r\n") << QByteArray("x")
                              << QList<int>{0, 1};
        // Only the marks change, so this row also expects that there is nothing to undo.
        QTest::newRow("invert") << "invert" << QList<int>{1, 3} << QByteArray("x") << kFixture << QByteArray("x")
                                << QList<int>{0, 2, 4};
    }

    void markedLineOperations()
    {
        QFETCH(QString, operation);
        QFETCH(QList<int>, marks);
        QFETCH(QByteArray, clipboardBefore);
        QFETCH(QByteArray, expected);
        QFETCH(QByteArray, clipboardAfter);
        QFETCH(QList<int>, marksAfter);

        auto view = undoableView(kFixture);
        QVERIFY(view);
        // The fixture went in through a QString; this makes sure the NUL and the mixed line ends
        // survived before an operation is blamed for a difference.
        QCOMPARE(allBytes(*view), kFixture);
        for (int line : marks)
            view->bookmarkAdd(line);
        // Null and empty differ here: a null value clears the clipboard, while an empty one would
        // be set as text.
        if (clipboardBefore.isNull())
            QApplication::clipboard()->clear();
        else
            QApplication::clipboard()->setText(text(clipboardBefore));

        // The flag of deleteMarkedLines picks the side: true removes the marked lines, false the
        // unmarked ones.
        if (operation == "cut")
            view->cutMarkedLines();
        else if (operation == "copy")
            view->copyMarkedLines();
        else if (operation == "paste")
            view->pasteToMarkedLines();
        else if (operation == "delete")
            view->deleteMarkedLines(true);
        else if (operation == "keep")
            view->deleteMarkedLines(false);
        else
            view->inverseMarks();

        QCOMPARE(allBytes(*view), expected);
        QCOMPARE(QApplication::clipboard()->text(), clipboardAfter.isNull() ? QString() : text(clipboardAfter));
        QCOMPARE(bookmarkedLines(*view), marksAfter);

        // One undo step brings back every byte.
        QCOMPARE(view->execute(Sci::SCI_CANUNDO) != 0, expected != kFixture);
        view->execute(Sci::SCI_UNDO);
        QCOMPARE(allBytes(*view), kFixture);
        // Nothing may be left after a single undo, so an operation that touches several lines has
        // to group its edits into one step.
        QCOMPARE(view->execute(Sci::SCI_CANUNDO), 0);
    }

    void rangeTextKeepsBytesAfterANul()
    {
        auto view = undoableView(kFixture);
        QVERIFY(view);
        QCOMPARE(view->getGenericTextAsQString(7, 14), text(QByteArray("b\0eta\r\n", 7)));
        QCOMPARE(view->getGenericTextAsQString(5, 5), QString());
        QCOMPARE(view->getMarkedLine(4), QString::fromUtf8(u8"ε-last"));
    }

    void positionHistory()
    {
        auto view = undoableView(QByteArray(100, 'x'));
        QVERIFY(view);
        // Lets events still queued from showing and filling the view arrive now, before the
        // history is fed by hand.
        QTest::qWait(0);
        // Position 0 right after construction is where the history starts.
        view->slot_linePosChanged(0, 0);
        QVERIFY(!view->gotoPrePos());
        QVERIFY(!view->gotoNextPos());

        // Feeds the positions straight to the slot, more of them than the history keeps.
        for (int pos = 1; pos <= 40; ++pos)
            view->slot_linePosChanged(0, pos);
        // The caret moves reach the history through the queued signal after the
        // repaint, as in use.
        auto jump = [&view](bool back) {
            // The result is taken before the repaint and the event loop run, so it reports the
            // jump itself. The queued caret signal must not add a new entry, or the walk below
            // would lose its sequence.
            const bool moved = back ? view->gotoPrePos() : view->gotoNextPos();
            view->viewport()->repaint();
            QCoreApplication::processEvents();
            return moved;
        };
        // From 40 there are 28 steps back, 39 down to 12; the older positions 0 to 11 have been
        // dropped, so the next step is refused.
        for (int expected = 39; expected >= 12; --expected) {
            QVERIFY(jump(true));
            QCOMPARE(int(view->execute(Sci::SCI_GETCURRENTPOS)), expected);
        }
        QVERIFY(!jump(true));
        // The same 28 steps lead forward again to 40, which shows that going back discarded none
        // of the later positions.
        for (int expected = 13; expected <= 40; ++expected) {
            QVERIFY(jump(false));
            QCOMPARE(int(view->execute(Sci::SCI_GETCURRENTPOS)), expected);
        }
        QVERIFY(!jump(false));
    }
};

QTEST_MAIN(TstBookmarks)
#include "tst_bookmarks.moc"
