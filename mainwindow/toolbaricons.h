/*
 * Holds image paths in the Qt resources as compile-time strings, and an enum that numbers the
 * buttons. The triples run in the same sequence as the enum up to TB_SAVE_MACRO, but nothing here
 * ties the two together, so code that uses both has to pair them itself. The compiler does not
 * check a path against the resources: a misspelled one still builds and shows up only when the
 * image is loaded.
 */
#pragma once
// Icons of the toolbar. Each button has three: the classic set (24 and 36
// pixel buttons of light skins), the 48 set of light skins (w48) and that of
// dark skins (b48). The two buttons at the right end have a plain, a 32 pixel
// and a dark image each.

inline constexpr const char* NewFileIcon = ":/vellox/newFile.png";
// The file name changes case between the sets, newFile.png against newfile.png, and resource paths
// are case-sensitive, so a 48 path cannot be made by adding a folder to the classic one. Between
// w48 and b48 just the folder differs, here and in the triples below.
inline constexpr const char* NewFileIcon48White = ":/vellox/w48/newfile.png";
inline constexpr const char* NewFileIcon48Dark = ":/vellox/b48/newfile.png";
inline constexpr const char* OpenFileIcon = ":/vellox/openFile.png";
inline constexpr const char* OpenFileIcon48White = ":/vellox/w48/openfile.png";
inline constexpr const char* OpenFileIcon48Dark = ":/vellox/b48/openfile.png";
// The classic file is saveFile.png, the 48 ones are needsavebar.png although the constants say
// NoNeedSave; go by the path when replacing an image.
inline constexpr const char* NoNeedSaveBarIcon = ":/vellox/saveFile.png";
inline constexpr const char* NoNeedSaveBarIcon48White = ":/vellox/w48/needsavebar.png";
inline constexpr const char* NoNeedSaveBarIcon48Dark = ":/vellox/b48/needsavebar.png";
// Named like the save triple: saveAll.png in the classic set, needsaveall.png in the other two.
inline constexpr const char* NoNeedSaveAllBarIcon = ":/vellox/saveAll.png";
inline constexpr const char* NoNeedSaveAllBarIcon48White = ":/vellox/w48/needsaveall.png";
inline constexpr const char* NoNeedSaveAllBarIcon48Dark = ":/vellox/b48/needsaveall.png";
// One file name, autosave.png, serves all three folders.
inline constexpr const char* AutoTimeSaveBarIcon = ":/vellox/autosave.png";
inline constexpr const char* AutoTimeSaveBarIcon48White = ":/vellox/w48/autosave.png";
inline constexpr const char* AutoTimeSaveBarIcon48Dark = ":/vellox/b48/autosave.png";
// Differs by case alone: closeAll.png against closeall.png.
inline constexpr const char* CloseAllFileIcon = ":/vellox/closeAll.png";
inline constexpr const char* CloseAllFileIcon48White = ":/vellox/w48/closeall.png";
inline constexpr const char* CloseAllFileIcon48Dark = ":/vellox/b48/closeall.png";
inline constexpr const char* UndoIcon = ":/vellox/undo.png";
inline constexpr const char* UndoIcon48White = ":/vellox/w48/undo.png";
inline constexpr const char* UndoIcon48Dark = ":/vellox/b48/undo.png";
inline constexpr const char* RedoIcon = ":/vellox/redo.png";
inline constexpr const char* RedoIcon48White = ":/vellox/w48/redo.png";
inline constexpr const char* RedoIcon48Dark = ":/vellox/b48/redo.png";
inline constexpr const char* FindIcon = ":/vellox/find.png";
inline constexpr const char* FindIcon48White = ":/vellox/w48/find.png";
inline constexpr const char* FindIcon48Dark = ":/vellox/b48/find.png";
// The classic file is findReplace.png, the 48 ones are replace.png.
inline constexpr const char* ReplaceIcon = ":/vellox/findReplace.png";
inline constexpr const char* ReplaceIcon48White = ":/vellox/w48/replace.png";
inline constexpr const char* ReplaceIcon48Dark = ":/vellox/b48/replace.png";
inline constexpr const char* MarkIcon = ":/vellox/mark.png";
inline constexpr const char* MarkIcon48White = ":/vellox/w48/mark.png";
inline constexpr const char* MarkIcon48Dark = ":/vellox/b48/mark.png";
// By position this triple goes with TB_WORD_HIGHLIGHT and the next with TB_CLEAR_HIGHLIGHT; the
// constants say Sign where the enum says HIGHLIGHT.
inline constexpr const char* SignIcon = ":/vellox/sign.png";
inline constexpr const char* SignIcon48White = ":/vellox/w48/sign.png";
inline constexpr const char* SignIcon48Dark = ":/vellox/b48/sign.png";
inline constexpr const char* ClearSignIcon = ":/vellox/clearsign.png";
inline constexpr const char* ClearSignIcon48White = ":/vellox/w48/clearsign.png";
inline constexpr const char* ClearSignIcon48Dark = ":/vellox/b48/clearsign.png";
// Both zoom triples have a capital inside the classic name, zoomIn.png and zoomOut.png, and none
// in the 48 names.
inline constexpr const char* ZoominIcon = ":/vellox/zoomIn.png";
inline constexpr const char* ZoominIcon48White = ":/vellox/w48/zoomin.png";
inline constexpr const char* ZoominIcon48Dark = ":/vellox/b48/zoomin.png";
inline constexpr const char* ZoomoutIcon = ":/vellox/zoomOut.png";
inline constexpr const char* ZoomoutIcon48White = ":/vellox/w48/zoomout.png";
inline constexpr const char* ZoomoutIcon48Dark = ":/vellox/b48/zoomout.png";
// By position this goes with TB_WORD_WRAP, which fits the classic wrap.png better than the
// constant's name or crlf.png do.
inline constexpr const char* CrlfIcon = ":/vellox/wrap.png";
inline constexpr const char* CrlfIcon48White = ":/vellox/w48/crlf.png";
inline constexpr const char* CrlfIcon48Dark = ":/vellox/b48/crlf.png";
// By position this goes with TB_SHOW_BLANK; the classic file is invisibleChar.png, the 48 ones are
// white.png.
inline constexpr const char* WhiteIcon = ":/vellox/invisibleChar.png";
inline constexpr const char* WhiteIcon48White = ":/vellox/w48/white.png";
inline constexpr const char* WhiteIcon48Dark = ":/vellox/b48/white.png";
inline constexpr const char* IndentIcon = ":/vellox/indentGuide.png";
inline constexpr const char* IndentIcon48White = ":/vellox/w48/indent.png";
inline constexpr const char* IndentIcon48Dark = ":/vellox/b48/indent.png";
inline constexpr const char* PreHexIcon = ":/vellox/pre.png";
inline constexpr const char* PreHexIcon48White = ":/vellox/w48/pre.png";
inline constexpr const char* PreHexIcon48Dark = ":/vellox/b48/pre.png";
inline constexpr const char* NextHexIcon = ":/vellox/next.png";
inline constexpr const char* NextHexIcon48White = ":/vellox/w48/next.png";
inline constexpr const char* NextHexIcon48Dark = ":/vellox/b48/next.png";
// The classic file is go.png, the 48 ones are goto.png, unlike the two triples before, which keep
// one name throughout.
inline constexpr const char* GotoHexIcon = ":/vellox/go.png";
inline constexpr const char* GotoHexIcon48White = ":/vellox/w48/goto.png";
inline constexpr const char* GotoHexIcon48Dark = ":/vellox/b48/goto.png";
// The parts of the name swap places between the sets, cmpfile.png against filecmp.png; the next
// two triples do the same with dir and bin.
inline constexpr const char* FileCompareIcon = ":/vellox/cmpfile.png";
inline constexpr const char* FileCompareIcon48White = ":/vellox/w48/filecmp.png";
inline constexpr const char* FileCompareIcon48Dark = ":/vellox/b48/filecmp.png";
inline constexpr const char* DirCompareIcon = ":/vellox/cmpdir.png";
inline constexpr const char* DirCompareIcon48White = ":/vellox/w48/dircmp.png";
inline constexpr const char* DirCompareIcon48Dark = ":/vellox/b48/dircmp.png";
inline constexpr const char* BinCmpIcon = ":/vellox/cmpbin.png";
inline constexpr const char* BinCmpIcon48White = ":/vellox/w48/bincmp.png";
inline constexpr const char* BinCmpIcon48Dark = ":/vellox/b48/bincmp.png";
// From here to the end of the triples the constants say Record where the enum says MACRO.
inline constexpr const char* StartRecordIcon = ":/vellox/startrd.png";
inline constexpr const char* StartRecordIcon48White = ":/vellox/w48/startrd.png";
inline constexpr const char* StartRecordIcon48Dark = ":/vellox/b48/startrd.png";
inline constexpr const char* EndRecordIcon = ":/vellox/endrd.png";
inline constexpr const char* EndRecordIcon48White = ":/vellox/w48/endrd.png";
inline constexpr const char* EndRecordIcon48Dark = ":/vellox/b48/endrd.png";
// The classic name lacks the rd ending that the 48 files have: play.png against playrd.png.
inline constexpr const char* PlayRecordIcon = ":/vellox/play.png";
inline constexpr const char* PlayRecordIcon48White = ":/vellox/w48/playrd.png";
inline constexpr const char* PlayRecordIcon48Dark = ":/vellox/b48/playrd.png";
inline constexpr const char* RunRecordByNameIcon = ":/vellox/runrd.png";
inline constexpr const char* RunRecordByNameIcon48White = ":/vellox/w48/runrd.png";
inline constexpr const char* RunRecordByNameIcon48Dark = ":/vellox/b48/runrd.png";
inline constexpr const char* SaveRecordIcon = ":/vellox/saveRd.png";
inline constexpr const char* SaveRecordIcon48White = ":/vellox/w48/saverd.png";
inline constexpr const char* SaveRecordIcon48Dark = ":/vellox/b48/saverd.png";

