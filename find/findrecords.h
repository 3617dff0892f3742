#pragma once
// The hits of a search: one record per match, and the set of one document,
// file or mark operation. Qt Core only.
#include <QString>
#include <QVector>
#include <memory>

class CoreEditView;
class ScintillaEditView;

// Kind of document a set of hits was found in.
enum FindFileMode : int {
    FIND_FILE_MODE_TEXT = 0,
    FIND_FILE_MODE_BIG_BLOCKS = 1,
    FIND_FILE_MODE_BLOCK_CACHE = 2,
    FIND_FILE_MODE_SUPER_BIG = 3,
    FIND_FILE_MODE_QUICK_TEXT = 4,
};

struct FindRecord {
    int lineNum = -1;      // 0-based line of the match start (in the block modes, of its block)
    int lineStartPos = 0;  // where the shown text begins
    int matchStart = 0;
    int matchEnd = 0;      // equal to matchStart for an empty match
    int blockId = -1;      // block of the hit in the block modes
    bool lineCut = true;   // the shown text stops before the end of its line
    QString lineContents;  // the shown text, without its line end
};

class FindRecords {
public:
    FindRecords() = default;
    // Frees the hits and strings; the views are not touched.
    ~FindRecords();
    FindRecords(const FindRecords&) = default;
    FindRecords& operator=(const FindRecords&) = default;

    QString filePath;
    QString findText;                      // as typed, before escapes are expanded
    int markIndicator = 0;                 // 21 to 25 in a mark set, 0 in find results
    ScintillaEditView* editView = nullptr; // not owned
    CoreEditView* selfView = nullptr;      // not owned
    QVector<FindRecord> records;
    int fileMode = FIND_FILE_MODE_TEXT;
};

// A find-all's list of result sets, freed with every set in it.
struct FindResultsFree {
    void operator()(QVector<FindRecords*>* results) const;
};
using FindResults = std::unique_ptr<QVector<FindRecords*>, FindResultsFree>;
