// engine-test
// The rows a re-compare after edits takes: one edit of each kind, the two
// records of a paste, edits typed into the padding row, edits far apart,
// and edits on both sides.
#include "compare/text/recompareregion.h"

#include <QtTest>
#include <memory>
#include <vector>

Q_DECLARE_METATYPE(RecompareRegion)

namespace {

// type 'i' inserted, 'd' deleted; line is the row of the edit when it was made.
struct Edit {
    char type;
    int line;
    int linesAdded;
};

struct Edits {
    explicit Edits(std::initializer_list<Edit> list)
    {
        for (const Edit& e : list) {
            auto r = std::make_unique<ModifyRecords_>();
            r->type = e.type == 'i' ? 1 : 2;
            r->line = e.line;
            r->linesAdded = e.linesAdded;
            pointers.append(r.get());
            owned.push_back(std::move(r));
        }
    }
    std::vector<std::unique_ptr<ModifyRecords_>> owned;
    QList<ModifyRecords_*> pointers;
};

QString show(const RecompareRegion& r)
{
    return QString("first %1, old %2, new %3, extra %4, other %5")
        .arg(r.first)
        .arg(r.oldRows)
        .arg(r.newRows)
        .arg(r.extraRows)
        .arg(r.otherRows);
}

RecompareRegion region(int first, int oldRows, int newRows, int extraRows, int otherRows)
{
    RecompareRegion r;
    r.first = first;
    r.oldRows = oldRows;
    r.newRows = newRows;
    r.extraRows = extraRows;
    r.otherRows = otherRows;
    return r;
}

} // namespace

Q_DECLARE_METATYPE(std::shared_ptr<Edits>)

class TestRecompareRegion : public QObject {
    Q_OBJECT
private slots:
    void regions_data();
    void regions();
};

void TestRecompareRegion::regions_data()
{
    QTest::addColumn<std::shared_ptr<Edits>>("edited");
    QTest::addColumn<std::shared_ptr<Edits>>("other");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<RecompareRegion>("expected");
    auto edits = [](std::initializer_list<Edit> list) { return std::make_shared<Edits>(list); };
    // 20 records on each side throughout.
    QTest::newRow("typed character") << edits({{'i', 5, 0}}) << edits({}) << 5 << region(5, 1, 1, 0, 1);
    QTest::newRow("typed run") << edits({{'i', 5, 0}, {'i', 5, 0}, {'i', 5, 0}}) << edits({}) << 5
                               << region(5, 1, 1, 0, 1);
    QTest::newRow("backspace twice") << edits({{'d', 5, 0}, {'d', 5, 0}}) << edits({}) << 5 << region(5, 1, 1, 0, 1);
    QTest::newRow("enter") << edits({{'i', 5, 1}}) << edits({}) << 5 << region(5, 2, 2, 1, 2);
    QTest::newRow("enter, then typing on the new row") << edits({{'i', 5, 1}, {'i', 6, 0}}) << edits({}) << 5
                                                       << region(5, 2, 2, 1, 2);
    QTest::newRow("three lines pasted at once") << edits({{'i', 5, 3}}) << edits({}) << 5 << region(5, 4, 4, 3, 4);
    QTest::newRow("enter on the last row") << edits({{'i', 19, 1}}) << edits({}) << 19 << region(19, 1, 2, 0, 1);
    QTest::newRow("three whole lines deleted") << edits({{'d', 5, -3}}) << edits({}) << 5 << region(5, 4, 1, 0, 4);
    QTest::newRow("deleted to the end") << edits({{'d', 17, -3}}) << edits({}) << 17 << region(17, 3, 1, 0, 3);
    // A paste over two whole lines: the deletion, then the insertion, anchored at the last.
    QTest::newRow("paste of three lines over two") << edits({{'d', 5, -2}, {'i', 5, 3}}) << edits({}) << 5
                                                   << region(5, 3, 4, 0, 3);
    QTest::newRow("typed into the padding row") << edits({{'i', 20, 0}}) << edits({}) << 20 << region(20, 0, 1, 0, 0);

    // Not one contiguous edit: one region over all of them.
    QTest::newRow("enter on row 5 and on row 15") << edits({{'i', 5, 1}, {'i', 16, 1}}) << edits({}) << 5
                                                  << region(5, 11, 13, 0, 11);
    QTest::newRow("enter on row 15, then on row 5") << edits({{'i', 15, 1}, {'i', 5, 1}}) << edits({}) << 16
                                                    << region(5, 11, 13, 0, 11);
    QTest::newRow("deletions apart") << edits({{'d', 3, -1}, {'d', 10, -2}}) << edits({}) << 10
                                     << region(3, 11, 8, 0, 11);
    QTest::newRow("more than a paste mixes lines") << edits({{'d', 5, -1}, {'i', 5, 2}, {'i', 12, 1}}) << edits({})
                                                   << 12 << region(5, 7, 9, 0, 7);
    QTest::newRow("both sides edited") << edits({{'i', 5, 0}}) << edits({{'i', 9, 1}}) << 5
                                       << region(5, 5, 5, 0, 6);
    QTest::newRow("other side edited above") << edits({{'d', 12, -1}}) << edits({{'i', 2, 0}}) << 12
                                             << region(2, 12, 11, 0, 12);
}

void TestRecompareRegion::regions()
{
    QFETCH(std::shared_ptr<Edits>, edited);
    QFETCH(std::shared_ptr<Edits>, other);
    QFETCH(int, anchor);
    QFETCH(RecompareRegion, expected);
    const RecompareRegion got = recompareRegion(edited->pointers, other->pointers, anchor, 20);
    QCOMPARE(show(got), show(expected));
    // The region spans as many rows before the edits as after them, less what they added.
    int added = 0;
    for (const ModifyRecords_* e : edited->pointers)
        added += e->linesAdded;
    if (got.first + got.oldRows < 20)
        QCOMPARE(got.newRows + got.extraRows - added, got.oldRows);
}

QTEST_GUILESS_MAIN(TestRecompareRegion)
#include "tst_recompareregion.moc"
