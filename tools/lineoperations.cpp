/*
 * Applies one line or text operation to one piece of input at a time. dealOneLine picks the case
 * from the operation code; a case either changes the text and writes it, or drops it by writing
 * nothing, and output goes through the engine held in the state. What must outlast a call, such as
 * seen digests, counters, held text and the scanner, lives in the Work_Para, so pieces have to
 * arrive in file order, with lastPiece set on the final one. The text is taken by reference and
 * may be changed in place.
 */
#include "tools/lineoperations.h"

#include "compare/md4.h"
#include "tools/lineprocessor.h"
#include "tools/textoutput.h"

#include <cstring>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QLatin1Char kLf('\n');
const QLatin1Char kCr('\r');

void write(CallBack_Para* state, const QString& text)
{
    state->engine->write(state, text);
}

void write(CallBack_Para* state, const QString& text, int from, int length)
{
    // Nothing to write is normal here: a separator at the very start of a piece gives split a
    // length of 0.
    if (length > 0)
        state->engine->write(state, text.constData() + from, length);
}

// Length of the line end the line finishes with ("\r\n", "\n", else 0).
int lineEndLength(const QString& line)
{
    if (line.endsWith(kLf))
        return line.size() >= 2 && line.at(line.size() - 2) == kCr ? 2 : 1;
    return 0;
}

bool isBlank(const QString& line)
{
    // An empty line counts as blank, and so does a bare line end, since "\r" and "\n" are spaces
    // to QChar.
    for (const QChar c : line)
        if (!c.isSpace())
            return false;
    return true;
}

// Before the line end: before "\r\n", a final "\n" or "\r", else the end.
int lineBodyEnd(const QString& line)
{
    if (line.endsWith(kCrLf))
        return line.size() - 2;
    if (line.endsWith(kLf) || line.endsWith(kCr))
        return line.size() - 1;
    return line.size();
}

void dealBackPattern(QString& text, Work_Para& work)
{
    const QRegularExpressionMatch match = work.text.pattern.match(text);
    if (match.hasMatch()) {
        const QString matched = match.captured();
        const QString end = matched.endsWith(kCrLf) ? kCrLf : (matched.endsWith(kLf) ? QString(kLf) : QString());
        // Everything from the start of the match goes, except the line end the match finished
        // with. If "12\r\n" is matched in "abc12\r\n", the result is "abc\r\n".
        text = text.left(match.capturedStart()) + end;
        return;
    }
    if (work.lastPiece && !text.endsWith(kLf)) {
        static const QRegularExpression trailing(QStringLiteral("\\s+$"));
        text.remove(trailing);
    }
}

void dealText(QString& text, CallBack_Para* state)
{
    Work_Para& work = *state->work;
    const bool replace = work.text.subMode == TEXT_REPLACE;
    write(state, work.scanner.replace(text, work.lastPiece, replace ? &work.text.replacement : nullptr));
}

void dealMerge(QString& text, CallBack_Para* state)
{
    Work_Para::Merge& merge = state->work->merge;
    const bool last = state->work->lastPiece;
    // The two-argument arg fills both places in one step, so a "%1" or "%2" inside the file name
    // or the text is left as it is.
    if (state->work->mode == MERGE_ADD_TEXT && merge.addFileNames && merge.firstPiece)
        text = QString("%1\n%2").arg(merge.fileName, text);
    merge.firstPiece = false;
    // The order of these steps matters: the file's own line is closed before the text between
    // files is added. A last piece "a" with "--" between becomes "a\n--\n".
    if (last && merge.addLineBreak && !text.endsWith(kLf))
        text += kLf;
    if (last && state->work->mode == MERGE_ADD_TEXT && !merge.between.isEmpty()) {
        text += merge.between;
        if (!text.endsWith(kLf))
            text += kLf;
    }
    write(state, text);
}

void countSplits(QString& text, Work_Para& work)
{
    // An empty plain text separates nothing, so the count stays as it is.
    if (!work.splitText.usePattern && work.splitText.text.isEmpty())
        return;
    PieceScanner& scanner = work.scanner;
    scanner.begin(text, work.lastPiece);
    PieceScanner::Match match;
    // This pass writes nothing; it only adds to the count, which runs on over all pieces.
    while (scanner.nextOverlapping(match))
        ++work.splitText.count;
    scanner.end(scanner.from());
}

