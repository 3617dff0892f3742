/*
 * Gathers text, encodes it in batches and writes it either to a new descriptor or through a
 * FileReplacer; whether m_replacer is set decides the route everywhere. write() fills m_pending,
 * flush() encodes it, and writeBytes() advances m_written, the offset that checkpoint() and
 * rollback() work with. Output ends in finish() or discard(), and the destructor discards whatever
 * reached neither.
 */
#include "tools/textoutput.h"

#include "app/fdio.h"
#include "tools/filereplacer.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Text is encoded and written once this much has gathered.
constexpr int kBatchChars = 1 << 20;

QString tr(const char* text)
{
    return QCoreApplication::translate("TextOutput", text);
}

QString reasonOf(const QString& path, int code)
{
    // Both arguments go into one arg() call, so a path that itself contains "%2" is not expanded
    // again.
    return QString("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(code)));
}

} // namespace

TextOutput::TextOutput(const QString& path, CODE_ID code)
    : m_path(path)
    , m_code(code)
{
}

TextOutput::~TextOutput()
{
    if (!m_finished)
        discard();
}

std::unique_ptr<TextOutput> TextOutput::createNew(const QString& path, CODE_ID code, QString* error)
{
    // O_EXCL makes the open fail if anything already stands at the path, a symbolic link included.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          0666);
    if (fd < 0) {
        if (error)
            *error = reasonOf(path, errno);
        return nullptr;
    }
    std::unique_ptr<TextOutput> out(new TextOutput(path, code));
    out->m_fd = fd;
    return out;
}

std::unique_ptr<TextOutput> TextOutput::replacing(const QString& path, CODE_ID code, QString* error)
{
    std::unique_ptr<TextOutput> out(new TextOutput(path, code));
    out->m_replacer = std::make_unique<FileReplacer>(path);
    if (!out->m_replacer->begin(error)) {
        // Dropped before out is destroyed, so the destructor's discard() finds neither a replacer
        // nor a descriptor and leaves the path alone.
        out->m_replacer.reset();
        return nullptr;
    }
    return out;
}

QString TextOutput::writtenPath() const
{
    return m_replacer ? m_replacer->tempPath() : m_path;
}

void TextOutput::write(const QString& text, bool mark)
{
    write(text.constData(), text.size(), mark);
}

void TextOutput::write(const QChar* text, int length, bool mark)
{
    if (failed())
        return;
    if (mark)
        m_markPending = true;
    m_pending.append(text, length);
    if (m_pending.size() >= kBatchChars)
        flush();
}

bool TextOutput::flush()
{
    if (failed())
        return false;
    // A pending mark alone is still written, so an output with empty text can carry its byte-order
    // mark.
    if (m_pending.isEmpty() && !m_markPending)
        return true;
    QByteArray bytes;
    int lost = 0;
    // On failure the gathered text and the pending mark stay in place until rollback() clears
    // them.
    if (!Encode::tranUNICODEToStr(m_code, m_pending, bytes, m_markPending, &lost)) {
        m_error = tr("%1 characters cannot be written in %2 and would be lost.")
                      .arg(lost)
                      .arg(Encode::getCodeNameById(Encode::unitCode(m_code)));
        return false;
    }
    m_pending.clear();
    m_markPending = false;
    return writeBytes(bytes);
}

bool TextOutput::writeBytes(const QByteArray& bytes)
{
    if (m_replacer) {
        QString reason;
        if (!m_replacer->write(bytes.constData(), bytes.size(), &reason)) {
            m_error = reason;
            return false;
        }
    } else if (const int code = writeAllAt(m_fd, bytes.constData(), bytes.size(), m_written)) {
        m_error = reasonOf(m_path, code);
        return false;
    }
    // Advanced only after the whole batch succeeded; bytes of a batch that failed halfway are not
    // counted.
    m_written += bytes.size();
    return true;
}

bool TextOutput::isEmpty() const
{
    return m_written == 0 && m_pending.isEmpty() && !m_markPending;
}

bool TextOutput::checkpoint()
{
    if (!flush())
        return false;
    // Taken after the flush, so text gathered earlier lies before the mark.
    m_checkpoint = m_written;
    return true;
}

bool TextOutput::rollback()
{
    m_pending.clear();
    m_markPending = false;
    m_error.clear();
    QString reason;
    // With the checkpoint at 100 and 140 bytes written, the file is cut back to 100. Without any
    // checkpoint the mark is 0 and the file is emptied.
    if (m_replacer ? !m_replacer->truncate(m_checkpoint, &reason) : ::ftruncate(m_fd, m_checkpoint) != 0) {
        m_error = m_replacer ? reason : reasonOf(m_path, errno);
        return false;
    }
    m_written = m_checkpoint;
    return true;
}

bool TextOutput::finish(QString* error)
{
    auto failWith = [&](const QString& reason) {
        if (error)
            *error = reason;
        discard();
        return false;
    };
    if (!flush())
        return failWith(m_error);
    if (m_replacer) {
        QString reason;
        if (!m_replacer->commit(&reason))
            return failWith(reason);
    } else {
        UniqueFd fd(m_fd);
        // The local UniqueFd owns the descriptor from here, so discard() must not close it again.
        // discard() then skips its unlink too, which is why the failure branch below removes the
        // new file itself.
        m_fd = -1;
        int code = syncAndClose(fd);
        if (code == 0)
            code = syncFolderOf(m_path);
        if (code != 0) {
            ::unlink(QFile::encodeName(m_path).constData());
            return failWith(reasonOf(m_path, code));
        }
    }
    m_finished = true;
    return true;
}

void TextOutput::discard()
{
    // Set first in both routes, so the destructor does not discard a second time.
    m_finished = true;
    if (m_replacer) {
        m_replacer->abort();
        return;
    }
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
        ::unlink(QFile::encodeName(m_path).constData());
    }
}
