// Every lexer class of the language table: tag, language id, comment symbols,
// folding and the Scintilla lexer the stock widget runs; settings read from
// another language's section; user keywords; the component's own lexers.
#include "qscilexerbuiltin.h"
#include "qscilexergcode.h"
#include "qscilexerglobal.h"
#include "qscilexergo.h"
#include "qscilexerlog.h"
#include "qscilexerstockext.h"
#include "qscilexertext.h"
#include "qsciscintillaext.h"

#include <QtTest>

#include <functional>
#include <memory>

using Factory = std::function<QsciLexer*()>;
// QTest keeps each column value in a QVariant, so a std::function needs this registration before
// addColumn<Factory> and QFETCH(Factory, ...) compile. It specializes a Qt template and therefore
// has to stay at global scope, above the unnamed namespace.
Q_DECLARE_METATYPE(Factory)

namespace {

// Gives a function that builds a new T on each call. Table rows hold the function rather than a
// lexer, so construction happens inside the running test. The caller gets a raw pointer and must
// give it an owner.
template <class T>
Factory make()
{
    return [] { return new T; };
}

// A slash in the organization argument becomes a directory, so "mylang" ends up as
// vellox/userlang/mylang.ini below the user's settings directory. QSettings can't be copied or
// moved; returning it by value works because C++17 builds the result directly in the caller's
// variable.
QSettings userLanguageFile(const QString& name)
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("vellox/userlang/") + name);
}

} // namespace