void split(QString& text, CallBack_Para* state)
{
    Work_Para& work = *state->work;
    PieceScanner& scanner = work.scanner;
    const QString& whole = scanner.begin(text, work.lastPiece);
    int pos = scanner.from();
    PieceScanner::Match match;
    while (scanner.next(match)) {
        // An empty match separates nothing.
        if (match.length == 0)
            continue;
        // The text before the separator still belongs to the current part, so it is written before
        // nextPart. "aXbXc" cut at X gives "a", "Xb" and "Xc".
        write(state, whole, pos, match.start - pos);
        // Each part after the first begins with its separator; none is left empty.
        if (state->output && !state->output->isEmpty())
            state->engine->nextPart(state);
        pos = match.start;
    }
    // The scanner decides how far this piece may be written; only the text from pos up to that end
    // goes out now.
    const int end = scanner.end(pos);
    write(state, whole, pos, end - pos);
}

void addToFile(QString& text, CallBack_Para* state)
{
    Work_Para::AddFile& add = state->work->addFile;
    const bool last = state->work->lastPiece;
    QString piece = add.held + text;
    add.held.clear();
    // startDone limits this to the first piece of the file, whether or not the text was added.
    if (add.atStart && !add.startDone) {
        add.startDone = true;
        if (!(add.skipIfPresent && piece.startsWith(add.text)))
            piece.prepend(add.text);
    }
    if (add.atEnd && add.skipIfPresent && !last) {
        // Whether the file ends with the text shows only with its end in view.
        const int keep = qMin(add.text.size(), piece.size());
        // As many characters as the text has are kept back for the next call. With "END" to add,
        // "abcEN" writes "ab" and holds "cEN"; a last piece "D" then makes "cEND", which already
        // ends with the text, so nothing is added.
        add.held = piece.right(keep);
        piece.chop(keep);
    }
    if (add.atEnd && last && !(add.skipIfPresent && piece.endsWith(add.text)))
        piece += add.text;
    write(state, piece);
}

void extract(QString& text, CallBack_Para* state)
{
    Work_Para& work = *state->work;
    PieceScanner& scanner = work.scanner;
    const QString& whole = scanner.begin(text, work.lastPiece);
    QStringList found;
    int pos = scanner.from();
    PieceScanner::Match match;
    while (scanner.next(match)) {
        if (match.length == 0)
            break;
        // The match is copied now, because the found pieces are written only after the scan, one
        // per line.
        found << whole.mid(match.start, match.length);
        pos = match.start + match.length;
    }
    scanner.end(pos);
    if (!found.isEmpty())
        write(state, found.join(kLf) + kLf);
}

void addToLine(QString& text, Work_Para::AddLine& add)
{
    if (add.atStart) {
        // The number is put in first and the two texts together after it, so percent signs in the
        // line are not taken for places to fill. Number 7, text ">" and line "abc" give "7 > abc".
        if (add.numbered)
            text = QString("%1 %2 %3").arg(add.nextNumber).arg(add.startText, text);
        else
            text = QString("%1 %2").arg(add.startText, text);
        if (add.numbered)
            ++add.nextNumber;
    }
    // The text goes in front of the line end, so "abc\r\n" with "!" becomes "abc!\r\n" and stays
    // one line.
    if (add.atEnd)
        text.insert(lineBodyEnd(text), add.endText);
}

} // namespace

LineDigest LineOperations::duplicateKey(const QString& line)
{
    // The line end is left out, so "abc\r\n" and "abc\n" are duplicates of each other. Empty lines
    // get a fixed key and so share one digest.
    QByteArray key = line.leftRef(line.size() - lineEndLength(line)).toUtf8();
    if (key.isEmpty())
        key = QByteArrayLiteral("vlx-nullptr-string-0x43b7");
    const QByteArray digest = md4Digest(key.constData(), key.size());
    LineDigest d;
    // The 16 bytes of the digest are kept whole, as two halves of 8.
    memcpy(&d.first, digest.constData(), 8);
    memcpy(&d.second, digest.constData() + 8, 8);
    return d;
}

