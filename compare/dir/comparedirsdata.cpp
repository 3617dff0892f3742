/*
 * Walks a folder tree with an explicit queue and turns it into an ordered stream of reports for
 * the window's thread. on_walkFile reads a folder through listFolder, filters its entries and
 * reports through addNode, outMsg and send, which all end in post. post appends under m_lock and
 * signals once; takeReports swaps the list out and rearms the signal. Entry messages name no
 * parent row, so the receiver rebuilds the tree purely from their order. Cancel, done and the file
 * count are atomics outside the lock.
 */
#include "compare/dir/comparedirsdata.h"

#include "app/filenamecodec.h"
#include "files/doctypedata.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QStringList>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

const QString kTimeFormat = QStringLiteral("yy/MM/dd hh:mm:ss");
constexpr qint64 kHourSecs = 3600;

// One entry of a folder as the walk needs it, from one status call.
struct Entry {
    QString name;
    bool folder = false;
    qint64 size = 0;
    struct timespec modified {};
};

// The folders and plain files of a folder in the order the file system
// gives, links and special files left out; false when it cannot be read.
bool listFolder(const QString& path, QList<Entry>& entries)
{
    DIR* dir = ::opendir(QFile::encodeName(path).constData());
    if (!dir)
        return false;
    // The descriptor belongs to dir and is closed with it. It lets fstatat look names up relative
    // to the open folder.
    const int fd = ::dirfd(dir);
    while (const struct dirent* e = ::readdir(dir)) {
        // Without this the walk would descend into the folder itself and its parent.
        if ((e->d_name[0] == '.' && e->d_name[1] == 0)
            || (e->d_name[0] == '.' && e->d_name[1] == '.' && e->d_name[2] == 0))
            continue;
        struct stat st {};
        // A link is judged as a link and so fails both type tests, which also rules out cycles. An
        // entry that vanished since readdir is skipped too.
        if (::fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || (!S_ISDIR(st.st_mode) && !S_ISREG(st.st_mode)))
            continue;
        Entry entry;
        entry.name = QFile::decodeName(e->d_name);
        entry.folder = S_ISDIR(st.st_mode);
        entry.size = st.st_size;
        entry.modified = st.st_mtim;
        entries.append(entry);
    }
    ::closedir(dir);
    return true;
}

// The text after the last dot of a file name, as the file-type tables take it.
QString suffixOf(const QString& name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1);
}

// Modification times as local text. The C library reads the time zone file
// again for every local conversion, so each hour's offset from UTC is looked
// up once; zones change their offset on the hour.
class LocalTimeText {
public:
    // Adds the cached offset and formats the sum as UTC, which avoids a local conversion. With
    // 7260 seconds and an offset of 3600, hour 2 is looked up and 10860 is printed as 03:01:00.
    QString text(const struct timespec& modified)
    {
        const qint64 secs = modified.tv_sec;
        const qint64 hour = secs / kHourSecs;
        auto it = m_offsets.constFind(hour);
        if (it == m_offsets.constEnd())
            it = m_offsets.insert(hour, QDateTime::fromSecsSinceEpoch(secs).offsetFromUtc());
        return QDateTime::fromMSecsSinceEpoch((secs + it.value()) * 1000 + modified.tv_nsec / 1000000, Qt::UTC)
            .toString(kTimeFormat);
    }

private:
    QHash<qint64, int> m_offsets;
};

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

CompareDirsData::~CompareDirsData()
{
    // Reports hold plain pointers, so messages still queued must be deleted here.
    for (const WalkReport& report : qAsConst(m_reports))
        delete report.node;
}

// Only the first report after a takeReports signals; later ones join the waiting list. The signal
// is emitted after the lock is released, because a directly connected receiver calling takeReports
// would otherwise block on m_lock.
void CompareDirsData::post(WalkReport report)
{
    bool tell = false;
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        m_reports.append(std::move(report));
        tell = !m_told;
        m_told = true;
    }
    if (tell)
        emit reportsReady();
}

void CompareDirsData::outMsg(int type, const QString& msg, qint64 value)
{
    post(WalkReport{nullptr, type, msg, value});
}

// Hands the message over: once posted, the receiver may already have deleted it, so callers must
// not touch it again.
void CompareDirsData::addNode(CmpWalkFileInfo* nodeInfo)
{
    post(WalkReport{nodeInfo, nodeInfo->type, QString(), 0});
}

QList<WalkReport> CompareDirsData::takeReports()
{
    const std::lock_guard<std::mutex> hold(m_lock);
    // Reset under the same lock as the swap, so a report is either in this batch or causes a new
    // signal.
    m_told = false;
    QList<WalkReport> taken;
    taken.swap(m_reports);
    return taken;
}

// The walk never resets this flag, so it must be set to false before a new walk is requested.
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
    addNode(message);
}

