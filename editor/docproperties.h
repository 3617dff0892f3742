#pragma once
// A document has no object of its own: it is the widget of a tab, and what the
// window knows of it lives in dynamic properties on that widget. These helpers
// read and write them under one name and type each; an absent property reads
// as the value given beside its getter.
#include "files/filemanager.h"

#include <QString>

class QByteArray;

class QWidget;
class ScintillaEditView;

// How a document was opened ("openid"); the window title shows its text.
enum OpenAttr : int {
    TEXT_MODE = 1,
    HEX_READONLY_MODE = 2,
    BIG_TEXT_READONLY_MODE = 3,
    BIG_TEXT_READWRITE_MODE = 4,
    SUPER_BIG_TEXT_READONLY_MODE = 5,
    SUPER_BIG_TEXT_READWRITE_MODE = 6,
    TEXT_READONLY_MODE = 7,
    TEXT_CACHE_MODE = 8,
    QUICK_TEXT_READONLY_MODE = 9,
    QUICK_TEXT_READWRITE_MODE = 10,
};

// Translated text of an open mode; "File Mode" for any other value.
QString OpenAttrToString(OpenAttr attr);

void setDocTypeProperty(QWidget* w, VlxDocType type);
// -1 for no widget, 0 when absent.
int getDocTypeProperty(QWidget* w);

void setFilePathProperty(QWidget* w, QString path);
QString getFilePathProperty(QWidget* w);
// "filePath" with slashes; the stored value keeps what it had.
QString getRegularFilePathProperty(QWidget* w);

// -1 for a document with a file, else its untitled id; 0 when absent.
void setFileNewIndexProperty(QWidget* w, int id);
int getFileNewIndexProperty(QWidget* w);
int getFileNewIndexProperty(QWidget* w, int absent);

// "ro": the file could not be written when it was opened (or the user made the
// document read-only); false when absent.
void setReadOnlyProperty(QWidget* w, bool readOnly);
bool getReadOnlyProperty(QWidget* w);
// "nolexer": too big to be coloured by a lexer; only its presence counts.
void setNoLexerProperty(QWidget* w);
bool getNoLexerProperty(QWidget* w);

void setTextChangeProperty(QWidget* w, bool changed);
bool getTextChangeProperty(QWidget* w);
void setFileChangeCheckingProperty(QWidget* w, bool checking);
bool getFileChangeCheckingProperty(QWidget* w);
void setChangeOutsideProperty(QWidget* w, bool changed);
bool getChangeOutsideProperty(QWidget* w);

// "timestamp": seconds since the epoch of our own last write of the file.
void setFileChangeTimeProperty(QWidget* w);
qint64 getFileLastChangeTimeProperty(QWidget* w);
qint64 currentDateTimeSecs();

void setCodeTypeProperty(QWidget* w, int code);
int getCodeTypeProperty(QWidget* w);
// "nomark": the UTF-16 encoding of a document whose file had no byte-order
// mark, so that saving in that encoding keeps the file without one;
// CODE_DETECT (also when absent) for every other document.
void setUnmarkedCodeProperty(QWidget* w, int code);
int getUnmarkedCodeProperty(QWidget* w);
void setEndTypeProperty(QWidget* w, int lineEnd);
int getEndTypeProperty(QWidget* w);
void setFileSizeProperty(QWidget* w, int size);
int getFileSizeProperty(QWidget* w);
void setLazyLoadProperty(QWidget* w, int lazy);
int getLazyLoadProperty(QWidget* w);
// 96 (plain text) when absent.
void setLexerIdProperty(QWidget* w, int lexerId);
int getLexerIdProperty(QWidget* w);

void setFileOpenAttrProperty(QWidget* w, OpenAttr attr);
// The text of the stored mode, not its number.
QString getFileOpenAttrProperty(QWidget* w);
// The stored mode itself; 0 when absent.
OpenAttr getFileOpenAttrIdProperty(QWidget* w);
// The mode the window title shows for a document: block-mode and hex
// documents by their kind, the others by "openid".
OpenAttr documentTitleMode(QWidget* w);

// Whitespace display ("blank"): 0 none, 1 spaces and tabs, 2 line ends, 3
// both; any other value leaves the view as it is.
void setEditShowBlankStatus(ScintillaEditView* view, int mode);

// The bytes of a document's text in its encoding, as its file holds them;
// false when the encoding cannot hold every character (lost counts them).
bool getDocumentBytes(ScintillaEditView* view, QByteArray& bytes, int* lost);
