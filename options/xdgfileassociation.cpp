/*
 * Makes the program the user's default application for file extensions, and takes that back.
 * prepare() writes the desktop entry that starts the program and belongs before add(), which hands
 * xdg-mime nothing but the entry's name and a MIME type. remove() does not run xdg-mime: it edits
 * mimeapps.list itself with the help of withoutOurDefault(). Both add() and remove() first turn
 * the extension into a MIME type, so extensions of the same type share one association.
 */
#include "options/xdgfileassociation.h"

#include "app/diskwriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>

const char* const XdgFileAssociation::DESKTOP_ID = "parivex.desktop";

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("XdgFileAssociation", text);
}

// Returns false in each case, so that a caller can set the message and leave in one statement;
// error may be null.
bool fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}

// With the variable set to "/data/" the result is "/data"; unset, empty or relative, it is the
// folder under the home directory. Callers append "/" and a name themselves.
QString userFolder(const char* variable, const QString& underHome)
{
    const QString set = qEnvironmentVariable(variable);
    // Relative values are invalid and to be ignored.
    if (!set.isEmpty() && QDir::isAbsolutePath(set))
        return QDir::cleanPath(set);
    return QDir::homePath() + QLatin1Char('/') + underHome;
}

// exec is inserted as it stands and must come from execValue(): a line break in it would end the
// Exec line early.
QByteArray desktopEntry(const QString& exec)
{
    return QByteArrayLiteral("[Desktop Entry]\n"
                             "Type=Application\n"
                             "Version=1.0\n"
                             "Name=Vlx\n"
                             "Comment=Text editor with comparison tools\n")
           + "Exec=" + exec.toUtf8() + "\n"
           + QByteArrayLiteral("Terminal=false\n"
                               "NoDisplay=true\n");
}

} // namespace

XdgFileAssociation::XdgFileAssociation(QString program)
    : m_program(std::move(program))
{
}

QString XdgFileAssociation::desktopEntryPath()
{
    return userFolder("XDG_DATA_HOME", QStringLiteral(".local/share")) + QStringLiteral("/applications/")
           + QLatin1String(DESKTOP_ID);
}

QString XdgFileAssociation::mimeAppsPath()
{
    return userFolder("XDG_CONFIG_HOME", QStringLiteral(".config")) + QStringLiteral("/mimeapps.list");
}

QString XdgFileAssociation::mimeTypeOf(const QString& ext)
{
    static const QMimeDatabase database;
    // Only the name is looked at, "file.txt" for ".txt"; no such file has to exist. An unknown
    // extension gives an empty list, and of several types the first is taken.
    const QList<QMimeType> types = database.mimeTypesForFileName(QStringLiteral("file") + ext);
    return types.isEmpty() ? QString() : types.first().name();
}

QString XdgFileAssociation::execValue(const QString& program)
{
    // A control character such as a line break would break up the one-line value. The empty result
    // makes prepare() stop before anything is written.
    for (const QChar c : program)
        if (c.category() == QChar::Other_Control)
            return QString();
    // A path with a reserved character is quoted, and inside the quotes
    // four characters take a backslash; plain paths stay bare, as the
    // desktop's simpler readers (xdg-mime among them) expect.
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool quote = false;
    for (const QChar c : program)
        quote = quote || reserved.contains(c);
    QString value = program;
    // The path /opt/a $b becomes "/opt/a \$b" here, quotes included, and ends as "/opt/a \\$b" %f
    // after the doubling below.
    if (quote) {
        value.clear();
        for (const QChar c : program) {
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
                value += QLatin1Char('\\');
            value += c;
        }
        value = QLatin1Char('"') + value + QLatin1Char('"');
    }
    // The value's own escapes: every backslash doubled, a percent sign written twice.
    value.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    // Done before " %f" is appended, so that only the last percent sign is read as a field code:
    // /opt/50%/vlx becomes /opt/50%%/vlx %f.
    value.replace(QLatin1Char('%'), QLatin1String("%%"));
    return value + QLatin1String(" %f");
}

