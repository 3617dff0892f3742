// Dock windows of a main window: folders, open files and find results, and
// the popup list of the open tabs.
#include "mainwindow/mwvellox.h"

#include "app/ctipwin.h"
#include "app/settingkeys.h"
#include "app/vlxsetting.h"
#include "app/widgethelpers.h"
#include "mainwindow/dirlistview.h"
#include "mainwindow/draggabletabwidget.h"
#include "mainwindow/filelistmenu.h"
#include "mainwindow/filelistview.h"
#include "find/findresultview.h"
#include "find/findresultwin.h"
#include "ui_mwvellox.h"

#include <QCursor>
#include <QDockWidget>
#include <QLayout>
#include <QListWidgetItem>
#include <QMenu>

// A new side dock goes where "filepos" says: right, or else left.
static void showSideDock(QMainWindow* window, QDockWidget* dock, QAction* action)
{
    // Only a stored value equal to Qt::RightDockWidgetArea puts the dock right. An unset or
    // unexpected number, such as the bottom area, falls back to the left, which setUpSideDock
    // allows.
    const bool right = VlxSetting::getKeyValueFromNumSets(FILEPOS_KEY) == Qt::RightDockWidgetArea;
    window->addDockWidget(right ? Qt::RightDockWidgetArea : Qt::LeftDockWidgetArea, dock);
    // The dock can open by another way than its menu entry, so the entry is ticked here if it is
    // not ticked yet.
    if (!action->isChecked())
        action->setChecked(true);
    dock->show();
}

// Gives both side docks the same frame, features, permitted areas and font, then hands the content
// widget to the dock, which becomes its parent and owner.
static void setUpSideDock(QDockWidget* dock, QWidget* content)
{
    // QDockWidget installs a layout of its own when constructed, so layout() is there even before
    // setWidget.
    dock->layout()->setContentsMargins(0, 0, 0, 0);
    dock->layout()->setSpacing(0);
    dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable
                      | QDockWidget::DockWidgetFloatable);
    dock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    // The font as it stands: one chosen in the options is stored only at exit.
    QFont font;
    // fromString returns false for a string it cannot parse; the content then keeps the font it
    // already has.
    if (font.fromString(MwVellox::s_appFont))
        setWidgetFont(content, font);
    dock->setWidget(content);
}

// Keeps a checkable View entry in step with its dock's visibility.
static void followVisibility(QDockWidget* dock, QAction* action)
{
    // The action is the context object, so the connection ends with either the dock or the action
    // and the lambda never touches a deleted action.
    QObject::connect(dock, &QDockWidget::visibilityChanged, action, [action](bool visible) {
        if (action->isChecked() != visible)
            action->setChecked(visible);
    });
}

// Builds the folder dock on first use. This dock gets no WA_DeleteOnClose, so closing merely hides
// it, and later calls show the same dock with its view as it was left.
void MwVellox::initDirListDockWin()
{
    if (m_dockDirListWin) {
        m_dockDirListWin->show();
        return;
    }
    m_dockDirListWin = new QDockWidget(tr("Dir List"), this);
    // Connected before the dock is shown, so its first appearance already reaches the menu entry.
    followVisibility(m_dockDirListWin, ui->actionDirListView);
    m_dirListView = new DirListView(m_dockDirListWin);
    m_dirListView->setVelloxWin(this);
    setUpSideDock(m_dockDirListWin, m_dirListView);
    showSideDock(this, m_dockDirListWin, ui->actionDirListView);
}

void MwVellox::on_dirListView(bool checked)
{
    if (checked)
        initDirListDockWin();
    else if (m_dockDirListWin)
        m_dockDirListWin->close();
}

