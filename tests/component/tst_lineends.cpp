// Line-end conversion through the widget: the bytes it leaves, one undo step
// back to the exact old bytes, and what is bound to lines and positions kept.
#include "qsciscintillaext.h"

#include <QtTest>

#include <Qsci/qscilexercpp.h>

namespace {

using Sci = QsciScintillaBase;

// Reads by length, so a NUL byte doesn't end the result early.
QByteArray bytesOf(const QsciScintillaExt& view)
{
    return view.rawBytes(0, view.SendScintilla(Sci::SCI_GETLENGTH));
}

// Fills the view with exact bytes, then drops the undo history and marks the text as saved. The
// conversion is then the one step that can be undone, and the modified flag tells whether it
// changed anything.
void load(QsciScintillaExt& view, const QByteArray& bytes)
{
    view.SendScintilla(Sci::SCI_CLEARALL);
    // The explicit length carries NUL bytes into the document.
    view.SendScintilla(Sci::SCI_APPENDTEXT, static_cast<unsigned long>(bytes.size()), bytes.constData());
    view.SendScintilla(Sci::SCI_EMPTYUNDOBUFFER);
    view.SendScintilla(Sci::SCI_SETSAVEPOINT);
}

} // namespace

// The tests go from exact bytes in small texts, through what is attached to lines and positions,
// to a large document.
class TestLineEnds : public QObject
{
    Q_OBJECT

private slots:
    void converts_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("LF to CR LF") << QByteArray("a\nb\n") << int(Sci::SC_EOL_CRLF) << QByteArray("a\r\nb\r\n");
        QTest::newRow("CR LF to LF") << QByteArray("a\r\nb") << int(Sci::SC_EOL_LF) << QByteArray("a\nb");
        // Two line ends in a row must stay two: four bytes become two CRs, and the empty line
        // between them survives.
        QTest::newRow("CR LF to CR") << QByteArray("a\r\n\r\nb") << int(Sci::SC_EOL_CR) << QByteArray("a\r\rb");
        QTest::newRow("mixed to LF") << QByteArray("a\rb\r\nc\nd") << int(Sci::SC_EOL_LF) << QByteArray("a\nb\nc\nd");
        QTest::newRow("LF then CR is two ends") << QByteArray("a\n\rb") << int(Sci::SC_EOL_CRLF)
                                                << QByteArray("a\r\n\r\nb");
        // The lengths are given because the data starts with NUL: é takes two bytes, so there are
        // 7 before and 6 after, when CR LF has shrunk to CR. The lone 0xFF isn't valid UTF-8 and
        // must come through untouched.
        QTest::newRow("NUL and UTF-8 kept") << QByteArray("\0é\n\xff\r\n", 7) << int(Sci::SC_EOL_CR)
                                            << QByteArray("\0é\r\xff\r", 6);
        QTest::newRow("no line end") << QByteArray("abc") << int(Sci::SC_EOL_CRLF) << QByteArray("abc");
        QTest::newRow("empty") << QByteArray() << int(Sci::SC_EOL_LF) << QByteArray();
    }

    void converts()
    {
        QFETCH(QByteArray, before);
        QFETCH(int, mode);
        QFETCH(QByteArray, after);
        QsciScintillaExt view;
        load(view, before);
        view.SendScintilla(Sci::SCI_CONVERTEOLS, static_cast<unsigned long>(mode));
        QCOMPARE(bytesOf(view), after);
        // A text with nothing to convert must stay unmodified; otherwise the document would ask to
        // be saved for no change.
        QCOMPARE(view.SendScintilla(Sci::SCI_GETMODIFY) != 0, before != after);
        // No step was recorded, so there is nothing to undo.
        if (before == after)
            return;
        view.SendScintilla(Sci::SCI_UNDO);
        QCOMPARE(bytesOf(view), before);
        // Nothing is left after a single undo, so the whole conversion was one step.
        QVERIFY(!view.SendScintilla(Sci::SCI_CANUNDO));
    }

    // Bookmarks, mark colours, the selection and a folded block stay where they were.
    void keepsLineState()
    {
        QsciScintillaExt view;
        view.setFolding(QsciScintilla::BoxedTreeFoldStyle);
        QsciLexerCPP lexer;
        view.setLexer(&lexer);
        load(view, "int f()\n{\n  return 1;\n}\nint g;\nint h;\n");
        view.SendScintilla(Sci::SCI_MARKERADD, 4UL, 1L);
        const int indicator = 22;
        // SCI_INDICATORFILLRANGE works on the current indicator, so this has to be chosen first.
        view.SendScintilla(Sci::SCI_SETINDICATORCURRENT, static_cast<unsigned long>(indicator));
        view.SendScintilla(Sci::SCI_INDICATORFILLRANGE, view.positionFromLineIndex(5, 4), 1L); // "h"
        view.setSelection(4, 4, 5, 4);
        view.SendScintilla(Sci::SCI_COLOURISE, 0UL, -1L);
        view.SendScintilla(Sci::SCI_FOLDLINE, 1UL, static_cast<long>(Sci::SC_FOLDACTION_CONTRACT));
        QVERIFY(!view.SendScintilla(Sci::SCI_GETLINEVISIBLE, 2UL));

        view.SendScintilla(Sci::SCI_CONVERTEOLS, static_cast<unsigned long>(Sci::SC_EOL_CRLF));

        QCOMPARE(bytesOf(view), QByteArray("int f()\r\n{\r\n  return 1;\r\n}\r\nint g;\r\nint h;\r\n"));
        // The search takes a mask of markers, so marker 1 is bit 1.
        QCOMPARE(view.SendScintilla(Sci::SCI_MARKERNEXT, 0UL, 1L << 1), 4L);
        // Looked up again because the byte position has moved: five line ends before it each
        // gained a CR, so 35 becomes 40.
        const long h = view.positionFromLineIndex(5, 4);
        QCOMPARE(view.SendScintilla(Sci::SCI_INDICATORVALUEAT, static_cast<unsigned long>(indicator), h), 1L);
        // Together with the checks around it, this shows that the mark still covers exactly one
        // byte and hasn't spread.
        QCOMPARE(view.SendScintilla(Sci::SCI_INDICATOREND, static_cast<unsigned long>(indicator), h), h + 1);
        QCOMPARE(view.SendScintilla(Sci::SCI_INDICATORVALUEAT, static_cast<unsigned long>(indicator), h - 1), 0L);
        int lineFrom, indexFrom, lineTo, indexTo;
        view.getSelection(&lineFrom, &indexFrom, &lineTo, &indexTo);
        QCOMPARE(QList<int>({lineFrom, indexFrom, lineTo, indexTo}), QList<int>({4, 4, 5, 4}));
        QVERIFY(!view.SendScintilla(Sci::SCI_GETLINEVISIBLE, 2UL));
        // The lexer is declared after the view and so is destroyed first; it is detached before
        // that happens.
        view.setLexer(nullptr);
    }

    // A long document converts in one pass; the stock way took minutes here.
    void longDocument()
    {
        QByteArray text;
        for (int i = 0; i < 200000; ++i)
            text += "line " + QByteArray::number(i) + '\n';
        QsciScintillaExt view;
        load(view, text);
        view.SendScintilla(Sci::SCI_CONVERTEOLS, static_cast<unsigned long>(Sci::SC_EOL_CRLF));
        // The text ends with a line break, so an empty last line is counted too.
        QCOMPARE(view.SendScintilla(Sci::SCI_GETLINECOUNT), 200001L);
        // replace() edits in place, so it works on a copy; the original is needed for the check
        // after the undo.
        QCOMPARE(bytesOf(view), QByteArray(text).replace("\n", "\r\n"));
        view.SendScintilla(Sci::SCI_UNDO);
        QCOMPARE(bytesOf(view), text);
    }
};

// These tests use a real widget, so they need the application object this macro creates.
QTEST_MAIN(TestLineEnds)
#include "tst_lineends.moc"
