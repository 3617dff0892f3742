// The command table's keys in a window: each command's key on its action or
// toolbar button as the window is built, a changed key reaching the window at
// once (the old key no longer answering), the comment and fold keys with the
// documents they refuse, and keys that stay bound once per window and command
// through rebinding, a language switch and a second window.
#include "app/vlxsetting.h"
#include "editor/scintillaeditview.h"
#include "options/shortcutkeymgr.h"
#include "testdocuments.h"
#include "testsupport.h"

#include <QAction>
#include <QShortcut>
#include <QToolButton>
#include <QtTest>

using namespace testsupport;

namespace {

using Base = QsciScintillaBase;
constexpr int kCpp = 2;

// Keys of the user's file, read when the first window is built.
const QByteArray kUserFile = "zoomin=Ctrl+Alt+I\n"
                             "savefile=Ctrl+Alt+9\n"
                             "mark=Ctrl+Alt+M\n"
                             "reloadfile=\n"
                             "bkcom=Ctrl+Alt+K\n";

// The key the named action or toolbar button answers; "?" when there is none.
QString keyOf(MwVellox* window, const QString& target)
{
    if (target.startsWith("action")) {
        auto* action = window->findChild<QAction*>(target);
        return action ? action->shortcut().toString(QKeySequence::PortableText) : "?";
    }
    QToolButton* button = toolButton(window, target);
    return button ? button->shortcut().toString(QKeySequence::PortableText) : "?";
}

MwVellox* activeWindow(bool isMain = true)
{
    MwVellox* window = makeWindow(isMain);
    window->show();
    QApplication::setActiveWindow(window);
    if (!QTest::qWaitForWindowActive(window))
        qWarning("window not active");
    return window;
}

// A C++ document with the caret at the end of its first line.
ScintillaEditView* cppDocument(MwVellox* window, const QByteArray& text)
{
    ScintillaEditView* view = newTextDocument(window, text);
    view->setLexer(ScintillaEditView::createLexer(kCpp, QString(), false, -1));
    view->execute(Base::SCI_GOTOPOS, static_cast<unsigned long>(view->execute(Base::SCI_GETLINEENDPOSITION, 0)));
    view->setFocus();
    return view;
}

void press(QWidget* target, const QString& key)
{
    const QKeySequence seq(key, QKeySequence::PortableText);
    QTest::keyClick(target, Qt::Key(seq[0] & ~Qt::KeyboardModifierMask),
                    Qt::KeyboardModifiers(seq[0] & Qt::KeyboardModifierMask));
}

bool expanded(ScintillaEditView* view, int line)
{
    return view->execute(Base::SCI_GETFOLDEXPANDED, static_cast<unsigned long>(line)) != 0;
}

const QByteArray kNested = "void f() {\n"
                           "    if (a) {\n"
                           "        if (b) {\n"
                           "            c();\n"
                           "        }\n"
                           "    }\n"
                           "}\n";

} // namespace

class TstUserShortcuts : public QObject {
    Q_OBJECT

    HeldSettings m_settings;

private slots:
    void initTestCase()
    {
        const QString path = ShortcutKeyMgr::shortcutFilePath();
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QVERIFY(writeBytes(path, kUserFile));
    }

    void cleanup()
    {
        deleteWindows();
    }

    void bindings_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("key");

