#pragma once
// Style files of the lexers, per theme: the readers (the user's style file,
// the theme's shipped file, a related language's shipped file, the mother
// language of a user language, and last the skin's default paper) and the
// writer of the user's style file.
#include <QString>

class QsciLexer;

class QtLangSet {
public:
    // theme: a skin id 0 to 12, or -1 for the current skin; nested is 0 at the
    // outer call. True when styles were loaded.
    static bool readLangSettings(QsciLexer* lexer, QString tag, int theme, int nested);
    // The theme's shipped styles, "<themes folder>/<theme>/<tag>.ini";
    // section (may be null) names another language's section to read.
    static bool readLangOriginSettings(QsciLexer* lexer, QString tag, int theme, bool force, const char* section);
    // The shipped styles of the language whose theme data the tag borrows.
    static bool readLangOriginSettingsFromOtherLang(QsciLexer* lexer, QString tag, int theme, bool force);

    // Writes all the lexer's settings into its user style file of the theme;
    // the file's other entries stay. False, with the reason, when the file was
    // not replaced (it then holds what it held). A null lexer is no error.
    static bool saveLangeSet(QsciLexer* lexer, int theme, QString* error = nullptr);

    // "vellox/userstyle/<theme>/<tag>.ini" in the user's configuration folder;
    // empty when the tag cannot name a file (lexerId decides the assembler's).
    static QString userStyleFilePath(const QString& tag, int lexerId, int theme);

    // Whether the user language file of the name has "mz"; when it has, the
    // texts take its first keyword set, its mother and its suffixes.
    static bool readLangSetFile(QString name, QString& keywords, QString& mother, QString& suffixes);

    // Folder of the shipped theme files, "<program folder>/themes" unless set.
    static QString themesDirPath();
    static void setThemesDirPath(const QString& folder);
};
