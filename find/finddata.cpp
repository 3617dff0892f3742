/*
 * Runs the two commands of a worker. A walk turns DirWalker's callbacks into messages, sending
 * ordinary files in batches and big ones singly. A search decodes one file, tests it quickly for
 * the text, and only on a hit or a failed search runs the full search that fills the records. The
 * search parameters are shared statics, read here without a lock, so they must stay unchanged
 * while workers run.
 */
#include "find/finddata.h"

#include "app/filenamecodec.h"
#include "app/vlxhelpers.h"
#include "files/filemanager.h"
#include "find/dirwalker.h"
#include "find/findparams.h"

// Only a pointer is kept, so the bytes must outlive every search that reads them.
const char* SearchTextThreadPara_::findText = "";
int SearchTextThreadPara_::flags = 0;
bool SearchTextThreadPara_::incaseCode = false;
bool SearchTextThreadPara_::force = false;
HitLineOptions SearchTextThreadPara_::shown;
TextSearcherFactory SearchTextThreadPara_::searcher;

namespace {

// Ordinary files go to the find window in batches: a message for each
// would crowd the queue every worker answers through.
constexpr int kFilesPerMessage = 64;

// Tells the find window what the walk does.
class WalkMessages : public DirWalker::Visitor {
public:
    ~WalkMessages() override { flush(); }
    WalkMessages(FindData* worker, DirWalkThreadPara_& para)
        : m_worker(worker)
        , m_para(para)
    {
    }
    void line(const QString& text) override { emit m_worker->s_outMsg(FindData::MSG_LINE, text); }
    void firstListing(int folders) override { emit m_worker->s_outMsg(FindData::MSG_FIRST_LISTING, QString(), folders); }
    void folderStep() override { emit m_worker->s_outMsg(FindData::MSG_FOLDER_STEP, QString()); }
    // Big files are announced at once and may overtake ordinary ones still waiting in the batch.
    // With 130 ordinary files in a folder the messages carry 64, 64 and, at the folder's end, 2.
    bool accept(const QFileInfo& file, int index) override
    {
        const QString path = file.absoluteFilePath();
        const bool big = file.size() > m_para.bigFileSize;
        if (big) {
            line(FindData::tr("found big file %1, file size %2 , search in big file, please waiting ...")
                     .arg(FileNameCodec::shown(path), tranFileSize(file.size())));
            m_para.bigFileList->append(path);
        }
        // Counts both kinds, also the file at which a cancel is noticed.
        ++m_para.walkedCount;
        if (big) {
            emit m_worker->s_outMsg(FindData::MSG_FILE, path, 1);
        } else {
            m_files.append(path);
            if (m_files.size() >= kFilesPerMessage)
                flush();
        }
        if (!cancelled())
            return true;
        if (index % 10 == 0)
            line(FindData::tr("found in dir canceled ..."));
        return false;
    }
    bool stopped() override
    {
        // After each folder: its files go at once.
        flush();
        return cancelled();
    }

private:
    bool cancelled() const { return m_para.runState->load() == DIR_SEARCH_CANCELLED; }
    void flush()
    {
        if (m_files.isEmpty())
            return;
        // The message gets its own copy, because the batch is cleared and filled again while the
        // receiver may not have read it yet.
        emit m_worker->s_outMsg(FindData::MSG_FILES, QString(), m_files.size(), new QStringList(m_files));
        m_files.clear();
    }

    QStringList m_files;
    FindData* m_worker;
    DirWalkThreadPara_& m_para;
};

} // namespace

FindData::FindData(QObject* parent)
    : QObject(parent)
{
    // The object is connected to itself so that a signal emitted from another thread is queued and
    // the slot runs on the thread the object lives in.
    connect(this, &FindData::s_doWorkInThread, this, &FindData::on_doWorkInThread);
}

FindData::~FindData() = default;

// What parameter points to depends on the command: the walk's parameters for WALK, the run state
// for SEARCH. Other commands are ignored.
void FindData::on_doWorkInThread(int command, QString path, void* parameter)
{
    if (command == WALK) {
        auto* para = static_cast<DirWalkThreadPara_*>(parameter);
        para->fileCount = walkDirfileThread(*para);
        // Set after the results are stored and before the end message, so a receiver of that
        // message finds the flag set and the counts final.
        para->walkFinished.store(true, std::memory_order_release);
        emit s_outMsg(MSG_WALK_END, QString());
    } else if (command == SEARCH) {
        search(path, static_cast<std::atomic<int>*>(parameter));
    }
}

