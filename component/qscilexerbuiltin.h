#pragma once
// Lexers for languages that stock QScintilla has no class for but whose
// Scintilla lexer is compiled into it: each class names that lexer and brings
// its styles, keyword sets and defaults from a table.
#include "qscilexerext.h"

#include <Qsci/qscilexer.h>

class QsciLexerBuiltin : public QsciLexer, public QsciLexerExt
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

    using QsciLexerExt::readSettings;
    using QsciLexerExt::writeSettings;
    using QsciLexerExt::styleData;
    using QsciLexer::defaultColor;
    using QsciLexer::defaultFont;
    using QsciLexer::defaultPaper;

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

class QsciLexerVB : public QsciLexerBuiltin
{
public:
    explicit QsciLexerVB(QObject* parent = nullptr);
};

class QsciLexerNsis : public QsciLexerBuiltin
{
public:
    explicit QsciLexerNsis(QObject* parent = nullptr);
};

class QsciLexerLisp : public QsciLexerBuiltin
{
public:
    explicit QsciLexerLisp(QObject* parent = nullptr);
};

class QsciLexerAsm : public QsciLexerBuiltin
{
public:
    explicit QsciLexerAsm(QObject* parent = nullptr);
};

class QsciLexerPowerShell : public QsciLexerBuiltin
{
public:
    explicit QsciLexerPowerShell(QObject* parent = nullptr);
};

class QsciLexerR : public QsciLexerBuiltin
{
public:
    explicit QsciLexerR(QObject* parent = nullptr);
};

class QsciLexerIntelHex : public QsciLexerBuiltin
{
public:
    explicit QsciLexerIntelHex(QObject* parent = nullptr);
};

class QsciLexerRust : public QsciLexerBuiltin
{
public:
    explicit QsciLexerRust(QObject* parent = nullptr);
};

class QsciLexerApdl : public QsciLexerBuiltin
{
public:
    explicit QsciLexerApdl(QObject* parent = nullptr);
};
