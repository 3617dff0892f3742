// Listing one side: the walk request to the worker thread, the wait that
// keeps the window alive, and the rows built from the walker's messages.
#include "compare/dir/comparedirs.h"

#include "app/progresswin.h"
#include "compare/dir/comparedirsdata.h"
#include "compare/dir/dirrow.h"
#include "compare/dir/pxtreewidget.h"
#include "compare/dir/qtreewidgetsortitem.h"

#include <QCoreApplication>
#include <QDir>
#include <QStatusBar>
#include <QTimer>
#include <memory>

namespace {

constexpr int kFirstColumnWidth = 400;
constexpr int kReportsAtOnce = 2048; // between two turns of the event loop
constexpr int kWakeMs = 200; // a wait wakes up at least this often to look at its cancel

} // namespace

int CompareDirs::loadDir(int side, QString path)
{
    if (m_loadCancelled)
        return 0;
    statusBar()->showMessage(tr("load dir files, please wait ..."));
    statusBar()->repaint();

    setPathField(side, path);
    PxTreeWidget* tree = m_trees[side];
    tree->m_rootDir = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    tree->setColumnWidth(0, kFirstColumnWidth);
    // Rows are about to go: nothing may point at them any more.
    forgetFindMemory();
    forgetResults();
    tree->clear();
    m_unreadable[side].clear();

    auto* root = new QTreeWidgetItem(tree, QStringList{path}, DIR_ENTRY_FOLDER);
    root->setExpanded(true);
    m_entryList[side].clear();
    m_entryMap[side].clear();
    m_entryList[side].append(fileAttriNode_{QStringLiteral("."), DIR_ENTRY_FOLDER, nullptr, root});
    m_curParent = root;

    const int count = walkLoadFile(tree->m_rootDir, side);
    statusBar()->showMessage(tr("load dir finish, total %1 files").arg(count));
    return count;
}

int CompareDirs::walkLoadFile(QString path, int side)
{
    m_cmpDataThread->setCancel(false);
    m_cmpDataThread->setIsDone(false);
    m_pendingFolders.clear();
    m_pendingRows.clear();
    if (!m_progress)
        m_progress = new ProgressWin(this);
    m_progress->setWindowModality(Qt::WindowModal);
    m_progress->info(tr("load dir file tree in progress\n, please wait ..."));
    m_progress->show();

    m_loadCancelled = false;
    m_loadFinished = false;
    m_listing = true;
    m_listingSide = side;
    emit s_walkFile(side, path, s_compareHideDir, s_isSkipDir != 0, s_isSkipFile != 0, s_isSkipNamePrefix != 0,
                    s_compareAllFiles, s_skipDirs, s_skipFileExt, s_skipNamePrefix);

    QTimer wake;
    wake.start(kWakeMs);
    while (!m_loadFinished) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (!m_loadCancelled && (m_progress->isCancel() || m_closeWanted)) {
            m_cmpDataThread->setCancel(true);
            m_loadCancelled = true;
        }
    }
    m_listing = false;
    delete m_progress;
    m_progress = nullptr;
    if (m_loadCancelled)
        requestClose();
    return m_cmpDataThread->getFileNums();
}

void CompareDirs::slot_walkReports()
{
    if (m_cmpDataThread)
        m_walkBacklog.append(m_cmpDataThread->takeReports());
    const int end = qMin(m_walkBacklog.size(), m_backlogDone + kReportsAtOnce);
    // The log takes the lines of a burst at once: it lays out its text anew for each append.
    QStringList lines;
    while (m_backlogDone < end) {
        const WalkReport& report = m_walkBacklog.at(m_backlogDone++);
        if (report.node)
            on_addNode(report.node);
        else if (report.type == WALK_LOG && m_progress)
            lines << report.msg;
        else
            on_childThreadMsg(report.type, report.msg, report.value);
    }
    if (!lines.isEmpty())
        on_childThreadMsg(WALK_LOG, lines.join(QLatin1Char('\n')), 0);
    if (m_backlogDone == m_walkBacklog.size()) {
        m_walkBacklog.clear();
        m_backlogDone = 0;
        // Reports that come later tell again.
        m_walkDrain->stop();
    }
}

void CompareDirs::on_childThreadMsg(int type, QString msg, qint64 value)
{
    if (type == WALK_UNREADABLE) {
        m_unreadable[m_listingSide].append(msg);
        if (m_curParent && !m_loadCancelled)
            markDifferent(m_curParent);
        return;
    }
    if (!m_progress)
        return;
    switch (type) {
    case WALK_LOG:
        m_progress->info(msg);
        break;
    case WALK_TOTAL_STEPS:
        m_progress->setTotalSteps(int(value));
        break;
    case WALK_STEP:
        m_progress->moveStep(false);
        break;
    default:
        break;
    }
}

void CompareDirs::flushPendingRows()
{
    if (m_pendingRows.isEmpty())
        return;
    // One insertion per folder: the views hear of it once.
    m_curParent->addChildren(m_pendingRows);
    m_pendingRows.clear();
}

void CompareDirs::on_addNode(CmpWalkFileInfo* nodeInfo)
{
    const std::unique_ptr<CmpWalkFileInfo> message(nodeInfo);
    const int side = message->direction;
    switch (message->type) {
    case WALK_NEXT_FOLDER:
        flushPendingRows();
        if (!m_pendingFolders.isEmpty())
            m_curParent = m_pendingFolders.takeFirst();
        break;
    case WALK_FOLDER_SIZE:
        flushPendingRows();
        if (!m_loadCancelled && m_curParent)
            m_curParent->setData(0, ROLE_FOLDER_SIZE, message->fileSize);
        break;
    case WALK_FINISHED:
        flushPendingRows();
        m_loadFinished = true;
        break;
    case DIR_ENTRY_FILE:
    case DIR_ENTRY_FOLDER: {
        if (m_loadCancelled || !m_curParent)
            break;
        auto* row = new QTreeWidgetSortItem(QStringList{message->name}, message->type);
        if (message->type == DIR_ENTRY_FILE) {
            row->setIcon(0, fileIcon());
            row->setText(1, QString::number(message->fileSize));
            row->setText(2, message->modifyTime);
        } else {
            row->setIcon(0, folderIcon());
            m_pendingFolders.prepend(row);
        }
        fileAttriNode_ node;
        // The kind is the walker's, from the status it read: asking the file
        // information again would read it once more on this thread.
        node.type = message->type;
        QFileInfoToAttriNode(message->fileInfo, node, m_curParent, side);
        node.selfItem = row;
        row->setData(0, Qt::ToolTipRole, node.relativePath);
        m_pendingRows.append(row);
        m_entryList[side].append(node);
        break;
    }
    default:
        break;
    }
}

void CompareDirs::QFileInfoToAttriNode(QFileInfo& info, fileAttriNode_& node, QTreeWidgetItem* parent, int side)
{
    node.relativePath = getRelativePath(side, info.absoluteFilePath());
    node.parentItem = parent;
}
