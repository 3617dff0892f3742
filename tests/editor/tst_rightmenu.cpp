// The right-click menu in the stored order ("menudef": absent, mixed, with
// repeats and non-numbers, "Goto Block" only in block page views) and its own
// actions: non-printing characters, date and time, word count, line export
// (also refusing the document's own file and asking before overwriting) and
// going to a block.
#include "testsupport.h"
#include "testwindows.h"

#include "app/ctipwin.h"
#include "app/vlxsetting.h"
#include "bigfile/bigtextrwedit.h"
#include "editor/outputselectlines.h"
#include "editor/scintillaeditview.h"
#include "files/bigtexteditfilemgr.h"
#include "files/filemanager.h"
#include "options/userdefinemenudata.h"
#include "qscilexerext.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

#include <algorithm>
#include <memory>

using testsupport::ModalAnswer;

namespace {

using Base = QsciScintillaBase;

// What the menu holds: "-" a separator, "[title]" a submenu, else the text
// ("!text" when disabled).
QStringList entries(const QMenu& menu)
{
    // The separator test comes first and the submenu test second, so the "!" for a disabled entry
    // is put on plain entries only; a disabled submenu would read like an enabled one.
    QStringList out;
    for (QAction* a : menu.actions()) {
        if (a->isSeparator())
            out << "-";
        else if (a->menu())
            out << "[" + a->menu()->title() + "]";
        else
            out << (a->isEnabled() ? "" : "!") + a->text();
    }
    return out;
}

} // namespace

// Builds views bound to one shared main window, stores an order, opens the menu through openMenu()
// and then either compares entries() or triggers actions by index. The export tests go through
// exportDialog() and click(), with their files in m_dir. Anything that opens a modal box needs its
// ModalAnswer in place before the call that opens it, because that call blocks until the box is
// closed.
class TestRightMenu : public QObject {
    Q_OBJECT

    HeldSettings m_settings;
    // Holds the files the tests write; the directory is removed together with the test object.
    QTemporaryDir m_dir;
    // Shared by the tests, so tabs opened in one of them are still there in the next. As a
    // QPointer it turns null if the window is destroyed.
    QPointer<MwVellox> m_window;

    // The mode is set before initForMode(), which sets the view up according to it. Binding
    // m_window is what gives the right-click menu its own entries;
    // withoutMainWindowTheComponentsMenu() leaves that step out and gets just "copy".
    std::unique_ptr<ScintillaEditView> view(int mode = 0)
    {
        auto v = std::make_unique<ScintillaEditView>(nullptr, 0);
        v->setTextMode(mode);
        v->initForMode();
        v->setNoteWidget(m_window);
        return v;
    }

