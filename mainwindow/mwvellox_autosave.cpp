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
// The view's text-change count when its copy was last written.
const char* const kCopiedAt = "autosavedat";
// Set while the copy of a view fails, so the failure is told once.
const char* const kCopyFailed = "autosavefailed";

QString autoSaveCopyPath(const QString& name)
{
    QString path = QString("%1/tmp_%2").arg(getGlboalTempSaveDir(), name);
    return getRegularFilePath(path);
}

int textLength(ScintillaEditView* view)
{
    return int(view->execute(QsciScintillaBase::SCI_GETLENGTH));
}

// Edits that keep the length change the text too: the count tells.
bool copyIsBehind(ScintillaEditView* view)
{
    const QVariant at = view->property(kCopiedAt);
    return !at.isValid() || at.toULongLong() != view->textChangeCount();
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
    bool failed = false;
    for (int i = tabs->count() - 1; i >= 0; --i) {
        auto* view = qobject_cast<ScintillaEditView*>(tabs->widget(i));
        if (!view || !getTextChangeProperty(view) || getLazyLoadProperty(view) == 1
            || getDocTypeProperty(view) != TXT_TYPE || !copyIsBehind(view))
            continue;
        if (getFileNewIndexProperty(view) >= 0) {
            failed = !saveNewFileToTempDir(view) || failed;
            continue;
        }
        const QString path = getRegularFilePathProperty(view);
        if (view->isReadOnly() || getReadOnlyProperty(view) || path.isEmpty()
            || QFileInfo(path).size() > kAutoSaveFileLimit)
            continue;
        failed = !writeAutoSaveCopy(view, autoSaveCopyPath(getDirtyTempFileName(path, 1))) || failed;
    }
    if (!failed)
        showMessage(tr("Recurring automatic save of files, completed."), 5000);
}

bool MwVellox::saveNewFileToTempDir(ScintillaEditView* view)
{
    // The untitled name as it is, case and blanks kept.
    return writeAutoSaveCopy(view, autoSaveCopyPath(QFileInfo(getFilePathProperty(view)).fileName()));
}

bool MwVellox::writeAutoSaveCopy(ScintillaEditView* view, const QString& copy)
{
    // The count before the write: an edit made meanwhile is copied next time.
    const quint64 count = view->textChangeCount();
    QString reason;
    const bool written = writeTempCopy(view, copy, &reason);
    // The length at the last pass, for the other readers of "filesize".
    setFileSizeProperty(view, textLength(view));
    if (written) {
        view->setProperty(kCopiedAt, count);
        view->setProperty(kCopyFailed, QVariant());
        return true;
    }
    // Retried at every pass; told once, until a copy succeeds again.
    if (!view->property(kCopyFailed).toBool()) {
        view->setProperty(kCopyFailed, true);
        showMessage(tr("Automatic save of %1 failed: %2").arg(getFilePathProperty(view), reason), 0);
    }
    return false;
}
