#pragma once
// Conversion and replace over one text file of any size into a new file: the
// source streams through a 10 MiB buffer cut at line ends, is decoded, has its
// text replaced and is encoded into the result, with one byte-order mark at
// its start. The result is written to a temporary beside the chosen path and
// takes that path only when it is complete, so a cancel or a failure leaves
// whatever was there before untouched. Bytes that are not valid in the source
// encoding, or text the result's encoding cannot hold, are asked about once.
#include "files/encode.h"

#include <QRegularExpression>
#include <QString>
#include <functional>

class WorkProgress;

class BigFileConversion {
public:
    enum SearchMode { NormalMode, ExtendMode, RegexMode };
    enum Problem { InvalidInput, Unencodable };
    enum Outcome { Finished, Cancelled, Failed };

    struct Options {
        QString source;
        QString result;
        CODE_ID from = UTF8_NOBOM;
        CODE_ID to = UTF8_NOBOM;
        bool replace = false;
        SearchMode mode = NormalMode;
        QString find;        // extended escapes already expanded
        QString replacement;
        bool matchCase = true; // Normal and Extend only; patterns always match case
        QRegularExpression pattern;
    };
    struct Hooks {
        std::function<void(const QString&)> log;
        WorkProgress* progress = nullptr; // one step per piece; none in tests
        // Whether to go on after a problem, asked at the first one; false cancels.
        std::function<bool(Problem, qint64 offset)> proceed;
    };
    struct Result {
        Outcome outcome = Failed;
        qint64 replaced = 0;
        QString error;
    };

    // One step per piece of the source, and one more.
    static int stepsFor(qint64 size);
    static Result run(const Options& options, const Hooks& hooks);
    static QString tr(const char* text);
};
