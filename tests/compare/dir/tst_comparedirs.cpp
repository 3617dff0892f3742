// The directory compare window on real folders: every kind of pair aligned
// and coloured after a deep and a fast run; the view filters by status and
// by suffix; the follower sort; finding by name off both ends; the path
// entry, drops, reload, clear and swap; a folder that cannot be read; the
// close question; and the compares a double-click opens, re-coloured when
// they close.
#include "app/filenamecodec.h"
#include "app/progresswin.h"
#include "compare/dir/qtreewidgetsortitem.h"
#include "compare/hex/comparehexwin.h"
#include "compare/text/comparewin.h"
#include "bytenametrees.h"
#include "dirfixture.h"

#include <QApplication>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <memory>

using namespace dirfixture;
using namespace testsupport;

// Lets a whole Row be a column of test data, as recolouredAtClose_data uses it. It has to stand
// outside the namespaces and before the first such use.
Q_DECLARE_METATYPE(Row)

namespace {

// One expected row of a tree. Deep and fast carry just status and colour; alignedAndColoured adds
// kind and name from the fields here, because those are the same in both modes.
struct Expected {
    int side;
    const char* path;
    int kind;
    const char* name; // "*" for the root, whose name is its folder
    Row deep;
    Row fast;
};

// Leaves kind and name at their defaults, to be filled in by the test that compares the row.
Row r(int status, const char* colour)
{
    Row row;
    row.status = status;
    row.colour = colour;
    return row;
}

// Short forms of the row kinds, to keep the tables readable. rowOf reads the kind from the item's
// type.
constexpr int F = DIR_ENTRY_FILE;
constexpr int D = DIR_ENTRY_FOLDER;
constexpr int P = DIR_ENTRY_PLACEHOLDER;

// Each row of both trees after a deep and a fast run.
const Expected kRows[] = {
    {0, ".", D, "*", r(1, "red"), r(1, "red")},
    {0, "equal.txt", F, "equal.txt", r(-1, "black"), r(-1, "black")},
    {0, "diff.txt", F, "diff.txt", r(1, "red"), r(1, "red")},
    {0, "leftonly.txt", F, "leftonly.txt", r(2, "blue"), r(2, "blue")},
    // Neither compared nor one-sided, but red above the placeholder under it.
    {0, "clash", F, "clash", r(1, "red"), r(1, "red")},
    {0, "clash/inner.txt", P, "", r(3, ""), r(3, "")},
    {0, "rightdir", D, "", r(1, "red"), r(1, "red")},
    {0, "rightdir/a.txt", P, "", r(3, ""), r(3, "")},
    {0, "rightdir/b.txt", P, "", r(3, ""), r(3, "")},
    {0, "d1", D, "d1", r(1, "red"), r(1, "red")},
    {0, "d1/d2/d3", D, "d3", r(1, "red"), r(1, "red")},
    {0, "d1/d2/d3/deep.txt", F, "deep.txt", r(1, "red"), r(1, "red")},
    {0, "spaces.txt", F, "spaces.txt", r(-1, "black"), r(1, "red")},
    {0, "stamped.bin", F, "stamped.bin", r(1, "red"), r(-1, "black")},
    {0, "out", D, "out", r(1, "red"), r(1, "red")},
    {0, "out/x.txt", F, "x.txt", r(2, "blue"), r(2, "blue")},
    {1, ".", D, "*", r(1, "red"), r(1, "red")},
    {1, "equal.txt", F, "equal.txt", r(-1, "black"), r(-1, "black")},
    {1, "diff.txt", F, "diff.txt", r(1, "red"), r(1, "red")},
    {1, "leftonly.txt", P, "", r(3, ""), r(3, "")},
    {1, "clash", D, "clash", r(1, "red"), r(1, "red")},
    {1, "clash/inner.txt", F, "inner.txt", r(2, "blue"), r(2, "blue")},
    {1, "rightdir", D, "rightdir", r(1, "red"), r(1, "red")},
    {1, "rightdir/b.txt", F, "b.txt", r(2, "blue"), r(2, "blue")},
    {1, "d1/d2", D, "d2", r(1, "red"), r(1, "red")},
    {1, "d1/d2/d3/deep.txt", F, "deep.txt", r(1, "red"), r(1, "red")},
    {1, "spaces.txt", F, "spaces.txt", r(-1, "black"), r(1, "red")},
    {1, "stamped.bin", F, "stamped.bin", r(1, "red"), r(-1, "black")},
    {1, "out", D, "", r(1, "red"), r(1, "red")},
    {1, "out/x.txt", P, "", r(3, ""), r(3, "")},
};

// The open windows of one class, found by their real type. Compares opened by a double-click are
// windows of their own, so this is how a test gets hold of them.
template <typename T>
QList<T*> topLevel()
{
    QList<T*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w))
            found << t;
    return found;
}

// Deletes the compare windows a test left open, of all three classes.
void deleteTopLevel()
{
    // Deleting one window may take another with it. The guarded pointer of that one is then null,
    // and deleting null does nothing, where a plain pointer would be deleted twice.
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<CompareWin*>(w) || qobject_cast<CompareHexWin*>(w) || qobject_cast<CompareDirs*>(w))
            windows << w;
    for (const QPointer<QWidget>& w : windows)
        delete w.data();
}

