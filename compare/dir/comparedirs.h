#pragma once
// The directory compare window: two folder trees side by side, listed on a
// worker thread, aligned entry by entry with placeholders for what one side
// lacks, every file pair compared as a pool task and coloured by its status;
// files are copied, overwritten, deleted or marked equal from the trees'
// menus, and a double-click opens a text or binary compare of a pair.
//
// A side is always the data side (0 the left folder, 1 the right one), also
// while the two panels are shown swapped. Every path an operation touches is
// built from the root its tree lists, never from the editable path fields.
//
// The implementation is split by concern into the comparedirs*.cpp files.
#include "compare/dir/comparedirsdata.h"
#include "compare/dir/fileattrinode.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QMap>
#include <QStringList>
#include <functional>

class CompareDirMode;
class DirFindFile;
class MediatorFileTree;
class ProgressWin;
class PxTreeWidget;
class QActionGroup;
class QFileInfo;
class QLabel;
class QMenu;
class QThread;
class QTimer;
class QToolButton;
class QTreeWidgetItem;
class Ui_CompareDirs;
struct ThreadParameter_;

// The path without one trailing '/' or '\'; *changed is set only when one was removed.
QString formatDirFilePath(QString path, bool* changed = nullptr);

class CompareDirs : public QMainWindow {
    Q_OBJECT
public:
    explicit CompareDirs(QWidget* parent = nullptr);
    ~CompareDirs() override;

    // Reads the option statics from the settings store once per process.
    static void initStaticMember();
    // The suffix of a path's file name, as the other tools take it.
    static QString fileSuffix(const QString& path);
    static void setItemForeground(QTreeWidgetItem* row, const QColor& colour);
    // The options window of the rule button, made by whoever can build it;
    // until one is installed the button is disabled. Returns true, so that it
    // can run in a static initialiser.
    static bool setOptionsWindowMaker(std::function<QWidget*()> maker);

    // Both folders, one trailing separator removed, and a compare run.
    void setCmpFile(QString left, QString right);
    void cmpFileTree();
    // Lists one side; the number of files, 0 when refused.
    int loadDir(int side, QString path);

    // The row stored under a relative path of a side, or null.
    QTreeWidgetItem* findItemByRelativePath(int side, const QString& relativePath) const;
    // A path below a side's listed root as a relative path; empty outside it.
    QString getRelativePath(int side, const QString& path) const;
    // The listed root of a side, absolute and clean.
    QString rootOf(int side) const;
    // A run, a listing or a batch under way, results still to come in, or
    // the follower sort still to run.
    bool isBusy() const;

    // View filters.
    void showAll();
    void showDiff();
    void showOnlyDiff();
    void showUnique();
    void showSuffixFile(QStringList suffixes);

    // The item menu of a tree (both trees call it before adding their own entries).
    void contextUserDefineItemMenuEvent(int side, QMenu* menu, QTreeWidgetItem* item);

