// Line and block comments with each language's symbols, the selection kept on
// the same text, and folding by level in a brace language and in python.
#include "editor/scintillaeditview.h"

#include <QtTest>

#include <memory>

namespace {

using Base = QsciScintillaBase;

// The calls a table row can ask for; run() maps them. The last two go through the view's comment()
// by command id instead of calling the comment function directly.
enum Op { Toggle, Add, Remove, Block, Unblock, Command24, Command26 };

// '@' marks the anchor and '|' the caret; without '@' the selection is empty.
// The fixtures are ASCII, so characters are bytes.
struct Marked {
    QString text;
    int anchor = -1;
    int caret = -1;
};

// Turns a marked fixture into plain text and two positions. Whichever mark comes second is one too
// far right, because the first is still in the string: in "|a\nb@" the '@' is at 4 and the anchor
// becomes 3. The '|' has to be present, otherwise the caret comes out as -1.
Marked parse(QString s)
{
    Marked m;
    const int at = s.indexOf('@');
    const int bar = s.indexOf('|');
    m.caret = at >= 0 && at < bar ? bar - 1 : bar;
    m.anchor = at < 0 ? m.caret : (at < bar ? at : at - 1);
    // The marks go only after both indexes have been taken, since each removal shifts what follows
    // it.
    s.remove('@');
    s.remove('|');
    m.text = s;
    return m;
}

// The reverse of parse(), so that a failed comparison shows the marks in place. The mark further
// right is inserted first; the other order would push the second position off by one.
QString render(ScintillaEditView& view)
{
    QString text = view.text();
    const int caret = int(view.execute(Base::SCI_GETCURRENTPOS));
    const int anchor = int(view.execute(Base::SCI_GETANCHOR));
    if (anchor == caret)
        return text.insert(caret, '|');
    if (anchor > caret)
        return text.insert(anchor, '@').insert(caret, '|');
    return text.insert(caret, '|').insert(anchor, '@');
}

std::unique_ptr<ScintillaEditView> viewFor(int lexerId, const QString& text)
{
    auto view = std::make_unique<ScintillaEditView>(nullptr, 0);
    view->initForMode();
    view->setLexer(ScintillaEditView::createLexer(lexerId, QString(), false, -1));
    view->setText(text);
    return view;
}

bool run(ScintillaEditView& view, Op op)
{
    // There is no default label, so a compiler that checks switches over an enum can point out an
    // Op that has no case. The return at the end is there for values outside the enum.
    switch (op) {
    case Toggle:
        return view.doBlockComment(COMMENT_TOGGLE);
    case Add:
        return view.doBlockComment(COMMENT_ADD);
    case Remove:
        return view.doBlockComment(COMMENT_REMOVE);
    case Block:
        return view.doStreamComment();
    case Unblock:
        return view.undoStreamComment(true);
    case Command24:
        return view.comment(24);
    case Command26:
        return view.comment(26);
    }
    return false;
}

// Language ids in the form createLexer() takes them.
constexpr int cpp = 2;
constexpr int python = 21;
constexpr int css = 19;
constexpr int fortran77 = 58;

} // namespace

Q_DECLARE_METATYPE(Op)

