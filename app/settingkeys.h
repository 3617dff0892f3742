/*
 * Gives entries of the settings store a C++ name for their stored text, so that the code reading
 * an entry and the code writing it agree on the spelling. The text is what identifies a stored
 * value: after a change to it, a value saved under the old text is no longer found, while renaming
 * a constant touches only code. The strings are objects filled during static initialisation, so
 * code that runs while another unit initialises must not count on them.
 */
#pragma once
// Keys of the settings store. Each unit that includes this header builds its
// own copies at load time; code names a shared key only through these.
#include <QString>

// None of the texts holds a slash, which the settings class reads as a group separator, so a key
// adds no group of its own.
static const QString SKINID_KEY = "skinid";
static const QString LANGS_KEY = "langs";
static const QString WARP_KEY = "warp";
static const QString INDENT_KEY = "indent";
static const QString BLANK_KEY = "blank";
static const QString MAXTSIZE_KEY = "maxtsize";
static const QString RESTORE_KEY = "restore";
// Keys that share a part, such as pos, findpos, filepos and bfpos, are separate entries, since a
// lookup compares the whole text.
static const QString POS_KEY = "pos";
static const QString WINSTATUS_KEY = "winstatus";
static const QString ICONSIZE_KEY = "iconsize";
static const QString ZOOM_KEY = "zoom";
static const QString VERSION_KEY = "version";
static const QString FINDPOS_KEY = "findpos";
static const QString FILEPOS_KEY = "filepos";
static const QString SHOWFILELIST_KEY = "showfilelist";
static const QString SHOWBAR_KEY = "showbar";
static const QString SHOWMK_KEY = "showmk";
static const QString MODIFYMK_KEY = "modifymk";
static const QString FINDWINSIZE_KEY = "findwinsize";
static const QString SHOWWEB_KEY = "showweb";
static const QString FRFS_KEY = "frfs";
static const QString LATI_KEY = "lati";
static const QString APPFONT_KEY = "appfont";
static const QString AUTOSAVE_KEY = "autosave";
static const QString RECENTDIR_KEY = "recentdir";
// Not the same entry as recentopenfile below; a mix-up of the two compiles without complaint.
static const QString RECENTFILE_KEY = "recentfile";
static const QString NFCODE_KEY = "nfcode";
static const QString OFCODE_KEY = "ofcode";
static const QString FCCODE_KEY = "fccode";
static const QString SCCODE_KEY = "sccode";
static const QString PROMPT_KEY = "prompt";
static const QString RECENTOPENFILE_KEY = "recentopenfile";
static const QString LASTDIR_KEY = "lastdir";
static const QString CLEAROPENFILE_KEY = "clearopenfile";
static const QString FAVSFILE_KEY = "favsfile";
static const QString HEXMODE_KEY = "hexmode";
static const QString HEXHIGH_KEY = "hexhigh";
static const QString BFPOS_KEY = "bfpos";
static const QString STATUS_KEY = "status";
static const QString CMPMODE_KEY = "cmpmode";
static const QString FINDOPAQ_KEY = "findopaq";
static const QString OPAQV_KEY = "opaqv";
static const QString CMPZOOM_KEY = "cmpzoom";
// This text also begins rsdirhl, yet an import of rsdirhl does not hold rsdir:
// ImportedKeys::isHeld looks for "rsdir" itself or for names starting with "rsdir/".
static const QString RSDIR_KEY = "rsdir";
static const QString RSDIRHL_KEY = "rsdirhl";
static const QString FHISNUM_KEY = "fhisnum";
static const QString FRESMODE_KEY = "fresmode";
static const QString FRLEN_KEY = "frlen";
static const QString ASKSAVE_KEY = "asksave";
static const QString F3MODE_KEY = "f3mode";
static const QString F3PRO_KEY = "f3pro";
static const QString NOTIFY_KEY = "notify";
static const QString HGMWORD_KEY = "hgmword";
static const QString TNEWAI_KEY = "tnewai";
static const QString NEWLB_KEY = "newlb";
static const QString NEWLANG_KEY = "newlang";
static const QString FILTERSUFFIX_KEY = "filtersuffix";
static const QString FAUTOFOLD_KEY = "fautofold";
static const QString MENUDEF_KEY = "menudef";
static const QString FSEARCHE_KEY = "fsearche";
static const QString FMAXSIZE_KEY = "fmaxsize";
// Delayed store: the day the plug-in catalogue was last fetched, "yyyy/M/d".
static const QString PUPDATEDATA_KEY = "pupdatedata";
