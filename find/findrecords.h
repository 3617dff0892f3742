#pragma once
// The hits of a search (minimal until the find engines land): one record per
// match, and the set of one document, file or mark operation.
#include <QString>
#include <QVector>

class CoreEditView;
class ScintillaEditView;

struct FindRecord {
    int lineNum = -1;
    int lineStartPos = 0;
    int matchStart = 0;
    int matchEnd = 0;
    int blockId = -1;
    bool lineCut = true;
    QString lineContents;
};

class FindRecords {
public:
    QString filePath;
    QString findText;
    int markIndicator = 0;              // 21 to 25 in a mark set, 0 in find results
    ScintillaEditView* editView = nullptr; // not owned
    CoreEditView* selfView = nullptr;      // not owned
    QVector<FindRecord> records;
    int fileMode = 0; // 0 text, 1 block-paged, 2 block cache, 3 super-big, 4 quick text
};
