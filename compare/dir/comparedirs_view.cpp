// The toolbar, the view filters by status and by suffix, and the ways two
// folders reach a compare run: typed, chosen, dropped or handed over.
#include "compare/dir/comparedirs.h"

#include "app/filenamecodec.h"
#include "app/settingkeys.h"
#include "app/vlxsetting.h"
#include "compare/dir/dirfindfile.h"
#include "compare/dir/dirrow.h"
#include "compare/dir/filtersuffixwin.h"
#include "compare/dir/pxtreewidget.h"
#include "ui_comparedirs.h"

#include <QActionGroup>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidgetItemIterator>

namespace {

constexpr int kButtonSize = 48;
constexpr int kFilterDoneMs = 10000;

int statusOf(const QTreeWidgetItem* row)
{
    return row->data(0, ROLE_FILE_STATUS).toInt();
}

bool isFolder(const QTreeWidgetItem* row)
{
    return row->type() == DIR_ENTRY_FOLDER;
}

// Visits rows in pre-order, a folder before its contents, and includes hidden and collapsed rows
// because the iterator gets no filter flags. The filters depend on that: a row hidden by one view
// must still be reachable to be shown by the next.
template <typename Visit>
void forEachRow(QTreeWidget* tree, Visit visit)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        visit(*it);
}

} // namespace

// Adds the buttons in display order. The filter part leaves m_filterGroup with m_nullAction at
// index 0 and the suffix groups behind it, an order on_fileFilterSuffix relies on when it collects
// the groups.
void CompareDirs::initToolBar()
{
    QToolBar* bar = ui->mainToolBar;
    auto button = [&](const QString& text, const char* icon) {
        auto* b = new QToolButton(bar);
        b->setText(text);
        b->setIcon(QIcon(QString::fromLatin1(icon)));
        b->setFixedSize(kButtonSize, kButtonSize);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        return b;
    };
    // Takes only slots without parameters. The find button has to pass an argument, so it is built
    // by hand at the end.
    auto add = [&](const QString& text, const char* icon, void (CompareDirs::*slot)()) {
        QToolButton* b = button(text, icon);
        connect(b, &QToolButton::clicked, this, slot);
        return bar->addWidget(b);
    };
    m_ruleAction = add(tr("rule"), ":/Resources/img/rule.png", &CompareDirs::slot_rultBt);
    bar->addSeparator();
    add(tr("all"), ":/Resources/img/showall.png", &CompareDirs::slot_showAllBt);
    add(tr("diff"), ":/Resources/img/diff.png", &CompareDirs::slot_showDiffBt);
    add(tr("only diff"), ":/Resources/img/onlydiff.png", &CompareDirs::slot_showOnlyDiffBt);
    add(tr("unique"), ":/Resources/img/unique.png", &CompareDirs::slot_showUniqueBt);

    m_filterButton = button(tr("Filter"), ":/Resources/img/filter.png");
    m_filterButton->setObjectName(QStringLiteral("filterButton"));
    m_filterButton->setToolTip(tr("filter by file suffix"));
    m_filterButton->setCheckable(true);
    // With InstantPopup a click opens the menu and does not toggle the button. Its checked state
    // is therefore set from code, where it tells that a suffix filter is on.
    m_filterButton->setPopupMode(QToolButton::InstantPopup);
    m_filterMenu = new QMenu(m_filterButton);
    // This entry stays out of the exclusive group: it opens a window and must not displace the
    // filter that is checked.
    connect(m_filterMenu->addAction(tr("Set")), &QAction::triggered, this,
            [this] { on_fileFilterSuffix(QStringLiteral("SuffixSet")); });
    m_filterGroup = new QActionGroup(this);
    m_filterGroup->setExclusive(true);
    m_nullAction = m_filterMenu->addAction(tr("Null"));
    m_nullAction->setCheckable(true);
    m_filterGroup->addAction(m_nullAction);
    connect(m_nullAction, &QAction::triggered, this, [this] { on_fileFilterSuffix(QStringLiteral("Null")); });
    m_filterMenu->addSeparator();
    QStringList groups;
    VlxSetting::getKeyValueStringListFromDelay(FILTERSUFFIX_KEY, groups);
    for (const QString& group : qAsConst(groups))
        if (!group.isEmpty())
            addFilterAction(group);
    m_filterButton->setMenu(m_filterMenu);
    bar->addWidget(m_filterButton);

    bar->addSeparator();
    add(tr("expand"), ":/Resources/img/expand.png", &CompareDirs::slot_expandBt);
    add(tr("fold"), ":/Resources/img/fold.png", &CompareDirs::slot_foldBt);
    bar->addSeparator();
    add(tr("clear"), ":/Resources/img/clear.png", &CompareDirs::slot_clearBt);
    add(tr("swap"), ":/Resources/img/swap.png", &CompareDirs::slot_swapBt);
    add(tr("reload"), ":/Resources/img/reload.png", &CompareDirs::slot_reloadBt);
    QToolButton* find = button(tr("find"), ":/Resources/img/find.png");
    connect(find, &QToolButton::clicked, this, [this] { slot_findFile(0); });
    bar->addWidget(find);
}

