// ctest-labels: threads
// Random edits of both panes of a comparison, seeded: inserts, deletes,
// Enter, pastes over a selection, typing into filler rows and into the
// padding row, block copies from either side, pull-opens and undos, with the
// queued re-compares let through at random points. Whenever they all have
// run, each pane without its filler rows holds exactly the text of a plain
// model of its side with the same edits, there is one record per row, and
// the blocks cover exactly the rows that differ. Undoing everything brings
// back the first rows, records and markers.
#include "app/vlxsetting.h"
#include "comparewindow.h"
#include "testfiles.h"

#include <QClipboard>
#include <QRandomGenerator>

using namespace comparewindow;

namespace {

constexpr quint32 kSeeds[] = {20240601, 7, 9001, 213, 129};
constexpr int kSteps = 220;

// Lines of a few shared words, so that lines pair; some end in a lone CR,
// some hold a NUL byte, none is empty.
QByteArray fixture(QRandomGenerator& rng, int lines, bool finalLineEnd)
{
    static const char* words[] = {"alpha", "beta", "gamma", "delta", "eps", "zeta"};
    QByteArray text;
    for (int i = 0; i < lines; ++i) {
        QByteArray line = QByteArray::number(i % 7) + " ";
        for (int w = int(rng.bounded(1, 4)); w > 0; --w)
            line += QByteArray(words[rng.bounded(6)]) + ' ';
        if (rng.bounded(10) == 0)
            line += QByteArray("n\0l", 3);
        text += line + (rng.bounded(8) == 0 ? "\r" : "\n");
    }
    if (!finalLineEnd)
        text.chop(1);
    return text;
}

// What a byte of a pane is to its side.
enum Byte : char { NONE = 0, TEXT = 1, LENT = 2 };  // LENT: the line end a last line only shows

// One side: its model text and, for every byte of its pane, whether it is
// text of the side (not of a filler row, a borrowed line end or the padding).
struct Side {
    QByteArray model;
    QVector<char> real;

    int realBefore(int pos) const { return int(std::count(real.begin(), real.begin() + pos, TEXT)); }
    // A line of the side after pos, even one that only shows a lent line end.
    bool realAfter(int pos) const
    {
        return std::any_of(real.begin() + pos, real.end(), [](char b) { return b != NONE; });
    }
    // The pane position of model byte m; the end of the side's text for m = size.
    int paneOf(int m) const
    {
        int seen = 0;
        int after = 0;
        for (int i = 0; i < real.size(); ++i) {
            if (real[i] != TEXT)
                continue;
            if (seen++ == m)
                return i;
            after = i + 1;
        }
        return after;
    }
};

class Run {
public:
    Run(CompareWin* w, quint32 seed)
        : m_w(w)
        , m_rng(seed)
    {
    }

    QString go();

private:
    QsciDisplayWindow* pane(int s) const { return comparewindow::pane(m_w, s); }
    QByteArray bytes(int s) const
    {
        return pane(s)->rawBytes(0, pane(s)->execute(QsciScintillaBase::SCI_GETLENGTH));
    }
    // Everything queued has run: the sides agree with their models.
    QString settled();
    void rebuild(int s);
    QByteArray text();
    bool insertionFits(int s, int pos, const QByteArray& t) const;
    QString insert(int s);
    QString remove(int s, bool paste);
    QString typeIntoEmptyRow(int s);
    QString copyBlock(int s);
    QString pullOpen();
    QString undo();