void CompareDirsData::on_walkFile(int direction_, QString path_, bool isCompareHideDir, bool isSkipDir,
                                  bool isSkipFile, bool isSkipNamePrefix, int compareAllFiles, QString skipDirs,
                                  QString skipFileExt, QString skipNamePrefix)
{
    const QStringList skipDirList = skipDirs.split(':', Qt::KeepEmptyParts);
    const QStringList skipExtList = skipFileExt.split(':', Qt::KeepEmptyParts);
    const QStringList skipPrefixList = skipNamePrefix.split(':', Qt::KeepEmptyParts);

    LocalTimeText times;
    QStringList queue{path_};
    int folders = 0;
    int files = 0;
    int lowestQueue = -1;
    bool firstPass = true;
    while (!queue.isEmpty()) {
        const QString folder = queue.takeFirst();
        // The first folder gets no such message because the receiver has already made its root row
        // the current parent.
        if (!firstPass)
            send(direction_, WALK_NEXT_FOLDER);
        QList<Entry> entries;
        // An unreadable folder just has no entries, and its size message still follows. The report
        // comes after WALK_NEXT_FOLDER, so the receiver marks the right row.
        if (!listFolder(folder, entries)) {
            outMsg(WALK_UNREADABLE, folder);
            outMsg(WALK_LOG, tr("can not read dir %1").arg(FileNameCodec::shown(folder)));
        }

        // Its folders first, then its files.
        for (const Entry& entry : qAsConst(entries)) {
            if (!entry.folder)
                continue;
            const QString path = folder + QLatin1Char('/') + entry.name;
            if (!isCompareHideDir && entry.name.startsWith(QLatin1Char('.'))) {
                outMsg(WALK_LOG, tr("skip dir %1").arg(FileNameCodec::shown(path)));
                continue;
            }
            // Compares the bare name, so a listed folder is skipped at every depth.
            if (isSkipDir && skipDirList.contains(entry.name)) {
                outMsg(WALK_LOG, tr("skip dir %1").arg(FileNameCodec::shown(path)));
                continue;
            }
            auto* message = new CmpWalkFileInfo;
            message->direction = direction_;
            message->type = DIR_ENTRY_FOLDER;
            message->name = entry.name;
            message->fileInfo = QFileInfo(path);
            addNode(message);
            // Prepending makes the walk depth first: after a and b the queue is b, a. The receiver
            // prepends its folder rows likewise, and both orders must match or files land under
            // the wrong folder.
            queue.prepend(path);
            ++folders;
            outMsg(WALK_LOG, tr("load %1 dir %2").arg(folders).arg(FileNameCodec::shown(path)));
        }

        // Progress counts first-level folders. With a and b the total is 2; if b adds two
        // subfolders the queue grows to 3, and a step is sent only when it falls to 1, then to 0.
        if (firstPass) {
            outMsg(WALK_TOTAL_STEPS, QString(), folders);
            lowestQueue = queue.size();
        } else if (queue.size() < lowestQueue) {
            outMsg(WALK_STEP, QString());
            lowestQueue = queue.size();
        }

        qint64 largest = 0;
        for (const Entry& entry : qAsConst(entries)) {
            if (entry.folder || entry.name.startsWith(QLatin1Char('.')))
                continue;
            const QString suffix = suffixOf(entry.name);
            // Value 2 admits only supported suffixes, but names without a suffix pass.
            if (compareAllFiles == 2 && !suffix.isEmpty() && !DocTypeData::isSupportExt(suffix))
                continue;
            const QString& name = entry.name;
            // The list entries carry their dot: "a.o" is looked up as ".o".
            if (isSkipFile && skipExtList.contains(QLatin1Char('.') + suffix)) {
                outMsg(WALK_LOG, tr("skip file ext %1").arg(FileNameCodec::shown(name)));
                continue;
            }
            if (isSkipNamePrefix && hasPrefix(name, skipPrefixList)) {
                outMsg(WALK_LOG, tr("skip file prefix %1").arg(FileNameCodec::shown(name)));
                continue;
            }
            auto* message = new CmpWalkFileInfo;
            message->direction = direction_;
            message->type = DIR_ENTRY_FILE;
            message->name = name;
            message->fileInfo = QFileInfo(folder + QLatin1Char('/') + name);
            message->modifyTime = times.text(entry.modified);
            message->fileSize = entry.size;
            // Read before addNode gives the message away.
            largest = qMax(largest, message->fileSize);
            addNode(message);
            ++files;
            // Leaves only the file loop; the check after the size message ends the walk.
            if (m_cancel) {
                outMsg(WALK_LOG, tr("compare canceled ..."));
                break;
            }
        }
        send(direction_, WALK_FOLDER_SIZE, largest);
        firstPass = false;
        if (m_cancel)
            break;
    }
    // Stored before the finished message, so the receiver reads the final count.
    m_fileNums = files;
    m_done = true;
    // Also sent after a cancel, since the window waits for it to leave its loop.
    send(direction_, WALK_FINISHED);
}
