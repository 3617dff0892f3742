// The toolbar: its buttons in order with their states, the icon set and size
// chosen by "iconsize" and the skin, the change of the icon size, the view
// options it reads, and the icon images themselves.
#include "app/settingkeys.h"
#include "app/vlxsetting.h"
#include "langs/styleset.h"
#include "mainwindow/toolbaricons.h"
#include "testsupport.h"
#include "testwindows.h"

#include <QAction>
#include <QFile>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

namespace {

// The buttons in the order the toolbar shows them.
QList<QToolButton*> buttons(MwVellox* window)
{
    QList<QToolButton*> found;
    auto* bar = window->findChild<QToolBar*>("vx_mainToolBar");
    // A separator's widget is not a QToolButton, so the cast gives null and it is left out. The
    // indexes used by the tests therefore count buttons only.
    for (QAction* action : bar->actions())
        if (auto* b = qobject_cast<QToolButton*>(bar->widgetForAction(action)))
            found << b;
    return found;
}

// QIcon has no comparison of its own, so both sides are drawn and their images compared. Both are
// drawn at 48 whatever the toolbar's icon size is, and in the normal mode, so a disabled button
// can be matched too.
bool shows(QToolButton* button, const char* path)
{
    return button->icon().pixmap(48).toImage() == QIcon(path).pixmap(48).toImage();
}

// How much a pixmap covers: the sum of its pixels' opacity.
qint64 ink(const QPixmap& pixmap)
{
    // One known format gives each pixel an alpha from 0 to 255. A fully opaque 48 by 48 image sums
    // to 48 * 48 * 255 = 587520, and a null pixmap has no pixels and gives 0.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    qint64 sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sum += qAlpha(image.pixel(x, y));
    return sum;
}

// The images of one button, a path for each icon set.
struct IconRow {
    const char* classic;
    const char* white;
    const char* dark;
};

// Pastes the suffixes onto the name: ROW(UndoIcon) becomes {UndoIcon, UndoIcon48White,
// UndoIcon48Dark}. A new icon needs all three names defined.
#define ROW(row) {row, row##48White, row##48Dark}
// The rows must stay in the toolbar's button order, because iconSets() compares row i with button
// i. The 29 rows leave out the last two buttons, "Top Windows" and "Close", whose images are
// chosen by another rule.
const IconRow kRows[] = {
    ROW(NewFileIcon),       ROW(OpenFileIcon),     ROW(NoNeedSaveBarIcon), ROW(NoNeedSaveAllBarIcon),
    ROW(AutoTimeSaveBarIcon), ROW(CloseAllFileIcon), ROW(UndoIcon),         ROW(RedoIcon),
    ROW(FindIcon),          ROW(ReplaceIcon),      ROW(MarkIcon),          ROW(SignIcon),
    ROW(ClearSignIcon),     ROW(ZoominIcon),       ROW(ZoomoutIcon),       ROW(CrlfIcon),
    ROW(WhiteIcon),         ROW(IndentIcon),       ROW(PreHexIcon),        ROW(NextHexIcon),
    ROW(GotoHexIcon),       ROW(FileCompareIcon),  ROW(DirCompareIcon),    ROW(BinCmpIcon),
    ROW(StartRecordIcon),   ROW(EndRecordIcon),    ROW(PlayRecordIcon),    ROW(RunRecordByNameIcon),
    ROW(SaveRecordIcon),
};
#undef ROW

} // namespace

class TstToolbar : public QObject {
    Q_OBJECT

    HeldSettings m_settings;

private slots:

    // Qt Test runs this after each test function and each data row, also after a failed one, so a
    // skin or setting changed by one row does not reach the next.
    void cleanup()
    {
        deleteWindows();
        StyleSet::setSkin(0);
        for (const QString& key : {ICONSIZE_KEY, ZOOM_KEY, BLANK_KEY, WARP_KEY, INDENT_KEY})
            VlxSetting::updataKeyValueFromNumSets(key, key == ICONSIZE_KEY ? 1 : 0);
    }

    // Every image of every set is compiled in.
    void iconImages()
    {
        // The two buttons at the right end have no row in kRows, so their images are listed here.
        QStringList paths = {RightCloseIcon, RightCloseIcon32, RightCloseIconDark,
                             RightTopIcon,   RightTopIcon32,   RightTopIconDark};
        for (const IconRow& row : kRows)
            paths << row.classic << row.white << row.dark;
        // A QIcon made from a wrong path is no error in itself; the missing image shows only as a
        // null pixmap.
        for (const QString& path : paths)
            QVERIFY2(!QIcon(path).pixmap(48).isNull(), qPrintable(path));
        // The dark set is a set of its own, not the light one again.
        QVERIFY(QImage(NewFileIcon48White) != QImage(NewFileIcon48Dark));
    }

