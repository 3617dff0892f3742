/*
 * Loads and stores the colours and fonts of a lexer as settings files, one per theme and tag.
 * Reading goes down a chain and stops at the first step that reports success: the user's file, the
 * shipped file, a related language's shipped file, then the mother language of a user language.
 * Saving collects the lexer's entries first and then replaces them in the user's file together.
 * The tag and the lexer's id decide the file name, so the id has to be set before a call.
 */
#include "langs/qtlangset.h"

#include "app/inifile.h"
#include "app/settingsfilewriter.h"
#include "langs/langtype.h"
#include "langs/lexertagfile.h"
#include "langs/styleset.h"
#include "langs/userlexdef.h"
#include "qscilexerext.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace {

// Reading and writing have to use the same prefix, or saved styles would not be found again.
const char* const stylePrefix = "/Scintilla";

QString s_themesDir;

struct LangSameOther {
    const char* tag;
    const char* otherTag;
    const char* otherSection;
};

// Languages without shipped theme data of their own read another's.
const LangSameOther LangSameOtherTale[] = {
    {"go", "cpp", "C++"},
    {"javascript", "cpp", "C++"},
    {"jsp", "html", "HTML"},
    {"trn", "cpp", "C++"},
    {"typescript", "cpp", "C++"},
};

int languageId(QsciLexer* lexer)
{
    const QsciLexerExt* ext = QsciLexerExt::of(lexer);
    return ext ? ext->lexerId() : -1;
}

QString themeName(int theme)
{
    return theme == -1 ? StyleSet::getCurrentStyle() : StyleSet::getStyleName(theme);
}

// True means that the file was read, not that it held a style. A section has an effect only for a
// QsciLexerExt.
bool readFile(QsciLexer* lexer, QSettings& file, const char* section)
{
    if (QsciLexerExt* ext = QsciLexerExt::of(lexer))
        ext->readSettings(file, stylePrefix, section);
    else
        lexer->readSettings(file, stylePrefix);
    return true;
}

} // namespace

QString QtLangSet::userStyleFilePath(const QString& tag, int lexerId, int theme)
{
    const QString fileTag = lexerTagFileName(tag, lexerId);
    const QString name = themeName(theme);
    if (fileTag.isEmpty() || name.isEmpty())
        return QString();
    return IniFile::userPath(QStringLiteral("vellox/userstyle/%1/%2").arg(name, fileTag));
}

QString QtLangSet::themesDirPath()
{
    return s_themesDir.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/themes") : s_themesDir;
}

void QtLangSet::setThemesDirPath(const QString& folder)
{
    s_themesDir = folder;
}

bool QtLangSet::saveLangeSet(QsciLexer* lexer, int theme, QString* error)
{
    if (!lexer)
        return true;
    const QsciLexerExt* ext = QsciLexerExt::of(lexer);
    const QString path = userStyleFilePath(ext ? ext->lexerTag() : QString(), languageId(lexer), theme);
    if (path.isEmpty()) {
        if (error)
            *error = QCoreApplication::translate("QtLangSet", "The language has no name that can be a file name.");
        return false;
    }
    // The lexer writes into a scratch file; its entries then replace those of
    // the user's file in one synced step.
    QTemporaryDir scratchFolder;
    if (!scratchFolder.isValid()) {
        if (error)
            *error = scratchFolder.errorString();
        return false;
    }
    QVariantMap entries;
    {
        IniFile scratch(scratchFolder.filePath(QStringLiteral("lexer.ini")));
        if (ext)
            ext->writeSettings(scratch, stylePrefix);
        else
            lexer->writeSettings(scratch, stylePrefix);
        // The entries are read back from the object that wrote them, so they are complete even
        // before the scratch file is synced.
        for (const QString& key : scratch.allKeys())
            entries.insert(key, scratch.value(key));
    }
    return SettingsFileWriter::replaceEntries(path, entries, error);
}

bool QtLangSet::readLangSetFile(QString name, QString& keywords, QString& mother, QString& suffixes)
{
    QStringList sets;
    if (!UserLexDef::readUserSettings(name, sets, mother, suffixes))
        return false;
    // first() needs a list with an entry, so it may run only after a successful read; on failure
    // keywords keeps its old text.
    keywords = sets.first();
    return true;
}

bool QtLangSet::readLangSettings(QsciLexer* lexer, QString tag, int theme, int nested)
{
    const int id = languageId(lexer);
    bool loaded = false;
    const QString userPath = userStyleFilePath(tag, id, theme);
    if (!userPath.isEmpty() && QFile::exists(userPath)) {
        IniFile user(userPath);
        loaded = readFile(lexer, user, nullptr);
    }
    if (!loaded)
        loaded = readLangOriginSettings(lexer, tag, theme, true, nullptr);
    if (!loaded)
        loaded = readLangOriginSettingsFromOtherLang(lexer, tag, theme, false);
    // A lexer of id 202 tagged "notes" that found no styles is read again with the tag "cpp". That
    // call cannot recurse further, since its tag then equals the mother's.
    if (!loaded) {
        // A user language falls back to its mother language's styles.
        if (id == USER_TEXT_LANG && tag != QLatin1String("txt"))
            loaded = readLangSettings(lexer, QStringLiteral("txt"), theme, 1);
        else if (id == USER_CPP_LANG && tag != QLatin1String("cpp"))
            loaded = readLangSettings(lexer, QStringLiteral("cpp"), theme, 1);
    }
    // A nested call leaves the paper alone, so it is set once, after the mother language failed
    // too. The result stays false even when the paper was set.
    if (!loaded && nested == 0 && id != GLOBAL_STYLES_LANG && StyleSet::m_curStyleId != SKIN_DEFAULT
        && StyleSet::s_global_style) {
        const QColor paper = StyleSet::s_global_style[GLOBAL_STYLE_DEFAULT].bgColor;
        if (paper.isValid()) {
            lexer->setPaper(paper, -1);
            lexer->setDefaultPaper(paper);
        }
    }
    return loaded;
}

bool QtLangSet::readLangOriginSettings(QsciLexer* lexer, QString tag, int theme, bool force, const char* section)
{
    // force matters only for theme 0: without it nothing is read and the lexer keeps the styles it
    // was built with. The next test does not look at force.
    if (theme == 0 && !force)
        return true;
    if (theme == -1 && StyleSet::getCurrentStyle() == QLatin1String("Default"))
        return true;
    const QString fileTag = lexerTagFileName(tag, languageId(lexer));
    const QString name = themeName(theme);
    if (fileTag.isEmpty() || name.isEmpty())
        return false;
    const QString path = QStringLiteral("%1/%2/%3.ini").arg(themesDirPath(), name, fileTag);
    if (!QFile::exists(path))
        return false;
    IniFile shipped(path);
    return readFile(lexer, shipped, section);
}

bool QtLangSet::readLangOriginSettingsFromOtherLang(QsciLexer* lexer, QString tag, int theme, bool)
{
    // The tag "go" reads the theme's cpp.ini with the section "C++". The tags borrowed from have
    // no row themselves, so borrowing goes one step only.
    for (const LangSameOther& row : LangSameOtherTale) {
        if (tag == QLatin1String(row.tag))
            return readLangOriginSettings(lexer, QString::fromLatin1(row.otherTag), theme, true, row.otherSection);
    }
    return false;
}