class TestComments : public QObject {
    Q_OBJECT

private slots:
    // Each row holds the text with its marks before and after, and the value the call itself
    // returns.
    void comments_data()
    {
        QTest::addColumn<int>("lexer");
        QTest::addColumn<Op>("op");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("result");

        QTest::newRow("c++ caret only") << cpp << Toggle << "in|t a;\n" << "// in|t a;\n" << true;
        // The selection ends at column 0 of l5 and covers none of its characters, so that line is
        // left out.
        QTest::newRow("c++ ends at a line start") << cpp << Toggle << "l0\nl1\nl2@x\nl3\nl4\n|l5\n"
                                                  << "l0\nl1\n// l2@x\n// l3\n// l4\n|l5\n" << true;
        // Each line is judged by itself, so one toggle uncomments a and c and comments b. The
        // blank behind the symbol goes if there is one, and "//c" without it works too.
        QTest::newRow("c++ mixed block, line by line") << cpp << Toggle << "@// a\nb\n//c\n|"
                                                       << "@a\n// b\nc\n|" << true;
        QTest::newRow("c++ caret before anchor") << cpp << Toggle << "|a\nb@\n" << "// |a\n// b@\n" << true;
        // Neither the empty line nor the one made of three blanks receives a symbol.
        QTest::newRow("c++ blank lines untouched") << cpp << Toggle << "@a\n\n   \nb|" << "// @a\n\n   \n// b|"
                                                   << true;
        QTest::newRow("c++ a single slash is no comment") << cpp << Toggle << "/x|" << "// /x|" << true;
        // The anchor stands between the two slashes that are removed, so it lands where they were,
        // in front of the a.
        QTest::newRow("c++ indented, selection inside the symbol") << cpp << Toggle << "  /@/ a|" << "  @a|"
                                                                   << true;
        QTest::newRow("c++ add comments commented lines again") << cpp << Add << "// a|" << "// // a|" << true;
        // Nothing to remove is reported as false; the undo in comments() then has to leave the
        // text as it is.
        QTest::newRow("c++ remove without comments") << cpp << Remove << "a|\n" << "a|\n" << false;
        QTest::newRow("command 24") << cpp << Command24 << "x|" << "// x|" << true;
        // The symbol goes behind the indentation of each line, and the anchor moves with the text
        // it stood before.
        QTest::newRow("python at the indentation") << python << Toggle << "@def f():\n    return 1\n|"
                                                   << "# @def f():\n    # return 1\n|" << true;
        QTest::newRow("python uncomment") << python << Toggle << "@# def f():\n    #return 1|"
                                          << "@def f():\n    return 1|" << true;
        // Python has no block symbols, so the command that removes a block comment removes the
        // line comment instead. The next row shows the same fallback for adding one.
        QTest::newRow("python del block falls back to lines") << python << Command26 << "# a|\n" << "a|\n"
                                                              << true;
        QTest::newRow("python has no block comment") << python << Block << "a|" << "# a|" << true;
        // The symbol is put in column 0, in front of the six blanks, and not at the indentation as
        // in python.
        QTest::newRow("fortran77 in column 0") << fortran77 << Toggle << "      x = 1|\n" << "C       x = 1|\n"
                                               << true;
        QTest::newRow("fortran77 back") << fortran77 << Toggle << "C       x = 1|\n" << "      x = 1|\n" << true;
        // Without a line comment symbol, each line is wrapped in a block comment of its own,
        // behind its indentation and before its line end.
        QTest::newRow("css wraps each line") << css << Toggle << "@a {}\n  b {}\n|"
                                             << "/* @a {} */\n  /* b {} */\n|" << true;
        QTest::newRow("css unwraps each line") << css << Toggle << "@/* a {} */\n  /*b {}*/\n|"
                                               << "@a {}\n  b {}\n|" << true;
        QTest::newRow("block around the selection") << cpp << Block << "int @a = 1|;" << "int /* @a = 1| */;"
                                                    << true;
        // With an empty selection the whole line is taken without its indentation, and its text is
        // selected afterwards.
        QTest::newRow("block of the caret line") << cpp << Block << "    foo();|\n" << "    /* @foo();| */\n"
                                                 << true;
        QTest::newRow("unblock around the caret") << cpp << Unblock << "a /* b| */ c" << "a b| c" << true;
        // Both comments within the selection are removed, not just the one nearest the caret.
        QTest::newRow("unblock two inside the selection") << cpp << Unblock << "@/* a */ x /* b */|"
                                                          << "@a x b|" << true;
        QTest::newRow("unblock without a comment") << cpp << Unblock << "a = b;|" << "a = b;|" << false;
        // One blank next to the closing symbol goes with it. The second blank belongs to the text
        // and stays.
        QTest::newRow("unblock keeps inner spaces") << cpp << Unblock << "/*|x  */" << "|x " << true;
    }

    void comments()
    {
        QFETCH(int, lexer);
        QFETCH(Op, op);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(bool, result);
        const Marked m = parse(before);
        auto view = viewFor(lexer, m.text);
        // The anchor is the first argument and the caret the second, so a selection made backwards
        // stays backwards.
        view->execute(Base::SCI_SETSEL, static_cast<unsigned long>(m.anchor), m.caret);

        QCOMPARE(run(*view, op), result);
        QCOMPARE(render(*view), after);
        // The whole change is one undo step.
        view->undo();
        QCOMPARE(view->text(), m.text);
    }