void CompareDirs::addFilterAction(const QString& suffix)
{
    QAction* action = m_filterMenu->addAction(suffix);
    action->setCheckable(true);
    m_filterGroup->addAction(action);
    connect(action, &QAction::triggered, this, &CompareDirs::on_showSuffixFileAct);
}

// Opens the path to a row by showing and expanding each ancestor up to the top. The row's own
// hidden flag is left alone, so callers set that separately.
void CompareDirs::revealAncestors(QTreeWidgetItem* row)
{
    for (QTreeWidgetItem* parent = row->parent(); parent; parent = parent->parent()) {
        if (parent->isHidden())
            parent->setHidden(false);
        if (!parent->isExpanded())
            parent->setExpanded(true);
    }
}

void CompareDirs::showAll()
{
    // The mode is kept so that applyViewMode can rebuild the view later: 0 shows all rows, 1 hides
    // equal files, 2 keeps differing files, 3 keeps one-sided rows.
    m_viewMode = 0;
    for (PxTreeWidget* tree : m_trees)
        forEachRow(tree, [](QTreeWidgetItem* row) {
            if (row->isHidden())
                row->setHidden(false);
        });
    m_leftFindName.clear();
    m_rightFindName.clear();
}

// Hides equal files but no folders, so a folder whose files all match can stay in view; showOnly,
// in contrast, drops such folders.
void CompareDirs::showDiff()
{
    m_viewMode = 1;
    for (PxTreeWidget* tree : m_trees) {
        // The comparison depends on the order of the status values: everything up to ITEM_EQUAL is
        // hidden. A row without a stored status reads as 0.
        forEachRow(tree, [](QTreeWidgetItem* row) {
            if (isFolder(row))
                row->setExpanded(true);
            else
                row->setHidden(statusOf(row) <= ITEM_EQUAL);
        });
        forEachRow(tree, [this](QTreeWidgetItem* row) {
            const int status = statusOf(row);
            if ((row->type() == DIR_ENTRY_FILE && status == ITEM_DIFFERENT) || status == ITEM_ONLY_HERE
                || status == ITEM_PLACEHOLDER)
                revealAncestors(row);
        });
    }
    m_leftFindName.clear();
    m_rightFindName.clear();
}

// Here keep decides which rows other than folders stay visible, and reveal, asked for every row,
// decides whose ancestors are opened. All folders are hidden and collapsed first, so a folder
// returns only when a row below it satisfies reveal. With no match even the top row disappears.
void CompareDirs::showOnly(const std::function<bool(const QTreeWidgetItem*)>& keep,
                           const std::function<bool(const QTreeWidgetItem*)>& reveal)
{
    for (PxTreeWidget* tree : m_trees) {
        forEachRow(tree, [&](QTreeWidgetItem* row) {
            if (isFolder(row)) {
                row->setHidden(true);
                row->setExpanded(false);
            } else {
                row->setHidden(!keep(row));
            }
        });
        forEachRow(tree, [&](QTreeWidgetItem* row) {
            if (reveal(row))
                revealAncestors(row);
        });
    }
    m_leftFindName.clear();
    m_rightFindName.clear();
}

