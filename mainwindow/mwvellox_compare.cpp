// Starting the compare windows, the compare picks of the tab menu, and the
// recently compared pairs of files and folders.
#include "mainwindow/mwvellox.h"

#include "app/diskwriter.h"
#include "app/settingkeys.h"
#include "app/vlxhelpers.h"
#include "app/vlxsetting.h"
#include "compare/dir/comparedirs.h"
#include "compare/hex/comparehexwin.h"
#include "compare/text/comparewin.h"
#include "editor/scintillaeditview.h"
#include "files/tempfolder.h"
#include "langs/styleset.h"
#include "mainwindow/draggabletabwidget.h"
#include "ui_mwvellox.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>

namespace {

// Opens text, folder and hex compare windows and keeps compared pairs as actions in two recent
// menus. Text and folder windows pass through a listing helper that tracks them and wires their
// close and recent-pair signals back here; hex windows do not. A left and a right pick from the
// tabs start a compare as soon as both are set. The recent menus are filled from the settings on
// first need, and the main window's destructor has them written back.
constexpr int kRecentCmpKept = 20;
// The joined text is at once the menu label, the key in m_recentCmpItems and the stored form. If
// this string changes, pairs already stored no longer split in two and are dropped when chosen.
const QString kPairSeparator = QStringLiteral(" -> ");

// Directory compare trees stay readable under a dark skin.
const char* const kLightTreeSheet = "QTreeWidget { background-color: #ffffff !important; "
                                    "alternate-background-color: #f8f8f8 !important; "
                                    "color: #000000 !important; border: 1px solid #cccccc !important; }";

} // namespace

// The list holds plain pointers and the window is deleted on close, so slot_cmpFileClose has to
// take it out or a dangling pointer would stay behind. The argument is returned so that a caller
// can wrap its new expression.
CompareWin* MwVellox::listCompareWin(CompareWin* window)
{
    m_cmpFileWins.append(window);
    connect(window, &CompareWin::signCmpFileClose, this, &MwVellox::slot_cmpFileClose);
    connect(window, &CompareWin::receneFilePath, this, &MwVellox::slot_recentCmpFile);
    window->setAttribute(Qt::WA_DeleteOnClose);
    return window;
}

// Follows the same contract as listCompareWin, with receneDirPath feeding the folder menu through
// slot_recentCmpDir.
CompareDirs* MwVellox::listCompareDirs(CompareDirs* window)
{
    m_cmpDirWins.append(window);
    connect(window, &CompareDirs::signCmpDirClose, this, &MwVellox::slot_cmpDirClose);
    connect(window, &CompareDirs::receneDirPath, this, &MwVellox::slot_recentCmpDir);
    window->setAttribute(Qt::WA_DeleteOnClose);
    return window;
}

void MwVellox::slot_compareFile()
{
    CompareWin* window = listCompareWin(new CompareWin(nullptr));
    if (!StyleSet::isCurrentDeepStyle())
        StyleSet::setToolWinStyle(window);
    window->show();
}

void MwVellox::slot_compareDir()
{
    CompareDirs* window = listCompareDirs(new CompareDirs(nullptr));
    if (StyleSet::isCurrentDeepStyle())
        window->setStyleSheet(QString::fromLatin1(kLightTreeSheet));
    else
        StyleSet::setToolWinStyle(window);
    window->show();
}

