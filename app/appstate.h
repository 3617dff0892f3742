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

    // New untitled documents: encoding (a CODE_ID), line end (0 CR LF, else
    // LF; -1 until the first one is made) and language (-2 none, -1 chosen
    // by content).
    static int s_new_file_def_code;
    static int s_newFileLb;
    static int s_newFileLang;
    // At close: 1 keeps the session, 1 the folders of the folder dock; ask
    // to save is only stored.
    static int s_restoreLastFile;
    static int s_restoreLastDir;
    static bool s_askSaveWhenClose;
    // Outside changes of open files: 0 ignored, 1 told when the window is
    // next active, 2 told at once.
    static int s_notifyOutsideMidy;
};
