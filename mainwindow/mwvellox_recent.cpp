// Recent files, favourites and recent compares.
#include "mainwindow/mwvellox.h"

#include "app/settingkeys.h"
#include "app/vlxhelpers.h"
#include "app/vlxsetting.h"
#include "files/tempfolder.h"
#include "langs/styleset.h"
#include "mainwindow/draggabletabwidget.h"
#include "mainwindow/favoritesfileview.h"
#include "ui_mwvellox.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>

namespace {

// Length to which the recent list is trimmed when a closed file is added to it.
constexpr int kRecentKept = 15;
// A list that has reached this length takes no further favourites.
constexpr int kFavoritesMax = 20;

// Whether the stored favourites were read into the shared list: only then
// may an emptied list be written back.
bool s_favoritesLoaded = false;

} // namespace

QAction* findItemInMenuByName(QMenu* menu, QString name)
{
    // The search is by object name, which newPathMenuItem sets to the path. It sees children of
    // the menu, so an item must have the menu as its parent to be found.
    return menu->findChild<QAction*>(name, Qt::FindChildrenRecursively);
}

QAction* MwVellox::newPathMenuItem(QMenu* menu, const QString& path)
{
    auto* item = new QAction(path, menu);
    // The path is stored twice for two uses: as the object name for findItemInMenuByName and as
    // the text that slot_openReceneFile opens.
    item->setObjectName(path);
    item->setShortcut(QKeySequence());
    connect(item, &QAction::triggered, this, &MwVellox::slot_openReceneFile);
    return item;
}

void MwVellox::on_loadReceneFile()
{
    if (m_funStatus & (1u << FUN_RECENT_FILE_MENU_LOADED))
        return;
    // The bit is set before loading, so the stored list is read at most once per window, whether
    // the menu or a closed file asks for it first.
    setFunBitStatus(FUN_RECENT_FILE_MENU_LOADED, true);
    initReceneOpenFileMenu();
}

void MwVellox::on_loadFavoritesFile()
{
    if (m_funStatus & (1u << FUN_FAVORITES_MENU_LOADED))
        return;
    setFunBitStatus(FUN_FAVORITES_MENU_LOADED, true);
    initFavoritesFileMenu();
}

// Adds the stored paths to menu and list together. Empty pieces and paths already listed are
// skipped, so "a|b||a" gives a and b, and an empty stored value, which splits into one empty
// piece, adds nothing.
void MwVellox::appendStoredPaths(QMenu* menu, QStringList& list, const QString& key)
{
    for (const QString& path : VlxSetting::getKeyValueFromDelaySets(key).split('|')) {
        if (path.isEmpty() || list.contains(path))
            continue;
        menu->addAction(newPathMenuItem(menu, path));
        list.append(path);
    }
}

void MwVellox::initReceneOpenFileMenu()
{
    if (VlxSetting::isDbExist())
        appendStoredPaths(ui->menuRecene_File, m_receneOpenFileList, RECENTOPENFILE_KEY);
}

void MwVellox::initFavoritesFileMenu()
{
    if (!VlxSetting::isDbExist())
        return;
    // Set only once the settings store is known to exist; saveFavoritesFile relies on it to tell
    // an emptied list from one that was never read.
    s_favoritesLoaded = true;
    appendStoredPaths(ui->menuFavorites, s_FavoritesFileList, FAVSFILE_KEY);
}

// Moves a closed file to the top of the recent list and menu. With A, B, C listed, closing C gives
// C, A, B. Relative paths are left out.
void MwVellox::dealRecentFileMenuWhenColseFile(QString path)
{
    if (QFileInfo(path).isRelative())
        return;
    // The stored entries must be in the list first, or saving would replace them with just the
    // files closed in this window.
    on_loadReceneFile();
    // The path is brought to its regular form before the lookup, so that it compares equal to an
    // entry stored earlier.
    getRegularFilePath(path);

    QMenu* menu = ui->menuRecene_File;
    QAction* item = nullptr;
    // removeAction takes the item out of the menu without deleting it, so the same item can go
    // back in at the top.
    if (m_receneOpenFileList.removeAll(path) > 0) {
        item = findItemInMenuByName(menu, path);
        if (item)
            menu->removeAction(item);
    }
    // The path is new, or it was listed but its item is gone, as after a failed open in
    // slot_openReceneFile.
    if (!item)
        item = newPathMenuItem(menu, path);
    // The first path is read after the removal, so it cannot be the file being moved. With an
    // empty list the null position appends the item at the end of the menu.
    QAction* before = m_receneOpenFileList.isEmpty() ? nullptr : findItemInMenuByName(menu, m_receneOpenFileList.first());
    menu->insertAction(before, item);
    m_receneOpenFileList.prepend(path);

    // A sixteenth entry pushes out the last one, which is the one closed longest ago.
    if (m_receneOpenFileList.size() > kRecentKept) {
        if (QAction* oldest = findItemInMenuByName(menu, m_receneOpenFileList.takeLast())) {
            menu->removeAction(oldest);
            oldest->deleteLater();
        }
    }
}

