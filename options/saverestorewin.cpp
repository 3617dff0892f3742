#include "options/saverestorewin.h"

#include "app/appstate.h"
#include "app/importedkeys.h"
#include "app/inifile.h"
#include "app/settingkeys.h"
#include "app/vlxhost.h"
#include "app/vlxsetting.h"
#include "app/widgethelpers.h"
#include "langs/styleset.h"
#include "options/settingscopy.h"
#include "options/settingsfilecheck.h"
#include "ui_saverestorewin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryFile>

namespace {

const QString kExportFolder = QStringLiteral("vlx-settings");
const QString kMainStoreFile = QStringLiteral("vlxsets.ini");

void processEvents()
{
    QCoreApplication::processEvents();
}

// A box of the page with one OK button and, below its text, the reason.
void tell(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
          const QString& reason = QString())
{
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    if (!reason.isEmpty())
        box.setInformativeText(reason);
    box.exec();
}

// The settings files brought in keep their imported entries until the
// restart (ImportedKeys); the two stores take them over themselves.
void holdImportedEntries(const QStringList& written, const QString& folder)
{
    const QStringList stores{folder + QStringLiteral("/vlxsets.ini"), folder + QStringLiteral("/delayset.ini")};
    for (const QString& path : written) {
        if (!path.endsWith(QLatin1String(".ini")) || stores.contains(path))
            continue;
        // Read through a copy: the settings class may keep an earlier parse of the path.
        QTemporaryFile copy;
        QFile file(path);
        if (!copy.open() || !file.open(QIODevice::ReadOnly))
            continue;
        copy.write(file.readAll());
        copy.flush();
        IniFile entries(copy.fileName());
        ImportedKeys::hold(path, entries.allKeys());
    }
}

} // namespace

SaveRestoreWin::SaveRestoreWin(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui_SaveRestoreWinClass)
{
    ui->setupUi(this);
    ui->restoreFile->setChecked(AppState::s_restoreLastFile == 1);
    ui->restoreDir->setChecked(AppState::s_restoreLastDir == 1);
    ui->askSaveWhenClose->setChecked(AppState::s_askSaveWhenClose);
    ui->openfileRecord->setChecked(VlxSetting::getKeyValueFromDelayNumSets(CLEAROPENFILE_KEY, 0) == 1);
    ui->promptOutsideModify->setChecked(AppState::s_notifyOutsideMidy > 0);
    ui->promptWhenAct->setChecked(AppState::s_notifyOutsideMidy == 1);
    ui->direPrompt->setChecked(AppState::s_notifyOutsideMidy == 2);
    const int autosave = VlxSetting::getKeyValueFromNumSets(AUTOSAVE_KEY);
    ui->CycleAutoSave->setChecked(autosave > 0);
    if (autosave > 0)
        ui->cycleSaveTime->setValue(autosave);
    ui->addSystemRightMenu->setEnabled(false);

    connect(ui->toolButton, &QToolButton::clicked, this, &SaveRestoreWin::on_openTempDir);
    connect(ui->pushButton, &QPushButton::clicked, this, &SaveRestoreWin::on_export);
    connect(ui->pushButton_2, &QPushButton::clicked, this, &SaveRestoreWin::on_import);
    connect(ui->addSystemRightMenu, &QPushButton::clicked, this, &SaveRestoreWin::on_addVlxToRightMenu);
}

SaveRestoreWin::~SaveRestoreWin()
{
    save();
}

void SaveRestoreWin::setVelloxWin(QWidget* mainWindow)
{
    m_mainWin = mainWindow;
}

QString SaveRestoreWin::settingsFolder()
{
    return QFileInfo(IniFile::userPath(QStringLiteral("vellox/temp"))).absolutePath();
}

void SaveRestoreWin::save()
{
    auto store = [](bool checked, int& option, const QString& key) {
        const int value = checked ? 1 : 0;
        if (value != option) {
            option = value;
            VlxSetting::updataKeyValueFromNumSets(key, value);
        }
    };
    store(ui->restoreFile->isChecked(), AppState::s_restoreLastFile, RESTORE_KEY);
    store(ui->restoreDir->isChecked(), AppState::s_restoreLastDir, RSDIR_KEY);
    if (ui->askSaveWhenClose->isChecked() != AppState::s_askSaveWhenClose) {
        AppState::s_askSaveWhenClose = ui->askSaveWhenClose->isChecked();
        VlxSetting::updataKeyValueFromNumSets(ASKSAVE_KEY, AppState::s_askSaveWhenClose ? 1 : 0);
    }
    VlxSetting::updataKeyValueFromDelayNumSets(CLEAROPENFILE_KEY, ui->openfileRecord->isChecked() ? 1 : 0);

    const int notify = !ui->promptOutsideModify->isChecked() ? 0 : ui->promptWhenAct->isChecked() ? 1 : 2;
    if (notify != AppState::s_notifyOutsideMidy) {
        AppState::s_notifyOutsideMidy = notify;
        VlxSetting::updataKeyValueFromNumSets(NOTIFY_KEY, notify);
    }

    int minutes = 0;
    if (ui->CycleAutoSave->isChecked()) {
        minutes = ui->cycleSaveTime->value();
        if (minutes > 0)
            VlxSetting::updataKeyValueFromNumSets(AUTOSAVE_KEY, minutes);
    } else if (VlxSetting::getKeyValueFromNumSets(AUTOSAVE_KEY) != 0) {
        VlxSetting::updataKeyValueFromNumSets(AUTOSAVE_KEY, 0);
    }
    // A main window being destroyed is no host any more and is left alone.
    if (VlxHost* host = m_mainWin ? VlxHost::of(m_mainWin) : nullptr)
        host->setCycleAutoSave(minutes);
}