// Two tests here are driven by tables whose rows carry a factory, and the rest build the lexers
// they need directly. The theme number is static state shared by the lexers, and two tests also
// write INI files.
class TestLexers : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and each data row, also when a check failed and
    // returned early. A test that stops while theme 8 is set therefore can't pass dark default
    // colours on to the next one.
    void cleanup() { QsciLexerExt::setCurThemes(0); }

    void everyLanguage_data()
    {
        QTest::addColumn<Factory>("factory");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("id");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<QByteArray>("end");
        QTest::addColumn<bool>("folds");
        QTest::addColumn<int>("scintillaLexer");
        // Columns are matched by position, so the stream order below must follow the addColumn
        // calls. An empty symbol means the language has no comment of that kind: "html" has a
        // start and an end but no line symbol.
        auto row = [](const char* name, Factory f, const char* tag, int id, const char* line, const char* start,
                      const char* end, bool folds, int scintilla) {
            QTest::newRow(name) << f << QString(tag) << id << QByteArray(line) << QByteArray(start) << QByteArray(end)
                                << folds << scintilla;
        };
        // The last number is what SCI_GETLEXER must return. Languages may share one: cpp, csharp,
        // java, javascript, idl and go all run on lexer 3. Zero is Scintilla's container lexer,
        // where the application does the styling itself, as for log, gcode and txt.
        row("html", make<QsciLexerHTMLExt>(), "html", 7, "", "<!--", "-->", true, 4);
        row("cpp", make<QsciLexerCPPExt>(), "cpp", 2, "//", "/*", "*/", true, 3);
        row("csharp", make<QsciLexerCSharpExt>(), "csharp", 3, "//", "/*", "*/", true, 3);
        row("java", make<QsciLexerJavaExt>(), "java", 5, "//", "/*", "*/", true, 3);
        row("xml", make<QsciLexerXMLExt>(), "xml", 8, "", "<!--", "-->", true, 5);
        row("makefile", make<QsciLexerMakefileExt>(), "makefile", 9, "#", "", "", false, 11);
        row("pascal", make<QsciLexerPascalExt>(), "pascal", 10, "//", "{", "}", true, 18);
        row("batch", make<QsciLexerBatchExt>(), "batch", 11, "REM", "", "", false, 12);
        row("props", make<QsciLexerPropertiesExt>(), "props", 33, "#", "", "", true, 9);
        row("sql", make<QsciLexerSQLExt>(), "sql", 16, "--", "/*", "*/", true, 7);
        row("vb", make<QsciLexerVB>(), "vb", 17, "'", "", "", true, 8);
        row("css", make<QsciLexerCSSExt>(), "css", 19, "", "/*", "*/", true, 38);
        row("perl", make<QsciLexerPerlExt>(), "perl", 20, "#", "", "", true, 6);
        row("python", make<QsciLexerPythonExt>(), "python", 21, "#", "", "", true, 2);
        row("lua", make<QsciLexerLuaExt>(), "lua", 22, "--", "--[[", "]]", true, 15);
        row("tex", make<QsciLexerTeXExt>(), "tex", 23, "%", "", "", true, 49);
        row("fortran", make<QsciLexerFortranExt>(), "fortran", 24, "!", "", "", true, 36);
        row("bash", make<QsciLexerBashExt>(), "bash", 25, "#", "", "", true, 62);
        row("nsis", make<QsciLexerNsis>(), "nsis", 27, ";", "/*", "*/", true, 43);
        row("tcl", make<QsciLexerTCLExt>(), "tcl", 28, "#", "", "", true, 25);
        row("lisp", make<QsciLexerLisp>(), "lisp", 29, ";", "#|", "|#", true, 21);
        // The one row with an empty tag, so this lexer is told apart by its id, 31.
        row("asm", make<QsciLexerAsm>(), "", 31, ";", "", "", true, 34);
        row("diff", make<QsciLexerDiffExt>(), "diff", 32, "", "", "", true, 16);
        row("ruby", make<QsciLexerRubyExt>(), "ruby", 35, "#", "=begin", "=end", true, 22);
        row("vhdl", make<QsciLexerVHDLExt>(), "vhdl", 37, "--", "", "", true, 64);
        row("verilog", make<QsciLexerVerilogExt>(), "verilog", 42, "//", "/*", "*/", true, 56);
        row("matlab", make<QsciLexerMatlabExt>(), "matlab", 43, "%", "%{", "%}", true, 32);
        row("cmake", make<QsciLexerCMakeExt>(), "cmake", 47, "#", "", "", true, 80);
        row("yaml", make<QsciLexerYAMLExt>(), "yaml", 48, "#", "", "", true, 48);
        row("powershell", make<QsciLexerPowerShell>(), "powershell", 52, "#", "<#", "#>", true, 88);
        row("r", make<QsciLexerR>(), "r", 53, "#", "", "", true, 86);
        row("coffeescript", make<QsciLexerCoffeeScriptExt>(), "coffeescript", 55, "#", "###", "###", true, 102);
        row("json", make<QsciLexerJSONExt>(), "json", 56, "", "", "", true, 120);
        row("javascript", make<QsciLexerJavaScriptExt>(), "javascript", 57, "//", "/*", "*/", true, 3);
        row("fortran77", make<QsciLexerFortran77Ext>(), "fortran77", 58, "C", "", "", true, 37);
        row("ihex", make<QsciLexerIntelHex>(), "ihex", 61, "", "", "", false, 118);
        row("rust", make<QsciLexerRust>(), "rust", 80, "//", "/*", "*/", true, 111);
        row("spice", make<QsciLexerSpiceExt>(), "spice", 81, "*", "", "", false, 78);
        row("markdown", make<QsciLexerMarkdownExt>(), "markdown", 86, "", "<!--", "-->", false, 98);
        row("idl", make<QsciLexerIDLExt>(), "idl", 90, "//", "/*", "*/", true, 3);
        row("go", make<QsciLexerGO>(), "go", 91, "//", "/*", "*/", true, 3);
        // The tag differs from the row name here; the tag is what lexerTag() must return.
        row("global", make<QsciLexerGlobal>(), "AllGlobal", 92, "", "", "", false, 0);
        row("log", make<QsciLexerLog>(), "log", 93, "", "", "", false, 0);
        row("gcode", make<QsciLexerGCode>(), "gcode", 94, ";", "(", ")", false, 0);
        row("apdl", make<QsciLexerApdl>(), "apdl", 95, "!", "", "", true, 61);
        row("txt", make<QsciLexerText>(), "txt", 96, "", "", "", false, 0);
    }

    void everyLanguage()
    {
        QFETCH(Factory, factory);
        QFETCH(QString, tag);
        QFETCH(int, id);
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, start);
        QFETCH(QByteArray, end);
        QFETCH(bool, folds);
        QFETCH(int, scintillaLexer);
        QsciScintillaExt view;
        QsciLexer* lexer = factory();
        // The view now owns the lexer and deletes it, also when a failed check leaves the function
        // early.
        lexer->setParent(&view);
        // Finds the component's part of a lexer held through the stock base class. For a plain
        // stock lexer the result is null, which stockLexerHasNoComponentPart checks.
        QsciLexerExt* ext = QsciLexerExt::of(lexer);
        QVERIFY(ext);
        QCOMPARE(ext->lexerTag(), tag);
        QCOMPARE(ext->lexerId(), id);
        QCOMPARE(ext->getCommentLineSymbol(), line);
        QCOMPARE(ext->getCommentStart(), start);
        QCOMPARE(ext->getCommentEnd(), end);
        QCOMPARE(ext->hasFolder(), folds);
        QVERIFY(!lexer->description(0).isEmpty());
        // The stock widget runs the lexer through the stock lexer interface.
        view.setLexer(lexer);
        // Asks Scintilla itself which lexer is running, so the row fails if setLexer on the stock
        // widget doesn't pick up what the component's class names.
        QCOMPARE(view.SendScintilla(QsciScintillaBase::SCI_GETLEXER), long(scintillaLexer));
        // What a factory changes.
        ext->setLexerTag("other");
        // Tag, id and line comment symbol can be replaced on a single object after construction,
        // even while the lexer is attached to a view.
        ext->setLexerId(201);
        ext->setCommentLineSymbol("//");
        QCOMPARE(ext->lexerTag(), QString("other"));
        QCOMPARE(ext->lexerId(), 201);
        QCOMPARE(ext->getCommentLineSymbol(), QByteArray("//"));
    }

    void stockLexerHasNoComponentPart()
    {
        QsciLexerCPP stock;
        QVERIFY(!QsciLexerExt::of(&stock));
        QVERIFY(QsciLexerCPPExt().caseSensitive());
    }

    void settingsOfAnotherSection()
    {
        const QString path = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation)).filePath("cpp.ini");
        {
            // The inner block ends the writing QSettings object, which saves its changes to disk
            // before the file is opened again below.
            QsciLexerCPPExt cpp;
            // An unlikely colour that serves as a marker: finding it in the Go lexer later proves
            // it came from this file and not from a default.
            cpp.setColor(QColor(1, 2, 3), QsciLexerCPP::Keyword);
            QSettings file(path, QSettings::IniFormat);
            QVERIFY(cpp.writeSettings(file));
            QVERIFY(file.childGroups().contains("Scintilla"));
            // The settings lie under Scintilla/C++, and those two names are what readSettings is
            // given further down.
            file.beginGroup("Scintilla");
            QVERIFY(file.childGroups().contains("C++"));
        }
        // A new object on the same path starts at the root, while the one above still had the
        // "Scintilla" group open.
        QSettings file(path, QSettings::IniFormat);
        QsciLexerGO go;
        QVERIFY(!go.readSettings(file)); // its own section "Go" is absent: nothing changes
        QVERIFY(go.color(QsciLexerCPP::Keyword) != QColor(1, 2, 3));
        // The third argument names the section to read in place of the lexer's own. Both languages
        // number their styles as QsciLexerCPP does, so the keyword colour lands on the same style.
        QVERIFY(go.readSettings(file, "/Scintilla", "C++"));
        QCOMPARE(go.color(QsciLexerCPP::Keyword), QColor(1, 2, 3));
        // Reading another language's section changes the styles but not the lexer's own name.
        QCOMPARE(QString(go.language()), QString("Go"));
        // Through the stock interface the reader keeps the stock meaning.
        QsciLexerHTMLExt html;
        QCOMPARE(QString(html.language()), QString("HTML"));
    }

    void userKeywords()
    {
        {
            // Scoped so that the file is saved before a lexer looks for it.
            QSettings file = userLanguageFile("mylang");
            // Must come before the values are written. Without a codec QSettings stores non-ASCII
            // characters as escape sequences instead of UTF-8 bytes.
            file.setIniCodec("UTF-8");
            file.setValue("mz", "mylang");
            file.setValue("keyword", "foo bar");
            file.setValue("keyword1", QString::fromUtf8("b\xC3\xA4z"));
            // An empty value counts as no keywords: set 3 below gives null, the same as set 5,
            // which has no key at all.
            file.setValue("keyword2", "");
        }
        QsciScintillaExt view;
        auto* text = new QsciLexerText(&view);
        // Style 3 has no description as long as user keywords are off.
        QCOMPARE(text->description(3), QString());
        // The tag equals the name of the settings file, which ties this lexer to its keywords.
        text->setLexerTag("mylang");
        text->setLexerId(201);
        text->setIsUserDefineKeywords(true);
        // Sets count from 1 while the keys start without a number: "keyword" is set 1, "keyword1"
        // set 2 and "keyword2" set 3. The result is UTF-8 bytes.
        QCOMPARE(QByteArray(text->getUserDefineKeywords(1)), QByteArray("foo bar"));
        QCOMPARE(QByteArray(text->getUserDefineKeywords(2)), QByteArray("b\xC3\xA4z"));
        QVERIFY(!text->getUserDefineKeywords(3));
        QVERIFY(!text->getUserDefineKeywords(5));
        QVERIFY(!text->description(4).isEmpty());
        view.setLexer(text);
        view.setText(QString::fromUtf8("foo x b\xC3\xA4z bar_"));
        // Scintilla styles text when it is needed for painting, and this view is never shown.
        // Styling from 0 to -1, the end of the text, makes the styles readable at once.
        view.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
        auto styleAt = [&](long pos) { return view.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(pos)); };
        // Positions count bytes: "foo" is at 0, "x" at 4, "bäz" at 6, and since ä takes two bytes
        // "bar_" starts at 11. Words of set 1 get style 3 and words of set 2 style 4.
        QCOMPARE(styleAt(0), 3L);
        QCOMPARE(styleAt(4), 0L);
        QCOMPARE(styleAt(6), 4L);
        QCOMPARE(styleAt(11), 0L); // "bar_" is another word

        // The same file serves a lexer with keywords of its own: the user's words replace set 1
        // while the switch is on, and the built-in list returns when it is off.
        QsciLexerCPPExt cpp;
        cpp.setLexerTag("mylang");
        cpp.setIsUserDefineKeywords(true);
        QCOMPARE(QByteArray(cpp.keywords(1)), QByteArray("foo bar"));
        cpp.setIsUserDefineKeywords(false);
        QVERIFY(QByteArray(cpp.keywords(1)).contains("while"));
    }

    void globalStylesFollowTheTheme()
    {
        QsciLexerGlobal global;
        for (int style = 0; style < QsciLexerGlobal::StyleCount; ++style)
            QVERIFY(!global.description(style).isEmpty());
        // An empty description is how a QsciLexer says that a style number isn't used, so the
        // styles must end exactly at StyleCount.
        QVERIFY(global.description(QsciLexerGlobal::StyleCount).isEmpty());
        QCOMPARE(global.changeOperBit(1), 15);
        QCOMPARE(global.changeOperBit(7), int(QsciLexerGlobal::Foreground));
        QCOMPARE(global.changeOperBit(17), int(QsciLexerGlobal::Background));
        QCOMPARE(global.defaultPaper(1), QColor(Qt::white));
        // The lexers checked next are built after the theme is set, so nothing here tells whether
        // an existing lexer follows a change.
        QsciLexerExt::setCurThemes(8);
        QCOMPARE(QsciLexerExt::curThemes(), 8);
        QsciLexerGlobal dark;
        // Lightness runs from 0 to 255. Limits on the dark and light side leave room to adjust the
        // shades without breaking the test.
        QVERIFY(dark.defaultPaper(1).lightness() < 64);
        QVERIFY(dark.defaultColor(1).lightness() > 192);
        const QsciLexerExt::StyleData data = dark.styleData(1);
        QCOMPARE(data.paper, dark.paper(1));
        QCOMPARE(data.color, dark.color(1));
        // A theme number other than 0 doesn't by itself mean dark: 3 has white paper again.
        QsciLexerExt::setCurThemes(3);
        QCOMPARE(QsciLexerGlobal().defaultPaper(1), QColor(Qt::white));
    }

    void ownLexersStyleText_data()
    {
        QTest::addColumn<Factory>("factory");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("positions");
        QTest::addColumn<QList<int>>("styles");
        // Each position is paired with the style at the same index. N10 at 0 has style 6, G01 at 4
        // style 2, X at 8 style 4, F at 15 style 5 and M30 at 27 style 3. Both comment forms, ";"
        // at 20 and "(" at 31, share style 1, and the last pair is the plain space at 3.
        QTest::newRow("gcode") << make<QsciLexerGCode>() << "N10 G01 X-10.5 F200 ; move\nM30 (end)"
                               << QList<int>{0, 4, 8, 15, 20, 27, 31, 3} << QList<int>{6, 2, 4, 5, 1, 3, 1, 0};
        // The bracketed time at 40 is styled like the full date at 0, and "failed" at 26 like
        // "ERROR" at 20. Lower-case "warn" at 51 is recognized too, with style 3, while the "x" at
        // 56 stays plain.
        QTest::newRow("log") << make<QsciLexerLog>() << "2024-05-01 12:00:03 ERROR failed 42 \"q\"\n[12:00:04] warn x"
                             << QList<int>{0, 20, 26, 33, 36, 40, 51, 56}
                             << QList<int>{1, 2, 2, 6, 7, 1, 3, 0};
    }

    void ownLexersStyleText()
    {
        QFETCH(Factory, factory);
        QFETCH(QString, text);
        QFETCH(QList<int>, positions);
        QFETCH(QList<int>, styles);
        QsciScintillaExt view;
        QsciLexer* lexer = factory();
        lexer->setParent(&view);
        view.setLexer(lexer);
        view.setText(text);
        view.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
        // Runs over the positions and reads styles with the same index, so both lists of a row
        // need the same length.
        for (int i = 0; i < positions.size(); ++i)
            QCOMPARE(view.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(positions[i])),
                     long(styles[i]));
    }
};

// Supplies main() with the QApplication that the widgets need.
QTEST_MAIN(TestLexers)
#include "tst_lexers.moc"
