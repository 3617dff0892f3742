// The toolbar of a window with its icon sets, the view options it shows and
// the exclusive action groups of the form.
#include "mainwindow/mwvellox.h"

#include "app/settingkeys.h"
#include "app/vlxsetting.h"
#include "langs/styleset.h"
#include "ui_mwvellox.h"

#include <QActionGroup>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>

namespace {

// One toolbar button as data. The role is its index in m_toolBarButtons and links the row to its
// connections, icon and shortcut; the place of the row decides only where it stands in the bar.
struct ButtonRow {
    ToolBarButton role;
    // Kept untranslated: QT_TRANSLATE_NOOP only marks the text for the translation tools, and tr()
    // looks it up when the button is made.
    const char* tip;
    bool checkable;
    bool separatorAfter;
    // The three icon paths are alternatives, of which setShoctIcon() picks one by style and size
    // choice.
    const char* classic;
    const char* white;
    const char* dark;
};

// Builds the three icon names from one: ICON_ROW(UndoIcon) becomes UndoIcon, UndoIcon48White,
// UndoIcon48Dark. A new button therefore needs all three names declared, and the order has to
// match the last three fields of ButtonRow.
#define ICON_ROW(row) row, row##48White, row##48Dark

// The buttons left of the spacer, in toolbar order.
const ButtonRow kButtons[] = {
    {TB_NEW_FILE, QT_TRANSLATE_NOOP("MwVellox", "New File"), false, false, ICON_ROW(NewFileIcon)},
    {TB_OPEN_FILE, QT_TRANSLATE_NOOP("MwVellox", "Open File"), false, false, ICON_ROW(OpenFileIcon)},
    {TB_SAVE, QT_TRANSLATE_NOOP("MwVellox", "Save File"), false, false, ICON_ROW(NoNeedSaveBarIcon)},
    {TB_SAVE_ALL, QT_TRANSLATE_NOOP("MwVellox", "Save All File"), false, false, ICON_ROW(NoNeedSaveAllBarIcon)},
    {TB_AUTO_SAVE, QT_TRANSLATE_NOOP("MwVellox", "Cycle Auto Save"), true, false, ICON_ROW(AutoTimeSaveBarIcon)},
    {TB_CLOSE_ALL, QT_TRANSLATE_NOOP("MwVellox", "Close All"), false, true, ICON_ROW(CloseAllFileIcon)},
    {TB_UNDO, QT_TRANSLATE_NOOP("MwVellox", "Undo"), false, false, ICON_ROW(UndoIcon)},
    {TB_REDO, QT_TRANSLATE_NOOP("MwVellox", "Redo"), false, true, ICON_ROW(RedoIcon)},
    {TB_FIND, QT_TRANSLATE_NOOP("MwVellox", "Find"), false, false, ICON_ROW(FindIcon)},
    {TB_REPLACE, QT_TRANSLATE_NOOP("MwVellox", "Replace"), false, false, ICON_ROW(ReplaceIcon)},
    {TB_MARK, QT_TRANSLATE_NOOP("MwVellox", "Mark"), false, true, ICON_ROW(MarkIcon)},
    {TB_WORD_HIGHLIGHT, QT_TRANSLATE_NOOP("MwVellox", "word highlight(F8)"), false, false, ICON_ROW(SignIcon)},
    {TB_CLEAR_HIGHLIGHT, QT_TRANSLATE_NOOP("MwVellox", "clear all highlight(F7)"), false, true,
     ICON_ROW(ClearSignIcon)},
    {TB_ZOOM_IN, QT_TRANSLATE_NOOP("MwVellox", "Zoom In"), false, false, ICON_ROW(ZoominIcon)},
    {TB_ZOOM_OUT, QT_TRANSLATE_NOOP("MwVellox", "Zoom Out"), false, true, ICON_ROW(ZoomoutIcon)},
    {TB_WORD_WRAP, QT_TRANSLATE_NOOP("MwVellox", "Word Wrap"), true, false, ICON_ROW(CrlfIcon)},
    {TB_SHOW_BLANK, QT_TRANSLATE_NOOP("MwVellox", "Show Blank"), true, false, ICON_ROW(WhiteIcon)},
    {TB_INDENT_GUIDE, QT_TRANSLATE_NOOP("MwVellox", "Indent Guide"), true, true, ICON_ROW(IndentIcon)},
    {TB_PRE_HEX_PAGE, QT_TRANSLATE_NOOP("MwVellox", "Pre Hex Page"), false, false, ICON_ROW(PreHexIcon)},
    {TB_NEXT_HEX_PAGE, QT_TRANSLATE_NOOP("MwVellox", "Next Hex Page"), false, false, ICON_ROW(NextHexIcon)},
    {TB_GOTO_HEX_PAGE, QT_TRANSLATE_NOOP("MwVellox", "Goto Hex Page"), false, true, ICON_ROW(GotoHexIcon)},
    {TB_FILE_COMPARE, QT_TRANSLATE_NOOP("MwVellox", "File Compare"), false, false, ICON_ROW(FileCompareIcon)},
    {TB_DIR_COMPARE, QT_TRANSLATE_NOOP("MwVellox", "Dir Compare"), false, false, ICON_ROW(DirCompareIcon)},
    {TB_BIN_COMPARE, QT_TRANSLATE_NOOP("MwVellox", "Bin Compare"), false, true, ICON_ROW(BinCmpIcon)},
    {TB_START_MACRO, QT_TRANSLATE_NOOP("MwVellox", "Start Macro Record"), false, false, ICON_ROW(StartRecordIcon)},
    {TB_END_MACRO, QT_TRANSLATE_NOOP("MwVellox", "End Macro Record"), false, false, ICON_ROW(EndRecordIcon)},
    {TB_PLAY_MACRO, QT_TRANSLATE_NOOP("MwVellox", "Play Macro Record(Alt+F5)"), false, false,
     ICON_ROW(PlayRecordIcon)},
    {TB_RUN_MACRO, QT_TRANSLATE_NOOP("MwVellox", "Run Macro By Name"), false, false, ICON_ROW(RunRecordByNameIcon)},
    {TB_SAVE_MACRO, QT_TRANSLATE_NOOP("MwVellox", "Save Macro Record"), false, false, ICON_ROW(SaveRecordIcon)},
};

#undef ICON_ROW

// Pixel size of an "iconsize" choice; 24 for a value outside 0 to 4.
int pixelsOfChoice(int choice)
{
    // Choices 3 and 4 repeat the sizes 24 and 36 because a choice also selects the icons: 0 and 3
    // are both 24 pixels, but 3 uses the 48 set scaled down.
    static const int pixels[] = {24, 36, 48, 24, 36};
    return choice >= 0 && choice <= 4 ? pixels[choice] : 24;
}

// The style's disabled look greys an icon, which leaves the grey and white
// icons of the sets as they were: a disabled button shows its icon faded.
QIcon buttonIcon(const char* path)
{
    constexpr qreal kDisabledOpacity = 0.3;
    const QPixmap normal(QString::fromLatin1(path));
    QPixmap faded(normal.size());
    // A new pixmap has undefined content, so it must be cleared or the faded icon would be drawn
    // over noise.
    faded.fill(Qt::transparent);
    QPainter painter(&faded);
    painter.setOpacity(kDisabledOpacity);
    painter.drawPixmap(0, 0, normal);
    // The painter has to let go of the pixmap before the icon takes a copy of it.
    painter.end();
    QIcon icon(normal);
    // With a pixmap of its own for the disabled state, the icon is no longer greyed by the style.
    icon.addPixmap(faded, QIcon::Disabled);
    return icon;
}

QActionGroup* makeGroup(QObject* owner, const QList<QAction*>& actions)
{
    // The group belongs to the owner and is freed with it, so callers that need no later access
    // can ignore the result.
    auto* group = new QActionGroup(owner);
    group->setExclusive(true);
    for (QAction* action : actions)
        group->addAction(action);
    return group;
}

} // namespace

