/*
 * Works on one file per call and keeps no state between calls. The scan stores its answer in the
 * record it was given and hands the same record back. The conversion takes the whole file into
 * memory, decodes it into a QString, encodes that for the target and only then opens a
 * FileReplacer. Decoding and encoding both finish before anything is written, so text that would
 * lose characters never reaches the disk.
 */
#include "tools/encodefiletask.h"

#include "files/filedecoder.h"
#include "tools/filereplacer.h"

#include <QCoreApplication>
#include <QFile>

namespace {

// The detector sees the first 10000 bytes of a file (any sample value but -1).
constexpr int kDetectSample = 1000;

bool fail(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}

} // namespace

QString EncodeFileTask::tr(const char* text)
{
    return QCoreApplication::translate("EncodeFileTask", text);
}

EncodeThreadParameter_* EncodeFileTask::scan(EncodeThreadParameter_* record)
{
    QByteArray sample;
    CODE_ID code = FileDecoder::getTextFileEncodeType(record->path, kDetectSample, &sample);
    // Only a sample the detection could not name is tried here. UTF-8 goes first as the stricter
    // of the two: the bytes C4 E3 are valid GBK but not UTF-8, while UTF-8 text can often pass as
    // GBK.
    if (code == CODE_DETECT && !sample.isEmpty()) {
        QString text;
        if (Encode::tranStrToUNICODE(UTF8_NOBOM, sample.constData(), sample.size(), text))
            code = UTF8_NOBOM;
        else if (Encode::tranStrToUNICODE(GBK, sample.constData(), sample.size(), text))
            code = GBK;
    }
    record->code = code;
    return record;
}

CODE_ID EncodeFileTask::convert(const QString& path, CODE_ID from, CODE_ID to, int& flag, QString* error)
{
    if (from == CODE_DETECT) {
        fail(error, tr("its encoding is not known"));
        return CODE_DETECT;
    }
    const QString refused = FileReplacer::refusal(path);
    if (!refused.isEmpty()) {
        fail(error, refused);
        return CODE_DETECT;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::ExistingOnly)) {
        fail(error, file.errorString());
        return CODE_DETECT;
    }
    if (file.size() > kMaxConvertSize) {
        flag = -1;
        fail(error, tr("it is larger than 200 MiB"));
        return CODE_DETECT;
    }
    const QByteArray bytes = file.readAll();
    // A short read must stop here: the part that was read would convert cleanly and then replace
    // the whole file.
    if (bytes.size() != file.size() || file.error() != QFileDevice::NoError) {
        fail(error, file.errorString());
        return CODE_DETECT;
    }
    file.close();

    // The mark is stepped over so that it does not become a character of the text; a file without
    // one starts at 0. For UTF-8 the mark EF BB BF gives a skip of 3.
    const QByteArray mark = Encode::getEncodeStartFlagByte(from);
    const int skip = !mark.isEmpty() && bytes.startsWith(mark) ? mark.size() : 0;
    QString text;
    int invalid = 0;
    if (!Encode::tranWholeStrToUNICODE(from, bytes.constData() + skip, bytes.size() - skip, text, &invalid)) {
        fail(error, tr("%1 bytes are not valid %2").arg(invalid).arg(Encode::getCodeNameById(Encode::unitCode(from))));
        return CODE_DETECT;
    }
    // UTF-8 with a mark has it even when empty; UTF-16 only in front of text.
    const bool withMark = to == UTF8_BOM || ((to == UNICODE_LE || to == UNICODE_BE) && !text.isEmpty());
    QByteArray out;
    int lost = 0;
    if (!Encode::tranUNICODEToStr(to, text, out, withMark, &lost)) {
        fail(error, tr("%1 characters cannot be written in %2").arg(lost).arg(Encode::getCodeNameById(to)));
        return CODE_DETECT;
    }
    FileReplacer replacer(path);
    QString reason;
    if (!replacer.begin(&reason) || !replacer.write(out.constData(), out.size(), &reason) || !replacer.commit(&reason)) {
        fail(error, reason);
        return CODE_DETECT;
    }
    return to;
}
