#pragma once
// Lexers for languages that stock QScintilla has no class for but whose
// Scintilla lexer is compiled into it: each class names that lexer and brings
// its styles, keyword sets and defaults from a table.
#include "qscilexerext.h"

class QsciLexerBuiltin : public QsciLexerExtOf<QsciLexer>
{
public:
    struct Style {
        int number;
        const char* description;
        unsigned int rgb;
        bool bold;
        bool italic;
    };
    struct Language {
        const char* name;  // settings section
        const char* lexer; // the Scintilla lexer's name
        const Style* styles;
        int styleCount;
        const char* const* keywordSets; // sets 1, 2, ...
        int keywordSetCount;
        bool caseSensitive;
        QsciLexerExt::Defaults defaults;
    };

    const char* language() const override;
    const char* lexer() const override;
    QString description(int style) const override;
    QColor defaultColor(int style) const override;
    QFont defaultFont(int style) const override;
    const char* keywords(int set) const override;
    bool caseSensitive() const override;
    void refreshProperties() override;

protected:
    QsciLexerBuiltin(const Language& language, QObject* parent);

private:
    const Style* find(int style) const;

    const Language& m_language;
};

template <const QsciLexerBuiltin::Language& L>
class QsciLexerBuiltinOf : public QsciLexerBuiltin
{
public:
    explicit QsciLexerBuiltinOf(QObject* parent = nullptr)
        : QsciLexerBuiltin(L, parent)
    {
    }
};

namespace builtinlanguages {
extern const QsciLexerBuiltin::Language vb, nsis, lisp, assembler, powershell, r, ihex, rust, apdl;
}

using QsciLexerVB = QsciLexerBuiltinOf<builtinlanguages::vb>;
using QsciLexerNsis = QsciLexerBuiltinOf<builtinlanguages::nsis>;
using QsciLexerLisp = QsciLexerBuiltinOf<builtinlanguages::lisp>;
using QsciLexerAsm = QsciLexerBuiltinOf<builtinlanguages::assembler>;
using QsciLexerPowerShell = QsciLexerBuiltinOf<builtinlanguages::powershell>;
using QsciLexerR = QsciLexerBuiltinOf<builtinlanguages::r>;
using QsciLexerIntelHex = QsciLexerBuiltinOf<builtinlanguages::ihex>;
using QsciLexerRust = QsciLexerBuiltinOf<builtinlanguages::rust>;
using QsciLexerApdl = QsciLexerBuiltinOf<builtinlanguages::apdl>;
