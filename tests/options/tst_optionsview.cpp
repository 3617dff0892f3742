// The options window and its pages: the rows from each opener, the window
// kept while it is open, what closing it stores (exactly the keys the pages
// write, from the values their controls hold), what reaches the main window
// that opened it and no other, the file types page, and a main window that
// goes while its options window holds changes.
#include "app/appstate.h"
#include "compare/dir/comparedirs.h"
#include "files/doctypedata.h"
#include "files/encode.h"
#include "options/optionsview.h"
#include "testsupport.h"
#include "testwindows.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QtTest>

using testsupport::ModalAnswers;

namespace {

using Values = QMap<QString, int>;

// Keys of the main store that pages write; "autosave" is read by its page
// from the store and so set by each case.
const QStringList kMainKeys = {"tablens", "tabnouse", "maxtsize", "prompt", "tnewai", "nfcode", "ofcode",
                               "fccode",  "sccode",   "newlb",    "newlang", "restore", "rsdir", "asksave",
                               "notify"};
// Marks a key as not written since the case began. It works because no case expects a page to
// store -77: the numbers in the tables run from -2 to 200.
constexpr int kUntouched = -77;

// Call this after the main window is made and just before the options window opens, so that a
// number other than kUntouched found later comes from the pages. "autosave" and "clearopenfile"
// are not covered, and a case sets those itself.
void markKeysUntouched()
{
    for (const QString& key : kMainKeys)
        VlxSetting::updataKeyValueFromNumSets(key, kUntouched);
}

// The keys written since markKeysUntouched, with "autosave" and the delayed
// "clearopenfile" when they differ from what the case stored.
Values writtenKeys(int autosaveBefore, int clearBefore)
{
    Values written;
    // A key counts as written even when the page stored the value it had before, because the
    // comparison is with the mark and not with the earlier value.
    for (const QString& key : kMainKeys)
        if (VlxSetting::getKeyValueFromNumSets(key, kUntouched) != kUntouched)
            written.insert(key, VlxSetting::getKeyValueFromNumSets(key));
    // Here the comparison is with the caller's value. Passing the real number reports a change
    // only, as savePage does. Passing kUntouched reports whatever is stored, so textPage and
    // codePage have to expect "autosave" 3 in their results.
    if (VlxSetting::getKeyValueFromNumSets("autosave") != autosaveBefore)
        written.insert("autosave", VlxSetting::getKeyValueFromNumSets("autosave"));
    // savePage stores kUntouched under this key first and passes the same number, so a page that
    // writes a plain 0 still shows up as having written.
    if (VlxSetting::getKeyValueFromDelayNumSets("clearopenfile", kUntouched) != clearBefore)
        written.insert("clearopenfile", VlxSetting::getKeyValueFromDelayNumSets("clearopenfile", 0));
    return written;
}

QStringList rowTitles(OptionsView* options)
{
    QStringList titles;
    auto* list = options->findChild<QListWidget*>("optionListWidget");
    for (int i = 0; i < list->count(); ++i)
        titles << list->item(i)->text();
    return titles;
}

// "name=value;..." on the controls of the window: spin boxes take the
// number, buttons are checked (1) or unchecked (0), combo boxes take the text.
void change(QWidget* window, const QString& changes)
{
    // Changes are applied from left to right, and SkipEmptyParts makes an empty string mean that
    // no control is touched.
    for (const QString& change : changes.split(';', Qt::SkipEmptyParts)) {
        const QString name = change.section('=', 0, 0);
        const QString value = change.section('=', 1);
        // findChild searches the whole tree below the window, so a control is found by object name
        // whichever page holds it, even when that page is not the one showing.
        QObject* control = window->findChild<QObject*>(name);
        // A failed check returns from this helper only. The case is marked as failed, but its
        // remaining lines still run.
        QVERIFY2(control, qPrintable(name));
        // setValue keeps the number within the range of the spin box, so a row may ask for a
        // number beyond it and expect the nearest limit. setChecked and setCurrentText likewise go
        // through the control's own rules: checking one button of an exclusive group unchecks the
        // one chosen before.
        if (auto* spin = qobject_cast<QSpinBox*>(control))
            spin->setValue(value.toInt());
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            button->setChecked(value == "1");
        else if (auto* combo = qobject_cast<QComboBox*>(control))
            combo->setCurrentText(value);
        else
            QFAIL(qPrintable(name));
    }
}

// Gives the encoding rows from top to bottom, a checked one with a star, so order and check marks
// are compared in one step: "UTF-8*" is checked, "Shift-JIS" is not.
QStringList orderRows(OptionsView* options)
{
    QStringList rows;
    auto* list = options->findChild<QListWidget*>("checkOrderCodeList");
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->text() + (list->item(i)->checkState() == Qt::Checked ? "*" : "");
    return rows;
}

} // namespace

