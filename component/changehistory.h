#pragma once
// Change history of one editing widget, emulated from its modification
// notifications: markers 21 (reverted to origin), 22 (saved), 23 (modified)
// and 24 (reverted to modified) on every line that holds such a change.
// Undo steps are counted from the notifications (a user action that starts an
// undo action opens a step, the last notification of an undo or redo closes
// one), so that the save point, undo and redo are followed exactly.
#include "changeruns.h"
#include "rangereplace.h"

#include <cstdint>
#include <map>
#include <vector>

class QsciScintillaBase;

class ChangeHistory
{
public:
    enum Mode { Disabled = 0, Enabled = 1, Markers = 2, Indicators = 4 };
    enum { FirstMarker = 21, LastMarker = 24, MarkerMask = 0x1E00000 };

    explicit ChangeHistory(QsciScintillaBase* editor);

    // The history starts at the document as it is now.
    void setMode(int mode);
    int mode() const { return m_mode; }

    void modified(int position, int type, int length);
    // A user's replacement of removed bytes at position by inserted ones, as
    // one step of its own, told once instead of by two notifications. With
    // changes, only their new bytes are modified, the rest keeps its states,
    // and only their lines are drawn again; markers of other lines stay.
    void replaced(long position, long removed, long inserted, const std::vector<RangeReplace::Change>* changes);
    void savePointReached();
    // Undo is gone: the step count starts again, the marks stay.
    void undoHistoryEmptied();

private:
    struct Deletion {
        long position;
        long length;
        std::vector<ChangeRuns::Segment> segments;
    };
    // A replacement told by replaced() with its changes: undo and redo bring
    // back the states of the bytes between the changes as they were.
    struct Bulk {
        long position = -1;
        long removed = 0;
        long inserted = 0;
        std::vector<RangeReplace::Change> changes;
    };
    struct Step {
        std::uint64_t serial = 0;
        std::vector<Deletion> deletions;
        Bulk bulk;
    };

    Step& stepAt(int index);
    void openStep();
    std::uint8_t stateOfStep(int index) const;
    void userChange(int position, int type, long length);
    void undoChange(int position, int type, long length);
    void redoChange(int position, int type, long length);
    // The undo and redo of a Bulk step, true when the change was its own.
    bool undoBulk(Step& step, int position, int type, long length);
    bool redoBulk(Step& step, int position, int type, long length, std::uint8_t state);
    struct Lines {
        long count;
        long length; // of the document
    };
    Lines linesNow() const;
    void refreshLines(long start, long end);
    // The lines of each change, new (or old) side, each line once.
    void refreshChangedLines(const std::vector<RangeReplace::Change>& changes, bool newSide);
    // Lines first to last, their states read by a cursor at or before the first.
    void refreshLineRange(const Lines& lines, long first, long last, ChangeRuns::Cursor* cursor);
    void refreshLine(long line, unsigned states);
    void clearMarkers();
    // Readies stock's buffers of a big document for the first edit (see the .cpp).
    void prepareForFirstEdit();
    long send(unsigned int message, unsigned long wParam = 0, long lParam = 0) const;

    QsciScintillaBase* m_editor;
    int m_mode = Disabled;
    ChangeRuns m_runs;
    std::map<int, Step> m_steps; // by undo index: step n is applied when m_index >= n
    int m_index = 0;
    int m_saved = 0; // undo index of the save point
    bool m_savedReachable = true;
    bool m_redoing = false;
    std::uint64_t m_nextSerial = 1;
};
