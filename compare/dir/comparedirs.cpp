// The window itself: option statics, construction and destruction, closing,
// drops, and the paths of the two listed roots.
#include "compare/dir/comparedirs.h"

#include "app/progresswin.h"
#include "app/settingkeys.h"
#include "app/vlxsetting.h"
#include "compare/dir/comparedirmode.h"
#include "compare/dir/comparedirsdata.h"
#include "compare/dir/dirrow.h"
#include "compare/dir/dirfindfile.h"
#include "compare/dir/mediatorfiletree.h"
#include "compare/dir/pxtreewidget.h"
#include "files/doctypedata.h"
#include "langs/styleset.h"
#include "ui_comparedirs.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QThread>
#include <QTimer>
#include <QUrl>

// These options are shared by all windows of the process. The initial values hold until
// initStaticMember replaces them with the stored settings.
bool CompareDirs::s_compareHideDir = false;
int CompareDirs::s_compareAllFiles = 1;
// 0 is DIR_CMP_DEEP, the mode that looks at contents.
int CompareDirs::s_compareMode = 0;
int CompareDirs::s_isSkipDir = 0;
QString CompareDirs::s_skipDirs = QStringLiteral(".svn:.vs");
int CompareDirs::s_isSkipFile = 0;
QString CompareDirs::s_skipFileExt = QStringLiteral(".sln:.vcxproj");
int CompareDirs::s_isSkipNamePrefix = 0;
QString CompareDirs::s_skipNamePrefix = QStringLiteral("ui_");
// 2 is FAST_RULE_MODIFY_TIME, the same rule a new comparator starts with.
int CompareDirs::s_cmpModeId = 2;
bool CompareDirs::s_staticInined = false;

namespace {

constexpr int kAskBeforeClose = 3000; // left files above which a close is confirmed

// A function-local static is built on first use, so a maker can be registered even during static
// initialisation, whatever the order of the source files.
std::function<QWidget*()>& optionsWindowMaker()
{
    static std::function<QWidget*()> maker;
    return maker;
}

} // namespace

