// The editing view's set-up as the component reports it: margins, markers,
// indicators, options and global styles of a mode-0 view; the hidden editor;
// the line-number width by mode; margin switches; the owner binding; macro
// steps; and centring a found range.
#include "bigfile/superbigtextedit.h"
#include "editor/scintillaeditview.h"
#include "langs/styleset.h"
#include "mainwindow/mwvellox.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

using Base = QsciScintillaBase;

// Scintilla holds colours with red in the lowest byte: QColor(1, 2, 3) becomes 0x030201.
long bgr(const QColor& c)
{
    return c.red() | (c.green() << 8) | (c.blue() << 16);
}

// A text of n line feeds has n + 1 lines, so lines(1) is the empty text. The count must be at
// least 1.
QString lines(int count)
{
    return QString(count - 1, QLatin1Char('\n'));
}

// A view set up in the given mode, shown so that it has lines on screen.
std::unique_ptr<ScintillaEditView> shownView(int mode = 0)
{
    auto view = std::make_unique<ScintillaEditView>(nullptr, 0);
    // The mode has to be known before initForMode(), which chooses margins and styles by it.
    view->setTextMode(mode);
    view->initForMode();
    view->resize(600, 400);
    view->show();
    // Without an exposed window there are no reliable screen lines to measure, so the caller gets
    // null and checks it with QVERIFY.
    if (!QTest::qWaitForWindowExposed(view.get()))
        return nullptr;
    return view;
}

// Measures a digit in style 33, Scintilla's line-number style. The tests compute the expected
// width of margin 0 as digits times this plus 6 pixels.
int charWidth(ScintillaEditView& view)
{
    return int(view.execute(Base::SCI_TEXTWIDTH, 33, reinterpret_cast<long>("8")));
}

// Renders the widget to an image, so a test can check what is painted and not merely what is set.
QColor pixelAt(QWidget& view, int x, int y)
{
    return view.grab().toImage().pixelColor(x, y);
}

} // namespace

