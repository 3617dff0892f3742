#pragma once
// Skins 0 to 12 (each also a style theme), the dark-skin test, the style of
// tool windows, and the global style table that every editing view applies.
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
    // global lexer; null until a skin is applied.
    static GLOBAL_STYLE_OPS* s_global_style;

    static void setSkin(int skin);
    static bool isCurrentDeepStyle();
    static void setToolWinStyle(QWidget* widget);
    // The skin's name, also the folder of its style files.
    static QString getStyleName(int skin);
    static QString getCurrentStyle();

private:
    static void initGlobalStyle();
    static void loadGolbalStyle();
};
