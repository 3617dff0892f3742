#pragma once
// The hash window: the digest of the text typed into its source box (as
// UTF-8) or of a file, in lowercase hexadecimal. Files over 100 MiB are read
// on a worker thread: the pass goes on when the worker reports back, so the
// window (and its owner) may be used or closed meanwhile without a nested
// event loop under their handlers. Every command opens a new window.
#include <QStringList>
#include <QWidget>
#include <atomic>
#include <memory>

class QButtonGroup;
class QCryptographicHash;
class QThread;
class Ui_Md5hashClass;

class Md5hash : public QWidget {
    Q_OBJECT
public:
    explicit Md5hash(QWidget* parent = nullptr);
    ~Md5hash() override;

    // Starts hashing one large file into hash on a worker thread; the pass
    // goes on in largeFileDone. False when no worker could be started.
    bool dealLargeFileInThread(QString path, QCryptographicHash* hash);

signals:
    void information(QString text);

public slots:
    void slot_select();
    void on_hash();
    void on_methodIdChange(int id);
    void on_copyClipboard();
    void on_clear();
    void on_cancel();
    void on_msg(QString text);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void hashText(const QString& text);
    // Hashes the pending files from the next one on, until one needs the worker.
    void hashNextFiles();
    void largeFileDone(const QString& path);
    void endPass();
    QString resultLine(const QString& path, const QString& digest) const;
    void readLargeFile(const QString& path, QCryptographicHash* hash);
    void appendToSource();
    bool refuseWhileBusy();

    std::unique_ptr<Ui_Md5hashClass> ui;
    QButtonGroup* m_methods;
    QStringList m_pending;
    bool m_fileMode = false;
    // The file pass under way: its algorithm, next file and result lines.
    int m_algorithm = 0;
    QString m_algorithmName;
    int m_next = 0;
    QStringList m_results;
    std::unique_ptr<QCryptographicHash> m_largeDigest;
    // 0 idle, 1 running, 2 cancel requested; the worker reads it.
    std::atomic<int> m_runState{0};
    std::atomic<bool> m_workerFailed{false};
    std::unique_ptr<QThread> m_worker;
};
