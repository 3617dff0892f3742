/*
 * Holds the skin number of the run and one shared table of global styles, and turns both into the
 * application's palette and style sheet. setSkin drives it: it records the skin, passes it to the
 * lexers, fills the table from the global lexer and only then builds the sheet. That order matters
 * because the sheets of the other skins than the default take their text and paper colours from
 * the table. The table is allocated once and then changed in place, and the setters at the end
 * alter it in memory only.
 */
#include "langs/styleset.h"

#include "langs/langtype.h"
#include "langs/lexerfactory.h"
#include "qscilexerglobal.h"

#include <QApplication>
#include <QFile>
#include <QPalette>
#include <QStyle>
#include <QWidget>

#include <memory>

int StyleSet::m_curStyleId = 0;
GLOBAL_STYLE_OPS* StyleSet::s_global_style = nullptr;

namespace {


// Skin i of getStyleName; the dark ones take the dark sheets and icons.
const char* const kSkinNames[SKIN_LAST + 1] = {
    "Default",        "Bespin",  "Black board",       "Blue light", "Choco",       "Haskarn-Dark", "Deep Black",
    "HotFudgeSundae", "Monokai", "Plastic Code Wrap", "Twilight",   "yellow rice", "bean green",
};
// Read with the same index as kSkinNames, so a new skin needs an entry at the same place in both.
// Index 1, Bespin, is dark, and index 3, Blue light, is not.
const bool kDarkSkins[SKIN_LAST + 1] = {false, true, true, false, true, true, true,
                                        true,  true, true, true,  false, false};

// Entry i applies to this style, message or indicator number.
const int kEntryNumbers[StyleSet::GlobalStyleCount] = {-1, 32, 37, 34, 35, -1, -1, 2069, -1, 33, -1, -1, -1,
                                                       -1, -1, 29, 31, 25, 24, 23, 22, 21, 28, 27, 26, -1};

// Guards the setters: an index out of range, or a call before init has made the table, is dropped
// without a message.
bool validEntry(int index)
{
    return StyleSet::s_global_style && index >= 0 && index < StyleSet::GlobalStyleCount;
}

// Both placeholders in one pass: a colour put in for the first is never
// taken for the second, so a skin whose text is black keeps readable text.
QString replacePlaceholders(const QString& sheet, const QString& first, const QString& firstBy,
                            const QString& second, const QString& secondBy)
{
    // Take "#ffffff #444444" with "#444444" for the first and "#202020" for the second. One pass
    // gives "#444444 #202020", while two replacements in a row would give "#202020" twice.
    QString out;
    out.reserve(sheet.size());
    int i = 0;
    while (i < sheet.size()) {
        // Near the end midRef returns a shorter piece that cannot match. Both placeholders must be
        // non-empty, because a match moves i on by their length.
        if (sheet.midRef(i, first.size()) == first) {
            out += firstBy;
            i += first.size();
        } else if (sheet.midRef(i, second.size()) == second) {
            out += secondBy;
            i += second.size();
        } else {
            out += sheet.at(i++);
        }
    }
    return out;
}

// Without a table this gives "#000000", the name of an invalid colour, so the sheet still gets a
// well-formed value.
QString defaultTextColorName()
{
    return StyleSet::s_global_style ? StyleSet::s_global_style[GLOBAL_STYLE_DEFAULT].fgColor.name() : QColor().name();
}

QString defaultPaperName()
{
    return StyleSet::s_global_style ? StyleSet::s_global_style[GLOBAL_STYLE_DEFAULT].bgColor.name() : QColor().name();
}

} // namespace

