#pragma once
// What the host and a plug-in library share: the record a plug-in fills, the
// argument records of the host commands, the two host callbacks and the entry
// points the host resolves by name. A plug-in builds against this header
// alone (it may link Qt, the editing component and libParivexHO besides);
// every layout here is part of that contract, so fields keep their order.
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QWidget;
class QsciScintilla;

// One plug-in as it identified itself; the host keeps a copy per window.
struct vlx_proc_data {
    QString name;                  // menu title, manager's Name column
    QString libPath;               // set by the host once identified
    QString auxText1;              // carried, never read
    QString version;               // manager's Version column
    QString auxText2;              // carried, never read
    int menuType = 0;              // a PluginMenuType; other values get no entry
    QMenu* rootMenu = nullptr;     // PLUGIN_MENU_SUBMENU: the submenu to fill
    QAction* menuAction = nullptr; // PLUGIN_MENU_ACTION: the action made for it
};
using VLX_PROC_DATA = vlx_proc_data;

enum PluginMenuType : int {
    PLUGIN_MENU_ACTION = 0,
    PLUGIN_MENU_SUBMENU = 1,
};

// Argument record of HOST_CMD_READ_FILE, HOST_CMD_TAB_EDITOR and HOST_CMD_REPLACE_ALL.
struct HostCmdPara_ {
    int intArg = 0;                 // tab index; search mode
    QString textArg;                // file path; find text
    int intResult = 0;              // encoding id; replacements made
    QString textArg2;               // encoding name; replace text
    QString* textOut = nullptr;     // where the file's text goes
    QsciScintilla* editor = nullptr;
    int flagArg = 0;                // non-zero: match case
};

// Argument record of HOST_CMD_PICK_ENCODING.
struct EncodeSelectPara_ {
    QWidget* parent = nullptr;
    int code = -1;    // preselected encoding
    int result = -1;  // chosen encoding, -1 when none
};

// The numbered commands of the host-command callback; the comment names the
// argument it takes.
enum HostCommand : int {
    HOST_CMD_NEW_FILE = 1,        // QVariant*, optional: receives the new document's name
    HOST_CMD_SET_LANGUAGE = 2,    // int*: 0 javascript, 2 html, else json
    HOST_CMD_MARK_ALL = 3,        // QString*: a regular expression
    HOST_CMD_HIDDEN_EDITOR = 4,   // QVariant*: receives a hidden editor the plug-in owns
    HOST_CMD_LOAD_EDITOR = 5,     // editor: loads its "filepath"
    HOST_CMD_SAVE_EDITOR = 6,     // editor: writes its "filepath"
    HOST_CMD_READ_FILE = 8,       // HostCmdPara_*
    HOST_CMD_CURRENT_PATH = 9,    // QString*: receives the current file or the last folder
    HOST_CMD_SET_LAST_DIR = 10,   // QString*
    HOST_CMD_PICK_ENCODING = 11,  // EncodeSelectPara_*
    HOST_CMD_CURRENT_FILE = 12,   // QString*: receives the current file's path
    HOST_CMD_OPEN_FILE = 13,      // QString*
    HOST_CMD_SHOW_FTP_DOCK = 14,  // int*: receives 1 when the dock holds a widget
    HOST_CMD_INIT_FTP_DOCK = 15,  // QWidget*: the widget to dock
    HOST_CMD_IS_MAIN_WINDOW = 16, // a main window
    HOST_CMD_SCRIPT_RUNNING = 17, // bool*: the window may not close while set
    HOST_CMD_TAB_EDITOR = 18,     // HostCmdPara_*
    HOST_CMD_IS_DARK_SKIN = 19,   // ignored
    HOST_CMD_REPLACE_ALL = 20,    // HostCmdPara_*
};

// The callables a plug-in's main entry receives, each given the window the
// plug-in was handed: the window's current editable editor (or null), and
// one host command with its argument.
using VlxCurEditCallback = std::function<QsciScintilla*(QWidget*)>;
using VlxHostCmdCallback = std::function<bool(QWidget*, int, void*)>;

extern "C" {
// Fills the fresh record's name, texts, version and menu type; true for a plug-in.
bool VLX_PROC_IDENTIFY(vlx_proc_data* record);
// Called once per window with the plug-in's record (valid only during the
// call), and with a null record when an action connected to the window's
// onPlugWork fires. The result is not read.
int VLX_PROC_MAIN(QWidget* window, QString& libPath, VlxCurEditCallback curEdit, VlxHostCmdCallback hostCmd,
                  vlx_proc_data* record);
// The script plug-in's console widget for the window, or null; it emits closeLibrary(int).
QWidget* tarnisConsole(QWidget* window);
}

using VlxProcIdentifyFun = bool (*)(vlx_proc_data*);
using VlxProcMainFun = int (*)(QWidget*, QString&, VlxCurEditCallback, VlxHostCmdCallback, vlx_proc_data*);
using VlxTarnisConsoleFun = QWidget* (*)(QWidget*);
