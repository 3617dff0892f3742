#pragma once
// A file that a huge-file view reads in place, block by block, while other
// programs may cut it short, grow it or write into it. Every read copies the
// bytes into the caller's buffer with pread and is checked: bytes the file no
// longer holds are an error the caller handles, where a mapping of the file
// would end the program.
#include "files/bigfilewriter.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <atomic>

class InPlaceFile {
    Q_DECLARE_TR_FUNCTIONS(InPlaceFile)
public:
    enum Change { UNCHANGED, CUT_SHORT, GREW, REWRITTEN };

    InPlaceFile() = default;
    ~InPlaceFile();
    InPlaceFile(const InPlaceFile&) = delete;
    InPlaceFile& operator=(const InPlaceFile&) = delete;

    // Opens read-only and remembers the file as it is now.
    bool open(const QString& path);
    void close();
    bool isOpen() const { return m_fd >= 0; }
    int handle() const { return m_fd; }
    const QString& path() const { return m_path; }
    // Of the file when it was opened.
    const BigFileWriter::Stamp& stamp() const { return m_opened; }
    qint64 size() const { return m_opened.size; }
    // What the open file holds now; -1 when that cannot be told.
    qint64 sizeNow() const;

    // Exactly length bytes from offset; false when the file no longer holds
    // them all or cannot be read.
    bool read(qint64 offset, qint64 length, char* into) const;
    bool read(qint64 offset, int length, QByteArray& into) const;

    // How the open file differs from what was opened.
    Change change() const;
    // For the user: which file changed on disk and how, or why it could not be read.
    QString changeText() const;
    // True for the first caller only, so that a view tells the user once.
    bool claimReport() { return !m_reported.exchange(true); }

private:
    int m_fd = -1;
    QString m_path;
    BigFileWriter::Stamp m_opened;
    std::atomic<bool> m_reported{false};
};