// Builds the open-files dock when there is none. Unlike the folder dock it is destroyed on
// closing, so each reopening starts with an empty list that the caller has to fill.
void MwVellox::initFileListDockWin()
{
    if (m_dockFileListWin) {
        m_dockFileListWin->show();
        return;
    }
    m_dockFileListWin = new QDockWidget(tr("File List"), this);
    // Records the area the user moves this dock to. showSideDock reads the same key for the folder
    // dock too, so moving the file list also decides where a new folder dock appears.
    connect(m_dockFileListWin, &QDockWidget::dockLocationChanged, this, [](Qt::DockWidgetArea area) {
        VlxSetting::updataKeyValueFromNumSets(FILEPOS_KEY, int(area));
    });
    followVisibility(m_dockFileListWin, ui->actionFileListView);
    // Closing deletes the dock and the list view inside it. The null tests on m_dockFileListWin
    // and m_fileListView in the methods below depend on both pointers being null after that.
    m_dockFileListWin->setAttribute(Qt::WA_DeleteOnClose);
    m_fileListView = new FileListView(m_dockFileListWin);
    m_fileListView->setVelloxWin(this);
    connect(m_fileListView, &FileListView::itemDoubleClicked, this, &MwVellox::slot_fileListItemDoubleClick);
    setUpSideDock(m_dockFileListWin, m_fileListView);
    showSideDock(this, m_dockFileListWin, ui->actionFileListView);
}

void MwVellox::slot_fileListView(bool checked)
{
    if (checked) {
        initFileListDockWin();
        // Must follow the creation: a rebuilt list knows nothing of the tabs opened while the dock
        // was closed.
        syncFileTabToListView();
    } else if (m_dockFileListWin) {
        m_dockFileListWin->close();
    }
}

// Adds a row for each tab, in tab order, with the page pointer beside the path. The pointer tells
// apart pages whose paths alone would not.
void MwVellox::syncFileTabToListView()
{
    if (!m_fileListView)
        return;
    DraggableTabWidget* tabs = ui->editTabWidget;
    for (int i = 0; i < tabs->count(); ++i) {
        QWidget* page = tabs->widget(i);
        QString path = getFilePathProperty(page);
        m_fileListView->addFileItem(path, page, false);
    }
}

// Returns an empty string when the list is closed. Callers need not check for the dock, since
// syncFileTabToListView catches up when it is opened.
QString MwVellox::addFileListView(QString path, QWidget* view)
{
    if (!m_fileListView)
        return QString();
    return m_fileListView->addFileItem(path, view, true);
}

void MwVellox::delFileListView(QString path, QWidget* view)
{
    if (m_fileListView)
        m_fileListView->delFileItem(path, view);
}

void MwVellox::fileListSetCurItem(QString path, QWidget* document)
{
    if (m_fileListView)
        m_fileListView->setCurItem(path, document);
}

// Switches to the tab behind a row. The row holds the address of its page as a number under
// Qt::UserRole, and that page may have been closed since.
void MwVellox::slot_fileListItemDoubleClick(QListWidgetItem* row)
{
    if (!m_fileListView || !row)
        return;
    // A row without a readable number, or with address 0, stands for no page and is ignored.
    bool ok = false;
    const quint64 address = row->data(Qt::UserRole).toULongLong(&ok);
    if (!ok || address == 0)
        return;
    // Only compared with the live tabs, never used before it is found among them.
    auto* widget = reinterpret_cast<QWidget*>(quintptr(address));
    const int index = ui->editTabWidget->indexOf(widget);
    // indexOf gives -1 when no tab has that address. The stale row is then dropped, so it cannot
    // be chosen again.
    if (index < 0) {
        m_fileListView->delFileItem(row);
        CTipWin::showTips(this, tr("The file no longer exists in the editor and has been automatically deleted !"),
                          3000, true);
        return;
    }
    ui->editTabWidget->setCurrentIndex(index);
}