// Takes off one trailing slash or backslash, so "/data/src/" becomes "/data/src". The flag is only
// ever set to true, never cleared: the caller must initialise it.
QString formatDirFilePath(QString path, bool* changed)
{
    if (!path.isEmpty() && (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\')))) {
        path.chop(1);
        if (changed)
            *changed = true;
    }
    return path;
}

void CompareDirs::initStaticMember()
{
    // Only the first window reads the settings. Later windows keep the values in the statics,
    // including changes made to them since.
    if (s_staticInined)
        return;
    // The number fallbacks repeat the initial values above, so a change to one default belongs in
    // both places. The text settings are read without a fallback.
    s_compareHideDir = VlxSetting::getKeyValueFromDelayNumSets(CMPHIDEFILE_KEY, 0) != 0;
    s_compareAllFiles = VlxSetting::getKeyValueFromDelayNumSets(CMPALLFILE_KEY, 1);
    s_compareMode = VlxSetting::getKeyValueFromDelayNumSets(DIRMODE_KEY, 0);
    s_isSkipDir = VlxSetting::getKeyValueFromDelayNumSets(ISSKIPDIR_KEY, 0);
    s_skipDirs = VlxSetting::getKeyValueFromDelaySets(SKIPDIR_KEY);
    s_isSkipFile = VlxSetting::getKeyValueFromDelayNumSets(ISSKIPEXT_KEY, 0);
    s_skipFileExt = VlxSetting::getKeyValueFromDelaySets(SKIPEXT_KEY);
    s_isSkipNamePrefix = VlxSetting::getKeyValueFromDelayNumSets(ISSKIPPREFIX_KEY, 0);
    s_skipNamePrefix = VlxSetting::getKeyValueFromDelaySets(SKIPPREFIX_KEY);
    s_cmpModeId = VlxSetting::getKeyValueFromDelayNumSets(QCMPMODE_KEY, 2);
    s_staticInined = true;
}

QString CompareDirs::fileSuffix(const QString& path)
{
    return DocTypeData::fileSuffix(path);
}

// Replaces an earlier maker. The constant result lets a registration stand as the initialiser of a
// variable.
bool CompareDirs::setOptionsWindowMaker(std::function<QWidget*()> maker)
{
    optionsWindowMaker() = std::move(maker);
    return true;
}

void CompareDirs::slot_rultBt()
{
    const std::function<QWidget*()>& maker = optionsWindowMaker();
    // Without a maker, or when it gives null, the click does nothing. Otherwise the maker must
    // return a heap object, because closing the window deletes it.
    QWidget* options = maker ? maker() : nullptr;
    if (!options)
        return;
    options->setAttribute(Qt::WA_DeleteOnClose);
    StyleSet::setToolWinStyle(options);
    options->show();
}

CompareDirs::CompareDirs(QWidget* parent)
    : QMainWindow(parent)
    , ui(new Ui_CompareDirs)
{
    ui->setupUi(this);
    // The settings must be open before initStaticMember reads them; the destructor makes the
    // matching close call.
    VlxSetting::init();
    // Before the walker asks its worker thread about suffixes.
    DocTypeData::initSupportFileTypes();
    initStaticMember();

    // Queued, so that dropEvent returns and the drag ends before work on the dropped folder
    // begins.
    connect(this, &CompareDirs::delayWork, this, &CompareDirs::slot_delayWork, Qt::QueuedConnection);
    initToolBar();
    // The action follows whether a maker is registered at this moment. setOptionsWindowMaker does
    // not update windows that are already built.
    m_ruleAction->setEnabled(bool(optionsWindowMaker()));

    // Index 0 is the left side and 1 the right one, here and in every method that takes a side.
    m_trees[0] = ui->leftTreeDir;
    m_trees[1] = ui->rightTreeDir;
    ui->leftTreeDir->setDirection(PX_LEFT);
    ui->rightTreeDir->setDirection(PX_RIGHT);
    m_mediator = new MediatorFileTree();
    // The callback is a member because the trees are handed its address; a local one would be gone
    // when the constructor returns.
    m_itemMenu = [this](int side, QMenu* menu, QTreeWidgetItem* item) {
        contextUserDefineItemMenuEvent(side, menu, item);
    };
    for (PxTreeWidget* tree : m_trees) {
        tree->setMediator(m_mediator);
        tree->setAlternatingRowColors(true);
        tree->setContextUserDefineItemMenuCallBack(&m_itemMenu);
    }
    m_comparator = new CompareDirMode();
    // Collecting is switched on before any task can start, so finished records wait for
    // takeResults and none is left to its future alone.
    m_comparator->setCollecting(true);
    // resultsReady is emitted from a pool thread with the comparator's mutex held. A direct call
    // would run the slot under that lock, and takeResults would block on it; queued, the slot runs
    // later in the window's thread.
    connect(m_comparator, &CompareDirMode::resultsReady, this, &CompareDirs::slot_fileCompareFinish,
            Qt::QueuedConnection);

    // A queued connection stores copies of its arguments, so the sort order that synvOrder carries
    // must be known to the meta-type system.
    qRegisterMetaType<Qt::SortOrder>("Qt::SortOrder");
    connect(m_mediator, &MediatorFileTree::syncCurScrollValue, this, &CompareDirs::slot_syncCurScrollValue);
    connect(m_mediator, &MediatorFileTree::syncExpandStatus, this, &CompareDirs::slot_syncExpandStatus);
    connect(ui->leftTreeDir, &QTreeWidget::itemClicked, this, &CompareDirs::slot_itemLeftClick);
    connect(ui->rightTreeDir, &QTreeWidget::itemClicked, this, &CompareDirs::slot_itemRightClick);
    connect(ui->leftTreeDir, &QTreeWidget::itemDoubleClicked, this, &CompareDirs::slot_itemLeftDoubleClick);
    connect(ui->rightTreeDir, &QTreeWidget::itemDoubleClicked, this, &CompareDirs::slot_itemRightDoubleClick);
    connect(ui->leftPath, &QLineEdit::returnPressed, this, &CompareDirs::slot_leftPathReturnPressed);
    connect(ui->rightPath, &QLineEdit::returnPressed, this, &CompareDirs::slot_rightPathReturnPressed);
    connect(ui->leftBt, &QToolButton::clicked, this, &CompareDirs::slot_openLeftDir);
    connect(ui->rightBt, &QToolButton::clicked, this, &CompareDirs::slot_openRightDir);
    connect(ui->leftReload, &QToolButton::clicked, this, &CompareDirs::slot_reloadLeftDir);
    connect(ui->rightReload, &QToolButton::clicked, this, &CompareDirs::slot_reloadRightDir);
    connect(ui->leftTreeDir->header(), SIGNAL(sortIndicatorChanged(int, Qt::SortOrder)), this,
            SLOT(slot_onLeftSort(int, Qt::SortOrder)));
    connect(ui->rightTreeDir->header(), SIGNAL(sortIndicatorChanged(int, Qt::SortOrder)), this,
            SLOT(slot_onRightSort(int, Qt::SortOrder)));
    // The follower sorts in a later turn of the event loop than the leader,
    // with the toolkit's timers and painting in between: a tree of many
    // thousand rows takes a while to sort, and two sorts in one turn would
    // freeze the window twice as long.
    m_followTimer = new QTimer(this);
    // Single shot with interval 0: it fires once, when the event loop is next free.
    m_followTimer->setSingleShot(true);
    m_followTimer->setInterval(0);
    connect(m_followTimer, &QTimer::timeout, this, [this] { slot_syncOrder(m_followLeader, m_followOrder); });
    // Starting the timer again while it is pending only restarts it, so several quick sort
    // requests end in one follower sort with the last leader and order.
    connect(this, &CompareDirs::synvOrder, this, [this](int dire, Qt::SortOrder order) {
        m_followLeader = dire;
        m_followOrder = order;
        m_followTimer->start();
    }, Qt::QueuedConnection);
    for (PxTreeWidget* tree : m_trees) {
        // The trees must not sort by themselves, since the slots on sortIndicatorChanged handle
        // ordering on both sides. This call also turns off the indicator and header clicks, so the
        // next two lines have to come after it.
        tree->setSortingEnabled(false);
        tree->header()->setSortIndicatorShown(true);
        tree->header()->setSectionsClickable(true);
    }

    setAcceptDrops(true);
    auto* find = new QAction(this);
    find->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_F));
    connect(find, &QAction::triggered, this, [this] { slot_findFile(0); });
    addAction(find);

    m_statusLabel = new QLabel(tr("Status: normal"), this);
    m_statusLabel->setObjectName(QStringLiteral("statusLabel"));
    statusBar()->insertPermanentWidget(0, m_statusLabel);
    createWorkThread();
}

