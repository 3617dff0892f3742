/*
 * Streams one source file through an operation callback: process() fills a buffer, cuts each chunk
 * after its last line feed, decodes it and hands it over as lines or whole, and the callback
 * answers through write(), which reaches the current TextOutput by way of state->output. Splits
 * swap that output as they go, through openPart(), finishPart() and nextPart(); other operations
 * keep the one prepareOutput() chose. Errors and cancellation set m_failed and m_cancelled, which
 * end the loop, and process() then drops the outputs of the file and returns -1. The members hold
 * the state of one file at a time.
 */
#include "tools/lineprocessor.h"

#include "app/vlxhelpers.h"
#include "tools/linecut.h"
#include "tools/textoutput.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>

namespace {

// Size of the read buffer in bytes. It also bounds the line length: a full buffer without a line
// feed, with more of the file to come, makes process() refuse the file.
constexpr int kChunk = 10485760;
// Progress is logged only for files larger than this.
constexpr qint64 kProgressFrom = 20971520;
// Progress is logged in steps of 10 percent below this size, of 2 percent from here up to
// kFinestSteps, and of 1 percent from there on.
constexpr qint64 kFineSteps = 104857600;
constexpr qint64 kFinestSteps = 524288000;
// Pending events are let in after this many lines.
constexpr int kPollLines = 4096;

// A new operation has to be listed here or in handsChunks(). In neither, the file would still be
// read but its callback would not be called.
bool handsLines(int operation)
{
    switch (operation) {
    case LINE_DEL_FRONT_BACK:
    case LINE_DEL_RANGE:
    case LINE_DEL_ODD:
    case LINE_DEL_EVEN:
    case LINE_DEL_BLANK:
    case LINE_DEL_DUPLICATE:
    case LINE_DEL_KEYWORD:
    case LINE_DEL_BACK_NUM:
    case LINE_DEL_BACK_BLANK:
    case LINE_TO_CRLF:
    case LINE_TO_LF:
    case LINE_SPLIT_PARTS:
    case LINE_SPLIT_LINES:
    case LINE_ADD_LINE:
        return true;
    default:
        return false;
    }
}

// These callbacks see line feeds inside the text and may be called several times for one file;
// work.lastPiece tells them that no more follows.
bool handsChunks(int operation)
{
    return operation == LINE_TEXT || operation == LINE_MERGE || operation == LINE_SPLIT_TEXT
           || operation == LINE_ADD_FILE || operation == LINE_EXTRACT;
}

bool splitsIntoParts(int operation)
{
    return operation == LINE_SPLIT_PARTS || operation == LINE_SPLIT_TEXT || operation == LINE_SPLIT_LINES;
}

// Length of the byte-order mark of code that the bytes begin with, else 0.
int markLength(CODE_ID code, const char* bytes, int length)
{
    if (code != UTF8_BOM && code != UNICODE_LE && code != UNICODE_BE)
        return 0;
    const QByteArray mark = Encode::getEncodeStartFlagByte(code);
    // The length is tested first, so memcmp() does not read past the end of a file shorter than
    // the mark.
    return length >= mark.size() && memcmp(bytes, mark.constData(), size_t(mark.size())) == 0 ? mark.size() : 0;
}

} // namespace

QString LineProcessor::tr(const char* text)
{
    return QCoreApplication::translate("LineProcessor", text);
}

LineProcessor::LineProcessor(LineHooks hooks)
    : m_hooks(std::move(hooks))
{
}

// Defined here, where textoutput.h is included, because destroying m_part needs the complete type.
LineProcessor::~LineProcessor() = default;

QString LineProcessor::partPath(const QString& source, int part)
{
    // completeBaseName() keeps inner dots and suffix() takes only the last piece: part 2 of
    // /d/a.b.txt is /d/a.b-2.txt.
    const QFileInfo info(source);
    const QString suffix = info.suffix();
    const QString base = QString("%1/%2-%3").arg(info.absolutePath(), info.completeBaseName()).arg(part);
    return suffix.isEmpty() ? base : QString("%1.%2").arg(base, suffix);
}

void LineProcessor::fail(const QString& line)
{
    // write() returns nothing, so this flag is how a failure inside a callback reaches the loops,
    // which test it after the callback returns.
    m_failed = true;
    m_hooks.log(line);
}

bool LineProcessor::openPart(CallBack_Para* state)
{
    Work_Para* work = state->work;
    const QString path = partPath(work->sourcePath, work->partNumber);
    QString reason;
    m_part = TextOutput::createNew(path, state->outputCode, &reason);
    if (!m_part) {
        fail(tr("error: cannot write File '%1' ").arg(path) + reason);
        state->output = nullptr;
        return false;
    }
    // Set again for each part, so that every part starts with its own byte-order mark where the
    // encoding has one.
    work->firstWrite = true;
    state->output = m_part.get();
    m_hooks.log(tr("Start create result file %1").arg(path));
    return true;
}

