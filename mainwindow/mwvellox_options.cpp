// Options read when a window is finished, the application font, the options
// window and its changes, the editing component's keys and the skin record.
#include "mainwindow/mwvellox.h"

#include "app/settingkeys.h"
#include "app/vlxsetting.h"
#include "editor/scintillaeditview.h"
#include "files/tempfolder.h"
#include "find/findwin.h"
#include "mainwindow/draggabletabwidget.h"
#include "mainwindow/dirlistview.h"
#include "mainwindow/filelistview.h"
#include "options/optionsview.h"
#include "options/shortcutkeymgr.h"
#include "qscicommandsetext.h"
#include "qsciscintillaext.h"
#include "ui_mwvellox.h"

#include <Qsci/qscicommandset.h>

#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QStatusBar>
#include <QTabBar>

#include <memory>

// Moves stored settings into the static values that windows and editors share, and applies changes
// made in the options window to what is already open. Numeric options go straight into statics of
// ScintillaEditView and MwVellox, while the font is kept as a description string and parsed when
// it is applied. The options window reports back through signals, whose slots walk the open tabs
// or widgets. The tab slot takes its values from the statics, so these have to be updated before
// the signal is sent.
static const QString BUILTIN_FONT = "HarmonyOS Sans SC,10,-1,5,50,0,0,0,0,0,Regular";

void MwVellox::initVelloxSqlOptions()
{
    ScintillaEditView::s_tabLens = VlxSetting::getKeyValueFromNumSets(TABLENS_KEY);
    ScintillaEditView::s_noUseTab = VlxSetting::getKeyValueFromNumSets(TABNOUSE_KEY) == 1;
    int maxSize = VlxSetting::getKeyValueFromNumSets(MAXTSIZE_KEY);
    // Sizes outside 10 to 200 fall back to the upper limit, not to the nearest bound: 150 stays
    // 150, but both 9 and 201 become 200.
    ScintillaEditView::s_bigTextSize = maxSize < 10 || maxSize > 200 ? 200 : maxSize;
    s_restoreLastFile = VlxSetting::getKeyValueFromNumSets(RESTORE_KEY);
    s_restoreLastDir = VlxSetting::getKeyValueFromNumSets(RSDIR_KEY);
    s_askSaveWhenClose = VlxSetting::getKeyValueFromNumSets(ASKSAVE_KEY) == 1;
    s_notifyOutsideMidy = VlxSetting::getKeyValueFromNumSets(NOTIFY_KEY, 1);
}

void MwVellox::setAppFont()
{
    // Only the main window reads the stored font: a sub window made later
    // takes the font as it stands, which may be one chosen since and stored
    // only at exit.
    if (m_isMainWindow) {
        s_appFont = VlxSetting::getKeyValueFromSets(APPFONT_KEY);
        // Nothing stored yet: the built-in description is used, which the check further down then
        // recognises and leaves unapplied.
        if (s_appFont.isEmpty())
            s_appFont = BUILTIN_FONT;
    }
    // The built-in description stands for no font of our own.
    if (s_appFont.startsWith("HarmonyOS Sans SC,10"))
        return;
    QFont font;
    // A description that does not parse leaves the fonts as they are.
    if (font.fromString(s_appFont))
        doAppFontChange(font);
}

void MwVellox::loopSetWidgetFont(QWidget* widget, QFont& font)
{
    // The search goes through all levels below the widget but leaves out the widget itself, so a
    // caller that wants it changed as well has to set its font separately.
    for (QWidget* child : widget->findChildren<QWidget*>())
        child->setFont(font);
}

void MwVellox::doAppFontChange(QFont& font)
{
    setFont(font);
    ui->vx_mainmenu->setFont(font);
    loopSetWidgetFont(ui->vx_mainmenu, font);
    ui->vx_statusBar->setFont(font);
    // A label that does not exist is skipped, so the font can be applied to a window that lacks
    // some of them.
    for (QWidget* part : std::initializer_list<QWidget*>{m_codeStatusLabel, m_lineEndLabel, m_lineNumLabel,
                                                         m_langDescLabel, m_zoomLabel})
        if (part)
            part->setFont(font);
    ui->editTabWidget->tabBar()->setFont(font);
    // The editing views keep the fonts of their styles.
    if (m_dockFileListWin && m_fileListView)
        loopSetWidgetFont(m_fileListView, font);
    if (m_dockDirListWin && m_dirListView)
        loopSetWidgetFont(m_dirListView, font);
}