void MwVellox::on_showFileList()
{
    DraggableTabWidget* tabs = ui->editTabWidget;
    QWidget* popup = nullptr;
    // With 24 tabs the plain menu is still used; the 25th switches to the list.
    if (tabs->count() > 24) {
        auto* list = new FileListMenu(this);
        list->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
        list->setAttribute(Qt::WA_DeleteOnClose);
        QStringList texts;
        for (int i = 0; i < tabs->count(); ++i)
            texts << tabs->tabText(i);
        list->addItems(texts);
        list->setCurrentRow(tabs->currentIndex());
        // Connected only now, so the preselection switches nothing.
        connect(list, &FileListMenu::s_changeToItemFile, tabs, [tabs](int row) {
            // The list may report row -1 for no current row, and tabs may have closed since it was
            // filled, so the row is checked against the present count.
            if (row >= 0 && row < tabs->count())
                tabs->setCurrentIndex(row);
        });
        popup = list;
    } else {
        auto* menu = new QMenu(this);
        menu->setObjectName("vx_tabmenu");
        menu->setAttribute(Qt::WA_DeleteOnClose);
        for (int i = 0; i < tabs->count(); ++i) {
            QAction* entry = menu->addAction(tabs->tabText(i));
            entry->setCheckable(true);
            entry->setChecked(i == tabs->currentIndex());
            // The entry remembers the page, not its index, so it still finds the right tab after a
            // reordering. QPointer turns null if the page is deleted first.
            QPointer<QWidget> page = tabs->widget(i);
            connect(entry, &QAction::triggered, tabs, [tabs, page] {
                if (page)
                    tabs->setCurrentWidget(page);
            });
        }
        popup = menu;
    }
    // Shown before it is moved, because the width is settled only once the popup is laid out. Its
    // right edge then meets the cursor: at x 900 a popup 200 wide starts at 700.
    popup->show();
    const QPoint cursor = QCursor::pos();
    popup->move(cursor.x() - popup->width(), cursor.y());
}

// Creates the find result dock once, without showing it itself. Closing only hides it, so earlier
// results outlive a close.
void MwVellox::initFindResultDockWin()
{
    if (m_dockFindResult)
        return;
    m_dockFindResult = new QDockWidget(tr("Find result"), this);
    m_dockFindResult->setObjectName("vx_dockfind");
    connect(m_dockFindResult, &QDockWidget::dockLocationChanged, this, &MwVellox::slot_findResultPosChangeed);
    m_dockFindResult->layout()->setContentsMargins(0, 0, 0, 0);
    m_dockFindResult->layout()->setSpacing(0);
    m_dockFindResult->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable
                                  | QDockWidget::DockWidgetFloatable);
    m_dockFindResult->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea | Qt::BottomDockWidgetArea);
    m_findResultWin = new FindResultWin(m_dockFindResult);
    connect(m_findResultWin, &FindResultWin::lineDoubleClicked, this, &MwVellox::on_findResultlineDoubleClick);
    connect(m_findResultWin, &FindResultWin::findInResult, this, &MwVellox::on_findInResult);
    // The signal passes a QString reference while showMessage takes a copy and a duration, so a
    // lambda joins them and adds the five seconds.
    connect(m_findResultWin, &FindResultWin::showMsg, this, [this](QString& text) { showMessage(text, 5000); });
    m_dockFindResult->setWidget(m_findResultWin);
    const int area = VlxSetting::getKeyValueFromNumSets(FINDPOS_KEY, Qt::BottomDockWidgetArea);
    // The stored number is a Qt::DockWidgetArea value: 1 is left, 2 right and 8 bottom. 0 names no
    // area and is replaced by the bottom one.
    addDockWidget(area == 0 ? Qt::BottomDockWidgetArea : static_cast<Qt::DockWidgetArea>(area), m_dockFindResult);
}

void MwVellox::slot_searchResultShow()
{
    initFindResultDockWin();
    // Goes by visibility, not by whether the dock exists, since a closed dock is still there and
    // merely hidden.
    if (m_dockFindResult->isVisible())
        m_dockFindResult->close();
    else
        m_dockFindResult->show();
}
