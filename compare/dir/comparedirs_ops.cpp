// The entry menu of the trees and its file operations: copy, overwrite,
// delete and mark equal, singly, by selection or by folder. Every file is
// reached below the root its tree lists, never through a link; the entries
// are then updated by rule, without a new compare.
#include "compare/dir/comparedirs.h"

#include "app/filenamecodec.h"
#include "compare/dir/dirrow.h"
#include "compare/dir/pxtreewidget.h"
#include "compare/dir/treefileops.h"
#include "compare/text/comparewin.h"
#include "langs/styleset.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QStatusBar>

namespace {

constexpr int kStepMessageMs = 5000;
constexpr int kCoverDoneMs = 10000;
constexpr int kCoverEachMs = 2000;
constexpr int kCoverEventsEvery = 50;
constexpr int kSkinHidingEntries = 6; // under this skin unavailable entries are hidden, not greyed

// The tooltip of column 0 holds the path below the root, and the same string is the key of the
// counterpart on the other side.
QString relativePathOf(const QTreeWidgetItem* row)
{
    return row->data(0, Qt::ToolTipRole).toString();
}

// A row without a status gives an invalid QVariant, which toInt would turn into 0. The validity
// check keeps it from passing for whichever status has that value.
bool statusIs(const QTreeWidgetItem* row, int status)
{
    const QVariant value = row->data(0, ROLE_FILE_STATUS);
    return value.isValid() && value.toInt() == status;
}

// The three columns are changed together, so the font of column 0 tells the state of the row.
void setStrikeOut(QTreeWidgetItem* row, bool on)
{
    QFont font = row->font(0);
    if (font.strikeOut() == on)
        return;
    font.setStrikeOut(on);
    for (int column = 0; column < 3; ++column)
        row->setFont(column, font);
}

bool ask(QWidget* parent, const QString& title, const QString& text)
{
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

} // namespace

// Holds the window's entries for an operation: Clear, reload, a run and
// closing are refused meanwhile. A quiet batch asks nothing per file; the
// question flag is what it was before whatever way the batch ends.
class CompareDirs::BatchGuard {
public:
    // Saves both flags and then only tightens them: passing false leaves a flag as it is, so a
    // guard inside a quiet batch cannot bring the questions back. Guards must end in the reverse
    // order of their making, which local variables ensure.
    BatchGuard(CompareDirs* window, bool quiet, bool noReplace = false)
        : m_window(window)
        , m_confirm(window->m_confirmEachFile)
        , m_noReplace(window->m_batchNoReplace)
    {
        // Only the outermost guard clears the last problem; a nested one would lose what the batch
        // has to report.
        if (window->m_batchDepth++ == 0)
            window->m_lastProblem.clear();
        if (quiet)
            window->m_confirmEachFile = false;
        if (noReplace)
            window->m_batchNoReplace = true;
    }
    ~BatchGuard()
    {
        --m_window->m_batchDepth;
        m_window->m_confirmEachFile = m_confirm;
        m_window->m_batchNoReplace = m_noReplace;
    }
    // A copy would run the destructor a second time and count the depth down twice.
    BatchGuard(const BatchGuard&) = delete;
    BatchGuard& operator=(const BatchGuard&) = delete;

private:
    CompareDirs* m_window;
    bool m_confirm;
    bool m_noReplace;
};

// Only the latest problem is kept, so a summary names one reason even when several files were left
// out.
void CompareDirs::stepProblem(const QString& text)
{
    m_lastProblem = text;
    statusBar()->showMessage(text, kStepMessageMs);
}

QString CompareDirs::withLastProblem(const QString& summary) const
{
    // The summary of a batch would hide why a file was left out.
    return m_lastProblem.isEmpty() ? summary : summary + QStringLiteral("; ") + m_lastProblem;
}

// Message boxes and processEvents let menu commands in while a batch runs, so an operation that
// copies or deletes asks here first. The call has to come before the operation makes its own
// guard, or it would refuse itself.
bool CompareDirs::refuseWhileBatch()
{
    if (m_batchDepth == 0)
        return false;
    statusBar()->showMessage(tr("now busy, please try later ..."));
    return true;
}

// Fills the menu for one row. The actions run later, so their lambdas copy the side, the path and
// the row pointer; the row must still exist when an action is triggered.
void CompareDirs::contextUserDefineItemMenuEvent(int side, QMenu* menu, QTreeWidgetItem* item)
{
    if (!menu || !item)
        return;
    const QString name = item->text(0);
    const QString relativePath = relativePathOf(item);
    const QString fullPath = QString("%1/%2").arg(rootOf(side), relativePath);
    // True when the other side is the panel on the right. Side 0 copies to the right while
    // unswapped and to the left while swapped; for side 1 it is the other way round.
    const bool toRight = (side == 0) == (m_swapState == 0);
    // Only a folder type or an empty name rules a row out here, so a placeholder that has received
    // a name counts as a file.
    const bool isFile = !name.isEmpty() && item->type() != DIR_ENTRY_FOLDER;
    const bool isFolder = !name.isEmpty() && item->type() == DIR_ENTRY_FOLDER;
    const bool hide = StyleSet::m_curStyleId == kSkinHidingEntries;

    // Each entry is added whether it is available or not, and then hidden or greyed according to
    // the skin. The window is the context of the connection, so an action cannot call into a
    // destroyed window.
    auto add = [&](const QString& text, bool available, std::function<void()> run) {
        QAction* action = menu->addAction(text);
        if (hide)
            action->setVisible(available);
        else
            action->setEnabled(available);
        connect(action, &QAction::triggered, this, run);
    };
    // The last argument makes the slot work on the whole selection of the tree rather than on the
    // clicked row alone.
    add(toRight ? tr("Copy to right (Ctrl mult sel)") : tr("Copy to left (Ctrl mult sel)"), isFile,
        [=] { slot_copyFileToOther(side, relativePath, item, true); });
    add(tr("Mark as equal (Ctrl mult sel)"), true, [=] { slot_MarkAsEqual(side, relativePath, item); });
    add(toRight ? tr("Cover All Diffent File To Right in this dir") : tr("Cover All Diffent File To Left in this dir"),
        isFolder, [=] { slot_coverDiffFilesToOther(side, relativePath, item); });
    add(tr("Copy Unique File To Other Side"), isFolder, [=] { slot_copyUniqueFilesToOther(side, relativePath, item); });
    menu->addSeparator();
    add(toRight ? tr("Cover Diffent File To Right (Traverse subdirectories)")
                : tr("Cover Diffent File To Left (Traverse subdirectories)"),
        isFolder, [=] { slot_coverDiffFilesWalkDirToOther(side, relativePath, item); });
    add(tr("Copy Unique File To Other Side (Traverse subdirectories)"), isFolder,
        [=] { slot_copyUniqueFilesWalkDirToOther(side, relativePath, item); });
    menu->addSeparator();
    add(tr("Delete These File (Ctrl mult sel)"), isFile, [=] { slot_deleteFile(side, relativePath, item, true); });
    add(tr("Delete Only in This Side"), isFolder, [=] { slot_deleteOnlyFileInThisSide(side, relativePath, item); });
    menu->addSeparator();
    add(tr("Cope Path To Clipboard"), true, [fullPath] { QApplication::clipboard()->setText(fullPath); });
    // The choice is kept in a member, so the two files can be picked from different menus, in
    // either order and from either tree.
    add(tr("Select Left File To Cmp"), true, [=] {
        m_cmpLeftFile = fullPath;
        cmpSelectFile();
    });
    add(tr("Select Right File To Cmp"), true, [=] {
        m_cmpRightFile = fullPath;
        cmpSelectFile();
    });
    menu->addSeparator();
    add(tr("Find File By Name"), true, [=] { slot_findFile(side); });
}

// Copies one file and updates the rows of both sides. Whatever can be refused is checked before
// the user is asked and before the disk is touched; the rows change only after the copy has
// reported DONE. Each failure and each skip, except an answer of No, leaves its reason through
// stepProblem.
CompareDirs::StepResult CompareDirs::copyFileStep(int side, QTreeWidgetItem* source, const QString& relativePath)
{
    const int other = 1 - side;
    const QString fromRoot = rootOf(side);
    const QString toRoot = rootOf(other);
    const QString sourcePath = QString("%1/%2").arg(fromRoot, relativePath);
    const QString targetPath = QString("%1/%2").arg(toRoot, relativePath);
    auto linked = [&](const QString& path) {
        stepProblem(tr("%1 leads through a link, skip ...").arg(FileNameCodec::shown(path)));
        return STEP_SKIPPED;
    };
    auto failed = [&] {
        stepProblem(tr("copy file %1 failed, please check file auth !").arg(FileNameCodec::shown(sourcePath)));
        return STEP_FAILED;
    };

    // Looks at the source first, so that nobody is asked to replace a file with one that is
    // missing or reached through a link.
    switch (TreeFileOps::stateOf(fromRoot, relativePath)) {
    case TreeFileOps::ABSENT:
        stepProblem(tr("%1 not exist, skip ...").arg(FileNameCodec::shown(sourcePath)));
        return STEP_SKIPPED;
    case TreeFileOps::THROUGH_LINK:
        return linked(sourcePath);
    case TreeFileOps::REGULAR:
        break;
    default:
        return failed();
    }
    const TreeFileOps::State target = TreeFileOps::stateOf(toRoot, relativePath);
    if (target == TreeFileOps::THROUGH_LINK)
        return linked(targetPath);
    // Only a regular file counts as something to replace. Any other state goes on with replace
    // false, and the copy itself reports what stands in the way.
    const bool replace = target == TreeFileOps::REGULAR;
    if (replace && m_batchNoReplace) {
        // The tree shows no file there: one came after the listing, and it stays.
        stepProblem(tr("%1 is exist, skip ...").arg(FileNameCodec::shown(targetPath)));
        return STEP_SKIPPED;
    }
    // In a quiet batch the one question at its start has already covered this.
    if (replace && m_confirmEachFile
        && !ask(this, tr("Replace ?"), tr("%1 is exist, if replace ?").arg(FileNameCodec::shown(targetPath))))
        return STEP_SKIPPED;

    // The states read above can be out of date by now, for instance after a long wait at the
    // question, so a missing source, an existing target and a link are handled again from the
    // result.
    switch (TreeFileOps::copy(fromRoot, toRoot, relativePath, replace)) {
    case TreeFileOps::DONE:
        break;
    case TreeFileOps::SOURCE_MISSING:
        stepProblem(tr("%1 not exist, skip ...").arg(FileNameCodec::shown(sourcePath)));
        return STEP_SKIPPED;
    case TreeFileOps::TARGET_EXISTS:
        stepProblem(tr("%1 is exist, skip ...").arg(FileNameCodec::shown(targetPath)));
        return STEP_SKIPPED;
    case TreeFileOps::LINK_REFUSED:
        return linked(targetPath);
    case TreeFileOps::FAILED:
        return failed();
    }

    // The counterpart may be null, when the other side has no row under this path; the file is
    // copied all the same and only the source row is updated.
    QTreeWidgetItem* counterpart = findItemByRelativePath(other, relativePath);
    if (counterpart && !replace) {
        // The placeholder and its unnamed folders take their names.
        counterpart->setText(0, QFileInfo(targetPath).fileName());
        counterpart->setIcon(0, fileIcon());
        // Climbs until the first folder that has a name. After copying a/b/c.txt to a side that
        // had only a, the row of b gets its name and the climb stops at a.
        for (QTreeWidgetItem* parent = counterpart->parent(); parent && parent->text(0).isEmpty();
             parent = parent->parent()) {
            const QString path = relativePathOf(parent);
            // Without a slash lastIndexOf gives -1, so mid starts at 0 and takes the whole path;
            // "a/b" gives "b".
            parent->setText(0, path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
            parent->setIcon(0, folderIcon());
        }
    }
    if (counterpart) {
        // The row may have been struck out by an earlier deletion, and the file is there again.
        setStrikeOut(counterpart, false);
        setItemForeground(counterpart, equalColour());
        counterpart->setData(0, ROLE_FILE_STATUS, ITEM_EQUAL);
        if (replace) {
            counterpart->setText(1, source->text(1));
            counterpart->setText(2, source->text(2));
        }
    }
    setItemForeground(source, equalColour());
    source->setData(0, ROLE_FILE_STATUS, ITEM_EQUAL);
    return STEP_COPIED;
}

// A single copy works on curItem and may ask before replacing. With multiSelete the selection
// counts instead: one question covers all of it, and the guard silences the question for each
// file.
void CompareDirs::slot_copyFileToOther(int src, QString fileName, QTreeWidgetItem* curItem, bool multiSelete)
{
    if ((src != 0 && src != 1) || refuseWhileBatch())
        return;
    if (!multiSelete) {
        // Not quiet, so the replace question stays on; the guard is there to hold the entries and
        // to clear the last problem.
        const BatchGuard guard(this, false);
        const StepResult done = copyFileStep(src, curItem, fileName);
        // A failure keeps its own message in the status bar.
        if (done == STEP_COPIED)
            statusBar()->showMessage(tr("copy %1 files, skip %2 files").arg(1).arg(0));
        return;
    }
    const QList<QTreeWidgetItem*> items = m_trees[src]->selectedItems();
    if (!ask(this, tr("Copy Or Replace ALL"), tr("Copy Or Replace %1 item files ?").arg(items.size())))
        return;
    const BatchGuard guard(this, true);
    int copied = 0;
    int skipped = 0;
    for (QTreeWidgetItem* item : items) {
        // Folders and placeholders in the selection are not copied but count as skipped, so the
        // two numbers add up to the number in the question.
        if (item->type() != DIR_ENTRY_FILE) {
            ++skipped;
            continue;
        }
        const QString relativePath = relativePathOf(item);
        if (copyFileStep(src, item, relativePath) != STEP_COPIED) {
            ++skipped;
        } else {
            ++copied;
            statusBar()->showMessage(tr("copy file %1 to %2 .")
                                         .arg(FileNameCodec::shown(QString("%1/%2").arg(rootOf(src), relativePath)),
                                              FileNameCodec::shown(QString("%1/%2").arg(rootOf(1 - src), relativePath))));
        }
        // Lets the window repaint and show the message between files. The guard is what keeps
        // another operation from starting in here.
        QCoreApplication::processEvents();
    }
    // The reason of the last file left out is appended, as in "copy 2 files, skip 1 files;
    // docs/a.txt not exist, skip ..." with the full path in place of docs/a.txt.
    statusBar()->showMessage(withLastProblem(tr("copy %1 files, skip %2 files").arg(copied).arg(skipped)));
}

// Copies the files of one status from a folder to the other side. The folders wait in a queue, so
// with walk set the tree is gone through level by level; without it only the direct children are
// looked at.
void CompareDirs::coverFolder(int side, QTreeWidgetItem* folder, bool walk, int status, const QString& question)
{
    if ((side != 0 && side != 1) || !folder || refuseWhileBatch())
        return;
    if (!ask(this, tr("Notice"), question))
        return;
    // Files that exist only here are expected to find nothing at their target, so for them the
    // guard also forbids replacing: a file that has appeared there since the listing is kept.
    const BatchGuard guard(this, true, status == ITEM_ONLY_HERE);
    int count = 0;
    int skipped = 0;
    QList<QTreeWidgetItem*> folders{folder};
    while (!folders.isEmpty()) {
        QTreeWidgetItem* parent = folders.takeFirst();
        for (int i = 0; i < parent->childCount(); ++i) {
            QTreeWidgetItem* item = parent->child(i);
            const QString relativePath = relativePathOf(item);
            if (walk && item->type() == DIR_ENTRY_FOLDER && !relativePath.isEmpty())
                folders.append(item);
            // Takes only real files with exactly the wanted status. A copied file becomes
            // ITEM_EQUAL, so running the same command again passes over it.
            if (relativePath.isEmpty() || item->type() != DIR_ENTRY_FILE || !statusIs(item, status))
                continue;
            if (copyFileStep(side, item, relativePath) == STEP_SKIPPED) {
                ++skipped;
                continue;
            }
            ++count;
            if (status == ITEM_DIFFERENT) {
                statusBar()->showMessage(tr("cover file %1 please waiting").arg(FileNameCodec::shown(relativePath)), kCoverEachMs);
                // Lets events through when the count stands at 49, 99, 149 and so on, often enough
                // to repaint without slowing down each file.
                if (walk && count % kCoverEventsEvery == kCoverEventsEvery - 1)
                    QCoreApplication::processEvents();
            }
        }
        if (!walk)
            break;
    }
    if (skipped == 0)
        statusBar()->showMessage(withLastProblem(tr("cover file finish, total cover %1 files").arg(count)),
                                 kCoverDoneMs);
    else
        statusBar()->showMessage(
            withLastProblem(tr("cover file finish, total cover %1 files, skip %2 files").arg(count).arg(skipped)),
            kCoverDoneMs);
}

void CompareDirs::slot_coverDiffFilesToOther(int src, QString, QTreeWidgetItem* curItem)
{
    coverFolder(src, curItem, false, ITEM_DIFFERENT,
                tr("Do you want to overwrite all files (excluding folders) to the other side?"));
}

void CompareDirs::slot_coverDiffFilesWalkDirToOther(int src, QString, QTreeWidgetItem* curItem)
{
    coverFolder(src, curItem, true, ITEM_DIFFERENT,
                tr("Do you want to overwrite all files (Traverse subdirs) to the other side?"));
}

void CompareDirs::slot_copyUniqueFilesToOther(int src, QString, QTreeWidgetItem* curItem)
{
    coverFolder(src, curItem, false, ITEM_ONLY_HERE,
                tr("Do you want to copy unique files (excluding folders) to the other side?"));
}

void CompareDirs::slot_copyUniqueFilesWalkDirToOther(int src, QString, QTreeWidgetItem* curItem)
{
    coverFolder(src, curItem, true, ITEM_ONLY_HERE,
                tr("Do you want to copy unique files (Traverse subdirs) to the other side?"));
}

// Deletes one file and updates the rows; true only when the file was removed. The row is struck
// out and stays in the tree, so callers can go on using their row pointers and child indexes.
bool CompareDirs::deleteFileStep(int side, const QString& relativePath, QTreeWidgetItem* entry)
{
    if (side != 0 && side != 1)
        return false;
    const QString path = QString("%1/%2").arg(rootOf(side), relativePath);
    switch (TreeFileOps::remove(rootOf(side), relativePath)) {
    case TreeFileOps::DONE:
        break;
    case TreeFileOps::SOURCE_MISSING:
        // With the questions on, a missing file gets its own box. In a quiet batch there is none,
        // and the caller only counts the file as skipped.
        if (m_confirmEachFile)
            QMessageBox::warning(this, tr("Notice"), tr("%1 not exist, please check!").arg(FileNameCodec::shown(path)));
        return false;
    case TreeFileOps::LINK_REFUSED:
        stepProblem(tr("%1 leads through a link, skip ...").arg(FileNameCodec::shown(path)));
        return false;
    default:
        stepProblem(tr("del file %1 failed, maybe other place using !").arg(FileNameCodec::shown(path)));
        return false;
    }
    setStrikeOut(entry, true);
    entry->setData(0, ROLE_FILE_STATUS, ITEM_DELETED);
    QTreeWidgetItem* counterpart = findItemByRelativePath(1 - side, relativePath);
    // The file on the other side is now the only one, so the commands for unique files will pick
    // it up. If that one was deleted too, it keeps ITEM_DELETED.
    if (counterpart && !statusIs(counterpart, ITEM_DELETED))
        counterpart->setData(0, ROLE_FILE_STATUS, ITEM_ONLY_HERE);
    statusBar()->showMessage(tr("del file %1 success!").arg(FileNameCodec::shown(path)));
    return true;
}

// A single deletion asks about the file by name, a selection is confirmed once as a whole.
void CompareDirs::slot_deleteFile(int src, QString fileName, QTreeWidgetItem* curItem, bool multiSelete)
{
    if ((src != 0 && src != 1) || refuseWhileBatch())
        return;
    if (!multiSelete) {
        if (m_confirmEachFile && !ask(this, tr("Notice"), tr("Do you want to delete file %1 ?").arg(FileNameCodec::shown(fileName))))
            return;
        const BatchGuard guard(this, false);
        deleteFileStep(src, fileName, curItem);
        return;
    }
    const QList<QTreeWidgetItem*> items = m_trees[src]->selectedItems();
    if (!ask(this, tr("Notice"), tr("Do you want to delete these %1 files ?").arg(items.size())))
        return;
    // The guard is not quiet, so a file that has already gone is still reported in a box of its
    // own.
    const BatchGuard guard(this, false);
    for (QTreeWidgetItem* item : items)
        if (item->type() == DIR_ENTRY_FILE)
            deleteFileStep(src, relativePathOf(item), item);
}

// Looks only at the direct children of the folder; files in subfolders stay.
void CompareDirs::slot_deleteOnlyFileInThisSide(int src, QString, QTreeWidgetItem* curItem)
{
    if ((src != 0 && src != 1) || !curItem || refuseWhileBatch())
        return;
    if (!ask(this, tr("Notice"), tr("Do you want to delete all files (excluding folders) only in this side?")))
        return;
    const BatchGuard guard(this, true);
    int count = 0;
    int skipped = 0;
    // Counting upwards is right because a deletion leaves its row in place. A child that leaves
    // the tree would shift the next one into its index and past the loop.
    for (int i = 0; i < curItem->childCount(); ++i) {
        QTreeWidgetItem* item = curItem->child(i);
        const QString relativePath = relativePathOf(item);
        if (relativePath.isEmpty() || item->type() != DIR_ENTRY_FILE || !statusIs(item, ITEM_ONLY_HERE))
            continue;
        if (deleteFileStep(src, relativePath, item))
            ++count;
        else
            ++skipped;
    }
    if (skipped == 0)
        statusBar()->showMessage(withLastProblem(tr("delete file finish, total del %1 files").arg(count)),
                                 kStepMessageMs);
    else
        statusBar()->showMessage(
            withLastProblem(tr("delete file finish, total del %1 files, skip %2 files").arg(count).arg(skipped)),
            kStepMessageMs);
}

// Changes only the colour and status of the selected files and their counterparts; nothing on the
// disk is touched. A file marked this way no longer counts as different, so the commands that
// overwrite different files leave it out.
void CompareDirs::slot_MarkAsEqual(int dir, QString, QTreeWidgetItem*)
{
    if (dir != 0 && dir != 1)
        return;
    const int side = dir;
    for (QTreeWidgetItem* item : m_trees[side]->selectedItems()) {
        if (item->type() != DIR_ENTRY_FILE)
            continue;
        setItemForeground(item, equalColour());
        item->setData(0, ROLE_FILE_STATUS, ITEM_EQUAL);
        // The counterpart must follow, or the same command started from the other tree would still
        // treat the pair as different.
        if (QTreeWidgetItem* counterpart = findItemByRelativePath(1 - side, relativePathOf(item))) {
            setItemForeground(counterpart, equalColour());
            counterpart->setData(0, ROLE_FILE_STATUS, ITEM_EQUAL);
        }
    }
}

// Called after each choice, and opens the compare once both files are there. Choosing the same
// side again before that replaces the earlier choice.
void CompareDirs::cmpSelectFile()
{
    if (m_cmpLeftFile.isEmpty() || m_cmpRightFile.isEmpty())
        return;
    // This window is not entered in m_openedPairs and its closing signal is not connected, since
    // the two files need not be a pair of the trees; its result colours no row.
    auto* window = new CompareWin(m_cmpLeftFile, m_cmpRightFile, nullptr);
    window->setAttribute(Qt::WA_DeleteOnClose);
    StyleSet::setToolWinStyle(window);
    window->show();
    window->slot_doCmp();
    // Both choices are dropped, or the next single choice would at once open a compare with the
    // old partner.
    m_cmpLeftFile.clear();
    m_cmpRightFile.clear();
}