// Close comes before top here, while the enum has TB_TOP_WINDOW before TB_CLOSE, so these two
// groups cannot be paired with the enum by position.
inline constexpr const char* RightCloseIcon = ":/vellox/rightClose.png";
inline constexpr const char* RightCloseIcon32 = ":/vellox/rightClose32.png";
// The dark image is told apart by a lower-case "dark" at the end of its name, not by the b48
// folder, and it has no 32 pixel counterpart.
inline constexpr const char* RightCloseIconDark = ":/vellox/rightClosedark.png";
inline constexpr const char* RightTopIcon = ":/vellox/rightTop.png";
inline constexpr const char* RightTopIcon32 = ":/vellox/rightTop32.png";
inline constexpr const char* RightTopIconDark = ":/vellox/rightTopdark.png";

// The toolbar buttons in their order; the last two stand at the right end.
enum ToolBarButton : int {
    // Values start at 0 and rise without gaps, so they can index an array. A button inserted in
    // the middle shifts the later values, and a table kept in this order has to gain its entry at
    // the same place.
    TB_NEW_FILE,
    TB_OPEN_FILE,
    TB_SAVE,
    TB_SAVE_ALL,
    TB_AUTO_SAVE,
    TB_CLOSE_ALL,
    TB_UNDO,
    TB_REDO,
    TB_FIND,
    TB_REPLACE,
    TB_MARK,
    TB_WORD_HIGHLIGHT,
    TB_CLEAR_HIGHLIGHT,
    TB_ZOOM_IN,
    TB_ZOOM_OUT,
    TB_WORD_WRAP,
    TB_SHOW_BLANK,
    TB_INDENT_GUIDE,
    TB_PRE_HEX_PAGE,
    TB_NEXT_HEX_PAGE,
    TB_GOTO_HEX_PAGE,
    TB_FILE_COMPARE,
    TB_DIR_COMPARE,
    TB_BIN_COMPARE,
    TB_START_MACRO,
    TB_END_MACRO,
    TB_PLAY_MACRO,
    TB_RUN_MACRO,
    TB_SAVE_MACRO,
    // Value 29: the 29 triples above answer to 0 to 28, and from here on the images follow the
    // plain, 32 and dark scheme.
    TB_TOP_WINDOW,
    TB_CLOSE,
    // Not a button but their number, 31; this holds as long as it stays last and no entry is given
    // a value by hand.
    TOOLBAR_BUTTON_COUNT
};
