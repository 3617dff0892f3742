// Taking a comparison's result into the panes: texts, styles, row markers,
// the evening out of the row counts and the block margins, a slice per turn
// of the event loop, so that a million rows never freeze the window. The
// window stays busy and its panes disabled until the last step; the engine
// and its records become the window's only then, so that nothing else reads
// rows that are not all in place yet.
#include "compare/text/comparewin.h"

#include "compare/panes/qscidisplaywindow.h"
#include "compare/threadfilecmpparameter.h"
#include "ui_comparewin.h"

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace {

// A slice ends once it ran this long; it asks the clock once per kRowsPerAsk items.
constexpr qint64 kSliceMs = 25;
constexpr int kRowsPerAsk = 1024;
constexpr int kTextPiece = 1 << 20;  // bytes
// Up to this many rows a side, the equal rows get their markers with the
// others; beyond, a marker each costs as much as the rest of the filling, and
// they follow once the result is shown, in slices this long.
constexpr int kEqualMarkersAtOnce = 50000;
constexpr qint64 kEqualMarkSliceMs = 8;
// How often a step that waits for a pane's memory looks again.
constexpr int kWaitMs = 2;

// Where a piece of text from `from` on ends: at the first line end from
// kTextPiece bytes on, a CR LF kept whole.
int pieceEnd(const QByteArray& text, int from)
{
    const char* c = text.constData();
    const int n = text.size();
    for (int k = from + kTextPiece; k < n; ++k)
        if (c[k - 1] == '\n' || (c[k - 1] == '\r' && c[k] != '\n'))
            return k;
    return n;
}

} // namespace

struct CompareWin::Fill {
    enum Step { Texts, Styles, Blocks, Markers, LastRows, Margins, Done };
    ThreadFileCmpParameter_* record = nullptr;  // its engine, texts and bytes
    QList<BlockUserData*>* rows[2] = {nullptr, nullptr};
    QVector<UnequalCharsPosInfo_>* ranges[2] = {nullptr, nullptr};
    Step step = Texts;
    int side = PX_LEFT;  // of a step that goes through both panes
    int at = 0;          // the next item (or byte of the text) of that pane
    MarginWalk margins;
    bool equalLater = false;  // the equal rows' markers follow the filling
    bool stopped = false;  // the orderly stop
    bool inStep = false;   // a step runs: a message box of it may let the window close meanwhile
    bool abandoned = false;
    bool waiting = false;  // for the memory a pane's text will take
};

void CompareWin::startFill(ThreadFileCmpParameter_* record)
{
    if (!m_fillTimer) {
        m_fillTimer = new QTimer(this);
        m_fillTimer->setSingleShot(true);
        m_fillTimer->setInterval(0);
        connect(m_fillTimer, &QTimer::timeout, this, &CompareWin::fillStep);
    }
    stopMarkingEqualRows();
    // The earlier result's records no longer fit the rows the panes get now.
    if (m_cmpEngine)
        disposeInBackground([old = m_cmpEngine] { delete old; });
    m_cmpEngine = nullptr;
    m_leftExternBlockInfo = nullptr;
    m_rightExternBlockInfo = nullptr;

    auto* fill = new Fill;
    fill->record = record;
    CmpareMode* engine = record->engine;
    int skip[2];
    engine->getCodeSkip(m_leftCode, m_rightCode, skip[0], skip[1]);
    for (PX_DIRECTION side : {PX_LEFT, PX_RIGHT}) {
        showCodeInBoxes(side);
        m_decodeFaulty[side] = engine->hasInvalidBytes(side);
    }
    engine->getLinesExternInfo(fill->rows[PX_LEFT], fill->rows[PX_RIGHT]);
    fill->equalLater = qMax(fill->rows[PX_LEFT]->size(), fill->rows[PX_RIGHT]->size()) > kEqualMarkersAtOnce;
    m_fill = fill;
    ui->leftSrc->setFocus();
    for (PX_DIRECTION side : {PX_LEFT, PX_RIGHT})
        pane(side)->prepareText((side == PX_LEFT ? record->leftText : record->rightText).size());
    // A pane painted between the steps would lay its rows out again after each
    // (seconds for a line of some MiB): it shows the whole result once.
    for (QsciDisplayWindow* p : {ui->leftSrc, ui->rightSrc})
        p->viewport()->setUpdatesEnabled(false);
    fillStep();
}

