#pragma once
// The batch runs of the universal file process: one operation over the
// listed files in their order, with backups, the work file put in place of
// each file rewritten, a summary per file and a stop on cancel. The window
// validates the inputs and builds the work record; the run does the rest.
//
// A file is processed once per run, however often it is listed or reached
// (the same path, a hard link, a link and its target); a file the user may
// not write is refused before anything is made for it; a failed or
// cancelled merge or extraction removes its result file, and a file that
// fails takes back what it had added to it.
#include "tools/linework.h"

#include <QVector>

struct LineRunEntry {
    QString path;
    CODE_ID code = CODE_DETECT; // -2: not to be processed
    bool checked = false;
};

class LineRun {
public:
    struct Hooks : LineHooks {
        // The engine on the record's source file: lines handed over, or -1.
        std::function<qint64(Work_Para&)> processFile;
        // Makes the backup of a file; false skips the file (the reason is logged).
        std::function<bool(const QString&)> makeBackup;
        // Sets the remark shown beside a file.
        std::function<void(const QString& path, const QString& remark)> remark;
    };

    explicit LineRun(Hooks hooks);

    // Every operation but 0. The per-file fields start from the record's
    // settings (the number of parts, the first line number and start number).
    void processAll(Work_Para& work, int operation, const QVector<LineRunEntry>& entries, bool backups,
                    int& runCount);
    // Operation 0: a front pass, then a back pass over the front pass's work file.
    void deleteFrontBack(Work_Para& front, Work_Para& back, const QVector<LineRunEntry>& entries, bool backups);

    static QString tr(const char* text);

private:
    // Whether the entry is processed: checked, usable, reached for the first
    // time and, for a rewrite, writable; logs why not.
    bool admit(const LineRunEntry& entry, bool rewrites);
    bool commit(Work_Para& work, const QString& listed);

    Hooks m_hooks;
    QSet<QPair<quint64, quint64>> m_seen;
    bool m_cancelled = false;
};
