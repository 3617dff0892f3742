#pragma once
// What every lexer of the component carries beside stock QsciLexer: its tag
// (the key of its stored styles), its language id, comment symbols, user
// keywords, whether it folds, and settings read from another language's
// section. Stock QsciLexer cannot gain members, so this is a second base of
// each lexer class; reach it from a QsciLexer* with QsciLexerExt::of().
//
// QsciLexer::lexerId() keeps its stock meaning (the Scintilla lexer number the
// widget uses); the language id is QsciLexerExt::lexerId().
#include <Qsci/qscilexer.h>

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QString>
#include <QVector>

class QSettings;

class QsciLexerExt
{
public:
    struct Defaults {
        const char* tag;
        int id;
        const char* commentLine;
        const char* commentStart;
        const char* commentEnd;
        bool folds;
    };
    struct StyleData {
        QFont font;
        QColor color;
        QColor paper;
        bool eolFill;
    };

    virtual ~QsciLexerExt();

    // The component's part of a lexer; null for a lexer that is not the component's.
    static QsciLexerExt* of(QsciLexer* lexer);
    static const QsciLexerExt* of(const QsciLexer* lexer);

    void setLexerTag(const QString& tag);
    QString lexerTag() const { return m_tag; }
    void setLexerId(int id) { m_id = id; }
    int lexerId() const { return m_id; }

    void setCommentLineSymbol(const QByteArray& symbol) { m_commentLine = symbol; }
    QByteArray getCommentLineSymbol() const { return m_commentLine; }
    void setCommentStart(const QByteArray& symbol) { m_commentStart = symbol; }
    QByteArray getCommentStart() const { return m_commentStart; }
    void setCommentEnd(const QByteArray& symbol) { m_commentEnd = symbol; }
    QByteArray getCommentEnd() const { return m_commentEnd; }

    // With user keywords on, the lexer's keyword sets 1 to 4 are "keyword" to
    // "keyword3" of the user language file named after the tag
    // ("vellox/userlang/<tag>").
    void setIsUserDefineKeywords(bool on);
    bool isUserDefineKeywords() const { return m_userKeywords; }
    // Keyword set 1 to 4 of the user language; null when the set is empty.
    const char* getUserDefineKeywords(int set) const;

    bool hasFolder() const { return m_folds; }
    StyleData styleData(int style) const;

    // Stock settings under the prefix; with a section, that section (another
    // language's) is read into this lexer instead of its own.
    bool readSettings(QSettings& qs, const char* prefix = "/Scintilla", const char* section = nullptr);
    bool writeSettings(QSettings& qs, const char* prefix = "/Scintilla") const;

    // The current theme (skin id 0 to 12); the component's own lexers take
    // their built-in colours from it.
    static void setCurThemes(int theme);
    static int curThemes();
    static bool isDarkTheme();

protected:
    QsciLexerExt(QsciLexer* self, const Defaults& defaults);
    // The section name: the one being read, else the lexer's own language.
    const char* languageOr(const char* own) const { return m_section ? m_section : own; }
    const char* userKeywordsOr(int set, const char* own) const;

private:
    QsciLexer* m_self;
    QString m_tag;
    int m_id;
    QByteArray m_commentLine;
    QByteArray m_commentStart;
    QByteArray m_commentEnd;
    bool m_folds;
    bool m_userKeywords = false;
    const char* m_section = nullptr;
    mutable bool m_userSetsLoaded = false;
    mutable QVector<QByteArray> m_userSets;
};

// A lexer class (stock or the component's) with the component's part.
template <class Base>
class QsciLexerExtOf : public Base, public QsciLexerExt
{
public:
    using QsciLexerExt::readSettings;
    using QsciLexerExt::styleData;
    using QsciLexerExt::writeSettings;
    using Base::defaultColor;
    using Base::defaultFont;
    using Base::defaultPaper;

protected:
    QsciLexerExtOf(const QsciLexerExt::Defaults& defaults, QObject* parent)
        : Base(parent)
        , QsciLexerExt(this, defaults)
    {
    }
};
