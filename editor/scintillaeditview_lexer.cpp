// The lexers of the view and the styles it applies: the lexer's own, then
// the skin's global style table.
#include "editor/scintillaeditview.h"

#include "langs/lexerfactory.h"
#include "langs/styleset.h"
#include "qscilexerext.h"

namespace {

constexpr int symbolMarginWidth = 14;
constexpr int defaultStyle = 32;
constexpr int lineNumberStyle = 33;
// The bits are those setStylesFont tests: 1 bold, 2 italic, 4 underline, 8 family and 16 size,
// together 31. Without underline that leaves 27.
constexpr int allFontParts = 31;
constexpr int allButUnderline = 27;

// Looks up an entry of the shared style table; null when no table is set or the index is out of
// range, which the setters below take as nothing to do.
const GLOBAL_STYLE_OPS* globalEntry(int index)
{
    if (!StyleSet::s_global_style || index < GLOBAL_STYLE_DEFAULT || index > GLOBAL_STYLE_URL_HOVER)
        return nullptr;
    return &StyleSet::s_global_style[index];
}

} // namespace

QString ScintillaEditView::getTagByLexerId(int lexerId)
{
    return LexerFactory::getTagByLexerId(lexerId);
}

QsciLexer* ScintillaEditView::createLexer(int lexerId, QString name, bool isOrigin, int styleId)
{
    return LexerFactory::createLexer(lexerId, name, isOrigin, styleId);
}

void ScintillaEditView::setLexer(QsciLexer* lexer)
{
    // Fetched before the switch, because afterwards the component reports the new lexer.
    QsciLexer* old = QsciScintillaExt::lexer();
    // The loaders hand their new lexer over to the view.
    if (lexer && !lexer->parent())
        lexer->setParent(this);

    if (!lexer) {
        execute(SCI_SETMARGINWIDTHN, _SC_MARGE_FOLDER, 0);
        setAutoIndent(false);
        QsciScintillaExt::setLexer(nullptr);
        const GLOBAL_STYLE_OPS* text = globalEntry(GLOBAL_STYLE_DEFAULT);
        // With a skin other than the default, the table's text and paper colours also go through
        // the component's own setters, each only if valid.
        if (StyleSet::m_curStyleId != SKIN_DEFAULT && text) {
            if (text->fgColor.isValid())
                setColor(text->fgColor);
            if (text->bgColor.isValid())
                setPaper(text->bgColor);
        }
    } else {
        // This must come before updateThemes, whose default entry asks the component whether a
        // lexer is set.
        QsciScintillaExt::setLexer(lexer);
        const QsciLexerExt* ext = QsciLexerExt::of(lexer);
        if (ext && ext->lexerId() == 96) {
            // Plain text never folds, whatever the component could do.
            execute(SCI_SETMARGINWIDTHN, _SC_MARGE_FOLDER, 0);
            setAutoIndent(s_txtEnabelIndent);
        } else {
            // A lexer that is no QsciLexerExt gives a null ext and so gets no fold margin.
            execute(SCI_SETMARGINWIDTHN, _SC_MARGE_FOLDER, ext && ext->hasFolder() ? symbolMarginWidth : 0);
            setAutoIndent(true);
        }
    }
    // The global styles go on last, so that they lie over what the switch of lexer has set.
    updateThemes(lexer);

    // The old lexer is deleted only once the component has let go of it, and only if this view is
    // its parent. Setting the same lexer again must not delete it.
    if (old && old != lexer && old->parent() == this)
        delete old;
}

// Runs every table entry through all three setters; an index that a setter has no case for falls
// through to its default and changes nothing there.
void ScintillaEditView::updateThemes(QsciLexer* lexer)
{
    for (int i = GLOBAL_STYLE_DEFAULT; i <= GLOBAL_STYLE_URL_HOVER; ++i) {
        setGlobalFgColor(i, lexer);
        setGlobalBgColor(i, lexer);
        setGlobalFont(i);
    }
}

