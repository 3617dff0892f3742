// The interface language: the two switches retranslate this window's form
// and rebuild the menus that are made in code.
#include "mainwindow/mwvellox.h"

#include "app/settingkeys.h"
#include "app/vlxsetting.h"
#include "ui_mwvellox.h"

#include <QApplication>
#include <QTranslator>

// True while the interface is Chinese.
static bool s_chineseUi = false;

int getWrapMode()
{
    return s_chineseUi ? 2 : 1;
}

void MwVellox::slot_changeChinese()
{
    s_chineseUi = true;
    if (!m_translator->load(":/parivex_zh.qm"))
        return;
    applyInterfaceLanguage(true);
}

void MwVellox::slot_changeEnglish()
{
    s_chineseUi = false;
    // Loading nothing empties the translator.
    m_translator->load(QString());
    applyInterfaceLanguage(false);
}

void MwVellox::applyInterfaceLanguage(bool chinese)
{
    // Lookups fall through an empty translator to those installed earlier:
    // another window's Chinese catalogue would keep this window Chinese.
    if (!chinese && s_velloxInstances)
        for (MwVellox* window : *s_velloxInstances)
            if (window != this)
                QCoreApplication::removeTranslator(window->m_translator);
    QCoreApplication::installTranslator(m_translator);
    ui->retranslateUi(this);
    // The form's texts bring back the form's keys; a window already bound keeps the user's.
    if (!m_commandShortcuts.isEmpty())
        setUserDefShortcutKey();

    const int langs = chinese ? 1 : 2;
    if (m_interfaceLang != langs) {
        m_interfaceLang = langs;
        VlxSetting::updataKeyValueFromNumSets(LANGS_KEY, langs);
    }

    if (m_funStatus & (1u << FUN_TOOL_MENU_LOADED))
        rebuildToolMenus();
}

void MwVellox::rebuildToolMenus()
{
    destroyAllPluginModule();
    ui->menuPlugin->clear();
    ui->menuPlugin->addAction(ui->actionPlugin_Manager);
    ui->menuTools->clear();
    ui->menuTools->addAction(ui->actionMd5_Sha);
    ui->menuTools->addAction(ui->actionBase64_Url);
    ui->menuTools->addAction(ui->actionBig_File_Process);
    ui->menuTools->addAction(ui->actionUniversal_file_process);
    setFunBitStatus(FUN_TOOL_MENU_LOADED, false);
    slot_dynamicLoadToolMenu();
}
