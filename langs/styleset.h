#pragma once
// Skins 0 to 12, each also a style theme: the skin installs the application
// palette and style sheet, fills the global style table that every view
// applies, and tells whether windows should take their dark looks.
#include <QColor>
#include <QFont>
#include <QString>

class QWidget;

// The skins, in the order of getStyleName.
enum SkinId : int {
    SKIN_DEFAULT = 0,
    SKIN_BESPIN = 1,
    SKIN_BLACK_BOARD = 2,
    SKIN_BLUE_LIGHT = 3,
    SKIN_CHOCO = 4,
    SKIN_HASKARN_DARK = 5,
    SKIN_DEEP_BLACK = 6,
    SKIN_HOT_FUDGE_SUNDAE = 7,
    SKIN_MONOKAI = 8,
    SKIN_PLASTIC_CODE_WRAP = 9,
    SKIN_TWILIGHT = 10,
    SKIN_YELLOW_RICE = 11,
    SKIN_BEAN_GREEN = 12,
    SKIN_LAST = SKIN_BEAN_GREEN,
};

// Indexes of the global style table, named after what the views colour with them.
enum GlobalStyleEntry : int {
    GLOBAL_STYLE_DEFAULT = 1,             // text colour, paper and font
    GLOBAL_STYLE_INDENT_GUIDE = 2,
    GLOBAL_STYLE_BRACE = 3,
    GLOBAL_STYLE_BAD_BRACE = 4,
    GLOBAL_STYLE_CARET_LINE = 5,
    GLOBAL_STYLE_SELECTION = 6,
    GLOBAL_STYLE_CARET = 7,
    GLOBAL_STYLE_EDGE = 8,
    GLOBAL_STYLE_LINE_NUMBER = 9,
    GLOBAL_STYLE_MARGIN = 10,             // bookmark and change-history margins
    GLOBAL_STYLE_FOLD_MARKER = 11,
    GLOBAL_STYLE_FOLD_MARKER_SELECTED = 12,
    GLOBAL_STYLE_FOLD_MARGIN = 13,
    GLOBAL_STYLE_WHITESPACE = 14,
    GLOBAL_STYLE_SMART_HIGHLIGHT = 15,
    GLOBAL_STYLE_FIND_MARK = 16,          // hits of the find-results view
    GLOBAL_STYLE_MARK_FIRST = 17,         // mark colours 1 to 5, up to 21
    GLOBAL_STYLE_MARK_LAST = 21,
    GLOBAL_STYLE_BOX_27 = 23,             // indicator 27
    GLOBAL_STYLE_BOX_26 = 24,             // indicator 26
    GLOBAL_STYLE_URL_HOVER = 25,
};

// One entry of the global style table: the style, message or indicator number
// it applies to (-1 none), its colours and its font.
struct GLOBAL_STYLE_OPS {
    int num;
    QColor fgColor;
    QColor bgColor;
    QFont font;
};

class StyleSet {
public:
    enum { GlobalStyleCount = 26 };

    static int m_curStyleId;
    // The 26 entries of the current skin, indexed like the styles of the
    // global lexer; null until the first init().
    static GLOBAL_STYLE_OPS* s_global_style;

    // Creates the table once, with its fixed numbers.
    static void init();
    // Applied once, at start-up, before the first window is built.
    static void setSkin(int skin);
    // Refills all 26 entries from the stored global styles of the current
    // theme; the table stays as it was when no global lexer comes back.
    static void loadGolbalStyle();
    static void reloadGolbalStyleFromSetFile();

    // Palette and application sheet of skin 0, of a light skin, of a dark skin.
    static void setDefaultStyle();
    static void setCommonStyle();
    static void setBlackStyle();

    // The skin's name, also the folder of its style files; callers pass 0 to 12.
    static QString getStyleName(int skin);
    static QString getCurrentStyle();
    static bool isCurrentDeepStyle();
    static void setToolWinStyle(QWidget* widget);

    // Store a colour or font in entry index (0 to 25); other indexes are ignored.
    static void setGlobalFgColor(int index, QColor color);
    static void setGlobalBgColor(int index, QColor color);
    static void setGlobalFont(int index, QFont font);

    // Compiled-in sheets: mystyle, common, tpblack, toolWinStyle, toolWinDeepStyle.
    static QString styleSheetResource(const char* name);

private:
    static void applyPaletteAndSheet(const QString& sheet);
};