int FindData::walkDirfileThread(DirWalkThreadPara_& para)
{
    DirWalkOptions o;
    o.root = para.dirPath;
    o.skipHidden = para.skipHidden;
    o.skipBinary = para.skipBinary;
    o.filterType = para.filterType;
    // The lists are copied through their pointers, which must be set even when their filters are
    // off.
    o.typeList = *para.typeList;
    o.useFileNameRe = para.useFileNameRe;
    o.fileNameRe = para.fileNameRe;
    o.skipDirs = para.skipDirs;
    o.skipDirList = *para.skipDirList;
    o.skipChildDirs = para.skipChildDirs;
    o.maxFileSize = para.maxFileSize;
    o.hardLimit = kHardLimit;
    DirWalker::Result result;
    {
        // The inner block destroys the visitor, and so sends what its batch still holds, before
        // the caller can report the end of the walk.
        WalkMessages messages(this, para);
        result = DirWalker::walk(o, messages);
    }
    para.bigSkipCount = result.sizeSkips;
    return result.listed;
}

TextSearcher* FindData::searcher()
{
    // Made at the first use and kept for the following files; stays null while no factory is set.
    if (!m_searcher && SearchTextThreadPara_::searcher)
        m_searcher = SearchTextThreadPara_::searcher();
    return m_searcher.get();
}

// A regular expression is tried by the searcher on UTF-8 bytes, plain text by QString on the
// decoded text. The position returned is thus in different units, and only its sign should be
// relied on.
int FindData::findFileText(QString path, const char* text, int flags, bool force, QByteArray* utf8)
{
    QString decoded;
    const int loaded = FileManager::getInstance()->loadFileForSearch(path, decoded, SearchTextThreadPara_::force);
    if (loaded == TEXT_LOAD_BINARY && !force)
        return FILE_UNKNOWN_ENCODING;
    if (loaded != TEXT_LOAD_OK && loaded != TEXT_LOAD_BINARY)
        return -1;
    QByteArray bytes;
    int found = -1;
    if (flags & SEARCH_FLAG_REGEX) {
        TextSearcher* s = searcher();
        if (!s)
            return FILE_SEARCH_FAILED;
        bytes = decoded.toUtf8();
        s->setText(bytes);
        long end = 0;
        const long at = s->find(0, bytes.size(), QByteArray(text), flags, &end);
        // The cap keeps a far position from turning negative in the int, where it would read as a
        // miss or an error.
        found = at < -1 ? FILE_SEARCH_FAILED : int(qMin<long>(at, INT_MAX));
    } else {
        // Whole word is left to the final search.
        found = decoded.indexOf(QString::fromUtf8(text), 0,
                                flags & SEARCH_FLAG_MATCH_CASE ? Qt::CaseSensitive : Qt::CaseInsensitive);
    }
    // A failed search hands over the text too, so that search() can go on to report the failure.
    // The regex branch has already converted it, so those bytes are reused.
    if (utf8 && (found >= 0 || found == FILE_SEARCH_FAILED))
        *utf8 = bytes.isEmpty() ? decoded.toUtf8() : bytes;
    return found;
}

void FindData::search(const QString& path, std::atomic<int>* runState)
{
    // A cancelled search skips the file but still sends MSG_SEARCHED, so that requests and answers
    // stay equal in number. A file already begun is finished.
    if (runState->load() != DIR_SEARCH_CANCELLED) {
        QByteArray text;
        const int found = findFileText(path, SearchTextThreadPara_::findText, SearchTextThreadPara_::flags,
                                       SearchTextThreadPara_::incaseCode, &text);
        if (found == FILE_UNKNOWN_ENCODING) {
            emit s_outMsg(MSG_UNKNOWN_ENCODING, path);
        } else if (found >= 0 || found == FILE_SEARCH_FAILED) {
            // The final search too, here: only its records go to the GUI thread.
            auto* set = new FindRecords;
            set->filePath = path;
            TextSearcher* s = searcher();
            // The result can be FILE_NO_HIT: for the whole word "cat" the quick test accepts a
            // file with only "category", and this search then finds nothing.
            const int result = s ? collectFileHits(*s, text, QByteArray(SearchTextThreadPara_::findText),
                                                   SearchTextThreadPara_::flags, SearchTextThreadPara_::shown, *set)
                                 : FILE_SEARCH_FAILED;
            emit s_outMsg(MSG_HIT, path, result, set);
        }
    }
    emit s_outMsg(MSG_SEARCHED, QString());
}
