#pragma once
// Bits of a main window's status word (MwVellox::setFunBitStatus). Each names
// lazily built menus or deferred work that the window must remember.
enum FUN_STATUS_BIT : int {
    FUN_RELOAD_ASKING = 0,         // a reload question is open
    FUN_TOOL_MENU_LOADED = 1,      // the Tools and Plugin menus are built
    FUN_BOOKMARK_MENU_LOADED = 2,
    FUN_RECENT_FILE_MENU_LOADED = 3,
    FUN_RECENT_CMP_MENU_LOADED = 4,
    FUN_FAVORITES_MENU_LOADED = 5,
    FUN_LANG_MENU_BUILT = 6,
    FUN_RELOAD_DEFERRED = 7,       // a file changed while the window was inactive
    FUN_MACRO_MENU_LOADED = 8,
    FUN_PLUGIN_BUSY = 9,           // a plug-in holds the window; it may not close
};
