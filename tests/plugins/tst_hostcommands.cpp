// The host commands as a plug-in calls them, through the callbacks: the
// window looked up by identity, refused arguments, and what each command
// does to documents, files and windows.
#include "testdocuments.h"
#include "testsupport.h"
#include "testwindows.h"

#include "files/encode.h"
#include "langs/styleset.h"
#include "qscilexerext.h"

#include <QDir>
#include <QDockWidget>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>
#include <sys/stat.h>

using namespace testsupport;

namespace {

// Calls pluginInvoke and getCurEditView against real windows and checks what comes back. Each test
// builds its windows with makeWindow and passes a command number with a pointer whose type depends
// on the command: an int, a QString, a QVariant, a HostCmdPara_ or a widget. It then compares the
// return value, the fields written back and the state of tabs, files or the status bar. Output
// fields are often preset to a marker value, so that a field left alone can be told from one that
// was written.
QString tempFile(const QString& name, const QByteArray& bytes)
{
    const QString path = QDir::tempPath() + QLatin1Char('/') + name;
    // QVERIFY returns without a value, so it cannot stand in a function that returns a QString;
    // qFatal ends the run instead.
    if (!writeBytes(path, bytes))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Gives 0 when stat fails. Comparing the number before and after a save tells a file written in
// place from one replaced by a rename.
ino_t inodeOf(const QString& path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// A lexer that QsciLexerExt::of does not recognise gives "(none)", so callers can compare tags
// without a null check.
QString lexerTag(QsciScintilla* view)
{
    const QsciLexerExt* ext = QsciLexerExt::of(view->lexer());
    return ext ? ext->lexerTag() : QString("(none)");
}

// Closes the next modal dialog by its title bar, as the user would.
void closeNextModal()
{
    // Must be called before the command that opens the dialog, because that command blocks in the
    // dialog's own event loop. The timer keeps firing there every 5 ms until it finds a modal
    // widget. It has no parent and removes itself after that one dialog.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // Deletion has to wait, since this code runs inside the timer's own timeout signal.
            timer->deleteLater();
            modal->close();
        }
    });
    timer->start();
}

// The mark colours of the component over one byte position.
bool markedAt(ScintillaEditView* view, long pos)
{
    // The answer holds one bit for each indicator present at the position. Shifting by 21 and
    // masking with 0x1f keeps indicators 21 to 25: bit 23 alone gives 4 and so true, bit 20 alone
    // gives 0.
    const long on = view->execute(QsciScintillaBase::SCI_INDICATORALLONFOR, static_cast<unsigned long>(pos));
    return (on >> 21) & 0x1f;
}

} // namespace

class TstHostCommands : public QObject {
    Q_OBJECT

    HeldSettings m_settings;

private slots:
    void initTestCase()
    {
        turnSessionRestoreOff();
        // Several tests compare the status bar text, which an autosave notice could replace.
        VlxSetting::updataKeyValueFromNumSets(AUTOSAVE_KEY, 0);
    }

    // Runs after every test and data row, also when a check failed and returned early, so no
    // window and no skin set by lookup reaches the next one.
    void cleanup()
    {
        deleteWindows();
        StyleSet::setSkin(0);
    }