bool LineProcessor::finishPart(CallBack_Para* state)
{
    // Cleared before m_part is destroyed, so that state->output does not point to a dead object.
    state->output = nullptr;
    if (!m_part)
        return true;
    const QString path = m_part->path();
    QString reason;
    const bool finished = m_part->finish(&reason);
    m_part.reset();
    if (!finished) {
        fail(tr("error: cannot write File '%1' ").arg(path) + reason);
        return false;
    }
    // Remembered so that removeParts() can delete the part if the file fails or is cancelled later
    // on.
    m_finishedParts << path;
    return true;
}

void LineProcessor::nextPart(CallBack_Para* state)
{
    // The number moves on only after a successful finish. state->output stays null until the next
    // write(), so a split that ends exactly at a limit adds no further part.
    if (finishPart(state))
        ++state->work->partNumber;
}

void LineProcessor::removeParts(CallBack_Para& state)
{
    state.output = nullptr;
    m_part.reset();
    for (const QString& path : qAsConst(m_finishedParts))
        QFile::remove(path);
    m_finishedParts.clear();
}

void LineProcessor::write(CallBack_Para* state, const QString& text)
{
    write(state, text.constData(), text.size());
}

void LineProcessor::write(CallBack_Para* state, const QChar* text, int length)
{
    Work_Para* work = state->work;
    // A split makes its next part when there is text for it, so no part is left empty.
    if (!state->output && (!splitsIntoParts(m_operation) || m_failed || !openPart(state)))
        return;
    state->output->write(text, length, work->firstWrite);
    work->firstWrite = false;
}

bool LineProcessor::prepareOutput(Work_Para& work, int operation, CallBack_Para& state, const QString& readPath)
{
    QString reason;
    if (operation == LINE_MERGE || operation == LINE_EXTRACT) {
        // The result belongs to the whole run: the first file to get here creates it and later
        // files append to it. A merge is therefore named after that first file.
        if (!work.result) {
            const QString path = operation == LINE_MERGE ? readPath + "-merge.txt" : work.resultPath;
            work.result = operation == LINE_MERGE ? TextOutput::createNew(path, GBK, &reason)
                                                  : TextOutput::replacing(path, GBK, &reason);
            if (!work.result) {
                fail(tr("error: cannot write File '%1' ").arg(path) + reason);
                return false;
            }
            m_hooks.log(tr("Start create result file %1").arg(path));
        }
        state.output = work.result.get();
        return true;
    }
    // The first part is opened ahead of the text, so a name that cannot be created fails before
    // the source is read; later parts are opened by write().
    if (operation == LINE_SPLIT_PARTS || operation == LINE_SPLIT_LINES)
        return openPart(&state);
    // Parts of a split by text are opened by write() alone, so state.output stays null here.
    if (operation == LINE_SPLIT_TEXT)
        return true;
    work.output = TextOutput::replacing(work.sourcePath, state.outputCode, &reason);
    if (!work.output) {
        fail(tr("error: cannot write File '%1' ").arg(work.sourcePath) + reason);
        return false;
    }
    state.output = work.output.get();
    return true;
}

