/*
 * Lists folders from disk into a tree and opens, reloads, deletes and finds entries there. An item
 * carries its kind in its type and its full path in its tooltip, which the other methods read
 * back. openDir makes a root and passes it to loadChildItem, as expanding and double-clicking do
 * with their item; it sets m_isBusy and has fillFolder add the rows. fillFolder runs events
 * between batches, so the view or the item can go away under it: a QPointer and m_listingItem
 * detect that, and m_cancelListing asks it to undo its work.
 */
#include "mainwindow/dirlistview.h"

#include "app/filenamecodec.h"
#include "app/filenamedelegate.h"
#include "app/settingkeys.h"
#include "app/vlxhelpers.h"
#include "app/vlxsetting.h"
#include "app/widgethelpers.h"
#include "mainwindow/mwvellox.h"
#include "ui_dirlistview.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QStyleFactory>
#include <QTimer>
#include <QTreeWidgetItemIterator>
#include <algorithm>

namespace {
// Qt keeps item types below 1000 (QTreeWidgetItem::UserType) for itself.
const int FILE_ITEM = 1000;
const int FOLDER_ITEM = 1001;
// Folders only: whether the folder's content has been listed.
const int LISTED_ROLE = Qt::UserRole + 1;
const int STATUS_MS = 10000;
const int CLOSE_RETRY_MS = 50;
// The listing gives the event loop a turn once the first rows are there,
// then every TURN_MS. A turn per entry would make the tree lay out all its
// rows again for every entry: quadratic in the size of the folder.
const int FIRST_TURN_ENTRIES = 256;
const qint64 TURN_MS = 25;
} // namespace

DirListView::DirListView(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui_DirListViewClass)
    , m_dirIcon(":/Resources/img/dir.png")
    , m_fileIcon(":/Resources/img/point.png")
{
    ui->setupUi(this);
    QTreeWidget* tree = ui->dirTreeWidget;
    tree->setItemDelegate(new FileNameDelegate(tree));
    // create returns null for a style Qt does not have. setStyle takes no ownership, so the style
    // is made a child of the widget and dies with it.
    if (QStyle* style = QStyleFactory::create("windows")) {
        style->setParent(tree);
        tree->setStyle(style);
    }
    // Not every Qt has this style; the scroll bars keep the tree's then.
    for (QScrollBar* bar : {tree->horizontalScrollBar(), tree->verticalScrollBar()}) {
        if (QStyle* style = QStyleFactory::create("Cleanlooks")) {
            style->setParent(bar);
            bar->setStyle(style);
        }
    }
    // The column follows the width of its contents and does not stretch, so long names bring the
    // horizontal scroll bar instead of being cut.
    tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tree->header()->setStretchLastSection(false);

    connect(tree, &QTreeWidget::itemClicked, this, &DirListView::on_itemClick, Qt::QueuedConnection);
    connect(tree, &QTreeWidget::itemDoubleClicked, this, &DirListView::on_itemDoubleClicked, Qt::DirectConnection);
    // Queued, so that a listing, which runs events itself, starts from the event loop and not from
    // inside the tree's own expansion code.
    connect(tree, &QTreeWidget::itemExpanded, this, &DirListView::on_expandItem, Qt::QueuedConnection);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &DirListView::on_ShowPopMenu);
}

DirListView::~DirListView() = default;

void DirListView::setVelloxWin(QWidget* window)
{
    // The filter moves from the old window to the new one. Any widget that is no MwVellox leaves
    // the view without a window; messages and file opening are then skipped.
    if (m_mainWindow)
        m_mainWindow->removeEventFilter(this);
    m_mainWindow = qobject_cast<MwVellox*>(window);
    if (m_mainWindow)
        m_mainWindow->installEventFilter(this);
}