void MwVellox::slot_openReceneFile()
{
    auto* item = qobject_cast<QAction*>(sender());
    if (!item)
        return;
    // A path that fails to open loses its menu item. Deletion is deferred because the item is
    // still sending the signal that runs this slot.
    if (!openFile(item->text(), -1, -1, -1))
        item->deleteLater();
}

void MwVellox::on_addToFavorites()
{
    // The stored favourites first, so the list written at exit still holds them.
    on_loadFavoritesFile();
    if (s_FavoritesFileList.size() >= kFavoritesMax) {
        showMessage(tr("Max Favorites file is 20, please clean first !"), 0);
        return;
    }
    QWidget* page = ui->editTabWidget->currentWidget();
    if (!page)
        return;
    const QString path = getFilePathProperty(page);
    // Documents without a file, recognised by a new-file index other than -1, are refused, as are
    // paths already on the list.
    if (path.isEmpty() || s_FavoritesFileList.contains(path) || getFileNewIndexProperty(page) != -1)
        return;
    s_FavoritesFileList.append(path);
    if (s_FavoritesFileList.size() < kFavoritesMax)
        ui->menuFavorites->addAction(newPathMenuItem(ui->menuFavorites, path));
}

void MwVellox::on_openAllFavorites()
{
    // The loop runs over a copy, so it stays valid if the shared list changes while files are
    // being opened.
    const QStringList favorites = s_FavoritesFileList;
    for (const QString& path : favorites)
        if (findFileIsOpenAtVellox(path) == -1)
            openTextFile(path, CODE_DETECT, false, -1, -1, nullptr);
}

void MwVellox::on_manageFavorites()
{
    // The guarded pointer matters because exec deletes a dialog that has the delete-on-close
    // attribute. The pointer is then null, and the delete below does nothing.
    QPointer<FavoritesFileView> manager = new FavoritesFileView(this, s_FavoritesFileList);
    manager->setAttribute(Qt::WA_DeleteOnClose);
    StyleSet::setToolWinStyle(manager);
    bool changed = false;
    // The answer has to be fetched when the dialog finishes, since the dialog no longer exists
    // after exec.
    connect(manager, &QDialog::finished, this, [&changed, manager] { changed = manager->isChanged(); });
    manager->exec();
    // The list is rewritten as the manager goes.
    delete manager;
    if (changed)
        rebuildFavoritesMenu();
}

void MwVellox::rebuildFavoritesMenu()
{
    QMenu* menu = ui->menuFavorites;
    // Clearing deletes the path items, which belong to the menu. The two fixed actions belong to
    // the window, so they survive and are put back first.
    menu->clear();
    menu->addAction(ui->actionManage);
    menu->addAction(ui->actionOpenAll);
    for (const QString& path : s_FavoritesFileList)
        menu->addAction(newPathMenuItem(menu, path));
}

void MwVellox::slot_clearHistoryOpenList()
{
    if (QMessageBox::question(this, tr("Warning"), tr("Clear open list history ?"),
                              QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton)
        == QMessageBox::Yes) {
        ui->menuRecene_File->clear();
        m_receneOpenFileList.clear();
        // The stored list is emptied as well, so that a load still to come does not bring the old
        // entries back.
        VlxSetting::updataKeyValueFromDelaySets(RECENTOPENFILE_KEY, QString());
    }
    // This runs whatever the answer to the question was.
    cleanNewTempFile(restoredSessionCopies());
}

void MwVellox::saveReceneOpenFile()
{
    // With this option set to 1 the history is wiped at saving time, even if this window has
    // recent files.
    if (VlxSetting::getKeyValueFromDelayNumSets(CLEAROPENFILE_KEY, 0) == 1) {
        VlxSetting::updataKeyValueFromDelaySets(RECENTOPENFILE_KEY, QString());
        return;
    }
    // An empty list may mean that it was never loaded here, so the stored one is left alone.
    if (!VlxSetting::isDbExist() || m_receneOpenFileList.isEmpty())
        return;
    VlxSetting::updataKeyValueFromDelaySets(RECENTOPENFILE_KEY, m_receneOpenFileList.mid(0, kRecentKept + 1).join('|'));
}

void MwVellox::saveFavoritesFile()
{
    // A list never loaded and left empty says nothing about the stored one.
    if (!VlxSetting::isDbExist() || (s_FavoritesFileList.isEmpty() && !s_favoritesLoaded))
        return;
    VlxSetting::updataKeyValueFromDelaySets(FAVSFILE_KEY, s_FavoritesFileList.mid(0, kFavoritesMax + 1).join('|'));
}
