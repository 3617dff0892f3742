#pragma once
// Language tables of the main windows: the default extensions of the
// languages, the filler of the extension registry and the language names of
// the Language menu.
#include "langs/langtype.h"

#include <QString>

class QAction;

struct FileExtLexer {
    QString ext; // lower case, without the dot
    LangType id;
};

// Entries 0 to 41 the defaults (the first entry of an id is that language's
// preferred extension), 42 the end marker {"NULL", 100}, then empty entries.
extern FileExtLexer s_fileExtMapLexerId[100];

// Fills the extension registry once per process: the defaults, then the
// user-defined languages ("vellox/userlang/ext_tag"), then the suffix
// associations ("vellox/tag_ext"); later sources win.
void initFileTypeLangMap();

struct LexerNode {
    QAction* pAct; // nothing sets it
    int lexerId;
};

struct LexerNameId {
    const char* name;
    int lexerId;
};

// The 56 names of the language-name map of every main window.
extern const LexerNameId s_lexerNameIds[56];
