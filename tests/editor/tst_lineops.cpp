// Case conversions, duplicate lines, blank lines and line sorting on text
// with NUL bytes, multi-byte and non-BMP characters and mixed line ends; the
// sort and duplicate removal beside sort, tac and awk on the same lines.
#include "editor/scintillaeditview.h"
#include "testsupport.h"
#include "tools/sorters.h"

#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

using Base = QsciScintillaBase;

// A literal with its NUL bytes.
template <int N>
QByteArray lit(const char (&s)[N])
{
    // N counts the terminating NUL of the literal, hence N - 1. Passing the bare pointer would cut
    // the text at its first NUL.
    return QByteArray(s, N - 1);
}

template <int N>
QString ulit(const char (&s)[N])
{
    // The size is in UTF-8 bytes, not characters: "é" counts as two.
    return QString::fromUtf8(s, N - 1);
}

QString u8(const QByteArray& bytes)
{
    return QString::fromUtf8(bytes.constData(), bytes.size());
}

// The bytes pass through a QString, so they have to be valid UTF-8; anything else would arrive as
// U+FFFD. Tests with other bytes start from an empty view and use insertAt.
std::unique_ptr<ScintillaEditView> viewWith(const QByteArray& bytes)
{
    auto view = std::make_unique<ScintillaEditView>(nullptr, 0);
    view->initForMode();
    view->setText(u8(bytes));
    return view;
}

// Reads by the length the component reports, so NUL bytes do not end the result early.
QByteArray bytesOf(const ScintillaEditView& view)
{
    return view.rawBytes(0, long(view.execute(Base::SCI_GETLENGTH)));
}

// Lines without their line ends, as the component counts them.
QList<QByteArray> linesOf(const QByteArray& text)
{
    QList<QByteArray> lines;
    int start = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r')
            continue;
        lines.append(text.mid(start, i - start));
        // CR LF is one line end. Without this step "a\r\nb" would give an empty line between "a"
        // and "b".
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // The rest after the last line end is a line too, even when empty: "a\n" gives "a" and "".
    lines.append(text.mid(start));
    return lines;
}

// Brings lines into a fixed order, so that two lists can be compared for the same lines with the
// same number of repeats, whatever order a sort gave them.
QList<QByteArray> sorted(QList<QByteArray> lines)
{
    std::sort(lines.begin(), lines.end());
    return lines;
}

QList<int> bookmarkedLines(const ScintillaEditView& view)
{
    QList<int> lines;
    const int count = int(view.execute(Base::SCI_GETLINECOUNT));
    for (int line = 0; line < count; ++line) {
        // SCI_MARKERGET returns a bit mask with one bit per marker number; 2 is the bit of marker
        // 1, which the view uses for bookmarks.
        if (view.execute(Base::SCI_MARKERGET, static_cast<unsigned long>(line)) & 2)
            lines.append(line);
    }
    return lines;
}

// Runs a shell command over a file holding the bytes and returns its output.
QByteArray oracle(const QString& command, const QByteArray& input)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("in.txt");
    // The message is returned as if it were the command's output, so the caller's comparison fails
    // and shows it.
    if (!testsupport::writeBytes(path, input))
        return "cannot write the oracle's input";
    QByteArray out;
    testsupport::run("sh", {"-c", command + " '" + path + "'"}, &out);
    return out;
}

// 200 lines of a few letters, NUL bytes among them, many repeated.
QByteArray generatedLines()
{
    QByteArray text;
    // A fixed seed gives the same 200 lines on each run, and unsigned arithmetic wraps at 32 bits
    // by rule. The first step yields 3554416254: its top four bits are 13, so the length is 1 + 13
    // % 4 = 2, and the two picks are 3 and 4, giving "Zc".
    quint32 seed = 12345;
    for (int i = 0; i < 200; ++i) {
        seed = seed * 1103515245u + 12345u;
        const int length = 1 + int(seed >> 28) % 4;
        QByteArray line;
        // The literal has five characters with the NUL among them, so the index runs from 0 to 4.
        // Lines have at least one byte, thus none of them equals the empty line after the last
        // line end.
        for (int k = 0; k < length; ++k)
            line += "ab\0Zc"[(seed >> (8 + 3 * k)) % 5];
        text += line + '\n';
    }
    return text;
}

} // namespace

