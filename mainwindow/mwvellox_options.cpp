// Options read when a window is finished, the application font and the skin
// shown in the menu.
#include "mainwindow/mwvellox.h"

#include "app/settingkeys.h"
#include "app/vlxsetting.h"
#include "editor/scintillaeditview.h"
#include "find/findwin.h"

static const QString BUILTIN_FONT = "HarmonyOS Sans SC,10,-1,5,50,0,0,0,0,0,Regular";

void MwVellox::initVelloxSqlOptions()
{
    ScintillaEditView::s_tabLens = VlxSetting::getKeyValueFromNumSets("tablens");
    ScintillaEditView::s_noUseTab = VlxSetting::getKeyValueFromNumSets("tabnouse") == 1;
    int maxSize = VlxSetting::getKeyValueFromNumSets(MAXTSIZE_KEY);
    ScintillaEditView::s_bigTextSize = maxSize < 10 || maxSize > 200 ? 200 : maxSize;
    s_restoreLastFile = VlxSetting::getKeyValueFromNumSets(RESTORE_KEY);
    s_restoreLastDir = VlxSetting::getKeyValueFromNumSets(RSDIR_KEY);
    s_askSaveWhenClose = VlxSetting::getKeyValueFromNumSets(ASKSAVE_KEY) == 1;
    s_notifyOutsideMidy = VlxSetting::getKeyValueFromNumSets(NOTIFY_KEY, 1);
}

void MwVellox::setAppFont()
{
    s_appFont = VlxSetting::getKeyValueFromSets(APPFONT_KEY);
    if (s_appFont.isEmpty())
        s_appFont = BUILTIN_FONT;
    // The built-in description stands for no font of our own.
    if (s_appFont.startsWith("HarmonyOS Sans SC,10"))
        return;
    QFont font;
    if (font.fromString(s_appFont))
        doAppFontChange(font);
}

void MwVellox::doAppFontChange(QFont& font)
{
    setFont(font);
}

void MwVellox::on_appFontChange(QFont& font)
{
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
}

void MwVellox::slot_shortcutManager()
{
}
