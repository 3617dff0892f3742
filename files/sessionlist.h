#pragma once
// Entries of the session list (getTempIniQSetting): one per text document of
// the last session, fields joined by "|" and a kind tag as the last
// character, a hexadecimal digit. Functions of their inputs only: the main
// window reads and writes the list.
#include "files/encode.h"
#include "langs/langtype.h"

#include <QSet>
#include <QString>

class QSettings;

// Kind tags of the entries. Tags 3, 4, 5 and 7 are older forms whose text copy
// is named by the entry's key; the others name it by getDirtyTempFileName.
enum SessionKindTag : int {
    SESSION_TAG_SKIPPED = 1,              // never restored
    SESSION_TAG_FILE_OLD = 2,             // an unchanged file: path|line|pos
    SESSION_TAG_UNTITLED_BY_KEY = 3,      // path|line|pos|code
    SESSION_TAG_CHANGED_BY_KEY = 4,       // path|line|pos
    SESSION_TAG_UNTITLED_LANG_BY_KEY = 5, // path|language|line|pos|code
    SESSION_TAG_FILE = 6,                 // an unchanged file: path|line|pos|language
    SESSION_TAG_CHANGED_LANG_BY_KEY = 7,  // path|line|pos|language
    SESSION_TAG_UNTITLED = 8,             // path|line|pos|code
    SESSION_TAG_UNTITLED_LANG = 9,        // path|language|line|pos|code
    SESSION_TAG_CHANGED = 10,             // 'a': path|line|pos|language
};

// What the restore remembers of one entry until its tab is loaded.
struct FileRestoreInfo_ {
    int tag = 0;
    int line = -1;          // first line to show; -1 does not move
    int pos = 0;
    int code = CODE_DETECT;
    int lexer = PLAIN_TEXT_LANG;
    QString path;           // path or untitled name, slashes only
    QString copy;           // the text copy in the temporary folder; empty when none
};

// An entry of a file: tag SESSION_TAG_FILE or SESSION_TAG_CHANGED.
QString sessionFileEntry(const QString& path, quint32 line, quint32 pos, int language, int tag);
// An entry of an untitled document; the language form unless it is plain text.
QString sessionUntitledEntry(const QString& name, quint32 line, quint32 pos, int language, int code);
// The key, beside the entry of key, of the encoding a changed file's copy is
// written in: the entry has no field for it, and a copy in an encoding that
// detection cannot tell would come back garbled.
QString sessionCopyCodeKey(qint64 key);

// How the restore takes one entry.
enum SessionEntryUse : int {
    SESSION_ENTRY_SKIP = 0,    // no tab
    SESSION_ENTRY_BARE = 1,    // a tab with no path and no record
    SESSION_ENTRY_RECORD = 2,  // a tab restored from record
};

// Reads the entry stored under key; copies are looked for in folder. untitled
// tells whether the entry is an untitled document. An entry with more fields
// than its tag's form has a path that holds "|": the leading fields are
// joined back into it. record.path is set for every entry that makes a tab.
SessionEntryUse parseSessionEntry(const QString& value, qint64 key, const QString& folder, FileRestoreInfo_& record,
                                  bool& untitled);

// Where older versions kept the text copy of an entry whose copy is named by
// its path (getFormerDirtyTempFileName); empty for the other tags. A restore
// takes it when the copy of record.copy is absent.
QString formerSessionCopy(const FileRestoreInfo_& record, const QString& folder);

// Paths of every copy the entries of list may take their text from, the
// former names included.
QSet<QString> sessionListCopies(const QSettings& list, const QString& folder);