// QtTest keeps column values in QVariant, so addColumn and QFETCH need the enum registered as a
// metatype, outside any function and before the first use.
Q_DECLARE_METATYPE(TextCaseType)

class TestLineOps : public QObject {
    Q_OBJECT

private slots:
    void caseTable_data()
    {
        QTest::addColumn<TextCaseType>("type");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        // These letters lie above U+FFFF and take two UTF-16 units. A conversion that goes unit by
        // unit would miss them.
        const QString deseretSmall = QString::fromUcs4(U"\U00010428");
        const QString deseretCapital = QString::fromUcs4(U"\U00010400");
        const QString mixed = ulit("ab\0c éÖ ") + deseretSmall + "x 1";
        QTest::newRow("upper") << CASE_UPPER << mixed
                               << ulit("AB\0C ÉÖ ") + deseretCapital + "X 1";
        QTest::newRow("lower") << CASE_LOWER << mixed
                               << ulit("ab\0c éö ") + deseretSmall + "x 1";
        // A word starts after a blank, a hyphen or a NUL, but not after an apostrophe or a digit:
        // "o'neil" becomes "O'neil" and "3rd" stays. The Deseret letter counts as a letter, so the
        // "AB" behind it is lowered as the rest of its word.
        QTest::newRow("proper") << CASE_PROPER
                                << ulit("hello wORLD don't o'neil élan ") + deseretSmall
                                       + ulit("AB 3rd x-y\0z")
                                << ulit("Hello World Don't O'neil Élan ") + deseretCapital
                                       + ulit("ab 3rd X-Y\0Z");
        // The dotless i takes two bytes and its capital "I" one, so the converted text is a byte
        // shorter. The selection checks in caseTable then need the new length, not the old one.
        QTest::newRow("proper, shorter in UTF-8") << CASE_PROPER << QString::fromUtf8("ıstanbul") << "Istanbul";
        // The blend raises the first letter and keeps the others, so "hELLO" becomes "HELLO" and
        // "mcDonald" keeps its "D". The "T" after the apostrophe is lowered all the same.
        QTest::newRow("proper blend") << CASE_PROPER_BLEND << "hELLO mcDonald don'T" << "HELLO McDonald Don't";
        const QString sentence = QString::fromUtf8("hELLO. world! éA? x3.14Y IS pi. i think i'm fine\n\nnext\nLINE");
        // The dot in "3.14" starts no sentence, since no blank follows it, and a lone "i" is
        // raised wherever it stands. A blank line starts a sentence, while a single line end does
        // not, so "LINE" becomes "line".
        QTest::newRow("sentence") << CASE_SENTENCE << sentence
                                  << QString::fromUtf8("Hello. World! Éa? X3.14y is pi. I think I'm fine\n\nNext\nline");
        QTest::newRow("sentence blend") << CASE_SENTENCE_BLEND << sentence
                                        << QString::fromUtf8("HELLO. World! ÉA? X3.14Y IS pi. I think I'm fine\n\nNext\nLINE");
        QTest::newRow("sentence after two CR") << CASE_SENTENCE << "one\r\rtwo\rthree" << "One\r\rTwo\rthree";
        QTest::newRow("invert") << CASE_INVERT << QString::fromUtf8("aBc 1éÖ") + deseretSmall + deseretCapital
                                << QString::fromUtf8("AbC 1Éö") + deseretCapital + deseretSmall;
    }

    // Through the view, on the whole document: the NUL byte and what follows
    // it stay, and one undo restores the bytes.
    void caseTable()
    {
        QFETCH(TextCaseType, type);
        QFETCH(QString, before);
        QFETCH(QString, after);
        auto view = viewWith(before.toUtf8());
        view->execute(Base::SCI_SELECTALL);
        view->convertSelectedTextTo(type);
        QCOMPARE(bytesOf(*view), after.toUtf8());
        // The selection must cover the converted text, so that another conversion can follow at
        // once, also when the length has changed.
        QCOMPARE(view->execute(Base::SCI_GETSELECTIONSTART), 0);
        QCOMPARE(view->execute(Base::SCI_GETSELECTIONEND), view->execute(Base::SCI_GETLENGTH));
        view->undo();
        QCOMPARE(bytesOf(*view), before.toUtf8());

        // These types are also checked on a plain string, without selection or undo. Upper and
        // lower are covered through the view alone.
        if (type != CASE_UPPER && type != CASE_LOWER) {
            QString text = before;
            view->changeCase(type, text);
            QCOMPARE(text, after);
        }
    }

