// Editing a quick-text document across its blocks, checked against a plain
// string after every step: insertions, Backspace and Delete at CR LF and
// surrogate pairs across block ends, deletions over many blocks, pastes that
// split a block, undo and redo; then the saved file against the string.
#include "quickviewfixture.h"

#include "files/bigfilewriter.h"

#include <QClipboard>
#include <QRandomGenerator>
#include <QtTest>

using namespace testsupport;
using namespace quicktext;

namespace {

// A caret may stand anywhere but between CR and LF or inside a surrogate pair.
bool validCaret(const QString& text, int at)
{
    // Both ends are valid, and leaving here keeps the index pair at - 1 and at inside the string
    // below. Positions outside the text also pass, so a caller has to check the range itself.
    if (at <= 0 || at >= text.size())
        return true;
    // In "ab\r\ncd" position 3 is refused, while 2 and 4 are accepted.
    if (text.at(at - 1) == QLatin1Char('\r') && text.at(at) == QLatin1Char('\n'))
        return false;
    return !(text.at(at - 1).isHighSurrogate() && text.at(at).isLowSurrogate());
}

// Characters that one deletion takes before or after a position.
int unitBefore(const QString& text, int at)
{
    // The pair is looked for only with two characters before the position. In "ab\r\ncd" position
    // 4 gives 2 and position 2 gives 1.
    if (at >= 2 && ((text.at(at - 2) == QLatin1Char('\r') && text.at(at - 1) == QLatin1Char('\n'))
                    || (text.at(at - 2).isHighSurrogate() && text.at(at - 1).isLowSurrogate())))
        return 2;
    // At the start the result is 0, so removing that many characters leaves the string as it is.
    return at > 0 ? 1 : 0;
}

// Mirror of unitBefore: it looks at the characters at and at + 1, and gives 0 at the end of the
// text.
int unitAfter(const QString& text, int at)
{
    if (at + 1 < text.size() && ((text.at(at) == QLatin1Char('\r') && text.at(at + 1) == QLatin1Char('\n'))
                                 || (text.at(at).isHighSurrogate() && text.at(at + 1).isLowSurrogate())))
        return 2;
    return at < text.size() ? 1 : 0;
}

// Counts the line ends among the first at characters. CR LF counts once, at its LF, and a CR
// without an LF counts by itself.
int lineEndsBefore(const QString& text, int at)
{
    int n = 0;
    for (int i = 0; i < at; ++i) {
        // The next character is read even when it lies at or beyond at, so a CR cut off from its
        // LF is not counted: "a\r\nb" gives 0 for at 2 and 1 for at 3.
        const bool loneCr = text.at(i) == QLatin1Char('\r') && (i + 1 >= text.size() || text.at(i + 1) != '\n');
        n += text.at(i) == QLatin1Char('\n') || loneCr;
    }
    return n;
}

} // namespace