    // Three reasons for a refusal: a read-only document, a view without a lexer (-1) and a
    // language that has no comment symbols.
    void refused_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<int>("lexer");
        QTest::newRow("read-only") << true << cpp;
        QTest::newRow("no lexer") << false << -1;
        QTest::newRow("json has no symbols") << false << 56;
    }

    void refused()
    {
        QFETCH(bool, readOnly);
        QFETCH(int, lexer);
        auto view = viewFor(cpp, "a\nb\n");
        view->setLexer(lexer < 0 ? nullptr : ScintillaEditView::createLexer(lexer, QString(), false, -1));
        // Set after the text has been put in.
        view->setReadOnly(readOnly);
        view->selectAll();
        // The ids of the block and line commands: each has to return false and leave the text
        // alone.
        for (int id : {24, 25, 26})
            QVERIFY(!view->comment(id));
        QCOMPARE(view->text(), QString("a\nb\n"));
    }

    // Expanded flags of the given lines after a fold command.
    void folding_data()
    {
        // The level is counted from 0, so the rows named level 1 pass 0. The lists hold line
        // numbers of fold headers: those that must close, and those of the other level that must
        // stay open.
        QTest::addColumn<int>("lexer");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("level");
        QTest::addColumn<QList<int>>("folded");
        QTest::addColumn<QList<int>>("open");

        const QString braces = "void f() {\n    if (x) {\n        y();\n    }\n}\nvoid g() {\n    z();\n}\n";
        QTest::newRow("c++ level 1") << cpp << braces << 0 << QList<int>{0, 5} << QList<int>{1};
        QTest::newRow("c++ level 2") << cpp << braces << 1 << QList<int>{1} << QList<int>{0, 5};
        const QString py = "def a():\n    if x:\n        pass\n    return 1\n"
                           "class B:\n    def m(self):\n        pass\n";
        QTest::newRow("python level 1") << python << py << 0 << QList<int>{0, 4} << QList<int>{1, 5};
        QTest::newRow("python level 2") << python << py << 1 << QList<int>{1, 5} << QList<int>{0, 4};
    }

    void folding()
    {
        QFETCH(int, lexer);
        QFETCH(QString, text);
        QFETCH(int, level);
        QFETCH(QList<int>, folded);
        QFETCH(QList<int>, open);
        auto view = viewFor(lexer, text);
        auto expanded = [&](int line) { return view->execute(Base::SCI_GETFOLDEXPANDED, line) != 0; };
        // The second round has to leave the same state as the first: collapse() sets the folds and
        // does not toggle them.
        for (int twice = 0; twice < 2; ++twice) {
            view->collapse(level, false);
            for (int line : folded)
                QVERIFY2(!expanded(line), qPrintable(QString("line %1 stays open").arg(line)));
            for (int line : open)
                QVERIFY2(expanded(line), qPrintable(QString("line %1 was folded").arg(line)));
        }
        // The flag of the header alone is not enough; the line below it must really be hidden.
        QVERIFY(!view->execute(Base::SCI_GETLINEVISIBLE, static_cast<unsigned long>(folded.first() + 1)));
        view->collapse(level, true);
        for (int line : folded)
            QVERIFY(expanded(line));
        QVERIFY(view->execute(Base::SCI_GETLINEVISIBLE, static_cast<unsigned long>(folded.first() + 1)));
    }

    void foldOneLine()
    {
        auto view = viewFor(python, "def a():\n    x = 1\n    y = 2\n");
        QVERIFY(view->isFoldIndentBased());
        view->fold(2, false); // a line inside folds its header
        // isFolded() is true here while the line is open: it gives false after fold(2, false) and
        // true after fold(2, true), in the same sense as the flag of fold() and collapse().
        QVERIFY(!view->isFolded(0));
        view->fold(2, true);
        QVERIFY(view->isFolded(0));
        // Opening a fold that is already open leaves it open.
        view->fold(2, true);
        QVERIFY(view->isFolded(0));
    }
};

QTEST_MAIN(TestComments)
#include "tst_comments.moc"
