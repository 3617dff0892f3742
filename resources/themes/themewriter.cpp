// Writes the theme default files of every skin but "Default" (whose styles
// are the editing component's own): one file per built-in language and one
// for the global styles, through each lexer's own settings writer.
//
// Each palette here is our own: a paper, a text colour and a colour per kind
// of style. A style's kind comes from the words of its description, so every
// lexer of the component is covered without a table per language.
#include "editor/scintillaeditview.h"
#include "app/inifile.h"
#include "langs/langtype.h"
#include "langs/lexertagfile.h"
#include "langs/styleset.h"
#include "qscilexerext.h"
#include "qscilexerglobal.h"

#include <QApplication>
#include <QDir>
#include <QSettings>

#include <cstdio>
#include <memory>

namespace {

enum Kind { Text, Comment, Keyword, Keyword2, String, Number, Operator, Preproc, Error, KindCount };

struct Palette {
    unsigned paper;
    unsigned colours[KindCount]; // by Kind
    unsigned accent;             // brace and fold highlights
};


// Skins 1 to 12 in order: text, comment, keyword, keyword2, string, number,
// operator, preprocessor, error.
const Palette kPalettes[SKIN_LAST] = {
    // Bespin: warm brown.
    {0x2a211c, {0xe6dccd, 0x8f7f6a, 0xe0a050, 0xc9b06b, 0x8fbf6a, 0xd48a6a, 0xd9c9b0, 0xa78bd0, 0xff5f4a}, 0xffd070},
    // Black board: chalk on dark slate.
    {0x101a2a, {0xf0f0ea, 0x7a8aa8, 0xffd24a, 0x8ad0ff, 0x7fe07f, 0xff9a5a, 0xe0e0e0, 0xd08aff, 0xff5050}, 0xfff07a},
    // Blue light: ink on pale blue.
    {0xeef4fb, {0x1c2a3a, 0x5f7f5f, 0x1a4fb0, 0x6a3ab0, 0xa0401a, 0x0a7a7a, 0x2a2a5a, 0x8a5a00, 0xc00020}, 0xd06000},
    // Choco: cream on dark chocolate.
    {0x2b1d15, {0xe8d8c0, 0x8a7560, 0xf0b070, 0xd09a70, 0xb0d080, 0xe07a5a, 0xe0c8a0, 0xc090c0, 0xff6040}, 0xffc060},
    // Haskarn-Dark: cool grey.
    {0x1f2326, {0xd8dde2, 0x6e7b86, 0x6fb3e0, 0xd6a35c, 0x9ecb7a, 0xd98aa8, 0xc0c8d0, 0xb59ee0, 0xef5b5b}, 0xf2c94c},
    // Deep Black: near black.
    {0x050505, {0xd0d0d0, 0x6a6a6a, 0x5aa0ff, 0x3ad0c0, 0xe0b050, 0xc080ff, 0xb0b0b0, 0xff80a0, 0xff4040}, 0xffe060},
    // HotFudgeSundae: sweet tones on dark fudge.
    {0x24150f, {0xf0e2d6, 0x8e7767, 0xff8a8a, 0xf4b6d0, 0xa8d8a0, 0xffc07a, 0xe8d0c0, 0xd0a0ff, 0xff5a5a}, 0xffe0a0},
    // Monokai: bright accents on charcoal.
    {0x2b2b30, {0xe8e6df, 0x8a8778, 0xf07050, 0x5cc8c0, 0xe0d070, 0xb090f0, 0xd8d6cf, 0x90c850, 0xff4a60}, 0xf0a040},
    // Plastic Code Wrap: teal night.
    {0x0e1a1f, {0xdce6e8, 0x5f7f88, 0xff9f40, 0x40c0ff, 0x7ad07a, 0xff7ab0, 0xc8d8dc, 0xe0e060, 0xff4a4a}, 0xffc040},
    // Twilight: muted dusk.
    {0x1c1c1f, {0xe0dcd0, 0x6f6a78, 0xd8a868, 0xa8b8d8, 0x98b878, 0xd07858, 0xc8c0b0, 0xb898c8, 0xe05050}, 0xf0d080},
    // yellow rice: brown ink on rice paper.
    {0xfbf6e2, {0x3a3020, 0x8a8060, 0x0050a0, 0x7a3a9a, 0xa03a20, 0x1a7a40, 0x403020, 0x905a00, 0xc02020}, 0xd07000},
    // bean green: dark ink on soft green.
    {0xe3f1df, {0x1f2f1f, 0x6a806a, 0x1f4fa0, 0x7a2f7a, 0x9a4a10, 0x007070, 0x203020, 0x806000, 0xb01a1a}, 0xc06000},
};

QColor rgb(unsigned value)
{
    return QColor(QRgb(value));
}

// t of the way from a to b.
QColor mix(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t);
}

bool hasAny(const QString& text, std::initializer_list<const char*> words)
{
    for (const char* word : words) {
        if (text.contains(QLatin1String(word)))
            return true;
    }
    return false;
}

