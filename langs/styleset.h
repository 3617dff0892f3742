#pragma once
// Skins 0 to 12: the current skin id, the dark-skin test and the style of
// tool windows.
class QWidget;

class StyleSet {
public:
    static int m_curStyleId;

    static void setSkin(int skin);
    static bool isCurrentDeepStyle();
    static void setToolWinStyle(QWidget* widget);
};