// Finds an entry of the suffix filter menu by its exact text, null when there is none. viewFilters
// uses the null to see that an entry was taken out.
QAction* filterAction(CompareDirs* w, const QString& text)
{
    for (QAction* a : w->findChild<QToolButton*>("filterButton")->menu()->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

// Finds a button by its exact, untranslated text; "diff" and "only diff" are two buttons, so part
// of a text is not enough.
QToolButton* toolButton(CompareDirs* w, const QString& text)
{
    for (QToolButton* b : w->findChildren<QToolButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

} // namespace

// Each test, and each data row of one, works on new folders: init builds them, ranWindow shows a
// window and runs the compare on them, and cleanup deletes the windows and then the folders. The
// options are static members that outlive a window, so init sets the two that tests change for a
// run, and a test that changes another puts it back itself.
class TstCompareDirs : public QObject {
    Q_OBJECT

    std::unique_ptr<Trees> m_trees;
    // Guarded, so it turns null when cleanup deletes the window. Tests therefore never delete the
    // window themselves.
    QPointer<CompareDirs> m_window;

    // A shown window after a finished run on the fixture's two trees. The options and any
    // additional files must be set up before the call, since the run reads them. A run that does
    // not end within its time gives a warning here, and the caller's own checks then fail.
    CompareDirs* ranWindow()
    {
        m_window = new CompareDirs(nullptr);
        // A fixed size, so that the layout does not depend on the screen's defaults.
        m_window->resize(1100, 600);
        m_window->show();
        if (!run(m_window, m_trees->left, m_trees->right))
            qWarning("the run did not end");
        return m_window;
    }

private slots:
    // Runs once, before the first test. The statics filled here last for the whole process, which
    // is why a change in one test would reach the next.
    void initTestCase()
    {
        FileNameCodec::install();
        VlxSetting::init();
        CompareDirs::initStaticMember();
    }

    // Runs before each data row too, so a row may change the files without touching the next
    // row's.
    void init()
    {
        m_trees = std::make_unique<Trees>();
        // The fast row of alignedAndColoured changes this mode; without the reset the tests after
        // it would run fast and expect deep results.
        CompareDirs::s_compareMode = DIR_CMP_DEEP;
        CompareDirs::s_cmpModeId = FAST_RULE_MODIFY_TIME;
    }

    // Also runs after a failed test, where the test returned early and left its windows behind.
    void cleanup()
    {
        // Windows go first, so none is still showing or reading the folders when the next line
        // removes them.
        deleteTopLevel();
        m_trees.reset();
    }

    void cleanupTestCase() { VlxSetting::close(); }

    // A new installation: hidden folders not listed, every file, deep mode,
    // no skip list, fast rule 2; a second window reads nothing again.
    void optionDefaults()
    {
        QCOMPARE(CompareDirs::s_compareHideDir, false);
        QCOMPARE(CompareDirs::s_compareAllFiles, 1);
        // Three switches in one check: as each is 0 or more, the sum is 0 when all are off. The
        // list of names below is filled although its switch is off.
        QCOMPARE(CompareDirs::s_isSkipDir + CompareDirs::s_isSkipFile + CompareDirs::s_isSkipNamePrefix, 0);
        QCOMPARE(CompareDirs::s_skipDirs, QString(".svn:.vs"));
        QVERIFY(CompareDirs::s_staticInined);
        // A value other than the default 1. If building the second window loaded the options
        // again, the 2 would be gone.
        CompareDirs::s_compareAllFiles = 2;
        CompareDirs second;
        QCOMPARE(CompareDirs::s_compareAllFiles, 2);
        // init does not reset this option, so it is put back here for the tests that follow.
        CompareDirs::s_compareAllFiles = 1;
    }

    void alignedAndColoured_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("deep") << int(DIR_CMP_DEEP);
        QTest::newRow("fast") << int(DIR_CMP_FAST);
    }

    void alignedAndColoured()
    {
        QFETCH(int, mode);
        // Set before the window runs, over the deep mode that init chose.
        CompareDirs::s_compareMode = mode;
        CompareDirs* w = ranWindow();
        QCOMPARE(statusLabel(w), QString("compare file finish ..."));
        for (const Expected& e : kRows) {
            QTreeWidgetItem* row = item(w, e.side, e.path);
            QVERIFY2(row, e.path);
            // Two files show the difference between the modes. spaces.txt differs in white space
            // and therefore in size: equal (-1, black) in deep, different (1, red) in fast.
            // stamped.bin has one other byte but the same size and time: different in deep, equal
            // in fast.
            Row expected = mode == DIR_CMP_DEEP ? e.deep : e.fast;
            expected.kind = e.kind;
            // The root's text is the full path of its folder, which changes with each temporary
            // folder, so the table holds "*" for it.
            expected.name = QString(e.name) == "*" ? (e.side == 0 ? m_trees->left : m_trees->right) : e.name;
            QCOMPARE(rowOf(row), expected);
            // The tooltip carries the relative path that lookups and the other helpers use; for
            // the root it is empty.
            QCOMPARE(row->data(0, Qt::ToolTipRole).toString(), e.path == QString(".") ? QString() : e.path);
        }
        // The link on the right is never listed, nor followed.
        QVERIFY(!item(w, 1, "out/secret.txt"));
        // The link's target holds secret.txt, so a row for it would mean the link had been
        // followed. What the right tree has under "out" is a placeholder for the left's x.txt.
        QCOMPARE(tree(w, 1)->m_rootDir, m_trees->right);
        // Placeholders stand under their folder's counterpart, the inner file under the left's file.
        QCOMPARE(item(w, 0, "clash/inner.txt")->parent(), item(w, 0, "clash"));
        // Parent and child are looked up by path separately, so this checks the tree's real
        // structure and not just the paths in the tooltips.
        QCOMPARE(item(w, 0, "rightdir/a.txt")->parent(), item(w, 0, "rightdir"));
    }

    // Names that are not UTF-8 are listed, compared and shown by their
    // bytes: two names that decode alike stay two rows, a folder is read
    // as itself, and the links named as decoded twins lead nowhere.
    void namesByTheirBytes()
    {
        using bytenames::Trees;
        // Hides the fixture's type of the same name for this test. The folders that init made are
        // not used here.
        const Trees trees;
        // Taken before the run and compared again at the end: listing and comparing must leave the
        // folders as they were.
        const QList<QByteArray> before = trees.snapshot();
        // Built by hand because ranWindow would run on the fixture's own folders.
        m_window = new CompareDirs(nullptr);
        m_window->show();
        QVERIFY(run(m_window, Trees::read(trees.tree), Trees::read(trees.other)));
        CompareDirs* w = m_window;
        QCOMPARE(statusLabel(w), QString("compare file finish ..."));
        const struct {
            const char* path;
            int kind;
            const char* name;
            int status;
            const char* colour;
        } rows[] = {
            {"bad\xff", D, "bad\xff", 1, "red"},
            {"bad\xff/inner.txt", F, "inner.txt", 1, "red"},
            {"a\xff.txt", F, "a\xff.txt", 1, "red"},
            {"b\xff.txt", F, "b\xff.txt", 1, "red"},
            {"b\xef\xbf\xbd.txt", F, "b\xef\xbf\xbd.txt", 1, "red"},
            {"c\xff.txt", F, "c\xff.txt", -1, "black"},
        };
        // The same rows are expected on both sides, so none of these names may end up one-sided
        // with a placeholder opposite.
        for (int side = 0; side < 2; ++side) {
            // Collects the root and the six rows. The equality with visibleRows below then also
            // rules out any further row, such as one for a link.
            QStringList listed{"."};
            for (const auto& r : rows) {
                const QString path = Trees::read(r.path);
                listed << path;
                QTreeWidgetItem* row = item(w, side, path);
                QVERIFY2(row, r.path);
                QCOMPARE(rowOf(row), (Row{r.kind, Trees::read(r.name), r.status, r.colour}));
            }
            // visibleRows returns its paths sorted, so the expected ones are sorted in the same
            // way.
            listed.sort();
            QCOMPARE(visibleRows(w, side), listed);
        }
        // The item's text keeps the name as it was read, and the delegate turns it into what is
        // shown. The byte 0xff appears as the four characters \xFF, while a name that really holds
        // the replacement character shows that character, so the two b names look different on
        // screen.
        auto* names = static_cast<QStyledItemDelegate*>(tree(w, 0)->itemDelegate());
        QCOMPARE(names->displayText(item(w, 0, Trees::read("bad\xff"))->text(0), QLocale()), QString("bad\\xFF"));
        QCOMPARE(names->displayText(item(w, 0, Trees::read("b\xef\xbf\xbd.txt"))->text(0), QLocale()),
                 QString("b\ufffd.txt"));
        QCOMPARE(trees.snapshot(), before);
    }

    // A folder row holds the largest file directly inside it.
    void folderSize()
    {
        // The folder "sizes" holds 3000 bytes and 1 byte directly and 9000 one level down. The
        // expected 3000 is neither the sum, 3001, nor the larger file below.
        makeFile(m_trees->left + "/sizes/big.txt", QByteArray(3000, 'b'));
        makeFile(m_trees->left + "/sizes/small.txt", "s");
        makeFile(m_trees->left + "/sizes/sub/bigger.txt", QByteArray(9000, 'x'));
        CompareDirs* w = ranWindow();
        QCOMPARE(item(w, 0, "sizes")->data(0, ROLE_FOLDER_SIZE).toLongLong(), qint64(3000));
        QCOMPARE(item(w, 0, "sizes/sub")->data(0, ROLE_FOLDER_SIZE).toLongLong(), qint64(9000));
        // leftonly.txt has 17 bytes, more than any other file directly in the left root; clash,
        // the next one, has 12.
        QCOMPARE(item(w, 0, ".")->data(0, ROLE_FOLDER_SIZE).toLongLong(), qint64(QFileInfo(m_trees->left + "/leftonly.txt").size()));
    }

    // The view buttons and the suffix entries: what the left tree shows.
    void viewFilters_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("suffixes");
        QTest::addColumn<QStringList>("shown");
        // All 17 rows of the left tree, placeholders for right-only files included. The list is
        // written in sorted order because visibleRows sorts its own.
        const QStringList all{".", "clash", "clash/inner.txt", "d1", "d1/d2", "d1/d2/d3", "d1/d2/d3/deep.txt",
                              "diff.txt", "equal.txt", "leftonly.txt", "out", "out/x.txt", "rightdir",
                              "rightdir/a.txt", "rightdir/b.txt", "spaces.txt", "stamped.bin"};
        QStringList diff = all;
        // The view drops what the deep run calls equal. spaces.txt counts as equal since just its
        // white space differs.
        diff.removeAll("equal.txt");
        diff.removeAll("spaces.txt");
        QStringList txtAndBare = all;
        txtAndBare.removeAll("stamped.bin");
        QTest::newRow("all") << "all" << "" << all;
        QTest::newRow("diff") << "diff" << "" << diff;
        // Different pairs without the one-sided files. Folders that hold nothing else, "out" and
        // "rightdir", go too; clash stays because it is itself marked different, though its
        // placeholder is hidden.
        QTest::newRow("only diff") << "only diff" << ""
                                   << QStringList{".", "clash", "d1", "d1/d2", "d1/d2/d3", "d1/d2/d3/deep.txt", "diff.txt",
                                                  "stamped.bin"};
        // One-sided files, their placeholders and the folders above them. clash stays here as the
        // parent of inner.txt.
        QTest::newRow("unique") << "unique" << ""
                                << QStringList{".", "clash", "clash/inner.txt", "leftonly.txt", "out", "out/x.txt",
                                               "rightdir", "rightdir/a.txt", "rightdir/b.txt"};
        QTest::newRow("suffix") << "all" << "bin" << QStringList{".", "stamped.bin"};
        // "txt|" splits into "txt" and an empty part, and the empty part matches names without a
        // suffix. So clash stays and stamped.bin is the one row that goes.
        QTest::newRow("empty part matches no suffix") << "all" << "txt|" << txtAndBare;
        // Suffixes are matched with case. With no match even the root is hidden, so the list is
        // empty.
        QTest::newRow("suffix with case") << "all" << "TXT" << QStringList{};
        // The filter narrows the view instead of replacing it: the view takes out equal.txt and
        // spaces.txt, the suffix takes out stamped.bin. clash has no suffix but stays as the
        // parent of a match.
        QTest::newRow("suffix over diff") << "diff" << "txt"
                                          << QStringList{".", "clash", "clash/inner.txt", "d1", "d1/d2", "d1/d2/d3",
                                                         "d1/d2/d3/deep.txt", "diff.txt", "leftonly.txt", "out",
                                                         "out/x.txt", "rightdir", "rightdir/a.txt", "rightdir/b.txt"};
    }

    void viewFilters()
    {
        QFETCH(QString, view);
        QFETCH(QString, suffixes);
        QFETCH(QStringList, shown);
        CompareDirs* w = ranWindow();
        auto* filter = w->findChild<QToolButton*>("filterButton");
        // Hides many rows first, so that the next click has to bring them back. Without this the
        // "all" row would pass even if its button did nothing.
        toolButton(w, "unique")->click();
        toolButton(w, view)->click();
        // With a view button pressed no suffix filter is on: the filter button is up and the
        // menu's "Null" entry is the checked one.
        QVERIFY(!filter->isChecked());
        QVERIFY(filterAction(w, "Null")->isChecked());
        if (!suffixes.isEmpty()) {
            // The first argument 0 puts a suffix entry into the filter menu, and 1 further down
            // takes it out again. The entry has to exist before the next line can trigger it.
            w->on_freshFilterQmenu(0, suffixes);
            filterAction(w, suffixes)->trigger();
            QVERIFY(filter->isChecked());
            QCOMPARE(w->statusBar()->currentMessage(), QString("Filter and display by file type completed !"));
        }
        QCOMPARE(visibleRows(w, 0), shown);
        if (!suffixes.isEmpty()) {
            // A view button drops the filter.
            toolButton(w, view)->click();
            QVERIFY(!filter->isChecked());
            QVERIFY(filterAction(w, "Null")->isChecked());
            // After the removal the lookup finds no entry of that text.
            w->on_freshFilterQmenu(1, suffixes);
            QVERIFY(!filterAction(w, suffixes));
        }
    }

    // After a run the left tree shows folders first, names A to Z, and the
    // right follows; a sort of the right by size is then followed by the left.
    void followerSort()
    {
        CompareDirs* w = ranWindow();
        // The other tree may follow a moment later, so the check is repeated with events running
        // until the orders agree or the time is up.
        QTRY_COMPARE(siblingOrder(w, 1), siblingOrder(w, 0));
        QStringList top;
        for (int i = 0; i < item(w, 0, ".")->childCount(); ++i)
            top << item(w, 0, ".")->child(i)->data(0, Qt::ToolTipRole).toString();
        // On the left clash is a file and stands among the files. On the right it is a folder, but
        // it keeps this place because that tree copies the order instead of sorting for itself.
        QCOMPARE(top, (QStringList{"d1", "out", "rightdir", "clash", "diff.txt", "equal.txt", "leftonly.txt",
                                   "spaces.txt", "stamped.bin"}));
        // Starts a sort of the right tree by its size column, as a click on the header would.
        tree(w, 1)->header()->setSortIndicator(1, Qt::AscendingOrder);
        QTRY_COMPARE(siblingOrder(w, 0), siblingOrder(w, 1));
        // Following moves the rows but not the left header's own mark, which still says names,
        // descending. Descending is what shows A to Z here, since the items compare by "comes
        // after".
        QCOMPARE(tree(w, 0)->header()->sortIndicatorSection(), 0);
        QCOMPARE(tree(w, 0)->header()->sortIndicatorOrder(), Qt::DescendingOrder);
        // The sort statics are shared by all trees, so they must be back at their resting values
        // once both trees are in order.
        QCOMPARE(QTreeWidgetSortItem::s_sortType, 0);
        QVERIFY(!QTreeWidgetSortItem::s_syncOrder);
    }

    // The ordering test: "comes after", folders first in a descending sort,
    // names without case, sizes past 2 GiB in full.
    void sortItemOrder_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("expected");
        // Names that match without case, B.txt and b.txt, stay in the order they were added.
        // Turning the sort round in the next row does not swap them.
        QTest::newRow("names, descending") << 0 << int(Qt::DescendingOrder)
                                           << QStringList{"Adir", "bdir", "a.txt", "B.txt", "b.txt", "c.txt"};
        QTest::newRow("names, ascending") << 0 << int(Qt::AscendingOrder)
                                          << QStringList{"c.txt", "B.txt", "b.txt", "a.txt", "bdir", "Adir"};
        // "not a number" sorts below the 5s. The large sizes need 64 bits: 4294967296 cut to 32
        // bits would be 0 and put Adir before bdir with its 1, and 3221225472 would be negative as
        // a signed 32 bit number and put c.txt first among the files.
        QTest::newRow("sizes, descending") << 1 << int(Qt::DescendingOrder)
                                           << QStringList{"bdir", "Adir", "a.txt", "B.txt", "b.txt", "c.txt"};
    }

    void sortItemOrder()
    {
        QFETCH(int, key);
        QFETCH(int, order);
        QFETCH(QStringList, expected);
        QTreeWidget tree;
        tree.setColumnCount(3);
        auto add = [&](const QString& path, int kind, const QString& size) {
            auto* row = new QTreeWidgetSortItem(QStringList{path}, kind);
            row->setData(0, Qt::ToolTipRole, path);
            // Folders carry their size in a data role and files in the text of column 1, the same
            // two places the window's rows use.
            if (kind == D)
                row->setData(0, ROLE_FOLDER_SIZE, size.toLongLong());
            else
                row->setText(1, size);
            tree.addTopLevelItem(row);
        };
        add("c.txt", F, "3221225472"); // 3 GiB
        add("bdir", D, "1");
        add("B.txt", F, "5");
        add("a.txt", F, "not a number");
        add("Adir", D, "4294967296");
        add("b.txt", F, "5");
        // The sort type is a static next to the column given to sortItems; both are set to the
        // same key, and the static first, so it is in place when the items are compared.
        QTreeWidgetSortItem::s_sortType = key;
        tree.sortItems(key, Qt::SortOrder(order));
        QStringList shown;
        for (int i = 0; i < tree.topLevelItemCount(); ++i)
            shown << tree.topLevelItem(i)->text(0);
        QCOMPARE(shown, expected);
        // Put back for later tests; followerSort expects 0 after its own sorts.
        QTreeWidgetSortItem::s_sortType = 0;
    }

    // Finding by name: the hits in order, off the end and back, off the start and back.
    void findOffBothEnds()
    {
        CompareDirs* w = ranWindow();
        QTreeWidget* left = tree(w, 0);
        // The second argument is the direction: 1 searches on, 0 searches back.
        auto next = [&] { w->slot_FindFileWithPara(0, 1, "e", false, false); };
        auto prev = [&] { w->slot_FindFileWithPara(0, 0, "e", false, false); };
        // The widget's own search gives the expected hits in tree order. Placeholders have an
        // empty text and cannot match, while the root can, because its text is its folder's path,
        // which ends in "left".
        const QList<QTreeWidgetItem*> hits = left->findItems("e", Qt::MatchContains | Qt::MatchRecursive, 0);
        QVERIFY(hits.size() >= 3);
        next();
        QCOMPARE(left->currentItem(), hits.first());
        // A hit also makes the row with the same path current in the other tree.
        QCOMPARE(tree(w, 1)->currentItem(), w->findItemByRelativePath(1, hits.first()->data(0, Qt::ToolTipRole).toString()));
        for (int i = 1; i < hits.size(); ++i) {
            next();
            QCOMPARE(left->currentItem(), hits.at(i));
        }
        // Twice, because the search must neither wrap round to the first hit nor change its answer
        // when asked again at the end.
        for (int twice = 0; twice < 2; ++twice) {
            // Made before the search, since the message box holds up the call until it is
            // answered; the same order is used in the blocks below.
            ModalAnswer ok("OK");
            next();
            QVERIFY(ok.answered());
            QVERIFY(ok.seenText().contains("left Dirs No Find Next!"));
        }
        // Going off the end counts as a step past the last hit, so the first step back lands on
        // the last hit and not on the one before it.
        prev();
        QCOMPARE(left->currentItem(), hits.last());
        // A new search starts at the first hit, whatever the direction.
        w->slot_FindFileWithPara(0, 0, "d", true, false);
        QCOMPARE(left->currentItem()->text(0).contains("d"), true);
        {
            ModalAnswer ok("OK");
            w->slot_FindFileWithPara(0, 0, "d", true, false);
            QVERIFY(ok.seenText().contains("left Dirs No Find Prev!"));
        }
        // From before the start, one step on comes back to a hit.
        w->slot_FindFileWithPara(0, 1, "d", true, false);
        QVERIFY(left->currentItem()->text(0).contains("d"));
        // Whole names only: a name in other letters is no hit.
        {
            ModalAnswer ok("OK");
            w->slot_FindFileWithPara(0, 1, "DIFF.TXT", false, true);
            // A search that finds nothing says so the first time. Asked again with the same text
            // it is a continued search and answers with the "No Find Next" message below.
            QVERIFY(ok.seenText().contains("can not find DIFF.TXT"));
        }
        ModalAnswer ok("OK");
        w->slot_FindFileWithPara(0, 1, "DIFF.TXT", false, true);
        QVERIFY(ok.seenText().contains("left Dirs No Find Next!"));
    }

    // With the panels swapped, the find bar starts on the screen side of tree
    // side 0, and a request for the right searches tree side 0.
    void findWhenSwapped()
    {
        // Swapping moves the panels on the screen, while the tree numbers stay with their folders:
        // tree 0 still holds the left folder but now stands on the right.
        CompareDirs* w = ranWindow();
        w->slot_swapBt();
        w->slot_findFile(0);
        auto* bar = w->findChild<QWidget*>("DirFindFile");
        QVERIFY(bar && bar->isVisible());
        // The find bar was asked for on tree 0, which is shown on the right, so its "right" choice
        // must be the checked one.
        QVERIFY(bar->findChild<QRadioButton*>("findRightRadioButton")->isChecked());
        // Side 1 is the right of the screen. leftonly.txt is a name in tree 0 and a nameless
        // placeholder in tree 1, so it can be found in the proper tree alone.
        w->slot_FindFileWithPara(1, 1, "leftonly.txt", true, true);
        QCOMPARE(tree(w, 0)->currentItem(), item(w, 0, "leftonly.txt"));
    }

    // Expanding a folder on one side expands its counterpart; a click makes the counterpart current.
    void treesTogether()
    {
        CompareDirs* w = ranWindow();
        // Folding everything first gives the checks a known start, with d1 closed on both sides.
        w->slot_foldBt();
        QVERIFY(!item(w, 1, "d1")->isExpanded());
        item(w, 0, "d1")->setExpanded(true);
        QVERIFY(item(w, 1, "d1")->isExpanded());
        // The other direction, from the right tree to the left, and for closing as well as
        // opening.
        item(w, 1, "d1")->setExpanded(false);
        QVERIFY(!item(w, 0, "d1")->isExpanded());
        w->slot_expandBt();
        QVERIFY(item(w, 0, "d1/d2/d3")->isExpanded() && item(w, 1, "d1/d2/d3")->isExpanded());
        QVERIFY(item(w, 0, "rightdir")->isExpanded());
        // The clicked file exists on the right only, so the row that becomes current on the left
        // is its placeholder.
        w->slot_itemRightClick(item(w, 1, "rightdir/a.txt"), 0);
        QCOMPARE(tree(w, 0)->currentItem(), item(w, 0, "rightdir/a.txt"));
        QCOMPARE(w->statusBar()->currentMessage(), QString("current file: rightdir/a.txt"));
    }

    void formatDirFilePath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("changed");
        QTest::newRow("slash") << "/a/b/" << "/a/b" << true;
        QTest::newRow("backslash") << "c:\\a\\" << "c:\\a" << true;
        // One separator is taken off and not all of them.
        QTest::newRow("two separators") << "/a//" << "/a/" << true;
        // The lone separator is not spared, so the root folder's path becomes empty. Code that
        // calls this has to expect that.
        QTest::newRow("a lone separator") << "/" << "" << true;
        QTest::newRow("none") << "/a" << "/a" << false;
        QTest::newRow("empty") << "" << "" << false;
    }

    void formatDirFilePath()
    {
        QFETCH(QString, path);
        QFETCH(QString, result);
        QFETCH(bool, changed);
        // Starts as false, so the rows without a change show that the function did not set it.
        bool flag = false;
        // The leading colons are needed: inside this slot the plain name means the test's own
        // method.
        QCOMPARE(::formatDirFilePath(path, &flag), result);
        QCOMPARE(flag, changed);
        // The flag is optional, and the result is the same without it.
        QCOMPARE(::formatDirFilePath(path), result);
    }

    // A typed path that is not a folder, reload with one path, clear and swap.
    void pathEntry()
    {
        auto* w = new CompareDirs(nullptr);
        m_window = w;
        w->show();
        auto* leftPath = w->findChild<QLineEdit*>("leftPath");
        auto* rightPath = w->findChild<QLineEdit*>("rightPath");
        // With no folder listed yet, the left panel is at place 0 after this call. The same call
        // further down, once the right folder is listed, moves it to place 1.
        w->slot_swapBt();
        QCOMPARE(w->findChild<QWidget*>("centralWidget")->layout()->indexOf(w->findChild<QWidget*>("leftWidget")), 0);

        leftPath->setText(m_trees->left + "/diff.txt");
        // Return is what takes a typed path over. A path that is a file is refused: the field is
        // emptied and the status bar names the path.
        QTest::keyClick(leftPath, Qt::Key_Return);
        QVERIFY(leftPath->text().isEmpty());
        QCOMPARE(w->statusBar()->currentMessage(), QString("error: %1 not a dir !").arg(m_trees->left + "/diff.txt"));

        // The trailing separator is there to be removed; reload writes the cleaned path back into
        // the field.
        rightPath->setText(m_trees->right + "/");
        w->slot_reloadBt();
        QCOMPARE(rightPath->text(), m_trees->right);
        // With a path on one side, that side is listed by the time reload returns, but nothing is
        // compared: the other tree has no root and the window is not busy.
        QVERIFY(visibleRows(w, 1).contains("rightdir/a.txt"));
        QVERIFY(!tree(w, 0)->topLevelItem(0));
        QVERIFY(!w->isBusy());

        w->slot_swapBt();
        QCOMPARE(w->findChild<QWidget*>("centralWidget")->layout()->indexOf(w->findChild<QWidget*>("leftWidget")), 1);
        // Puts the panels back, so that the rest runs in the normal order.
        w->slot_swapBt();

        leftPath->setText(m_trees->left);
        // The right path is already in its field, so entering the left one completes the pair and
        // starts a compare, which the next line waits for.
        QTest::keyClick(leftPath, Qt::Key_Return);
        QTRY_COMPARE(statusLabel(w), QString("compare file finish ..."));
        QCOMPARE(rowOf(item(w, 0, "diff.txt")).status, 1);

        w->slot_clearBt();
        QVERIFY(leftPath->text().isEmpty() && rightPath->text().isEmpty());
        QVERIFY(!tree(w, 0)->topLevelItem(0) && !tree(w, 1)->topLevelItem(0));
        // The lookup by path must be emptied with the trees; an entry left in it would point to a
        // row that is gone.
        QVERIFY(!w->findItemByRelativePath(0, "diff.txt"));
        // After Clear, typed paths without Return list nothing: the trees stay empty.
        leftPath->setText(m_trees->left);
        rightPath->setText(m_trees->right);
        w->slot_reloadBt();
        QTRY_COMPARE(w->statusBar()->currentMessage(), QString("compare file finish ..."));
        QVERIFY(!tree(w, 0)->topLevelItem(0));
    }

    // A dropped folder reaches the field of the tree under it, after the drop;
    // a file, or a drop between the trees, does nothing.
    void drops_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("where"); // 0 left tree, 1 right tree, 2 the tool bar
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::newRow("folder on the right tree") << "left" << 1 << "" << "left";
        QTest::newRow("folder on the left tree") << "right" << 0 << "right" << "";
        QTest::newRow("folder on the tool bar") << "left" << 2 << "" << "";
        QTest::newRow("file on the left tree") << "left/diff.txt" << 0 << "" << "";
    }

    void drops()
    {
        QFETCH(QString, what);
        QFETCH(int, where);
        QFETCH(QString, left);
        QFETCH(QString, right);
        // The handler itself: the toolkit hands it drops only after a drag entered.
        struct Dropped : CompareDirs {
            using CompareDirs::dropEvent;
        };
        // The local type does nothing but make the handler callable. It is still a CompareDirs to
        // qobject_cast, so cleanup finds and deletes it.
        auto* w = new Dropped;
        m_window = w;
        w->resize(1000, 600);
        w->show();
        // Both branches of the choice need one type, hence the cast of the tree.
        QWidget* target = where == 2 ? w->findChild<QWidget*>("mainToolBar") : static_cast<QWidget*>(tree(w, where));
        // The handler finds the tree from a position in the window, so the target's centre is
        // mapped there. That needs the window shown and sized, or the widgets would not have their
        // places yet.
        const QPoint at = target->mapTo(w, target->rect().center());
        // The event keeps just a pointer to this data, so it has to live as long as the event
        // does.
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(m_trees->dir.filePath(what))});
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        w->dropEvent(&drop);
        // Straight after the handler the field is still empty: the path is put in later, from the
        // event loop, which the next line runs.
        QVERIFY(w->findChild<QLineEdit*>("leftPath")->text().isEmpty());
        QCoreApplication::processEvents();
        auto expected = [&](const QString& name) { return name.isEmpty() ? QString() : m_trees->dir.filePath(name); };
        QCOMPARE(w->findChild<QLineEdit*>("leftPath")->text(), expected(left));
        QCOMPARE(w->findChild<QLineEdit*>("rightPath")->text(), expected(right));
    }

    // A folder that cannot be read is named when the run ends and its row is
    // different; the rest compares as usual.
    void unreadableFolder()
    {
        PermissionsBind permissions;
        if (!permissions.bound())
            QSKIP("permissions cannot be made to bind root here");
        makeFile(m_trees->left + "/shut/s.txt", "s\n");
        makeFile(m_trees->right + "/shut/s.txt", "s\n");
        // Without read and execute permission the folder can be neither listed nor entered, though
        // its file is the same as on the left.
        QVERIFY(QFile::setPermissions(m_trees->right + "/shut", QFileDevice::WriteOwner));
        CompareDirs* w = ranWindow();
        // Given back before the first check: a failing check leaves the test at once, and the
        // temporary folder could not be removed with this one still shut.
        QFile::setPermissions(m_trees->right + "/shut", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const QString message = "compare file finish, but these dirs can not be read: " + m_trees->right + "/shut";
        QCOMPARE(statusLabel(w), message);
        QCOMPARE(w->statusBar()->currentMessage(), message);
        QCOMPARE(rowOf(item(w, 1, "shut")), (Row{D, "shut", 1, "red"}));
        // The right's s.txt was not seen, so the left one counts as one-sided (2) although a twin
        // exists.
        QCOMPARE(rowOf(item(w, 0, "shut/s.txt")).status, 2);
        QCOMPARE(rowOf(item(w, 0, "diff.txt")).status, 1);
    }

    // Above 3000 left files a close is asked about; No keeps the window working,
    // also after a listing cancelled through the progress window.
    void closeQuestion_data()
    {
        QTest::addColumn<int>("files");
        QTest::addColumn<bool>("cancelListing");
        QTest::addColumn<bool>("asked");
        // The two sides of the limit: 3000 files close without a question and 3001 are asked
        // about.
        QTest::newRow("3000 files") << 3000 << false << false;
        QTest::newRow("3001 files") << 3001 << false << true;
        // 8000 files leave room to cancel after the limit is passed and before the listing is
        // complete.
        QTest::newRow("a cancelled listing") << 8000 << true << true;
    }

    void closeQuestion()
    {
        QFETCH(int, files);
        QFETCH(bool, cancelListing);
        QFETCH(bool, asked);
        const QString many = m_trees->dir.filePath("many");
        // Spread over ten folders, f0 to f9: file 3000 goes to f0/3000.txt. The poll below counts
        // on this depth.
        for (int i = 0; i < files; ++i)
            makeFile(QString("%1/f%2/%3.txt").arg(many).arg(i % 10).arg(i), "x");
        auto* w = new CompareDirs(nullptr);
        m_window = w;
        w->show();
        if (cancelListing) {
            // Cancelled once the left listing is past 3000 files.
            QTimer poll;
            connect(&poll, &QTimer::timeout, [&] {
                auto* progress = w->findChild<ProgressWin*>();
                QTreeWidgetItem* root = tree(w, 0)->topLevelItem(0);
                int rows = 0;
                // Adds up the files in the ten folders under the root. The root may not be there
                // yet in the first rounds, and then the count stays 0.
                for (int i = 0; root && i < root->childCount(); ++i)
                    rows += root->child(i)->childCount();
                // 3500 is past the 3000 from which the question comes and far from the 8000 in
                // all. A window already cancelled is left alone, so the timer cancels once.
                if (progress && rows > 3500 && !progress->isCancel())
                    progress->setCancel();
            });
            poll.start(1);
            // In place before the listing starts, because cancelling brings up the question and
            // somebody has to answer it.
            ModalAnswer no("No");
            w->setCmpFile(many, m_trees->right);
            QTRY_VERIFY(no.answered());
            QVERIFY(no.seenText().contains("Are you sure quit ?"));
            // After "No" the window must neither be deleted, which would make the guarded pointer
            // null, nor be hidden.
            QVERIFY(m_window && w->isVisible());
            // Stopped before the next run, so that the poll cannot cancel that one.
            poll.stop();
            // Still working: a run goes through.
            QVERIFY(run(w, m_trees->left, m_trees->right));
            QCOMPARE(statusLabel(w), QString("compare file finish ..."));
            return;
        }
        // Against itself: the count of the left side is all that matters here.
        QVERIFY(run(w, many, many));
        // Ready to say "No" if a question comes. Without one, answered() stays false and the
        // window closes, so one flag gives both expected values.
        ModalAnswer no("No");
        w->close();
        QCOMPARE(no.answered(), asked);
        QCOMPARE(w->isVisible(), asked);
    }

    // A double-click opens the compare its file name calls for, with the
    // sides in the order shown; folders open nothing.
    void doubleClick_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("side");
        QTest::addColumn<bool>("swapped");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("text pair") << "diff.txt" << 0 << false << QStringList() << "text" << "left/diff.txt" << "right/diff.txt";
        // The panels are swapped, so the right folder's file is the one shown first and goes into
        // the first field.
        QTest::newRow("text pair, swapped") << "diff.txt" << 1 << true << QStringList() << "text" << "right/diff.txt"
                                            << "left/diff.txt";
        // The click is on the empty side, and the file on the other side is opened with the second
        // field left empty.
        QTest::newRow("a placeholder") << "leftonly.txt" << 1 << false << QStringList() << "text" << "left/leftonly.txt" << "";
        QTest::newRow("binary asked, hex") << "stamped.bin" << 0 << false << QStringList{"Yes[hex cmp]"} << "hex"
                                           << "left/stamped.bin" << "right/stamped.bin";
        // Two questions in a row: declining the hex compare leads to a second one, and "Yes" to
        // that opens the text compare.
        QTest::newRow("binary asked, text") << "stamped.bin" << 0 << false
                                            << QStringList{"No[text cmp]", "Yes"} << "text"
                                            << "left/stamped.bin" << "right/stamped.bin";
        QTest::newRow("binary asked, cancelled") << "stamped.bin" << 0 << false << QStringList{"Cancel"} << ""
                                                 << "" << "";
        // There is no pair of files to compare here, so neither a window nor a question comes.
        QTest::newRow("a file that is a folder there") << "clash" << 0 << false << QStringList() << "" << ""
                                                       << "";
        QTest::newRow("a folder") << "d1" << 0 << false << QStringList() << "" << "" << "";
    }

    void doubleClick()
    {
        QFETCH(QString, path);
        QFETCH(int, side);
        QFETCH(bool, swapped);
        QFETCH(QStringList, answers);
        QFETCH(QString, opened);
        QFETCH(QString, first);
        QFETCH(QString, second);
        CompareDirs* w = ranWindow();
        if (swapped)
            w->slot_swapBt();
        QList<ModalAnswers::Step> steps;
        for (const QString& answer : answers)
            steps << ModalAnswers::Step{answer};
        // Built before the click, as the questions hold up the slot. With an empty list no
        // question is expected.
        ModalAnswers replies(steps);
        if (side == 0)
            w->slot_itemLeftDoubleClick(item(w, side, path), 0);
        else
            w->slot_itemRightDoubleClick(item(w, side, path), 0);
        QVERIFY(replies.allAnswered());
        if (!answers.isEmpty())
            QVERIFY(replies.seenText().contains("may be not a text file, cmp in hex mode?"));
        const QList<CompareWin*> texts = topLevel<CompareWin>();
        const QList<CompareHexWin*> hexes = topLevel<CompareHexWin>();
        // Both kinds are counted each time, so a window of the wrong kind fails the test as well
        // as a missing one; where nothing should open, both counts are 0.
        QCOMPARE(texts.size(), opened == "text" ? 1 : 0);
        QCOMPARE(hexes.size(), opened == "hex" ? 1 : 0);
        auto full = [&](const QString& name) { return name.isEmpty() ? QString() : m_trees->dir.filePath(name); };
        if (opened == "text") {
            QCOMPARE(texts.first()->findChild<QLineEdit*>("leftPath")->text(), full(first));
            QCOMPARE(texts.first()->findChild<QLineEdit*>("rightPath")->text(), full(second));
        }
    }

    // A closed text compare re-colours the pair it was opened for, whatever
    // paths it reports, also with the panels swapped and for a one-sided file.
    void recolouredAtClose_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("swapped");
        QTest::addColumn<int>("status");
        QTest::addColumn<Row>("left");
        QTest::addColumn<Row>("right");
        // A compare that closes as equal writes status 0, where a run leaves equal files without a
        // status (-1). Both are black.
        QTest::newRow("equal after edits") << "diff.txt" << false << 0 << Row{F, "diff.txt", 0, "black"}
                                           << Row{F, "diff.txt", 0, "black"};
        // The deep run showed this pair as equal, in black. The closing compare reports 1, and
        // both rows turn red although the panels are swapped.
        QTest::newRow("still different, swapped") << "spaces.txt" << true << 1 << Row{F, "spaces.txt", 1, "red"}
                                                  << Row{F, "spaces.txt", 1, "red"};
        // The file's row changes from one-sided (2, blue) to different (1, red); the placeholder
        // opposite keeps its status 3 and has no colour of its own.
        QTest::newRow("one-sided") << "leftonly.txt" << false << 1 << Row{F, "leftonly.txt", 1, "red"}
                                   << Row{P, "", 3, ""};
    }

    void recolouredAtClose()
    {
        QFETCH(QString, path);
        QFETCH(bool, swapped);
        QFETCH(int, status);
        QFETCH(Row, left);
        QFETCH(Row, right);
        CompareDirs* w = ranWindow();
        if (swapped)
            w->slot_swapBt();
        w->slot_itemLeftDoubleClick(item(w, 0, path), 0);
        QCOMPARE(topLevel<CompareWin>().size(), 1);
        // The signal is sent by hand, with the status of the data row and paths that belong to no
        // row. The right rows can change only if the window remembers which pair it opened this
        // compare for.
        emit topLevel<CompareWin>().first()->sendCmpResultAtClose(status, "/elsewhere/a", "/elsewhere/b");
        QCOMPARE(rowOf(item(w, 0, path)), left);
        QCOMPARE(rowOf(item(w, 1, path)), right);
    }

    // The entries of the item menu, and which of them each kind of entry offers.
    void itemMenu_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("swapped");
        QTest::addColumn<QStringList>("enabled");
        // Offered for all kinds of entry tried here, even a placeholder with no file behind it.
        const QStringList always{"Mark as equal (Ctrl mult sel)", "Cope Path To Clipboard", "Select Left File To Cmp",
                                 "Select Right File To Cmp", "Find File By Name"};
        QTest::newRow("file") << 0 << "diff.txt" << false
                              << always + QStringList{"Copy to right (Ctrl mult sel)", "Delete These File (Ctrl mult sel)",
                                                      "Show File in Explorer"};
        // The text follows the screen: tree 0 now stands on the right, so the same copy goes "to
        // left".
        QTest::newRow("file, swapped") << 0 << "diff.txt" << true
                                       << always + QStringList{"Copy to left (Ctrl mult sel)",
                                                               "Delete These File (Ctrl mult sel)",
                                                               "Show File in Explorer"};
        QTest::newRow("folder") << 1 << "rightdir" << false
                                << always + QStringList{"Cover All Diffent File To Left in this dir",
                                                        "Copy Unique File To Other Side",
                                                        "Cover Diffent File To Left (Traverse subdirectories)",
                                                        "Copy Unique File To Other Side (Traverse subdirectories)",
                                                        "Delete Only in This Side", "Show File in Explorer"};
        QTest::newRow("placeholder") << 1 << "leftonly.txt" << false << always;
        // The left has no such folder, so its row offers no more than a placeholder does.
        QTest::newRow("mirrored folder") << 0 << "rightdir" << false << always;
    }

    void itemMenu()
    {
        QFETCH(int, side);
        QFETCH(QString, path);
        QFETCH(bool, swapped);
        QFETCH(QStringList, enabled);
        CompareDirs* w = ranWindow();
        if (swapped)
            w->slot_swapBt();
        // Built for the given row but not shown, so nothing waits for a click. The test owns the
        // menu and deletes it at the end.
        QMenu* menu = tree(w, side)->makePopMenu(item(w, side, path));
        QStringList offered;
        for (QAction* a : menu->actions())
            if (!a->isSeparator() && a->isEnabled())
                offered << a->text();
        // Both lists are sorted, so the check is about which entries are enabled and not about
        // their order.
        offered.sort();
        enabled.sort();
        QCOMPARE(offered, enabled);
        // Separators and disabled entries count here: what a row cannot use stays in the menu,
        // greyed out, so the size is the same for every row.
        QCOMPARE(menu->actions().size(), 17);
        delete menu;
    }
};

// These tests need real widgets, so they run on a full application object with a display platform,
// unlike the comparator's tests.
QTEST_MAIN(TstCompareDirs)
#include "tst_comparedirs.moc"