// QtTest runs the private slots in the order they are declared, with init and cleanup around each
// data row. The option statics and the store outlive a single case, so a case that needs certain
// values has to set them before it opens the options window.
class TstOptionsView : public QObject {
    Q_OBJECT

    HeldSettings m_settings;

    // The option statics as a fresh store gives them.
    void freshStatics()
    {
        // These statics belong to the process and not to a window: onlyTheOpenerFollows, for one,
        // leaves the tab width at 13. Without the reset, a row that expects nothing written would
        // depend on the case run before it.
        ScintillaEditView::s_tabLens = 4;
        ScintillaEditView::s_noUseTab = false;
        ScintillaEditView::s_bigTextSize = 200;
        ScintillaEditView::s_txtEnabelIndent = false;
        AppState::s_enableAutoPrompt = false;
        AppState::s_new_file_def_code = UTF8_NOBOM;
        Encode::s_openFileDefCode = UTF8_NOBOM;
        Encode::s_firstCheckCode = UTF8_NOBOM;
        Encode::s_secondCheckCode = GBK;
        AppState::s_newFileLb = 1;
        // 96 is a language the code page can show. A number it has no entry for, such as the 5 in
        // codePage_data, makes the page store -2 on closing without a change by the user.
        AppState::s_newFileLang = 96;
        AppState::s_restoreLastFile = 1;
        AppState::s_restoreLastDir = 0;
        AppState::s_askSaveWhenClose = false;
        AppState::s_notifyOutsideMidy = 1;
        // "autosave" has no static here because its page reads the store directly. "clearopenfile"
        // is kept in the delayed store, which has its own calls.
        VlxSetting::updataKeyValueFromNumSets("autosave", 3);
        VlxSetting::updataKeyValueFromDelayNumSets("clearopenfile", 0);
    }

private slots:
    void initTestCase()
    {
        turnSessionRestoreOff();
    }

    void init()
    {
        // This is enough for cases without a main window. Cases that make one and depend on these
        // values call freshStatics again afterwards, since making the window reads the options
        // from the store.
        freshStatics();
    }

    void cleanup()
    {
        // Done here and not at the end of each case, because a failed check leaves the case early
        // and its windows would otherwise stay open into the next one.
        deleteWindows();
    }

    void pagesByOpener()
    {
        MwVellox* window = makeWindow(true);
        window->slot_options();
        auto* fromWindow = window->findChild<OptionsView*>();
        QVERIFY(fromWindow && fromWindow->isVisible());
        QCOMPARE(rowTitles(fromWindow), QStringList({"Compare File Types", "Text And Fonts", "Save And Restore",
                                                     "Code Set", "Find Option"}));
        auto* stack = fromWindow->findChild<QStackedWidget*>("stackedWidget");
        QCOMPARE(stack->currentIndex(), 0);
        // Row 2 is "Save And Restore" in this list of five. In the list of six, which begins with
        // "File Correlation", the same page is at row 3, so a row number means nothing without
        // knowing the opener.
        fromWindow->findChild<QListWidget*>("optionListWidget")->setCurrentRow(2);
        QCOMPARE(stack->currentWidget()->metaObject()->className(), "SaveRestoreWin");

        OptionsView alone(nullptr, nullptr);
        QCOMPARE(rowTitles(&alone), QStringList({"File Correlation", "Compare File Types", "Text And Fonts",
                                                 "Save And Restore", "Code Set", "Find Option"}));
        // No row was chosen here, so this is the page shown at the start, the one belonging to the
        // first row, "File Correlation".
        QCOMPARE(alone.findChild<QStackedWidget*>("stackedWidget")->currentWidget()->metaObject()->className(),
                 "DocTypeListView");
        // Without a main window there is no style window to set the plain-text font in.
        QVERIFY(!alone.findChild<QWidget*>("TextEditSetWin")->findChild<QAbstractButton*>("toolButton")->isEnabled());
        QVERIFY(fromWindow->findChild<QWidget*>("TextEditSetWin")->findChild<QAbstractButton*>("toolButton")->isEnabled());
    }