void MwVellox::initToolBar()
{
    // The place in this list is the stored value, and slot_changeIconSize() lists the actions in
    // the same order. Changing one list alone would make a saved size come back as another.
    const QList<QAction*> sizeActions = {ui->action24, ui->action36, ui->action48, ui->action24_1, ui->action36_1};
    const int choice = VlxSetting::getKeyValueFromNumSets(ICONSIZE_KEY, 1);
    // A stored value outside 0 to 4 checks no entry, and the size falls back to 24 pixels.
    if (choice >= 0 && choice <= 4)
        sizeActions[choice]->setChecked(true);
    const int pixels = pixelsOfChoice(choice);
    QToolBar* bar = ui->vx_mainToolBar;
    bar->setIconSize(QSize(pixels, pixels));
    m_iconSize = pixels;

    // The view options are read before the buttons are made, because the checked states further
    // down come from them.
    s_autoWarp = VlxSetting::getKeyValueFromNumSets(WARP_KEY);
    s_zoomValue = VlxSetting::getKeyValueFromNumSets(ZOOM_KEY);
    // A zoom outside -5 to 10 is not clamped but reset: 12 becomes 0. The setting is rewritten
    // too, so the bad value is gone at the next start.
    if (s_zoomValue < -5 || s_zoomValue > 10) {
        s_zoomValue = 0;
        VlxSetting::updataKeyValueFromNumSets(ZOOM_KEY, 0);
    }
    s_indent = VlxSetting::getKeyValueFromNumSets(INDENT_KEY);
    s_showblank = VlxSetting::getKeyValueFromNumSets(BLANK_KEY);

    // Shared by the table's buttons and the two at the right end. Each is entered under its role,
    // which is how the icons, sizes and user-defined keys reach it later; the bar is its parent
    // and frees it.
    auto makeButton = [this, bar, pixels](ToolBarButton role, const char* tip) {
        auto* button = new QToolButton(bar);
        button->setFixedSize(pixels, pixels);
        button->setToolTip(tr(tip));
        m_toolBarButtons[role] = button;
        return button;
    };
    for (const ButtonRow& row : kButtons) {
        QToolButton* button = makeButton(row.role, row.tip);
        button->setCheckable(row.checkable);
        bar->addWidget(button);
        if (row.separatorAfter)
            bar->addSeparator();
    }
    // The connections rely on the loop above having made a button for each role used here; a role
    // missing from the table would leave a null or stale pointer.
    QToolButton** b = m_toolBarButtons;
    connect(b[TB_NEW_FILE], &QToolButton::clicked, this, &MwVellox::slot_actionNewFile_toggle);
    connect(b[TB_OPEN_FILE], &QToolButton::clicked, this, &MwVellox::slot_actionOpenFile_toggle);
    connect(b[TB_SAVE], &QToolButton::clicked, this, &MwVellox::slot_actionSaveFile_toggle);
    connect(b[TB_SAVE_ALL], &QToolButton::clicked, this, &MwVellox::slot_saveAllFile);
    connect(b[TB_AUTO_SAVE], &QToolButton::clicked, this, &MwVellox::slot_autoSaveFile);
    connect(b[TB_CLOSE_ALL], &QToolButton::clicked, this, &MwVellox::slot_closeAllFile);
    connect(b[TB_UNDO], &QToolButton::clicked, this, &MwVellox::slot_undo);
    connect(b[TB_REDO], &QToolButton::clicked, this, &MwVellox::slot_redo);
    connect(b[TB_FIND], &QToolButton::clicked, this, &MwVellox::slot_find);
    connect(b[TB_REPLACE], &QToolButton::clicked, this, &MwVellox::slot_replace);
    connect(b[TB_MARK], &QToolButton::clicked, this, &MwVellox::slot_markHighlight);
    connect(b[TB_WORD_HIGHLIGHT], &QToolButton::clicked, this, &MwVellox::slot_wordHighlight);
    // This key holds until setUserDefShortcutKey() gives the button the one from the command
    // table, where this role and the clearing one below are listed.
    b[TB_WORD_HIGHLIGHT]->setShortcut(QKeySequence(Qt::Key_F8));
    connect(b[TB_CLEAR_HIGHLIGHT], &QToolButton::clicked, this, &MwVellox::slot_clearMark);
    b[TB_CLEAR_HIGHLIGHT]->setShortcut(QKeySequence(Qt::Key_F7));
    connect(b[TB_ZOOM_IN], &QToolButton::clicked, this, &MwVellox::slot_zoomin);
    connect(b[TB_ZOOM_OUT], &QToolButton::clicked, this, &MwVellox::slot_zoomout);
    connect(b[TB_WORD_WRAP], &QToolButton::clicked, this, &MwVellox::slot_wordwrap);
    // Setting the state emits toggled but not clicked, so showing the stored option does not run
    // slot_wordwrap() and change it.
    b[TB_WORD_WRAP]->setChecked(s_autoWarp != 0);
    ui->actionWrap->setChecked(s_autoWarp != 0);
    connect(b[TB_SHOW_BLANK], &QToolButton::clicked, this, &MwVellox::slot_allWhite);
    b[TB_SHOW_BLANK]->setChecked(s_showblank == 3);
    ui->actionShowAll->setChecked(s_showblank == 3);
    // This button is connected through toggled, which setChecked() does emit. The state is
    // therefore set first; in the other order, starting up would already run the slot.
    b[TB_INDENT_GUIDE]->setChecked(s_indent == 1);
    connect(b[TB_INDENT_GUIDE], &QToolButton::toggled, this, &MwVellox::slot_indentGuide);
    connect(b[TB_PRE_HEX_PAGE], &QToolButton::clicked, this, &MwVellox::slot_preHexPage);
    connect(b[TB_NEXT_HEX_PAGE], &QToolButton::clicked, this, &MwVellox::slot_nextHexPage);
    connect(b[TB_GOTO_HEX_PAGE], &QToolButton::clicked, this, &MwVellox::slot_gotoHexPage);
    connect(b[TB_FILE_COMPARE], &QToolButton::clicked, this, &MwVellox::slot_compareFile);
    connect(b[TB_DIR_COMPARE], &QToolButton::clicked, this, &MwVellox::slot_compareDir);
    connect(b[TB_BIN_COMPARE], &QToolButton::clicked, this, &MwVellox::slot_binCompare);
    connect(b[TB_START_MACRO], &QToolButton::clicked, this, &MwVellox::on_startMacroRecord);
    connect(b[TB_END_MACRO], &QToolButton::clicked, this, &MwVellox::on_endMacroRecord);
    b[TB_END_MACRO]->setEnabled(false);
    connect(b[TB_PLAY_MACRO], &QToolButton::clicked, this, &MwVellox::on_playMacroRecord);
    // Unlike F7 and F8 this key stays fixed, as no row of kTargets names the button.
    b[TB_PLAY_MACRO]->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F5));
    connect(b[TB_RUN_MACRO], &QToolButton::clicked, this, &MwVellox::on_runMacroByName);
    connect(b[TB_SAVE_MACRO], &QToolButton::clicked, this, &MwVellox::on_saveMacroRecord);
    b[TB_SAVE_MACRO]->setEnabled(false);
    // Second names for buttons the bar already owns, used where the save and undo states are
    // shown; they must not be deleted through these members.
    m_saveFile = b[TB_SAVE];
    m_saveAllFile = b[TB_SAVE_ALL];
    m_undo = b[TB_UNDO];
    m_redo = b[TB_REDO];

    // Exclusive groups are what lets the status code check only the entry that applies, since the
    // group clears the previous one. Each also belongs to the window, so the ignored results do
    // not leak.
    makeGroup(this, {ui->actionencode_in_GBK, ui->actionencode_in_uft8, ui->actionencode_in_UTF8_BOM,
                     ui->actionencode_in_UCS_BE_BOM, ui->actionencode_in_UCS_2_LE_BOM, ui->actionBig5,
                     ui->actionShift_JIS});
    makeGroup(this, {ui->actionconver_windows_CR_LF, ui->actionconvert_Unix_LF, ui->actionconvert_Mac_CR});
    QActionGroup* sizes = makeGroup(this, sizeActions);
    // The group reports a user's choice but not setChecked(), so checking the stored size above
    // starts nothing. Being queued, the resize of the bar runs after the menu has finished with
    // the click.
    connect(sizes, &QActionGroup::triggered, this, &MwVellox::slot_changeIconSize, Qt::QueuedConnection);
    m_langActionGroup = makeGroup(this, {});
    makeGroup(this, {ui->actionChinese, ui->actionEnglish});

    // A menu also reports actions of its submenus, so one connection covers languages nested in
    // them.
    connect(ui->menuLanguage, &QMenu::triggered, this, &MwVellox::slot_lexerActTrig);

    // The empty widget takes up the free width and so pushes the two buttons after it to the right
    // end.
    auto* spacer = new QWidget(bar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    bar->addWidget(spacer);
    m_topWinButton = makeButton(TB_TOP_WINDOW, QT_TRANSLATE_NOOP("MwVellox", "Top Windows"));
    m_topWinButton->setCheckable(true);
    // The signal passes the new checked state, which arrives in the slot as "on".
    connect(m_topWinButton, &QToolButton::clicked, this, &MwVellox::on_actionTopWindow);
    bar->addWidget(m_topWinButton);
    QToolButton* close = makeButton(TB_CLOSE, QT_TRANSLATE_NOOP("MwVellox", "Close"));
    connect(close, &QToolButton::clicked, this, &MwVellox::slot_actionClose);
    bar->addWidget(close);

    // Comes after the last makeButton(), because it gives icons only to buttons already entered in
    // the array. The choice is passed as stored, since it selects the icon set and not just the
    // size.
    setShoctIcon(choice, pixels);

    // Bit 1 stands for spaces and bit 2 for line ends, so a stored 1 checks the first entry and
    // leaves the second off.
    ui->actionShowSpaces->setChecked(s_showblank & 1);
    ui->actionshow_end_of_line->setChecked(s_showblank & 2);
}

