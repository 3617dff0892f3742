#pragma once
// The universal file process window: one line operation at a time over a
// list of files (delete, modify, merge, split, add, extract), and a tab that
// tries a regular expression on the current document. The user lists files
// and folders, lets their encodings be scanned on the thread pool, checks
// the files to process, picks a tab and a mode and starts the work; the log
// under the list tells what happened to each file.
//
// The implementation is split by concern: the window and its modes
// (duvazuvu.cpp), the file list and the encoding scan (duvazuvu_list.cpp),
// the line engine's members (duvazuvu_engine.cpp), the runs
// (duvazuvu_runs.cpp) and the regular-expression tab (duvazuvu_retest.cpp).
// While a scan or a run goes on, the list, the modes and the inputs cannot
// change and the window cannot close.
#include "compare/dir/fileattrinode.h"
#include "tools/encodethreadparameter.h"
#include "tools/lineprocessor.h"
#include "tools/linerun.h"

#include <QFuture>
#include <QList>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>

class QEventLoop;
class QMenu;
class QRegularExpression;
class QTreeWidgetItem;
class Ui_DuvazUvu;
class VlxHost;

class DuvazUvu : public QWidget {
    Q_OBJECT
public:
    // The parent is the editor window whose documents the regular-expression tab searches.
    explicit DuvazUvu(QWidget* parent);
    ~DuvazUvu() override;

    using EncodeTask = std::function<EncodeThreadParameter_*(EncodeThreadParameter_*)>;

    // The operation the work button starts, and the listed entries in the order runs take them.
    int operation() const { return operationCode; }
    const QList<fileAttriNode_>& listedFiles() const { return fileList; }

    // The file list (duvazuvu_list.cpp).
    void addFile(QStringList& paths);
    int loadDir(QString folder);
    int allfile(QTreeWidgetItem* top, QString folder);
    // mode 0 after adding a folder (files not scanned yet), 1 from Scan EnCode and after adding files.
    void scanCode(int mode);
    QFuture<EncodeThreadParameter_*> checkFileCode(QString path, QTreeWidgetItem* row);
    QFuture<EncodeThreadParameter_*> commitTask(EncodeTask task, EncodeThreadParameter_* record);

    // The line engine (duvazuvu_engine.cpp): one listed file; the lines handed over or -1.
    qint64 readFileProcessLine(Work_Para& work, const LineProcessor::Callback& callback);
    int dealOneLine(QString& text, int operation, CallBack_Para* state);
    // The backup of a file the run rewrites; false when it could not be made
    // fresh (the file is then skipped).
    bool createBackFile(QString path);
    bool copyLargeFileInThread(QString source, QString target);

    // The runs (duvazuvu_runs.cpp).
    void batchProcessLine();
    void batchDelFrontBackLine();

public slots:
    void on_addFile();
    void on_addDirs();
    void on_up(bool checked = false);
    void on_down(bool checked = false);
    void on_scanEncode();
    void on_selectAll();
    void on_selectNone();
    void on_delSelLine();
    void on_clear();
    void on_batchDelRowModeChange(int index);
    void on_batchDelTextModeChange(int index);
    void on_mergeFileModeChange(int index);
    void on_splitFileModeChange(int index);
    void on_addExtracModeChange(int index);
    void on_tabChange(int index);
    void on_selectFile();
    void on_doWork();
    void on_cancel();
    void on_itemClicked(QTreeWidgetItem* item, int column);
    void on_reTestFindNext();
    void slot_scanFileCode();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void log(const QString& line);
    void logOn(const QString& text);
    // Lets pending events in; true once the user cancelled.
    bool pollCancel();
    void logPatternError(const QRegularExpression& pattern);
    // busy with the controls that change the list, the mode or the inputs disabled.
    void setBusy(bool on);
    void showTip(const QString& text);
    void moveCurrentRow(int step);
    // fileList in the order the list shows.
    void reorderFileList();
    QTreeWidgetItem* addFileRow(QTreeWidgetItem* parent, const QString& path);
    // The listed files as the run sees them when it starts.
    QVector<LineRunEntry> runEntries() const;
    LineRun::Hooks runHooks();
    // Fills the record from the form; false (and logged) when it is refused.
    bool buildRecord(Work_Para& work);

    std::unique_ptr<Ui_DuvazUvu> ui;
    QList<fileAttriNode_> fileList;
    int operationCode = LINE_DEL_KEYWORD;
    int busy = 0;
    std::atomic<int> cancelRequested{0};
    int scanSubmitted = 0;
    int scanFinished = 0;
    QMenu* itemMenu = nullptr;
    VlxHost* mainWindow = nullptr;
    int runCount = 0;

    LineProcessor m_engine;
    QEventLoop* m_scanWait = nullptr;
    int m_scanLogged = 0;
};