qint64 LineProcessor::process(Work_Para& work, int operation, CODE_ID code, const Callback& callback)
{
    m_operation = operation;
    m_failed = false;
    m_cancelled = false;
    m_finishedParts.clear();
    m_part.reset();
    m_splitBytes = 0;
    m_sincePoll = 0;

    CallBack_Para state;
    state.path = work.sourcePath;
    state.work = &work;
    state.engine = this;
    state.outputCode = operation == LINE_MERGE || operation == LINE_EXTRACT ? GBK : code;
    // The back pass reads what the front pass wrote, while messages and the output still go by
    // sourcePath.
    const QString readPath = work.mode == LINE_BACK_PASS ? work.outputPath : work.sourcePath;
    const bool rewrites = rewritesListedFile(operation);
    if (rewrites)
        work.output.reset();
    // Reset once per file and not per chunk, so nothing the scanner holds from one file can affect
    // the next.
    if (operation == LINE_TEXT || operation == LINE_SPLIT_TEXT || operation == LINE_EXTRACT)
        work.scanner.reset();
    work.lastPiece = false;
    work.addFile.held.clear();
    work.addFile.startDone = false;

    // The first pass of a split by text only counts, so no output is prepared for it.
    const bool counting = operation == LINE_SPLIT_TEXT && !work.splitText.secondPass;
    if (!counting && !prepareOutput(work, operation, state, readPath))
        return -1;

    QFile file(readPath);
    const bool opened = file.open(QIODevice::ReadOnly | QIODevice::ExistingOnly);
    bool hadMark = false;
    if (!opened) {
        fail(tr("error: cannot read File '%1' ").arg(readPath) + file.errorString());
    } else {
        const qint64 size = file.size();
        m_hooks.log(tr("deal file %1 size %2 ...").arg(work.sourcePath, tranFileSize(size)));
        const int step = size < kFineSteps ? 10 : (size < kFinestSteps ? 2 : 1);
        int shown = -1;
        if (m_buffer.size() != kChunk)
            m_buffer.resize(kChunk);
        char* buffer = m_buffer.data();
        int carry = 0;
        qint64 read = 0;
        bool first = true;
        // An empty file skips the loop: the callback is not called and the prepared output gets no
        // text.
        while (size > 0 && read < size) {
            const int asked = kChunk - carry;
            const int got = readfile(file, buffer + carry, asked);
            // A short read is the end only when nothing failed: a read error must
            // not pass for the end, or the cut-short copy would replace the file.
            if (got < asked && file.error() != QFileDevice::NoError) {
                fail(tr("error: cannot read File '%1' ").arg(readPath) + file.errorString());
                break;
            }
            read += qMax(got, 0);
            // Reaching the size taken at the start also ends the loop, so a file that keeps
            // growing cannot hold it here.
            const bool last = got < asked || read >= size;
            const int length = carry + qMax(got, 0);
            int next = 0;
            if (!last) {
                next = findLastLfPos(buffer, length, code);
                if (next < 0) {
                    fail(tr("Cannot convert! File '%1' is not a regular line feed file .").arg(work.sourcePath));
                    break;
                }
            }
            // next is the number of bytes after the last line feed. With 10485760 bytes in the
            // buffer and next at 760, 10485000 are decoded now, and the 760 move to the front and
            // leave room to read 10485000 more.
            const int take = length - next;
            // Only the start of the file can hold a mark; the same bytes in a later chunk are
            // text. The mark is kept from the callback and written again by the output.
            const int mark = first ? markLength(code, buffer, take) : 0;
            hadMark = hadMark || mark > 0;
            QString text;
            int invalid = 0;
            const bool clean = last ? Encode::tranWholeStrToUNICODE(code, buffer + mark, take - mark, text, &invalid)
                                    : Encode::tranStrToUNICODE(code, buffer + mark, take - mark, text, &invalid);
            if (!clean) {
                fail(tr("File '%1' has %2 bytes that are not valid %3 text; it is left as it was .")
                         .arg(work.sourcePath)
                         .arg(invalid)
                         .arg(Encode::getCodeNameById(Encode::unitCode(code))));
                break;
            }

            if (size > kProgressFrom) {
                const int percent = int(read * 100 / size);
                // shown is -1 until the first report, and qMax() counts that as 0. For 50000000
                // bytes the step is 10 and the first full chunk gives 20 percent, so "progress 0%"
                // and "-20%" are logged.
                if (percent - qMax(shown, 0) >= step || (shown < 0 && percent >= step)) {
                    if (shown < 0)
                        m_hooks.log(tr("progress 0%"));
                    m_hooks.logOn(QString("-%1%").arg(percent));
                    shown = percent;
                }
            }
            if (m_hooks.poll()) {
                m_cancelled = true;
                break;
            }

            if (handsLines(operation)) {
                // findLastLfPos() looked at bytes; this looks at the decoded text. Without a line
                // feed handLines() would take the chunk for the final line and cut a line in two.
                if (!last && !text.contains(QLatin1Char('\n'))) {
                    fail(tr("Cannot convert! File '%1' is not a regular line feed file .").arg(work.sourcePath));
                    break;
                }
                if (!handLines(state, operation, text, buffer + mark, take - mark, callback))
                    break;
            } else if (handsChunks(operation)) {
                work.lastPiece = last;
                callback(text, operation, &state);
                work.lastPiece = false;
                if (m_failed || (state.output && state.output->failed()))
                    break;
            }
            first = false;
            if (last)
                break;
            // memmove() and not memcpy(), as the tail may be longer than take and the two ranges
            // then overlap.
            memmove(buffer, buffer + take, size_t(next));
            carry = next;
        }
        file.close();
    }

    // A write error is stored in the output and logged here once, unless another failure has
    // already been logged.
    if (!m_failed && state.output && state.output->failed())
        fail(tr("error: cannot write File '%1' ").arg(state.output->path()) + state.output->error());
    // Asked once more after the last chunk, so a late cancel still leaves the listed file as it
    // was.
    if (!m_failed && !m_cancelled && m_hooks.poll())
        m_cancelled = true;

    if (!m_failed && !m_cancelled) {
        // A file rewritten in place keeps its mark even when nothing else is left of it.
        if (rewrites && work.firstWrite && hadMark)
            write(&state, QString());
        // A result of finishPart() need not be tested here: a failure sets m_failed, which the
        // next block acts on. A rewritten file is only flushed, because the caller decides whether
        // to put it in place or to read it for a back pass.
        if (splitsIntoParts(operation))
            finishPart(&state);
        else if (rewrites && !work.output->flush())
            fail(tr("error: cannot write File '%1' ").arg(work.sourcePath) + work.output->error());
    }
    if (m_failed || m_cancelled) {
        if (rewrites)
            work.output.reset();
        // Finished parts go too, so a split that broke off leaves no partial set. The shared
        // result of a merge or extraction is not touched here; LineRun rolls it back.
        if (splitsIntoParts(operation))
            removeParts(state);
        m_hooks.log(tr("file %1 convert cancel !").arg(work.sourcePath));
        return -1;
    }
    m_hooks.log(tr("file %1 convert sucess !").arg(work.sourcePath));
    return handsLines(operation) ? state.lines : 0;
}