bool DirListView::eventFilter(QObject* watched, QEvent* event)
{
    // Closing the window deletes this view and its items. While the view is
    // busy its work is on the stack, so the close waits: a running listing is
    // cancelled and rolled back at its next turn, and the close is asked for
    // again shortly.
    if (watched == m_mainWindow && event->type() == QEvent::Close && m_isBusy) {
        // With no m_listingItem the view may be busy opening a file: there is nothing to roll
        // back, and the close just waits.
        if (m_listingItem)
            m_cancelListing = true;
        event->ignore();
        // The window is the timer's context object, so the retry is dropped if the window is
        // destroyed first. A retry that still finds the view busy comes back here and starts the
        // next one.
        MwVellox* window = m_mainWindow;
        QTimer::singleShot(CLOSE_RETRY_MS, window, [window] { window->close(); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void DirListView::showMessage(const QString& text)
{
    if (m_mainWindow)
        m_mainWindow->showMessage(FileNameCodec::shown(text), STATUS_MS); // each names a file or folder
}

void DirListView::refuseBusy()
{
    QApplication::beep();
    showMessage(tr("busying ..."));
}

// The item belongs to no tree yet; the caller must add it to one or delete it.
QTreeWidgetItem* DirListView::newItem(int type, const QString& name, const QString& path) const
{
    auto* item = new QTreeWidgetItem(type);
    item->setText(0, name);
    item->setIcon(0, type == FOLDER_ITEM ? m_dirIcon : m_fileIcon);
    item->setToolTip(0, path);
    return item;
}

QTreeWidgetItem* DirListView::openDir(QString& path, int index, bool expand)
{
    if (path.isEmpty())
        return nullptr;
    getRegularFilePath(path);
    showMessage(QObject::tr("Loading Dir %1").arg(path));
    if (!QFileInfo::exists(path))
        return nullptr;
    // A root made now could not be listed: it would stay an empty folder.
    if (m_isBusy) {
        refuseBusy();
        return nullptr;
    }

    QTreeWidget* tree = ui->dirTreeWidget;
    // Expanding the new root below would otherwise queue an on_expandItem for it, although this
    // method lists the root itself. The slot stays disconnected until the listing has returned.
    disconnect(tree, &QTreeWidget::itemExpanded, this, &DirListView::on_expandItem);
    // The root folder "/" has an empty file name, so its path is shown instead.
    const QString name = QFileInfo(path).fileName();
    QTreeWidgetItem* root = newItem(FOLDER_ITEM, name.isEmpty() ? path : name, path);
    root->setData(0, LISTED_ROLE, false);
    // index is the row that the new root follows: 2 puts it at row 3, while -1 appends it.
    if (index == -1)
        tree->addTopLevelItem(root);
    else
        tree->insertTopLevelItem(index + 1, root);
    root->setExpanded(expand);

    QPointer<DirListView> alive(this);
    // False when the root was closed while it was being listed. A cancelled listing counts as
    // kept: its root stays, empty and marked as not listed.
    const bool kept = loadChildItem(root);
    if (!alive)
        return nullptr;
    showMessage(QObject::tr("Load Dir %1 Finished .").arg(path));
    connect(tree, &QTreeWidget::itemExpanded, this, &DirListView::on_expandItem,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    return kept ? root : nullptr;
}

// One read of the folder: its sub-folders (hidden ones too) and its files
// (not the hidden ones), never links, each by name without regard to case.
static void readFolder(const QString& path, QStringList& folders, QStringList& files)
{
    // Pairs compare by the lower-case key first and by the real name second, so names that differ
    // only in case keep a fixed order: "A.txt" comes before "a.txt". The key is also built once
    // per name, not once per comparison.
    QVector<QPair<QString, QString>> folderKeys, fileKeys;
    QDirIterator it(path, QDir::Dirs | QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString name = info.fileName();
        // QDir::Hidden, needed for the hidden folders, brings hidden files along too; they are
        // dropped here.
        if (info.isDir())
            folderKeys.append({name.toLower(), name});
        else if (!info.isHidden())
            fileKeys.append({name.toLower(), name});
    }
    for (auto* keys : {&folderKeys, &fileKeys}) {
        std::sort(keys->begin(), keys->end());
        QStringList& names = keys == &folderKeys ? folders : files;
        names.reserve(keys->size());
        for (const auto& key : qAsConst(*keys))
            names.append(key.second);
    }
}

// Reads all names first, then adds rows in batches with a turn of the event loop after each. The
// checks after a turn must keep their order: the view before its fields are read, then the item
// before it is used, then the cancel request.
DirListView::Fill DirListView::fillFolder(QTreeWidgetItem* item, const QString& path)
{
    QPointer<DirListView> alive(this);
    m_listingItem = item;
    m_cancelListing = false;
    // Ends in exactly one slash, so that child paths can be built by appending the name: "/home/a"
    // gives "/home/a/", while "/" stays as it is.
    QString prefix = QDir(path).absolutePath();
    if (!prefix.endsWith('/'))
        prefix += '/';
    QStringList folders, files;
    readFolder(prefix, folders, files);

    // Sub-folders give the event loop every kind of event, files no user input.
    struct Pass {
        const QStringList& names;
        int type;
        QEventLoop::ProcessEventsFlags events;
    };
    const Pass passes[] = {
        {folders, FOLDER_ITEM, QEventLoop::AllEvents},
        {files, FILE_ITEM, QEventLoop::ExcludeUserInputEvents},
    };
    QElapsedTimer sinceTurn;
    sinceTurn.start();
    int added = 0;
    for (const Pass& pass : passes) {
        QList<QTreeWidgetItem*> batch;
        for (int i = 0; i < pass.names.size(); ++i) {
            QTreeWidgetItem* child = newItem(pass.type, pass.names[i], prefix + pass.names[i]);
            // An unlisted folder has no child rows, so without this the tree would draw no expand
            // arrow for it.
            if (pass.type == FOLDER_ITEM)
                child->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
            batch.append(child);
            ++added;
            const bool last = i + 1 == pass.names.size();
            // added counts both passes together. With 300 files, no sub-folders and less than 25
            // ms spent, the first 256 rows go in at the 256th entry and the other 44 at the last
            // one. The last name of a pass must get through, or the rest of its batch would
            // neither be shown nor freed.
            if (!last && added != FIRST_TURN_ENTRIES && sinceTurn.elapsed() < TURN_MS)
                continue;
            // The item owns the rows from here on. The batch is empty before events run, so the
            // early returns below leave no rows behind without an owner.
            item->addChildren(batch);
            batch.clear();

            QCoreApplication::processEvents(pass.events);
            sinceTurn.restart();
            if (!alive)
                return Fill::ViewGone;
            // removeItem has cleared m_listingItem, so item may be a dangling pointer; it is
            // compared here but not followed.
            if (m_listingItem != item)
                return Fill::ItemGone;
            if (m_cancelListing) {
                m_listingItem = nullptr;
                // Rolls back to an unlisted folder, so a later expansion reads it from the start
                // instead of showing half of its content.
                qDeleteAll(item->takeChildren());
                item->setData(0, LISTED_ROLE, false);
                return Fill::Cancelled;
            }
        }
    }
    m_listingItem = nullptr;
    return Fill::Done;
}

// Lists a folder item or opens a file item. m_isBusy is held for the whole work and must be
// released on each way out except those where the view itself is gone. A refusal for being busy
// returns true, because the item still exists.
bool DirListView::loadChildItem(QTreeWidgetItem* item)
{
    if (m_isBusy) {
        refuseBusy();
        return true;
    }
    const QString path = item->toolTip(0);
    m_isBusy = true;
    if (!path.isEmpty() && item->type() == FOLDER_ITEM) {
        // A folder is read from disk once; later calls end here. Changes on disk show up only
        // through on_reloadSelDir, which builds new items.
        if (item->data(0, LISTED_ROLE).toBool()) {
            m_isBusy = false;
            if (item->childCount() == 0) {
                QApplication::beep();
                showMessage(QObject::tr("Dir %1 is empty !").arg(path));
            }
            return true;
        }
        // Set before the listing, because fillFolder puts it back to false when it is cancelled.
        item->setData(0, LISTED_ROLE, true);
        switch (fillFolder(item, path)) {
        case Fill::ViewGone:
            // m_isBusy went with the view, so it must not be reset here.
            return false;
        case Fill::ItemGone:
            m_isBusy = false;
            return false;
        case Fill::Cancelled:
            m_isBusy = false;
            return true;
        case Fill::Done:
            break;
        }
        if (item->childCount() == 0)
            showMessage(QObject::tr("Dir %1 is empty !").arg(path));
    } else if (item->type() == FILE_ITEM && m_mainWindow) {
        // The view may be gone once openFile returns, and m_isBusy below is one of its fields.
        QPointer<DirListView> alive(this);
        m_mainWindow->openFile(path, -1, -1, -1);
        if (!alive)
            return false;
    }
    m_isBusy = false;
    return true;
}

void DirListView::on_itemClick(QTreeWidgetItem* item, int)
{
    showMessage(item->toolTip(0));
}

// The same double-click can also expand the folder and queue on_expandItem. LISTED_ROLE or
// m_isBusy keeps that second call from listing the folder again.
void DirListView::on_itemDoubleClicked(QTreeWidgetItem* item, int)
{
    loadChildItem(item);
}

void DirListView::on_expandItem(QTreeWidgetItem* item)
{
    loadChildItem(item);
}

// Deleting an item deletes everything below it, so the walk goes up from the folder being listed:
// closing "/a" while "/a/b/c" is listed stops that listing too. It must come before the delete,
// since it follows parent pointers.
void DirListView::removeItem(QTreeWidgetItem* item)
{
    for (QTreeWidgetItem* up = m_listingItem; up; up = up->parent()) {
        if (up == item) {
            m_listingItem = nullptr;
            break;
        }
    }
    delete item;
}

void DirListView::closeDir(QTreeWidgetItem* item)
{
    if (!item)
        return;
    // Whichever row was picked, the whole opened folder it belongs to is closed.
    while (item->parent())
        item = item->parent();
    removeItem(item);
}

// Builds a second root from disk, removes the old one and then finds the picked item again by its
// names, since the old items are gone by then.
void DirListView::on_reloadSelDir(QTreeWidgetItem* item)
{
    if (!item)
        return;
    // The reload lists the folder again, which must wait for the running listing.
    if (m_isBusy) {
        refuseBusy();
        return;
    }
    QStringList chain;
    QTreeWidgetItem* root = item;
    for (QTreeWidgetItem* up = item; up; up = up->parent()) {
        chain.prepend(up->text(0));
        root = up;
    }
    // The root's own name is not searched for. For "main.cpp" in "src" of the root "proj" the
    // chain is now "src", "main.cpp"; for the root itself it is empty and nothing gets selected.
    chain.removeFirst();

    QTreeWidget* tree = ui->dirTreeWidget;
    const int position = tree->indexOfTopLevelItem(root);
    QString path = root->toolTip(0);
    root->setHidden(true);

    QPointer<DirListView> alive(this);
    QTreeWidgetItem* fresh = openDir(path, position, true);
    if (!alive)
        return;
    // Events during the listing may have closed the old root already. The lookup compares the
    // pointer without following it. When the folder no longer exists on disk, openDir gives null
    // and the old root still goes away here.
    if (tree->indexOfTopLevelItem(root) >= 0)
        removeItem(root);
    if (fresh)
        restoreLastItem(fresh, chain);
}

// Goes down one level per name and lists each folder on the way, because the next name can only be
// found among listed rows. It stops without selecting anything when a name no longer exists.
void DirListView::restoreLastItem(QTreeWidgetItem* folder, QStringList& names)
{
    QTreeWidgetItem* current = folder;
    QTreeWidgetItem* found = nullptr;
    for (const QString& name : qAsConst(names)) {
        found = nullptr;
        for (int i = 0; i < current->childCount(); ++i) {
            if (current->child(i)->text(0) == name) {
                found = current->child(i);
                break;
            }
        }
        if (!found)
            return;
        // loadChildItem would open a file in the editor, so only folders are passed to it.
        if (found->type() == FOLDER_ITEM && !loadChildItem(found))
            return;
        current = found;
    }
    if (found) {
        found->setSelected(true);
        ui->dirTreeWidget->setCurrentItem(found);
    }
}

void DirListView::on_deleteSelFile(QTreeWidgetItem* item)
{
    if (!item)
        return;
    const QString path = item->toolTip(0);
    if (item->type() == FOLDER_ITEM) {
        // An unlisted folder has no rows even if it is full, and hidden files get none. Those
        // cases fall to rmdir, which removes only empty folders and otherwise fails with the
        // message below.
        if (item->childCount() > 0) {
            showMessage(QObject::tr("Dir %1 Not Empty. Can't delete it !").arg(path));
            return;
        }
        if (!QFileInfo(path).isDir())
            return;
        if (QDir().rmdir(path))
            removeItem(item);
        else
            showMessage(QObject::tr("Delete Dir %1 failed !").arg(path));
        return;
    }
    if (!QFileInfo::exists(path))
        return;
    if (QFile::remove(path))
        removeItem(item);
    else
        showMessage(QObject::tr("Delete File %1 failed !").arg(path));
}

void DirListView::on_ShowPopMenu(const QPoint& pos)
{
    QTreeWidget* tree = ui->dirTreeWidget;
    // pos is relative to this widget, but itemAt expects viewport coordinates. It gives null
    // beside the rows, and the menu then offers only "Open Dir".
    QTreeWidgetItem* item = tree->itemAt(tree->viewport()->mapFrom(this, pos));

    auto* menu = new QMenu(this);
    menu->setObjectName("vx_frmenu");
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(tr("Open Dir"), this, &DirListView::on_openDir);
    if (item) {
        const bool isFolder = item->type() == FOLDER_ITEM;
        const QString path = item->toolTip(0);
        menu->addAction(tr("Close Dir"), this, [this, item] { closeDir(item); });
        menu->addAction(tr("Reload Dir"), this, [this, item] { on_reloadSelDir(item); });
        menu->addSeparator();
        menu->addAction(isFolder ? tr("Delete Dir") : tr("Delete File"), this, [this, item] { on_deleteSelFile(item); });
        menu->addSeparator();
        if (isFolder) {
            menu->addAction(tr("Find in Dir"), this, [this, path] {
                if (m_mainWindow)
                    m_mainWindow->findInDir(path);
            });
        }
        menu->addAction(tr("Cmd in Explorer..."), this, [this, path, isFolder] {
            if (m_mainWindow)
                m_mainWindow->openCmdInPath(path, !isFolder);
        });
        QAction* show = menu->addAction(tr("Show File in Explorer"), this, [path] { showFileInExplorer(path); });
        show->setEnabled(!item->text(0).isEmpty());
    }
    menu->exec(QCursor::pos());
}

void DirListView::on_openDir()
{
    if (MwVellox::s_lastOpenDirPath.isEmpty())
        MwVellox::s_lastOpenDirPath = VlxSetting::getKeyValueFromDelaySets(LASTDIR_KEY);
    QString folder = QFileDialog::getExistingDirectory(this, tr("Open Directory"), MwVellox::s_lastOpenDirPath,
                                                       QFileDialog::ShowDirsOnly);
    if (folder.isEmpty())
        return;
    openDir(folder, -1, true);
    // Static and set from a local, so this works even if the view went away during openDir.
    MwVellox::s_lastOpenDirPath = folder;
}

void DirListView::restoreLastOpenDir(QStringList& paths)
{
    QPointer<DirListView> alive(this);
    // A copy of each entry, because openDir takes its path by non-const reference.
    for (QString path : qAsConst(paths)) {
        openDir(path, -1, false);
        if (!alive)
            return;
    }
}

void DirListView::saveCurrentOpenDir()
{
    QStringList paths;
    QTreeWidget* tree = ui->dirTreeWidget;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        paths << tree->topLevelItem(i)->toolTip(0);
    VlxSetting::updataKeyValueStringListFromDelay(RSDIRHL_KEY, paths);
}

QString DirListView::getCurrentSelectDirPath()
{
    QTreeWidgetItem* item = ui->dirTreeWidget->currentItem();
    if (!item)
        return QString();
    const QString path = item->toolTip(0);
    const QFileInfo info(path);
    // A file gives the folder it lies in, and so does a folder that has vanished from disk.
    return info.isDir() ? path : info.absolutePath();
}

// Makes the row of filePath current. It starts at the root with the longest path that begins
// filePath: for "/p/src/a.cpp" the root "/p/src" (6 characters) wins over "/p" (2). If the search
// from there fails, the file's own folder is opened as a new root.
void DirListView::openFileDir(QString& filePath)
{
    QTreeWidget* tree = ui->dirTreeWidget;
    QTreeWidgetItem* candidate = nullptr;
    int candidateLength = -1;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* root = tree->topLevelItem(i);
        const QString rootPath = root->toolTip(0);
        if (rootPath == filePath) {
            tree->setCurrentItem(root);
            return;
        }
        if (filePath.startsWith(rootPath) && rootPath.size() > candidateLength) {
            candidate = root;
            candidateLength = rootPath.size();
        }
    }

    // With only the root "/p", the first round lists it and finds "/p/src", and the second lists
    // that and finds the file. Each round continues with a longer path than the last, so the loop
    // ends.
    while (candidate) {
        if (!candidate->data(0, LISTED_ROLE).toBool() && !loadChildItem(candidate))
            return;
        QTreeWidgetItem* found = nullptr;
        const int result = findItem(candidate, filePath, found);
        if (result == 1) {
            // These folders are already listed, so the expansions cause no new reading.
            for (QTreeWidgetItem* up = found->parent(); up; up = up->parent())
                if (!up->isExpanded())
                    up->setExpanded(true);
            return;
        }
        // A file whose name merely begins like the path is no folder to look in:
        // listing it would open that other file.
        candidate = result == 2 && found->type() == FOLDER_ITEM ? found : nullptr;
    }

    QString folder = QFileInfo(filePath).absolutePath();
    QPointer<DirListView> alive(this);
    QTreeWidgetItem* root = openDir(folder, -1, true);
    if (!alive || !root)
        return;
    // openDir appended this root as the last one, so the iterator, which runs to the end of the
    // tree, meets only its rows.
    for (QTreeWidgetItemIterator it(root); *it; ++it) {
        if ((*it)->toolTip(0) == filePath) {
            tree->setCurrentItem(*it);
            return;
        }
    }
}

// Returns 1 for the row with exactly this path, which also becomes current; 2 for the row other
// than start whose path is the longest beginning of it; and -1, with found unchanged, for neither.
// The iterator does not stop at the end of start's subtree but goes on through the roots after it.
int DirListView::findItem(QTreeWidgetItem* start, QString& path, QTreeWidgetItem*& found)
{
    QTreeWidgetItem* deepest = nullptr;
    int deepestLength = -1;
    for (QTreeWidgetItemIterator it(start); *it; ++it) {
        const QString itemPath = (*it)->toolTip(0);
        if (itemPath == path) {
            ui->dirTreeWidget->setCurrentItem(*it);
            found = *it;
            return 1;
        }
        if (path.startsWith(itemPath) && itemPath.size() > deepestLength) {
            deepest = *it;
            deepestLength = itemPath.size();
        }
    }
    if (deepest && deepest != start) {
        found = deepest;
        return 2;
    }
    return -1;
}