// Uses two table entries at once, so a change to either one sends all the marker colours again.
// The entries are not checked for null: callers must first have made sure that the table is set,
// as the two colour setters do.
void ScintillaEditView::setFoldMarkerColors()
{
    const GLOBAL_STYLE_OPS* fold = globalEntry(GLOBAL_STYLE_FOLD_MARKER);
    const GLOBAL_STYLE_OPS* active = globalEntry(GLOBAL_STYLE_FOLD_MARKER_SELECTED);
    // The fold markers, 25 to 31, in the order the colours are sent.
    for (int marker : {31, 30, 29, 28, 25, 26, 27}) {
        const auto m = static_cast<unsigned long>(marker);
        // The colours are crossed on purpose of the message pair: the entry's background goes to
        // the marker's foreground and its foreground to the marker's background. The highlighted
        // state takes the second entry's foreground.
        setStyleColor(SCI_MARKERSETFORE, m, fold->bgColor);
        setStyleColor(SCI_MARKERSETBACK, m, fold->fgColor);
        setStyleColor(SCI_MARKERSETBACKSELECTED, m, active->fgColor);
    }
}

// Sends one entry's foreground to whatever it colours: a text style, an indicator or a setting of
// the view. The lexer argument matters only for the default entry.
void ScintillaEditView::setGlobalFgColor(int index, QsciLexer* lexer)
{
    const GLOBAL_STYLE_OPS* e = globalEntry(index);
    if (!e)
        return;
    switch (index) {
    case GLOBAL_STYLE_DEFAULT:
        // With a lexer, the lexer's own default style stands.
        if (!QsciScintillaExt::lexer())
            setStyleColor(SCI_STYLESETFORE, defaultStyle, lexer ? lexer->defaultColor() : e->fgColor);
        break;
    case GLOBAL_STYLE_INDENT_GUIDE:
    case GLOBAL_STYLE_BRACE:
    case GLOBAL_STYLE_BAD_BRACE:
    case GLOBAL_STYLE_LINE_NUMBER:
        // The style number comes from the entry itself, not from its index in the table.
        setStyleColor(SCI_STYLESETFORE, static_cast<unsigned long>(e->num), e->fgColor);
        break;
    case GLOBAL_STYLE_SELECTION:
        // The 1 switches the custom selection colour on; the whitespace message below takes the
        // same flag.
        setStyleColor(SCI_SETSELFORE, 1, e->fgColor);
        break;
    case GLOBAL_STYLE_CARET:
        // Caret and edge messages carry the colour as their first argument, hence the other
        // helper.
        setColorMessage(SCI_SETCARETFORE, e->fgColor);
        break;
    case GLOBAL_STYLE_EDGE:
        setColorMessage(SCI_SETEDGECOLOUR, e->fgColor);
        break;
    case GLOBAL_STYLE_FOLD_MARKER:
    case GLOBAL_STYLE_FOLD_MARKER_SELECTED:
        setFoldMarkerColors();
        break;
    case GLOBAL_STYLE_FOLD_MARGIN:
        // The fold margin is set with a pair of colours, so with one of them invalid both stay as
        // they were.
        if (e->fgColor.isValid() && e->bgColor.isValid())
            setFoldMarginColors(e->fgColor, e->bgColor);
        break;
    case GLOBAL_STYLE_WHITESPACE:
        setStyleColor(SCI_SETWHITESPACEFORE, 1, e->fgColor);
        break;
    case GLOBAL_STYLE_SMART_HIGHLIGHT:
        setStyleColor(SCI_INDICSETFORE, SMART_HIGHLIGHT_INDICATOR, e->fgColor);
        break;
    case GLOBAL_STYLE_BOX_27:
        setStyleColor(SCI_INDICSETFORE, BOX_INDICATOR_27, e->fgColor);
        break;
    case GLOBAL_STYLE_BOX_26:
        setStyleColor(SCI_INDICSETFORE, BOX_INDICATOR_26, e->fgColor);
        break;
    case GLOBAL_STYLE_URL_HOVER:
        setStyleColor(SCI_INDICSETHOVERFORE, URL_INDICATOR, e->fgColor);
        break;
    default:
        break;
    }
}

