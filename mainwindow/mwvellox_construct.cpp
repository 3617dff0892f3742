// Construction, finishing and tear-down of a main window, its statics, the
// status word and the list of tool windows opened from it.
#include "app/appstate.h"
#include "bigfile/superbigfinder.h"
#include "find/superbigfindwin.h"
#include "mainwindow/mwvellox.h"

#include "app/settingkeys.h"
#include "app/vlxsetting.h"
#include "editor/scintillaeditview.h"
#include "mainwindow/dirlistview.h"
#include "mainwindow/draggabletabwidget.h"
#include "options/optionsview.h"
#include "ui_mwvellox.h"

#include <QApplication>
#include <QComboBox>
#include <QFileSystemWatcher>
#include <QLabel>
#include <QLocale>
#include <QRandomGenerator>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <QTranslator>
#include <QWindow>

// Builds a main window in two stages and takes it down again. The constructor creates the widgets,
// opens the settings and chooses the language; quickshow then restores the geometry, shows the
// window, connects menus and tabs, and applies the stored options. Many statics are references to
// AppState or Encode, so a value set here is shared by all windows and by other code using those
// classes. The destructor saves the main window's histories, takes the window off the instance
// list and closes the settings last.
QList<MwVellox*>* MwVellox::s_velloxInstances = nullptr;
// A reference is bound here instead of a copy being made, so an assignment through either name
// changes the same object.
QString& MwVellox::s_lastOpenDirPath = AppState::s_lastOpenDirPath;
QString& MwVellox::s_appFont = AppState::s_appFont;
int& MwVellox::s_zoomValue = AppState::s_zoomValue;
QStringList MwVellox::s_FavoritesFileList;
int& MwVellox::s_new_file_def_code = AppState::s_new_file_def_code;
std::atomic<CODE_ID>& MwVellox::s_open_file_def_code = Encode::s_openFileDefCode;
int& MwVellox::s_curMarkColorId = AppState::s_curMarkColorId;
int& MwVellox::s_restoreLastFile = AppState::s_restoreLastFile;
int& MwVellox::s_restoreLastDir = AppState::s_restoreLastDir;
bool& MwVellox::s_showBookmark = AppState::s_showBookmark;
bool& MwVellox::s_showModifymark = AppState::s_showModifymark;
bool& MwVellox::s_enableAutoPrompt = AppState::s_enableAutoPrompt;
int& MwVellox::s_hightWebAddr = AppState::s_hightWebAddr;
int MwVellox::s_showblank = 0;
int MwVellox::s_indent = 0;
int MwVellox::s_autoWarp = 2;
int MwVellox::s_curStyleId = 0;
int& MwVellox::s_newFileLb = AppState::s_newFileLb;
int& MwVellox::s_newFileLang = AppState::s_newFileLang;
int MwVellox::s_needAdjustResolution = -1;
int& MwVellox::s_notifyOutsideMidy = AppState::s_notifyOutsideMidy;
bool& MwVellox::s_askSaveWhenClose = AppState::s_askSaveWhenClose;
// One watcher serves all windows. It stays null until a quickshow finds s_notifyOutsideMidy
// nonzero.
QFileSystemWatcher* MwVellox::m_fileWatch = nullptr;
QString MwVellox::s_marcoRecord;

// Draws random numbers until one is neither zero nor held by a listed window. The caller is still
// under construction and not listed yet, so its own unset identity is not compared. Before the
// list exists, just zero is rejected.
static qint64 newDragIdentity()
{
    qint64 identity = 0;
    auto taken = [&identity] {
        if (!MwVellox::s_velloxInstances)
            return false;
        for (MwVellox* window : *MwVellox::s_velloxInstances)
            if (window->dragIdentity() == identity)
                return true;
        return false;
    };
    while (identity == 0 || taken())
        identity = qint64(QRandomGenerator::system()->generate64() & 0x7fffffffffffffffULL);
    return identity;
}

MwVellox::MwVellox(bool isMainWindow, QWidget* parent)
    : QMainWindow(parent)
    , ui(new Ui_MwVellox)
    , m_isMainWindow(isMainWindow)
    , m_isReadyTabHandle(!isMainWindow)
    , m_dragIdentity(newDragIdentity())
{
    // The ui pointers used from here on are set by this call, so it has to come first.
    ui->setupUi(this);
    ui->editTabWidget->tabBar()->setObjectName("vx_tabbar");
    ui->editTabWidget->setMainWindows(this);
    // Lower windows that show find/ windows get them through their makers.
    SuperBigFinder::setMaker(&SuperBigFindWin::make);

    // The settings must be open before the language is read below; the destructor closes them.
    VlxSetting::init();

    m_translator = new QTranslator(this);
    m_interfaceLang = VlxSetting::getKeyValueFromNumSets(LANGS_KEY);
    // A stored 0 follows the system and switches just for a Chinese locale; 1 and 2 force Chinese
    // and English. In the remaining cases neither slot runs.
    switch (m_interfaceLang) {
    case 0:
        if (QLocale::system().language() == QLocale::Chinese)
            slot_changeChinese();
        break;
    case 1:
        slot_changeChinese();
        break;
    case 2:
        slot_changeEnglish();
        break;
    default:
        break;
    }

    s_newFileLang = VlxSetting::getKeyValueFromNumSets(NEWLANG_KEY, PLAIN_TEXT_LANG);
}