void CompareDirs::createWorkThread()
{
    if (m_workThread)
        return;
    // A thread that exists marks the whole setup as done, so a repeated call adds no second walker
    // and no duplicate connections.
    m_workThread = new QThread(this);
    m_workThread->start();
    // The walker gets no parent, because an object with a parent cannot be moved to another
    // thread.
    m_cmpDataThread = new CompareDirsData();
    m_cmpDataThread->moveToThread(m_workThread);
    CompareDirsData* walker = m_cmpDataThread;
    // The thread emits finished itself, so this runs in the walker's own thread, and Qt carries
    // out the deferred delete before the thread has ended.
    connect(m_workThread, &QThread::finished, walker, [walker] { walker->deleteLater(); });
    connect(this, &CompareDirs::s_walkFile, m_cmpDataThread, &CompareDirsData::on_walkFile, Qt::QueuedConnection);
    // A timer, not a queued call, takes the reports: its bursts leave every
    // other timer and paint a turn in between.
    m_walkDrain = new QTimer(this);
    // Not single shot: once reportsReady starts it, the timer fires again and again until it is
    // stopped, so a long backlog can be taken in portions.
    m_walkDrain->setInterval(0);
    connect(m_walkDrain, &QTimer::timeout, this, &CompareDirs::slot_walkReports);
    connect(m_cmpDataThread, &CompareDirsData::reportsReady, m_walkDrain, QOverload<>::of(&QTimer::start),
            Qt::QueuedConnection);
}

CompareDirs::~CompareDirs()
{
    // Tasks still running read the comparator: stop them and wait for them all.
    m_comparator->setCompareCancel(true);
    m_comparator->waitForTasks();
    // Records that were finished but never taken belong to the comparator's receiver, which is
    // this window. Taking them only after the wait makes sure no task adds another.
    qDeleteAll(m_comparator->takeResults());
    delete m_mediator;
    delete m_findBar;
    delete m_progress;
    delete m_comparator;

    // The walker goes with its thread, in that thread.
    m_workThread->quit();
    // The wait must come before the delete, since destroying a QThread that still runs aborts the
    // program.
    m_workThread->wait();
    delete m_workThread;
    m_cmpDataThread = nullptr;
    // Entries before m_backlogDone have been dealt with and their nodes are no longer deleted
    // here; only the remaining nodes are still owned by the backlog.
    for (int i = m_backlogDone; i < m_walkBacklog.size(); ++i)
        delete m_walkBacklog.at(i).node;
    VlxSetting::close();
    delete ui;
}

// Wider than the test in closeEvent: it also counts an open batch, pairs still in flight and a
// follower sort that is due but has not run.
bool CompareDirs::isBusy() const
{
    return m_busy != 0 || m_listing || m_batchDepth > 0 || !m_inFlight.isEmpty() || m_followTimer->isActive();
}

// Several requests before the event loop turns lead to one close call. The wish is recorded even
// when a call is already posted, and the timer is dropped if the window is destroyed first.
void CompareDirs::requestClose()
{
    m_closeWanted = true;
    if (m_closePosted)
        return;
    // From the event loop, once the work that asked has unwound.
    m_closePosted = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before close, so that a request made while closing can post a new attempt.
        m_closePosted = false;
        close();
    });
}

