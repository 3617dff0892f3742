// The interface language: the two switches retranslate this window's form,
// rebuild the menus that are made in code and bring every other shown text,
// untitled names included, into the new language.
#include "mainwindow/mwvellox.h"

#include "app/settingkeys.h"
#include "app/vlxsetting.h"
#include "editor/scintillaeditview.h"
#include "mainwindow/draggabletabwidget.h"
#include "mainwindow/filelistview.h"
#include "ui_mwvellox.h"

#include <QApplication>
#include <QRegularExpression>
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
    const QString formerUntitled = tr("New %1");
    if (!m_translator->load(":/parivex_zh.qm"))
        return;
    applyInterfaceLanguage(true, formerUntitled);
}

void MwVellox::slot_changeEnglish()
{
    s_chineseUi = false;
    const QString formerUntitled = tr("New %1");
    // Loading nothing empties the translator.
    m_translator->load(QString());
    applyInterfaceLanguage(false, formerUntitled);
}

void MwVellox::applyInterfaceLanguage(bool chinese, const QString& formerUntitled)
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

    renameUntitledDocuments(formerUntitled);
    // The form gave the title back its own text; the fields made in code
    // still speak the former language.
    if (QWidget* current = ui->editTabWidget->currentWidget()) {
        setWindowTitleMode(getFilePathProperty(current), documentTitleMode(current));
        setCodeBarLabel(getDocTypeProperty(current) == HEX_TYPE ? CODE_NONE
                                                                : CODE_ID(getCodeTypeProperty(current)));
        syncCurDocLexerToMenu(current);
        if (auto* view = qobject_cast<ScintillaEditView*>(current)) {
            int line = 0;
            int index = 0;
            view->getCursorPosition(&line, &index);
            showCaretPosition(view, line, index);
        }
    }
    setZoomLabelValue(100 + 10 * s_zoomValue);
}

void MwVellox::renameUntitledDocuments(const QString& formerPattern)
{
    QString pattern = QRegularExpression::escape(formerPattern);
    pattern.replace(QRegularExpression::escape("%1"), "(\\d+)");
    const QRegularExpression former("^" + pattern + "$");
    DraggableTabWidget* tabs = ui->editTabWidget;
    for (int i = 0; i < tabs->count(); ++i) {
        QWidget* page = tabs->widget(i);
        const QString name = getFilePathProperty(page);
        const QRegularExpressionMatch match = former.match(name);
        if (getFileNewIndexProperty(page) < 0 || !match.hasMatch())
            continue;
        QString renamed = tr("New %1").arg(match.captured(1));
        if (renamed == name || isNewFileNameExist(renamed))
            continue;
        setFilePathProperty(page, renamed);
        tabs->setTabText(i, renamed);
        tabs->setTabToolTip(i, renamed);
        renameRestoredDocument(name, renamed);
        if (m_fileListView)
            m_fileListView->editChangeName(page, name, renamed);
    }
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