    void buttonsInOrder()
    {
        MwVellox* window = makeWindow(true);
        // Other tests address buttons by their place in this list: 15 to 17 in viewOptions(), 25,
        // 29 and 30 in iconSets(). A button added or moved here shifts those numbers and the rows
        // of kRows.
        const QStringList tips = {"New File", "Open File", "Save File", "Save All File", "Cycle Auto Save", "Close All",
                                  "Undo", "Redo", "Find", "Replace", "Mark", "word highlight(F8)",
                                  "clear all highlight(F7)", "Zoom In", "Zoom Out", "Word Wrap", "Show Blank",
                                  "Indent Guide", "Pre Hex Page", "Next Hex Page", "Goto Hex Page", "File Compare",
                                  "Dir Compare", "Bin Compare", "Start Macro Record", "End Macro Record",
                                  "Play Macro Record(Alt+F5)", "Run Macro By Name", "Save Macro Record",
                                  "Top Windows", "Close"};
        const QList<QToolButton*> all = buttons(window);
        QStringList shown;
        for (QToolButton* b : all)
            shown << b->toolTip();
        // Compared as whole lists, so a missing, extra or swapped button fails. It also makes sure
        // that the indexOf() calls below find their tips and never give -1.
        QCOMPARE(shown, tips);

        const QStringList checkable = {"Cycle Auto Save", "Word Wrap", "Show Blank", "Indent Guide", "Top Windows"};
        for (QToolButton* b : all) {
            // Checked in both directions: a button outside the list must not be checkable.
            QCOMPARE(b->isCheckable(), checkable.contains(b->toolTip()));
            // Autosave is on by default ("autosave" 3).
            QCOMPARE(b->isChecked(), b->toolTip() == "Cycle Auto Save");
        }
        QVERIFY(!all[tips.indexOf("End Macro Record")]->isEnabled());
        QVERIFY(!all[tips.indexOf("Save Macro Record")]->isEnabled());
        QCOMPARE(all[tips.indexOf("word highlight(F8)")]->shortcut(), QKeySequence(Qt::Key_F8));
        QCOMPARE(all[tips.indexOf("clear all highlight(F7)")]->shortcut(), QKeySequence(Qt::Key_F7));
        QCOMPARE(all[tips.indexOf("Play Macro Record(Alt+F5)")]->shortcut(), QKeySequence(Qt::ALT | Qt::Key_F5));
        auto* bar = window->findChild<QToolBar*>("vx_mainToolBar");
        int separators = 0;
        for (QAction* a : bar->actions())
            separators += a->isSeparator();
        QCOMPARE(separators, 8);
    }