// Sets up views and asks the component, message by message, what it ended up with. initTestCase()
// first plants recognisable colours in the shared style table, and views set up later take them
// from there. Most tests use shownView(), because line-number widths depend on the lines on
// screen; those that need no screen build the view directly.
class TestScintillaEditView : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Has to come before the entries are changed, since loading a skin fills the table behind
        // s_global_style.
        StyleSet::setSkin(0);
        // Distinct colours, so each message check names the entry it comes from.
        GLOBAL_STYLE_OPS* g = StyleSet::s_global_style;
        QVERIFY(g);
        g[2].fgColor = QColor(1, 2, 3);
        g[3].fgColor = QColor(4, 5, 6);
        g[5].bgColor = QColor(7, 8, 9);
        g[7].fgColor = QColor(10, 11, 12);
        g[8].fgColor = QColor(13, 14, 15);
        g[9].fgColor = QColor(16, 17, 18);
        g[9].bgColor = QColor(19, 20, 21);
        g[10].bgColor = QColor(22, 23, 24);
        g[15].fgColor = QColor(25, 26, 27);
        // Gives entries 17 to 21 the backgrounds (117, 0, 17) to (121, 0, 21), one for each of the
        // indicators 21 to 25.
        for (int i = 17; i <= 21; ++i)
            g[i].bgColor = QColor(100 + i, 0, i);
        g[23].fgColor = QColor(28, 29, 30);
        g[24].fgColor = QColor(31, 32, 33);
        g[25].fgColor = QColor(34, 35, 36);
    }

    void modeZeroSetUp()
    {
        // The two statics apply to every view set up while they hold, so the old values are kept
        // and put back right after shownView(), before a failing check could leave the function.
        const int tabs = ScintillaEditView::s_tabLens;
        const bool spaces = ScintillaEditView::s_noUseTab;
        ScintillaEditView::s_tabLens = 7;
        ScintillaEditView::s_noUseTab = false;
        auto view = shownView();
        ScintillaEditView::s_tabLens = tabs;
        ScintillaEditView::s_noUseTab = spaces;
        QVERIFY(view);
        auto get = [&view](unsigned int msg, unsigned long w = 0) { return view->execute(msg, w); };

        // Margins: type, width, mask.
        QCOMPARE(get(Base::SCI_GETMARGINTYPEN, 0), long(Base::SC_MARGIN_NUMBER));
        QCOMPARE(get(Base::SCI_GETMARGINWIDTHN, 0), long(4 * charWidth(*view) + 6));
        QCOMPARE(get(Base::SCI_GETMARGINTYPEN, 1), long(Base::SC_MARGIN_COLOUR));
        QCOMPARE(get(Base::SCI_GETMARGINWIDTHN, 1), 14L);
        // Bit 1 is set, so this margin shows marker 1, the bookmark.
        QCOMPARE(get(Base::SCI_GETMARGINMASKN, 1), 2L);
        QCOMPARE(get(Base::SCI_GETMARGINSENSITIVEN, 1), 1L);
        QCOMPARE(get(Base::SCI_GETMARGINTYPEN, 2), long(Base::SC_MARGIN_COLOUR));
        QCOMPARE(get(Base::SCI_GETMARGINWIDTHN, 2), 8L);
        // Bits 21 to 24, the four change-history markers checked below.
        QCOMPARE(get(Base::SCI_GETMARGINMASKN, 2), 0x1E00000L);
        QCOMPARE(get(Base::SCI_GETMARGINWIDTHN, 3), 14L);
        // The mask covers the fold markers 25 to 31 and so includes the top bit of 32. Going
        // through int gives the negative value the view reports.
        QCOMPARE(get(Base::SCI_GETMARGINMASKN, 3), long(int(Base::SC_MASK_FOLDERS)));
        QCOMPARE(get(Base::SCI_GETMARGINBACKN, 1), bgr(QColor(22, 23, 24)));
        QCOMPARE(get(Base::SCI_GETMARGINBACKN, 2), bgr(QColor(22, 23, 24)));

        // Markers: the bookmark picture, the change history, the boxed fold tree.
        QCOMPARE(get(Base::SCI_MARKERSYMBOLDEFINED, 1), long(Base::SC_MARK_PIXMAP));
        for (int marker = 21; marker <= 24; ++marker)
            QCOMPARE(get(Base::SCI_MARKERSYMBOLDEFINED, marker), long(Base::SC_MARK_FULLRECT));
        // Listed by marker number from 25 up, so marker 31 takes the last entry, the box with a
        // minus.
        const int fold[] = {Base::SC_MARK_BOXPLUSCONNECTED, Base::SC_MARK_BOXMINUSCONNECTED, Base::SC_MARK_TCORNER, Base::SC_MARK_LCORNER,
                            Base::SC_MARK_VLINE, Base::SC_MARK_BOXPLUS, Base::SC_MARK_BOXMINUS};
        for (int marker = 25; marker <= 31; ++marker)
            QCOMPARE(get(Base::SCI_MARKERSYMBOLDEFINED, marker), long(fold[marker - 25]));

        // Indicators: marks, boxes, smart highlight and the hot-spot hover colour.
        for (int indicator : {21, 22, 23, 24, 25, 26, 27, 29}) {
            const bool mark = indicator <= 25;
            QCOMPARE(get(Base::SCI_INDICGETSTYLE, indicator), long(mark ? Base::INDIC_ROUNDBOX : Base::INDIC_STRAIGHTBOX));
            QCOMPARE(get(Base::SCI_INDICGETALPHA, indicator), mark ? 130L : 100L);
            QCOMPARE(get(Base::SCI_INDICGETUNDER, indicator), 0L);
        }
        // Indicator n takes its colour from style entry n - 4: indicator 21 has the background of
        // entry 17, (117, 0, 17).
        for (int indicator = 21; indicator <= 25; ++indicator)
            QCOMPARE(get(Base::SCI_INDICGETFORE, indicator), bgr(QColor(100 + indicator - 4, 0, indicator - 4)));
        QCOMPARE(get(Base::SCI_INDICGETFORE, 29), bgr(QColor(25, 26, 27)));
        QCOMPARE(get(Base::SCI_INDICGETFORE, 27), bgr(QColor(28, 29, 30)));
        QCOMPARE(get(Base::SCI_INDICGETFORE, 26), bgr(QColor(31, 32, 33)));
        QCOMPARE(get(Base::SCI_INDICGETHOVERFORE, 8), bgr(QColor(34, 35, 36)));

        // Options.
        QCOMPARE(get(Base::SCI_GETTABWIDTH), 7L);
        // Follows from s_noUseTab being false while the view was set up.
        QCOMPARE(get(Base::SCI_GETUSETABS), 1L);
        QCOMPARE(get(Base::SCI_GETMULTIPLESELECTION), 1L);
        QCOMPARE(get(Base::SCI_GETADDITIONALSELECTIONTYPING), 1L);
        QCOMPARE(get(Base::SCI_GETMULTIPASTE), long(Base::SC_MULTIPASTE_EACH));
        QCOMPARE(get(Base::SCI_GETADDITIONALCARETSVISIBLE), 1L);
        QCOMPARE(get(Base::SCI_GETVIRTUALSPACEOPTIONS), long(Base::SCVS_RECTANGULARSELECTION));
        QCOMPARE(get(Base::SCI_GETWHITESPACESIZE), 3L);
        QCOMPARE(get(Base::SCI_GETCARETLINEVISIBLE), 1L);
        QCOMPARE(get(Base::SCI_GETCARETLINEVISIBLEALWAYS), 1L);
        QCOMPARE(get(Base::SCI_GETEOLMODE), long(Base::SC_EOL_LF));
        QCOMPARE(get(Base::SCI_GETSCROLLWIDTHTRACKING), 1L);
        QCOMPARE(get(Base::SCI_GETAUTOMATICFOLD), long(Base::SC_AUTOMATICFOLD_SHOW));
        // Zero lets the text scroll on past its last line.
        QCOMPARE(get(Base::SCI_GETENDATLASTLINE), 0L);
        QVERIFY(view->autoIndent());
        QCOMPARE(view->braceMatching(), QsciScintilla::SloppyBraceMatch);

        // Global styles of a view without a lexer.
        QCOMPARE(get(Base::SCI_STYLEGETFORE, 37), bgr(QColor(1, 2, 3)));
        // In Scintilla, 34 is the style of a matched brace, 33 that of line numbers and, in the
        // check above, 37 that of indentation guides. They take their colours from entries 3, 9
        // and 2.
        QCOMPARE(get(Base::SCI_STYLEGETFORE, 34), bgr(QColor(4, 5, 6)));
        QCOMPARE(get(Base::SCI_STYLEGETFORE, 33), bgr(QColor(16, 17, 18)));
        QCOMPARE(get(Base::SCI_STYLEGETBACK, 33), bgr(QColor(19, 20, 21)));
        QCOMPARE(get(Base::SCI_GETCARETLINEBACK), bgr(QColor(7, 8, 9)));
        QCOMPARE(get(Base::SCI_GETCARETFORE), bgr(QColor(10, 11, 12)));
        QCOMPARE(get(Base::SCI_GETEDGECOLOUR), bgr(QColor(13, 14, 15)));
    }

    // The colours the view gives the change-history states, as drawn in margin 2.
    void changeHistoryColours_data()
    {
        QTest::addColumn<int>("skin");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("modified") << 0 << false << QColor(255, 128, 0);
        QTest::newRow("saved") << 0 << true << QColor(0, 160, 0);
        QTest::newRow("modified, skin 12") << 12 << false << QColor(128, 160, 191);
    }

    void changeHistoryColours()
    {
        QFETCH(int, skin);
        QFETCH(bool, saved);
        QFETCH(QColor, colour);
        // The skin matters only while the view is being set up. It is reset before the first
        // check, so that a failure does not carry skin 12 into other tests.
        StyleSet::m_curStyleId = skin;
        auto view = shownView();
        StyleSet::m_curStyleId = 0;
        QVERIFY(view);
        view->setText("one\ntwo\n");
        // Tracking starts once the text is in place, so the "x" inserted into the first line is
        // the edit whose colour is checked.
        view->startChangeHistory(true);
        QVERIFY(view->isChangeHistoryOn());
        view->insertAt(QStringLiteral("x"), 0, 0);
        // A save point turns the pending edit from modified to saved.
        if (saved)
            view->execute(Base::SCI_SETSAVEPOINT);
        // Aims at the middle of the 8-pixel margin 2: past margins 0 and 1, then 4 pixels in, and
        // half a text line down for the first line.
        const int x = int(view->execute(Base::SCI_GETMARGINWIDTHN, 0) + view->execute(Base::SCI_GETMARGINWIDTHN, 1)) + 4;
        const int y = int(view->execute(Base::SCI_TEXTHEIGHT, 0)) / 2;
        QCOMPARE(pixelAt(*view, x, y), colour);
        view->startChangeHistory(false);
        QVERIFY(!view->isChangeHistoryOn());
    }

    void hiddenEditor()
    {
        // The constructor without arguments, with no initForMode() after it: messages work, but
        // the bookmark picture, the indicator styles and the margin mask have not been set.
        ScintillaEditView hidden;
        hidden.setText("abc");
        QCOMPARE(hidden.execute(Base::SCI_GETLENGTH), 3L);
        // The component's own messages answer through the same channel.
        hidden.execute(QsciScintillaExt::SCI_SETCHANGEHISTORY, 3);
        QCOMPARE(hidden.execute(QsciScintillaExt::SCI_GETCHANGEHISTORY), 3L);
        QVERIFY(hidden.execute(Base::SCI_MARKERSYMBOLDEFINED, 1) != Base::SC_MARK_PIXMAP);
        QVERIFY(hidden.execute(Base::SCI_INDICGETSTYLE, 21) != Base::INDIC_ROUNDBOX);
        QVERIFY(hidden.execute(Base::SCI_GETMARGINMASKN, 1) != 2);

        // The caller owns the editor it gets back, hence the unique_ptr.
        std::unique_ptr<ScintillaEditView> search(ScintillaEditView::createEditForSearch());
        QCOMPARE(search->execute(Base::SCI_GETUNDOCOLLECTION), 0L);
        QCOMPARE(search->wrapMode(), QsciScintilla::WrapNone);
        search->setText("typed");
        // Undo collection is off, so even a text change leaves nothing to undo.
        QCOMPARE(search->execute(Base::SCI_CANUNDO), 0L);
    }

    // digits = max(4, digits of the number shown), one more in mode 1.
    void lineNumberWidth_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("lineCount");
        QTest::addColumn<int>("startLine");
        QTest::addColumn<int>("dynamic");
        QTest::addColumn<int>("digits");
        QTest::newRow("1 line") << 0 << 1 << 0 << 0 << 4;
        QTest::newRow("9999 lines") << 0 << 9999 << 0 << 0 << 4;
        QTest::newRow("10000 lines") << 0 << 10000 << 0 << 0 << 5;
        QTest::newRow("100000 lines") << 0 << 100000 << 0 << 0 << 6;
        // Scrolling sizes for the lines down to the bottom of the screen only.
        QTest::newRow("100000 lines, top of screen") << 0 << 100000 << 0 << 1 << 4;
        // 9999 has four digits, and mode 1 adds one.
        QTest::newRow("block page") << 1 << 9999 << 0 << 0 << 5;
        // The block's start line is added in: 99995 plus 10 lines passes 100000, which needs six
        // digits, and mode 1 adds the seventh.
        QTest::newRow("block page far into the file") << 1 << 10 << 99995 << 1 << 7;
        // In mode 3 the margin shows addresses, so 8 digits are expected instead of the 6 the line
        // count would need.
        QTest::newRow("super-big page: address digits") << 3 << 100000 << 0 << 0 << 8;
    }

    void lineNumberWidth()
    {
        QFETCH(int, mode);
        QFETCH(int, lineCount);
        QFETCH(int, startLine);
        QFETCH(int, dynamic);
        QFETCH(int, digits);
        auto view = shownView(mode);
        QVERIFY(view);
        // The start line and the text both go in before the width is worked out from them.
        view->setBigTextBlockStartLine(unsigned(startLine));
        view->setText(lines(lineCount));
        view->updateLineNumberWidth(dynamic);
        QCOMPARE(view->execute(Base::SCI_GETMARGINWIDTHN, 0), long(digits * charWidth(*view) + 6));
    }

    // The margin is only as wide as the lines on screen need; a scroll that
    // the scroll bar does not tell of (a key, the program) widens it too.
    void marginFollowsScrollsByKeyAndProgram()
    {
        auto view = shownView();
        QVERIFY(view);
        // The line count needs seven digits, but at the top of the text four are enough, so each
        // later widening must come from a scroll.
        view->setText(lines(1200000));
        view->updateLineNumberWidth(1);
        const auto width = [&] { return view->execute(Base::SCI_GETMARGINWIDTHN, 0); };
        QCOMPARE(width(), long(4 * charWidth(*view) + 6));
        view->execute(Base::SCI_GOTOLINE, 150000);
        QTRY_COMPARE(width(), long(6 * charWidth(*view) + 6));
        // Ctrl+End reaches the last line, 1200000, with seven digits.
        QTest::keyClick(view.get(), Qt::Key_End, Qt::ControlModifier);
        QTRY_COMPARE(width(), long(7 * charWidth(*view) + 6));
    }

    void pageModesUseATextMargin()
    {
        for (int mode : {1, 3}) {
            auto view = shownView(mode);
            QVERIFY(view);
            QCOMPARE(view->execute(Base::SCI_GETMARGINTYPEN, 0), long(Base::SC_MARGIN_TEXT));
            QCOMPARE(view->execute(Base::SCI_GETMARGINWIDTHN, 2), 0L);
            // The style sheet for the vertical scroll bar is expected in mode 1 and must be absent
            // in mode 3.
            QCOMPARE(view->styleSheet().contains(QLatin1String("QScrollBar:vertical")), mode == 1);
            QCOMPARE(view->execute(Base::SCI_GETCARETFORE), bgr(QColor(10, 11, 12)));
        }
    }

    void marginSwitches()
    {
        auto view = shownView();
        QVERIFY(view);
        auto width = [&view](int margin) { return view->execute(Base::SCI_GETMARGINWIDTHN, margin); };
        view->showMargin(0, false);
        QCOMPARE(width(0), 0L);
        // The argument means "hide": false brings the line numbers back at their computed width,
        // true sets the margin to 0.
        view->updateLineNumbersMargin(false);
        QCOMPARE(width(0), long(4 * charWidth(*view) + 6));
        view->updateLineNumbersMargin(true);
        QCOMPARE(width(0), 0L);
        view->showMargin(3, false);
        QCOMPARE(width(3), 0L);
        view->showMargin(3, true);
        QCOMPARE(width(3), 14L);
        // The two calls give margin 2 different widths: showMargin() 3 pixels,
        // showChangeHistoryMargin() 8.
        view->showMargin(2, true);
        QCOMPARE(width(2), 3L);
        view->showChangeHistoryMargin(true);
        QCOMPARE(width(2), 8L);
        view->showChangeHistoryMargin(false);
        QCOMPARE(width(2), 0L);

        view->setText("a\nb\nc\n");
        view->markerAdd(0, 1);
        view->markerAdd(2, 1);
        view->showBookmark(false);
        QCOMPARE(width(1), 0L);
        view->showBookmark(true);
        QCOMPARE(width(1), 14L);
        QCOMPARE(view->execute(Base::SCI_MARKERNEXT, 0, 2), -1L);
    }

    // The kind of guide is chosen from the lexer the view has at the time of the call: none
    // without a lexer, looking forward for id 21, looking both ways for id 2. That is why
    // setIndentGuide() is called again after each setLexer().
    void indentGuides()
    {
        auto view = shownView();
        QVERIFY(view);
        view->setIndentGuide(true);
        QCOMPARE(view->execute(Base::SCI_GETINDENTATIONGUIDES), long(Base::SC_IV_NONE));
        view->setLexer(ScintillaEditView::createLexer(21, QString(), false, -1));
        view->setIndentGuide(true);
        QCOMPARE(view->execute(Base::SCI_GETINDENTATIONGUIDES), long(Base::SC_IV_LOOKFORWARD));
        view->setLexer(ScintillaEditView::createLexer(2, QString(), false, -1));
        view->setIndentGuide(true);
        QCOMPARE(view->execute(Base::SCI_GETINDENTATIONGUIDES), long(Base::SC_IV_LOOKBOTH));
        view->setIndentGuide(false);
        QCOMPARE(view->execute(Base::SCI_GETINDENTATIONGUIDES), long(Base::SC_IV_NONE));
    }

    void autoPrompt()
    {
        ScintillaEditView view(nullptr, 0);
        view.initForMode();
        view.setAutoPrompt(true);
        QCOMPARE(view.autoCompletionSource(), QsciScintilla::AcsDocument);
        // Suggestions start after two typed characters and are taken from the document itself,
        // regardless of case.
        QCOMPARE(view.autoCompletionThreshold(), 2);
        QVERIFY(!view.autoCompletionCaseSensitivity());
        view.setAutoPrompt(false);
        QCOMPARE(view.autoCompletionSource(), QsciScintilla::AcsNone);
    }

    // Calls into the owner are skipped once the owner is gone: the right-click
    // menu, which the owner fills, falls back to the stock one.
    void ownerGoneIsSkipped()
    {
        // Returns the name the owner gives the menu it fills; an empty name means the owner was
        // not asked.
        auto rightClickMenuName = [](ScintillaEditView& of) {
            QMenu menu;
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(1, 1), QPoint(1, 1));
            of.contextUserDefineMenuEvent(&menu, &event);
            menu.hide();
            return menu.objectName();
        };
        ScintillaEditView view(nullptr, 0);
        view.initForMode();
        // A plain pointer, since the window is deleted halfway through while the view lives on.
        auto* window = new MwVellox(true);
        view.setNoteWidget(window);
        QCOMPARE(rightClickMenuName(view), QString("vx_frmenu"));
        delete window;
        QCOMPARE(rightClickMenuName(view), QString());
        // These calls have no result to compare; the check is that they return although the owner
        // is gone.
        view.changeOpenWithQuickMode();
        QByteArray step("needle");
        view.playUserMacroRecord(5000, 1, step.data());

        // A page of the super-big window takes only that window as its owner.
        ScintillaEditView page(nullptr, 0);
        page.setTextMode(3);
        page.initForMode();
        SuperBigTextEdit superBig(nullptr);
        page.setNoteWidget(&superBig);
        auto* other = new MwVellox(true);
        // The second owner is of the wrong kind for a mode-3 page, so it must not fill the page's
        // menu.
        page.setNoteWidget(other);
        QCOMPARE(rightClickMenuName(page), QString());
        delete other;
        page.changeOpenWithQuickMode();
    }

    void macroSteps()
    {
        ScintillaEditView view(nullptr, 0);
        view.initForMode();
        QSignalSpy spy(&view, &QsciScintillaBase::SCN_MACRORECORD);
        // Outside a recording the step is dropped; the same call between start and stop emits
        // exactly one signal, carrying the message and its first argument.
        view.addMacroRecord(5003, 4, nullptr);
        QCOMPARE(spy.count(), 0);
        view.execute(Base::SCI_STARTRECORD);
        view.addMacroRecord(5003, 4, nullptr);
        view.execute(Base::SCI_STOPRECORD);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toUInt(), 5003u);
        QCOMPARE(spy.at(0).at(1).value<unsigned long>(), 4ul);
    }

    void fontParts()
    {
        ScintillaEditView view(nullptr, 0);
        view.initForMode();
        const long size = view.execute(Base::SCI_STYLEGETSIZE, 34);
        QFont tiny(QStringLiteral("Serif"));
        tiny.setPointSize(2);
        tiny.setBold(true);
        // With 31 every part of the font is asked for, yet the size of 2 points is refused and the
        // old one kept, while bold is still applied.
        view.setStylesFont(tiny, 34, 31);
        QCOMPARE(view.execute(Base::SCI_STYLEGETSIZE, 34), size);
        QCOMPARE(view.execute(Base::SCI_STYLEGETBOLD, 34), 1L);

        QFont big(QStringLiteral("Serif"));
        big.setPointSize(20);
        big.setUnderline(true);
        // 27 is 31 without the bit of value 4, and underline is the part left out. The other parts
        // are taken over, so bold goes back to 0 because this font is not bold.
        view.setStylesFont(big, 34, 27);
        QCOMPARE(view.execute(Base::SCI_STYLEGETSIZE, 34), 20L);
        QCOMPARE(view.execute(Base::SCI_STYLEGETBOLD, 34), 0L);
        QCOMPARE(view.execute(Base::SCI_STYLEGETUNDERLINE, 34), 0L);
        char family[128] = {};
        view.execute(Base::SCI_STYLEGETFONT, 34, reinterpret_cast<long>(family));
        QCOMPARE(QByteArray(family), QByteArray("Serif"));
    }

    void centredRangeIsUnfoldedAndSelected()
    {
        auto view = shownView();
        QVERIFY(view);
        view->setLexer(ScintillaEditView::createLexer(2, QString(), false, -1));
        QString text = QStringLiteral("int f()\n{\n");
        for (int i = 0; i < 300; ++i)
            text += QStringLiteral("    call(%1);\n").arg(i);
        text += QStringLiteral("}\n");
        view->setText(text);
        // Styles the whole text at once, because fold levels come from the lexer and foldLine()
        // needs them.
        view->execute(Base::SCI_COLOURISE, 0, -1);
        view->foldLine(1);
        const int line = 250;
        // Makes sure the target really is hidden; otherwise the later check for visibility would
        // prove nothing.
        QCOMPARE(view->execute(Base::SCI_GETLINEVISIBLE, line), 0L);
        // Adding 4 skips the indentation, so the range from start to end covers the word "call".
        const int start = int(view->execute(Base::SCI_POSITIONFROMLINE, line)) + 4;
        const int end = start + 4;

        displaySectionCentered(view.get(), start, end, true);
        QCOMPARE(view->execute(Base::SCI_GETLINEVISIBLE, line), 1L);
        QCOMPARE(view->execute(Base::SCI_GETSELECTIONSTART), long(start));
        // The caret belongs at the end of the range, not at its start.
        QCOMPARE(view->execute(Base::SCI_GETCURRENTPOS), long(end));
        const long first = view->execute(Base::SCI_GETFIRSTVISIBLELINE);
        const long onScreen = view->execute(Base::SCI_LINESONSCREEN);
        // Asks only that the line is on screen, not that it is exactly in the middle. The first
        // visible line can be compared with a document line because the fold is open again and
        // nothing is hidden above.
        QVERIFY(first < line && line < first + onScreen);
    }
};

QTEST_MAIN(TestScintillaEditView)
#include "tst_scintillaeditview.moc"