bool LineProcessor::handLines(CallBack_Para& state, int operation, QString& text, const char* raw, int rawLength,
                              const Callback& callback)
{
    Work_Para& work = *state.work;
    const CODE_ID unit = Encode::unitCode(state.outputCode);
    const bool wide = unit == UNICODE_LE || unit == UNICODE_BE;
    // The pointer stays valid through the loop because callbacks change m_line, a copy, and not
    // text.
    const QChar* chars = text.constData();
    const int size = text.size();
    int rawAt = 0;
    // Bytes of the line in the file, for the split into parts of equal size.
    auto lineBytes = [&](int length, bool toEnd) -> qint64 {
        // A UTF-16 unit takes two bytes and becomes one QChar, so the length is enough. For the
        // other encodings the decoded length says nothing about bytes, and the raw chunk is
        // searched instead.
        if (wide)
            return qint64(length) * 2;
        if (toEnd)
            return rawLength - rawAt;
        // rawAt moves on by one line per call, so this has to be called exactly once for each line
        // and in order.
        const void* lf = memchr(raw + rawAt, '\n', size_t(rawLength - rawAt));
        const int end = lf ? int(static_cast<const char*>(lf) - raw) + 1 : rawLength;
        const int bytes = end - rawAt;
        rawAt = end;
        return bytes;
    };
    auto handOne = [&](int from, int length, bool finalLine) {
        m_line.setUnicode(chars + from, length);
        // Chunks before the last end in a line feed, so an unterminated rest can only be the end
        // of the file.
        if (finalLine && (operation == LINE_DEL_BACK_NUM || operation == LINE_DEL_BACK_BLANK))
            work.lastPiece = true;
        callback(m_line, operation, &state);
        work.lastPiece = false;
        ++state.lines;
        if (m_failed || (state.output && state.output->failed()))
            return false;
        if (operation == LINE_SPLIT_LINES) {
            const QVector<qint64>& lines = work.splitLines.lines;
            if (work.partNumber <= lines.size() && state.lines >= work.splitLines.nextSplit) {
                const int old = work.partNumber;
                nextPart(&state);
                if (old < lines.size())
                    work.splitLines.nextSplit = lines.at(old);
            }
        } else if (operation == LINE_SPLIT_PARTS) {
            m_splitBytes += lineBytes(length, finalLine);
            // Compared with the running total, so an overlong part does not shift later limits.
            // With 333 bytes per part, part 1 ends with the line that passes 333 and part 2 with
            // the one that passes 666.
            if (m_splitBytes > work.splitParts.bytesPerPart * work.partNumber)
                nextPart(&state);
        }
        return !m_failed;
    };

    int pos = 0;
    while (pos < size) {
        const int lf = text.indexOf(QLatin1Char('\n'), pos);
        if (lf < 0)
            break;
        // The count runs on across chunks. The poll comes before the line is handed over, so a
        // cancel stops between two lines.
        if (++m_sincePoll >= kPollLines) {
            m_sincePoll = 0;
            if (m_hooks.poll()) {
                m_cancelled = true;
                return false;
            }
        }
        if (!handOne(pos, lf + 1 - pos, false))
            return false;
        pos = lf + 1;
    }
    if (pos < size && !handOne(pos, size - pos, true))
        return false;
    return true;
}
