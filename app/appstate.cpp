/*
 * Gives the program-wide options their start values, which hold until other code stores something
 * else. They are plain statics without locking or change signals, so storing a value does not by
 * itself refresh a view.
 */
#include "app/appstate.h"

QString AppState::s_lastOpenDirPath;
QString AppState::s_appFont = "Courier 10 Pitch,10,-1,5,50,0,0,0,0,0,Regular";
int AppState::s_zoomValue = 0;
// The first of the five mark colours (the editing view's MARK_INDICATOR_FIRST).
int AppState::s_curMarkColorId = 21;
int AppState::s_hightWebAddr = 0;
bool AppState::s_showBookmark = true;
bool AppState::s_showModifymark = true;
bool AppState::s_enableAutoPrompt = false;
int AppState::s_new_file_def_code = 0;
int AppState::s_newFileLb = -1;
int AppState::s_newFileLang = -1;
int AppState::s_restoreLastFile = 1;
int AppState::s_restoreLastDir = 0;
bool AppState::s_askSaveWhenClose = false;
int AppState::s_notifyOutsideMidy = 1;
