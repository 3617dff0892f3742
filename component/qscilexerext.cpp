/*
 * Carries the data the component adds to a stock lexer, and hands font, colour and settings work
 * back to that lexer through m_self. Keywords of a user language are read from an ini file on the
 * first request, then kept until the tag or the user keyword switch is set again. The theme is one
 * value shared by all lexers, so set it before asking for colours that depend on it.
 */
#include "qscilexerext.h"

#include <Qsci/qscilexer.h>

#include <QSettings>

namespace {

int s_theme = 0;

const char* const userSetKeys[] = {"keyword", "keyword1", "keyword2", "keyword3"};

} // namespace

QsciLexerExt::QsciLexerExt(QsciLexer* self, const Defaults& defaults)
    : m_self(self)
    , m_tag(QString::fromUtf8(defaults.tag))
    , m_id(defaults.id)
    , m_commentLine(defaults.commentLine)
    , m_commentStart(defaults.commentStart)
    , m_commentEnd(defaults.commentEnd)
    , m_folds(defaults.folds)
{
}

QsciLexerExt::~QsciLexerExt() = default;

QsciLexerExt* QsciLexerExt::of(QsciLexer* lexer)
{
    return dynamic_cast<QsciLexerExt*>(lexer);
}

const QsciLexerExt* QsciLexerExt::of(const QsciLexer* lexer)
{
    return dynamic_cast<const QsciLexerExt*>(lexer);
}

void QsciLexerExt::setLexerTag(const QString& tag)
{
    m_tag = tag;
    m_userSetsLoaded = false; // the user language is named after the tag
}

void QsciLexerExt::setIsUserDefineKeywords(bool on)
{
    m_userKeywords = on;
    // Setting the same value again also drops the cache, so an edited file is picked up.
    m_userSetsLoaded = false;
}

const char* QsciLexerExt::getUserDefineKeywords(int set) const
{
    if (set < 1 || set > 4)
        return nullptr;
    if (!m_userSetsLoaded) {
        m_userSets.clear();
        QSettings file(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("vellox/userlang/") + m_tag);
        file.setIniCodec("UTF-8");
        for (const char* key : userSetKeys)
            m_userSets.append(file.value(QLatin1String(key)).toString().trimmed().toUtf8());
        m_userSetsLoaded = true;
    }
    // Set 1 is index 0. The returned pointer leads into m_userSets and dies at the next reload.
    const QByteArray& words = m_userSets.at(set - 1);
    return words.isEmpty() ? nullptr : words.constData();
}

const char* QsciLexerExt::userKeywordsOr(int set, const char* own) const
{
    // An empty user set gives null, not the built-in list: the two never mix.
    return m_userKeywords ? getUserDefineKeywords(set) : own;
}

QsciLexerExt::StyleData QsciLexerExt::styleData(int style) const
{
    return {m_self->font(style), m_self->color(style), m_self->paper(style), m_self->eolFill(style)};
}

bool QsciLexerExt::readSettings(QSettings& qs, const char* prefix, const char* section)
{
    // The stock reader keys everything by language(), which answers the
    // section while it runs.
    m_section = section;
    const bool ok = m_self->readSettings(qs, prefix);
    // Left set, it would make later writes go to the other language's section.
    m_section = nullptr;
    return ok;
}

bool QsciLexerExt::writeSettings(QSettings& qs, const char* prefix) const
{
    return m_self->writeSettings(qs, prefix);
}

void QsciLexerExt::setCurThemes(int theme)
{
    s_theme = theme;
}

int QsciLexerExt::curThemes()
{
    return s_theme;
}

bool QsciLexerExt::isDarkTheme()
{
    // Of ids 0 to 12, this leaves 0, 3, 11 and 12 light.
    return (s_theme >= 1 && s_theme <= 10) && s_theme != 3;
}