    void randomCase()
    {
        const QString before = ulit("mIxEd é\0ö 12 ") + QString::fromUcs4(U"\U00010428");
        QString text = before;
        std::srand(7);
        ScintillaEditView view;
        view.changeCase(CASE_RANDOM, text);
        // The result is random, so the test checks what must hold for any outcome: lowered, both
        // texts are equal, and characters that are no letters stay the same.
        QCOMPARE(text.toLower(), before.toLower());
        // Compares whole code points, since the last letter would be split into two halves in
        // UTF-16.
        const QVector<uint> in = before.toUcs4();
        const QVector<uint> out = text.toUcs4();
        QCOMPARE(out.size(), in.size());
        for (int i = 0; i < in.size(); ++i) {
            if (!QChar::isLetter(in[i]))
                QCOMPARE(out[i], in[i]);
        }
    }

    // Each selection of a rectangle is converted on its own; text between the
    // pieces stays as it was.
    void caseOfRectangle()
    {
        // A rectangle is measured in pixels: the view must be laid out, and
        // equal lines give equal columns in any font.
        auto view = viewWith("abc def\nabc def\n");
        view->resize(400, 200);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        // A line takes 8 bytes, so 4 is the "d" of the first line and 15 the end of the second.
        // The rectangle has the pieces 4 to 7 and 12 to 15; converting 4 to 15 in one go would
        // also change the second "abc".
        view->execute(Base::SCI_SETRECTANGULARSELECTIONANCHOR, 4);
        view->execute(Base::SCI_SETRECTANGULARSELECTIONCARET, 15);
        QVERIFY(view->execute(Base::SCI_SELECTIONISRECTANGLE));
        view->convertSelectedTextTo(CASE_INVERT);
        QCOMPARE(bytesOf(*view), QByteArray("abc DEF\nabc DEF\n"));
        QCOMPARE(view->execute(Base::SCI_GETSELECTIONS), 2);
        QCOMPARE(view->execute(Base::SCI_GETSELECTIONNSTART, 1), 12);
        QCOMPARE(view->execute(Base::SCI_GETSELECTIONNEND, 1), 15);
        // One undo must take back both pieces together.
        view->undo();
        QCOMPARE(bytesOf(*view), QByteArray("abc def\nabc def\n"));
    }

    void emptySelectionChangesNothing()
    {
        auto view = viewWith("abc");
        view->execute(Base::SCI_GOTOPOS, 1);
        view->convertSelectedTextTo(CASE_PROPER);
        QCOMPARE(bytesOf(*view), QByteArray("abc"));
        // This holds only if filling the view in viewWith leaves no undo step behind either.
        QVERIFY(!view->execute(Base::SCI_CANUNDO));
    }

    void duplicates_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("selFrom"); // -1: no selection
        QTest::addColumn<int>("selTo");
        QTest::addColumn<QByteArray>("removed");
        QTest::addColumn<QList<int>>("bookmarked");