    // Option statics, shared by every window and edited by the options page.
    static bool s_compareHideDir;
    static int s_compareAllFiles;
    static int s_compareMode;
    static int s_isSkipDir;
    static QString s_skipDirs;
    static int s_isSkipFile;
    static QString s_skipFileExt;
    static int s_isSkipNamePrefix;
    static QString s_skipNamePrefix;
    static int s_cmpModeId;
    static bool s_staticInined;

signals:
    void signCmpDirClose();
    void receneDirPath(QString left, QString right);
    void delayWork(int dir, QString path);
    void s_walkFile(int direction_, QString path_, bool isCompareHideDir, bool isSkipDir, bool isSkipFile,
                    bool isSkipNamePrefix, int compareAllFiles, QString skipDirs, QString skipFileExt,
                    QString skipNamePrefix);
    void synvOrder(int dire, Qt::SortOrder order);

public slots:
    // Results: every record the comparator has finished.
    void slot_fileCompareFinish();
    // Listing: the walker's reports, a bounded number at each turn of the event loop.
    void slot_walkReports();
    void on_childThreadMsg(int type, QString msg, qint64 value);
    void on_addNode(CmpWalkFileInfo* nodeInfo);
    // Tree pair.
    void slot_syncCurScrollValue(int direction);
    void slot_syncExpandStatus(QString name, int direction, int status);
    void slot_itemLeftClick(QTreeWidgetItem* item, int column);
    void slot_itemRightClick(QTreeWidgetItem* item, int column);
    void slot_onLeftSort(int logicalIndex, Qt::SortOrder order);
    void slot_onRightSort(int logicalIndex, Qt::SortOrder order);
    void slot_syncOrder(int dire, Qt::SortOrder order);
    // Toolbar and path rows.
    void slot_rultBt();
    void slot_showAllBt();
    void slot_showDiffBt();
    void slot_showOnlyDiffBt();
    void slot_showUniqueBt();
    void slot_expandBt();
    void slot_foldBt();
    void slot_clearBt();
    void slot_swapBt();
    void slot_reloadBt();
    void slot_findFile(int src = 0);
    void slot_reloadLeftDir();
    void slot_reloadRightDir();
    void slot_leftPathReturnPressed();
    void slot_rightPathReturnPressed();
    void slot_openLeftDir();
    void slot_openRightDir();
    void slot_delayWork(int dir, QString path);
    void on_fileFilterSuffix(QString text);
    void on_showSuffixFileAct(bool check);
    void on_freshFilterQmenu(int type, QString suffix);
    // Entry operations.
    void slot_copyFileToOther(int src, QString fileName, QTreeWidgetItem* curItem, bool multiSelete = false);
    void slot_coverDiffFilesToOther(int src, QString fileName, QTreeWidgetItem* curItem);
    void slot_coverDiffFilesWalkDirToOther(int src, QString fileName, QTreeWidgetItem* curItem);
    void slot_copyUniqueFilesToOther(int src, QString fileName, QTreeWidgetItem* curItem);
    void slot_copyUniqueFilesWalkDirToOther(int src, QString fileName, QTreeWidgetItem* curItem);
    void slot_deleteFile(int src, QString fileName, QTreeWidgetItem* curItem, bool multiSelete = false);
    void slot_deleteOnlyFileInThisSide(int src, QString fileName, QTreeWidgetItem* curItem);
    void slot_MarkAsEqual(int dir, QString fileName, QTreeWidgetItem* curItem);
    // Opening compares, finding entries.
    void slot_itemLeftDoubleClick(QTreeWidgetItem* item, int column);
    void slot_itemRightDoubleClick(QTreeWidgetItem* item, int column);
    void slot_cmpResultStatusChange(int status, QString leftFilePath, QString rightFilePath);
    void slot_FindFileWithPara(int dire, int prevOrNext, QString fileName, bool caseSenstive, bool wholeWord);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Marks a window that a batch holds: refuses what would pull its entries away.
    class BatchGuard;
    friend class BatchGuard;

    // Construction and closing.
    void initToolBar();
    void requestClose();
    void createWorkThread();
    // Listing.
    int walkLoadFile(QString path, int side);
    // The relative path and parent of an entry; its kind the caller sets.
    void QFileInfoToAttriNode(QFileInfo& info, fileAttriNode_& node, QTreeWidgetItem* parent, int side);
    void flushPendingRows();
    // Run and alignment.
    void createFileAttriMapFromList();
    void displayCmpFileList();
    void createDirOnFileTree(QString relativePath, int side);
    QTreeWidgetItem* findItemParentByDirName(QString relativePath, int side);
    static QString getRelativePathFromDirList(QStringList& parts, int i);
    bool alignmentStep();
    void sendRequests(int mode);
    void waitForResults(int mode);
    void forgetResults();
    void resultsComplete();
    void finishRunStatus();
    // Statuses.
    void setAllParentDirForegroundNoEqual(QTreeWidgetItem* row, const QColor& colour);
    void markOnlyHere(QTreeWidgetItem* row);
    void markDifferent(QTreeWidgetItem* row);
    void markUnreadable(int side);
    // Views.
    void applyViewMode();
    // Folders hidden and collapsed, the other rows shown as keep says, and the
    // folders above the rows reveal names shown again.
    void showOnly(const std::function<bool(const QTreeWidgetItem*)>& keep,
                  const std::function<bool(const QTreeWidgetItem*)>& reveal);
    void revealAncestors(QTreeWidgetItem* row);
    void dropFilterForView();
    void addFilterAction(const QString& suffix);
    // Path entry.
    void confirmTypedPath(int side);
    void openDirDialog(int side);
    void setPathField(int side, const QString& path);
    // One trailing separator off each field.
    void trimPathFields();
    QString pathField(int side) const;
    // Entry operations.
    enum StepResult { STEP_COPIED, STEP_SKIPPED, STEP_FAILED };
    StepResult copyFileStep(int side, QTreeWidgetItem* source, const QString& relativePath);
    bool deleteFileStep(int side, const QString& relativePath, QTreeWidgetItem* entry);
    void coverFolder(int side, QTreeWidgetItem* folder, bool walk, int status, const QString& question);
    void cmpSelectFile();
    bool refuseWhileBatch();
    // A file an operation left out, named in the status bar and kept for the batch's summary.
    void stepProblem(const QString& text);
    QString withLastProblem(const QString& summary) const;
    // Opening compares and find.
    void openPairCompare(int side, QTreeWidgetItem* item);
    void showFindHit(int side, QTreeWidgetItem* hit, bool scroll);
    void forgetFindMemory();
    int screenSide(int side) const;
    void itemClicked(int side, QTreeWidgetItem* item);
    void sortTree(int side, int logicalIndex, Qt::SortOrder order);
    void clearTrees();

