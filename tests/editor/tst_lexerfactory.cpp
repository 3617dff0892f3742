// The lexer factory: every language id of the table with its class, tag, id
// and comment symbols; ids without a lexer; user-language names that cannot
// name a file; and what a view does when it takes a lexer.
#include "editor/scintillaeditview.h"
#include "langs/styleset.h"
#include "qscilexerext.h"

#include <Qsci/qscilexercpp.h>

#include <QtTest>

#include <memory>

namespace {

using Base = QsciScintillaBase;

// Packs a colour the way Scintilla returns it, with red in the low byte, so that the results of
// SCI_STYLEGETFORE and SCI_STYLEGETBACK compare directly. QColor(40, 41, 42) becomes 40 + 41 * 256
// + 42 * 65536 = 0x2A2928.
long bgr(const QColor& c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

// Wraps the raw pointer of the factory in a unique_ptr, so a failing check, which returns from the
// test early, still frees the lexer. For an id or name without a lexer the pointer is null.
std::unique_ptr<QsciLexer> create(int id, const QString& name = QString())
{
    return std::unique_ptr<QsciLexer>(ScintillaEditView::createLexer(id, name, false, -1));
}

} // namespace

class TestLexerFactory : public QObject {
    Q_OBJECT

private slots:
    // The skin is static state that all views and lexers share, so it is set once before the first
    // test.
    void initTestCase() { StyleSet::setSkin(0); }
    // QtTest calls this after each test function and each data row, also after a failed one. A
    // style id changed by one test therefore cannot reach the next.
    void cleanup() { StyleSet::m_curStyleId = 0; }