void MwVellox::slot_binCompare()
{
    // This window enters neither compare list, so it needs no close slot.
    auto* window = new CompareHexWin(this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (!StyleSet::isCurrentDeepStyle())
        StyleSet::setToolWinStyle(window);
    window->show();
}

// Gives the path to compare for the current tab, or an empty string if there is no tab or the copy
// failed. A new-file index of -1 marks a document with a path of its own, which is returned
// without writing out the editor's text.
QString MwVellox::comparePick()
{
    QWidget* page = ui->editTabWidget->currentWidget();
    if (!page)
        return QString();
    if (getFileNewIndexProperty(page) == -1)
        return getFilePathProperty(page);
    // An untitled document is compared through a copy of ours in the program's
    // temporary folder, never in a folder every user can write to.
    auto* view = qobject_cast<ScintillaEditView*>(page);
    // The name depends only on the path property, so picking the same untitled document again aims
    // at the same file. A property of "new 1" would give vlxtemp-new 1.txt.
    QString path = QStringLiteral("%1/vlxtemp-%2.txt").arg(getGlboalTempSaveDir(), getFilePathProperty(page));
    getRegularFilePath(path);
    QString reason;
    // The chain stops at the first failure: without an editor view no folder is made, and without
    // the folder no file is written. In both cases reason stays empty, as only replaceOwnFile is
    // handed it.
    const bool written = view && DiskWriter::makeOwnFolder(getGlboalTempSaveDir())
                         && DiskWriter::replaceOwnFile(path, view->text().toUtf8(), &reason);
    if (!written) {
        QMessageBox box(QMessageBox::Warning, tr("Error"),
                        tr("The copy %1 of the document to compare could not be written.").arg(path), QMessageBox::Ok,
                        this);
        box.setInformativeText(reason);
        box.exec();
        return QString();
    }
    return path;
}

void MwVellox::slot_selectLeftFile()
{
    if (!ui->editTabWidget->currentWidget())
        return;
    const QString pick = comparePick();
    if (pick.isEmpty())
        return;
    m_leftCmpPick = pick;
    if (!m_rightCmpPick.isEmpty())
        cmpSelectFile();
}

void MwVellox::slot_selectRightFile()
{
    if (!ui->editTabWidget->currentWidget())
        return;
    const QString pick = comparePick();
    if (pick.isEmpty())
        return;
    m_rightCmpPick = pick;
    if (!m_leftCmpPick.isEmpty())
        cmpSelectFile();
}

void MwVellox::cmpSelectFile()
{
    CompareWin* window = listCompareWin(new CompareWin(m_leftCmpPick, m_rightCmpPick, nullptr));
    // The picks are cleared after the constructor has received them. A right pick left behind
    // would make the next left pick start a compare with it at once.
    m_leftCmpPick.clear();
    m_rightCmpPick.clear();
    window->show();
    window->slot_doCmp();
}

void MwVellox::slot_cmpFileClose()
{
    // sender() is null when the slot is called directly instead of by a signal, and then nothing
    // is removed.
    if (auto* window = qobject_cast<CompareWin*>(sender()))
        m_cmpFileWins.removeAll(window);
}

void MwVellox::slot_cmpDirClose()
{
    if (auto* window = qobject_cast<CompareDirs*>(sender()))
        m_cmpDirWins.removeAll(window);
}

void MwVellox::on_loadReceneCmpFile()
{
    initReceneCmp();
}

// The entry must not be in m_recentCmpItems yet, or its older action would stay in the menu
// without a key; callers drop or skip duplicates first. The menu is the action's parent, which is
// how dropRecentCmpItem finds it again.
void MwVellox::addRecentCmpItem(QMenu* menu, const QString& entry, bool atTop)
{
    auto* item = new QAction(entry, menu);
    item->setShortcut(QKeySequence());
    connect(item, &QAction::triggered, this,
            menu == ui->menuDir ? &MwVellox::slot_recentDir : &MwVellox::slot_recentFile);
    // New pairs go to the top, while stored ones are appended so that they keep their saved order.
    // An empty menu has no first action to insert before.
    const QList<QAction*> items = menu->actions();
    if (atTop && !items.isEmpty())
        menu->insertAction(items.first(), item);
    else
        menu->addAction(item);
    m_recentCmpItems.insert(entry, item);
}

// The action leaves the map and the menu at once, although the object lives on until the event
// loop deletes it, so a save in between does not store it.
void MwVellox::dropRecentCmpItem(QAction* item)
{
    m_recentCmpItems.remove(item->text());
    if (QWidget* menu = item->parentWidget())
        menu->removeAction(item);
    // It may be the very item whose trigger is being handled.
    item->deleteLater();
}

void MwVellox::initReceneCmp()
{
    if (m_funStatus & (1u << FUN_RECENT_CMP_MENU_LOADED))
        return;
    // The bit is set before anything is read, so the load is tried once per window, even if the
    // settings database does not exist.
    setFunBitStatus(FUN_RECENT_CMP_MENU_LOADED, true);
    if (!VlxSetting::isDbExist())
        return;
    for (const auto& stored : {qMakePair(RECENTDIR_KEY, ui->menuDir), qMakePair(RECENTFILE_KEY, ui->menuReceFile)}) {
        // A stored "a -> b|c -> d" gives two actions in that order. Splitting an empty value gives
        // one empty string, which the check below skips.
        for (const QString& entry : VlxSetting::getKeyValueFromDelaySets(stored.first).split('|')) {
            if (!entry.isEmpty() && !m_recentCmpItems.contains(entry))
                addRecentCmpItem(stored.second, entry, false);
        }
    }
}

void MwVellox::slot_recentCmpFile(QString left, QString right)
{
    // The stored pairs must be loaded first, or saveReceneCmp would overwrite them with just the
    // pairs of this session.
    initReceneCmp();
    const QString entry = left + kPairSeparator + right;
    // A repeated pair moves to the top instead of appearing twice: X, Y, Z becomes Y, X, Z when Y
    // is compared again. Swapping left and right makes a different entry.
    if (QAction* old = m_recentCmpItems.value(entry))
        dropRecentCmpItem(old);
    addRecentCmpItem(ui->menuReceFile, entry, true);
}

void MwVellox::slot_recentCmpDir(QString left, QString right)
{
    initReceneCmp();
    const QString entry = left + kPairSeparator + right;
    if (QAction* old = m_recentCmpItems.value(entry))
        dropRecentCmpItem(old);
    addRecentCmpItem(ui->menuDir, entry, true);
}

void MwVellox::slot_recentFile()
{
    auto* item = qobject_cast<QAction*>(sender());
    if (!item)
        return;
    const QStringList paths = item->text().split(kPairSeparator, Qt::KeepEmptyParts);
    // The size is tested before the parts are indexed. A text with nothing after the separator
    // still gives two parts, but the empty one is no file, so the entry is removed.
    if (paths.size() == 2 && QFileInfo(paths[0]).isFile() && QFileInfo(paths[1]).isFile()) {
        CompareWin* window = listCompareWin(new CompareWin(paths[0], paths[1], nullptr));
        window->show();
        window->slot_doCmp();
        return;
    }
    QMessageBox::information(this, tr("notice"), tr("file path not exist, remove recent record!"), QMessageBox::Ok);
    dropRecentCmpItem(item);
}

void MwVellox::slot_recentDir()
{
    auto* item = qobject_cast<QAction*>(sender());
    if (!item)
        return;
    const QStringList paths = item->text().split(kPairSeparator, Qt::KeepEmptyParts);
    if (paths.size() == 2 && QFileInfo(paths[0]).isDir() && QFileInfo(paths[1]).isDir()) {
        CompareDirs* window = listCompareDirs(new CompareDirs(nullptr));
        window->setStyleSheet(QString::fromLatin1(kLightTreeSheet));
        window->show();
        window->setCmpFile(paths[0], paths[1]);
        return;
    }
    QMessageBox::information(this, tr("notice"), tr("file path not exist, remove recent record!"), QMessageBox::Ok);
    dropRecentCmpItem(item);
}

void MwVellox::saveReceneCmp()
{
    if (!VlxSetting::isDbExist())
        return;
    for (const auto& menu : {qMakePair(RECENTDIR_KEY, ui->menuDir), qMakePair(RECENTFILE_KEY, ui->menuReceFile)}) {
        QStringList entries;
        for (QAction* item : menu.second->actions()) {
            // The newest pairs come first, so with 25 actions the first 20 are stored and the
            // oldest 5 are left out.
            if (entries.size() == kRecentCmpKept)
                break;
            entries << item->text();
        }
        // An empty menu leaves the stored value alone, which matters when the history was never
        // loaded in this session.
        if (!entries.isEmpty())
            VlxSetting::updataKeyValueFromDelaySets(menu.first, entries.join('|'));
    }
}