    void iconSets_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<QString>("checked"); // empty: none
        QTest::addColumn<int>("set");         // 0 classic, 1 light 48, 2 dark 48
        QTest::addColumn<int>("rightEnd");    // 0 plain, 1 32 pixels, 2 dark
        // The position in both arrays is the stored "iconsize": value 3 is action24_1 with 24
        // pixels.
        const char* const actions[] = {"action24", "action36", "action48", "action24_1", "action36_1"};
        const int pixels[] = {24, 36, 48, 24, 36};
        // 5 lies past the last choice. It must still give a usable toolbar, 24 pixels wide icons
        // with no size action checked.
        for (int value = 0; value <= 5; ++value) {
            const QString checked = value <= 4 ? actions[value] : "";
            const int px = value <= 4 ? pixels[value] : 24;
            // On the light skin, values 0 and 1 take the classic set and the rest the light 48
            // one. The right end uses its 32 pixel images for value 2 alone: value 3 gives 24
            // pixels, the light 48 set and the plain right end.
            QTest::addRow("light, %d", value) << value << false << px << checked << (value > 1 ? 1 : 0)
                                              << (value == 2 ? 1 : 0);
            // On the dark skin the value decides only the size and the checked action; the images
            // are the dark ones throughout.
            QTest::addRow("dark, %d", value) << value << true << px << checked << 2 << 2;
        }
    }

    void iconSets()
    {
        QFETCH(int, value);
        QFETCH(bool, dark);
        QFETCH(int, pixels);
        QFETCH(QString, checked);
        QFETCH(int, set);
        QFETCH(int, rightEnd);
        // Setting and skin are in place before the window is made, since the toolbar is checked as
        // it was built, with no later change.
        VlxSetting::updataKeyValueFromNumSets(ICONSIZE_KEY, value);
        StyleSet::setSkin(dark ? 1 : 0);
        MwVellox* window = makeWindow(true);

        const QList<QToolButton*> all = buttons(window);
        QCOMPARE(window->findChild<QToolBar*>("vx_mainToolBar")->iconSize(), QSize(pixels, pixels));
        for (QToolButton* b : all)
            QCOMPARE(b->size(), QSize(pixels, pixels));
        // For value 5 the expected name is empty and equals none of these, so all five actions
        // must be unchecked.
        for (const char* name : {"action24", "action36", "action48", "action24_1", "action36_1"})
            QCOMPARE(window->findChild<QAction*>(name)->isChecked(), checked == name);
        for (int i = 0; i < 29; ++i) {
            const IconRow& row = kRows[i];
            QVERIFY2(shows(all[i], set == 0 ? row.classic : set == 1 ? row.white : row.dark),
                     qPrintable(all[i]->toolTip()));
        }
        // Indexed by rightEnd, in the order given in iconSets_data().
        const char* top[] = {RightTopIcon, RightTopIcon32, RightTopIconDark};
        const char* close[] = {RightCloseIcon, RightCloseIcon32, RightCloseIconDark};
        QVERIFY(shows(all[29], top[rightEnd]));
        QVERIFY(shows(all[30], close[rightEnd]));

        // "End Macro Record" starts disabled and must look it in every set:
        // its icon keeps well under half of its ink.
        QToolButton* end = all[25];
        QCOMPARE(end->toolTip(), QString("End Macro Record"));
        QVERIFY(!end->isEnabled());
        // Both modes are taken from the same icon at the same size, so the sums can be compared:
        // with 100000 for the normal image, the disabled one must stay below 50000.
        const qint64 normal = ink(end->icon().pixmap(48, QIcon::Normal));
        QVERIFY(normal > 0);
        QVERIFY2(ink(end->icon().pixmap(48, QIcon::Disabled)) * 2 < normal, "disabled looks enabled");
    }

    // View > Icon Size stores the choice and re-sizes and re-icons the buttons.
    void changeIconSize()
    {
        MwVellox* window = makeWindow(true);
        window->findChild<QAction*>("action48")->trigger();
        handleQueued();
        // 2 is the place of action48 in the table of iconSets_data().
        QCOMPARE(VlxSetting::getKeyValueFromNumSets(ICONSIZE_KEY, -1), 2);
        // This list is used again after the second change, so the buttons must be altered in
        // place. If a size change rebuilt them, these pointers would no longer be valid.
        QList<QToolButton*> all = buttons(window);
        QCOMPARE(all[0]->size(), QSize(48, 48));
        QVERIFY(shows(all[0], NewFileIcon48White));
        QVERIFY(shows(all[30], RightCloseIcon32));

        window->findChild<QAction*>("action24_1")->trigger();
        handleQueued();
        QCOMPARE(VlxSetting::getKeyValueFromNumSets(ICONSIZE_KEY, -1), 3);
        // Value 3 has the size of value 0 but not its images: 24 pixels drawn from the light 48
        // set, while the right end goes back from its 32 pixel image to the plain one.
        QCOMPARE(all[5]->size(), QSize(24, 24));
        QVERIFY(shows(all[5], CloseAllFileIcon48White));
        QVERIFY(shows(all[30], RightCloseIcon));
    }

    void viewOptions_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<int>("zoomAfter");
        QTest::addColumn<int>("blank");
        QTest::addColumn<QStringList>("checked");
        // A stored zoom of 15 is not accepted and becomes 0, while the 10 and -5 of the other rows
        // are kept. The blank value adds up 1 for spaces and 2 for line ends.
        QTest::newRow("zoom 15, spaces") << 15 << 0 << 1 << QStringList{"actionShowSpaces"};
        // 3 is 1 + 2, both kinds shown, and only then are actionShowAll and the "Show Blank"
        // button checked as well.
        QTest::newRow("zoom -5, both") << -5 << -5 << 3
                                       << QStringList{"actionShowSpaces", "actionshow_end_of_line", "actionShowAll",
                                                      "Show Blank"};
        QTest::newRow("zoom 10, line ends") << 10 << 10 << 2 << QStringList{"actionshow_end_of_line"};
    }

    void viewOptions()
    {
        QFETCH(int, zoom);
        QFETCH(int, zoomAfter);
        QFETCH(int, blank);
        QFETCH(QStringList, checked);
        VlxSetting::updataKeyValueFromNumSets(ZOOM_KEY, zoom);
        VlxSetting::updataKeyValueFromNumSets(BLANK_KEY, blank);
        VlxSetting::updataKeyValueFromNumSets(WARP_KEY, 1);
        VlxSetting::updataKeyValueFromNumSets(INDENT_KEY, 1);
        MwVellox* window = makeWindow(true);
        // A refused zoom must be replaced in the window class's value and in the stored setting
        // alike. The 99 below equals none of the expected values.
        QCOMPARE(MwVellox::s_zoomValue, zoomAfter);
        QCOMPARE(VlxSetting::getKeyValueFromNumSets(ZOOM_KEY, 99), zoomAfter);
        for (const char* name : {"actionShowSpaces", "actionshow_end_of_line", "actionShowAll"})
            QCOMPARE(window->findChild<QAction*>(name)->isChecked(), checked.contains(name));
        // 16 is the place of "Show Blank" in the list of buttonsInOrder().
        QToolButton* showBlank = buttons(window)[16];
        QCOMPARE(showBlank->isChecked(), checked.contains("Show Blank"));
        // The wrap setting must show on the toolbar button and on the menu action, which are
        // checked separately.
        QVERIFY(buttons(window)[15]->isChecked()); // Word Wrap
        QVERIFY(window->findChild<QAction*>("actionWrap")->isChecked());
        QVERIFY(buttons(window)[17]->isChecked()); // Indent Guide
    }
};

// Makes the main() with a QApplication, which widgets need. The moc file is included because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TstToolbar)
#include "tst_toolbar.moc"