    // Opens the menu of a right-click and closes it again; the component's own
    // part is the one action "copy".
    QMenu* openMenu(ScintillaEditView& v, QMenu& menu)
    {
        // Added before the view fills the menu, so "copy" is action 0 and the entries of the
        // stored order start at index 1. The callers' at(1), at(2) and so on rely on this. The
        // handler is called directly and returns with the menu still visible, which order()
        // checks.
        menu.addAction("copy");
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(5, 5));
        v.contextUserDefineMenuEvent(&menu, &event);
        return &menu;
    }

    // Returns the full path, ready to be used as a view's "filePath" or as an export target.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        testsupport::writeBytes(path, bytes);
        return path;
    }

    // The export dialog of a view showing the file.
    OutputSelectLines* exportDialog(ScintillaEditView& v, const QString& path, int first, int last,
                                    const QString& out)
    {
        // Both properties have to be set before the dialog is opened: "filePath" names the file
        // the lines are read from, and "newfile" -1 marks a document that has a file. The dialog
        // becomes a child of the view and is found there, so a test that opens a second one on the
        // same view deletes the first, or findChild() could return the old one.
        v.setProperty("filePath", path);
        v.setProperty("newfile", -1);
        v.on_outputLineFile();
        auto* dialog = v.findChild<OutputSelectLines*>();
        if (!dialog)
            return nullptr;
        dialog->findChild<QLineEdit*>("startLineNumLe")->setText(QString::number(first));
        dialog->findChild<QLineEdit*>("endLineNumLe")->setText(QString::number(last));
        dialog->findChild<QLineEdit*>("outputFilePath")->setText(out);
        return dialog;
    }

    // QPushButton::click() runs the connected slots before it returns, so files, tips and message
    // boxes can be checked straight afterwards.
    void click(OutputSelectLines* dialog, const char* button)
    {
        dialog->findChild<QPushButton*>(button)->click();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Made once for the whole class; view() hands it to each view as its owner.
        m_window = makeWindow(true);
    }

    void cleanupTestCase()
    {
        deleteWindows();
    }

    // The tips of finished exports would otherwise outlive the test.
    void cleanup()
    {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (qobject_cast<CTipWin*>(top))
                top->close();
        // Delivers the deletions still pending at this point. exportLines() compares the complete
        // list of tip windows, so a tip left over from an earlier row would make it fail.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void order_data()
    {
        QTest::addColumn<QString>("menudef");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("wrap");
        QTest::addColumn<QStringList>("expected");
        // The entries of the default order, seen from a view without "filePath" and "newfile";
        // that is why the export entry is expected disabled ("!").
        const QStringList defaults{"copy",
                                   "-",
                                   "Show File in Explorer",
                                   "[mark with color]",
                                   "Display blank chars",
                                   "Display Non Prints chars",
                                   "Space replacement tab",
                                   "[Insert]",
                                   "ClearAll BookMark",
                                   "Text to Html",
                                   "Word Count",
                                   "!Select Line or output to file",
                                   "[Fold or UnFold]",
                                   "User defined right-click menu"};
        // A null menudef stands for a setting that is absent.
        QTest::newRow("absent: the default order") << QString() << 0 << 0 << defaults;
        QStringList wrapped = defaults;
        // Index 7 lies between "Space replacement tab" and "[Insert]". The wrap entry offers the
        // mode that is not in use: with wrap 1 (by word) it reads "Wrap by character", with wrap 2
        // in the mixed row "Wrap by word", and with wrap 0 it is left out.
        wrapped.insert(7, "Wrap by character");
        QTest::newRow("default while wrapping by word") << QString() << 0 << 1 << wrapped;
        QStringList block = defaults;
        // Inserting at size - 1 keeps "User defined right-click menu" as the last entry.
        block.insert(block.size() - 1, "Goto Block");
        QTest::newRow("default in a block page view") << QString() << 1 << 0 << block;
        // Read from left to right: 16 gives the fold submenu, 1 a separator, 10 the three comment
        // entries, 3 the colour submenu, 7 the wrap entry and 14 the word count. One number can
        // therefore yield several entries.
        QTest::newRow("mixed order") << "16:1:10:3:7:14" << 0 << 2
                                     << QStringList{"copy", "[Fold or UnFold]", "-", "Add/Del line comment",
                                                    "Add Block comment", "Del Block comment", "[mark with color]",
                                                    "Wrap by word", "Word Count", "User defined right-click menu"};
        const QStringList repeated{"copy", "Show File in Explorer", "Show File in Explorer",
                                   "User defined right-click menu"};
        // Each 2 yields its entry again, while "x" is skipped without ending the list, so the
        // second 2 still counts.
        QTest::newRow("repeats, a non-number and 17") << "2:x:17:2" << 0 << 0 << repeated;
        QStringList repeatedBlock = repeated;
        // "Goto Block" comes after both "Show File in Explorer" entries although 17 stands between
        // the two 2s. Its place is fixed, just before the last entry, and does not depend on 17
        // being in the order: gotoBlock() finds it with an order of "15".
        repeatedBlock.insert(3, "Goto Block");
        QTest::newRow("the same in a block page view") << "2:x:17:2" << 1 << 0 << repeatedBlock;
        // Of all these parts only 13 yields an entry; the empty ones, 0, 11 and 12 are passed
        // over.
        QTest::newRow("empty parts, 0, 11 and 12") << "::0:11:12:13:" << 0 << 0
                                                   << QStringList{"copy", "Text to Html",
                                                                  "User defined right-click menu"};
    }

    void order()
    {
        QFETCH(QString, menudef);
        QFETCH(int, mode);
        QFETCH(int, wrap);
        QFETCH(QStringList, expected);
        // The order has to be stored before the menu is opened, since the menu is filled from it.
        UserDefineMenuData::setRightMenuSet(menudef);
        auto v = view(mode);
        v->setWrapMode(QsciScintilla::WrapMode(wrap));
        QMenu menu;
        QCOMPARE(entries(*openMenu(*v, menu)), expected);
        QVERIFY(menu.isVisible());
        // The object name tells a menu filled by the main window from the component's own;
        // entriesFollowTheLanguage() also finds the menu by it.
        QCOMPARE(menu.objectName(), QString("vx_frmenu"));
    }

    // Compares QMenu pointers, not texts. With "8:8:16" the Insert submenu stands at 1 and 2 and
    // the fold submenu at 3, and a second right-click on the same view has to show the very same
    // Insert object.
    void submenusAreBuiltOnce()
    {
        QString order = "8:8:16";
        UserDefineMenuData::setRightMenuSet(order);
        auto v = view();
        QMenu first;
        openMenu(*v, first);
        QMenu second;
        openMenu(*v, second);
        QMenu* insert = first.actions().at(1)->menu();
        QCOMPARE(first.actions().at(2)->menu(), insert);
        QCOMPARE(second.actions().at(1)->menu(), insert);
        QCOMPARE(entries(*insert), (QStringList{"yyyy-mm-dd", "yyyy/mm/dd", "yyyy.mm.dd", "-", "yyyy-mm-dd hh:mm:ss",
                                                "yyyy/mm/dd hh:mm:ss", "yyyy.mm.dd hh:mm:ss"}));
        QMenu* fold = first.actions().at(3)->menu();
        QCOMPARE(entries(*fold), (QStringList{"[Fold]", "[UnFold]"}));
        QCOMPARE(fold->actions().at(0)->menu()->actions().size(), 8);
        // The level is the index plus one, so index 7 is level 8.
        QCOMPARE(fold->actions().at(1)->menu()->actions().at(7)->text(), QString("UNFOLD 8"));
    }

    // The entries the editing widget itself gives the menu follow the
    // interface language, also when it changes while the program runs.
    void entriesFollowTheLanguage()
    {
        // A null order gives the default menu, which brings many entries and the submenus under
        // the language check.
        QString order;
        UserDefineMenuData::setRightMenuSet(order);
        m_window->slot_actionNewFile_toggle(false);
        ScintillaEditView* v = currentView(m_window);
        v->setText("text");
        v->selectAll();
        const QStringList names{"undo", "redo", "cut", "copy", "paste", "delete", "selectall"};
        // The texts of the menu's entries, those of its submenus included, and
        // of the entries that come from the editing widget's own menu.
        auto shownTexts = [&](QStringList* stock) {
            // Sent to the viewport like a real right-click, so the editing widget builds its own
            // menu first; openMenu() skips that part by passing in a menu of its own.
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), v->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(v->viewport(), &event);
            QStringList texts;
            auto* menu = v->findChild<QMenu*>("vx_frmenu");
            if (!menu)
                return texts;
            // A std::function, because the lambda has to call itself for submenus. The submenu's
            // own text is recorded before its entries, which gives both languages the same order
            // of texts.
            std::function<void(QMenu*)> walk = [&](QMenu* m) {
                for (QAction* a : m->actions()) {
                    if (a->isSeparator())
                        continue;
                    texts << a->text();
                    if (a->menu())
                        walk(a->menu());
                }
            };
            walk(menu);
            for (const QString& name : names) {
                // A missing entry leaves "(none)" in its place, so the other names keep their
                // positions and the failed comparison shows which one is absent.
                auto* action = menu->findChild<QAction*>(name);
                *stock << (action ? action->text() : QString("(none)"));
            }
            menu->hide();
            return texts;
        };
        QStringList englishStock;
        const QStringList english = shownTexts(&englishStock);
        QCOMPARE(englishStock, (QStringList{"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete", "Select All"}));

        m_window->slot_changeChinese();
        QStringList chineseStock;
        const QStringList chinese = shownTexts(&chineseStock);
        // English is restored before the next check, since a failing QCOMPARE leaves the function
        // at once and would otherwise keep the shared window in Chinese for later tests.
        m_window->slot_changeEnglish();
        // The loop below pairs the texts by index, so the sizes must agree first.
        QCOMPARE(chinese.size(), english.size());
        // Date formats and fold levels read the same in every language.
        const QRegularExpression sameEverywhere("^(yyyy|FOLD |UNFOLD )");
        QStringList leftInEnglish;
        for (int i = 0; i < english.size(); ++i) {
            if (sameEverywhere.match(english[i]).hasMatch())
                continue;
            // An entry counts as translated when its Chinese text holds at least one Han
            // character. English texts without any letter are exempt, as they have nothing to
            // translate.
            const bool hasWords = std::any_of(english[i].begin(), english[i].end(), [](QChar c) { return c.isLetter(); });
            const bool han = std::any_of(chinese[i].begin(), chinese[i].end(), [](QChar c) { return c.script() == QChar::Script_Han; });
            if (hasWords && !han)
                leftInEnglish << chinese[i];
        }
        // The offending entries are gathered first, so one failure names them all.
        QVERIFY2(leftInEnglish.isEmpty(), qPrintable(leftInEnglish.join(", ")));
        QStringList againStock;
        // A third opening checks that switching back restores every text, not just that the switch
        // to Chinese worked.
        QCOMPARE(shownTexts(&againStock), english);
        QCOMPARE(againStock, englishStock);
    }

    void withoutMainWindowTheComponentsMenu()
    {
        ScintillaEditView v(nullptr, 0);
        v.initForMode();
        QMenu menu;
        QCOMPARE(entries(*openMenu(v, menu)), QStringList{"copy"});
        QVERIFY(menu.isVisible());
    }

    void entriesAct()
    {
        // Resulting indices: 1 blank characters, 2 spaces or tabs, 3 the fold submenu, 4 clearing
        // bookmarks, 5 the line export.
        QString order = "4:6:16:9:15";
        UserDefineMenuData::setRightMenuSet(order);
        auto v = view();
        v->setText("def a():\n    x = 1\n");
        v->setLexer(ScintillaEditView::createLexer(21, QString(), false, -1));
        v->setProperty("newfile", -1);
        // Starts from spaces, so triggering the entry must turn tabs on.
        v->setIndentationsUseTabs(false);
        v->markerAdd(1, 1);
        QMenu menu;
        openMenu(*v, menu);
        QList<QAction*> actions = menu.actions();
        QVERIFY(actions.at(5)->isEnabled()); // a document with a file can export
        actions.at(1)->trigger();
        QCOMPARE(v->whitespaceVisibility(), QsciScintilla::WsVisible);
        actions.at(2)->trigger();
        QVERIFY(v->indentationsUseTabs());
        actions.at(3)->menu()->actions().at(0)->menu()->actions().at(0)->trigger(); // FOLD 1
        QVERIFY(!v->execute(Base::SCI_GETFOLDEXPANDED, 0));
        actions.at(4)->trigger();
        QCOMPARE(v->markersAtLine(1), 0u);
        // A fresh menu shows whether the check marks follow the view's state: blank characters are
        // now visible, so that entry is checked; indentation now uses tabs, so "Space replacement
        // tab" is not.
        QMenu again;
        openMenu(*v, again);
        QVERIFY(again.actions().at(1)->isChecked());
        QVERIFY(!again.actions().at(2)->isChecked());
    }

    void nonPrintingCharacters()
    {
        auto v = view();
        v->setText(QString::fromUtf8("a\u00A0b\uFEFFc"));
        auto representation = [&](const char* utf8) {
            // Zero-filled, so a character without a representation reads as an empty array. The
            // longest name checked, "ZWNBSP", needs 7 bytes with its terminator.
            char out[16] = {};
            v->execute(Base::SCI_GETREPRESENTATION, reinterpret_cast<unsigned long>(utf8),
                       reinterpret_cast<long>(out));
            return QByteArray(out);
        };
        v->on_showNonPrintChars();
        QCOMPARE(representation("\u00A0"), QByteArray("NBSP"));
        QCOMPARE(representation("\uFEFF"), QByteArray("ZWNBSP"));
        // U+3000 does not occur in the text: representations are set for the view, not for the
        // characters found in it.
        QCOMPARE(representation("\u3000"), QByteArray("IDSP"));
        // The same call works as a switch, so the second one takes the representation away again.
        v->on_showNonPrintChars();
        QCOMPARE(representation("\u00A0"), QByteArray());
    }

    void insertDate_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("format");
        QTest::newRow("0") << 0 << " yyyy-MM-dd";
        QTest::newRow("1") << 1 << " yyyy/MM/dd";
        QTest::newRow("2") << 2 << " yyyy.MM.dd";
        // An unknown kind must insert nothing: the format is empty and "ab" stays "ab".
        QTest::newRow("other") << 9 << "";
    }

    void insertDate()
    {
        QFETCH(int, kind);
        QFETCH(QString, format);
        auto v = view();
        v->setText("ab");
        // Puts the caret between the two letters, so the check also shows where the date lands.
        // The leading blank of the format is part of the inserted text.
        v->execute(Base::SCI_GOTOPOS, 1);
        QAction action;
        action.setData(kind);
        v->on_insertData(&action);
        QCOMPARE(v->text(), "a" + QDate::currentDate().toString(format) + "b");
    }

    void insertTime()
    {
        auto v = view();
        QAction action;
        action.setData(3);
        v->on_insertData(&action);
        // Matched by shape, because the seconds may move on between the insertion and the check.
        QVERIFY(QRegularExpression("^ \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$").match(v->text()).hasMatch());
    }

    void textToHtml()
    {
        auto v = view();
        v->setText("a < b & c");
        // Earlier tests may have left tabs in the shared window, so the count is compared with the
        // one taken here.
        const int before = tabsOf(m_window)->count();
        v->on_textToHtml();
        QCOMPARE(tabsOf(m_window)->count(), before + 1);
        auto* opened = qobject_cast<ScintillaEditView*>(tabsOf(m_window)->currentWidget());
        QVERIFY(opened);
        QVERIFY(opened->text().startsWith("<!DOCTYPE HTML"));
        QVERIFY(opened->text().contains("a &lt; b &amp; c"));
        QCOMPARE(QsciLexerExt::of(opened->lexer())->lexerId(), 7);
    }

    void wordCount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<QString>("message");
        // The "Word Nums" figure counts characters without line ends: "a", the space, "b" and "c"
        // make 4, of which 1 is space and 3 are not.
        QTest::newRow("selection") << "a b\nc" << true
                                   << "Current Select Word Nums is 4 . \nLine nums is 2 . \nSpace nums is 1, "
                                      "Non-space is 3 .";
        // A line end at the close of the selection opens no further line, so this is 1 line; the
        // no-break space counts as space.
        QTest::newRow("selection ending with LF") << "a\u00A0b\r\n" << true
                                                  << "Current Select Word Nums is 3 . \nLine nums is 1 . \nSpace "
                                                     "nums is 1, Non-space is 2 .";
        // The tab counts as space, and the empty line in the middle is one of the 3 lines.
        QTest::newRow("document") << "x\ty\n\nz" << false
                                  << "Current Doc Word Nums is 4 . \nLine nums is 3 . \nSpace nums is 1, Non-space "
                                     "is 3 .";
    }

    void wordCount()
    {
        QFETCH(QString, text);
        QFETCH(bool, selectAll);
        QFETCH(QString, message);
        auto v = view();
        v->setText(text);
        if (selectAll)
            v->selectAll();
        ModalAnswer answer("OK");
        v->showWordNums();
        QVERIFY(answer.answered());
        QVERIFY2(answer.seenText().contains(message), qPrintable(answer.seenText()));
    }

    void exportLines_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("3 to 5 of 4 lines") << QByteArray("l1\nl2\r\nl3\nl4") << 3 << 5 << QByteArray("l3\nl4");
        QTest::newRow("CR line ends") << QByteArray("a\rb\rc\rd") << 2 << 3 << QByteArray("b\rc\r");
        QTest::newRow("a NUL byte") << QByteArray("x\0y\nz\n", 6) << 1 << 1 << QByteArray("x\0y\n", 4);
        // A first line of 0 gives the same result as 1.
        QTest::newRow("from 0") << QByteArray("p\nq\n") << 0 << 1 << QByteArray("p\n");
    }

    void exportLines()
    {
        QFETCH(QByteArray, source);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QByteArray, written);
        const QString path = write(QString("src-%1.txt").arg(QTest::currentDataTag()), source);
        // Naming the files after the row gives each export a target that does not exist yet, so no
        // overwrite question comes up; none is answered here.
        const QString out = m_dir.filePath(QString("out-%1.txt").arg(QTest::currentDataTag()));
        auto v = view();
        OutputSelectLines* dialog = exportDialog(*v, path, first, last, out);
        QVERIFY(dialog);
        click(dialog, "okBt");
        QCOMPARE(testsupport::readBytes(out), written);
        QStringList tips;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (qobject_cast<CTipWin*>(top))
                tips << top->findChild<QLabel*>()->text();
        QCOMPARE(tips, QStringList{QString("Save line %1 - %2 to file %3 finished !").arg(first).arg(last).arg(out)});
        click(dialog, "copyToClipBt");
        // Passing the size keeps the text behind a NUL byte in the comparison.
        QCOMPARE(QApplication::clipboard()->text(), QString::fromUtf8(written.constData(), written.size()));
        QCOMPARE(testsupport::readBytes(path), source);
    }

    void exportRefusesTheDocumentsOwnFile()
    {
        const QString path = write("own.txt", "a\nb\n");
        const QString link = m_dir.filePath("own-link.txt");
        // The link gives the same file a second path, so comparing path strings alone would not be
        // enough to refuse it.
        QVERIFY(QFile::link(path, link));
        auto v = view();
        for (const QString& out : {path, link}) {
            OutputSelectLines* dialog = exportDialog(*v, path, 1, 1, out);
            ModalAnswer answer("OK");
            click(dialog, "okBt");
            QVERIFY(answer.answered());
            QVERIFY(answer.seenText().contains("is the file of the document itself"));
            QCOMPARE(testsupport::readBytes(path), QByteArray("a\nb\n"));
            // Removed before the next round, so that exportDialog() finds the dialog it has just
            // opened.
            delete dialog;
        }
    }

    void exportAsksBeforeOverwriting()
    {
        const QString path = write("src.txt", "new1\nnew2\n");
        const QString out = write("existing.txt", "old\n");
        auto v = view();
        OutputSelectLines* dialog = exportDialog(*v, path, 1, 2, out);
        {
            // The block ends this answer before the next one is set up. Both clicks go to the same
            // dialog, which has to stay usable after "No".
            ModalAnswer answer("No");
            click(dialog, "okBt");
            QVERIFY(answer.answered());
            QVERIFY(answer.seenText().contains("already exists"));
        }
        QCOMPARE(testsupport::readBytes(out), QByteArray("old\n"));
        {
            ModalAnswer answer("Yes");
            click(dialog, "okBt");
            QVERIFY(answer.answered());
        }
        QCOMPARE(testsupport::readBytes(out), QByteArray("new1\nnew2\n"));
        delete dialog;
    }

    void exportFailures_data()
    {
        QTest::addColumn<bool>("sourceExists");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing source") << false << "Open File";
        QTest::newRow("output folder missing") << true << "Create output File";
    }

    void exportFailures()
    {
        QFETCH(bool, sourceExists);
        QFETCH(QString, message);
        // The output folder is missing in both rows, yet the row without a source expects the
        // "Open File" message, so a failing source is reported ahead of the target.
        const QString path = sourceExists ? write("fine.txt", "a\n") : m_dir.filePath("gone.txt");
        auto v = view();
        OutputSelectLines* dialog = exportDialog(*v, path, 1, 1, m_dir.filePath("no/such/folder/out.txt"));
        ModalAnswer answer("OK");
        click(dialog, "okBt");
        QVERIFY(answer.answered());
        QVERIFY2(answer.seenText().contains(message), qPrintable(answer.seenText()));
        delete dialog;
    }

    void gotoBlock()
    {
        // Seven blocks of about 1 MiB.
        QByteArray bytes;
        const QByteArray line = QByteArray(99, 'x') + '\n';
        // Lines of 100 bytes are added until the size reaches 6 MiB plus 1000: 62925 lines,
        // 6292500 bytes, which is 1044 bytes past 6 MiB. That rest is what makes a seventh block.
        while (bytes.size() < 6 * 1024 * 1024 + 1000)
            bytes += line;
        const QString path = write("blocks.txt", bytes);
        BigTextEditFileMgr* mgr = nullptr;
        QCOMPARE(FileManager::getInstance()->loadFileDataWithIndex(path, mgr, false, false), 0);
        QCOMPARE(mgr->blocks.size(), 7);
        BigTextRwEdit page(nullptr);
        // The page's range has to match the seven blocks, 0 to 6; block numbers count from 0.
        page.setRange(0, 6);
        mgr->pageView = &page;
        // The dialog is expected to open with this block as its initial value.
        mgr->curBlockIndex = 2;
        // The main window keeps a block document's properties on its page view.
        page.setProperty("filePath", path);
        page.setProperty("newfile", -1);
        ScintillaEditView* v = page.getTextEdit();
        v->setNoteWidget(m_window);
        QString order = "15";
        UserDefineMenuData::setRightMenuSet(order);
        QMenu menu;
        openMenu(*v, menu);
        QVERIFY(menu.actions().at(1)->isEnabled()); // the page's file can be exported
        QAction* go = menu.actions().at(2);
        QCOMPARE(go->text(), QString("Goto Block"));
        // All three start at -1, outside the range 0 to 6, so a callback that did not run shows up
        // in the comparisons. The values are read inside it, while the dialog still exists.
        int minimum = -1;
        int maximum = -1;
        int initial = -1;
        ModalAnswer answer("OK", [&](QWidget* modal) {
            auto* box = modal->findChild<QSpinBox*>();
            minimum = box->minimum();
            maximum = box->maximum();
            initial = box->value();
            box->setValue(5);
        });
        go->trigger();
        QVERIFY(answer.answered());
        QCOMPARE(minimum, 0);
        QCOMPARE(maximum, 6);
        QCOMPARE(initial, 2);
        QCOMPARE(page.getCurValue(), 5);
        // The manager holds a plain pointer to page, which lives on this function's stack, so it
        // is cleared before the file is closed and page goes out of scope.
        mgr->pageView = nullptr;
        FileManager::getInstance()->closeBigTextRoFileHand(path, false);
    }

    void wordArray()
    {
        auto v = view();
        v->setText("alpha alps alpine al alps, (alto) 123 alpha\nxal");
        QStringList words;
        QString prefix = "al";
        QString typed = "al";
        getWordArray(v.get(), words, prefix, typed);
        // Words come once each, in order of first appearance and without punctuation, so "(alto)"
        // gives "alto". The typed "al" itself is left out, and so is "xal", which merely ends in
        // the prefix.
        QCOMPARE(words, (QStringList{"alpha", "alps", "alpine", "alto"}));
        QStringList none;
        QString digits = "12";
        // Typed digits give an empty list even though the prefix "al" still matches words in the
        // text.
        getWordArray(v.get(), none, prefix, digits);
        QVERIFY(none.isEmpty());
    }
};

QTEST_MAIN(TestRightMenu)
#include "tst_rightmenu.moc"