MwVellox::~MwVellox()
{
    // The options window goes with this window, its pages storing and
    // telling on the way; nothing of that may reach this window any more.
    if (m_optionsView)
        m_optionsView->disconnect(this);
    // Secondary windows skip the saving, so their own menus do not replace the main window's
    // histories. It has to happen while the settings are open and the menus exist; child widgets
    // are destroyed later, by the base class destructor.
    if (m_isMainWindow) {
        saveReceneCmp();
        saveReceneOpenFile();
        saveFavoritesFile();
        saveAppFont();
    }
    // A window deleted without its close path must not stay listed: drags and
    // native events trust the list to name live windows only.
    if (s_velloxInstances)
        s_velloxInstances->removeAll(this);
    // Nor keep the untitled ids of the documents it still holds.
    DraggableTabWidget* tabs = ui->editTabWidget;
    for (int i = 0; i < tabs->count(); ++i)
        releaseNewFileId(tabs->widget(i));
    // This frees just the list of guarded pointers and leaves the tool windows themselves alone.
    // The list may be null if no tool window was added.
    delete m_dynamicWins;
    VlxSetting::close();
}

// Meant to follow construction once, as it makes its connections and status widgets anew on each
// call. With startUp set, pending events are handled between the slow stages so that the window
// can paint.
void MwVellox::quickshow(bool startUp)
{
    const QByteArray geometry = VlxSetting::getKeyByteArrayValue(POS_KEY);
    // The toolkit refuses a geometry saved on a screen of quite another width,
    // and restores one larger than this screen as it was: both are fitted to
    // the screen as a first start is. One that fits stays where it was.
    const bool restored = !geometry.isEmpty() && restoreGeometry(geometry);
    // The layout of toolbars and docks is restored even if the geometry was refused. The 0 is the
    // state version, which must equal the one used when saving or the toolkit rejects the data.
    if (!geometry.isEmpty())
        restoreState(VlxSetting::getKeyByteArrayValue(WINSTATUS_KEY), 0);
    // The centre decides which screen the window belongs to. If it lies on no screen, as after a
    // monitor is unplugged, the result is null and the primary screen is used, where the window
    // then counts as not fitting.
    const QScreen* screen = restored ? QGuiApplication::screenAt(this->geometry().center()) : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const bool fits = restored
                      && (isMaximized() || isFullScreen() || (screen && screen->availableGeometry().contains(this->geometry())));
    if (!fits && screen) {
        // The form's size may be larger than a small screen; room is left for
        // the window's frame, which is not known before it shows.
        const QRect available = screen->availableGeometry();
        // Width and height are limited separately. With 1366 x 728 available the limit is 1229 x
        // 655, so a form of 1400 x 600 becomes 1229 x 600.
        const QSize fitted = size().boundedTo(available.size() * 0.9);
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, fitted, available));
    }
    show();

    // With a direct connection the slot has run by the time the emit returns.
    connect(this, &MwVellox::sign_nativeEvent, this, &MwVellox::queueNativeEvent, Qt::DirectConnection);

    // The first window shown creates the list and enters itself. A window shown while the list
    // exists is not added at this point.
    if (!s_velloxInstances) {
        s_velloxInstances = new QList<MwVellox*>;
        s_velloxInstances->append(this);
    }

    setAcceptDrops(true);
    initFileTypeLangMap();

    // These code settings are shared, so showing another window reloads them for the windows
    // already open.
    s_new_file_def_code = CODE_ID(VlxSetting::getKeyValueFromNumSets(NFCODE_KEY, 0));
    Encode::s_firstCheckCode = CODE_ID(VlxSetting::getKeyValueFromNumSets(FCCODE_KEY, 0));
    Encode::s_secondCheckCode = CODE_ID(VlxSetting::getKeyValueFromNumSets(SCCODE_KEY, 4));
    s_open_file_def_code = CODE_ID(VlxSetting::getKeyValueFromNumSets(OFCODE_KEY, 0));

    DraggableTabWidget* tabs = ui->editTabWidget;
    tabs->setTabsClosable(true);
    // Queued, so the slot runs from the event loop and not inside the code that emits the signal.
    connect(this, &MwVellox::initTabNewOne, this, &MwVellox::on_initTabNewOne, Qt::QueuedConnection);
    connect(tabs, &QTabWidget::tabCloseRequested, this, &MwVellox::slot_tabClose);

    buildStatusBar();

    initToolBar();
    if (m_saveFile)
        m_saveFile->setEnabled(false);
    if (m_saveAllFile)
        m_saveAllFile->setEnabled(false);

    // These menus are filled when opened, which keeps that work out of the start. The signal comes
    // at each opening, so the slots are called again each time.
    connect(ui->menuRecene_File, &QMenu::aboutToShow, this, &MwVellox::on_loadReceneFile);
    connect(ui->menuFavorites, &QMenu::aboutToShow, this, &MwVellox::on_loadFavoritesFile);
    connect(ui->menuLanguage, &QMenu::aboutToShow, this, &MwVellox::on_dynamicLoadLangMenu);
    connect(ui->menuMacro, &QMenu::aboutToShow, this, &MwVellox::on_dynamicLoadMacroMenu);
    ui->menuFile->addSeparator();

    connect(tabs, &QTabWidget::currentChanged, this, &MwVellox::slot_tabCurrentChanged, Qt::UniqueConnection);
    // The click is handled once the press is, when a quick click may be released already.
    connect(tabs, &QTabWidget::tabBarClicked, this, [this] { m_tabPressButtons = QApplication::mouseButtons(); });
    connect(tabs, &QTabWidget::tabBarClicked, this, &MwVellox::slot_tabBarClicked, Qt::QueuedConnection);
    tabs->installEventFilter(this);

    // Just the main window loads the compare history from its menu, matching the destructor, where
    // it alone saves.
    if (m_isMainWindow) {
        connect(ui->menuRecently, &QMenu::aboutToShow, this, &MwVellox::on_loadReceneCmpFile);
        initVelloxSqlOptions();
    }

    // The watcher belongs to the application and so outlives the window that created it. Each
    // window makes its own connection, so a changed file is reported to all windows connected
    // here.
    if (s_notifyOutsideMidy != 0) {
        if (!m_fileWatch)
            m_fileWatch = new QFileSystemWatcher(qApp);
        connect(m_fileWatch, &QFileSystemWatcher::fileChanged, this, &MwVellox::slot_fileChange);
    }

    setFunBitStatus(FUN_BOOKMARK_MENU_LOADED, false);
    slot_loadBookMarkMenu();
    slot_loadMarkColor();
    setFunBitStatus(FUN_TOOL_MENU_LOADED, false);

    setContextMenuPolicy(Qt::NoContextMenu);

    if (VlxSetting::getKeyValueFromNumSets(SHOWBAR_KEY) == 0) {
        ui->vx_mainToolBar->hide();
        ui->actionShow_ToolBar->setChecked(false);
    }
    // This flag, the modify mark and the web address flag are changed in one direction only;
    // another stored value leaves the shared flag as it was. s_enableAutoPrompt is assigned either
    // way.
    if (VlxSetting::getKeyValueFromNumSets(SHOWMK_KEY) == 0) {
        s_showBookmark = false;
        ui->actionShow_BookMark->setChecked(false);
    }
    if (VlxSetting::getKeyValueFromNumSets(MODIFYMK_KEY, 1) == 0) {
        s_showModifymark = false;
        ui->actionShow_ModifyMark->setChecked(false);
    }
    s_enableAutoPrompt = VlxSetting::getKeyValueFromNumSets(PROMPT_KEY) != 0;
    if (VlxSetting::getKeyValueFromNumSets(SHOWWEB_KEY) == 1) {
        s_hightWebAddr = 1;
        ui->actionShow_Web_Addr->setChecked(true);
    }

    // Queued slots and user input can run inside this call, so what they need must be set up
    // before it.
    if (startUp)
        QCoreApplication::processEvents();

    slot_dynamicLoadToolMenu();
    setAppFont();
    setUserDefShortcutKey();

    if (VlxSetting::getKeyValueFromNumSets(AUTOSAVE_KEY) > 0)
        slot_autoSaveFile(true);

    ScintillaEditView::s_txtEnabelIndent = VlxSetting::getKeyValueFromNumSets(TNEWAI_KEY, 0) == 1;

    auto* fileListButton = new QToolButton(tabs);
    fileListButton->setFixedSize(22, 22);
    fileListButton->setToolTip(tr("File List"));
    fileListButton->setIcon(QIcon(":/vellox/filelist.png"));
    connect(fileListButton, &QToolButton::clicked, this, &MwVellox::on_showFileList);
    fileListButton->show();
    tabs->setCornerWidget(fileListButton, Qt::TopRightCorner);

    if (startUp)
        QCoreApplication::processEvents();

    if (s_restoreLastDir == 1) {
        QStringList folders;
        VlxSetting::getKeyValueStringListFromDelay(RSDIRHL_KEY, folders);
        // The folder dock is created only if there is something to restore. The view is tested
        // afterwards because it may still be null.
        if (!folders.isEmpty()) {
            initDirListDockWin();
            showMessage(tr("restore last open dir ..."), 0);
            if (m_dirListView)
                m_dirListView->restoreLastOpenDir(folders);
            showMessage(tr("restore last open dir finished ..."), 0);
        }
    }

    if (startUp)
        QCoreApplication::processEvents();

    if (VlxSetting::getKeyValueFromNumSets(SHOWFILELIST_KEY) == 1)
        initFileListDockWin();

    // The native window handle is null until the window has been created, which show() above
    // ensures; connecting earlier would have no sender.
    connect(windowHandle(), &QWindow::screenChanged, this, &MwVellox::on_screenChange);
}