void CompareDirs::closeEvent(QCloseEvent* event)
{
    // A batch refuses the close outright and leaves m_closeWanted as it is, unlike a running
    // compare or listing, which is cancelled and closes the window later.
    if (refuseWhileBatch()) {
        event->ignore();
        return;
    }
    if (m_busy || m_listing) {
        // The work ends cancelled first and closes the window then.
        m_closeWanted = true;
        // Listing and comparing are cancelled separately, because both may be under way at once.
        if (m_listing) {
            m_cmpDataThread->setCancel(true);
            m_loadCancelled = true;
        }
        if (m_busy) {
            m_runCancelled = true;
            m_comparator->setCompareCancel(true);
        }
        event->ignore();
        return;
    }
    // Only the left side's count matters: 3000 files close without a question, 3001 ask first. Any
    // answer but Yes keeps the window open.
    if (m_fileCount[0] > kAskBeforeClose
        && QMessageBox::question(this, tr("Close ?"), tr("Are you sure quit ?"), QMessageBox::Yes | QMessageBox::No)
               != QMessageBox::Yes) {
        // A cancelled listing asked to close; the window goes on working.
        m_loadCancelled = false;
        // Without this reset, the next work to end would still find the wish and try to close the
        // window again.
        m_closeWanted = false;
        event->ignore();
        return;
    }
    emit signCmpDirClose();
    QMainWindow::closeEvent(event);
    event->accept();
}

void CompareDirs::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasFormat(QStringLiteral("text/uri-list")))
        event->acceptProposedAction();
}

void CompareDirs::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    // Only the first dropped item counts. One that is not local gives an empty path and is refused
    // below, as are plain files.
    const QString path = urls.isEmpty() ? QString() : urls.first().toLocalFile();
    if (path.isEmpty() || !QFileInfo(path).isDir()) {
        event->ignore();
        return;
    }
    for (int side = 0; side < 2; ++side) {
        PxTreeWidget* tree = m_trees[side];
        // A tree's geometry is given in its parent's coordinates, so the drop position is mapped
        // from the window to that parent first.
        const QPoint at = tree->parentWidget()->mapFrom(this, event->pos());
        if (tree->geometry().contains(at)) {
            emit delayWork(side, path);
            event->acceptProposedAction();
            return;
        }
    }
    event->ignore();
}

QString CompareDirs::rootOf(int side) const
{
    return side == 0 || side == 1 ? m_trees[side]->m_rootDir : QString();
}

// Gives the path below the side's root, or an empty string for the root itself, a path outside it,
// or a missing root. With root "/a/b", "/a/b/c/d.txt" gives "c/d.txt".
QString CompareDirs::getRelativePath(int side, const QString& path) const
{
    const QString root = rootOf(side);
    if (root.isEmpty() || path.isEmpty())
        return QString();
    // The walker's paths are the clean root and clean names: what remains
    // after the root is the answer. Anything else goes the long way.
    if (path.size() > root.size() + 1 && path.startsWith(root) && path.at(root.size()) == QLatin1Char('/')
        && root != QLatin1String("/")) {
        // The slash check above keeps siblings out: for root "/a/b", the path "/a/bc/x" has a "c"
        // at index 4 and goes the long way, where "../bc/x" is rejected.
        const QString rest = path.mid(root.size() + 1);
        // A rest with doubled slashes, dot segments or a trailing slash is not clean; it falls
        // through to QDir, so a plain cut never returns such a path.
        if (!rest.contains(QLatin1String("//")) && !rest.startsWith(QLatin1String("./"))
            && !rest.startsWith(QLatin1String("../")) && !rest.contains(QLatin1String("/./"))
            && !rest.contains(QLatin1String("/../")) && !rest.endsWith(QLatin1Char('/'))
            && !rest.endsWith(QLatin1String("/.")) && !rest.endsWith(QLatin1String("/.."))
            && rest != QLatin1String(".") && rest != QLatin1String(".."))
            return rest;
    }
    const QString relative = QDir(root).relativeFilePath(path);
    // An absolute result means there is no relative way from the root, as between two drives on
    // Windows.
    if (relative == QLatin1String(".") || relative == QLatin1String("..")
        || relative.startsWith(QLatin1String("../")) || QDir::isAbsolutePath(relative))
        return QString();
    return relative;
}

QTreeWidgetItem* CompareDirs::findItemByRelativePath(int side, const QString& relativePath) const
{
    if (side != 0 && side != 1)
        return nullptr;
    // The keys are relative paths, so one string finds the matching item on either side. The
    // lookup is exact, and constFind adds no entry for an unknown path.
    auto it = m_entryMap[side].constFind(relativePath);
    return it == m_entryMap[side].constEnd() ? nullptr : it->selfItem;
}

QString CompareDirs::pathField(int side) const
{
    // Any side other than 0 means the right field, whereas rootOf and findItemByRelativePath
    // reject values outside 0 and 1.
    return side == 0 ? ui->leftPath->text() : ui->rightPath->text();
}

void CompareDirs::setPathField(int side, const QString& path)
{
    (side == 0 ? ui->leftPath : ui->rightPath)->setText(path);
}