// The tests share one temporary folder, and each writes files under names of its own there.
// Positions are counted in QString characters, so an emoji takes two.
class TstCoreEditViewEdit : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void randomEditsMatchAString_data()
    {
        QTest::addColumn<quint32>("seed");
        // Fixed seeds make a failing step repeatable: the same seed draws the same text and the
        // same operations.
        for (quint32 seed : {2024u, 2027u, 2029u})
            QTest::newRow(qPrintable(QString("seed %1").arg(seed))) << seed;
    }
    void randomEditsMatchAString()
    {
        QFETCH(quint32, seed);
        QString source;
        // One generator makes the text and then the steps. An added or dropped draw changes
        // everything that follows for each seed.
        QRandomGenerator rnd(seed);
        for (int i = 0; i < 1500; ++i) {
            source += lines(1, 100 + i, rnd.bounded(3) ? "\r\n" : "\n", 90);
            // This places surrogate pairs throughout the text, in 41 of the 1500 rounds (i = 0,
            // 37, up to 1480).
            if (i % 37 == 0)
                source += QString::fromUtf8(u8"😀x\n");
        }
        const QString path = writeFile(m_dir, "edit.txt", source.toUtf8());
        QuickView q(path, 2048);
        QVERIFY(q.opened && q.model->blockNum() > 30);
        // From here on each edit is made twice, once in the view and once in this string.
        QString ref = q.text();
        QCOMPARE(ref, source);
        // Whole documents, newest last: undone holds the states that undo must bring back, redone
        // those that redo must.
        QList<QString> undone, redone;
        const QStringList pieces = {"a", "xyz ", "\r\n", "\n", QString::fromUtf8(u8"é"), QString::fromUtf8(u8"😀"),
                                    "\t", "line\r\nnext", QString::fromUtf8(u8"中文 ")};

        // Draws positions until one is a valid caret. The block branch takes a block after the
        // first and steps back 0 to 2 characters from its start, which can fall inside a CR LF or
        // a pair, or below 0; such draws are repeated. It relies on the view and the string being
        // equal at this point.
        auto pickCaret = [&]() {
            int at;
            do {
                // Block ends half of the time: that is where the blocks meet.
                if (rnd.bounded(2) && q.model->blockNum() > 1)
                    at = q.blockStart(1 + int(rnd.bounded(q.model->blockNum() - 1))) - int(rnd.bounded(3));
                else
                    at = int(rnd.bounded(ref.size() + 1));
            } while (at < 0 || at > ref.size() || !validCaret(ref, at));
            return at;
        };

        for (int step = 0; step < 700; ++step) {
            // Kept from before the operation, since this is the state an undo of it has to
            // restore.
            const QString before = ref;
            // Of ten values, three insert, one each goes to Backspace, Delete, selection delete,
            // large paste and redo, and two undo.
            const int op = int(rnd.bounded(10));
            bool edit = true;
            if (op <= 2) {
                const int at = pickCaret();
                const QString piece = pieces.at(int(rnd.bounded(pieces.size())));
                q.caretAt(at);
                q.view->addLargeTextAtCorrentPos(piece);
                ref.insert(at, piece);
            } else if (op == 3) {
                const int at = pickCaret();
                q.caretAt(at);
                q.view->delCharBack();
                // Measured on the string before it changes, because the removal would shift the
                // characters being looked at.
                const int n = unitBefore(ref, at);
                ref.remove(at - n, n);
            } else if (op == 4) {
                const int at = pickCaret();
                q.caretAt(at);
                q.view->deleteOneCharAtCurrentPosForward();
                ref.remove(at, unitAfter(ref, at));
            } else if (op == 5) {
                int a = pickCaret(), b = pickCaret();
                if (a > b)
                    std::swap(a, b);
                // A span over 20000 characters becomes an empty one, so that single steps do not
                // eat up most of the document.
                if (b - a > 20000)
                    b = a;
                while (b > a && !validCaret(ref, b))
                    --b;
                q.caretAt(a);
                // The caret serves to turn a string position into block, row and column. This end
                // has to be read before the caret moves on to b.
                const CharPostion_ from = q.view->cursorPosition();
                q.caretAt(b);
                const CharPostion_ to = q.view->cursorPosition();
                q.view->setSelRange(from.block, from.row, from.column, to.block, to.row, to.column);
                q.view->onDelete();
                // With an empty selection onDelete acts like the Delete key and takes one unit
                // after the caret.
                if (a == b)
                    ref.remove(a, unitAfter(ref, a));
                else
                    ref.remove(a, b - a);
            } else if (op == 6) {
                const int at = pickCaret();
                QString big;
                // Lines are added until the text is longer than one block may be, so the paste
                // cannot fit into the block at the caret.
                while (big.size() <= q.model->maxBlockChars)
                    big += lines(1, quint32(step), "\r\n", 120);
                QApplication::clipboard()->setText(big);
                q.caretAt(at);
                q.view->onPaste();
                ref.insert(at, big);
            } else if (op <= 8) {
                edit = false;
                // Nothing to undo in the view must mean nothing left in the list either. The step
                // ends here, as the document has not changed.
                if (!q.view->canUndo()) {
                    QVERIFY(undone.isEmpty());
                    continue;
                }
                q.view->undo();
                // The current state moves to redone and the last one of undone takes its place:
                // with undone [A] and the text B, redone gets B and the text becomes A.
                redone.append(ref);
                ref = undone.takeLast();
            } else {
                edit = false;
                // No check is needed here: the comparison at the end of each full step already
                // ties canRedo to the list.
                if (!q.view->canRedo())
                    continue;
                q.view->redo();
                undone.append(ref);
                ref = redone.takeLast();
            }
            if (edit) {
                redone.clear();
                // A change of the blocks leaves nothing to undo.
                if (q.model->getUndoStack()->count() == 0)
                    undone.clear();
                else if (before != ref)
                    undone.append(before);
            }
            QCOMPARE(q.view->canRedo(), !redone.isEmpty());
            q.settle(0);
            QVERIFY2(q.text() == ref, qPrintable(QString("step %1, operation %2").arg(step).arg(op)));
            // Every block begins on the file line its text says.
            int line = 0, offset = 0;
            for (int b = 0; b < q.model->blockNum(); ++b) {
                QVERIFY2(q.view->getBlockPhysicalStartLineNum(b) == line,
                         qPrintable(QString("step %1, operation %2, block %3: %4, not %5")
                                        .arg(step)
                                        .arg(op)
                                        .arg(b)
                                        .arg(q.view->getBlockPhysicalStartLineNum(b))
                                        .arg(line)));
                // The block is fetched before its text is read, because a released block holds a
                // null text pointer.
                const int length = q.model->getBlockContent(b, true)->text.load()->size();
                // One character past the block is included so that a CR at its end can see an LF
                // in the next block. A block "ab\r" followed by "\n" adds 0 here, and the next
                // block adds the 1.
                line += lineEndsBefore(ref.mid(offset, length + 1), length);
                offset += length;
            }
        }

        const QString saved = m_dir.filePath("edit-saved.txt");
        const QString expected = writeFile(m_dir, "edit-expected.txt", ref.toUtf8());
        BigFileWriter writer(saved);
        // Starts at -1, so the later comparison with 0 also shows that writeTo has set it.
        int lossy = -1;
        QString error;
        // The order is begin, write, commit; a failure stops the chain and leaves its reason in
        // error.
        QVERIFY2(writer.begin(0, &error) && q.model->writeTo(writer, q.model->code, nullptr, lossy, &error)
                     && writer.commit(&error),
                 qPrintable(error));
        QCOMPARE(lossy, 0);
        QCOMPARE(run("cmp", {saved, expected}), 0);
    }

    // One character deletions take a CR LF or a surrogate pair whole, also
    // where a block ends.
    void deletionUnits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("at");
        QTest::addColumn<bool>("backward");
        QTest::addColumn<QString>("after");
        QTest::newRow("Backspace after CR LF") << "ab\r\ncd\n" << 4 << true << "abcd\n";
        QTest::newRow("Delete before CR LF") << "ab\r\ncd\n" << 2 << false << "abcd\n";
        // The emoji takes positions 1 and 2, so 3 is the caret right after it.
        QTest::newRow("Backspace after a pair") << QString::fromUtf8(u8"a😀b\n") << 3 << true << "ab\n";
        QTest::newRow("Delete before a pair") << QString::fromUtf8(u8"a😀b\n") << 1 << false << "ab\n";
        // At either end of the text there is no unit to take, and the document must stay the same.
        QTest::newRow("Backspace at the start") << "ab\n" << 0 << true << "ab\n";
        QTest::newRow("Delete at the end") << "ab\n" << 3 << false << "ab\n";
    }
    void deletionUnits()
    {
        QFETCH(QString, text);
        QFETCH(int, at);
        QFETCH(bool, backward);
        QFETCH(QString, after);
        QuickView q(writeFile(m_dir, "units.txt", text.toUtf8()), 0);
        QVERIFY(q.opened);
        q.caretAt(at);
        if (backward)
            q.view->delCharBack();
        else
            q.view->deleteOneCharAtCurrentPosForward();
        QCOMPARE(q.text(), after);
    }

    // Caret moves step over a surrogate pair.
    void caretOverPairs()
    {
        QuickView q(writeFile(m_dir, "pairs.txt", QString::fromUtf8(u8"a😀b\n").toUtf8()), 0);
        QVERIFY(q.opened);
        // The caret starts at column 1, just before the pair, so one step right must reach 3 and
        // not 2.
        q.view->setCursorCharPos({0, 1, 0}, true);
        q.view->moveCursorRight();
        QCOMPARE(q.view->cursorPosition().column, 3);
        q.view->moveCursorLeft();
        QCOMPARE(q.view->cursorPosition().column, 1);
    }

    // Deleting the whole document leaves one empty block with the caret at its start.
    void deleteEverything()
    {
        QuickView q(writeFile(m_dir, "all.txt", lines(600, 3).toUtf8()), 2048);
        QVERIFY(q.opened && q.model->blockNum() > 5);
        const int last = q.model->getLastBlockId();
        // The end is given as the row after the last one of the last block, at column 0, so that
        // the last row is selected whole.
        q.view->setSelRange(0, 0, 0, last, q.view->getBlockEverLineFromCache(last)->size(), 0);
        q.view->onDelete();
        QCOMPARE(q.text(), QString());
        QCOMPARE(q.model->blockNum(), 1);
        QCOMPARE(q.view->cursorPosition().block, 0);
        QCOMPARE(q.view->cursorPosition().row, 0);
        QCOMPARE(q.view->cursorPosition().column, 0);
        QVERIFY(!q.view->canUndo());
        // The emptied document must still accept typing.
        QTest::keyClicks(q.view, "new");
        QCOMPARE(q.text(), QString("new"));
    }

    // A block typed past its limit is split: the caret stays after the typed
    // text, the file lines go on without a gap, and nothing is left to undo.
    void typingSplitsABlock()
    {
        QuickView q(writeFile(m_dir, "split.txt", lines(200, 8).toUtf8()), 2048);
        QVERIFY(q.opened);
        const int blocks = q.model->blockNum();
        q.caretAt(10);
        QString piece;
        // The piece alone reaches the limit, and the text already in the block takes it over.
        while (piece.size() < q.model->maxBlockChars)
            piece += "typed\r\n";
        QString expected = q.text();
        expected.insert(10, piece);
        QVERIFY(q.view->addLargeTextAtCorrentPos(piece));
        QCOMPARE(q.text(), expected);
        QVERIFY(q.model->blockNum() > blocks);
        QVERIFY(!q.view->canUndo());
        const CharPostion_ caret = q.view->cursorPosition();
        // The caret may now be in a later block, so its place in the document is that block's
        // start plus its offset within the block.
        QCOMPARE(q.blockStart(caret.block) + q.view->getAbsolutePositionFromCache(
                     q.view->getBlockEverLineFromCache(caret.block), caret.row, caret.column),
                 10 + piece.size());
        for (int b = 0; b < q.model->blockNum(); ++b)
            QCOMPARE(q.view->getBlockPhysicalStartLineNum(b), lineEndsBefore(expected, q.blockStart(b)));
    }
};

// The test class is declared in a source file, so the moc output has to be included below for its
// meta-object to be built.
QTEST_MAIN(TstCoreEditViewEdit)
#include "tst_coreeditview_edit.moc"
