/*
 * Holds the process-wide tables of text and binary suffixes, kept in lower case, and the list of
 * extension groups behind the text table. The first accessor that needs them builds them from the
 * stored setting or the built-in groups. Those accessors call initSupportFileTypes() before they
 * lock, because it takes the same non-recursive mutex. Edits change only the tables in memory and
 * do not write the setting.
 */
#include "files/doctypedata.h"

#include "app/settingkeys.h"
#include "app/vlxsetting.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QThread>

#include <mutex>
#include <shared_mutex>

QSet<QString>* DocTypeData::s_binFileExts = nullptr;
QSet<QString>* DocTypeData::s_supportFileExts = nullptr;
QStringList DocTypeData::s_extBindFileType;

static const QStringList HEX_FILE_EXTS_LIST = {
    "exe", "dll", "png", "jpg", "doc", "docx", "ppt", "pptx", "zip", "gz", "rar", "pdf", "7z",
    "so", "db", "obj", "bmp", "ico", "qm", "icns", "jpeg", "res", "exp", "ilk", "deb"};

// One string per group, each extension with its leading dot and ':' between them. The setting
// joins the groups with '|', so neither character can be part of an extension.
static const QStringList INIT_EXTS_TYPES = {
    ".txt:.log",
    ".ini:.inf",
    ".h:.hh:.hpp:.hxx:.c:.cpp:.cxx:.cc:.m:.mm:.vcxproj:.vcproj:.props:.vsprops:.mainfest:.go:.mod",
    ".java:.cs:.pas:.pp:.inc",
    ".html:.htm:.shtml:.shtm:.hta:.asp:.aspx:.css:.js:.json:.jsm:.jsp:.php:.php3:.php4:.php5:.phps:.phpt:"
    ".phtml:.xml:.xhtml:.xht:.xul:.kml:.xaml:.xsml",
    ".sh:.bsh:.bash:.bat:.cmd:.nsi:.nsh:.lua:.pl:.pm:.py",
    ".rc:.as:.mx:.vb:.vbs",
    ".f:.for:.f90:.f95:.f2k:.tex:.sql",
    ".nfo:.mak",
    ".ui:.pro:.pri:.qrc:.qss"};


// A standard shared mutex rather than QReadWriteLock: the thread sanitizer
// sees through it.
static std::shared_mutex& tableLock()
{
    static std::shared_mutex lock;
    return lock;
}

// Checks under the shared lock, reads the settings with no lock held, then checks again under the
// exclusive lock, so a second builder leaves the finished tables alone.
void DocTypeData::initSupportFileTypes()
{
    {
        std::shared_lock<std::shared_mutex> read(tableLock());
        if (s_supportFileExts)
            return;
    }
    Q_ASSERT_X(!QCoreApplication::instance() || QThread::currentThread() == QCoreApplication::instance()->thread(),
               "DocTypeData", "the file-type tables are built on the GUI thread");

    QStringList groups;
    if (VlxSetting::isDbExist()) {
        QString stored = VlxSetting::getKeyValueFromDelaySets(TYPELIST_KEY);
        if (!stored.isEmpty()) {
            groups = stored.split('|');
        } else {
            groups = INIT_EXTS_TYPES;
            // The empty last group makes the stored string end in '|', and split() gives the same
            // list back on the next start.
            groups.append(QString());
            VlxSetting::updataKeyValueFromDelaySets(TYPELIST_KEY, groups.join('|'));
        }
    } else {
        groups = INIT_EXTS_TYPES;
        groups.append(QString());
    }

    std::unique_lock<std::shared_mutex> write(tableLock());
    if (s_supportFileExts)
        return;
    s_binFileExts = new QSet<QString>();
    for (const QString& ext : HEX_FILE_EXTS_LIST)
        s_binFileExts->insert(ext);
    s_supportFileExts = new QSet<QString>();
    s_extBindFileType.append(groups);
    // ".txt:.log" and ".ini:.inf" become txt, log, ini and inf. The empty group yields an empty
    // piece, which is skipped; mid(1) drops the first character unchecked, so entries need their
    // dot.
    for (const QString& ext : groups.join(':').split(':')) {
        if (!ext.isEmpty())
            s_supportFileExts->insert(ext.mid(1).toLower());
    }
}

bool DocTypeData::contains(QSet<QString>* const& table, const QString& ext)
{
    initSupportFileTypes();
    std::shared_lock<std::shared_mutex> read(tableLock());
    return table->contains(ext.toLower());
}

bool DocTypeData::isSupportExt(QString ext)
{
    return contains(s_supportFileExts, ext);
}

bool DocTypeData::isHexExt(QString ext)
{
    return contains(s_binFileExts, ext);
}

QString DocTypeData::fileSuffix(const QString& path)
{
    return QFileInfo(path).suffix();
}

bool DocTypeData::isTextFile(const QString& path)
{
    const QFileInfo info(path);
    if (isSupportExt(info.suffix()))
        return true;
    static const QMimeDatabase mimes;
    return mimes.mimeTypeForFile(info).name().startsWith(QLatin1String("text"));
}

QStringList DocTypeData::extBindFileType()
{
    initSupportFileTypes();
    std::shared_lock<std::shared_mutex> read(tableLock());
    return s_extBindFileType;
}

void DocTypeData::setExtBindFileType(const QStringList& groups)
{
    // Building first matters: a later build would append the stored groups to the list set here.
    // The suffix table does not follow this list; addSupportExt() and removeSupportExt() change
    // it.
    initSupportFileTypes();
    std::unique_lock<std::shared_mutex> write(tableLock());
    s_extBindFileType = groups;
}

void DocTypeData::addSupportExt(QString ext)
{
    initSupportFileTypes();
    std::unique_lock<std::shared_mutex> write(tableLock());
    // Expects the suffix without its dot, as QFileInfo::suffix() gives it; ".log" would never
    // match.
    s_supportFileExts->insert(ext.toLower());
}

void DocTypeData::removeSupportExt(QString ext)
{
    initSupportFileTypes();
    std::unique_lock<std::shared_mutex> write(tableLock());
    s_supportFileExts->remove(ext.toLower());
}