void SaveRestoreWin::on_openTempDir()
{
    // Copies that restored documents still need are known to the editor windows.
    if (VlxHost* host = VlxHost::main())
        host->cleanTempFolder();
    showFileInExplorer(QFileInfo(IniFile::userPath(QStringLiteral("vellox/temp/list"))).absolutePath());
}

QString SaveRestoreWin::chooseFolder()
{
    if (AppState::s_lastOpenDirPath.isEmpty())
        AppState::s_lastOpenDirPath = VlxSetting::getKeyValueFromDelaySets(LASTDIR_KEY);
    return QFileDialog::getExistingDirectory(this, tr("Open Directory"), AppState::s_lastOpenDirPath,
                                             QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
}

void SaveRestoreWin::on_export()
{
    const QString chosen = chooseFolder();
    if (chosen.isEmpty())
        return;
    const QString target = QFileInfo(chosen + QLatin1Char('/') + kExportFolder).absoluteFilePath();
    const QString source = settingsFolder();
    QString reason;
    // Refused before the target folder is made, so that nothing changes.
    if (!areSeparateFolders(source, target, &reason)) {
        tell(this, QMessageBox::Warning, tr("Export Abort"), tr("Exoprt Failed ! Dst dir path is %1 .").arg(target),
             reason);
        return;
    }
    if (!QFileInfo(target).isDir() && !QDir().mkpath(target)) {
        tell(this, QMessageBox::Warning, tr("Export Error"),
             tr("Create Exoprt dir %1 failed, Please check the file path permissions .").arg(target));
        return;
    }
    VlxSetting::realTimeSycSaveSet();
    if (copyDirectoryFiles(source, target, true, &reason, nullptr, processEvents))
        tell(this, QMessageBox::Information, tr("Export Finished"),
             tr("The configuration files has been Export to %1 !").arg(target));
    else
        tell(this, QMessageBox::Warning, tr("Export Abort"), tr("Exoprt Failed ! Dst dir path is %1 .").arg(target),
             reason);
}

void SaveRestoreWin::on_import()
{
    const QString chosen = chooseFolder();
    if (chosen.isEmpty())
        return;
    const QString mainFile = QStringLiteral("%1/%2").arg(chosen, kMainStoreFile);
    if (!QFileInfo::exists(mainFile)) {
        tell(this, QMessageBox::Warning, tr("Import Setting Error"),
             tr("No file %1 were found, this dir may not be a configuration file directory .").arg(mainFile));
        return;
    }
    // The store is not written first: a failed import then changes no file,
    // and unsaved options the import does not bring stay for the next write.
    const QString target = settingsFolder();
    // Read now, so that its keys the import lacks are still known afterwards.
    VlxSetting::vlxDelaySetInit();
    // Every settings file must read as one before any file is replaced.
    const QString mainPath = QDir::cleanPath(QFileInfo(mainFile).absoluteFilePath());
    auto isStore = [&mainPath](const QString& file, QString* error) {
        if (!file.endsWith(QLatin1String(".ini")))
            return true;
        return isSettingsFile(file, file == mainPath ? VERSION_KEY : QString(), error);
    };
    QString reason;
    QStringList written;
    // A failed copy changed no file: there is nothing to reload or restart for.
    if (!copyDirectoryFiles(chosen, target, true, &reason, &written, processEvents, isStore)) {
        tell(this, QMessageBox::Warning, tr("Import Failed"), tr("Import from %1 to %2 failed !").arg(chosen, target),
             reason);
        return;
    }
    // Held at once: nothing that runs while the boxes are open may write over them.
    holdImportedEntries(written, target);
    VlxSetting::reloadSetAfterImportSet();
    refreshImportSet();
    tell(this, QMessageBox::Information, tr("Import Finished"),
         tr("The configuration %1 files has been imported !").arg(chosen));
    tell(this, QMessageBox::Information, tr("Restart Vlx"),
         tr("The imported configuration will take effect after Vlx restarting."));
}

void SaveRestoreWin::on_addVlxToRightMenu()
{
}

void SaveRestoreWin::refreshImportSet()
{
    VlxHost* host = m_mainWin ? VlxHost::of(m_mainWin) : nullptr;
    if (!host)
        return;
    StyleSet::reloadGolbalStyleFromSetFile();
    QVector<QString> tags;
    host->getCurUseLexerTags(tags);
    for (const QString& tag : tags)
        host->slot_viewLexerChange(tag);
    host->updateEditorStyle();
}