    // The directory compare's rule button gets a window of its own each
    // time, the one without a main window, gone when it is closed.
    void openedFromTheDirectoryCompare()
    {
        CompareDirs compare;
        // Two clicks without closing in between show that the second one does not bring back the
        // window of the first, unlike slot_options of a main window.
        for (int click = 0; click < 2; ++click)
            compare.slot_rultBt();
        QList<OptionsView*> opened;
        // The windows are looked for among the top-level widgets because the slot hands nothing
        // back. Qt promises no order for this list, so "first" below is either of the two.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* options = qobject_cast<OptionsView*>(top))
                opened << options;
        QCOMPARE(opened.size(), 2);
        QCOMPARE(rowTitles(opened.first()).value(0), QString("File Correlation"));
        // The pointer turns null when the window is destroyed, which tells a deleted window from
        // one that is merely hidden.
        QPointer<OptionsView> first = opened.first();
        first->close();
        // The wait runs the event loop, which a deletion put off until after close() needs in
        // order to happen.
        QTRY_VERIFY(first.isNull());
        opened.last()->close();
    }

    void reopenedAsItWas()
    {
        MwVellox* window = makeWindow(true);
        window->slot_options();
        auto* options = window->findChild<OptionsView*>();
        // 9 is not stored yet, so finding it after the second call shows that the controls were
        // neither rebuilt nor filled again.
        options->findChild<QSpinBox*>("spinBoxTabLens")->setValue(9);
        // Moved away on purpose: the position check below then passes only if the second call puts
        // the window back in its place.
        options->move(options->pos() + QPoint(30, 30));
        window->slot_options();
        QCOMPARE(window->findChildren<OptionsView*>().size(), 1);
        QCOMPARE(window->findChild<OptionsView*>(), options);
        QCOMPARE(options->findChild<QSpinBox*>("spinBoxTabLens")->value(), 9);
        // The place is counted from the top left corner of the opener's client area in screen
        // coordinates, 480 to the right and 100 down.
        QCOMPARE(options->pos(), window->mapToGlobal(QPoint(0, 0)) + QPoint(480, 100));
        // The pages store when their window goes, which happens in cleanup at the latest. Setting
        // 4 again keeps the 9 from being stored for later cases.
        options->findChild<QSpinBox*>("spinBoxTabLens")->setValue(4);
    }