// First match wins: "Inactive string" is dim, "Unclosed string" an error,
// "Variable within string" a string, "Secondary keywords" a second keyword.
Kind kindOf(const QString& description)
{
    const QString d = description.toLower();
    if (d.contains(QLatin1String("inactive")))
        return Comment;
    if (hasAny(d, {"error", "unclosed", "bad ", "garbage", "wrong", "unknown", "removed"}))
        return Error;
    if (hasAny(d, {"comment", "pod", "javadoc", "task marker"}))
        return Comment;
    if (hasAny(d, {"pre-processor", "preprocessor", "macro", "directive", "decorator", "label", "@-rule",
                   "start of", "end of an"}))
        return Preproc;
    if (hasAny(d, {"string", "character", "here document", "backtick", "regular expression", "cdata", "literal",
                   "verbatim", "quoted", "uuid", "iri", "link", "value", "added", "code"}))
        return String;
    if (hasAny(d, {"number", "numeric", "date", "constant", "escape", "checksum", "byte count", "address",
                   "entity", "changed"}))
        return Number;
    if (hasAny(d, {"operator", "symbol", "delimiter", "brace", "assignment"}))
        return Operator;
    if (d == QLatin1String("key")
        || hasAny(d, {"secondary", "keyword set", "class", "type", "function", "method", "attribute", "property",
                      "variable", "parameter", "argument", "instance", "cmdlet", "alias", "emphasis", "selector",
                      "pseudo", "user defined 2", "user defined 3", "user defined 4"}))
        return Keyword2;
    if (hasAny(d, {"keyword", "instruction", "command", "tag", "header", "section", "word", "register",
                   "intrinsic", "standard", "record", "target", "user defined"}))
        return Keyword;
    return Text;
}

void paintLanguage(QsciLexer* lexer, const Palette& palette)
{
    const QColor paper = rgb(palette.paper);
    for (int style = 0; style < 256; ++style) {
        const QString description = lexer->description(style);
        if (description.isEmpty())
            continue;
        lexer->setColor(rgb(palette.colours[kindOf(description)]), style);
        lexer->setPaper(paper, style);
    }
    lexer->setDefaultColor(rgb(palette.colours[Text]));
    lexer->setDefaultPaper(paper);
}

// The global styles, by the entries of the global style table.
void paintGlobal(QsciLexer* lexer, const Palette& p)
{
    const QColor paper = rgb(p.paper);
    const QColor text = rgb(p.colours[Text]);
    const QColor margin = mix(paper, text, 0.06);
    const QColor dim = mix(text, paper, 0.6);
    const QColor accent = rgb(p.accent);
    const auto set = [lexer](int style, const QColor& fore, const QColor& back) {
        lexer->setColor(fore, style);
        lexer->setPaper(back, style);
        // The fixed font of the machine that runs this is no font of the
        // user's: the alias picks the user's own monospace font.
        QFont font = lexer->font(style);
        font.setFamily(QStringLiteral("Monospace"));
        lexer->setFont(font, style);
    };
    set(0, text, paper);
    set(1, text, paper);
    set(2, mix(text, paper, 0.75), paper);
    set(3, accent, paper);
    set(4, rgb(p.colours[Error]), paper);
    set(5, text, mix(paper, text, 0.08));
    set(6, text, mix(paper, rgb(p.colours[Keyword]), 0.35));
    set(7, text, paper);
    set(8, mix(text, paper, 0.7), paper);
    set(9, dim, margin);
    set(10, text, margin);
    set(11, dim, paper);
    set(12, accent, paper);
    set(13, margin, margin);
    set(14, mix(text, paper, 0.65), paper);
    set(15, rgb(p.colours[String]), paper);
    set(16, rgb(p.colours[Error]), mix(paper, rgb(p.colours[Number]), 0.4));
    const Kind marks[] = {Keyword, String, Number, Preproc, Keyword2};
    for (int i = 0; i < 5; ++i)
        set(17 + i, text, mix(paper, rgb(p.colours[marks[i]]), 0.45));
    set(22, text, mix(paper, rgb(p.colours[Keyword2]), 0.4));
    set(23, rgb(p.colours[Keyword2]), paper);
    set(24, rgb(p.colours[Number]), paper);
    set(25, rgb(p.colours[Keyword]), paper);
    lexer->setDefaultColor(text);
    lexer->setDefaultPaper(paper);
}

bool writeLexer(QsciLexer* lexer, const QString& path)
{
    IniFile file(path);
    QsciLexerExt::of(lexer)->writeSettings(file, "/Scintilla");
    file.sync();
    return file.status() == QSettings::NoError;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: themewriter FOLDER\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    for (int skin = 1; skin <= SKIN_LAST; ++skin) {
        const Palette& palette = kPalettes[skin - 1];
        const QString folder = QStringLiteral("%1/%2").arg(root, StyleSet::getStyleName(skin));
        if (!QDir().mkpath(folder)) {
            std::fprintf(stderr, "themewriter: cannot make %s\n", qPrintable(folder));
            return 1;
        }
        // The component's own lexers start from the skin's light or dark colours.
        QsciLexerExt::setCurThemes(skin);
        for (int id = 0; id <= LAST_BUILTIN_LANG; ++id) {
            // Theme 0 without force reads no file: the component's styles.
            std::unique_ptr<QsciLexer> lexer(ScintillaEditView::createLexer(id, QString(), true, 0));
            if (!lexer)
                continue;
            if (id == GLOBAL_STYLES_LANG)
                paintGlobal(lexer.get(), palette);
            else
                paintLanguage(lexer.get(), palette);
            const QString name = lexerTagFileName(QsciLexerExt::of(lexer.get())->lexerTag(), id);
            const QString path = QStringLiteral("%1/%2.ini").arg(folder, name);
            if (!writeLexer(lexer.get(), path)) {
                std::fprintf(stderr, "themewriter: cannot write %s\n", qPrintable(path));
                return 1;
            }
        }
    }
    return 0;
}
