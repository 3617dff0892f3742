/*
 * Copies a folder tree in phases, so that trouble shows while the old files still stand. The tree
 * is first walked to list files and missing folders, then the caller may refuse a source, then the
 * folders are made and each file is written in full to a hidden neighbour of its target. After the
 * last one is complete, the hidden files are renamed over the targets and the folders synced.
 * Moving a rename forward would mix old and new files when a later source cannot be read or the
 * disk fills up.
 */
#include "options/settingscopy.h"

#include "app/fdio.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMap>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One regular file to copy; its index in the plan is also that of its hidden copy.
struct PlannedFile {
    QString from;
    QString to;
};

// Returns false so a caller can give the reason and leave in one statement; a null error drops the
// text.
bool fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}

bool failCode(QString* error, const QString& path, int code)
{
    return fail(error, QStringLiteral("%1: %2").arg(path, qt_error_string(code)));
}

// The path with its links resolved; the part that does not exist yet is
// appended as it is.
QString resolved(const QString& path)
{
    // If /data links to /mnt/d and x does not exist, /data/x/y climbs to /data, collects x and y,
    // and gives /mnt/d/x/y.
    QFileInfo info(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    QStringList missing;
    while (!info.exists() && !info.isSymLink() && !info.isRoot()) {
        missing.prepend(info.fileName());
        info = QFileInfo(info.absolutePath());
    }
    QString base = info.canonicalFilePath();
    // A dangling link ends the climb but has no canonical path, so its own absolute path stands
    // in.
    if (base.isEmpty())
        base = info.absoluteFilePath();
    return QDir::cleanPath(missing.isEmpty() ? base : base + QLatin1Char('/') + missing.join(QLatin1Char('/')));
}

bool liesIn(const QString& inner, const QString& outer)
{
    // The slash keeps /a/bc from counting as inside /a/b. The root already ends in one.
    return inner == outer || inner.startsWith(outer.endsWith(QLatin1Char('/')) ? outer : outer + QLatin1Char('/'));
}

// Lists what the copy will write, checking every target before anything changes.
bool plan(const QString& from, const QString& to, bool cover, QList<PlannedFile>& files, QStringList& folders,
          QString* error)
{
    const QFileInfo target(to);
    // A link is refused even when it leads to a folder, since the copy would then write somewhere
    // else.
    if (target.isSymLink() || (target.exists() && !target.isDir()))
        return fail(error, QCoreApplication::translate("SettingsCopy", "%1 is not a folder").arg(to));
    // Added before the walk goes deeper, so parents precede their subfolders.
    if (!target.exists())
        folders << to;
    // An unreadable folder would list as empty and be skipped unnoticed.
    if (::access(QFile::encodeName(from).constData(), R_OK | X_OK) != 0)
        return failCode(error, from, errno);

    // Hidden entries are not asked for, so a staged file left by an interrupted run is not taken
    // as a source.
    const QFileInfoList entries =
        QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& entry : entries) {
        // The name "temp" is skipped at every depth. Links are not followed, so the recursion
        // cannot run in a circle.
        if (entry.fileName() == QLatin1String("temp") || entry.isSymLink())
            continue;
        const QString dest = to + QLatin1Char('/') + entry.fileName();
        if (entry.isDir()) {
            if (!plan(entry.filePath(), dest, cover, files, folders, error))
                return false;
            continue;
        }
        if (!entry.isFile())
            continue;
        const QFileInfo existing(dest);
        // exists() follows links and is false for a dangling one, hence the second question.
        if (existing.exists() || existing.isSymLink()) {
            if (!cover)
                return fail(error, QCoreApplication::translate("SettingsCopy", "%1 already exists").arg(dest));
            if (existing.isSymLink() || !existing.isFile())
                return fail(error, QCoreApplication::translate("SettingsCopy", "%1 is not a regular file").arg(dest));
        }
        files.append({entry.filePath(), dest});
    }
    return true;
}