void MwVellox::buildStatusBar()
{
    m_codeStatusLabel = new QLabel("UTF8", ui->vx_statusBar);
    m_codeStatusLabel->setMinimumWidth(120);
    m_lineEndLabel = new QComboBox(ui->vx_statusBar);
    m_lineEndLabel->addItems({"Windows(CR LF)", "Unix(LF)", "Mac(CR)"});
    // The index is set before the signal is connected, so this initial choice does not reach
    // on_lineEndChange as if the user had made it.
    m_lineEndLabel->setCurrentIndex(1);
    m_lineEndLabel->setMinimumWidth(100);
    connect(m_lineEndLabel, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &MwVellox::on_lineEndChange);
    m_lineNumLabel = new QLabel(tr("Ln:0 Col:0 Sel:0"), ui->vx_statusBar);
    m_lineNumLabel->setMinimumWidth(150);
    m_langDescLabel = new QLabel("Txt", ui->vx_statusBar);
    m_langDescLabel->setMinimumWidth(100);
    m_zoomLabel = new QLabel(tr("Zoom"), ui->vx_statusBar);
    m_zoomLabel->setMinimumWidth(100);

    // Permanent widgets sit at the right of the bar and are not covered by temporary messages. The
    // indexes give the order from left to right: zoom, language, position, line ends, encoding.
    ui->vx_statusBar->insertPermanentWidget(0, m_zoomLabel);
    ui->vx_statusBar->insertPermanentWidget(1, m_langDescLabel);
    ui->vx_statusBar->insertPermanentWidget(2, m_lineNumLabel);
    ui->vx_statusBar->insertPermanentWidget(3, m_lineEndLabel);
    ui->vx_statusBar->insertPermanentWidget(4, m_codeStatusLabel);
}