    CompareWin* m_w;
    QRandomGenerator m_rng;
    Side m_side[2];
    QByteArray m_enter[2];  // what Enter types on each side
    QList<QByteArray> m_before[2];  // the models before each operation still to undo
    int m_index = 0;
    QString m_log;
};

void Run::rebuild(int s)
{
    QsciDisplayWindow* p = pane(s);
    const QList<BlockUserData*>* list = records(m_w, s);
    Side& side = m_side[s];
    side.real.clear();
    const int rows = lines(p);
    for (int k = 0; k < rows; ++k) {
        const QByteArray r = row(p, k);
        const int end = lineEndOf(r).size();
        const bool line = k < list->size() && list->at(k)->m_status != 3;
        const bool ownEnd = line && list->at(k)->m_lineEnd != 0;
        for (int i = 0; i < r.size(); ++i)
            side.real << (!line ? NONE : i < r.size() - end || ownEnd ? TEXT : LENT);
    }
}

QString Run::settled()
{
    if (!waitRealigned(m_w))
        return "the re-compares did not run";
    const QString fault = faultOf(m_w);
    if (!fault.isEmpty())
        return fault;
    for (int s = 0; s < 2; ++s) {
        rebuild(s);
        if (sideText(m_w, s) != m_side[s].model)
        {
            const QByteArray got = sideText(m_w, s);
            const QByteArray& want = m_side[s].model;
            int at = 0;
            while (at < got.size() && at < want.size() && got[at] == want[at])
                ++at;
            auto around = [at](const QByteArray& b) {
                return QString::fromLatin1(b.mid(std::max(0, at - 20), 50).toPercentEncoding(" "));
            };
            return QString("side %1 differs from its model at byte %2: ").arg(s).arg(at) + around(got) + " against "
                   + around(want);
        }
    }
    // One undo step per operation since the last time.
    if (m_w->m_operIndex > m_index + 1)
        return QString("%1 operations at once").arg(m_w->m_operIndex - m_index);
    m_index = m_w->m_operIndex;
    return QString();
}

QByteArray Run::text()
{
    static const QByteArray pieces[] = {"x", "Q", "ab", " ", QByteArray("\0", 1), "\n", "zz\n", "\r", "k\ny"};
    QByteArray t;
    for (int n = int(m_rng.bounded(1, 3)); n > 0; --n)
        t += pieces[m_rng.bounded(9)];
    return t;
}

// Not between CR and LF, and no new CR LF made of a CR and an LF that were apart.
bool Run::insertionFits(int s, int pos, const QByteArray& t) const
{
    const QByteArray b = bytes(s);
    const char before = pos > 0 ? b.at(pos - 1) : 0;
    const char after = pos < b.size() ? b.at(pos) : 0;
    return !(before == '\r' && after == '\n') && !(before == '\r' && t.startsWith('\n'))
           && !(t.endsWith('\r') && after == '\n');
}

QString Run::insert(int s)
{
    Side& side = m_side[s];
    const int m = int(m_rng.bounded(side.model.size() + 1));
    const int pos = side.paneOf(m);
    const bool enter = m_rng.bounded(4) == 0;
    const QByteArray t = enter ? m_enter[s] : text();
    if (!insertionFits(s, pos, t))
        return QString();
    QsciDisplayWindow* p = pane(s);
    p->execute(QsciScintillaBase::SCI_GOTOPOS, pos);
    if (enter)
        QTest::keyClick(p, Qt::Key_Return);
    else
        p->execute(QsciScintillaBase::SCI_ADDTEXT, t.size(), reinterpret_cast<long>(t.constData()));
    side.model.insert(m, t);
    side.real.insert(pos, t.size(), TEXT);
    m_log += QString(" ins%1@%2:%3").arg(s).arg(pos).arg(QString::fromLatin1(t.toPercentEncoding()));
    return QString();
}

// A model range deleted, or replaced by a paste.
QString Run::remove(int s, bool paste)
{
    Side& side = m_side[s];
    if (side.model.isEmpty())
        return QString();
    const int a = int(m_rng.bounded(side.model.size()));
    const int b = std::min(side.model.size(), a + 1 + int(m_rng.bounded(paste ? 12 : 6)));
    const int from = side.paneOf(a);
    const int to = side.paneOf(b - 1) + 1;
    const QByteArray all = bytes(s);
    const char before = from > 0 ? all.at(from - 1) : '\n';
    const char after = to < all.size() ? all.at(to) : 0;
    if (before == '\r' && after == '\n')
        return QString();
    // What is left of a row before the range joins the row after it; a
    // filler row there, with text of the side further on, has no line to give.
    // A paste takes the side's line ends, as Enter does.
    const QByteArray t =
        paste ? QByteArray("pasted") + m_enter[s] + "lines" + QByteArray::number(m_rng.bounded(9)) : QByteArray();
    const char tail = t.isEmpty() ? before : t.back();
    if (tail != '\n' && tail != '\r' && to < all.size() && side.real[to] != TEXT && side.realAfter(to))
        return QString();
    if (paste && !(before == '\r' ? !t.startsWith('\n') : true))
        return QString();
    QsciDisplayWindow* p = pane(s);
    if (paste) {
        p->execute(QsciScintillaBase::SCI_SETSEL, from, to);
        QApplication::clipboard()->setText(QString::fromLatin1(t));
        p->paste();
    } else if (m_rng.bounded(2)) {
        p->execute(QsciScintillaBase::SCI_SETSEL, from, to);
        QTest::keyClick(p, Qt::Key_Delete);
    } else {
        p->execute(QsciScintillaBase::SCI_DELETERANGE, from, to - from);
    }
    side.model.replace(a, b - a, t);
    side.real.remove(from, to - from);
    side.real.insert(from, t.size(), TEXT);
    m_log += QString(" %1%2@%3-%4").arg(paste ? "paste" : "del").arg(s).arg(from).arg(to);
    return QString();
}

// A row without text of the side: a filler row, or the padding row. Typed
// into, it becomes a line; below the side's last line, that line's
// borrowed line end becomes its own.
QString Run::typeIntoEmptyRow(int s)
{
    Side& side = m_side[s];
    QsciDisplayWindow* p = pane(s);
    const QByteArray all = bytes(s);
    QList<int> candidates;
    for (int k = 0; k < lines(p); ++k) {
        const int start = int(p->execute(QsciScintillaBase::SCI_POSITIONFROMLINE, k));
        const QByteArray r = row(p, k);
        if ((r.isEmpty() || r == "\n" || r == "\r")
            && std::none_of(side.real.begin() + start, side.real.begin() + start + r.size(), [](char b) { return b == TEXT; })
            && (markers(p, k) & ((1 << MARKER_FILLER) | (1 << MARKER_PADDING))))
            candidates << k;
    }
    if (candidates.isEmpty())
        return QString();
    const int k = candidates.at(int(m_rng.bounded(candidates.size())));
    const int start = int(p->execute(QsciScintillaBase::SCI_POSITIONFROMLINE, k));
    const int end = start + row(p, k).size();
    const int m = side.realBefore(start);
    if (side.realAfter(start)) {
        side.model.insert(m, "t" + all.mid(start, end - start));
        for (int i = start; i < end; ++i)
            side.real[i] = TEXT;
    } else {
        // The line end the side's last line only showed becomes its own; the
        // new last line only shows the one of its row.
        QByteArray lent;
        for (int i = 0; i < start; ++i)
            if (side.real[i] == LENT) {
                lent += all.at(i);
                side.real[i] = TEXT;
            }
        for (int i = start; i < end; ++i)
            side.real[i] = LENT;
        side.model.insert(m, lent + "t");
    }
    p->execute(QsciScintillaBase::SCI_GOTOPOS, start);
    QTest::keyClicks(p, "t");
    side.real.insert(start, 1, TEXT);
    m_log += QString(" fill%1@%2").arg(s).arg(k);
    return QString();
}

QString Run::copyBlock(int s)
{
    if (m_w->m_leftNoEqualBlocks.isEmpty())
        return QString();
    const int index = int(m_rng.bounded(m_w->m_leftNoEqualBlocks.size()));
    const noequalblock_ block = (s == 0 ? m_w->m_leftNoEqualBlocks : m_w->m_rightNoEqualBlocks).at(index);
    const int o = 1 - s;
    // The other side's rows of the block take this side's lines, or lose theirs.
    const QList<BlockUserData*>* from = records(m_w, s);
    const QList<BlockUserData*>* to = records(m_w, o);
    struct Line {
        QByteArray text;   // own text with its own line end
        QByteArray shown;  // as its row shows it
    };
    QList<Line> result;
    for (int k = 0; k < to->size(); ++k) {
        const bool inBlock = k >= block.startBlockNums && k < block.startBlockNums + block.lineNums;
        const QList<BlockUserData*>* side = inBlock ? from : to;
        if (inBlock && block.type == 3)
            continue;
        if (side->at(k)->m_status == 3)
            continue;
        const QByteArray shown = row(pane(inBlock ? s : o), k);
        result << Line{shown.left(shown.size() - lineEndOf(shown).size()) + lineEndText(side->at(k)->m_lineEnd), shown};
    }
    // A line with lines after it keeps a line end.
    QByteArray model;
    for (int i = 0; i < result.size(); ++i) {
        Line& line = result[i];
        if (i + 1 < result.size() && lineEndOf(line.text).isEmpty())
            line.text += lineEndOf(line.shown);
        model += line.text;
    }
    // A copy that would join a CR and an LF into one line end is refused.
    auto at = [this](int side, long pos) {
        const QByteArray b = bytes(side);
        return pos >= 0 && pos < b.size() ? b.at(int(pos)) : char(0);
    };
    auto start = [this](int side, int k) {
        const long p = pane(side)->execute(QsciScintillaBase::SCI_POSITIONFROMLINE, k);
        return p < 0 ? pane(side)->execute(QsciScintillaBase::SCI_GETLENGTH) : p;
    };
    const long sFrom = start(s, block.startBlockNums), sTo = start(s, block.startBlockNums + block.lineNums);
    const long oFrom = start(o, block.startBlockNums), oTo = start(o, block.startBlockNums + block.lineNums);
    auto joins = [](char a, char b) { return a == '\r' && b == '\n'; };
    if (block.type == 3 ? joins(at(o, oFrom - 1), at(o, oTo))
                        : joins(at(o, oFrom - 1), at(s, sFrom)) || joins(at(s, sTo - 1), at(o, oTo)))
        model = m_side[o].model;
    if (s == 0)
        m_w->slot_leftMarginClicked(MARGIN_BLOCKS, block.startBlockNums, Qt::NoModifier);
    else
        m_w->slot_rightMarginClicked(MARGIN_BLOCKS, block.startBlockNums, Qt::NoModifier);
    m_side[o].model = model;
    m_log += QString(" copy%1#%2").arg(s).arg(index);
    return QString();
}

QString Run::pullOpen()
{
    const int rows = records(m_w, 0)->size();
    if (rows == 0)
        return QString();
    const int first = int(m_rng.bounded(rows));
    const int last = first + int(m_rng.bounded(6));
    const int top = int(m_rng.bounded(2));
    m_w->slot_alignWork(top, first, last);
    m_log += QString(" pull%1:%2-%3").arg(top).arg(first).arg(last);
    return QString();
}

QString Run::undo()
{
    const bool any = !m_w->m_undoCommands.isEmpty();
    m_w->slot_undoBt();
    m_log += " undo";
    if (!any)
        return status(m_w) == "no more undo operator!" ? QString() : "an empty undo said " + status(m_w);
    if (m_before[0].isEmpty())
        return "an undo with no operation to take back";
    for (int s = 0; s < 2; ++s)
        m_side[s].model = m_before[s].takeLast();
    m_index = m_w->m_operIndex;
    return QString();
}

QString Run::go()
{
    for (int s = 0; s < 2; ++s) {
        m_side[s].model = sideText(m_w, s);
        rebuild(s);
        // Enter types the line end of the side's first line.
        const QByteArray& model = m_side[s].model;
        const auto end = std::find_if(model.begin(), model.end(), [](char c) { return c == '\r' || c == '\n'; });
        m_enter[s] = end == model.end() || *end == '\n'       ? QByteArray("\n")
                     : end + 1 != model.end() && end[1] == '\n' ? QByteArray("\r\n")
                                                                : QByteArray("\r");
    }
    m_index = m_w->m_operIndex;
    const Snapshot first = Snapshot::of(m_w);
    QByteArray models[2] = {m_side[0].model, m_side[1].model};
    // On a fault: the last operations, and the rows of both panes with their statuses and markers.
    auto fail = [this](const QString& what) {
        QString rows;
        for (int k = 0; k < lines(pane(0)) || k < lines(pane(1)); ++k) {
            rows += QString("\n%1:").arg(k);
            for (int s = 0; s < 2; ++s) {
                const QList<BlockUserData*>* list = records(m_w, s);
                rows += QString(" [%1 m%2] ").arg(k < list->size() ? list->at(k)->m_status : -1).arg(markers(pane(s), k))
                        + QString::fromLatin1(row(pane(s), k).toPercentEncoding(" "));
            }
        }
        return what + "\nafter ..." + m_log.right(400) + rows;
    };
    for (int step = 0; step < kSteps; ++step) {
        const int s = int(m_rng.bounded(2));
        const int kind = int(m_rng.bounded(20));
        // Operations that read the rows run the queued re-compares themselves;
        // the model steps with them from a settled state.
        const bool whole = kind >= 14;
        if (whole) {
            const int index = m_index;
            m_w->runPendingRecompares();
            const QString fault = settled();
            if (!fault.isEmpty())
                return fail(fault);
            if (m_w->m_operIndex > index)
                for (int i = 0; i < 2; ++i)
                    m_before[i] << models[i];
            for (int i = 0; i < 2; ++i)
                models[i] = m_side[i].model;
        }
        QString fault;
        if (kind < 7)
            fault = insert(s);
        else if (kind < 10)
            fault = remove(s, false);
        else if (kind < 12)
            fault = remove(s, true);
        else if (kind < 14)
            fault = typeIntoEmptyRow(s);
        else if (kind < 16)
            fault = copyBlock(s);
        else if (kind < 18)
            fault = pullOpen();
        else
            fault = undo();
        if (!fault.isEmpty())
            return fail(fault);
        if (whole && kind < 18 && m_w->m_operIndex > m_index) {
            for (int i = 0; i < 2; ++i)
                m_before[i] << models[i];
        }
        if (m_rng.bounded(3) == 0)
            QCoreApplication::processEvents();
        // A re-compare that ran ends an operation: the state is taken there.
        const bool look = m_rng.bounded(2) == 0;
        if (whole || (realigned(m_w) && (m_w->m_operIndex > m_index || look))) {
            // The edits since the last settled state are one operation.
            const int index = m_index;
            fault = settled();
            if (!fault.isEmpty())
                return fail(fault);
            if (!whole && m_w->m_operIndex > index)
                for (int i = 0; i < 2; ++i)
                    m_before[i] << models[i];
            for (int i = 0; i < 2; ++i)
                models[i] = m_side[i].model;
            m_log += " |";
        }
    }
    const QString fault = settled();
    if (!fault.isEmpty())
        return fail(fault);
    while (!m_w->m_undoCommands.isEmpty()) {
        m_w->slot_undoBt();
        m_log += " undo";
        const QString left = faultOf(m_w);
        if (!left.isEmpty())
            return fail("undoing everything: " + left);
    }
    const QString back = Snapshot::of(m_w).differenceFrom(first);
    return back.isEmpty() ? QString() : fail("after undoing everything: " + back);
}

} // namespace