    void lookup_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("found");
        QTest::newRow("live window") << "live" << true;
        QTest::newRow("null") << "null" << false;
        QTest::newRow("a plug-in's own widget") << "widget" << false;
        QTest::newRow("a window gone") << "gone" << false;
    }

    // Only a live window is served; any other pointer gets null or false
    // without a message and is never used.
    void lookup()
    {
        QFETCH(QString, window);
        QFETCH(bool, found);
        StyleSet::setSkin(1); // command 19 is true for a window found
        MwVellox* live = makeWindow(true);
        newTextDocument(live, "text");
        QWidget own;
        QWidget* given = live;
        if (window == "null") {
            given = nullptr;
        } else if (window == "widget") {
            given = &own;
        } else if (window == "gone") {
            // The window live still exists at this point, so a refusal cannot come from there
            // being no window at all.
            MwVellox* other = makeWindow(false);
            given = other;
            delete other;
        }
        // A known text in the status bar; a lookup that reported its refusal would overwrite it.
        live->showMessage("unchanged");
        QCOMPARE(getCurEditView(given) != nullptr, found);
        QCOMPARE(pluginInvoke(given, HOST_CMD_IS_DARK_SKIN, nullptr), found);
        QCOMPARE(statusMessage(live), QString("unchanged"));
    }

    void refusedArguments_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("nullArgument");
        // 19 is left out because lookup calls it with a null argument and expects true for a live
        // window. 7 appears below among the unknown numbers.
        for (int command : {2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20})
            QTest::newRow(qPrintable(QString("%1 without argument").arg(command))) << command << true;
        // These two rows pass a real para whose textOut and editor fields the test never sets.
        QTest::newRow("8 without a target text") << 8 << false;
        QTest::newRow("20 without an editor") << 20 << false;
        for (int command : {0, 7, 21, -1})
            QTest::newRow(qPrintable(QString("unknown %1").arg(command))) << command << false;
    }

    // A missing argument, and a number outside the table, give false with no effect.
    void refusedArguments()
    {
        QFETCH(int, command);
        QFETCH(bool, nullArgument);
        MwVellox* window = makeWindow(true);
        newTextDocument(window, "text");
        const int tabs = tabsOf(window)->count();
        HostCmdPara_ para;
        // The file exists, so command 8 with para is refused for its lacking target text and not
        // for a file it cannot find.
        para.textArg = tempFile("refused.txt", "x");
        QVERIFY(!pluginInvoke(window, command, nullArgument ? nullptr : &para));
        QCOMPARE(tabsOf(window)->count(), tabs);
        QCOMPARE(para.intResult, 0);
        // Commands 14 and 15 deal with the FTP dock and 11 opens a modal dialog; these two checks
        // show that a refused call got to neither.
        QVERIFY(!window->findChild<QDockWidget*>("vlxFtpDock"));
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    void setLanguage_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("tag");
        QTest::newRow("0 javascript") << 0 << "javascript";
        QTest::newRow("2 html") << 2 << "html";
        QTest::newRow("1 json") << 1 << "json";
        // Both 1 and 7 expect json, so a number beyond those with a language of their own is not
        // refused.
        QTest::newRow("7 json") << 7 << "json";
    }

    void setLanguage()
    {
        QFETCH(int, choice);
        QFETCH(QString, tag);
        MwVellox* window = makeWindow(true);
        ScintillaEditView* view = newTextDocument(window, "{}");
        QVERIFY(pluginInvoke(window, HOST_CMD_SET_LANGUAGE, &choice));
        QCOMPARE(lexerTag(view), tag);
    }

    // The current-editor check refuses a read-only document with its notice;
    // the commands that use it still report success and change nothing.
    void readOnlyRefusal()
    {
        MwVellox* window = makeWindow(true);
        ScintillaEditView* view = newTextDocument(window, "{}");
        const QString before = lexerTag(view);
        view->setReadOnly(true);
        QCOMPARE(getCurEditView(window), nullptr);
        QCOMPARE(statusMessage(window), QString("The ReadOnly document does not allow this operation."));
        // Overwrites the first notice, so that finding it again proves the command itself raised
        // it.
        window->showMessage("again");
        int html = 2;
        QVERIFY(pluginInvoke(window, HOST_CMD_SET_LANGUAGE, &html));
        QCOMPARE(statusMessage(window), QString("The ReadOnly document does not allow this operation."));
        QCOMPARE(lexerTag(view), before);

        QVariant name("kept");
        // The variant must end up with the path property of the view that is current after the
        // call, not with the "kept" it started with.
        QVERIFY(pluginInvoke(window, HOST_CMD_NEW_FILE, &name));
        QCOMPARE(name.toString(), getFilePathProperty(currentView(window)));
        view->setReadOnly(false);
        // Selects the first document explicitly, so the last check does not depend on which tab
        // the new file command left in front.
        tabsOf(window)->setCurrentWidget(view);
        QCOMPARE(getCurEditView(window), view);
    }

    // A hidden editor of the plug-in's own loads its "filepath" and writes it
    // back through a swap file into the same inode; without the property it
    // is only emptied.
    void hiddenEditorFiles()
    {
        MwVellox* window = makeWindow(true);
        const QString path = tempFile("hidden.txt", "alpha\nbeta\n");
        const ino_t inode = inodeOf(path);
        QVariant made;
        QVERIFY(pluginInvoke(window, HOST_CMD_HIDDEN_EDITOR, &made));
        // The editor comes without a parent, as the next line checks, so nothing else would delete
        // it and the test takes ownership.
        std::unique_ptr<ScintillaEditView> editor(made.value<ScintillaEditView*>());
        QVERIFY(editor && !editor->parent() && !editor->isVisible());

        // Without some text beforehand, an editor that was emptied could not be told from one that
        // was never touched.
        editor->setText("stale");
        QVERIFY(!pluginInvoke(window, HOST_CMD_LOAD_EDITOR, editor.get()));
        QCOMPARE(editor->text(), QString());

        editor->setProperty("filepath", path);
        QVERIFY(pluginInvoke(window, HOST_CMD_LOAD_EDITOR, editor.get()));
        QCOMPARE(editor->text(), QString("alpha\nbeta\n"));
        editor->append("gamma\n");
        QVERIFY(pluginInvoke(window, HOST_CMD_SAVE_EDITOR, editor.get()));
        QCOMPARE(readBytes(path), QByteArray("alpha\nbeta\ngamma\n"));
        // An unchanged inode means the bytes went into the existing file. Renaming the swap file
        // over it would give the path another inode and cut off other hard links.
        QCOMPARE(inodeOf(path), inode);
        QVERIFY(!QFile::exists(path + ".swp"));

        editor->setProperty("filepath", QDir::tempPath() + "/absent.txt");
        QVERIFY(!pluginInvoke(window, HOST_CMD_LOAD_EDITOR, editor.get()));
        // The folder does not exist, so the save has nowhere to write and must fail; the check
        // after it shows that the file saved earlier was not touched by this.
        editor->setProperty("filepath", QDir::tempPath() + "/no-folder/out.txt");
        QVERIFY(!pluginInvoke(window, HOST_CMD_SAVE_EDITOR, editor.get()));
        QCOMPARE(readBytes(path), QByteArray("alpha\nbeta\ngamma\n"));
    }

    void readFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("read");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("codeName");
        QTest::newRow("utf-8") << "utf8" << true << QString::fromUtf8("grüße\n") << 0 << "UTF8";
        QTest::newRow("utf-16 with its mark") << "utf16" << true << QString("wide\n") << 2 << "UTF16-LE";
        // An empty file counts as read and sets code -2 and "unknown", but leaves the target text
        // alone. The two failing rows expect 99 and "before", the values the test puts in before
        // the call.
        QTest::newRow("empty") << "empty" << true << "kept" << -2 << "unknown";
        QTest::newRow("missing") << "missing" << false << "kept" << 99 << "before";
        QTest::newRow("over 20 MiB") << "big" << false << "kept" << 99 << "before";
    }

    // Command 8 reads a whole file with its detected encoding; a file that
    // does not load leaves every output as it was.
    void readFile()
    {
        QFETCH(QString, kind);
        QFETCH(bool, read);
        QFETCH(QString, text);
        QFETCH(int, code);
        QFETCH(QString, codeName);
        QString path = QDir::tempPath() + "/read-" + kind + ".txt";
        // A file left from an earlier run would make the "missing" row find something to read.
        QFile::remove(path);
        // The UTF-16 file is the mark ff fe and five characters with the low byte first, 2 + 5 * 2
        // = 12 bytes. The length is given because the zero bytes would otherwise end the array
        // early. The big file is only extended to 21 MiB by truncate, without writing its content.
        // "missing" matches no branch and gets no file.
        if (kind == "utf8")
            tempFile("read-utf8.txt", QString::fromUtf8("grüße\n").toUtf8());
        else if (kind == "utf16")
            tempFile("read-utf16.txt", QByteArray("\xff\xfew\0i\0d\0e\0\n\0", 12));
        else if (kind == "empty")
            tempFile("read-empty.txt", QByteArray());
        else if (kind == "big")
            QCOMPARE(run("truncate", {"-s", "21M", path}), 0);

        MwVellox* window = makeWindow(true);
        QString target = "kept";
        HostCmdPara_ para;
        para.textArg = path;
        para.textOut = &target;
        para.intResult = 99;
        para.textArg2 = "before";
        QCOMPARE(pluginInvoke(window, HOST_CMD_READ_FILE, &para), read);
        QCOMPARE(target, text);
        QCOMPARE(para.intResult, code);
        QCOMPARE(para.textArg2, codeName);
    }

    void encodingPicker_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<int>("result");
        // The test preselects code 4, so Ok without another choice must hand back the same 4. Both
        // ways of leaving without a choice give -1, and an empty answer stands for the title bar.
        QTest::newRow("Ok on the preselected GBK") << "okBt" << true << 4;
        QTest::newRow("cancelled") << "cancelBt" << false << -1;
        QTest::newRow("closed by its title bar") << "" << false << -1;
    }

    // Command 11 runs the encoding picker modally over the plug-in's parent.
    void encodingPicker()
    {
        QFETCH(QString, answer);
        QFETCH(bool, chosen);
        QFETCH(int, result);
        MwVellox* window = makeWindow(true);
        EncodeSelectPara_ para;
        para.parent = window;
        para.code = 4;
        // The helper has to be in place before pluginInvoke, which returns only when the dialog is
        // gone. The pointer is declared outside the if, so the helper is still alive while the
        // dialog runs.
        std::unique_ptr<ModalAnswer> click;
        if (answer.isEmpty())
            closeNextModal();
        else
            click.reset(new ModalAnswer(answer));
        QCOMPARE(pluginInvoke(window, HOST_CMD_PICK_ENCODING, &para), chosen);
        QCOMPARE(para.result, result);
        QTRY_COMPARE(QApplication::activeModalWidget(), nullptr);
    }

    // Command 16 tells the main window from a sub window.
    void windowRole()
    {
        MwVellox* main = makeWindow(true);
        MwVellox* sub = makeWindow(false);
        // The first argument is the window that asks and the last is the one asked about. The
        // calls are crossed on purpose: the sub window asking about the main one gets true, the
        // main window asking about the sub window gets false.
        QVERIFY(pluginInvoke(sub, HOST_CMD_IS_MAIN_WINDOW, main));
        QVERIFY(!pluginInvoke(main, HOST_CMD_IS_MAIN_WINDOW, sub));
        QWidget other;
        QVERIFY(!pluginInvoke(main, HOST_CMD_IS_MAIN_WINDOW, &other));
    }

    // While a script runs (command 17) the window refuses to close with a
    // warning; once it stops, the window closes.
    void scriptRunning()
    {
        // QPointer becomes null when the window is destroyed, which the last line waits for; a
        // plain pointer would dangle.
        QPointer<MwVellox> window = makeWindow(true);
        bool running = true;
        QVERIFY(pluginInvoke(window, HOST_CMD_SCRIPT_RUNNING, &running));
        {
            // Must exist before close(), because the warning is modal and close() does not return
            // until it is answered. The block ends its life before the second close, which is
            // expected to go through.
            ModalAnswer ok("OK");
            QVERIFY(!window->close());
            QVERIFY(ok.answered());
            QVERIFY(ok.seenText().contains("The Tarnis script is still running. Please stop it first!"));
        }
        QVERIFY(window->isVisible());
        running = false;
        QVERIFY(pluginInvoke(window, HOST_CMD_SCRIPT_RUNNING, &running));
        QVERIFY(window->close());
        QTRY_VERIFY(window.isNull());
    }

    void tabEditor_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("given");
        QTest::newRow("a text tab") << 0 << true;
        QTest::newRow("a hex tab") << 1 << false;
        // The test leaves two tabs, 0 and 1, so 2 is the first index past the end.
        QTest::newRow("at the tab count") << 2 << false;
        QTest::newRow("negative") << -1 << false;
    }

    // Command 18 gives the editor of a text tab; other tabs and indexes
    // leave the field alone.
    void tabEditor()
    {
        QFETCH(int, index);
        QFETCH(bool, given);
        MwVellox* window = makeWindow(true);
        // Clears whatever tabs the window started with, so the text tab gets index 0 and the hex
        // tab index 1. Deleting a page takes it out of the tab widget, so count() falls each time
        // and the loop ends.
        while (tabsOf(window)->count())
            delete tabsOf(window)->widget(0);
        ScintillaEditView* view = newTextDocument(window, "text");
        addKindTab(window, HEX_TYPE, tempFile("hex.bin", "\x01\x02"));
        QCOMPARE(tabsOf(window)->count(), 2);
        HostCmdPara_ para;
        // Its address marks the field as untouched: a refused call must leave &marker there, and
        // writing null would fail the comparison too.
        QsciScintilla marker;
        para.intArg = index;
        para.editor = &marker;
        QCOMPARE(pluginInvoke(window, HOST_CMD_TAB_EDITOR, &para), given);
        QCOMPARE(para.editor, given ? static_cast<QsciScintilla*>(view) : &marker);
    }

    // Command 20 replaces in an editor of this window only.
    void replaceAll()
    {
        MwVellox* window = makeWindow(true);
        MwVellox* other = makeWindow(false);
        ScintillaEditView* own = newTextDocument(window, "a1 a2 b3");
        ScintillaEditView* foreign = newTextDocument(other, "a1 a2 b3");
        HostCmdPara_ para;
        para.intArg = 2; // regular expression
        // The group keeps the digit: a1 becomes c1 and a2 becomes c2, while b3 does not match.
        // That makes two replacements and the text "c1 c2 b3".
        para.textArg = "a(\\d)";
        para.textArg2 = "c\\1";
        para.flagArg = 1;
        // The same para is refused with the other window's editor and accepted with the window's
        // own, so the editor alone decides.
        para.editor = foreign;
        QVERIFY(!pluginInvoke(window, HOST_CMD_REPLACE_ALL, &para));
        QCOMPARE(foreign->text(), QString("a1 a2 b3"));
        para.editor = own;
        QVERIFY(pluginInvoke(window, HOST_CMD_REPLACE_ALL, &para));
        QCOMPARE(para.intResult, 2);
        QCOMPARE(own->text(), QString("c1 c2 b3"));
        QCOMPARE(foreign->text(), QString("a1 a2 b3"));
    }

    // Command 3 marks every match of a regular expression, case-sensitive.
    void markAll()
    {
        MwVellox* window = makeWindow(true);
        ScintillaEditView* view = newTextDocument(window, "abb Abb ab");
        QString expression = "ab+";
        QVERIFY(pluginInvoke(window, HOST_CMD_MARK_ALL, &expression));
        QList<bool> marks;
        for (long pos = 0; pos < 10; ++pos)
            marks << markedAt(view, pos);
        // In "abb Abb ab" the matches are bytes 0 to 2 and 8 to 9. Bytes 4 to 6 stay unmarked
        // because the capital A does not match, and 3 and 7 are blanks.
        QCOMPARE(marks, QList<bool>({true, true, true, false, false, false, false, false, true, true}));
    }

    // Commands 9, 10, 12 and 13: the last folder of the file dialogs, the
    // current file, and opening a file.
    void pathsAndFiles()
    {
        MwVellox* window = makeWindow(true);
        newTextDocument(window, "untitled");
        QString folder = "/srv/plugin-last";
        QVERIFY(pluginInvoke(window, HOST_CMD_SET_LAST_DIR, &folder));
        QCOMPARE(MwVellox::s_lastOpenDirPath, folder);

        QString text = "x";
        // For a document not yet saved to a file, the current path falls back to the last folder,
        // while the current file command fails and sets the text to null.
        QVERIFY(pluginInvoke(window, HOST_CMD_CURRENT_PATH, &text));
        QCOMPARE(text, folder);
        QVERIFY(!pluginInvoke(window, HOST_CMD_CURRENT_FILE, &text));
        QVERIFY(text.isNull());

        QString path = tempFile("opened.txt", "opened\n");
        QVERIFY(pluginInvoke(window, HOST_CMD_OPEN_FILE, &path));
        QCOMPARE(currentView(window)->text(), QString("opened\n"));
        QVERIFY(pluginInvoke(window, HOST_CMD_CURRENT_PATH, &text));
        QCOMPARE(text, path);
        // Emptied first, so the next comparison cannot pass on the path left over from the command
        // before.
        text.clear();
        QVERIFY(pluginInvoke(window, HOST_CMD_CURRENT_FILE, &text));
        QCOMPARE(text, path);
    }
};

QTEST_MAIN(TstHostCommands)
#include "tst_hostcommands.moc"