void CompareDirs::showOnlyDiff()
{
    m_viewMode = 2;
    auto different = [](const QTreeWidgetItem* row) { return statusOf(row) == ITEM_DIFFERENT; };
    // Folders can carry a status too. Without the type test, a folder with ITEM_DIFFERENT would
    // open its ancestors even with no differing file below it.
    showOnly(different, [&](const QTreeWidgetItem* row) { return row->type() == DIR_ENTRY_FILE && different(row); });
}

void CompareDirs::showUnique()
{
    m_viewMode = 3;
    auto unique = [](const QTreeWidgetItem* row) {
        const int status = statusOf(row);
        return status == ITEM_ONLY_HERE || status == ITEM_PLACEHOLDER;
    };
    // One test serves both roles, so a one-sided folder opens its ancestors just as a one-sided
    // file does.
    showOnly(unique, unique);
}

// Rebuilds row visibility from the stored mode, which also undoes a suffix filter. Each function
// called here writes the same mode back, so repeated calls change nothing.
void CompareDirs::applyViewMode()
{
    switch (m_viewMode) {
    case 1:
        showDiff();
        break;
    case 2:
        showOnlyDiff();
        break;
    case 3:
        showUnique();
        break;
    default:
        showAll();
        break;
    }
}

// Narrows the current view to files whose suffix is in the list; the comparison is case-sensitive.
// Folders survive only as ancestors of a file that is left, and an empty list leaves the view as
// it is.
void CompareDirs::showSuffixFile(QStringList suffixes)
{
    if (suffixes.isEmpty())
        return;
    // Filters never add up: the view mode first, then the suffixes.
    applyViewMode();
    for (PxTreeWidget* tree : m_trees) {
        forEachRow(tree, [&](QTreeWidgetItem* row) {
            // Rows the view mode has hidden stay hidden, so the result is the intersection of mode
            // and suffixes.
            if (row->isHidden())
                return;
            if (isFolder(row)) {
                row->setHidden(true);
                row->setExpanded(false);
                return;
            }
            // The tooltip holds the relative path. The name is cut out before the dot is searched,
            // so a dot in a folder name does not count: "v1.2/Makefile" has no suffix, while
            // "src/a.tar.gz" gives "gz".
            const QString path = row->data(0, Qt::ToolTipRole).toString();
            const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
            const int dot = name.lastIndexOf(QLatin1Char('.'));
            row->setHidden(!suffixes.contains(dot < 0 ? QString() : name.mid(dot + 1)));
        });
        forEachRow(tree, [this](QTreeWidgetItem* row) {
            if (!isFolder(row) && !row->isHidden())
                revealAncestors(row);
        });
    }
    statusBar()->showMessage(tr("Filter and display by file type completed !"), kFilterDoneMs);
}

// Resets the filter controls without touching the rows. setChecked does not emit triggered, so the
// Null handler does not run and the caller applies its view just once. Checking m_nullAction also
// unchecks the active suffix group, since the action group is exclusive.
void CompareDirs::dropFilterForView()
{
    if (m_filterButton->isChecked())
        m_filterButton->setChecked(false);
    if (!m_nullAction->isChecked())
        m_nullAction->setChecked(true);
}

void CompareDirs::slot_showAllBt()
{
    dropFilterForView();
    showAll();
}

void CompareDirs::slot_showDiffBt()
{
    dropFilterForView();
    showDiff();
}

void CompareDirs::slot_showOnlyDiffBt()
{
    dropFilterForView();
    showOnlyDiff();
}

void CompareDirs::slot_showUniqueBt()
{
    dropFilterForView();
    showUnique();
}

// All suffix actions share this slot, so the chosen one is found through sender(), which is null
// when the slot is called directly.
void CompareDirs::on_showSuffixFileAct(bool check)
{
    auto* action = qobject_cast<QAction*>(sender());
    if (check && action)
        on_fileFilterSuffix(action->text());
    else
        applyViewMode();
}