QString LineOperations::extractionPattern(bool email, bool idNumber, bool qq, bool link, bool phone,
                                          const QString& user)
{
    QStringList parts;
    if (email)
        parts << QStringLiteral("\\b[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\\.[A-Z|a-z]{2,}\\b");
    if (idNumber)
        parts << QStringLiteral("\\b\\d{17}[\\dXx]\\b");
    if (qq)
        parts << QStringLiteral("\\b[1-9][0-9]{4,10}\\b");
    if (link)
        parts << QStringLiteral("https?://\\w+\\.\\w{2,3}(?:\\.\\w{2,3})?");
    if (phone)
        parts << QStringLiteral("\\b1[3456789]\\d{9}\\b");
    if (!user.isEmpty())
        parts << user;
    // Alternatives are tried from left to right at each place. With both number choices on,
    // 13812345678 is taken by the one for 5 to 11 digits before the phone one is tried, and is
    // still found once. With nothing chosen the pattern is empty.
    return parts.join(QLatin1Char('|'));
}

int LineOperations::dealOneLine(QString& text, int operation, CallBack_Para* state)
{
    Work_Para& work = *state->work;
    const qint64 index = state->lines;
    switch (operation) {
    case LINE_DEL_FRONT_BACK:
        // The front pass drops by index alone: a frontCount of 2 drops 0 and 1. The other pass
        // needs the number of lines in advance: 10 lines left and a backCount of 3 keep indexes 0
        // to 6, and a backCount of 10 or more keeps none.
        if (work.mode == LINE_FRONT_PASS) {
            if (index >= work.frontBack.frontCount)
                write(state, text);
        } else {
            const qint64 keep = work.frontBack.linesLeft - work.frontBack.backCount;
            if (keep >= 1 && index < keep)
                write(state, text);
        }
        break;
    case LINE_DEL_RANGE:
        // Both ends belong to the range: from 2 to 4 drops indexes 2, 3 and 4.
        if (index < work.range.from || index > work.range.to)
            write(state, text);
        break;
    case LINE_DEL_ODD:
        // Indexes 0, 2 and 4 are dropped here, 1, 3 and 5 in the even case.
        if (index % 2 == 1)
            write(state, text);
        break;
    case LINE_DEL_EVEN:
        if (index % 2 == 0)
            write(state, text);
        break;
    case LINE_DEL_BLANK:
        if (!isBlank(text))
            write(state, text);
        break;
    case LINE_DEL_DUPLICATE: {
        const LineDigest key = duplicateKey(text);
        // The first of equal lines stays, with its own line end; memory grows by one digest per
        // distinct line.
        if (!work.seen.contains(key)) {
            work.seen.insert(key);
            write(state, text);
        }
        break;
    }
    case LINE_DEL_KEYWORD: {
        // An empty plain keyword is contained in every line, so all of them would be dropped.
        const bool found = work.keyword.usePattern ? work.keyword.pattern.match(text).hasMatch()
                                                   : text.contains(work.keyword.keyword);
        if (!found)
            write(state, text);
        break;
    }
    case LINE_DEL_BACK_NUM:
    case LINE_DEL_BACK_BLANK:
        dealBackPattern(text, work);
        write(state, text);
        break;
    case LINE_TO_CRLF:
        // A lone "\n" or "\r" is taken off first, so that "abc\n" does not become "abc\n\r\n". A
        // last line without an end gets one too.
        if (!text.endsWith(kCrLf)) {
            if (text.endsWith(kLf) || text.endsWith(kCr))
                text.chop(1);
            text += kCrLf;
        }
        write(state, text);
        break;
    case LINE_TO_LF:
        // "abc\r\n" loses two characters and "abc\r" one, and both then end as "abc\n".
        if (text.endsWith(kCrLf) || text.endsWith(kCr))
            text.chop(text.endsWith(kCrLf) ? 2 : 1);
        if (!text.endsWith(kLf))
            text += kLf;
        write(state, text);
        break;
    case LINE_SPLIT_PARTS:
    case LINE_SPLIT_LINES:
        write(state, text);
        break;
    case LINE_ADD_LINE:
        addToLine(text, work.addLine);
        write(state, text);
        break;
    case LINE_TEXT:
        dealText(text, state);
        break;
    case LINE_MERGE:
        dealMerge(text, state);
        break;
    case LINE_SPLIT_TEXT:
        if (work.splitText.secondPass)
            split(text, state);
        else
            countSplits(text, work);
        break;
    case LINE_ADD_FILE:
        addToFile(text, state);
        break;
    case LINE_EXTRACT:
        extract(text, state);
        break;
    default:
        break;
    }
    return 0;
}