    void textPage_data()
    {
        // "tabLens" and "bigSize" are the statics as they stand before the options window opens.
        // "signal" holds the two arguments of sendTabFormatChange: whether the width changed, then
        // whether the use of tabs changed.
        QTest::addColumn<int>("tabLens");
        QTest::addColumn<int>("bigSize");
        QTest::addColumn<QString>("changes");
        QTest::addColumn<Values>("written");
        QTest::addColumn<QList<bool>>("signal"); // empty: none
        QTest::newRow("nothing changed") << 4 << 200 << "" << Values() << QList<bool>();
        QTest::newRow("width only") << 4 << 200 << "spinBoxTabLens=8" << Values{{"tablens", 8}}
                                    << QList<bool>{true, false};
        QTest::newRow("tabs only") << 4 << 200 << "checkBoxReplaceTabToSpace=1" << Values{{"tabnouse", 1}}
                                   << QList<bool>{false, true};
        QTest::newRow("both") << 4 << 200 << "spinBoxTabLens=2;checkBoxReplaceTabToSpace=1"
                              << Values{{"tablens", 2}, {"tabnouse", 1}} << QList<bool>{true, true};
        QTest::newRow("width 0 taken") << 4 << 200 << "spinBoxTabLens=0" << Values{{"tablens", 0}}
                                       << QList<bool>{true, false};
        // 20 is beyond the 16 the form can show, so the control stays at 4. On closing, 4 differs
        // from the static 20, and it is stored and signalled although nobody touched the control.
        QTest::newRow("stored 20 shows and stores 4") << 20 << 200 << "" << Values{{"tablens", 4}}
                                                      << QList<bool>{true, false};
        QTest::newRow("negative shows and stores 4") << -3 << 200 << "" << Values{{"tablens", 4}}
                                                     << QList<bool>{true, false};
        // These two rows start from 100 and not from the usual 200. With 200, the clamped result
        // would equal the value already set, and nothing would be written.
        QTest::newRow("size clamped to 200") << 4 << 100 << "BigTextSizeLimit=250" << Values{{"maxtsize", 200}}
                                             << QList<bool>();
        QTest::newRow("size clamped to 10") << 4 << 100 << "BigTextSizeLimit=5" << Values{{"maxtsize", 10}}
                                            << QList<bool>();
        QTest::newRow("completion and indentation") << 4 << 200 << "ableAutoPrompt=1;txtAutoIndent=1"
                                                    << Values{{"prompt", 1}, {"tnewai", 1}} << QList<bool>();
    }

    void textPage()
    {
        QFETCH(int, tabLens);
        QFETCH(int, bigSize);
        QFETCH(QString, changes);
        QFETCH(Values, written);
        QFETCH(QList<bool>, signal);
        // A window reads the options from the store when it is made.
        MwVellox* window = makeWindow(true);
        // Gives the window an open document, whose editor is checked at the end for having
        // followed the new options.
        window->slot_actionNewFile_toggle(false);
        ScintillaEditView* view = currentView(window);
        freshStatics();
        // The values of the row come after freshStatics, which would otherwise set them back to 4
        // and 200.
        ScintillaEditView::s_tabLens = tabLens;
        ScintillaEditView::s_bigTextSize = bigSize;
        markKeysUntouched();
        window->slot_options();
        auto* options = window->findChild<OptionsView*>();
        // The form's 4 for a width it cannot show.
        QCOMPARE(options->findChild<QSpinBox*>("spinBoxTabLens")->value(), unsigned(tabLens) <= 16u ? tabLens : 4);
        change(options, changes);
        // The spy starts after the controls were changed, so what it counts is sent by closing. It
        // keeps its own copy of the arguments and can still be read when the window is gone.
        QSignalSpy tabFormat(options, &OptionsView::sendTabFormatChange);
        options->close();
        // From here on "options" points to a deleted window and must not be used again.
        QTRY_VERIFY(!window->findChild<OptionsView*>());

        // Both keys are reported in each row because kUntouched is passed as their earlier value.
        // They are expected as freshStatics stored them, since no row of this page changes them.
        written.insert("clearopenfile", 0);
        written.insert("autosave", 3);
        Values seen = writtenKeys(kUntouched, kUntouched);
        QCOMPARE(seen, written);
        // One signal carries both changes, so the "both" row expects a single emission and not
        // two.
        QCOMPARE(tabFormat.size(), signal.isEmpty() ? 0 : 1);
        if (!signal.isEmpty()) {
            QCOMPARE(tabFormat.at(0).at(0).toBool(), signal[0]);
            QCOMPARE(tabFormat.at(0).at(1).toBool(), signal[1]);
            // The statics are set first: the documents already follow (the
            // editor keeps its width for a width of 0).
            if (signal[0] && ScintillaEditView::s_tabLens > 0)
                QCOMPARE(int(view->execute(QsciScintillaBase::SCI_GETTABWIDTH)), ScintillaEditView::s_tabLens);
            if (signal[1])
                QCOMPARE(view->indentationsUseTabs(), !ScintillaEditView::s_noUseTab);
        }
        if (written.contains("prompt"))
            QCOMPARE(view->autoCompletionSource(), QsciScintilla::AcsDocument);
    }