    Ui_CompareDirs* ui;
    PxTreeWidget* m_trees[2] = {};

    QList<fileAttriNode_> m_entryList[2];
    QMap<QString, fileAttriNode_> m_entryMap[2];
    // A request of this run not answered yet: its pair and the two rows to colour.
    struct InFlight {
        QString relativePath;
        QTreeWidgetItem* rows[2];
    };
    QMap<int, InFlight> m_inFlight;
    int m_sentCount = 0;
    bool m_sending = false;
    int m_returnedCount = 0;
    int m_lastRequestId = 0;
    int m_alignSteps = 0;
    int m_fileCount[2] = {0, 0};
    bool m_skipRelist = true;
    int m_busy = 0;
    bool m_runCancelled = false;
    bool m_loadCancelled = false;
    bool m_loadFinished = false;
    bool m_listing = false;
    bool m_closeWanted = false;
    bool m_closePosted = false;
    int m_batchDepth = 0;
    bool m_confirmEachFile = true;
    bool m_batchNoReplace = false; // a copy-unique batch: a file found at a placeholder stays
    QString m_lastProblem; // of the batch under way
    int m_viewMode = 0;
    int m_swapState = 0;
    QStringList m_unreadable[2]; // folders a listing could not read, relative to its root

    QTreeWidgetItem* m_curParent = nullptr;
    QList<QTreeWidgetItem*> m_pendingFolders;
    QList<QTreeWidgetItem*> m_pendingRows; // children of the current parent not yet in the tree
    QList<WalkReport> m_walkBacklog;       // taken from the walker, handled from m_backlogDone on
    int m_backlogDone = 0;
    QTimer* m_walkDrain = nullptr;         // hands the reports over in bounded bursts
    QTimer* m_followTimer = nullptr;       // runs the follower sort that synvOrder asked for
    int m_followLeader = 0;
    Qt::SortOrder m_followOrder = Qt::DescendingOrder;
    int m_listingSide = 0;
    ProgressWin* m_progress = nullptr;
    QLabel* m_statusLabel = nullptr;
    QThread* m_workThread = nullptr;
    CompareDirsData* m_cmpDataThread = nullptr;
    CompareDirMode* m_comparator = nullptr;
    MediatorFileTree* m_mediator = nullptr;
    std::function<void(int, QMenu*, QTreeWidgetItem*)> m_itemMenu;

    QToolButton* m_filterButton = nullptr;
    QMenu* m_filterMenu = nullptr;
    QAction* m_nullAction = nullptr;
    QActionGroup* m_filterGroup = nullptr;
    QAction* m_ruleAction = nullptr;
    DirFindFile* m_findBar = nullptr;

    QHash<QObject*, QString> m_openedPairs; // text compares opened here, to the pair they show
    QString m_cmpLeftFile;
    QString m_cmpRightFile;

    QString m_leftFindName;
    QString m_rightFindName;
    QList<QTreeWidgetItem*> m_leftFindHits;
    QList<QTreeWidgetItem*> m_rightFindHits;
    int m_leftFindIndex = 0;
    int m_rightFindIndex = 0;
    int m_findSide = -1;
    bool m_findCaseSensitive = true;
    bool m_findWholeWord = false;
};