// Handles every entry of the filter menu. "SuffixSet" and "Null" are internal keys, independent of
// the translated labels. For a suffix group the checked action is used instead of text, which
// works because Qt checks an action before it emits triggered.
void CompareDirs::on_fileFilterSuffix(QString text)
{
    if (text == QLatin1String("SuffixSet")) {
        auto* list = new FilterSuffixWin(this);
        list->setWindowFlags(Qt::Window);
        // Each call creates a new window that deletes itself when closed, so no pointer to it is
        // kept.
        list->setAttribute(Qt::WA_DeleteOnClose);
        connect(list, &FilterSuffixWin::s_fresh, this, &CompareDirs::on_freshFilterQmenu);
        QStringList groups;
        const QList<QAction*> actions = m_filterGroup->actions();
        // Starts at 1 to leave out m_nullAction, the first action added to the group.
        for (int i = 1; i < actions.size(); ++i)
            groups << actions.at(i)->text();
        if (!groups.isEmpty())
            list->setInitShowList(groups);
        list->show();
    } else if (text == QLatin1String("Null")) {
        m_filterButton->setChecked(false);
        applyViewMode();
    } else if (QAction* checked = m_filterGroup->checkedAction()) {
        // One menu entry can hold several suffixes: "h|cpp" becomes "h" and "cpp". Empty parts are
        // kept, so "h|" also matches files without a suffix.
        showSuffixFile(checked->text().split(QLatin1Char('|'), Qt::KeepEmptyParts));
        m_filterButton->setChecked(true);
    }
}

// Keeps the menu in step with the settings window: type 0 appends a group, type 1 removes the
// first one with that text, and other types are ignored.
void CompareDirs::on_freshFilterQmenu(int type, QString suffix)
{
    if (type == 0) {
        addFilterAction(suffix);
    } else if (type == 1) {
        // actions() returns a copy of the list, so removing an action inside the loop does not
        // disturb the iteration. Deleting the action also takes it out of the menu.
        for (QAction* action : m_filterGroup->actions()) {
            if (action != m_nullAction && action->text() == suffix) {
                m_filterGroup->removeAction(action);
                delete action;
                break;
            }
        }
    }
}

void CompareDirs::slot_expandBt()
{
    for (PxTreeWidget* tree : m_trees)
        forEachRow(tree, [](QTreeWidgetItem* row) {
            if (isFolder(row) && !row->isExpanded())
                row->setExpanded(true);
        });
}

void CompareDirs::slot_foldBt()
{
    // Rows without a parent stay expanded; folding them would leave just the top line of each
    // tree.
    for (PxTreeWidget* tree : m_trees)
        forEachRow(tree, [](QTreeWidgetItem* row) {
            if (isFolder(row) && row->parent() && row->isExpanded())
                row->setExpanded(false);
        });
}

// Empties both sides. It does not check for running work itself, so callers must do that first.
void CompareDirs::clearTrees()
{
    // These come before the trees are cleared, because clear() deletes the rows and nothing may
    // still point at them.
    forgetFindMemory();
    forgetResults();
    for (int side = 0; side < 2; ++side) {
        setPathField(side, QString());
        m_trees[side]->clear();
        m_trees[side]->m_rootDir.clear();
        m_entryList[side].clear();
        m_entryMap[side].clear();
        m_unreadable[side].clear();
        m_fileCount[side] = 0;
    }
    // Stays set until a path is confirmed by typing or setCmpFile starts a run.
    m_skipRelist = true;
}

void CompareDirs::slot_clearBt()
{
    // A listing runs the event loop while it waits, so this slot can be reached in the middle of
    // one. Clearing then would delete the row that new entries are being attached to.
    if (m_busy || m_listing || m_batchDepth > 0) {
        statusBar()->showMessage(tr("now busy, please try later ..."));
        return;
    }
    clearTrees();
}

// Swaps only the panels on screen. Side 0 and side 1 keep their trees, paths and results, so
// nothing is compared again; screenSide translates where the position matters.
void CompareDirs::slot_swapBt()
{
    if (pathField(0).isEmpty() && pathField(1).isEmpty())
        return;
    QHBoxLayout* panels = ui->panels;
    panels->removeWidget(ui->leftWidget);
    panels->removeWidget(ui->rightWidget);
    m_swapState = m_swapState == 0 ? 1 : 0;
    panels->addWidget(m_swapState ? ui->rightWidget : ui->leftWidget);
    panels->addWidget(m_swapState ? ui->leftWidget : ui->rightWidget);
}