    void codePage_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        QTest::addColumn<int>("language");
        // The number is the row to make current and the last letter is the direction. "-" in place
        // of the number leaves no row current.
        QTest::addColumn<QString>("moves"); // rows made current and moved, "3u" up from row 3
        QTest::addColumn<QString>("changes");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<Values>("written");
        const QStringList fresh{"UTF-8*", "GB18030*", "Big5-HKSCS", "Shift-JIS"};
        QTest::newRow("fresh store, nothing changed") << 0 << 4 << 96 << "" << "" << fresh << Values();
        // The two chosen encodings come first and are checked, here 11 for Big5-HKSCS and 6 for
        // Shift-JIS. The other two follow unchecked in their usual order.
        QTest::newRow("first 11, second 6") << 11 << 6 << 96 << "" << ""
                                            << QStringList{"Big5-HKSCS*", "Shift-JIS*", "UTF-8", "GB18030"}
                                            << Values();
        // Two steps up: row 3 goes to row 2, then row 2 to row 1. The check marks belong to the
        // first two places, so GB18030 loses its mark, and the second choice is stored as 6.
        QTest::newRow("Shift-JIS moved to row 1") << 0 << 4 << 96 << "3u;2u" << ""
                                                  << QStringList{"UTF-8*", "Shift-JIS*", "GB18030", "Big5-HKSCS"}
                                                  << Values{{"sccode", 6}};
        // Up from the top row, down from the last of the four and a move without a current row
        // must each leave the list as it is.
        QTest::newRow("ends and no row move nothing") << 0 << 4 << 96 << "0u;3d;-u" << "" << fresh << Values();
        // With 4 in both places the list cannot show it twice. UTF-8 takes the first place and
        // GB18030 the second, so the first choice is stored as 0 while the second stays 4 and is
        // not written.
        QTest::newRow("one encoding twice") << 4 << 4 << 96 << "" << ""
                                            << QStringList{"UTF-8*", "GB18030*", "Big5-HKSCS", "Shift-JIS"}
                                            << Values{{"fccode", 0}};
        // 5 matches none of the four encodings, so the usual order is shown and the first choice
        // becomes 0 on closing. The second, 4, was valid and is kept.
        QTest::newRow("first choice outside the four") << 5 << 4 << 96 << "" << "" << fresh << Values{{"fccode", 0}};
        QTest::newRow("language outside the six") << 0 << 4 << 5 << "" << "" << fresh << Values{{"newlang", -2}};
        QTest::newRow("new, fallback, line end, language")
            << 0 << 4 << 96 << "" << "newFileGbk=1;openFailDefBig5=1;windowsLb=1;langComboBox=python" << fresh
            << Values{{"nfcode", 4}, {"ofcode", 11}, {"newlb", 0}, {"newlang", 21}};
    }

    void codePage()
    {
        QFETCH(int, first);
        QFETCH(int, second);
        QFETCH(int, language);
        QFETCH(QString, moves);
        QFETCH(QString, changes);
        QFETCH(QStringList, shown);
        QFETCH(Values, written);
        // Set after init has run and before the options window is made, because the page builds
        // its list from these two statics.
        Encode::s_firstCheckCode = CODE_ID(first);
        Encode::s_secondCheckCode = CODE_ID(second);
        AppState::s_newFileLang = language;
        markKeysUntouched();
        auto* options = new OptionsView(nullptr, nullptr);
        auto* list = options->findChild<QListWidget*>("checkOrderCodeList");
        for (const QString& move : moves.split(';', Qt::SkipEmptyParts)) {
            // Splits off the last letter: "3u" makes row 3 current, and "-u" gives -1, which in Qt
            // clears the current row.
            list->setCurrentRow(move.left(move.size() - 1) == "-" ? -1 : move.left(move.size() - 1).toInt());
            // Invoked by name, so the slots need not be public. A misspelt name would not stop the
            // build; the move would just not happen, and the order compared below would differ.
            QMetaObject::invokeMethod(options->findChild<QWidget*>("CodeSetClass"),
                                      move.endsWith('u') ? "on_upOrder" : "on_downOrder");
        }
        change(options, changes);
        QCOMPARE(orderRows(options), shown);
        // Deleting without close() must store as well, since the written keys are read straight
        // afterwards.
        delete options;
        written.insert("clearopenfile", 0);
        written.insert("autosave", 3);
        QCOMPARE(writtenKeys(kUntouched, kUntouched), written);
    }

    // A stored CR LF line end shows before any new document was made, and
    // closing without changes writes nothing.
    void storedLineEndShown()
    {
        // The static and the store disagree on purpose: -1 stands for a line end not yet set, and
        // the page has to show the 0 from the store.
        AppState::s_newFileLb = -1;
        VlxSetting::updataKeyValueFromNumSets("newlb", 0);
        {
            OptionsView options(nullptr, nullptr);
            QVERIFY(options.findChild<QAbstractButton*>("windowsLb")->isChecked());
            // The mark goes in once the page has read the 0, and before the end of the block
            // destroys the window. If the page wrote on the way out, the mark would be gone.
            VlxSetting::updataKeyValueFromNumSets("newlb", kUntouched);
        }
        QCOMPARE(VlxSetting::getKeyValueFromNumSets("newlb"), kUntouched);
        QCOMPARE(AppState::s_newFileLb, 0);
    }

    void savePage_data()
    {
        // "notify" is the static before opening: 0 shows notices off, 1 shows them on with
        // promptWhenAct and 2 shows them on with direPrompt.
        QTest::addColumn<int>("notify");
        QTest::addColumn<int>("autosave");
        QTest::addColumn<QString>("changes");
        // Object names of the checked buttons before the changes are made, in the order
        // findChildren returns them. Adding or reordering buttons on the page can change this
        // text.
        QTest::addColumn<QString>("shownChecked");
        QTest::addColumn<Values>("written"); // "autosave" when it changed; "clearopenfile" is always written
        QTest::addColumn<QString>("timer");
        QTest::newRow("fresh store, nothing changed")
            << 1 << 3 << "" << "restoreFile promptOutsideModify promptWhenAct CycleAutoSave"
            << Values{{"clearopenfile", 0}} << "on";
        QTest::newRow("autosave off stays off") << 1 << 0 << "" << "restoreFile promptOutsideModify promptWhenAct"
                                                << Values{{"clearopenfile", 0}} << "off";
        // Starting from 0, neither of the two notice buttons is checked. Switching notices on
        // without choosing one stores 2, the value direPrompt stands for.
        QTest::newRow("notices on, no button chosen") << 0 << 3 << "promptOutsideModify=1" << "restoreFile CycleAutoSave"
                                                      << Values{{"clearopenfile", 0}, {"notify", 2}} << "on";
        // The box decides before the buttons do: direPrompt is still checked, yet 0 is stored.
        QTest::newRow("notices off whatever is chosen")
            << 2 << 3 << "promptOutsideModify=0" << "restoreFile promptOutsideModify direPrompt CycleAutoSave"
            << Values{{"clearopenfile", 0}, {"notify", 0}} << "on";
        // The interval is stored under "autosave" itself, so 10 in the spin box becomes "autosave"
        // 10. There is no separate key for the switch, and 0 means off.
        QTest::newRow("every box turned")
            << 1 << 3 << "restoreFile=0;restoreDir=1;askSaveWhenClose=1;openfileRecord=1;cycleSaveTime=10"
            << "restoreFile promptOutsideModify promptWhenAct CycleAutoSave"
            << Values{{"restore", 0}, {"rsdir", 1}, {"asksave", 1}, {"clearopenfile", 1}, {"autosave", 10}} << "on";
        QTest::newRow("autosave switched off") << 1 << 5 << "CycleAutoSave=0"
                                               << "restoreFile promptOutsideModify promptWhenAct CycleAutoSave"
                                               << Values{{"clearopenfile", 0}, {"autosave", 0}} << "off";
    }

    void savePage()
    {
        QFETCH(int, notify);
        QFETCH(int, autosave);
        QFETCH(QString, changes);
        QFETCH(QString, shownChecked);
        QFETCH(Values, written);
        QFETCH(QString, timer);
        // Stored before the window is made, because the window reads the store at that moment, and
        // again further down because freshStatics puts 3 back.
        VlxSetting::updataKeyValueFromNumSets("autosave", autosave);
        MwVellox* window = makeWindow(true);
        freshStatics();
        AppState::s_notifyOutsideMidy = notify;
        VlxSetting::updataKeyValueFromNumSets("autosave", autosave);
        // Replaces the 0 from freshStatics with the mark. Otherwise a page writing 0 could not be
        // told from a page writing nothing.
        VlxSetting::updataKeyValueFromDelayNumSets("clearopenfile", kUntouched);
        markKeysUntouched();
        window->slot_options();
        auto* options = window->findChild<OptionsView*>();
        QWidget* page = options->findChild<QWidget*>("SaveRestoreWinClass");
        QStringList checked;
        for (QAbstractButton* button : page->findChildren<QAbstractButton*>())
            if (button->isCheckable() && button->isChecked())
                checked << button->objectName();
        QCOMPARE(checked.join(' '), shownChecked);
        // With autosave off there is no interval to show, so the spin box holds 3 while the box
        // beside it is unchecked.
        QCOMPARE(page->findChild<QSpinBox*>("cycleSaveTime")->value(), autosave > 0 ? autosave : 3);
        QVERIFY(!page->findChild<QAbstractButton*>("addSystemRightMenu")->isEnabled());
        change(options, changes);
        options->close();
        QTRY_VERIFY(!window->findChild<OptionsView*>());
        // The real earlier number is passed for "autosave", so that key appears only in the rows
        // that change it.
        QCOMPARE(writtenKeys(autosave, kUntouched), written);
        // Closing the options must also reach the opener's own auto save button, not just the
        // store.
        QCOMPARE(toolButton(window, "Cycle Auto Save")->isChecked(), timer == "on");
    }

    // The tab width reaches the documents of the window the options came
    // from, and the statics every window reads later.
    void onlyTheOpenerFollows()
    {
        MwVellox* opener = makeWindow(true);
        MwVellox* other = makeWindow(false);
        // After both windows, since making either of them reads the options again.
        freshStatics();
        opener->slot_actionNewFile_toggle(false);
        other->slot_actionNewFile_toggle(false);
        ScintillaEditView* mine = currentView(opener);
        ScintillaEditView* theirs = currentView(other);
        // The other window is compared with its own earlier width, so the check holds whatever
        // width its editor started with.
        const long before = theirs->execute(QsciScintillaBase::SCI_GETTABWIDTH);
        opener->slot_options();
        auto* options = opener->findChild<OptionsView*>();
        options->findChild<QSpinBox*>("spinBoxTabLens")->setValue(13);
        // This case leaves through the OK button where the others call close() or delete the
        // window.
        options->findChild<QPushButton*>("okBt")->click();
        QTRY_VERIFY(!opener->findChild<OptionsView*>());
        QCOMPARE(mine->execute(QsciScintillaBase::SCI_GETTABWIDTH), 13L);
        QCOMPARE(theirs->execute(QsciScintillaBase::SCI_GETTABWIDTH), before);
        QCOMPARE(ScintillaEditView::s_tabLens, 13);
    }

    // The main window goes first: its options window goes with it, the pages
    // still store, and nothing reaches the window on its way out.
    void mainWindowGoesFirst()
    {
        MwVellox* window = makeWindow(true);
        freshStatics();
        window->slot_actionNewFile_toggle(false);
        window->slot_options();
        auto* options = window->findChild<OptionsView*>();
        // The changes cover two pages, and they include both tab options, which would normally be
        // signalled to the main window. That is the call which must not arrive while the window is
        // being destroyed.
        options->findChild<QSpinBox*>("spinBoxTabLens")->setValue(6);
        options->findChild<QAbstractButton*>("checkBoxReplaceTabToSpace")->setChecked(true);
        options->findChild<QAbstractButton*>("ableAutoPrompt")->setChecked(true);
        options->findChild<QAbstractButton*>("CycleAutoSave")->setChecked(false);
        // The options window is a child of the main window and is destroyed along with it, without
        // close() being called. The pages therefore have to store during destruction, and
        // "options" is no longer valid afterwards.
        delete window;
        QCOMPARE(ScintillaEditView::s_tabLens, 6);
        QCOMPARE(VlxSetting::getKeyValueFromNumSets("tablens"), 6);
        QCOMPARE(VlxSetting::getKeyValueFromNumSets("tabnouse"), 1);
        QCOMPARE(VlxSetting::getKeyValueFromNumSets("prompt"), 1);
        QCOMPARE(VlxSetting::getKeyValueFromNumSets("autosave"), 0);
    }

    // The file types page with the default table: a custom extension typed
    // without its dot goes into "customize" as .md, and the stored table ends
    // with it; one holding "|" is refused.
    void fileTypes()
    {
        DocTypeData::initSupportFileTypes();
        const QStringList defaults = DocTypeData::extBindFileType();
        // The last group has to start empty, because the check on the stored table expects .md to
        // be the sole entry after the last "|".
        QVERIFY(defaults.last().isEmpty());
        VlxSetting::updataKeyValueFromDelaySets("typelist", "untouched");
        {
            OptionsView options(nullptr, nullptr);
            QWidget* page = options.findChild<QWidget*>("DocTypeListView");
            {
                // The answers are set up before the slot runs, because the slot blocks in its
                // dialogs. The first answer types two extensions separated by ":" and presses OK;
                // the second closes the message about "x|y". In the stored table "|" separates
                // groups and ":" separates extensions, so an extension containing "|" would split
                // its group.
                ModalAnswers answers(
                    {{"OK", [](QWidget* dialog) { dialog->findChild<QLineEdit*>()->setText("md: x|y"); }}, {"OK"}});
                QMetaObject::invokeMethod(page, "slot_addCustomType");
                QVERIFY(answers.allAnswered());
                QVERIFY(answers.seenText().contains("x|y"));
            }
            auto* custom = page->findChild<QListWidget*>("customListWidget");
            QCOMPARE(custom->count(), 1);
            QCOMPARE(custom->item(0)->text(), QString(".md"));
            // Both lists need a current row before slot_add: the group on one side and the custom
            // extension on the other. Row 10 is "customize", matching index 10 of the table
            // checked below.
            page->findChild<QListWidget*>("extListWidget")->setCurrentRow(10);
            custom->setCurrentRow(0);
            QMetaObject::invokeMethod(page, "slot_add");
            QCOMPARE(DocTypeData::extBindFileType().at(10), QString(".md"));
            QVERIFY(DocTypeData::isSupportExt("md"));

            // Out of its group again: exactly that item goes, here the last.
            auto* types = page->findChild<QListWidget*>("typListWidget");
            page->findChild<QListWidget*>("extListWidget")->setCurrentRow(0);
            types->setCurrentRow(1);
            // Makes sure of the item before it is removed, so that a changed default table fails
            // here and not in a less clear check later.
            QCOMPARE(types->currentItem()->text(), QString(".log"));
            QMetaObject::invokeMethod(page, "slot_sub");
            QCOMPARE(DocTypeData::extBindFileType().at(0), QString(".txt"));
            QVERIFY(!DocTypeData::isSupportExt("log"));
            // The extension taken out of its group is now the last entry of the custom list, so
            // adding that row to group 0 restores ".txt:.log".
            custom->setCurrentRow(custom->count() - 1);
            QMetaObject::invokeMethod(page, "slot_add");
            QCOMPARE(DocTypeData::extBindFileType().at(0), QString(".txt:.log"));
        }
        // Read after the block, because the page stores the table when its window is destroyed.
        const QString stored = VlxSetting::getKeyValueFromDelaySets("typelist");
        QVERIFY2(stored.endsWith("|.md"), qPrintable(stored));
        QCOMPARE(stored.split('|').first(), QString(".txt:.log"));

        // Nothing moved: nothing stored.
        VlxSetting::updataKeyValueFromDelaySets("typelist", "untouched");
        { OptionsView options(nullptr, nullptr); }
        QCOMPARE(VlxSetting::getKeyValueFromDelaySets("typelist"), QString("untouched"));
    }
};

// Creates the QApplication that the widgets need and runs the slots. The include after it brings
// in the meta-object code, which a Q_OBJECT class declared in a .cpp file requires.
QTEST_MAIN(TstOptionsView)
#include "tst_optionsview.moc"