// The counterpart for backgrounds. Some entries have a case only here, such as the caret line, the
// margin and the five mark colours.
void ScintillaEditView::setGlobalBgColor(int index, QsciLexer* lexer)
{
    const GLOBAL_STYLE_OPS* e = globalEntry(index);
    if (!e)
        return;
    switch (index) {
    case GLOBAL_STYLE_DEFAULT:
        if (!QsciScintillaExt::lexer())
            setStyleColor(SCI_STYLESETBACK, defaultStyle, lexer ? lexer->defaultPaper() : e->bgColor);
        break;
    case GLOBAL_STYLE_INDENT_GUIDE:
    case GLOBAL_STYLE_BRACE:
    case GLOBAL_STYLE_BAD_BRACE:
    case GLOBAL_STYLE_LINE_NUMBER:
        setStyleColor(SCI_STYLESETBACK, static_cast<unsigned long>(e->num), e->bgColor);
        break;
    case GLOBAL_STYLE_CARET_LINE:
        setColorMessage(SCI_SETCARETLINEBACK, e->bgColor);
        break;
    case GLOBAL_STYLE_SELECTION:
        setStyleColor(SCI_SETSELBACK, 1, e->bgColor);
        break;
    case GLOBAL_STYLE_MARGIN: {
        // A skin without a margin colour falls back to the line number background, so that these
        // margins match the number column.
        const QColor back = e->bgColor.isValid() ? e->bgColor : globalEntry(GLOBAL_STYLE_LINE_NUMBER)->bgColor;
        setStyleColor(SCI_SETMARGINBACKN, _SC_MARGE_SYMBOL, back);
        setStyleColor(SCI_SETMARGINBACKN, _SC_MARGE_CHANGEHISTORY, back);
        break;
    }
    case GLOBAL_STYLE_FOLD_MARKER:
    case GLOBAL_STYLE_FOLD_MARKER_SELECTED:
        setFoldMarkerColors();
        break;
    case GLOBAL_STYLE_FOLD_MARGIN:
        // The foreground case already sends both colours of the fold margin, so a change of
        // background goes through it too.
        setGlobalFgColor(GLOBAL_STYLE_FOLD_MARGIN, lexer);
        break;
    case GLOBAL_STYLE_MARK_FIRST:
    case GLOBAL_STYLE_MARK_FIRST + 1:
    case GLOBAL_STYLE_MARK_FIRST + 2:
    case GLOBAL_STYLE_MARK_FIRST + 3:
    case GLOBAL_STYLE_MARK_LAST:
        // Mark colours 1 to 5 are indicators 21 to 25; the menu icons follow.
        setStyleColor(SCI_INDICSETFORE, static_cast<unsigned long>(MARK_INDICATOR_FIRST + index - GLOBAL_STYLE_MARK_FIRST),
                      e->bgColor);
        // The mark is counted from 0 here: GLOBAL_STYLE_MARK_FIRST + 2 passes 2 and colours
        // indicator 23.
        changeStyleColor(index - GLOBAL_STYLE_MARK_FIRST);
        break;
    default:
        break;
    }
}

void ScintillaEditView::setGlobalFont(int index)
{
    const GLOBAL_STYLE_OPS* e = globalEntry(index);
    if (!e)
        return;
    switch (index) {
    case GLOBAL_STYLE_DEFAULT:
        // A lexer's own default font is left alone, as with the default colours.
        if (!QsciScintillaExt::lexer())
            setStylesFont(e->font, defaultStyle, allFontParts);
        setFont(e->font);
        break;
    case GLOBAL_STYLE_BRACE:
        setStylesFont(e->font, 34, allFontParts);
        break;
    case GLOBAL_STYLE_BAD_BRACE:
        setStylesFont(e->font, 35, allFontParts);
        break;
    case GLOBAL_STYLE_LINE_NUMBER:
        // The underline bit is left out, so an underlined font in the table does not underline the
        // line numbers.
        setStylesFont(e->font, lineNumberStyle, allButUnderline);
        break;
    default:
        break;
    }
}

// Applies only the parts of the font whose bits are set in flags; the others keep what the style
// had.
void ScintillaEditView::setStylesFont(const QFont& font, int style, int flags)
{
    const auto s = static_cast<unsigned long>(style);
    if (flags & 8) {
        // The message gets a bare pointer, so the bytes need a named variable that lives until the
        // call is done.
        const QByteArray family = font.family().toUtf8();
        execute(SCI_STYLESETFONT, s, reinterpret_cast<long>(family.constData()));
    }
    // On Qt's weight scale 57 is medium, so medium still counts as regular and demi-bold (63) as
    // bold.
    if (flags & 1)
        execute(SCI_STYLESETBOLD, s, font.weight() > 57);
    if (flags & 2)
        execute(SCI_STYLESETITALIC, s, font.style() != QFont::StyleNormal);
    if (flags & 4)
        execute(SCI_STYLESETUNDERLINE, s, font.underline());
    // A size below 3 points (or a pixel-sized font) keeps the style's size.
    if ((flags & 16) && font.pointSize() >= 3)
        execute(SCI_STYLESETSIZE, s, font.pointSize());
    // The width of the digits depends on this font, so the number margin is measured again after a
    // change.
    if (style == lineNumberStyle)
        updateLineNumberWidth(1);
}
