/*
 * Streams a source file through one fixed buffer into a replacement file. Each pass reads behind
 * the bytes held over from the pass before, cuts after the last line feed, then decodes, replaces,
 * encodes and writes the part before the cut. The result starts out as Failed, so an early return
 * needs to set just the error text. The commit comes last, after the whole source has gone
 * through.
 */
#include "tools/bigfileconversion.h"

#include "app/vlxhelpers.h"
#include "app/workprogress.h"
#include "tools/filereplacer.h"
#include "tools/linecut.h"
#include "tools/piecescanner.h"

#include <QCoreApplication>
#include <QFile>

#include <cstring>

namespace {

constexpr int kPiece = 10485760;

} // namespace

QString BigFileConversion::tr(const char* text)
{
    return QCoreApplication::translate("BigFileConversion", text);
}

int BigFileConversion::stepsFor(qint64 size)
{
    // The division rounds down: 25 MiB gives 2 + 1 = 3 steps, an empty file 1.
    return int(size / kPiece) + 1;
}

BigFileConversion::Result BigFileConversion::run(const Options& options, const Hooks& hooks)
{
    Result result;
    QFile source(options.source);
    if (!source.open(QIODevice::ReadOnly | QIODevice::ExistingOnly)) {
        result.error = QString("%1: %2").arg(options.source, source.errorString());
        return result;
    }
    FileReplacer output(options.result);
    if (!output.begin(&result.error))
        return result;

    PieceScanner scanner;
    if (options.replace) {
        if (options.mode == RegexMode)
            scanner.setPattern(options.pattern);
        else
            scanner.setText(options.find, options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
    }
    const bool markFirst = options.to == UTF8_BOM || options.to == UNICODE_LE || options.to == UNICODE_BE;
    const QByteArray sourceMark = Encode::getEncodeStartFlagByte(options.from);
    const qint64 size = source.size();
    QByteArray buffer(kPiece, Qt::Uninitialized);
    char* bytes = buffer.data();
    int held = 0;
    qint64 read = 0;
    bool first = true;
    bool asked = false;
    // One yes covers every later problem of either kind, and a missing hook counts as yes. The
    // offset passed on is the number of source bytes read so far, not the place of the bad
    // character.
    auto proceed = [&](Problem problem) {
        if (asked)
            return true;
        asked = true;
        return !hooks.proceed || hooks.proceed(problem, read);
    };
    auto cancel = [&] {
        result.outcome = Cancelled;
        return result;
    };

    // size does not change, so the loop ends through the break after the last piece or through a
    // return.
    while (size > 0) {
        const int asking = kPiece - held;
        const int got = readfile(source, bytes + held, asking);
        if (got < asking && source.error() != QFileDevice::NoError) {
            result.error = QString("%1: %2").arg(options.source, source.errorString());
            return result;
        }
        read += got;
        // A short read without an error is the end of the file. The second test spots the end when
        // the file exactly fills the space asked for.
        const bool last = got < asking || read >= size;
        const int length = held + got;
        int next = 0;
        if (!last) {
            // next counts the bytes behind the cut, which wait for the following pass.
            next = findLastLfPos(bytes, length, options.from);
            if (next < 0) {
                result.error = tr("Cannot convert! File '%1' is not a regular line feed file .").arg(options.source);
                return result;
            }
        }
        const int take = length - next;
        // The source's own mark is dropped from the first piece, so it does not enter the text.
        const int skip = first && !sourceMark.isEmpty() && take >= sourceMark.size()
                                 && memcmp(bytes, sourceMark.constData(), size_t(sourceMark.size())) == 0
                             ? sourceMark.size()
                             : 0;
        QString text;
        const bool clean = last ? Encode::tranWholeStrToUNICODE(options.from, bytes + skip, take - skip, text)
                                : Encode::tranStrToUNICODE(options.from, bytes + skip, take - skip, text);
        if (!clean && !proceed(InvalidInput))
            return cancel();
        // With length 100 and next 30, bytes 70 to 99 move to the front and the next read starts
        // at 30. This must follow the decoding, as it overwrites the piece.
        memmove(bytes, bytes + take, size_t(next));
        held = next;

        if (options.replace)
            text = scanner.replace(text, last, &options.replacement, &result.replaced);

        QByteArray encoded;
        if (!Encode::tranUNICODEToStr(options.to, text, encoded, first && markFirst) && !proceed(Unencodable))
            return cancel();
        if (!output.write(encoded.constData(), encoded.size(), &result.error))
            return result;

        if (hooks.progress && !hooks.progress->step())
            return cancel();
        if (options.replace && hooks.log)
            hooks.log(tr("replace %1 times ...").arg(result.replaced));
        first = false;
        if (last)
            break;
    }
    source.close();
    if (!output.commit(&result.error))
        return result;
    result.outcome = Finished;
    return result;
}
