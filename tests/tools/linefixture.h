/*
 * Turns a list of paths with encodings into checked run entries, builds the hooks that tie a
 * LineRun to the fixture's one LineProcessor, and starts the run. The encodings also go into
 * m_codes, where the processing hook looks them up by the source path of the work it is given.
 * Log, remarks and poll count add up over several runs, as nothing here resets them. The hooks
 * hold a pointer to the fixture, so it must stay at its address while they are in use.
 */
#pragma once
// Runs the universal file process's engine over files as the window does:
// a batch run with the line engine and the operations bound, its log
// gathered, a cancel that a test may request at any poll.
#include "tools/backupfile.h"
#include "tools/lineoperations.h"
#include "tools/lineprocessor.h"
#include "tools/linerun.h"
#include "tools/textoutput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStringList>
#include <functional>

class LineFixture {
public:
    LineFixture()
        : m_processor(hooks())
    {
    }

    // Runs operation over the files (each checked, in the encoding given).
    void run(Work_Para& work, int operation, const QList<QPair<QString, CODE_ID>>& files, bool backups = false)
    {
        LineRun run(runHooks(operation));
        // A mode the caller has set is kept; 0 counts as unset and takes the operation's number.
        work.mode = work.mode ? work.mode : operation;
        run.processAll(work, operation, entries(files), backups, runCount);
    }

    void runFrontBack(qint64 front, qint64 back, const QList<QPair<QString, CODE_ID>>& files, bool backups = false)
    {
        Work_Para first;
        first.mode = LINE_FRONT_PASS;
        first.frontBack.frontCount = front;
        Work_Para second;
        second.mode = LINE_BACK_PASS;
        second.frontBack.backCount = back;
        LineRun run(runHooks(LINE_DEL_FRONT_BACK));
        run.deleteFrontBack(first, second, entries(files), backups);
    }

    QString logText() const { return log.join('\n'); }

    QStringList log;
    QMap<QString, QString> remarks;
    int runCount = 0;
    int polls = 0;
    // Cancels once this many polls have come (0: never).
    int cancelAtPoll = 0;

private:
    QVector<LineRunEntry> entries(const QList<QPair<QString, CODE_ID>>& files)
    {
        QVector<LineRunEntry> list;
        m_codes.clear();
        for (const auto& f : files) {
            list.append({f.first, f.second, true});
            // A path listed twice gives two entries but keeps its first encoding, and the
            // processing hook reads the encoding from this map.
            if (!m_codes.contains(f.first))
                m_codes.insert(f.first, f.second);
        }
        return list;
    }

    LineHooks hooks()
    {
        LineHooks h;
        h.log = [this](const QString& line) { log << line; };
        h.logOn = [this](const QString& text) {
            // last() needs a line to return, so text that comes before any line starts an empty
            // one.
            if (log.isEmpty())
                log << QString();
            log.last() += text;
        };
        // With cancelAtPoll at 3 the first two polls answer false, the third and later ones true.
        // At 0 the left side ends the test and polls is not counted.
        h.poll = [this] { return cancelAtPoll > 0 && ++polls >= cancelAtPoll; };
        return h;
    }

    LineRun::Hooks runHooks(int operation)
    {
        LineRun::Hooks h;
        static_cast<LineHooks&>(h) = hooks();
        h.processFile = [this, operation](Work_Para& work) {
            return m_processor.process(work, operation, m_codes.value(work.sourcePath), &LineOperations::dealOneLine);
        };
        h.makeBackup = [this](const QString& path) {
            BackupFile backup(path);
            QString error;
            if (backup.begin(&error) && backup.copy(&error) && backup.finish(&error))
                return true;
            log << "backup failed: " + error;
            return false;
        };
        h.remark = [this](const QString& path, const QString& text) { remarks.insert(path, text); };
        return h;
    }

    LineProcessor m_processor;
    QMap<QString, CODE_ID> m_codes;
};
