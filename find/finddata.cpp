#include "find/finddata.h"

#include "app/vlxhelpers.h"
#include "files/filemanager.h"
#include "find/dirwalker.h"
#include "find/findparams.h"

const char* SearchTextThreadPara_::findText = "";
int SearchTextThreadPara_::flags = 0;
bool SearchTextThreadPara_::incaseCode = false;
bool SearchTextThreadPara_::force = false;
HitLineOptions SearchTextThreadPara_::shown;
TextSearcherFactory SearchTextThreadPara_::searcher;

namespace {

// Tells the find window what the walk does.
class WalkMessages : public DirWalker::Visitor {
public:
    WalkMessages(FindData* worker, DirWalkThreadPara_& para)
        : m_worker(worker)
        , m_para(para)
    {
    }
    void line(const QString& text) override { emit m_worker->s_outMsg(FindData::MSG_LINE, text); }
    void firstListing(int folders) override { emit m_worker->s_outMsg(FindData::MSG_FIRST_LISTING, QString(), folders); }
    void folderStep() override { emit m_worker->s_outMsg(FindData::MSG_FOLDER_STEP, QString()); }
    bool accept(const QFileInfo& file, int index) override
    {
        const QString path = file.absoluteFilePath();
        const bool big = file.size() > m_para.bigFileSize;
        if (big) {
            line(FindData::tr("found big file %1, file size %2 , search in big file, please waiting ...")
                     .arg(path, tranFileSize(file.size())));
            m_para.bigFileList->append(path);
        }
        ++m_para.walkedCount;
        emit m_worker->s_outMsg(FindData::MSG_FILE, path, big ? 1 : 0);
        if (!stopped())
            return true;
        if (index % 10 == 0)
            line(FindData::tr("found in dir canceled ..."));
        return false;
    }
    bool stopped() override { return m_para.runState->load() == DIR_SEARCH_CANCELLED; }

private:
    FindData* m_worker;
    DirWalkThreadPara_& m_para;
};

} // namespace

FindData::FindData(QObject* parent)
    : QObject(parent)
{
    connect(this, &FindData::s_doWorkInThread, this, &FindData::on_doWorkInThread);
}

FindData::~FindData() = default;

void FindData::on_doWorkInThread(int command, QString path, void* parameter)
{
    if (command == WALK) {
        auto* para = static_cast<DirWalkThreadPara_*>(parameter);
        para->fileCount = walkDirfileThread(*para);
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
    o.typeList = *para.typeList;
    o.useFileNameRe = para.useFileNameRe;
    o.fileNameRe = para.fileNameRe;
    o.skipDirs = para.skipDirs;
    o.skipDirList = *para.skipDirList;
    o.skipChildDirs = para.skipChildDirs;
    o.maxFileSize = para.maxFileSize;
    o.hardLimit = kHardLimit;
    WalkMessages messages(this, para);
    const DirWalker::Result result = DirWalker::walk(o, messages);
    para.bigSkipCount = result.sizeSkips;
    return result.listed;
}

TextSearcher* FindData::searcher()
{
    if (!m_searcher && SearchTextThreadPara_::searcher)
        m_searcher = SearchTextThreadPara_::searcher();
    return m_searcher.get();
}

int FindData::findFileText(QString path, const char* text, int flags, bool force, QString* decoded)
{
    QString own;
    QString& content = decoded ? *decoded : own;
    const int loaded = FileManager::getInstance()->loadFileForSearch(path, content, SearchTextThreadPara_::force);
    if (loaded == TEXT_LOAD_BINARY && !force)
        return FILE_UNKNOWN_ENCODING;
    if (loaded != TEXT_LOAD_OK && loaded != TEXT_LOAD_BINARY)
        return -1;
    if (flags & SEARCH_FLAG_REGEX) {
        TextSearcher* s = searcher();
        if (!s)
            return FILE_SEARCH_FAILED;
        const QByteArray bytes = content.toUtf8();
        s->setText(bytes);
        long end = 0;
        const long at = s->find(0, bytes.size(), QByteArray(text), flags, &end);
        return at < -1 ? FILE_SEARCH_FAILED : int(qMin<long>(at, INT_MAX));
    }
    // Whole word is left to the final search.
    return content.indexOf(QString::fromUtf8(text),
                           0, flags & SEARCH_FLAG_MATCH_CASE ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

void FindData::search(const QString& path, std::atomic<int>* runState)
{
    if (runState->load() != DIR_SEARCH_CANCELLED) {
        QString text;
        const int found = findFileText(path, SearchTextThreadPara_::findText, SearchTextThreadPara_::flags,
                                       SearchTextThreadPara_::incaseCode, &text);
        if (found == FILE_UNKNOWN_ENCODING) {
            emit s_outMsg(MSG_UNKNOWN_ENCODING, path);
        } else if (found >= 0 || found == FILE_SEARCH_FAILED) {
            // The final search too, here: only its records go to the GUI thread.
            auto* set = new FindRecords;
            set->filePath = path;
            TextSearcher* s = searcher();
            const int result = s ? collectFileHits(*s, text.toUtf8(), QByteArray(SearchTextThreadPara_::findText),
                                                   SearchTextThreadPara_::flags, SearchTextThreadPara_::shown, *set)
                                 : FILE_SEARCH_FAILED;
            emit s_outMsg(MSG_HIT, path, result, set);
        }
    }
    emit s_outMsg(MSG_SEARCHED, QString());
}