void MwVellox::on_appFontChange(QFont& font)
{
    // The find window is a separate widget that doAppFontChange does not reach, so it is told to
    // adjust itself once the new font is in place.
    doAppFontChange(font);
    if (m_pFindWin)
        m_pFindWin->adjustFont();
}

void MwVellox::syncCurSkinToMenu(int skin)
{
    s_curStyleId = skin;
}

void MwVellox::slot_options()
{
    // A window that is still open is shown again instead of being built twice. It deletes itself
    // on close, so this test relies on the pointer being null afterwards.
    if (!m_optionsView) {
        m_optionsView = new OptionsView(this, this);
        m_optionsView->setWindowFlag(Qt::Window);
        m_optionsView->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_optionsView, &OptionsView::sendTabFormatChange, this, &MwVellox::slot_tabFormatChange);
        connect(m_optionsView, &OptionsView::signAppFontChange, this, &MwVellox::on_appFontChange);
        registerEscKeyShort(m_optionsView, false);
        m_optionsView->adjustFont();
    }
    m_optionsView->show();
    adjustWInPos(m_optionsView, 0);
}

void MwVellox::slot_tabFormatChange(bool tabWidthChanged, bool useTabsChanged)
{
    QTabWidget* tabs = ui->editTabWidget;
    for (int i = tabs->count() - 1; i >= 0; --i) {
        // Tabs that hold no text view give null here and are passed over.
        ScintillaEditView* view = textViewOf(tabs->widget(i));
        if (!view)
            continue;
        // The flags say which setting changed; the new values come from the shared statics. The
        // second one is stored negated, so s_noUseTab true means indenting with spaces.
        if (tabWidthChanged)
            view->execute(QsciScintillaBase::SCI_SETTABWIDTH, static_cast<unsigned long>(ScintillaEditView::s_tabLens));
        if (useTabsChanged)
            view->setIndentationsUseTabs(!ScintillaEditView::s_noUseTab);
    }
}

// Gives an editing command a new key in the open text documents and stores the resulting key set.
// Each editor has its own command set, so the change is repeated for each one.
bool MwVellox::modifyQsciEditShutkey(int command, int key)
{
    const auto rebind = [command, key](QsciCommandSet* commands) {
        // A command number the set does not know gives null and changes nothing.
        if (QsciCommand* found = commands->find(static_cast<QsciCommand::Command>(command)))
            found->setKey(key);
    };
    QsciCommandSet* last = nullptr;
    QTabWidget* tabs = ui->editTabWidget;
    for (int i = 0; i < tabs->count(); ++i) {
        auto* view = qobject_cast<QsciScintillaExt*>(tabs->widget(i));
        if (getDocTypeProperty(tabs->widget(i)) != TXT_TYPE || !view)
            continue;
        rebind(view->standardCommands());
        last = view->standardCommands();
    }
    // One set is enough for storing: the same change went into each of them, so the last one
    // visited stands for the rest.
    if (last)
        return QsciCommandSetExt::saveUserDefQsciShutkey(last);
    // No text document: a view of its own carries the stored keys.
    QsciScintillaExt scratch;
    // The scratch editor lives until the method returns, so its command set is still valid while
    // it is being saved.
    rebind(scratch.standardCommands());
    return QsciCommandSetExt::saveUserDefQsciShutkey(scratch.standardCommands());
}

void MwVellox::cleanTempFolder()
{
    cleanNewTempFile(restoredSessionCopies());
}

void MwVellox::slot_shortcutManager()
{
    // No member keeps this pointer: each call makes a new manager, which frees itself when it is
    // closed.
    auto* manager = new ShortcutKeyMgr(this);
    manager->setAttribute(Qt::WA_DeleteOnClose);
    registerEscKeyShort(manager, true);
    manager->show();
    adjustWInPos(manager, 0);
}
