#pragma once
// Helpers shared by the comparewin*.cpp files that change the panes' rows.
#include "compare/text/comparewin.h"

#include "compare/panes/qscidisplaywindow.h"

// The edit-related connections are off while an operation writes into the
// panes itself, and as they were afterwards.
class CompareWin::EditSignalsOff {
public:
    explicit EditSignalsOff(CompareWin* w)
        : m_window(w)
        , m_wasOn(w->m_textChangeSignalOn)
    {
        w->disableTextChangeSignal();
    }
    ~EditSignalsOff()
    {
        if (m_wasOn)
            m_window->enableTextChangeSignal();
    }
    EditSignalsOff(const EditSignalsOff&) = delete;
    EditSignalsOff& operator=(const EditSignalsOff&) = delete;

private:
    CompareWin* m_window;
    bool m_wasOn;
};

// The new rows of one side that take the place of some of its rows.
struct CompareWin::SideSplice {
    PX_DIRECTION side = PX_LEFT;
    int first = 0;
    int rowsNow = 0;      // rows of the pane replaced
    int oldRecords = 0;   // records replaced
    QStringList texts;    // new rows with their line ends; a filler's text is made here
    QList<BlockUserData*> made;  // their records, owned here until placed
    QVector<UnequalCharsPosInfo_> ranges;
    QVector<int> taken;   // the replaced rows that were lines, in order: the lines of `made`, in order
    ~SideSplice() { qDeleteAll(made); }
};

// The start of a row, or the end of the text for the row after the last one.
inline long rowStartOrEnd(const QsciDisplayWindow* p, long row)
{
    const long start = p->execute(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(row));
    return start < 0 ? p->execute(QsciScintillaBase::SCI_GETLENGTH) : start;
}
