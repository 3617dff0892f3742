// The keys of the command table bound in this window: to menu actions, to
// toolbar buttons, and to shortcuts of the window for the comment and fold
// commands, which have no action of their own.
#include "mainwindow/mwvellox.h"

#include "editor/scintillaeditview.h"
#include "mainwindow/draggabletabwidget.h"
#include "options/shortcutkeymgr.h"
#include "ui_mwvellox.h"

#include <QShortcut>
#include <QToolButton>

namespace {

constexpr int kNoButton = -1;

// Commands 0 to 23: the form's action or the toolbar button that carries each.
struct Target {
    QAction* Ui_MwVellox::*action;
    int button;
};

const Target kTargets[] = {
    {&Ui_MwVellox::actionNewFile, kNoButton},
    {&Ui_MwVellox::actionOpenFile, kNoButton},
    {nullptr, kNoButton}, // File > Save keeps the form's fixed key
    {nullptr, TB_SAVE_ALL},
    {&Ui_MwVellox::actionClose, kNoButton},
    {&Ui_MwVellox::actionClose_All, kNoButton},
    {&Ui_MwVellox::actionFind, kNoButton},
    {&Ui_MwVellox::actionReplace, kNoButton},
    {&Ui_MwVellox::actionFind_In_Dir, kNoButton},
    {nullptr, TB_MARK},
    {nullptr, TB_WORD_HIGHLIGHT},
    {nullptr, TB_CLEAR_HIGHLIGHT},
    {nullptr, TB_ZOOM_IN},
    {nullptr, TB_ZOOM_OUT},
    {&Ui_MwVellox::actionWrap, kNoButton},
    {&Ui_MwVellox::actionShowAll, kNoButton},
    {nullptr, TB_INDENT_GUIDE},
    {nullptr, TB_PRE_HEX_PAGE},
    {nullptr, TB_NEXT_HEX_PAGE},
    {&Ui_MwVellox::actionGoline, kNoButton},
    {nullptr, TB_FILE_COMPARE},
    {nullptr, TB_DIR_COMPARE},
    {nullptr, TB_BIN_COMPARE},
    {&Ui_MwVellox::actionReload, kNoButton},
};

constexpr int kLineComment = 24;
constexpr int kFirstFold = 27;
constexpr int kFirstUnfold = 35;
constexpr int kLastCommand = 42;

// Made once per window and command and then only given the new key, so an
// earlier key does not stay bound beside it.
template <typename Run>
void bindCommandShortcut(QMap<int, QShortcut*>& shortcuts, MwVellox* window, int id, const QKeySequence& key, Run run)
{
    QShortcut*& shortcut = shortcuts[id];
    if (!shortcut) {
        shortcut = new QShortcut(window);
        QObject::connect(shortcut, &QShortcut::activated, window, run);
    }
    shortcut->setKey(key);
}

} // namespace

void MwVellox::setUserDefShortcutKey()
{
    ShortcutKeyMgr::initShortcutKeysMap();
    for (int id = 0; id <= kLastCommand; ++id)
        setUserDefShortcutKey(id);
}

void MwVellox::setUserDefShortcutKey(int id)
{
    if (id < 0 || id > kLastCommand)
        return;
    ShortcutKeyMgr::initShortcutKeysMap();
    QKeySequence key = ShortcutKeyMgr::getUserDefShortcutKey(shortCutTable.at(id).key);
    if (id < kLineComment) {
        const Target& target = kTargets[id];
        if (target.action)
            (ui.get()->*target.action)->setShortcut(key);
        else if (target.button != kNoButton && m_toolBarButtons[target.button])
            m_toolBarButtons[target.button]->setShortcut(key);
    } else if (id < kFirstFold) {
        registerCommentShortKey(id, key);
    } else {
        registerFoldShortKey(id, key, id >= kFirstUnfold);
    }
}

void MwVellox::registerCommentShortKey(int id, QKeySequence& key)
{
    bindCommandShortcut(m_commandShortcuts, this, id, key, [this, id] { doComment(id); });
}

void MwVellox::registerFoldShortKey(int id, QKeySequence& key, bool unfold)
{
    bindCommandShortcut(m_commandShortcuts, this, id, key, [this, id, unfold] { doFold(id, unfold); });
}

void MwVellox::doComment(int id)
{
    auto* view = qobject_cast<ScintillaEditView*>(ui->editTabWidget->currentWidget());
    if (view && !view->isReadOnly())
        view->comment(id);
}

void MwVellox::doFold(int id, bool unfold)
{
    const int level = id - (unfold ? kFirstUnfold : kFirstFold);
    if (level < 0 || level > 7)
        return;
    if (auto* view = qobject_cast<ScintillaEditView*>(ui->editTabWidget->currentWidget()))
        view->collapse(level, unfold);
}
