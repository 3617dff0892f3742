#pragma once
// The bodies of the per-file encoding tasks of the batch tools, safe on any
// thread: the scan that finds a file's encoding from its first bytes, and the
// conversion of one file into another encoding, which replaces the file only
// with its complete new content and never writes it lossy.
#include "tools/encodethreadparameter.h"

class EncodeFileTask {
public:
    // Files of at most this many bytes are converted.
    static constexpr qint64 kMaxConvertSize = 209715200;

    // Fills the record's code: by mark, charset detection and the UTF-16LE
    // guess, else UTF-8 or GBK when the first bytes decode cleanly in it.
    static EncodeThreadParameter_* scan(EncodeThreadParameter_* record);

    // Rewrites the file at path from encoding from into to; to on success, -2
    // on failure (the file as it was, the reason in error). flag becomes -1
    // only for a file that is too large. Bytes that are not valid in from and
    // characters that to cannot hold are failures.
    static CODE_ID convert(const QString& path, CODE_ID from, CODE_ID to, int& flag, QString* error = nullptr);

    static QString tr(const char* text);
};
