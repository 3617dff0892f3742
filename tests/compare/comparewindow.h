/*
 * Drives a real compare window and checks what it shows against what it recorded. A test opens a
 * window with compareFiles(), which returns once the comparison has ended or the wait has run out,
 * and after an edit calls waitRealigned() before it reads anything. The readers take text, markers
 * and styles from the panes and records from the window; faultOf() checks that the two agree, and
 * Snapshot compares two moments. ModalAct answers a dialog that would otherwise block the test.
 * Side 0 is the left one, any other value the right.
 */
#pragma once
// A text compare window on two files or two texts, its result waited for, and
// what the tests read of it: panes, rows, markers, styles and the status bar.
#include "compare/blockuserdata.h"
#include "compare/panes/qscidisplaywindow.h"
#include "compare/text/comparewin.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QComboBox>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

namespace comparewindow {

// Found by object name, so renaming the widget makes this return null.
inline QsciDisplayWindow* pane(CompareWin* w, int side)
{
    return w->findChild<QsciDisplayWindow*>(side == 0 ? "leftSrc" : "rightSrc");
}

inline QsciDisplayWindow* diffView(CompareWin* w, int side)
{
    return w->findChild<QsciDisplayWindow*>(side == 0 ? "leftDiffView" : "rightDiffView");
}

inline QComboBox* box(CompareWin* w, const char* name)
{
    return w->findChild<QComboBox*>(name);
}

inline QString status(CompareWin* w)
{
    return w->statusBar()->currentMessage();
}

// Both conditions count: the window must have finished a comparison and have no work under way.
inline bool idle(CompareWin* w)
{
    return w->m_isBusy == 0 && w->m_isCmpFinished;
}

// A window on two files, the sides read in the given encodings (-2 detects).
inline CompareWin* compareFiles(const QString& left, const QString& right, CODE_ID leftCode = CODE_DETECT,
                                CODE_ID rightCode = CODE_DETECT)
{
    auto* w = new CompareWin(left, right, nullptr);
    // The encodings have to be set before slot_doCmp() starts the comparison.
    w->m_leftCode = leftCode;
    w->m_rightCode = rightCode;
    w->resize(1000, 600);
    w->show();
    w->slot_doCmp();
    // A timeout only warns and the window is still returned, so a test that depends on the result
    // should check idle() itself.
    if (!testsupport::waitFor([w] { return idle(w); }, 30000))
        qWarning("the comparison did not end");
    return w;
}

// Deleted without its close questions.
struct WindowDeleter {
    void operator()(CompareWin* w) const
    {
        if (!w)
            return;
        // With both flags down the window has no unsaved side to ask about while it is destroyed.
        w->m_leftNeedSave = w->m_rightNeedSave = false;
        delete w;
    }
};
using Window = std::unique_ptr<CompareWin, WindowDeleter>;

// A row of a pane as its bytes, line end included.
inline QByteArray row(QsciDisplayWindow* p, int line)
{
    const long start = p->execute(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
    long end = p->execute(QsciScintillaBase::SCI_POSITIONFROMLINE, line + 1);
    // Scintilla answers -1 for a line beyond the document; the end of the text then closes the
    // row.
    if (end < 0)
        end = p->execute(QsciScintillaBase::SCI_GETLENGTH);
    return p->rawBytes(start, end);
}

// The result is a bit mask: marker number n is present when bit n is set.
inline int markers(QsciDisplayWindow* p, int line)
{
    return int(p->execute(QsciScintillaBase::SCI_MARKERGET, line));
}

inline int lines(QsciDisplayWindow* p)
{
    return int(p->execute(QsciScintillaBase::SCI_GETLINECOUNT));
}

// The byte positions of a view styled as unequal characters, as "start:length" runs.
inline QStringList styledRuns(QsciDisplayWindow* p)
{
    QStringList runs;
    const long length = p->execute(QsciScintillaBase::SCI_GETLENGTH);
    long start = -1;
    // The loop goes one step past the last byte, and that step counts as unstyled, so a run that
    // reaches the end is closed too. With bytes 2 to 4 styled in a text of 5, position 5 yields
    // "2:3".
    for (long pos = 0; pos <= length; ++pos) {
        const bool styled = pos < length && p->execute(QsciScintillaBase::SCI_GETSTYLEAT, pos) == STYLE_UNEQUAL_CHARS;
        if (styled && start < 0)
            start = pos;
        if (!styled && start >= 0) {
            runs << QString("%1:%2").arg(start).arg(pos - start);
            start = -1;
        }
    }
    return runs;
}

// Hands out the window's own list, not a copy: its content follows later edits, and the caller
// must not delete it.
inline QList<BlockUserData*>* records(CompareWin* w, int side)
{
    return side == 0 ? w->m_leftExternBlockInfo : w->m_rightExternBlockInfo;
}

// Every edit of both panes has been re-aligned.
inline bool realigned(CompareWin* w)
{
    return w->m_leftModifyRecords.isEmpty() && w->m_rightModifyRecords.isEmpty();
}

// Returns false if edits are still waiting for alignment when the time is up.
inline bool waitRealigned(CompareWin* w)
{
    return testsupport::waitFor([w] { return realigned(w); }, 30000);
}

inline QByteArray lineEndOf(const QByteArray& row)
{
    // The pair is tested first; otherwise a row ending in CR LF would be taken for one ending in
    // LF alone.
    if (row.endsWith("\r\n"))
        return "\r\n";
    if (row.endsWith('\n') || row.endsWith('\r'))
        return row.right(1);
    return QByteArray();
}

inline QByteArray lineEndText(int kind)
{
    static const char* texts[] = {"", "\n", "\r\n", "\r"};
    // An unknown kind gives "?", which equals no real line end, so a bad record shows up as a
    // mismatch.
    return kind >= 0 && kind <= 3 ? texts[kind] : "?";
}

// The side's own text as its rows and records give it: what a save writes.
inline QByteArray sideText(CompareWin* w, int side)
{
    QsciDisplayWindow* p = pane(w, side);
    QByteArray out;
    const QList<BlockUserData*>* list = records(w, side);
    for (int k = 0; k < list->size(); ++k) {
        // Status 3 marks a filler row, which exists only to keep the panes level and is no part of
        // the side's text.
        if (list->at(k)->m_status == 3)
            continue;
        const QByteArray bytes = row(p, k);
        // The line end comes from the record and not from the pane: a row shown as "ab\n" with
        // kind 2 gives "ab\r\n", and with kind 0 just "ab".
        out += bytes.left(bytes.size() - lineEndOf(bytes).size()) + lineEndText(list->at(k)->m_lineEnd);
    }
    return out;
}

// The first fault of the shown comparison, or an empty text: one record per
// row and record k on row k, markers and line ends that match the records,
// and two parallel block lists over exactly the rows that differ.
inline QString faultOf(CompareWin* w)
{
    for (int side = 0; side < 2; ++side) {
        QsciDisplayWindow* p = pane(w, side);
        const QList<BlockUserData*>* list = records(w, side);
        const int rows = lines(p);
        const int n = list->size();
        const QString tag = side == 0 ? "left: " : "right: ";
        // Scintilla counts an empty row after a final line end: "a\nb\n" has three rows but two
        // records. That one extra row is accepted only if it is empty.
        if (rows != n && !(rows == n + 1 && row(p, n).isEmpty()))
            return tag + QString("%1 rows for %2 records").arg(rows).arg(n);
        // Finds the last row with real text, below which there are only fillers. It alone may lack
        // a line end; with no real row at all it stays -1.
        int lastLine = n - 1;
        while (lastLine >= 0 && list->at(lastLine)->m_status == 3)
            --lastLine;
        for (int k = 0; k < n; ++k) {
            const BlockUserData* r = list->at(k);
            if (r->m_row != k)
                return tag + QString("record %1 has row %2").arg(k).arg(r->m_row);
            // Masks out the block markers, so that the comparison below demands exactly one of the
            // three backgrounds.
            const int background = markers(p, k) & ((1 << MARKER_FILLER) | (1 << MARKER_UNEQUAL) | (1 << MARKER_EQUAL));
            const int wanted = 1 << (r->m_status == 1 ? MARKER_EQUAL : r->m_status == 2 ? MARKER_UNEQUAL : MARKER_FILLER);
            if (background != wanted)
                return tag + QString("row %1 of status %2 has markers %3").arg(k).arg(r->m_status).arg(markers(p, k));
            if (r->m_status == 3)
                continue;
            const QByteArray end = lineEndOf(row(p, k));
            // Kind 0 is not compared with the pane, where such a row may still show a line end,
            // for instance when fillers follow it.
            if (r->m_lineEnd != 0 && end != lineEndText(r->m_lineEnd))
                return tag + QString("row %1 ends in %2 bytes, its record says kind %3").arg(k).arg(end.size()).arg(r->m_lineEnd);
            if (r->m_lineEnd == 0 && k != lastLine)
                return tag + QString("line %1 has no line end but lines after it").arg(k);
        }
    }
    const QList<noequalblock_>& lb = w->m_leftNoEqualBlocks;
    const QList<noequalblock_>& rb = w->m_rightNoEqualBlocks;
    if (lb.size() != rb.size())
        return QString("%1 left blocks, %2 right ones").arg(lb.size()).arg(rb.size());
    const QList<BlockUserData*>* l = records(w, 0);
    const QList<BlockUserData*>* r = records(w, 1);
    if (l->size() != r->size())
        return QString("%1 left records, %2 right ones").arg(l->size()).arg(r->size());
    // Maps each row to the index of its block, -1 for none. It is filled from the block lists here
    // and checked against the records in the last loop.
    QVector<int> block(l->size(), -1);
    for (int i = 0; i < lb.size(); ++i) {
        // Start and length must agree between the sides, but the types may differ: changed lines
        // on one side can face fillers on the other.
        if (lb[i].startBlockNums != rb[i].startBlockNums || lb[i].lineNums != rb[i].lineNums)
            return QString("block %1 differs between the sides").arg(i);
        for (int k = 0; k < lb[i].lineNums; ++k) {
            const int at = lb[i].startBlockNums + k;
            // The range is tested before block[at] is read. An entry already set means that two
            // blocks overlap.
            if (at < 0 || at >= l->size() || block[at] >= 0)
                return QString("block %1 reaches row %2 twice or outside").arg(i).arg(at);
            block[at] = i;
            if (l->at(at)->m_status != lb[i].type || r->at(at)->m_status != rb[i].type)
                return QString("row %1 does not have the statuses of block %2").arg(at).arg(i);
            // A block starting at row 4 with 3 lines has the arrow on row 4 and bars on rows 5 and
            // 6, the same in both panes.
            const int margin = k == 0 ? 1 << MARKER_BLOCK_ARROW : 1 << MARKER_BLOCK_BAR;
            for (int side = 0; side < 2; ++side)
                if ((markers(pane(w, side), at) & ((1 << MARKER_BLOCK_ARROW) | (1 << MARKER_BLOCK_BAR))) != margin)
                    return QString("row %1 of block %2 has markers %3").arg(at).arg(i).arg(markers(pane(w, side), at));
        }
    }
    for (int k = 0; k < l->size(); ++k) {
        const int ls = l->at(k)->m_status, rs = r->at(k)->m_status;
        const bool differs = ls != 1 || rs != 1;
        // A row must be in a block exactly when it differs. If it differs, neither side may be
        // equal and both may not be fillers, so 2/2, 2/3 and 3/2 pass while 1/2 and 3/3 fail.
        if (differs != (block[k] >= 0) || (differs && (ls == 1 || rs == 1 || (ls == 3 && rs == 3))))
            return QString("row %1 with statuses %2 and %3 is in block %4").arg(k).arg(ls).arg(rs).arg(block[k]);
        if (block[k] < 0)
            for (int side = 0; side < 2; ++side)
                if (markers(pane(w, side), k) & ((1 << MARKER_BLOCK_ARROW) | (1 << MARKER_BLOCK_BAR)))
                    return QString("row %1 outside the blocks has a block marker").arg(k);
    }
    return QString();
}

// What an undo has to bring back: the rows that have records, with their
// bytes, markers, styles and records, and the blocks.
struct Snapshot {
    QByteArray text[2];
    QList<int> marks[2];
    QStringList runs[2];  // "row: offsets" of the unequal characters
    QStringList rows[2];
    QString blocks;

    // Copies everything into values, so a snapshot taken before an edit stays valid while the
    // window changes. The empty last row without a record is left out.
    static Snapshot of(CompareWin* w)
    {
        Snapshot s;
        for (int side = 0; side < 2; ++side) {
            QsciDisplayWindow* p = pane(w, side);
            const QList<BlockUserData*>* list = records(w, side);
            for (int k = 0; k < list->size(); ++k) {
                const BlockUserData* r = list->at(k);
                s.text[side] += row(p, k);
                s.marks[side] << markers(p, k);
                // Row, status, line end, margin kind and block lines in that order: "4:2:1:0:3" is
                // row 4 with status 2 and line end kind 1.
                s.rows[side] << QString("%1:%2:%3:%4:%5")
                                    .arg(r->m_row)
                                    .arg(r->m_status)
                                    .arg(r->m_lineEnd)
                                    .arg(r->m_marginKind)
                                    .arg(r->m_blockLines);
            }
            // The characters drawn as differences, row by row; what a line end shows is left aside.
            for (int k = 0; k < list->size(); ++k) {
                const long start = p->execute(QsciScintillaBase::SCI_POSITIONFROMLINE, k);
                const QByteArray bytes = row(p, k);
                QString styled;
                // Offsets count from the start of the row, so a longer text further up does not
                // change them. Row 7 with bytes 3 and 4 styled gives "7: 3 4".
                for (int i = 0; i < bytes.size() - lineEndOf(bytes).size(); ++i)
                    if (p->execute(QsciScintillaBase::SCI_GETSTYLEAT, start + i) == STYLE_UNEQUAL_CHARS)
                        styled += QString(" %1").arg(i);
                if (!styled.isEmpty())
                    s.runs[side] << QString("%1:%2").arg(k).arg(styled);
            }
        }
        // The left blocks come first, then the right ones, each as start+lines:type, such as
        // "4+3:2".
        for (const QList<noequalblock_>* list : {&w->m_leftNoEqualBlocks, &w->m_rightNoEqualBlocks})
            for (const noequalblock_& b : *list)
                s.blocks += QString("%1+%2:%3 ").arg(b.startBlockNums).arg(b.lineNums).arg(b.type);
        return s;
    }

    // The first difference from another snapshot, or an empty text.
    QString differenceFrom(const Snapshot& o) const
    {
        for (int side = 0; side < 2; ++side) {
            const QString tag = side == 0 ? "left " : "right ";
            // Percent encoding makes line ends visible in the message, LF as %0A, while spaces
            // stay readable.
            if (text[side] != o.text[side])
                return tag + "text " + QString::fromLatin1(text[side].toPercentEncoding(" ")) + " against "
                       + QString::fromLatin1(o.text[side].toPercentEncoding(" "));
            if (rows[side] != o.rows[side])
                return tag + "records " + rows[side].join(' ') + " against " + o.rows[side].join(' ');
            // Each record adds one entry to both rows and marks, and the rows are already known to
            // be equal, so stopping at the shorter list hides nothing.
            for (int k = 0; k < marks[side].size() && k < o.marks[side].size(); ++k)
                if (marks[side][k] != o.marks[side][k])
                    return tag + QString("markers of row %1: %2 against %3").arg(k).arg(marks[side][k]).arg(o.marks[side][k]);
            if (runs[side] != o.runs[side])
                return tag + "styles " + runs[side].join(' ') + " against " + o.runs[side].join(' ');
        }
        return blocks == o.blocks ? QString() : "blocks " + blocks + " against " + o.blocks;
    }
};

// Acts on the next modal widget that becomes active: a button clicked, Esc,
// or its title bar's close; before runs on it first (ticking boxes).
class ModalAct {
public:
    // Must be created before the call that opens the dialog: that call blocks, and the timer then
    // fires inside the dialog's own event loop. One object serves one dialog.
    explicit ModalAct(std::function<void(QWidget*)> act)
        : m_act(std::move(act))
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            // Keys go to the active window: act once the modal widget is it.
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isActiveWindow() || m_done)
                return;
            // Set before the action runs, because the action may open another event loop or dialog
            // and must not be started again from there.
            m_done = true;
            m_timer.stop();
            // The labels are read before the action, which may close the dialog and destroy them.
            for (QLabel* label : modal->findChildren<QLabel*>())
                m_text += label->text() + '\n';
            m_act(modal);
        });
        m_timer.start();
    }
    // Still false after the blocking call has returned means that no modal widget was acted on.
    bool done() const { return m_done; }
    QString text() const { return m_text; }

    static void click(QWidget* modal, const QString& button)
    {
        for (QAbstractButton* b : modal->findChildren<QAbstractButton*>()) {
            QString text = b->text();
            // Matches the caption without its shortcut mark, so "&Save" is found as "Save", or the
            // object name, which does not depend on the caption.
            if (text.remove('&') == button || b->objectName() == button) {
                b->click();
                // Leaves at once: the click may have destroyed the dialog, and the pointers left
                // in the list with it.
                return;
            }
        }
        // QFAIL marks the running test as failed but returns only from this function, not from the
        // test.
        QFAIL(qPrintable("no button " + button));
    }

private:
    std::function<void(QWidget*)> m_act;
    QTimer m_timer;
    bool m_done = false;
    QString m_text;
};

} // namespace comparewindow
