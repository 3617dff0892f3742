#pragma once
// The records of the universal file process: the operation codes, the work
// record of one run (Work_Para) and the state handed to each operation call
// (CallBack_Para), and how the engine reports (LineHooks).
#include "files/encode.h"
#include "tools/piecescanner.h"

#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>

class LineProcessor;
class TextOutput;

// Operation codes, the modes of the work record and the sub-modes of 13 and 18.
enum LineOperation : int {
    LINE_DEL_FRONT_BACK = 0,
    LINE_FRONT_PASS = 1,
    LINE_BACK_PASS = 2,
    LINE_DEL_RANGE = 3,
    LINE_DEL_ODD = 4,
    LINE_DEL_EVEN = 5,
    LINE_DEL_BLANK = 6,
    LINE_DEL_DUPLICATE = 7,
    LINE_DEL_KEYWORD = 8,
    LINE_DEL_BACK_NUM = 9,
    LINE_DEL_BACK_BLANK = 10,
    LINE_TO_CRLF = 11,
    LINE_TO_LF = 12,
    LINE_TEXT = 13,
    TEXT_DELETE = 14,
    TEXT_REPLACE = 15,
    TEXT_DEL_FRONT_NUM = 16,
    TEXT_DEL_FRONT_BLANK = 17,
    LINE_MERGE = 18,
    MERGE_PLAIN = 19,
    MERGE_ADD_TEXT = 20,
    LINE_SPLIT_PARTS = 21,
    LINE_SPLIT_TEXT = 22,
    LINE_SPLIT_LINES = 23,
    LINE_ADD_FILE = 24,
    LINE_ADD_LINE = 25,
    LINE_EXTRACT = 26,
};

// Whether an operation rewrites the listed file (else it writes other files).
bool rewritesListedFile(int operation);

// A 16-byte MD4 digest, the key of the duplicate set.
struct LineDigest {
    quint64 first = 0;
    quint64 second = 0;
    bool operator==(const LineDigest& other) const { return first == other.first && second == other.second; }
};
uint qHash(const LineDigest& digest, uint seed = 0);

struct Work_Para {
    Work_Para();
    ~Work_Para();
    Work_Para(const Work_Para&) = delete;
    Work_Para& operator=(const Work_Para&) = delete;

    int mode = 0;
    bool firstWrite = true;
    QString sourcePath;
    // The work file of an operation that rewrites the listed file (its
    // temporary beside it); in the back pass of 0 the file to read.
    QString outputPath;
    std::unique_ptr<TextOutput> output;
    // Set by the engine for the last piece of a file.
    bool lastPiece = false;
    // The part file that splits write next.
    int partNumber = 1;

    // The parameters and running state of each mode.
    struct FrontBack {
        qint64 frontCount = 0;
        qint64 backCount = 0;
        qint64 linesLeft = 0;
    } frontBack;
    struct Range {
        qint64 from = 0;
        qint64 to = 0;
    } range;
    QSet<LineDigest> seen;
    struct Keyword {
        QString keyword;
        QRegularExpression pattern;
        bool usePattern = false;
    } keyword;
    struct Text {
        QString find;
        QString replacement;
        QRegularExpression pattern;
        int subMode = TEXT_DELETE;
        bool usePattern = false;
    } text;
    struct Merge {
        QString between;
        bool addFileNames = false;
        bool addLineBreak = false;
        bool firstPiece = false;
        QString fileName;
    } merge;
    struct SplitParts {
        int parts = 2;
        qint64 bytesPerPart = 0;
    } splitParts;
    struct SplitText {
        qint64 count = 0;
        bool secondPass = false;
        QString text;
        QRegularExpression pattern;
        bool usePattern = false;
    } splitText;
    struct SplitLines {
        qint64 nextSplit = 0;
        QVector<qint64> lines;
    } splitLines;
    struct AddFile {
        bool atStart = false;
        bool atEnd = false;
        bool skipIfPresent = false;
        QString text;
        bool startDone = false;
        QString held; // the end of the file, which the last piece may need to see
    } addFile;
    struct AddLine {
        bool atStart = false;
        bool atEnd = false;
        bool numbered = false;
        QString startText;
        qint64 startNumber = 0; // every file counts from it
        qint64 nextNumber = 0;
        QString endText;
    } addLine;
    QRegularExpression extractPattern;
    // Where the extraction writes its result (the merge's is beside its first file).
    QString resultPath;
    // The merge and extraction result, shared by every file of the run.
    std::unique_ptr<TextOutput> result;
    // Matches across the cuts of operations 13, 22 and 26.
    PieceScanner scanner;
};

struct CallBack_Para {
    QString path;
    // Lines handed over so far in this file: the index of the current line.
    qint64 lines = 0;
    CODE_ID outputCode = UTF8_NOBOM;
    TextOutput* output = nullptr;
    Work_Para* work = nullptr;
    // The write and next-part steps.
    LineProcessor* engine = nullptr;
};

// How the engine and the runs report and listen.
struct LineHooks {
    std::function<void(const QString&)> log;     // a line of its own
    std::function<void(const QString&)> logOn;   // text that runs on after the last line
    std::function<bool()> poll;                  // lets pending events in; true once cancelled
};
