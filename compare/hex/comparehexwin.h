#pragma once
// Compares two files byte-wise and shows both as hex dumps side by side: by
// longest common subsequence or byte by byte, range by range for files over
// 10 MiB. A compare is one task on the application-wide thread pool.
#include "compare/binlcsresult.h"

#include <QFutureWatcher>
#include <QMainWindow>
#include <QPointer>
#include <memory>

class MediatorDisplay;
class ProgressWin;
class QsciDisplayWindow;
class Ui_CompareHexWin;
struct ThreadFileCmpParameter_;

class CompareHexWin : public QMainWindow {
    Q_OBJECT
public:
    explicit CompareHexWin(QWidget* parent = nullptr);
    // Preset paths; the caller starts the compare with slot_doCmp.
    CompareHexWin(QString leftPath, QString rightPath, QWidget* parent = nullptr);
    ~CompareHexWin() override;

    // Address margin: 0 dump line numbers, 1 the byte offset of every line.
    void setLineDisplayMode(int mode);

public slots:
    void slot_openLeftFile();
    void slot_openRightFile();
    void slot_doCmp();
    void slot_outMsgCmpMode(int kind, QString text);
    void slot_fileCompareFinish();
    void slot_syncCurScrollValue(int side);
    void slot_syncCurScrollXValue(int side);
    void slot_clearBt(bool checked = false);
    void slot_cmpInfoBt(bool checked = false);
    void slot_cancelCmp();
    void slot_swapBt(bool checked = false);
    void slot_rultBt(bool checked = false);
    void slot_cmpModeChange(int mode, int highlight);
    void slot_reloadBt(bool checked = false);
    void on_preBt();
    void on_nextBt();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    enum CompareKind { CMP_FRESH = 0, CMP_PREVIOUS = 1, CMP_NEXT = 2 };

    void init();
    void doCmp(int kind);
    void openFile(int side);
    void clearStatus();
    void setPath(int side, const QString& path);
    // Both panes: the background of unequal bytes.
    void setHighlight(bool on);
    // Stops a running compare and waits for its task.
    void stopTask();

    std::unique_ptr<Ui_CompareHexWin> ui;
    int m_mode = 0;
    int m_highlight = 0;
    bool m_busy = false;
    int m_swap = 0;
    bool m_hasRange = false;
    qint64 m_leftStart = 0;
    qint64 m_rightStart = 0;
    int m_leftLength = 0;
    int m_rightLength = 0;
    // The files of the last compare started.
    QString m_comparedLeft;
    QString m_comparedRight;
    BinLcsResult_* m_cmpResult = nullptr;
    // The last finished compare, read by the info report.
    BinLcsResult_ m_summary;
    QPointer<ProgressWin> m_progress;
    MediatorDisplay* m_mediator = nullptr;
    QFutureWatcher<ThreadFileCmpParameter_*>* m_watcher = nullptr;
};