// With both paths filled the whole comparison runs again; with one, just that side is listed.
void CompareDirs::slot_reloadBt()
{
    if (refuseWhileBatch())
        return;
    if (!pathField(0).isEmpty() && !pathField(1).isEmpty()) {
        cmpFileTree();
        return;
    }
    if (m_busy || m_listing) {
        statusBar()->showMessage(tr("Comparison in progress, please wait ..."));
        return;
    }
    // At most one field is filled from here on, so the loop below lists a single side.
    trimPathFields();
    for (int side = 0; side < 2; ++side)
        if (!pathField(side).isEmpty())
            m_fileCount[side] = loadDir(side, pathField(side));
}

void CompareDirs::trimPathFields()
{
    for (int side = 0; side < 2; ++side) {
        bool changed = false;
        const QString path = formatDirFilePath(pathField(side), &changed);
        if (changed)
            setPathField(side, path);
    }
}

// Either side's reload takes the common route, so with two paths set both sides are compared anew.
void CompareDirs::slot_reloadLeftDir()
{
    slot_reloadBt();
}

void CompareDirs::slot_reloadRightDir()
{
    slot_reloadBt();
}

// Maps a data side to its place on screen and back: when swapped, 0 becomes 1 and 1 becomes 0.
int CompareDirs::screenSide(int side) const
{
    return m_swapState ? 1 - side : side;
}

// Both find positions restart at 0 on each call, even when the window already exists. It is
// created once and then reused, so src matters only on the first call.
void CompareDirs::slot_findFile(int src)
{
    m_leftFindIndex = 0;
    m_rightFindIndex = 0;
    if (!m_findBar) {
        m_findBar = new DirFindFile(screenSide(src), this);
        m_findBar->setWindowFlags(Qt::Window);
        connect(m_findBar, &DirFindFile::signFindFile, this, &CompareDirs::slot_FindFileWithPara);
    }
    m_findBar->getForce();
    m_findBar->activateWindow();
    m_findBar->raise();
    m_findBar->showNormal();
}

// Accepts a typed path. A comparison starts only once both fields are filled, so the first side
// entered just waits for the other.
void CompareDirs::confirmTypedPath(int side)
{
    m_skipRelist = false;
    const QString text = pathField(side);
    if (text.isEmpty())
        return;
    // The field is emptied so that a path that is no folder cannot take part in a later run; text
    // still holds it for the message.
    if (!QFileInfo(text).isDir()) {
        setPathField(side, QString());
        statusBar()->showMessage(tr("error: %1 not a dir !").arg(FileNameCodec::shown(text)));
        return;
    }
    bool changed = false;
    const QString path = formatDirFilePath(text, &changed);
    if (changed)
        setPathField(side, path);
    if (!pathField(0).isEmpty() && !pathField(1).isEmpty())
        setCmpFile(pathField(0), pathField(1));
}

void CompareDirs::slot_leftPathReturnPressed()
{
    confirmTypedPath(0);
}

void CompareDirs::slot_rightPathReturnPressed()
{
    confirmTypedPath(1);
}

void CompareDirs::openDirDialog(int side)
{
    const QString folder = QFileDialog::getExistingDirectory(this, tr("Open Directory"), pathField(side),
                                                             QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    // An empty result means the dialog was cancelled, and the old path stays.
    if (folder.isEmpty())
        return;
    setPathField(side, folder);
    if (!pathField(0).isEmpty() && !pathField(1).isEmpty())
        setCmpFile(pathField(0), pathField(1));
}

void CompareDirs::slot_openLeftDir()
{
    openDirDialog(0);
}

void CompareDirs::slot_openRightDir()
{
    openDirDialog(1);
}

// The common entry to a comparison. The fields are written first because cmpFileTree takes no
// paths as arguments.
void CompareDirs::setCmpFile(QString left, QString right)
{
    m_skipRelist = false;
    setPathField(0, formatDirFilePath(left));
    setPathField(1, formatDirFilePath(right));
    cmpFileTree();
}

// Receives one folder per call: dir 1 fills the right side, any other value the left. The call
// that finds both fields filled starts the comparison.
void CompareDirs::slot_delayWork(int dir, QString path)
{
    setPathField(dir == 1 ? 1 : 0, formatDirFilePath(path));
    if (!pathField(0).isEmpty() && !pathField(1).isEmpty())
        setCmpFile(pathField(0), pathField(1));
}