    void everyRow_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("language"); // the settings section: which class was made
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<QByteArray>("end");
        // Adds one row named after id and tag, such as "2 cpp", so that a failure names the
        // language. The columns must be streamed in the order in which they were added above.
        auto row = [](int id, const char* tag, const char* language, const char* line, const char* start,
                      const char* end) {
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(id).arg(tag))) << id << QString(tag) << QString(language)
                                                                             << QByteArray(line) << QByteArray(start)
                                                                             << QByteArray(end);
        };
        // Comment symbols go with the id, not with the class made: php and html both give an
        // "HTML" lexer, yet php expects the C-style symbols and html the markup ones.
        row(0, "php", "HTML", "//", "/*", "*/");
        row(1, "c", "C++", "//", "/*", "*/");
        row(2, "cpp", "C++", "//", "/*", "*/");
        row(3, "csharp", "C#", "//", "/*", "*/");
        row(4, "objc", "C++", "//", "/*", "*/");
        row(5, "java", "Java", "//", "/*", "*/");
        row(6, "rc", "C++", "//", "/*", "*/");
        row(7, "html", "HTML", "", "<!--", "-->");
        row(8, "xml", "XML", "", "<!--", "-->");
        row(9, "makefile", "Makefile", "#", "", "");
        row(10, "pascal", "Pascal", "//", "{", "}");
        row(11, "batch", "Batch", "REM", "", "");
        row(12, "ini", "Properties", "#", "", "");
        row(15, "asp", "HTML", "", "<!--", "-->");
        row(16, "sql", "SQL", "--", "/*", "*/");
        row(17, "vb", "VB", "'", "", "");
        row(19, "css", "CSS", "", "/*", "*/");
        row(20, "perl", "Perl", "#", "", "");
        row(21, "python", "Python", "#", "", "");
        row(22, "lua", "Lua", "--", "--[[", "]]");
        row(23, "tex", "TeX", "%", "", "");
        row(24, "fortran", "Fortran", "!", "", "");
        row(25, "bash", "Bash", "#", "", "");
        row(26, "flash", "C++", "//", "/*", "*/");
        row(27, "nsis", "NSIS", ";", "/*", "*/");
        row(28, "tcl", "TCL", "#", "", "");
        row(29, "lisp", "Lisp", ";", "#|", "|#");
        // This id has a lexer but an empty tag. An empty result of getTagByLexerId therefore does
        // not mean that an id has no lexer; compare id 13, which has neither.
        row(31, "", "Assembler", ";", "", "");
        row(32, "diff", "Diff", "", "", "");
        row(33, "props", "Properties", "#", "", "");
        row(35, "ruby", "Ruby", "#", "=begin", "=end");
        row(37, "vhdl", "VHDL", "--", "", "");
        row(42, "verilog", "Verilog", "//", "/*", "*/");
        row(43, "matlab", "Matlab", "%", "%{", "%}");
        row(47, "cmake", "CMake", "#", "", "");
        row(48, "yaml", "YAML", "#", "", "");
        row(52, "powershell", "PowerShell", "#", "<#", "#>");
        row(53, "r", "R", "#", "", "");
        row(54, "jsp", "HTML", "", "<!--", "-->");
        row(55, "coffeescript", "CoffeeScript", "#", "###", "###");
        row(56, "json", "JSON", "", "", "");
        row(57, "javascript", "JavaScript", "//", "/*", "*/");
        row(58, "fortran77", "Fortran77", "C", "", "");
        row(61, "ihex", "Intel HEX", "", "", "");
        row(80, "rust", "Rust", "//", "/*", "*/");
        row(81, "spice", "Spice", "*", "", "");
        row(84, "typescript", "C++", "//", "/*", "*/");
        row(86, "markdown", "Markdown", "", "<!--", "-->");
        row(90, "idl", "IDL", "//", "/*", "*/");
        row(91, "go", "Go", "//", "/*", "*/");
        row(92, "AllGlobal", "Global", "", "", "");
        row(93, "log", "Log", "", "", "");
        row(94, "gcode", "G-code", ";", "(", ")");
        row(95, "apdl", "APDL", "!", "", "");
        row(96, "txt", "Text", "", "", "");
        row(97, "trn", "C++", "//", "/*", "*/");
    }

    void everyRow()
    {
        QFETCH(int, id);
        QFETCH(QString, tag);
        QFETCH(QString, language);
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, start);
        QFETCH(QByteArray, end);
        auto lexer = create(id);
        QVERIFY(lexer);
        // The lexer comes without a parent, so the caller owns it until a view or another object
        // adopts it; viewOwnsTheLexersHandedToIt follows what happens then.
        QVERIFY(!lexer->parent());
        // The tag, id and comment symbols live in the QsciLexerExt part of the lexer. of() has to
        // find that part before the comparisons below can read through the pointer.
        const QsciLexerExt* ext = QsciLexerExt::of(lexer.get());
        QVERIFY(ext);
        QCOMPARE(ext->lexerTag(), tag);
        QCOMPARE(ext->lexerId(), id);
        QCOMPARE(QString::fromLatin1(lexer->language()), language);
        QCOMPARE(ext->getCommentLineSymbol(), line);
        QCOMPARE(ext->getCommentStart(), start);
        QCOMPARE(ext->getCommentEnd(), end);
        QVERIFY(!ext->isUserDefineKeywords());
        // The static lookup by id must agree with the tag the lexer itself carries, since callers
        // can ask either one.
        QCOMPARE(ScintillaEditView::getTagByLexerId(id), tag);
    }

    void cppKeywordsAreCaseSensitive()
    {
        // These are the ids that expect the "C++" class in the table above, plus 202, the user
        // language built on it. The name matters for 202; everyRow creates the others without one.
        for (int id : {1, 2, 4, 6, 26, 84, 97, 202}) {
            auto lexer = create(id, QStringLiteral("mylang"));
            auto* cpp = qobject_cast<QsciLexerCPP*>(lexer.get());
            QVERIFY2(cpp, qPrintable(QString::number(id)));
            QVERIFY(cpp->caseSensitive());
        }
    }

    void idsWithoutLexer()
    {
        // Takes negative ids, gaps inside the table, the neighbours of the user-language ids and a
        // number far above them. 201 and 202 are left out because they do give a lexer once they
        // get a usable name.
        for (int id : {-1, -2, 13, 14, 18, 30, 34, 36, 38, 59, 60, 62, 79, 82, 83, 85, 87, 89, 98, 199, 200, 203, 1000})
            QVERIFY2(!create(id), qPrintable(QString::number(id)));
        // -1 has a tag of its own, "null", while the other ids tried here give an empty string.
        // That includes 201 and 202, whose tag is the name passed at creation and so cannot be
        // looked up by id.
        QCOMPARE(ScintillaEditView::getTagByLexerId(-1), QStringLiteral("null"));
        for (int id : {13, 200, 201, 202, -2})
            QCOMPARE(ScintillaEditView::getTagByLexerId(id), QString());
    }

    void userLanguages_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("made");
        QTest::newRow("text mother") << 201 << "mylang" << true;
        QTest::newRow("cpp mother") << 202 << "mylang" << true;
        // A dot is allowed inside a name. The row with ".." below is refused because a name of
        // nothing but dots means a folder.
        QTest::newRow("dots inside a name") << 201 << "my.lang" << true;
        QTest::newRow("empty") << 201 << "" << false;
        QTest::newRow("parent folder") << 201 << "../mylang" << false;
        QTest::newRow("only dots") << 202 << ".." << false;
        QTest::newRow("slash") << 202 << "a/b" << false;
        QTest::newRow("backslash") << 201 << "a\\b" << false;
        // The explicit length 3 keeps the NUL and the "b" after it. Without it the string would
        // end at the NUL, and the row would test the plain name "a".
        QTest::newRow("NUL") << 201 << QString::fromUtf8("a\0b", 3) << false;
    }

    void userLanguages()
    {
        QFETCH(int, id);
        QFETCH(QString, name);
        QFETCH(bool, made);
        auto lexer = create(id, name);
        QCOMPARE(bool(lexer), made);
        // A refused name gives a null lexer, so there is nothing further to inspect and the checks
        // below would dereference null.
        if (!made)
            return;
        const QsciLexerExt* ext = QsciLexerExt::of(lexer.get());
        QCOMPARE(ext->lexerTag(), name);
        QCOMPARE(ext->lexerId(), id);
        QVERIFY(ext->isUserDefineKeywords());
        // The id picks the class: 201 builds on the plain text lexer and 202 on the C++ one,
        // whatever the name is.
        QCOMPARE(QString::fromLatin1(lexer->language()), id == 201 ? QStringLiteral("Text") : QStringLiteral("C++"));
    }

    // Fold margin width and auto-indent by the lexer taken.
    void setLexerMargins_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("txtIndent");
        QTest::addColumn<int>("foldWidth");
        QTest::addColumn<bool>("autoIndent");
        QTest::newRow("cpp") << 2 << false << 14 << true;
        QTest::newRow("makefile, no folding") << 9 << false << 0 << true;
        QTest::newRow("plain text") << 96 << false << 0 << false;
        QTest::newRow("plain text with auto-indent") << 96 << true << 0 << true;
        // createLexer returns null for -1, so this row passes null to setLexer and expects the
        // fold margin closed and auto-indent off.
        QTest::newRow("none") << -1 << false << 0 << false;
    }

    void setLexerMargins()
    {
        QFETCH(int, id);
        QFETCH(bool, txtIndent);
        QFETCH(int, foldWidth);
        QFETCH(bool, autoIndent);
        // The flag is static. It is set before the lexers are taken and reset before the row's
        // comparisons, because a failing QCOMPARE leaves the function at once and would carry the
        // flag into later rows.
        ScintillaEditView::s_txtEnabelIndent = txtIndent;
        ScintillaEditView view(nullptr, 0);
        view.initForMode();
        // The view first takes a C++ lexer, which opens the fold margin to 14 pixels. A width of 0
        // afterwards then shows that the second setLexer closed the margin, not that it had never
        // been open.
        view.setLexer(ScintillaEditView::createLexer(2, QString(), false, -1));
        QCOMPARE(view.execute(Base::SCI_GETMARGINWIDTHN, 3), 14L);
        view.setLexer(ScintillaEditView::createLexer(id, QString(), false, -1));
        ScintillaEditView::s_txtEnabelIndent = false;
        QCOMPARE(view.execute(Base::SCI_GETMARGINWIDTHN, 3), long(foldWidth));
        QCOMPARE(view.autoIndent(), autoIndent);
    }

    void viewOwnsTheLexersHandedToIt()
    {
        auto view = std::make_unique<ScintillaEditView>(nullptr, 0);
        view->initForMode();
        // A QPointer turns null when its object is destroyed, which is how the checks below see
        // whether the view freed a lexer.
        QPointer<QsciLexer> first = ScintillaEditView::createLexer(2, QString(), false, -1);
        view->setLexer(first);
        QCOMPARE(first->parent(), view.get());
        // Freeing the old lexer before comparing it with the new one would destroy the very object
        // being set.
        view->setLexer(first); // the same lexer again stays
        QVERIFY(first);

        QObject keeper;
        QPointer<QsciLexer> kept = ScintillaEditView::createLexer(21, QString(), false, -1);
        // The lexer gets its parent before the view sees it, which marks it as someone else's. The
        // view must then let go of it without deleting it, and keeper frees it at the end of the
        // scope.
        kept->setParent(&keeper);
        view->setLexer(kept);
        QVERIFY(!first); // replaced: freed
        view->setLexer(nullptr);
        QVERIFY(kept); // another owner's lexer is left alone

        QPointer<QsciLexer> last = ScintillaEditView::createLexer(96, QString(), false, -1);
        view->setLexer(last);
        view.reset();
        QVERIFY(!last);
    }

    void globalStylesAroundALexer()
    {
        GLOBAL_STYLE_OPS* g = StyleSet::s_global_style;
        // The table is shared by the whole process, so entry 1 is copied before the test colours
        // go in and written back at the end.
        const GLOBAL_STYLE_OPS saved = g[1];
        g[1].fgColor = QColor(40, 41, 42);
        g[1].bgColor = QColor(43, 44, 45);
        ScintillaEditView view(nullptr, 0);
        view.initForMode();
        // Style 32 is Scintilla's default style and 33 its line number style. The checks tie entry
        // 1 of the table to the former and entry 9 to the latter.
        QCOMPARE(view.execute(Base::SCI_STYLEGETFORE, 32), bgr(g[1].fgColor));
        QCOMPARE(view.execute(Base::SCI_STYLEGETBACK, 32), bgr(g[1].bgColor));

        // With a lexer its own default style stands.
        auto* cpp = ScintillaEditView::createLexer(2, QString(), false, -1);
        view.setLexer(cpp);
        QCOMPARE(view.execute(Base::SCI_STYLEGETBACK, 32), bgr(cpp->defaultPaper()));
        // The entry changes after the view was set up, so style 33 can show the new colour only if
        // updateThemes reads the table again. The default paper must stay the lexer's through that
        // call.
        g[9].fgColor = QColor(50, 51, 52);
        view.updateThemes(cpp);
        QCOMPARE(view.execute(Base::SCI_STYLEGETFORE, 33), bgr(g[9].fgColor));
        QCOMPARE(view.execute(Base::SCI_STYLEGETBACK, 32), bgr(cpp->defaultPaper()));

        // Back to no lexer under skin 0: the entry's colours again.
        view.setLexer(nullptr);
        QCOMPARE(view.execute(Base::SCI_STYLEGETFORE, 32), bgr(g[1].fgColor));
        QCOMPARE(view.execute(Base::SCI_STYLEGETBACK, 32), bgr(g[1].bgColor));
        QCOMPARE(view.execute(Base::SCI_STYLEGETFORE, 33), bgr(g[9].fgColor));

        // Any other skin: the editor's text colour and paper too.
        StyleSet::m_curStyleId = 3;
        view.setLexer(ScintillaEditView::createLexer(2, QString(), false, -1));
        view.setLexer(nullptr);
        QCOMPARE(view.color(), g[1].fgColor);
        QCOMPARE(view.paper(), g[1].bgColor);
        g[1] = saved;
        StyleSet::setSkin(0);
    }
};

QTEST_MAIN(TestLexerFactory)
#include "tst_lexerfactory.moc"
