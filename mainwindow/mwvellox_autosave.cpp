// Autosave: at every interval the text of each modified document of the
// window goes to a copy in the temporary folder; the documents and their
// files stay as they are.
#include "mainwindow/mwvellox.h"

#include "app/settingkeys.h"
#include "app/vlxhelpers.h"
#include "app/vlxsetting.h"
#include "editor/scintillaeditview.h"
#include "files/tempfolder.h"
#include "mainwindow/draggabletabwidget.h"
#include "ui_mwvellox.h"

#include <QFileInfo>
#include <QTimer>
#include <QToolButton>

namespace {

// Bigger files are left out, so a pass stays short.
constexpr qint64 kAutoSaveFileLimit = 1024 * 1024;
constexpr int kDefaultMinutes = 3;

QString autoSaveCopyPath(const QString& name)
{
    QString path = QString("%1/tmp_%2").arg(getGlboalTempSaveDir(), name);
    return getRegularFilePath(path);
}

int textLength(ScintillaEditView* view)
{
    return int(view->execute(QsciScintillaBase::SCI_GETLENGTH));
}

} // namespace

void MwVellox::slot_autoSaveFile(bool on)
{
    if (!m_autoSaveTimer) {
        m_autoSaveTimer = new QTimer(this);
        connect(m_autoSaveTimer, &QTimer::timeout, this, &MwVellox::slot_timerAutoSave);
    }
    if (on == m_autoSaveTimer->isActive())
        return;
    if (on) {
        const int minutes = VlxSetting::getKeyValueFromNumSets(AUTOSAVE_KEY);
        m_autoSaveTimer->start((minutes < 1 ? kDefaultMinutes : minutes) * 60000);
        showMessage(tr("Cycle autosave on ..."), 10000);
    } else {
        m_autoSaveTimer->stop();
        showMessage(tr("Cycle autosave off ..."), 10000);
    }
    if (QToolButton* button = m_toolBarButtons[TB_AUTO_SAVE])
        button->setChecked(on);
}

void MwVellox::setCycleAutoSave(int minutes)
{
    slot_autoSaveFile(minutes > 0);
}

void MwVellox::slot_timerAutoSave()
{
    if (m_funStatus & (1u << FUN_PLUGIN_BUSY))
        return;
    DraggableTabWidget* tabs = ui->editTabWidget;
    for (int i = tabs->count() - 1; i >= 0; --i) {
        auto* view = qobject_cast<ScintillaEditView*>(tabs->widget(i));
        if (!view || !getTextChangeProperty(view) || getLazyLoadProperty(view) == 1
            || getDocTypeProperty(view) != TXT_TYPE)
            continue;
        if (getFileNewIndexProperty(view) >= 0) {
            if (getFileSizeProperty(view) != textLength(view))
                saveNewFileToTempDir(view);
            continue;
        }
        const QString path = getRegularFilePathProperty(view);
        if (view->isReadOnly() || getReadOnlyProperty(view) || path.isEmpty()
            || QFileInfo(path).size() > kAutoSaveFileLimit || getFileSizeProperty(view) == textLength(view))
            continue;
        // A failed copy is retried only once the length changes again.
        writeTempCopy(view, autoSaveCopyPath(getDirtyTempFileName(path, 1)));
        setFileSizeProperty(view, textLength(view));
    }
    showMessage(tr("Recurring automatic save of files, completed."), 5000);
}

void MwVellox::saveNewFileToTempDir(ScintillaEditView* view)
{
    // The untitled name as it is, case and blanks kept.
    writeTempCopy(view, autoSaveCopyPath(QFileInfo(getFilePathProperty(view)).fileName()));
    setFileSizeProperty(view, textLength(view));
}
