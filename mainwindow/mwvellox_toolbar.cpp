// The toolbar of a window, the view options it shows and the exclusive
// action groups of the form.
#include "mainwindow/mwvellox.h"

#include "app/settingkeys.h"
#include "app/vlxsetting.h"
#include "ui_mwvellox.h"

#include <QActionGroup>
#include <QToolBar>
#include <QToolButton>

static void makeGroup(QObject* owner, const QList<QAction*>& actions)
{
    auto* group = new QActionGroup(owner);
    group->setExclusive(true);
    for (QAction* action : actions)
        group->addAction(action);
}

// A plain button of the toolbar, shown by its text until the icon sets exist.
static QToolButton* addToolButton(QToolBar* bar, const QString& tip)
{
    auto* button = new QToolButton(bar);
    button->setToolTip(tip);
    button->setText(tip);
    bar->addWidget(button);
    return button;
}

void MwVellox::initToolBar()
{
    static const int pixelsByChoice[] = {24, 36, 48, 24, 36};
    const int choice = VlxSetting::getKeyValueFromNumSets(ICONSIZE_KEY, 1);
    m_iconSize = choice >= 0 && choice <= 4 ? pixelsByChoice[choice] : 24;

    // The buttons whose state the documents drive; the rest of the toolbar comes with its own work.
    QToolBar* bar = ui->vx_mainToolBar;
    m_saveFile = addToolButton(bar, tr("Save File"));
    connect(m_saveFile, &QToolButton::clicked, this, &MwVellox::slot_actionSaveFile_toggle);
    m_saveAllFile = addToolButton(bar, tr("Save All File"));
    bar->addSeparator();
    m_undo = addToolButton(bar, tr("Undo"));
    connect(m_undo, &QToolButton::clicked, this, &MwVellox::slot_undo);
    m_redo = addToolButton(bar, tr("Redo"));
    connect(m_redo, &QToolButton::clicked, this, &MwVellox::slot_redo);

    s_autoWarp = VlxSetting::getKeyValueFromNumSets(WARP_KEY);
    s_zoomValue = VlxSetting::getKeyValueFromNumSets(ZOOM_KEY);
    if (s_zoomValue < -5 || s_zoomValue > 10) {
        s_zoomValue = 0;
        VlxSetting::updataKeyValueFromNumSets(ZOOM_KEY, 0);
    }
    s_indent = VlxSetting::getKeyValueFromNumSets(INDENT_KEY);
    s_showblank = VlxSetting::getKeyValueFromNumSets(BLANK_KEY);
    ui->actionWrap->setChecked(s_autoWarp != 0);

    makeGroup(this, {ui->actionencode_in_GBK, ui->actionencode_in_uft8, ui->actionencode_in_UTF8_BOM,
                     ui->actionencode_in_UCS_BE_BOM, ui->actionencode_in_UCS_2_LE_BOM, ui->actionBig5,
                     ui->actionShift_JIS});
    makeGroup(this, {ui->actionconver_windows_CR_LF, ui->actionconvert_Unix_LF, ui->actionconvert_Mac_CR});
    makeGroup(this, {ui->action24, ui->action36, ui->action48, ui->action24_1, ui->action36_1});
    makeGroup(this, {ui->actionChinese, ui->actionEnglish});

    ui->actionShowSpaces->setChecked(s_showblank & 1);
    ui->actionshow_end_of_line->setChecked(s_showblank & 2);
    ui->actionShowAll->setChecked(s_showblank == 3);
}