// Copies the file into a new hidden file beside its target and syncs it.
bool stage(const PlannedFile& file, QByteArray& staged, QString* error)
{
    // The entry may have changed since the plan: O_NOFOLLOW refuses a link, and O_NONBLOCK keeps
    // the open from waiting on a pipe without a writer. The type is then checked on the open
    // descriptor, so what was checked is what is read.
    UniqueFd in(::open(QFile::encodeName(file.from).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    if (!in.isValid())
        return failCode(error, file.from, errno);
    struct stat st;
    if (::fstat(in.get(), &st) != 0)
        return failCode(error, file.from, errno);
    if (!S_ISREG(st.st_mode))
        return fail(error, QCoreApplication::translate("SettingsCopy", "%1 is not a regular file").arg(file.from));
    if (!clearNonBlocking(in.get()))
        return failCode(error, file.from, errno);

    const QFileInfo target(file.to);
    // The hidden file lies in the target's folder because a rename cannot cross file systems.
    // mkostemp writes the final name into the pattern, which from then on is the path to rename or
    // delete.
    QByteArray pattern = QFile::encodeName(target.absolutePath() + QStringLiteral("/.%1.XXXXXX").arg(target.fileName()));
    const int raw = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (raw < 0)
        return failCode(error, file.to, errno);
    UniqueFd out(raw);
    // The code comes in by value, so closing and unlinking cannot overwrite the errno being
    // reported.
    auto abandon = [&](const QString& path, int code) {
        if (out.isValid())
            ::close(out.release());
        ::unlink(pattern.constData());
        return failCode(error, path, code);
    };

    QByteArray buffer(1 << 20, Qt::Uninitialized);
    qint64 offset = 0;
    for (;;) {
        const ssize_t got = ::read(in.get(), buffer.data(), size_t(buffer.size()));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return abandon(file.from, errno);
        }
        if (got == 0)
            break;
        // The offset grows by what was really read, so short reads leave no gap. With full reads,
        // 2.5 MiB are written at 0, 1048576 and 2097152.
        if (const int code = writeAllAt(out.get(), buffer.constData(), got, offset))
            return abandon(file.to, code);
        offset += got;
    }
    // Synced before success is reported, so the later rename does not put a file in place whose
    // data could still be lost.
    if (const int code = syncAndClose(out))
        return abandon(file.to, code);
    staged = pattern;
    return true;
}

} // namespace

bool areSeparateFolders(const QString& a, const QString& b, QString* error)
{
    const QString first = resolved(a);
    const QString second = resolved(b);
    if (liesIn(first, second) || liesIn(second, first))
        return fail(error, QCoreApplication::translate("SettingsCopy", "%1 and %2 are the same folder or one lies inside the other").arg(a, b));
    return true;
}

bool copyDirectoryFiles(const QString& fromDir, const QString& toDir, bool coverFileIfExist, QString* error,
                        QStringList* written, const std::function<void()>& afterEachFile,
                        const std::function<bool(const QString& file, QString* error)>& acceptFile)
{
    // Otherwise the walk could meet the folders and files the copy itself makes.
    if (!areSeparateFolders(fromDir, toDir, error))
        return false;
    const QString from = QDir::cleanPath(QFileInfo(fromDir).absoluteFilePath());
    const QString to = QDir::cleanPath(QFileInfo(toDir).absoluteFilePath());
    if (!QFileInfo(from).isDir() || QFileInfo(from).isSymLink())
        return fail(error, QCoreApplication::translate("SettingsCopy", "%1 is not a folder").arg(fromDir));

    QList<PlannedFile> files;
    QStringList folders;
    if (!plan(from, to, coverFileIfExist, files, folders, error))
        return false;
    // Every source is judged before a folder is made, so one refusal leaves the target as it was.
    if (acceptFile)
        for (const PlannedFile& file : files)
            if (!acceptFile(file.from, error))
                return false;
    for (const QString& folder : folders)
        if (!QDir().mkpath(folder))
            return failCode(error, folder, errno);

    QList<QByteArray> staged;
    auto dropStaged = [&staged] {
        for (const QByteArray& name : staged)
            ::unlink(name.constData());
    };
    for (const PlannedFile& file : files) {
        QByteArray name;
        // A failed stage has removed its own hidden file, so the list holds just the finished
        // ones.
        if (!stage(file, name, error)) {
            dropStaged();
            return false;
        }
        staged << name;
        // Called between the slow copies only; the renames below follow each other without a
        // callback.
        if (afterEachFile)
            afterEachFile();
    }

    // Folder to one file in it, for the sync of the folder's new entries.
    QMap<QString, QString> targetFolders;
    for (int i = 0; i < files.size(); ++i) {
        if (::rename(staged.at(i).constData(), QFile::encodeName(files.at(i).to).constData()) != 0) {
            const int code = errno;
            // Files before i already have their final names. A failure at i = 2 of 5 leaves three
            // hidden files to delete.
            staged = staged.mid(i);
            dropStaged();
            return failCode(error, files.at(i).to, code);
        }
        // The folder is the key, so ten files in two folders need two syncs.
        targetFolders.insert(QFileInfo(files.at(i).to).absolutePath(), files.at(i).to);
        if (written)
            written->append(files.at(i).to);
    }
    // A rename is an entry in its folder and survives a crash for certain only once that folder is
    // synced.
    for (auto it = targetFolders.cbegin(); it != targetFolders.cend(); ++it)
        if (const int code = syncFolderOf(it.value()))
            return failCode(error, it.key(), code);
    return true;
}
