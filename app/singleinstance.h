#pragma once
// One instance shows windows: a second start hands its file path to the
// running one through two shared-memory segments and SIGUSR1, then ends.
//
// Window segment "MwVellox" (32 bytes): native id of the window that receives
// hand-overs; "exit" over its first bytes once the event loop has ended.
// Argument segment "vellox" (2048 bytes): the owner's process id, then the
// path as NUL-terminated UTF-8 in the 1020 bytes from offset 4. The receiver
// clears the path after reading it; a writer waits for it to be clear.
#include <QObject>
#include <QSharedMemory>
#include <QString>

class QSocketNotifier;
class QWidget;

// True when the text holds U+FFFD or any surrogate unit (a character outside
// the Basic Multilingual Plane); false for an empty text.
Q_DECL_EXPORT bool isGarbled(const QString& text);

// SIGUSR1 handler: only records the arrival for the GUI thread.
void on_signal(int sig);

class SingleInstance : public QObject {
    Q_OBJECT
public:
    static constexpr int WINDOW_SEGMENT_SIZE = 32;
    static constexpr int ARGUMENT_SEGMENT_SIZE = 2048;
    static constexpr int PATH_OFFSET = 4;
    static constexpr int PATH_FIELD_SIZE = 1020;

    SingleInstance();
    ~SingleInstance() override;

    // Second start: true when a running instance of ours owns the segments.
    bool attachRunning();
    // Hands the text to the running instance; false when it turned out stale
    // (then both segments are detached).
    bool handOver(const QString& text);

    // First instance: creates both segments. False when another start created
    // them meanwhile (test again); with takeOverExisting the existing ones of
    // ours are attached instead. Without usable segments it goes on without.
    bool create(bool takeOverExisting);
    void listen();
    void publish(QWidget* window);
    // End of the event loop: marks the window segment and detaches it.
    void finish();
    QSharedMemory* windowSegment();

    // Takes the path out of a field of PATH_FIELD_SIZE bytes (it need not hold
    // a NUL) and clears the field. UTF-8, or GBK when UTF-8 finds invalid bytes.
    static QString takePathField(char* field);

private slots:
    void slot_handOverArrived();

private:
    void detachAll();
    bool attachOurs(QSharedMemory& segment);

    QSharedMemory m_shared;
    QSharedMemory m_args;
    bool m_foreign = false;
    QSocketNotifier* m_notifier = nullptr;
};
