#pragma once
// Options of the whole program that views, dialogs and tools read and set:
// plain values, one for every editor window. MwVellox's statics of the same
// names refer to them.
#include <QString>

struct AppState {
    // Folder the file dialogs start in; empty until one was used.
    static QString s_lastOpenDirPath;
    // Application font as QFont::toString writes it.
    static QString s_appFont;
    // Zoom step of the text views.
    static int s_zoomValue;
    // Indicator of the mark colour in use.
    static int s_curMarkColorId;
    // 1 highlights web addresses, which then open on a click.
    static int s_hightWebAddr;
    // Bookmark and change-history margins shown.
    static bool s_showBookmark;
    static bool s_showModifymark;
    // Word completion while typing.
    static bool s_enableAutoPrompt;
};