bool XdgFileAssociation::prepare(QString* error)
{
    const QFileInfo program(m_program);
    if (!program.isAbsolute() || !program.isExecutable())
        return fail(error, tr("The program %1 cannot be started by the desktop").arg(m_program));
    const QString exec = execValue(m_program);
    if (exec.isEmpty())
        return fail(error, tr("The program path %1 cannot be written into a desktop entry").arg(m_program));
    const QString path = desktopEntryPath();
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return fail(error, tr("The folder %1 cannot be made").arg(folder));
    const QByteArray bytes = desktopEntry(exec);
    // An entry that already holds these bytes is left alone, so repeated calls write nothing. A
    // file that is missing, unreadable or made for another program path is written anew.
    QFile current(path);
    if (current.open(QIODevice::ReadOnly) && current.readAll() == bytes)
        return true;
    return DiskWriter::replaceOwnFile(path, bytes, error);
}

bool XdgFileAssociation::add(const QString& ext, QString* error)
{
    const QString type = mimeTypeOf(ext);
    if (type.isEmpty())
        return fail(error, tr("No MIME type is known for %1").arg(ext));
    QProcess xdgMime;
    xdgMime.setProgram(QStringLiteral("xdg-mime"));
    xdgMime.setArguments({QStringLiteral("default"), QLatin1String(DESKTOP_ID), type});
    // Merged, so that the readAll() below also picks up what xdg-mime writes to its error stream.
    xdgMime.setProcessChannelMode(QProcess::MergedChannels);
    xdgMime.start();
    if (!xdgMime.waitForStarted())
        return fail(error, tr("xdg-mime cannot be started: %1").arg(xdgMime.errorString()));
    // Blocks the calling thread for up to a minute. After kill(), the second wait lets the process
    // end before the QProcess object is destroyed.
    if (!xdgMime.waitForFinished(60000)) {
        xdgMime.kill();
        xdgMime.waitForFinished();
        return fail(error, tr("xdg-mime did not finish"));
    }
    if (xdgMime.exitStatus() != QProcess::NormalExit || xdgMime.exitCode() != 0)
        return fail(error, tr("xdg-mime failed for %1: %2")
                               .arg(type, QString::fromLocal8Bit(xdgMime.readAll()).trimmed()));
    return true;
}

// Only the first application of a line counts as the default. For text/plain,
// "text/plain=parivex.desktop;a.desktop;" becomes "text/plain=a.desktop;", while
// "text/plain=a.desktop;parivex.desktop;" stays as it is.
QByteArray XdgFileAssociation::withoutOurDefault(const QByteArray& content, const QString& mimeType)
{
    const QByteArray ours(DESKTOP_ID);
    QList<QByteArray> lines = content.split('\n');
    bool inDefaults = false;
    bool changed = false;
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        if (line.startsWith('[')) {
            // Any other section header switches this off, so the same type listed under another
            // section is left alone.
            inDefaults = line == "[Default Applications]";
            continue;
        }
        const int equals = line.indexOf('=');
        if (!inDefaults || equals < 0 || line.left(equals).trimmed() != mimeType.toUtf8())
            continue;
        QList<QByteArray> apps = line.mid(equals + 1).trimmed().split(';');
        if (apps.isEmpty() || apps.first().trimmed() != ours)
            continue;
        apps.removeFirst();
        // "parivex.desktop;" leaves one empty piece after the split. Dropping it empties the list,
        // so the whole line goes instead of staying as a key without a value.
        while (!apps.isEmpty() && apps.first().trimmed().isEmpty())
            apps.removeFirst();
        if (apps.isEmpty()) {
            // The index steps back because the next line moves into this place and would otherwise
            // be skipped.
            lines.removeAt(i--);
        } else {
            lines[i] = mimeType.toUtf8() + '=' + apps.join(';');
        }
        changed = true;
    }
    return changed ? lines.join('\n') : content;
}

bool XdgFileAssociation::remove(const QString& ext, QString* error)
{
    const QString type = mimeTypeOf(ext);
    if (type.isEmpty())
        return true; // never given to us
    const QString path = mimeAppsPath();
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("%1: %2").arg(path, file.errorString()));
    const QByteArray content = file.readAll();
    // readAll() can return part of the file on an error. Without this check, a shortened list
    // would replace the user's whole file.
    if (file.error() != QFileDevice::NoError)
        return fail(error, QStringLiteral("%1: %2").arg(path, file.errorString()));
    file.close();
    const QByteArray changed = withoutOurDefault(content, type);
    if (changed == content)
        return true;
    return DiskWriter::replaceOwnFile(path, changed, error);
}
