#pragma once
// Text written to one output file of the batch tools in one encoding, with
// its byte-order mark once at the start. Text is gathered and encoded in
// batches; every write is checked, and text the encoding cannot hold is a
// failure, never written lossy. The first failure sticks: later writes are
// dropped and failed() tells, with the reason in error().
//
// An output is either a new file, created exclusively so that nothing that
// stands at its path is written over, or the new content of a user's file,
// which takes the file's place only when finish() succeeds (FileReplacer).
// One that is not finished is removed when it goes.
#include "files/encode.h"

#include <QString>
#include <memory>

class FileReplacer;

class TextOutput {
public:
    static std::unique_ptr<TextOutput> createNew(const QString& path, CODE_ID code, QString* error);
    static std::unique_ptr<TextOutput> replacing(const QString& path, CODE_ID code, QString* error);
    ~TextOutput();
    TextOutput(const TextOutput&) = delete;
    TextOutput& operator=(const TextOutput&) = delete;

    // Gathers text; with mark the encoding's byte-order mark goes first.
    void write(const QString& text, bool mark);
    void write(const QChar* text, int length, bool mark);
    // Encodes and writes what is gathered.
    bool flush();
    bool failed() const { return !m_error.isEmpty(); }
    QString error() const { return m_error; }
    // Whether any byte or mark has been written or gathered since the output was made.
    bool isEmpty() const;

    // A mark in what is written: rollback() cuts the file back to it and
    // drops what was gathered since, clearing a failure of the text in between.
    bool checkpoint();
    bool rollback();

    // Flushes, syncs and closes; a replacement then takes the user's file's place.
    bool finish(QString* error);
    // Removes what was written (the new file or the temporary).
    void discard();

    QString path() const { return m_path; }
    // The file written now: the temporary of a replacement.
    QString writtenPath() const;
    CODE_ID code() const { return m_code; }

private:
    TextOutput(const QString& path, CODE_ID code);
    bool writeBytes(const QByteArray& bytes);

    QString m_path;
    CODE_ID m_code;
    int m_fd = -1;                           // a new file
    std::unique_ptr<FileReplacer> m_replacer; // or a replacement
    qint64 m_written = 0;
    qint64 m_checkpoint = 0;
    QString m_pending;
    bool m_markPending = false;
    bool m_finished = false;
    QString m_error;
};