        QTest::newRow("newfile") << "actionNewFile" << "Ctrl+N";
        QTest::newRow("openfile") << "actionOpenFile" << "Ctrl+O";
        QTest::newRow("savefile keeps the form's key") << "actionSave" << "Ctrl+S";
        QTest::newRow("saveall") << "Save All File" << "";
        QTest::newRow("close") << "actionClose" << "Ctrl+W";
        QTest::newRow("closeall") << "actionClose_All" << "Ctrl+Shift+W";
        QTest::newRow("find") << "actionFind" << "Ctrl+F";
        QTest::newRow("replace") << "actionReplace" << "Ctrl+H";
        QTest::newRow("dirfind") << "actionFind_In_Dir" << "Ctrl+Shift+D";
        QTest::newRow("mark") << "Mark" << "Ctrl+Alt+M";
        QTest::newRow("wordlight") << "word highlight(F8)" << "F8";
        QTest::newRow("clearwordlight") << "clear all highlight(F7)" << "F7";
        QTest::newRow("zoomin from the file") << "Zoom In" << "Ctrl+Alt+I";
        QTest::newRow("zoomout") << "Zoom Out" << "";
        QTest::newRow("wordwrap") << "actionWrap" << "";
        QTest::newRow("showblank") << "actionShowAll" << "";
        QTest::newRow("indentguide") << "Indent Guide" << "";
        QTest::newRow("prepage") << "Pre Hex Page" << "";
        QTest::newRow("nextpage") << "Next Hex Page" << "";
        QTest::newRow("goto") << "actionGoline" << "Ctrl+G";
        QTest::newRow("filecmp") << "File Compare" << "";
        QTest::newRow("dircmp") << "Dir Compare" << "";
        QTest::newRow("bincmp") << "Bin Compare" << "";
        QTest::newRow("reloadfile emptied by the file") << "actionReload" << "";
    }

    void bindings()
    {
        QFETCH(QString, target);
        QFETCH(QString, key);
        MwVellox* window = makeWindow(true);
        QCOMPARE(keyOf(window, target), key);
    }

    // Stored and bound at once: the action shows and answers the new key, the
    // old one does nothing; the same for a button and a comment shortcut.
    void changedKeyReachesWindow()
    {
        MwVellox* window = activeWindow();
        ScintillaEditView* first = cppDocument(window, "int a;\n");
        // Empty and untitled: closed without a question.
        window->slot_actionNewFile_toggle(false);
        DraggableTabWidget* tabs = tabsOf(window);
        QCOMPARE(tabs->count(), 2);

        QVERIFY(ShortcutKeyMgr::ModifyShortCutKey("close", "Ctrl+F4"));
        window->setUserDefShortcutKey(4);
        QCOMPARE(keyOf(window, "actionClose"), QString("Ctrl+F4"));
        press(tabs->currentWidget(), "Ctrl+W");
        QCOMPARE(tabs->count(), 2);
        press(tabs->currentWidget(), "Ctrl+F4");
        QCOMPARE(tabs->count(), 1);
        QCOMPARE(tabs->currentWidget(), first);

        QVERIFY(ShortcutKeyMgr::ModifyShortCutKey("zoomout", "Ctrl+Alt+O"));
        window->setUserDefShortcutKey(13);
        QCOMPARE(keyOf(window, "Zoom Out"), QString("Ctrl+Alt+O"));

        QVERIFY(ShortcutKeyMgr::ModifyShortCutKey("linecom", "Ctrl+Alt+L"));
        window->setUserDefShortcutKey(24);
        first->setFocus();
        press(first, "Ctrl+Q");
        QCOMPARE(first->text(), QString("int a;\n"));
        press(first, "Ctrl+Alt+L");
        QCOMPARE(first->text(), QString("// int a;\n"));

        // Given back, so that the other tests find the defaults.
        for (const char* key : {"close", "linecom"})
            QVERIFY(ShortcutKeyMgr::ModifyShortCutKey(key, key[0] == 'c' ? "Ctrl+W" : "Ctrl+Q"));
    }

    void commentKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");

        QTest::newRow("linecom") << "Ctrl+Q" << QByteArray("int a;\n") << QByteArray("// int a;\n");
        QTest::newRow("linecom back") << "Ctrl+Q" << QByteArray("// int a;\n") << QByteArray("int a;\n");
        QTest::newRow("bkcom from the file") << "Ctrl+Alt+K" << QByteArray("    foo();\n")
                                             << QByteArray("    /* foo(); */\n");
        QTest::newRow("default of bkcom replaced") << "Ctrl+K" << QByteArray("    foo();\n")
                                                   << QByteArray("    foo();\n");
        QTest::newRow("cbkcom") << "Ctrl+Shift+K" << QByteArray("a /* b */\n") << QByteArray("a b\n");
    }

    void commentKeys()
    {
        QFETCH(QString, key);
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        MwVellox* window = activeWindow();
        ScintillaEditView* view = cppDocument(window, before);
        if (key == "Ctrl+Shift+K") // inside the comment
            view->execute(Base::SCI_GOTOPOS, 6);
        press(view, key);
        QCOMPARE(view->text().toUtf8(), after);
    }

    // The comment keys change nothing in a read-only document or another kind
    // of tab, and the fold keys nothing outside an editing view.
    void refusingTabs()
    {
        MwVellox* window = activeWindow();
        ScintillaEditView* view = cppDocument(window, "int a;\n");
        view->setReadOnly(true);
        press(view, "Ctrl+Q");
        QCOMPARE(view->text(), QString("int a;\n"));

        QWidget* hex = addKindTab(window, HEX_TYPE, "/tmp/x.bin");
        tabsOf(window)->setCurrentWidget(hex);
        hex->setFocus();
        press(hex, "Ctrl+Q");
        press(hex, "Alt+1");
        window->doComment(24);
        window->doFold(27, false);
        QCOMPARE(view->text(), QString("int a;\n"));
    }

    void foldKeys()
    {
        MwVellox* window = activeWindow();
        ScintillaEditView* view = cppDocument(window, kNested);
        // Styling makes the fold levels.
        view->execute(Base::SCI_COLOURISE, 0, static_cast<long>(-1));

        press(view, "Alt+1");
        QVERIFY(!expanded(view, 0));
        QVERIFY(expanded(view, 1));
        press(view, "Alt+Shift+1");
        QVERIFY(expanded(view, 0));

        view->collapse(2, false);
        QVERIFY(!expanded(view, 2));
        press(view, "Alt+Shift+3");
        QVERIFY(expanded(view, 2));
        press(view, "Alt+3");
        QVERIFY(!expanded(view, 2));
        QVERIFY(expanded(view, 1));
    }

    // Binding again, by hand or after a language switch, leaves one shortcut
    // per command, which still answers; the switch keeps the user's keys on
    // the actions. A second window's shortcuts do not make the keys ambiguous.
    void boundOncePerWindow()
    {
        QVERIFY(ShortcutKeyMgr::ModifyShortCutKey("newfile", "Ctrl+Alt+N"));
        MwVellox* window = activeWindow();
        const int shortcuts = window->findChildren<QShortcut*>().size();
        window->setUserDefShortcutKey();
        window->slot_changeChinese();
        window->slot_changeEnglish();
        QCOMPARE(window->findChildren<QShortcut*>().size(), shortcuts);
        QCOMPARE(keyOf(window, "actionNewFile"), QString("Ctrl+Alt+N"));
        QCOMPARE(keyOf(window, "actionOpenFile"), QString("Ctrl+O"));

        MwVellox* second = activeWindow(false);
        ScintillaEditView* view = cppDocument(second, "int a;\n");
        press(view, "Ctrl+Q");
        QCOMPARE(view->text(), QString("// int a;\n"));

        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        ScintillaEditView* other = cppDocument(window, "int b;\n");
        press(other, "Ctrl+Q");
        QCOMPARE(other->text(), QString("// int b;\n"));
        QCOMPARE(view->text(), QString("// int a;\n"));
        QVERIFY(ShortcutKeyMgr::ModifyShortCutKey("newfile", "Ctrl+N"));
    }
};

QTEST_MAIN(TstUserShortcuts)
#include "tst_usershortcuts.moc"
