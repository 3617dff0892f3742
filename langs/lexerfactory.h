#pragma once
// The lexers of the language ids: each id's lexer class and tag, styled from
// what the user stored for the language.
#include <QString>

class QsciLexer;

class LexerFactory {
public:
    // A new lexer without parent, or null for an id without one; name is the
    // tag of a user language (ids 201 and 202). isOrigin takes the shipped
    // styles instead of the user's; styleId -1 is the current skin.
    static QsciLexer* createLexer(int lexerId, QString name, bool isOrigin, int styleId);
    // "null" for -1; empty for an id without a lexer.
    static QString getTagByLexerId(int lexerId);
};