void CompareWin::fillStep()
{
    Fill* fill = m_fill;
    if (!fill)
        return;
    QElapsedTimer slice;
    slice.start();
    auto more = [&] { return slice.elapsed() < kSliceMs; };
    // Items at .. count - 1 of the pane at hand, in runs, until the slice is
    // used up (one run at least, be it empty); true when the pane is done.
    auto walk = [&](int count, const std::function<void(int from, int to)>& work) {
        do {
            const int to = qMin(count, fill->at + kRowsPerAsk);
            work(fill->at, to);
            fill->at = to;
        } while (fill->at < count && more());
        return fill->at >= count;
    };
    auto nextSide = [&](Fill::Step after) {
        fill->at = 0;
        if (++fill->side > PX_RIGHT) {
            fill->side = PX_LEFT;
            fill->step = after;
        }
    };
    const PX_DIRECTION side = PX_DIRECTION(fill->side);
    bool done = false;
    fill->inStep = true;
    switch (fill->step) {
    case Fill::Texts: {
        // A text of a million lines at once stalls for up to a few hundred ms: it goes in
        // in pieces of whole lines, so that no line end or character is split.
        QByteArray& text = side == PX_LEFT ? fill->record->leftText : fill->record->rightText;
        QsciDisplayWindow* p = pane(side);
        if (fill->at == 0 && !p->textPrepared()) {
            fill->waiting = true;
            break;
        }
        do {
            const int from = fill->at;
            const int to = pieceEnd(text, from);
            const QByteArray piece = QByteArray::fromRawData(text.constData() + from, to - from);
            if (from == 0)
                p->reserveText(text.size());
            p->appendRawText(piece);
            fill->at = to;
        } while (fill->at < text.size() && more());
        if (fill->at < text.size())
            break;
        text = QByteArray();
        nextSide(Fill::Styles);
        if (fill->step == Fill::Styles)
            fill->record->engine->getUnqealPosList(fill->ranges[PX_LEFT], fill->ranges[PX_RIGHT]);
        break;
    }
    case Fill::Styles: {
        // Each range styled, announced and repainted on its own would take seconds.
        QsciDisplayWindow* p = pane(side);
        QVector<UnequalCharsPosInfo_>& ranges = *fill->ranges[side];
        p->batchDecorations([&] {
            done = walk(ranges.size(), [&](int from, int to) { styleRanges(p, ranges, 0, from, to); });
        });
        if (done)
            nextSide(Fill::Blocks);
        break;
    }
    case Fill::Blocks:
        createNonEqualBlock(fill->rows[PX_LEFT], fill->rows[PX_RIGHT], m_leftNoEqualBlocks, m_rightNoEqualBlocks);
        megreUnEqualBlock();
        fill->step = Fill::Markers;
        break;
    case Fill::Markers: {
        QList<BlockUserData*>* list = fill->rows[side];
        pane(side)->batchDecorations([&] {
            done = walk(list ? list->size() : 0,
                        [&](int from, int to) { setMarker(side, list, from, to, !fill->equalLater); });
        });
        if (done)
            nextSide(Fill::LastRows);
        break;
    }
    case Fill::LastRows:
        fill->stopped = !setLastBlockFormat(fill->rows[PX_LEFT], fill->rows[PX_RIGHT]);
        fill->step = fill->stopped ? Fill::Done : Fill::Margins;
        break;
    case Fill::Margins: {
        WalkEnd end = WalkEnd::Done;
        ui->leftSrc->batchDecorations([&] {
            ui->rightSrc->batchDecorations(
                [&] { end = createMargins(fill->rows[PX_LEFT], fill->rows[PX_RIGHT], fill->margins, more); });
        });
        if (end != WalkEnd::Paused) {
            fill->stopped = end == WalkEnd::Stopped;
            fill->step = Fill::Done;
        }
        break;
    }
    case Fill::Done:
        break;
    }
    fill->inStep = false;
    if (fill->abandoned) {
        delete fill;
        return;
    }
    if (fill->step == Fill::Done)
        finishFill();
    else
        m_fillTimer->start(std::exchange(fill->waiting, false) ? kWaitMs : 0);
}

void CompareWin::finishFill()
{
    Fill* fill = m_fill;
    m_fill = nullptr;
    for (QsciDisplayWindow* p : {ui->leftSrc, ui->rightSrc})
        p->viewport()->setUpdatesEnabled(true);
    ThreadFileCmpParameter_* record = fill->record;
    const bool stopped = fill->stopped;
    const bool equalLater = fill->equalLater;
    m_cmpEngine = record->engine;
    m_leftExternBlockInfo = fill->rows[PX_LEFT];
    m_rightExternBlockInfo = fill->rows[PX_RIGHT];
    delete fill;
    // New lines take the line end of the side's first line; filler rows have none.
    for (PX_DIRECTION side : {PX_LEFT, PX_RIGHT}) {
        int lineEnd = 0;
        if (const QList<BlockUserData*>* rows = records(side)) {
            const auto first =
                std::find_if(rows->cbegin(), rows->cend(), [](const BlockUserData* r) { return r->m_lineEnd != 0; });
            lineEnd = first == rows->cend() ? 0 : (*first)->m_lineEnd;
        }
        pane(side)->setTypedLineEnd(lineEnd);
    }
    m_cmpEngine->releaseFile();
    record->engine = nullptr;
    freeRecord(record);
    m_typedCopy[PX_LEFT].clear();
    m_typedCopy[PX_RIGHT].clear();
    if (!stopped) {
        enableEdit(true);
        m_blocksMaximal = true;
        for (PX_DIRECTION side : {PX_LEFT, PX_RIGHT})
            findRealEnd(side);
        enableTextChangeSignal();
        if (!m_leftNoEqualBlocks.isEmpty())
            gotoViewLine(m_leftNoEqualBlocks.first().startBlockNums);
        ui->statusBar->showMessage(tr("current has %1 differents").arg(m_leftNoEqualBlocks.size()));
        initDiffStatusDockWin();
        updateDiffStatusWin(ui->leftSrc->lines(), m_leftNoEqualBlocks);
        on_updateDiffView(0, 0);
        if (equalLater)
            markEqualRows();
    }
    endRun(stopped, true);
}

