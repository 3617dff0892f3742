// Colourings over the text of an editing view: the smart highlight of the
// selected word in the lines on screen (indicator 29, its "hgmword" modes),
// and the five mark colours of the view's "mark with color" menu, marked and
// cleared through the main window.
#include "testwindows.h"
#include "editorviews.h"
#include "testsupport.h"

#include "app/settingkeys.h"
#include "app/vlxsetting.h"
#include "find/findrecords.h"
#include "langs/styleset.h"

#include <QMenu>
#include <QScrollBar>
#include <QtTest>

namespace {

using Sci = QsciScintillaBase;
using Runs = QList<QPair<int, int>>;

// Scintilla takes and returns colours with red in the low byte, the reverse of QRgb. QColor(1, 2,
// 3) becomes 1 + 2 * 256 + 3 * 65536 = 197121, or 0x030201, which is what SCI_INDICGETFORE must
// report.
long bgr(const QColor& c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

// Samples the centre of a 36 by 36 rendering, away from any border or antialiased edge, so the
// result can be compared exactly with the style colour.
QColor iconColour(QAction* action)
{
    return action->icon().pixmap(36, 36).toImage().pixelColor(18, 18);
}

// Matches the exact text and returns nullptr if there is none; colourEntriesAndTheirIcons() relies
// on that to prove the clear entries are absent.
QAction* entry(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

// Each colour entry carries its indicator number as action data. Actions without data convert to
// 0, which never collides with the 21 to 25 asked for here.
QAction* colourEntry(QMenu* menu, int indicator)
{
    for (QAction* action : menu->actions())
        if (action->data().toInt() == indicator)
            return action;
    return nullptr;
}

// The selection of "foo" at 0 is not filled.
const QByteArray kWords = "foo Foo food foo\nbar foo\n";

} // namespace

// The highlight mode and the current mark colour are static, so they outlive each view and window.
// A test sets the values it depends on, and cleanup() resets them for the next one.
class TstMarks : public QObject {
    Q_OBJECT

    HeldSettings m_settings;

private slots:
    void initTestCase()
    {
        StyleSet::setSkin(0);
        // Gives the five mark styles different colours, from (200, 170, 238) for 17 to (200, 210,
        // 234) for 21, so an entry that shows its neighbour's colour fails the comparison.
        for (int i = 17; i <= 21; ++i)
            StyleSet::s_global_style[i].bgColor = QColor(200, 10 * i, 255 - i);
    }

    // QtTest runs this after every test function and every data row, also when a failed check has
    // left the function early.
    void cleanup()
    {
        ScintillaEditView::s_selectWordHighlightMode = 0;
        MwVellox::s_curMarkColorId = 21;
        deleteWindows();
    }

    void smartHighlightModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<int>>("hits");
        // Offsets into kWords: 4 is "Foo", 8 the start of "food", 13 and 21 are whole words. Mode
        // 0 therefore skips 4 for its case but takes 8, while mode 1 drops 8 as well.
        QTest::newRow("0 case, inside words") << 0 << QList<int>{8, 13, 21};
        QTest::newRow("1 whole word") << 1 << QList<int>{13, 21};
        QTest::newRow("2 ignore case") << 2 << QList<int>{4, 8, 13, 21};
        QTest::newRow("3 ignore case, whole word") << 3 << QList<int>{4, 13, 21};
        QTest::newRow("4 off") << 4 << QList<int>{};
        QTest::newRow("7 off") << 7 << QList<int>{};
    }

    void smartHighlightModes()
    {
        QFETCH(int, mode);
        QFETCH(QList<int>, hits);
        auto view = shownView(kWords);
        QVERIFY(view);
        ScintillaEditView::s_selectWordHighlightMode = mode;
        view->execute(Sci::SCI_SETSEL, 0, 3);
        QString word = "foo";
        ScintillaEditView::highlightViewWithWord(word, view.get());
        // Every hit is three characters long, and 0 is missing from all rows because the selected
        // occurrence itself stays unfilled.
        Runs expected;
        for (int start : hits)
            expected.append({start, 3});
        QCOMPARE(indicatorRuns(*view, 29), expected);
    }

    void hgmwordFromTheStoreTurnsItOff()
    {
        VlxSetting::updataKeyValueFromDelayNumSets(HGMWORD_KEY, 4);
        // The static starts at -1 and only the store holds 4, so reading 4 at the end shows the
        // stored mode replaced the -1. The key goes back to 0 afterwards because other tests share
        // the store.
        ScintillaEditView::s_selectWordHighlightMode = -1;
        auto view = shownView(kWords);
        QVERIFY(view);
        view->execute(Sci::SCI_SETSEL, 0, 3);
        QString word = "foo";
        ScintillaEditView::highlightViewWithWord(word, view.get());
        QCOMPARE(ScintillaEditView::s_selectWordHighlightMode, 4);
        QCOMPARE(indicatorRuns(*view, 29), Runs{});
        VlxSetting::updataKeyValueFromDelayNumSets(HGMWORD_KEY, 0);
    }

    void highlightFollowsTheScreenAndTheSelection()
    {
        QStringList lines;
        for (int i = 0; i < 300; ++i)
            lines << (i == 0 || i == 5 || i == 250 ? QStringLiteral("x foo") : QStringLiteral("line"));
        auto view = shownView(lines.join('\n').toUtf8());
        QVERIFY(view);
        const int line5 = int(view->execute(Sci::SCI_POSITIONFROMLINE, 5)) + 2;
        const int line250 = int(view->execute(Sci::SCI_POSITIONFROMLINE, 250)) + 2;
        view->execute(Sci::SCI_SETSEL, 2, 5);

        // Emitted by hand to start the highlighting; the result is polled because it need not be
        // there when the emit returns.
        emit view->delayWork();
        QVERIFY(testsupport::waitFor([&] { return !indicatorRuns(*view, 29).isEmpty(); }));
        QCOMPARE(indicatorRuns(*view, 29), (Runs{{line5, 3}}));

        // Scrolling highlights the lines that come into view.
        view->verticalScrollBar()->setValue(240);
        QCOMPARE(indicatorRuns(*view, 29), (Runs{{line5, 3}, {line250, 3}}));

        // The next selection change removes it.
        view->execute(Sci::SCI_SETSEL, 0, 0);
        QVERIFY(testsupport::waitFor([&] { return indicatorRuns(*view, 29).isEmpty(); }));
    }

    void markColoursMarkAndClear()
    {
        MwVellox* window = makeWindow(true);
        window->slot_actionNewFile_toggle(false);
        auto* view = qobject_cast<ScintillaEditView*>(tabsOf(window)->currentWidget());
        QVERIFY(view);
        view->setText("red blue red\ngreen red blue\n");
        auto* menu = view->findChild<QMenu*>("vx_tabmenu");
        QVERIFY(menu);
        // Byte offsets in the two lines: the second line starts at 13, so its "red" is at 19 and
        // its "blue" at 23.
        const Runs reds{{0, 3}, {9, 3}, {19, 3}};
        const Runs blues{{4, 4}, {23, 4}};
        auto caretOn = [view](int pos) { view->execute(Sci::SCI_SETSEL, pos, pos); };
        auto marksOf = [view] {
            QMap<int, Runs> marks;
            // Indicators without runs are left out of the map, so comparing the whole map also
            // proves that no other colour is present.
            for (int indicator = 21; indicator <= 25; ++indicator)
                if (!indicatorRuns(*view, indicator).isEmpty())
                    marks[indicator] = indicatorRuns(*view, indicator);
            return marks;
        };

        for (int indicator = 21; indicator <= 25; ++indicator) {
            // A caret inside the first "red" with nothing selected is enough: the word around it
            // is marked at all three places, yet the view keeps a single record for it.
            caretOn(1);
            colourEntry(menu, indicator)->trigger();
            QCOMPARE(MwVellox::s_curMarkColorId, indicator);
            QCOMPARE(marksOf(), (QMap<int, Runs>{{indicator, reds}}));
            QCOMPARE(view->getCurMarkRecord()->size(), 1);
            QCOMPARE(view->getCurMarkRecord()->first()->markIndicator, indicator);
            // The same colour again unmarks the word.
            colourEntry(menu, indicator)->trigger();
            QCOMPARE(marksOf(), (QMap<int, Runs>{}));
            QCOMPARE(view->getCurMarkRecord()->size(), 0);
        }

        // Another colour marks the word again in that colour; the selection wins over the caret's word.
        caretOn(1);
        // The second colour replaces the first instead of toggling it off, so "red" ends in 23 and
        // nothing remains in 21. Selecting 4 to 8 then marks "blue" in 22.
        colourEntry(menu, 21)->trigger();
        colourEntry(menu, 23)->trigger();
        view->execute(Sci::SCI_SETSEL, 4, 8);
        colourEntry(menu, 22)->trigger();
        QCOMPARE(marksOf(), (QMap<int, Runs>{{22, blues}, {23, reds}}));

        // "Clear Select" removes the marks of the word at the caret; a word without marks changes nothing.
        caretOn(14);
        entry(menu, "Clear Select")->trigger();
        QCOMPARE(marksOf(), (QMap<int, Runs>{{22, blues}, {23, reds}}));
        caretOn(10);
        entry(menu, "Clear Select")->trigger();
        QCOMPARE(marksOf(), (QMap<int, Runs>{{22, blues}}));
        QCOMPARE(view->getCurMarkRecord()->size(), 1);

        caretOn(10);
        colourEntry(menu, 25)->trigger();
        entry(menu, "Clear All")->trigger();
        QCOMPARE(marksOf(), (QMap<int, Runs>{}));
        QCOMPARE(view->getCurMarkRecord()->size(), 0);
        // Forgotten: the next choice marks again.
        colourEntry(menu, 25)->trigger();
        QCOMPARE(marksOf(), (QMap<int, Runs>{{25, reds}}));
    }

    void colourEntriesAndTheirIcons()
    {
        auto view = shownView("red\n");
        QVERIFY(view);
        auto* menu = view->findChild<QMenu*>("vx_tabmenu");
        QVERIFY(menu);
        QCOMPARE(menu->title(), QString("mark with color"));
        // Three numberings run in step: for k = 2 the entry is "Color 3", its indicator is 23 and
        // its style is 19.
        for (int k = 0; k < 5; ++k) {
            QAction* action = colourEntry(menu, 21 + k);
            QVERIFY(action);
            QCOMPARE(action->text(), QString("Color %1").arg(k + 1));
            QCOMPARE(iconColour(action), StyleSet::s_global_style[17 + k].bgColor);
            QCOMPARE(long(view->execute(Sci::SCI_INDICGETFORE, 21 + k)), bgr(StyleSet::s_global_style[17 + k].bgColor));
        }
        // A changed theme colour reaches the mark and its entry.
        const QColor changed(1, 2, 3);
        // Writing the table is followed by setGlobalBgColor() for the same style, the call that
        // has to refresh both the icon and the indicator colour. Style 19 belongs to indicator 23.
        StyleSet::s_global_style[19].bgColor = changed;
        view->setGlobalBgColor(19, nullptr);
        QCOMPARE(iconColour(colourEntry(menu, 23)), changed);
        QCOMPARE(long(view->execute(Sci::SCI_INDICGETFORE, 23)), bgr(changed));

        // Without a main window the entries only choose the colour, and the clear entries come with the owner.
        view->execute(Sci::SCI_SETSEL, 0, 0);
        colourEntry(menu, 24)->trigger();
        QCOMPARE(MwVellox::s_curMarkColorId, 24);
        QCOMPARE(indicatorRuns(*view, 24), Runs{});
        QVERIFY(!entry(menu, "Clear Select"));
        MwVellox* window = makeWindow(true);
        view->setNoteWidget(window);
        // The repeated call must not add the clear entries a second time; the count below stays at
        // 8.
        view->setNoteWidget(window);
        QVERIFY(entry(menu, "Clear Select"));
        QCOMPARE(menu->actions().size(), 5 + 1 + 2);
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// here, after the definition.
QTEST_MAIN(TstMarks)
#include "tst_marks.moc"