// Sets the bar's icon size and the icons but not the size of the buttons themselves, which the
// callers set. The pixel size and the choice are passed separately because one size can go with
// two icon sets.
void MwVellox::setShoctIcon(int iconSizeValue, int pixelSize)
{
    ui->vx_mainToolBar->setIconSize(QSize(pixelSize, pixelSize));
    const bool dark = StyleSet::isCurrentDeepStyle();
    // Any value but 0 and 1, taken as unsigned, means the 48 set.
    const bool set48 = unsigned(iconSizeValue) > 1;
    // A dark style wins over any size choice. Otherwise choice 1 gives 36 pixels with classic
    // icons and choice 4 the same size with white ones.
    for (const ButtonRow& row : kButtons)
        if (QToolButton* button = m_toolBarButtons[row.role])
            button->setIcon(buttonIcon(dark ? row.dark : set48 ? row.white : row.classic));

    // The two right buttons have only one larger variant, used at choice 2 alone: choices 3 and 4
    // give the others white icons but keep the ordinary ones here.
    const bool large = !dark && iconSizeValue == 2;
    if (QToolButton* top = m_toolBarButtons[TB_TOP_WINDOW])
        top->setIcon(buttonIcon(dark ? RightTopIconDark : large ? RightTopIcon32 : RightTopIcon));
    if (QToolButton* close = m_toolBarButtons[TB_CLOSE])
        close->setIcon(buttonIcon(dark ? RightCloseIconDark : large ? RightCloseIcon32 : RightCloseIcon));
}

void MwVellox::slot_changeIconSize(QAction* action)
{
    const QList<QAction*> sizeActions = {ui->action24, ui->action36, ui->action48, ui->action24_1, ui->action36_1};
    const int choice = sizeActions.indexOf(action);
    if (choice != -1)
        action->setChecked(true);
    // An action that is not in the list counts as choice 0, which means 24 pixels and classic
    // icons outside the dark style.
    const int value = choice == -1 ? 0 : choice;
    const int pixels = pixelsOfChoice(value);
    // The index is stored, not the pixels, so initToolBar() can tell choice 0 from 3 when it next
    // reads the setting.
    VlxSetting::updataKeyValueFromNumSets(ICONSIZE_KEY, value);
    m_iconSize = pixels;
    // The whole array is walked, so the right-hand buttons change size too; roles without a button
    // are null and skipped.
    for (QToolButton* button : m_toolBarButtons)
        if (button)
            button->setFixedSize(pixels, pixels);
    // Called after the buttons have their new size, so the bar's icon size and the icon set follow
    // the same choice.
    setShoctIcon(value, pixels);
}
