#pragma once
// The batch encoding conversion window: lists a folder tree, finds the
// encoding of every file whose extension passes the chosen filter, and on
// "start" rewrites each listed file whose encoding differs from the chosen
// one. Finding an encoding and converting a file are pool tasks, one per file
// (EncodeFileTask); the window starts them, never holding more than a bounded
// number of bytes in conversions at once, and takes their results on the GUI
// thread. While it walks, scans or converts it cannot close.
#include "compare/dir/fileattrinode.h"
#include "tools/encodethreadparameter.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QSet>
#include <QWidget>
#include <functional>
#include <memory>

class QEventLoop;
class QMenu;
class QTreeWidgetItem;
class Ui_EncodeConvert;

class EncodeConvert : public QWidget {
    Q_OBJECT
public:
    explicit EncodeConvert(QWidget* parent = nullptr);
    ~EncodeConvert() override;

    using EncodeTask = std::function<EncodeThreadParameter_*(EncodeThreadParameter_*)>;

    void loadDir(QString path);
    int allfile(QTreeWidgetItem* root, QString path);
    // Whether a suffix passes the extension choice at position.
    bool isSupportExt(int position, const QString& suffix) const;
    void scanFileCode();
    QFuture<EncodeThreadParameter_*> checkFileCode(QString path, QTreeWidgetItem* row);
    QFuture<EncodeThreadParameter_*> convertFileCode(QString path, QTreeWidgetItem* row);
    QFuture<EncodeThreadParameter_*> commitTask(EncodeTask task, EncodeThreadParameter_* record);

    // Rewrites one file from one encoding into another: to on success, -2 on
    // failure (the reason in error); flag -1 for a file too large.
    static CODE_ID convertFileToCode(QString& path, CODE_ID from, CODE_ID to, int& flag, QString* error = nullptr);
    // The encoding of a position of the target list; -2 outside it.
    static CODE_ID getComboBoxCode(int index);

public slots:
    void slot_scanFileCode();
    void slot_userDefineExt();
    void on_changeExt(int index);
    void on_showOnlyConvertibleItem(int state);
    void on_delSelLine();
    void slot_selectFile();
    void slot_startConvert();
    void slot_convertFileFinish();
    void slot_itemClicked(QTreeWidgetItem* item, int column);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void log(const QString& line);
    void setBusy(bool on);
    // Lists the folder, scans it and applies the show-only filter.
    void listFolder(const QString& path);
    // Waits in the event loop until every task started has reported.
    void waitForTasks();
    void reportProgress(const char* text);

    std::unique_ptr<Ui_EncodeConvert> ui;
    QList<fileAttriNode_> m_list;
    QString m_folderPath;
    int m_started = 0;
    int m_finished = 0;
    int m_failed = 0;
    int m_tooLarge = 0;
    int m_nextUserPosition = 3;
    bool m_busy = false;
    QList<QSet<QString>> m_userExtensions;
    QMenu* m_itemMenu = nullptr;

    // Bytes of the files being converted, by their watchers.
    QHash<QObject*, qint64> m_inFlight;
    qint64 m_bytesInFlight = 0;
    QEventLoop* m_wait = nullptr;
    int m_logged = 0;
};