        QTest::newRow("third repeats first, fifth second")
            << QByteArray("one\ntwo\none\nthree\ntwo") << -1 << 0 << QByteArray("one\ntwo\nthree") << QList<int>{2, 4};
        QTest::newRow("case differs: both stay") << QByteArray("a\nA\na\n") << -1 << 0 << QByteArray("a\nA\n")
                                                 << QList<int>{2};
        QTest::newRow("four lines, last two repeat the first")
            << QByteArray("x\ny\nx\nx") << -1 << 0 << QByteArray("x\ny") << QList<int>{2, 3};
        // After the NUL the lines differ; mixed line ends neither merge nor split lines.
        QTest::newRow("NUL bytes and mixed line ends")
            << lit("b\na\0x\r\nb\nc\ra\0y\na\0x\nd") << -1 << 0
            << lit("b\na\0x\r\nc\ra\0y\nd") << QList<int>{2, 5};
        QTest::newRow("part of the document keeps its last line end")
            << QByteArray("k\nk\nz\nk\n") << 0 << 4 << QByteArray("k\nz\nk\n") << QList<int>{1};
        QTest::newRow("selection within one line") << QByteArray("k\nk\n") << 0 << 1 << QByteArray("k\nk\n")
                                                   << QList<int>{};
    }

    void duplicates()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, selFrom);
        QFETCH(int, selTo);
        QFETCH(QByteArray, removed);
        QFETCH(QList<int>, bookmarked);

        auto view = viewWith(text);
        // Without a selection the whole document is worked on; -1 must not reach SCI_SETSEL as a
        // position.
        if (selFrom >= 0)
            view->execute(Base::SCI_SETSEL, static_cast<unsigned long>(selFrom), selTo);
        // Marking runs first and must leave the text alone; the removal then works on the same
        // view and selection.
        view->bookmarkDuplicateLines();
        QCOMPARE(bookmarkedLines(*view), bookmarked);
        QCOMPARE(bytesOf(*view), text);

        view->removeAnyDuplicateLines();
        QCOMPARE(bytesOf(*view), removed);
        // Nothing merged or dropped: the distinct lines are the same.
        QList<QByteArray> distinct;
        for (const QByteArray& line : linesOf(text))
            if (!distinct.contains(line))
                distinct.append(line);
        // Holds just for the whole document: with a selection, repeats outside it remain in the
        // text.
        if (selFrom < 0)
            QCOMPARE(linesOf(removed), distinct);
        // When nothing was removed there is no step to undo.
        if (removed != text) {
            view->undo();
            QCOMPARE(bytesOf(*view), text);
        }
    }

    void duplicatesBesideAwk()
    {
        const QByteArray text = generatedLines();
        auto view = viewWith(text);
        view->removeAnyDuplicateLines();
        // The awk program prints a line when its count is still 0, that is the first time it
        // appears. This is the rule the view follows as well: the first copy stays in its place.
        QCOMPARE(bytesOf(*view), oracle("awk '!seen[$0]++'", text));
    }

    void vecRemoveDuplicatesKeepsFirst()
    {
        QList<QString> lines{"b", "a", "B", "b", ulit("a\0x"), ulit("a\0y"),
                             ulit("a\0x")};
        // The function shortens the list in place and returns the new size: of seven entries the
        // second "b" and the second "a\0x" go. "B" stays, as case counts, and so do the texts that
        // differ after the NUL.
        QCOMPARE(vecRemoveDuplicates(lines), 5);
        QCOMPARE(lines, (QList<QString>{"b", "a", "B", ulit("a\0x"), ulit("a\0y")}));
    }

    void sortBesideTools_data()
    {
        QTest::addColumn<int>("kind"); // 0 ascending, 1 descending, 2 reversed
        QTest::addColumn<QString>("command");
        // LC_ALL=C makes sort compare bytes, so "Z" (90) comes before "a" (97). The order of
        // another locale would not match the sorter's.
        QTest::newRow("ascending") << 0 << "LC_ALL=C sort";
        QTest::newRow("descending") << 1 << "LC_ALL=C sort -r";
        QTest::newRow("reversed") << 2 << "tac";
    }

    // The last line sorted is the one before the document's empty last line,
    // as the tools see the file.
    void sortBesideTools()
    {
        QFETCH(int, kind);
        QFETCH(QString, command);
        const QByteArray text = generatedLines();
        auto view = viewWith(text);
        // The 200 lines end with a line end, so the component counts 201. Less 2 gives 199, the
        // index of the last line with text; one more would sort the empty line in as well.
        const unsigned long last = static_cast<unsigned long>(view->execute(Base::SCI_GETLINECOUNT)) - 2;
        std::unique_ptr<ISorter> sorter;
        if (kind == 2)
            sorter = std::make_unique<ReverseSorter>(false, 0, 0);
        else
            sorter = std::make_unique<LexicographicSorter>(kind == 1, 0, 0);
        // Groups whatever the sort does into one step, so that the single undo below restores the
        // whole text.
        view->execute(Base::SCI_BEGINUNDOACTION);
        view->sortLines(0, last, sorter.get());
        view->execute(Base::SCI_ENDUNDOACTION);
        QCOMPARE(bytesOf(*view), oracle(command, text));
        view->undo();
        QCOMPARE(bytesOf(*view), text);
    }

    void sortMixed_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("kind"); // 0 ascending, 1 descending, 2 reversed, 3 ignoring case
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<QByteArray>("expected");
        // Line ends stay in place; the texts move.
        const QByteArray mixed = lit("b\r\na\0y\nc\ra\0x");
        // The sorted texts are "a\0x", "a\0y", "b" and "c", while the ends stay CR LF, LF, CR and
        // none from top to bottom. The file's mix of line ends is thus the same after a sort.
        QTest::newRow("ascending") << mixed << 0 << 0 << 3 << lit("a\0x\r\na\0y\nb\rc");
        QTest::newRow("descending") << mixed << 1 << 0 << 3 << lit("c\r\nb\na\0y\ra\0x");
        QTest::newRow("reversed") << mixed << 2 << 0 << 3 << lit("a\0x\r\nc\na\0y\rb");
        QTest::newRow("part keeps its line end") << QByteArray("b\na\nc") << 0 << 0 << 1 << QByteArray("a\nb\nc");
        QTest::newRow("ignoring case") << QByteArray("b\nA\nc\n") << 3 << 0 << 2 << QByteArray("A\nb\nc\n");
        // Capital letters sort first because their codes are lower: "B" is 66 and "a" is 97.
        QTest::newRow("upper before lower") << QByteArray("a\nB") << 0 << 0 << 1 << QByteArray("B\na");
        QTest::newRow("one line does nothing") << QByteArray("b\na") << 0 << 1 << 1 << QByteArray("b\na");
    }

    void sortMixed()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, kind);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QByteArray, expected);
        auto view = viewWith(text);
        std::unique_ptr<ISorter> sorter;
        if (kind == 2)
            sorter = std::make_unique<ReverseSorter>(false, 0, 0);
        else if (kind == 3)
            sorter = std::make_unique<LexicographicCaseInsensitiveSorter>(false, 0, 0);
        else
            sorter = std::make_unique<LexicographicSorter>(kind == 1, 0, 0);
        view->sortLines(first, last, sorter.get());
        const QByteArray after = bytesOf(*view);
        QCOMPARE(after, expected);
        // Even where the order is right, this catches a line lost, doubled or joined with its
        // neighbour.
        QCOMPARE(sorted(linesOf(after)), sorted(linesOf(text)));
        if (after != text) {
            view->undo();
            QCOMPARE(bytesOf(*view), text);
        }
    }

    // Bytes that are no UTF-8 (only raw insertions put them in a document)
    // survive a sort, and a case conversion leaves them alone.
    void bytesThatAreNoUtf8()
    {
        auto view = viewWith("");
        // 0xFF and 0xFE never occur in UTF-8, so they go in as raw bytes. The third line holds EF
        // BF BD, the valid encoding of U+FFFD, which is also what decoding puts in place of bad
        // bytes.
        view->insertAt(lit("b\xff\na\xfe\nc\xef\xbf\xbd"), 0, 0);
        LexicographicSorter sorter(false, 0, 0);
        view->sortLines(0, 2, &sorter);
        QCOMPARE(bytesOf(*view), lit("a\xfe\nb\xff\nc\xef\xbf\xbd"));
        // With bad bytes in the selection nothing is converted, not even the letters around them,
        // since writing decoded text back would replace those bytes.
        view->execute(Base::SCI_SELECTALL);
        view->convertSelectedTextTo(CASE_UPPER);
        QCOMPARE(bytesOf(*view), lit("a\xfe\nb\xff\nc\xef\xbf\xbd"));
        // The two lines before take 3 bytes each, so "c" is at 6 and U+FFFD ends at 10. Here the
        // selection is valid UTF-8 and is converted: finding U+FFFD after decoding does not prove
        // that the bytes were bad.
        view->execute(Base::SCI_SETSEL, 6, 10); // "c" and a real U+FFFD
        view->convertSelectedTextTo(CASE_UPPER);
        QCOMPARE(bytesOf(*view), lit("a\xfe\nb\xff\nC\xef\xbf\xbd"));
    }

    void sortedAlreadyRecordsNothing()
    {
        auto view = viewWith("a\nb\nc\n");
        LexicographicSorter sorter(false, 0, 0);
        view->sortLines(0, 2, &sorter);
        // The lines are in order already, so the sort must not write the same text back, which
        // would leave an undo step and mark the document as changed.
        QVERIFY(!view->execute(Base::SCI_CANUNDO));
    }

    void blankLines_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("eolMode");
        QTest::addColumn<int>("caretLine");
        QTest::addColumn<bool>("above");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<int>("newCaretLine");
        QTest::newRow("above line 0") << QByteArray("a\nb") << 2 << 0 << true << QByteArray("\na\nb") << 0;
        QTest::newRow("above line 1") << QByteArray("a\nb") << 2 << 1 << true << QByteArray("a\n\nb") << 1;
        QTest::newRow("below the last line") << QByteArray("a\nb") << 2 << 1 << false << QByteArray("a\nb\n") << 2;
        QTest::newRow("below line 0, CR LF") << QByteArray("a\r\nb") << 0 << 0 << false
                                            << QByteArray("a\r\n\r\nb") << 1;
        // The previous line's LF is shorter than the document's CR LF.
        QTest::newRow("above after a shorter line end") << QByteArray("a\nb") << 0 << 1 << true
                                                       << QByteArray("a\r\n\nb") << 1;
    }

    void blankLines()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, eolMode);
        QFETCH(int, caretLine);
        QFETCH(bool, above);
        QFETCH(QByteArray, expected);
        QFETCH(int, newCaretLine);
        auto view = viewWith(text);
        view->execute(Base::SCI_SETEOLMODE, static_cast<unsigned long>(eolMode));
        view->execute(Base::SCI_GOTOLINE, static_cast<unsigned long>(caretLine));
        if (above)
            view->insertNewLineAboveCurrentLine(true);
        else
            view->insertNewLineBelowCurrentLine(true);
        QCOMPARE(bytesOf(*view), expected);
        const long caret = long(view->execute(Base::SCI_GETCURRENTPOS));
        QCOMPARE(view->execute(Base::SCI_LINEFROMPOSITION, static_cast<unsigned long>(caret)), newCaretLine);
        // The caret has to stand exactly at the start of the new line, not just somewhere in it.
        QCOMPARE(view->execute(Base::SCI_POSITIONFROMLINE, static_cast<unsigned long>(newCaretLine)), caret);
    }

    void selectionLinesRange()
    {
        auto view = viewWith("l0\nl1\nl2\nl3\n");
        view->execute(Base::SCI_SETSEL, 4, 9); // middle of line 1 to the start of line 3
        QCOMPARE(view->getSelectionLinesRange(), (QPair<quint64, quint64>(1, 2)));
        view->execute(Base::SCI_SETSEL, 3, 3);
        QCOMPARE(view->getSelectionLinesRange(), (QPair<quint64, quint64>(1, 1)));
        view->execute(Base::SCI_SETSELECTION, 1, 0);
        view->execute(Base::SCI_ADDSELECTION, 12, 6);
        QCOMPARE(view->getSelectionLinesRange(1), (QPair<quint64, quint64>(2, 3)));
        QCOMPARE(view->getSelectionLinesRange(5), (QPair<quint64, quint64>(2, 3))); // the main one
    }

    void eolString_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("eol");
        QTest::newRow("crlf") << 0 << "\r\n";
        QTest::newRow("cr") << 1 << "\r";
        QTest::newRow("lf") << 2 << "\n";
    }

    void eolString()
    {
        QFETCH(int, mode);
        QFETCH(QString, eol);
        auto view = viewWith("");
        view->execute(Base::SCI_SETEOLMODE, static_cast<unsigned long>(mode));
        QCOMPARE(view->getEOLString(), eol);
    }

    void byteWrappers()
    {
        auto view = viewWith("ab");
        // Goes in at offset 1, between "a" and "b"; the next call adds at the end, which makes six
        // bytes with two NULs.
        view->insertCharsFrom(1, lit("\0x"));
        view->appandGenericText(lit("\0y"));
        QCOMPARE(bytesOf(*view), lit("a\0xb\0y"));
        // Six bytes of text and one for a terminator. The comparison gives the length itself,
        // since the text holds NULs.
        char buffer[7] = {};
        view->getText(buffer, 0, 6);
        QCOMPARE(QByteArray(buffer, 6), lit("a\0xb\0y"));
        view->execute(Base::SCI_SETSEL, 0, 1);
        view->replaceSelWith("Z");
        QCOMPARE(bytesOf(*view), lit("Z\0xb\0y"));
    }
};

QTEST_MAIN(TestLineOps)
#include "tst_lineops.moc"
