// Documents of a window: opening a file into a tab, new untitled documents,
// the status-bar messages and the zoom of text views.
#include "mainwindow/mwvellox.h"

#include "app/settingkeys.h"
#include "app/vlxhelpers.h"
#include "app/vlxsetting.h"
#include "bigfile/bigtextrwedit.h"
#include "compare/cmparemode.h"
#include "editor/scintillaeditview.h"
#include "mainwindow/draggabletabwidget.h"
#include "ui_mwvellox.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QSet>
#include <QStatusBar>
#include <QToolButton>

QWidget* MwVellox::newTextTab(const QString& name, int untitledId, const QString& text, int index)
{
    auto* view = new ScintillaEditView(nullptr, 0);
    view->initForMode();
    view->setNoteWidget(this);
    view->setText(text);
    view->setModified(false);
    view->setProperty("type", 1);
    view->setProperty("filePath", name);
    view->setProperty("newfile", untitledId);
    view->setProperty("change", false);
    view->setProperty("openid", 1);

    DraggableTabWidget* tabs = ui->editTabWidget;
    const QString label = untitledId == -1 ? QFileInfo(name).fileName() : name;
    const int at = index < 0 ? tabs->addTab(view, label) : tabs->insertTab(index, view, label);
    tabs->setTabToolTip(at, name);
    tabs->setCurrentIndex(at);
    addFileListView(name, view);
    return view;
}

bool MwVellox::openFile(QString path, int line, int lexerId, int index)
{
    getRegularFilePath(path);
    QFileInfo info(path);
    if (!info.exists()) {
        QApplication::beep();
        QMessageBox::warning(this, tr("Error"), tr("file %1 not exist.").arg(path));
        return false;
    }
    s_lastOpenDirPath = info.absolutePath();

    DraggableTabWidget* tabs = ui->editTabWidget;
    for (int i = 0; i < tabs->count(); ++i) {
        QWidget* page = tabs->widget(i);
        QString tabPath = page->property("filePath").toString();
        if (getRegularFilePath(tabPath) != path)
            continue;
        tabs->setCurrentIndex(i);
        if (auto* view = qobject_cast<ScintillaEditView*>(page)) {
            view->viewport()->setFocus();
            if (line != -1)
                view->setCursorPosition(line - 1, 0);
        }
        showMessage(tr("file %1 already open at tab %2").arg(path).arg(i), 8000);
        return true;
    }

    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        showMessage(tr("File %1 open failed，Is the file locked or is there a disk error !").arg(path), 0);
        return false;
    }
    QString text;
    bool hasErrors = false;
    const CODE_ID code = CmpareMode::scanFileOutPut(file, CODE_DETECT, path, text, hasErrors);

    QWidget* view = newTextTab(path, -1, text, index);
    view->setProperty("code", int(code));
    view->setProperty("lineend", int(Encode::getLineEndFormByText(text)));
    if (line > 0)
        static_cast<ScintillaEditView*>(view)->setCursorPosition(line - 1, 0);
    if (hasErrors)
        showMessage(tr("File %1 open success. But Exist Garbled code !").arg(path), 0);

    // An untouched first untitled document gives way to the opened file.
    if (tabs->count() == 2) {
        QWidget* first = tabs->widget(0);
        if (first->property("newfile").toInt() == 0 && !first->property("change").toBool())
            slot_tabClose(0);
    }
    return true;
}

int MwVellox::getCurEditIndex(int& count)
{
    count = ui->editTabWidget->count();
    return ui->editTabWidget->currentIndex();
}

void MwVellox::slot_actionNewFile_toggle(bool)
{
    QSet<int> used;
    DraggableTabWidget* tabs = ui->editTabWidget;
    for (int i = 0; i < tabs->count(); ++i) {
        QVariant id = tabs->widget(i)->property("newfile");
        if (id.isValid() && id.toInt() >= 0)
            used.insert(id.toInt());
    }
    int id = 0;
    while (used.contains(id))
        ++id;
    QWidget* view = newTextTab(tr("New %1").arg(id), id, QString(), -1);
    view->setProperty("code", int(s_new_file_def_code));
}

void MwVellox::slot_actionOpenFile_toggle(bool)
{
    if (s_lastOpenDirPath.isEmpty())
        s_lastOpenDirPath = VlxSetting::getKeyValueFromDelaySets(LASTDIR_KEY);
    const QStringList paths = QFileDialog::getOpenFileNames(this, QString(), s_lastOpenDirPath);
    for (const QString& path : paths)
        openFile(path, -1, -1, -1);
}

void MwVellox::on_initTabNewOne()
{
    if (ui->editTabWidget->count() != 0)
        return;
    slot_actionNewFile_toggle(false);
    if (m_saveFile)
        m_saveFile->setEnabled(false);
    if (m_saveAllFile)
        m_saveAllFile->setEnabled(false);
}

void MwVellox::showMessage(QString text, int milliseconds)
{
    ui->vx_statusBar->showMessage(text, milliseconds);
}

void MwVellox::zoomto(int step)
{
    VlxSetting::updataKeyValueFromNumSets(ZOOM_KEY, step);
    const int percent = 100 + 10 * step;
    showMessage(tr("Current Zoom Value is %1%").arg(percent));
    setZoomLabelValue(percent);
    DraggableTabWidget* tabs = ui->editTabWidget;
    for (int i = tabs->count() - 1; i >= 0; --i) {
        QWidget* page = tabs->widget(i);
        QsciScintilla* view = nullptr;
        if (page->property("type").toInt() == 2) {
            if (auto* blocks = qobject_cast<BigTextRwEdit*>(page))
                view = blocks->getTextEdit();
        } else if (page->property("type").toInt() == 1) {
            view = qobject_cast<ScintillaEditView*>(page);
        }
        if (view)
            view->zoomTo(step);
    }
}

void MwVellox::setZoomLabelValue(int percent)
{
    if (m_zoomLabel)
        m_zoomLabel->setText(tr("Zoom: %1%").arg(percent));
}

void MwVellox::reOpenQuickTextMode(ScintillaEditView*)
{
}

void MwVellox::on_openFileInMode()
{
}

void MwVellox::on_openDir()
{
}

int MwVellox::asyncRestoreLastFiles()
{
    m_isReadyTabHandle = true;
    return 0;
}