// Writes the font shared by all windows. The destructor calls it before it closes the settings.
void MwVellox::saveAppFont()
{
    VlxSetting::updataKeyValueFromSets(APPFONT_KEY, s_appFont);
}

// Each bit is a position and not a mask: position 3 stands for the value 8, so a status of 5
// becomes 13 when it is set and 5 again when cleared. Other bits are kept. Positions must stay
// below the width of an unsigned int.
void MwVellox::setFunBitStatus(FUN_STATUS_BIT bit, bool on)
{
    if (on)
        m_funStatus |= 1u << bit;
    else
        m_funStatus &= ~(1u << bit);
}

// Only the pointer is kept, and the destructor does not delete the segment.
void MwVellox::setShareMem(QSharedMemory* segment)
{
    m_shareMem = segment;
}

qint64 MwVellox::dragIdentity() const
{
    return m_dragIdentity;
}

// The list is made on first use. Its guarded pointers turn null when a window is destroyed, so a
// tool window may be deleted without telling this one; the null entry stays in the list.
void MwVellox::addDynamicCreateWin(QWidget* win)
{
    if (!m_dynamicWins)
        m_dynamicWins = new QList<QPointer<QWidget>>;
    m_dynamicWins->append(win);
}

// Finds a tool window by its winflag property, which has to be set on the window for it to match.
// Destroyed and hidden windows count as absent, while a minimized one is still visible to the
// toolkit and is found. With several matches the one added first is returned.
QWidget* MwVellox::isExistDynamicWin(QString name)
{
    if (!m_dynamicWins)
        return nullptr;
    for (const QPointer<QWidget>& win : *m_dynamicWins)
        if (win && win->isVisible() && win->property("winflag").toString() == name)
            return win;
    return nullptr;
}
