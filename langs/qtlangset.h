#pragma once
// Readers of a lexer's styles for a theme (the language style window comes
// with the language windows): the user's style file, the theme's shipped
// file, a related language's shipped file, the mother language of a user
// language, and last the skin's default paper.
#include <QString>

class QsciLexer;

class QtLangSet {
public:
    // theme: a skin id 0 to 12, or -1 for the current skin; nested is 0 at the
    // outer call. True when styles were loaded.
    static bool readLangSettings(QsciLexer* lexer, QString tag, int theme, int nested);
    // The theme's shipped styles, "<program folder>/themes/<theme>/<tag>.ini";
    // section (may be null) names another language's section to read.
    static bool readLangOriginSettings(QsciLexer* lexer, QString tag, int theme, bool force, const char* section);
    // The shipped styles of the language whose theme data the tag borrows.
    static bool readLangOriginSettingsFromOtherLang(QsciLexer* lexer, QString tag, int theme, bool force);
};