class TestCompareEditRandom : public QObject {
    Q_OBJECT
    TestFiles m_files;

private slots:
    void initTestCase();
    void cleanupTestCase();
    void randomEdits_data();
    void randomEdits();
};

void TestCompareEditRandom::initTestCase()
{
    VlxSetting::init();
    QVERIFY(m_files.isValid());
}

void TestCompareEditRandom::cleanupTestCase()
{
    VlxSetting::close();
}

void TestCompareEditRandom::randomEdits_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed : kSeeds)
        QTest::newRow(qPrintable(QString::number(seed))) << seed;
}

void TestCompareEditRandom::randomEdits()
{
    QFETCH(quint32, seed);
    QRandomGenerator rng(seed);
    const QByteArray left = fixture(rng, 30, true);
    QByteArray right = left;
    // A changed, an inserted and a deleted line here and there; the right
    // side's last line has no line end, so its pane gets a padding row.
    QList<QByteArray> rows = right.split('\n');
    for (int i = 0; i < 6; ++i) {
        const int at = int(rng.bounded(rows.size() - 1));
        switch (rng.bounded(3)) {
        case 0:
            rows[at] += " changed";
            break;
        case 1:
            rows.insert(at, "inserted " + QByteArray::number(i));
            break;
        default:
            rows.removeAt(at);
        }
    }
    right = rows.join('\n');
    while (right.endsWith('\n') || right.endsWith('\r'))
        right.chop(1);
    Window w(compareFiles(m_files.make(QString("l%1.txt").arg(seed), left),
                          m_files.make(QString("r%1.txt").arg(seed), right)));
    QCOMPARE(faultOf(w.get()), QString());
    Run run(w.get(), seed);
    const QString fault = run.go();
    if (!fault.isEmpty())
        qWarning("%s", qPrintable(fault));
    QVERIFY(fault.isEmpty());
}

QTEST_MAIN(TestCompareEditRandom)
#include "tst_compareeditrandom.moc"