void CompareWin::markEqualRows()
{
    if (!m_equalMarkTimer) {
        m_equalMarkTimer = new QTimer(this);
        m_equalMarkTimer->setSingleShot(true);
        m_equalMarkTimer->setInterval(0);
        connect(m_equalMarkTimer, &QTimer::timeout, this, &CompareWin::markEqualRows);
    }
    if (!m_equalMarkTimer->isActive() && m_equalMarkSide > PX_RIGHT) {
        // A new walk.
        m_equalMarkSide = PX_LEFT;
        m_equalMarkNext = 0;
        m_equalMarkEdits = ui->leftSrc->textChangeCount() + ui->rightSrc->textChangeCount();
    }
    // Rows and records disagree until an edit is re-aligned.
    if (m_isBusy || m_inRecompare || !m_leftModifyRecords.isEmpty() || !m_rightModifyRecords.isEmpty()) {
        m_equalMarkTimer->start();
        return;
    }
    const quint64 edits = ui->leftSrc->textChangeCount() + ui->rightSrc->textChangeCount();
    if (edits != m_equalMarkEdits) {
        m_equalMarkEdits = edits;
        m_equalMarkSide = PX_LEFT;
        m_equalMarkNext = 0;
    }
    QElapsedTimer slice;
    slice.start();
    while (m_equalMarkSide <= PX_RIGHT && slice.elapsed() < kEqualMarkSliceMs) {
        const PX_DIRECTION side = PX_DIRECTION(m_equalMarkSide);
        const QList<BlockUserData*>* list = records(side);
        const int count = list ? list->size() : 0;
        QsciDisplayWindow* p = pane(side);
        p->batchDecorations([&] {
            while (m_equalMarkNext < count && slice.elapsed() < kEqualMarkSliceMs) {
                const int to = qMin(count, m_equalMarkNext + kRowsPerAsk);
                for (int k = m_equalMarkNext; k < to; ++k) {
                    const BlockUserData* r = list->at(k);
                    const auto row = static_cast<unsigned long>(r->m_row);
                    // An edit may have given the row its marker already.
                    if (r->m_status == ROW_EQUAL
                        && !(p->execute(QsciScintillaBase::SCI_MARKERGET, row) & (1L << MARKER_EQUAL)))
                        p->execute(QsciScintillaBase::SCI_MARKERADD, row, MARKER_EQUAL);
                }
                m_equalMarkNext = to;
            }
        });
        if (m_equalMarkNext >= count) {
            ++m_equalMarkSide;
            m_equalMarkNext = 0;
        }
    }
    if (m_equalMarkSide <= PX_RIGHT) {
        m_equalMarkTimer->start();
        return;
    }
    for (PX_DIRECTION side : {PX_LEFT, PX_RIGHT})
        pane(side)->refreshTextLine(records(side), true);
}

void CompareWin::stopMarkingEqualRows()
{
    if (m_equalMarkTimer)
        m_equalMarkTimer->stop();
    m_equalMarkSide = PX_RIGHT + 1;
}

void CompareWin::abandonFill()
{
    stopMarkingEqualRows();
    Fill* fill = m_fill;
    if (!fill)
        return;
    m_fill = nullptr;
    if (m_fillTimer)
        m_fillTimer->stop();
    for (QsciDisplayWindow* p : {ui->leftSrc, ui->rightSrc})
        p->viewport()->setUpdatesEnabled(true);
    // The engine frees a million records: not on the GUI thread.
    ThreadFileCmpParameter_* record = fill->record;
    disposeInBackground([record] { freeRecord(record); });
    fill->record = nullptr;
    if (fill->inStep)
        fill->abandoned = true;
    else
        delete fill;
    m_isBusy = 0;
    m_isCmpFinished = true;
}