// A sheet that cannot be opened gives an empty string, which leaves the application or widget
// without one.
QString StyleSet::styleSheetResource(const char* name)
{
    QFile file(QStringLiteral(":/vellox/styles/%1.qss").arg(QLatin1String(name)));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

void StyleSet::init()
{
    if (s_global_style)
        return;
    // Kept for the life of the process.
    s_global_style = new GLOBAL_STYLE_OPS[GlobalStyleCount];
    // The numbers are set once here and loading styles does not touch them. Entry 1 gets 32 and
    // entry 7 gets 2069.
    for (int i = 0; i < GlobalStyleCount; ++i)
        s_global_style[i].num = kEntryNumbers[i];
}

void StyleSet::setSkin(int skin)
{
    m_curStyleId = skin;
    QsciLexerExt::setCurThemes(skin);
    init();
    loadGolbalStyle();
    if (skin == SKIN_DEFAULT)
        setDefaultStyle();
    else
        setCommonStyle();
}

// Entry i takes colour, paper and font of style i of the global lexer. If that lexer cannot be
// made, the table keeps its earlier values.
void StyleSet::loadGolbalStyle()
{
    init();
    std::unique_ptr<QsciLexer> lexer(LexerFactory::createLexer(GLOBAL_STYLES_LANG, QString(), false, -1));
    auto* global = qobject_cast<QsciLexerGlobal*>(lexer.get());
    if (!global)
        return;
    for (int i = 0; i < GlobalStyleCount; ++i) {
        s_global_style[i].fgColor = global->color(i);
        s_global_style[i].bgColor = global->paper(i);
        s_global_style[i].font = global->font(i);
    }
}

void StyleSet::reloadGolbalStyleFromSetFile()
{
    loadGolbalStyle();
}

// Starts from the standard palette, not the current one, so nothing of an earlier skin remains.
// Dark skins get these light brushes too; their look comes from the sheet.
void StyleSet::applyPaletteAndSheet(const QString& sheet)
{
    QPalette palette = QApplication::style()->standardPalette();
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(QColor(240, 240, 240)));
    palette.setBrush(QPalette::All, QPalette::Base, QBrush(QColor(255, 255, 255)));
    palette.setBrush(QPalette::All, QPalette::Button, QBrush(QColor(240, 240, 240)));
    QApplication::setPalette(palette);
    qApp->setStyleSheet(sheet);
}

void StyleSet::setDefaultStyle()
{
    m_curStyleId = SKIN_DEFAULT;
    applyPaletteAndSheet(styleSheetResource("mystyle"));
}

// Light skins fill "#ffffff" with the text colour and "#444444" with the paper; the dark sheet
// uses "#000000" for the paper.
void StyleSet::setCommonStyle()
{
    if (isCurrentDeepStyle()) {
        setBlackStyle();
        return;
    }
    applyPaletteAndSheet(replacePlaceholders(styleSheetResource("common"), QStringLiteral("#ffffff"),
                                             defaultTextColorName(), QStringLiteral("#444444"), defaultPaperName()));
}

void StyleSet::setBlackStyle()
{
    applyPaletteAndSheet(replacePlaceholders(styleSheetResource("tpblack"), QStringLiteral("#ffffff"),
                                             defaultTextColorName(), QStringLiteral("#000000"), defaultPaperName()));
}

// A number outside the skin range counts as light.
bool StyleSet::isCurrentDeepStyle()
{
    return m_curStyleId >= 0 && m_curStyleId <= SKIN_LAST && kDarkSkins[m_curStyleId];
}

void StyleSet::setToolWinStyle(QWidget* widget)
{
    // Read once: many tool windows take it.
    static const QString light = styleSheetResource("toolWinStyle");
    static const QString dark = styleSheetResource("toolWinDeepStyle");
    widget->setStyleSheet(isCurrentDeepStyle() ? dark : light);
}

QString StyleSet::getStyleName(int skin)
{
    return skin >= 0 && skin <= SKIN_LAST ? QString::fromLatin1(kSkinNames[skin]) : QString();
}

QString StyleSet::getCurrentStyle()
{
    return getStyleName(m_curStyleId);
}

// Nothing is saved here, and the next loadGolbalStyle overwrites the value with the stored one.
void StyleSet::setGlobalFgColor(int index, QColor color)
{
    if (validEntry(index))
        s_global_style[index].fgColor = color;
}

void StyleSet::setGlobalBgColor(int index, QColor color)
{
    if (validEntry(index))
        s_global_style[index].bgColor = color;
}

void StyleSet::setGlobalFont(int index, QFont font)
{
    if (validEntry(index))
        s_global_style[index].font = font;
}
