#pragma once
// Skins 0 to 12, each also a style theme: the skin installs the application
// palette and style sheet, fills the global style table that every view
// applies, and tells whether windows should take their dark looks.
#include <QColor>
#include <QFont>
#include <QString>

class QWidget;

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
