#pragma once
// The line engine of the universal file process: one listed file at a time,
// read in 10 MiB chunks cut after their last line feed, decoded in the file's
// encoding and handed to the operation line by line or chunk by chunk; what
// the operation writes goes to the work file, a part file or the run's result
// file in the output encoding with one byte-order mark.
//
// Nothing is lost on the way: bytes that are not valid in the file's encoding,
// text the output encoding cannot hold, an output that cannot be made and a
// failed write all stop the file, and the outputs made for it are removed
// (the work file with them, so the listed file stays as it was).
#include "tools/linework.h"

#include <QByteArray>
#include <QStringList>
#include <vector>

class LineProcessor {
public:
    using Callback = std::function<int(QString& text, int operation, CallBack_Para* state)>;

    explicit LineProcessor(LineHooks hooks);
    ~LineProcessor();
    LineProcessor(const LineProcessor&) = delete;
    LineProcessor& operator=(const LineProcessor&) = delete;

    // Processes work.sourcePath (the back pass of 0 reads work.outputPath), whose
    // bytes are in code. Returns the lines handed over (0 for the operations
    // that take whole chunks), or -1 when the file was not processed completely.
    // An operation that rewrites the listed file leaves its new content in
    // work.output; the caller puts it in place.
    qint64 process(Work_Para& work, int operation, CODE_ID code, const Callback& callback);

    // The write step: text to the state's output, the mark with the first write.
    void write(CallBack_Para* state, const QString& text);
    void write(CallBack_Para* state, const QChar* text, int length);
    // The next-part step of the splits: the current part is complete; the
    // next one is made when text is written to it.
    void nextPart(CallBack_Para* state);

    // The name of a part: "%1/%2-%3.%4" of the source's folder, base name, part
    // number and suffix (without the dot when the source has no suffix).
    static QString partPath(const QString& source, int part);

    static QString tr(const char* text);

private:
    bool openPart(CallBack_Para* state);
    bool finishPart(CallBack_Para* state);
    bool prepareOutput(Work_Para& work, int operation, CallBack_Para& state, const QString& readPath);
    bool handLines(CallBack_Para& state, int operation, QString& text, const char* raw, int rawLength,
                   const Callback& callback);
    void fail(const QString& line);
    void removeParts(CallBack_Para& state);

    LineHooks m_hooks;
    QByteArray m_buffer;
    QString m_line;
    std::unique_ptr<TextOutput> m_part;
    QStringList m_finishedParts;
    int m_operation = 0;
    qint64 m_splitBytes = 0;
    bool m_failed = false;
    bool m_cancelled = false;
    int m_sincePoll = 0;
};
