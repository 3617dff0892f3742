#include "compare/dir/comparedirsdata.h"

#include "files/doctypedata.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <dirent.h>

namespace {

const QString kTimeFormat = QStringLiteral("yy/MM/dd hh:mm:ss");

// An empty listing says nothing: a folder we may not open is told apart.
bool canList(const QString& path)
{
    DIR* dir = ::opendir(QFile::encodeName(path).constData());
    if (!dir)
        return false;
    ::closedir(dir);
    return true;
}

bool hasPrefix(const QString& name, const QStringList& prefixes)
{
    for (const QString& prefix : prefixes)
        if (name.startsWith(prefix))
            return true;
    return false;
}

} // namespace

CompareDirsData::CompareDirsData(QObject* parent)
    : QObject(parent)
{
}

void CompareDirsData::setCancel(bool cancel)
{
    m_cancel = cancel;
}

void CompareDirsData::setIsDone(bool done)
{
    m_done = done;
}

bool CompareDirsData::isDone() const
{
    return m_done;
}

int CompareDirsData::getFileNums() const
{
    return m_fileNums;
}

void CompareDirsData::send(int side, int type, qint64 size)
{
    auto* message = new CmpWalkFileInfo;
    message->direction = side;
    message->type = type;
    message->fileSize = size;
    emit addNode(message);
}

void CompareDirsData::on_walkFile(int direction_, QString path_, bool isCompareHideDir, bool isSkipDir,
                                  bool isSkipFile, bool isSkipNamePrefix, int compareAllFiles, QString skipDirs,
                                  QString skipFileExt, QString skipNamePrefix)
{
    const QStringList skipDirList = skipDirs.split(':', Qt::KeepEmptyParts);
    const QStringList skipExtList = skipFileExt.split(':', Qt::KeepEmptyParts);
    const QStringList skipPrefixList = skipNamePrefix.split(':', Qt::KeepEmptyParts);

    QStringList queue{path_};
    int folders = 0;
    int files = 0;
    int lowestQueue = -1;
    bool firstPass = true;
    while (!queue.isEmpty()) {
        const QString folder = queue.takeFirst();
        if (!firstPass)
            send(direction_, WALK_NEXT_FOLDER);
        if (!canList(folder)) {
            emit outMsg(WALK_UNREADABLE, folder);
            emit outMsg(WALK_LOG, tr("can not read dir %1").arg(folder));
        }

        // One listing, unsorted: the folders of it first, then its files.
        const QFileInfoList entries = QDir(folder).entryInfoList(
            QDir::Dirs | QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Unsorted);
        for (const QFileInfo& info : entries) {
            if (!info.isDir())
                continue;
            if (!isCompareHideDir && info.baseName().isEmpty()) {
                emit outMsg(WALK_LOG, tr("skip dir %1").arg(info.absoluteFilePath()));
                continue;
            }
            if (isSkipDir && skipDirList.contains(info.fileName())) {
                emit outMsg(WALK_LOG, tr("skip dir %1").arg(info.absoluteFilePath()));
                continue;
            }
            auto* message = new CmpWalkFileInfo;
            message->direction = direction_;
            message->type = DIR_ENTRY_FOLDER;
            message->name = info.fileName();
            message->fileInfo = info;
            emit addNode(message);
            queue.prepend(info.absoluteFilePath());
            ++folders;
            emit outMsg(WALK_LOG, tr("load %1 dir %2").arg(folders).arg(info.absoluteFilePath()));
        }

        if (firstPass) {
            emit outMsg(WALK_TOTAL_STEPS, QString(), folders);
            lowestQueue = queue.size();
        } else if (queue.size() < lowestQueue) {
            emit outMsg(WALK_STEP, QString());
            lowestQueue = queue.size();
        }

        qint64 largest = 0;
        for (const QFileInfo& info : entries) {
            if (!info.isFile() || info.isHidden())
                continue;
            const QString suffix = info.suffix();
            if (compareAllFiles == 2 && !suffix.isEmpty() && !DocTypeData::isSupportExt(suffix))
                continue;
            const QString name = info.fileName();
            if (isSkipFile && skipExtList.contains(QLatin1Char('.') + suffix)) {
                emit outMsg(WALK_LOG, tr("skip file ext %1").arg(name));
                continue;
            }
            if (isSkipNamePrefix && hasPrefix(name, skipPrefixList)) {
                emit outMsg(WALK_LOG, tr("skip file prefix %1").arg(name));
                continue;
            }
            auto* message = new CmpWalkFileInfo;
            message->direction = direction_;
            message->type = DIR_ENTRY_FILE;
            message->name = name;
            message->fileInfo = info;
            message->modifyTime = info.lastModified().toString(kTimeFormat);
            message->fileSize = info.size();
            largest = qMax(largest, message->fileSize);
            emit addNode(message);
            ++files;
            if (m_cancel) {
                emit outMsg(WALK_LOG, tr("compare canceled ..."));
                break;
            }
        }
        send(direction_, WALK_FOLDER_SIZE, largest);
        firstPass = false;
        if (m_cancel)
            break;
    }
    m_fileNums = files;
    m_done = true;
    send(direction_, WALK_FINISHED);
}
