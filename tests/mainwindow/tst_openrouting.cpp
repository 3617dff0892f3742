// Where openFile sends a path: the editor up to the size limit, the quick-text
// view below 4000 MiB, the open-mode choice above (preselection and withdrawn
// modes by size), the hex view by extension, an open tab by path; and the
// commands File > Open and Open File In Mode.
#include "app/settingkeys.h"
#include "app/vlxhelpers.h"
#include "app/vlxsetting.h"
#include "bigfile/superbigtextedit.h"
#include "compare/hex/hexedit.h"
#include "editor/docproperties.h"
#include "editor/scintillaeditview.h"
#include "files/filemanager.h"
#include "testsupport.h"
#include "testwindows.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QRadioButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using testsupport::ModalAnswer;

namespace {

// Typed as 64 bits so that sizes computed from it do not overflow an int. The tests set
// s_bigTextSize in this unit: 1 puts the limit at 1048576 bytes.
constexpr qint64 kMiB = 1048576;

// Closes the next modal dialog as its title bar's close button does.
void closeNextModal(std::function<void(QWidget*)> inspect = {})
{
    // Start this before the call that opens the dialog, because that call blocks. The timer has no
    // parent: it polls every 5 ms until a modal widget shows up, then deletes itself.
    auto* timer = new QTimer;
    timer->setInterval(5);
    // The captures are copies, since this function has returned long before the timer fires.
    QObject::connect(timer, &QTimer::timeout, [timer, inspect] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        // Stopped before inspect and close run, so that events handled in there cannot trigger a
        // second round on the same dialog.
        timer->stop();
        timer->deleteLater();
        if (inspect)
            inspect(modal);
        // close() presses no button, so the dialog ends as rejected.
        modal->close();
    });
    timer->start();
}

// The open-mode dialog as the user finds it: the checked choice, and the
// choices that cannot be taken.
struct Choices {
    // Object name of the checked radio button, which does not change with the visible label; empty
    // if none is checked.
    QString checked;
    QStringList disabled;
    QString tip;
};

// Copies everything out as strings, because the dialog is gone by the time the test compares. Call
// it from the answer's callback, while the dialog is still open.
Choices readChoices(QWidget* dialog)
{
    Choices seen;
    for (QRadioButton* choice : dialog->findChildren<QRadioButton*>()) {
        if (choice->isChecked())
            seen.checked = choice->objectName();
        if (!choice->isEnabled())
            seen.disabled << choice->objectName();
    }
    // Sorted so that the comparison does not depend on the order of the child widgets. Expected
    // lists must be written in sorted order too, as in "bigTextMode", "textMode".
    seen.disabled.sort();
    // A dialog without that label leaves the tip empty instead of failing here.
    if (auto* tip = dialog->findChild<QLabel*>("label"))
        seen.tip = tip->text();
    return seen;
}

} // namespace

class TstOpenRouting : public QObject {
    Q_OBJECT

    HeldSettings m_settings;
    QTemporaryDir m_dir;

    // truncate sets the length without writing any data, so even a file of 10000 MiB takes up next
    // to no disk space where sparse files are supported. Its content reads as zero bytes.
    QString sparse(const QString& name, qint64 size)
    {
        const QString path = m_dir.filePath(name);
        // QVERIFY returns without a value and cannot be used in a function that returns a string,
        // so a failure ends the whole run here.
        if (testsupport::run("truncate", {"-s", QString::number(size), path}) != 0)
            qFatal("truncate failed on %s", qPrintable(path));
        return path;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
    }

    void cleanup()
    {
        deleteWindows();
    }

    void bySize_data()
    {
        // The sizes go past 32 bits, so the column and the literals in the rows are 64-bit.
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("preselected"); // empty: no question
        QTest::addColumn<QStringList>("withdrawn");
        QTest::addColumn<QString>("outcome");     // "editor", "quick", "blocks" or "superbig"

        const QString quick = "quick";
        const QString blocks = "blocks";
        const QString superBig = "superbig";
        const QStringList text{"textMode"};
        const QStringList textAndBlocks{"bigTextMode", "textMode"};
        // The limit belongs to the editor: 1048576 bytes still open there, and 1048577 go to quick
        // text without a question.
        QTest::newRow("exactly the limit") << kMiB << QString() << QStringList() << "editor";
        QTest::newRow("one byte over the limit") << kMiB + 1 << QString() << QStringList() << quick;
        QTest::newRow("just below 4000 MiB") << 4194303999LL << QString() << QStringList() << quick;
        // 4000 x 1048576 = 4194304000. This is the first size that brings up the dialog, and the
        // last for which quick text is preselected; one byte more moves the preselection to the
        // block view.
        QTest::newRow("4000 MiB") << 4194304000LL << "quickBigTextMode" << text << quick;
        QTest::newRow("4000 MiB and a byte") << 4194304001LL << "bigTextMode" << text << blocks;
        QTest::newRow("6000 MiB") << 6291456000LL << "bigTextMode" << text << blocks;
        // 6000 MiB itself still preselects the block view; the byte above it changes the
        // preselection to the window of its own. Block view can still be chosen.
        QTest::newRow("6000 MiB and a byte") << 6291456001LL << "suberBigTextWriteMode" << text << superBig;
        QTest::newRow("10000 MiB") << 10485760000LL << "suberBigTextWriteMode" << text << superBig;
        // Past 10000 MiB the block view is withdrawn along with text mode. At exactly 10000 MiB
        // text mode alone is.
        QTest::newRow("10000 MiB and a byte")
            << 10485760001LL << "suberBigTextWriteMode" << textAndBlocks << superBig;
    }

    // Each size opened and the dialog, when one comes, answered with its preselection.
    void bySize()
    {
        QFETCH(qint64, size);
        QFETCH(QString, preselected);
        QFETCH(QStringList, withdrawn);
        QFETCH(QString, outcome);

        MwVellox* window = makeWindow(true);
        ScintillaEditView::s_bigTextSize = 1;
        const QString path = sparse("sized.txt", size);

        Choices seen;
        // The callback only reads and leaves the choice as it is, so pressing okBt takes whatever
        // the dialog had preselected.
        ModalAnswer ok("okBt", [&seen](QWidget* dialog) { seen = readChoices(dialog); });
        const bool opened = window->openFile(path, -1, -1, -1);

        // Works in both directions: a row with a preselection must bring up the dialog, and a row
        // without one must not.
        QCOMPARE(ok.answered(), !preselected.isEmpty());
        if (ok.answered()) {
            QCOMPARE(seen.checked, preselected);
            QCOMPARE(seen.disabled, withdrawn);
            // The limit in force, not a fixed figure.
            QCOMPARE(seen.tip, QString("File %1 \nFile Size %2 > 1M, How to Open it ?")
                                   .arg(path, tranFileSize(size)));
        }
        QVERIFY(opened);
        if (outcome == "superbig") {
            // A window of its own, not a tab; closed unedited, it asks nothing.
            QCOMPARE(tabsOf(window)->count(), 0);
            // This mode adds no tab, so its window has to be searched for among the application's
            // top-level widgets.
            SuperBigTextEdit* big = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* s = qobject_cast<SuperBigTextEdit*>(w))
                    big = s;
            QVERIFY(big);
            QVERIFY(big->close());
            // Deferred deletions are not handled by ordinary event processing at this level.
            // Sending them here makes sure that a window which deletes itself on close is gone
            // before the next row looks for one.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return;
        }
        // Values of the "type" property on the tab's page. A misspelt outcome would look up 0,
        // which is none of the three, and fail.
        const QMap<QString, int> types{{"editor", 1}, {"quick", 6}, {"blocks", 2}};
        QCOMPARE(tabsOf(window)->count(), 1);
        QCOMPARE(tabsOf(window)->widget(0)->property("type").toInt(), types.value(outcome));
        // Its indexer stops with the record.
        if (outcome == "blocks")
            FileManager::getInstance()->closeBigTextRoFileHand(path, false);
    }

    // Cancel, and closing the dialog from its title bar, open nothing at all.
    void choiceDeclined()
    {
        MwVellox* window = makeWindow(true);
        // 4000 MiB is the smallest size that brings up the question, whatever the configured
        // limit.
        const QString path = sparse("declined.txt", 4194304000LL);
        // A marker text: finding it again at the end shows that neither refusal wrote to the
        // status bar.
        window->showMessage("before");
        {
            // The inner block ends this answer's life before closeNextModal starts watching, so
            // the two do not compete for the second dialog.
            ModalAnswer cancel("cancelBt");
            QVERIFY(!window->openFile(path, -1, -1, -1));
            QVERIFY(cancel.answered());
        }
        bool asked = false;
        closeNextModal([&asked](QWidget*) { asked = true; });
        QVERIFY(!window->openFile(path, -1, -1, -1));
        // openFile could also return false without having asked; this shows that the dialog did
        // come up and was closed.
        QVERIFY(asked);
        QCOMPARE(tabsOf(window)->count(), 0);
        QCOMPARE(statusMessage(window), QString("before"));

        // The callback switches to hex mode before okBt is pressed, which also shows that a file
        // declined twice can still be opened.
        ModalAnswer hex("okBt", [](QWidget* dialog) { dialog->findChild<QRadioButton*>("hexMode")->setChecked(true); });
        QVERIFY(window->openFile(path, -1, -1, -1));
        QVERIFY(qobject_cast<HexEdit*>(tabsOf(window)->currentWidget()));
        QCOMPARE(statusMessage(window), QString("File %1 Open Finished [Hex ReayOnly Mode]").arg(path));
    }

    void binaryExtensions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("lower case") << "plain.exe";
        QTest::newRow("upper case") << "PLAIN.PDF";
        QTest::newRow("mixed case") << "Plain.Zip";
    }

    // By name alone, before anything is read: plain text in a .exe goes to hex.
    void binaryExtensions()
    {
        QFETCH(QString, name);
        MwVellox* window = makeWindow(true);
        const QString path = m_dir.filePath(name);
        // Readable text on purpose: a check of the content would send it to the editor, so landing
        // in the hex view proves that the name decides. The upper and mixed case rows show that
        // case is ignored.
        QVERIFY(testsupport::writeBytes(path, "just text\n"));
        QVERIFY(window->openFile(path, -1, -1, -1));
        QCOMPARE(tabsOf(window)->count(), 1);
        QWidget* page = tabsOf(window)->currentWidget();
        QVERIFY(qobject_cast<HexEdit*>(page));
        QCOMPARE(getDocTypeProperty(page), int(HEX_TYPE));
        QCOMPARE(statusMessage(window), QString("File %1 Open Finished [Hex ReayOnly Mode]").arg(path));
    }

    void openTabByBackslashPath()
    {
        MwVellox* window = makeWindow(true);
        const QString first = m_dir.filePath("first.txt");
        const QString second = m_dir.filePath("second.txt");
        QVERIFY(testsupport::writeBytes(first, "one\ntwo\nthree\n"));
        QVERIFY(testsupport::writeBytes(second, "2\n"));
        QVERIFY(window->openFile(first, -1, -1, -1));
        QVERIFY(window->openFile(second, -1, -1, -1));
        // The second file is in front, so the later move to tab 0 must come from the third
        // openFile call.
        QCOMPARE(tabsOf(window)->currentIndex(), 1);

        QString backslashed = first;
        backslashed.replace('/', '\\');
        QVERIFY(window->openFile(backslashed, 3, -1, -1));
        QCOMPARE(tabsOf(window)->count(), 2);
        QCOMPARE(tabsOf(window)->currentIndex(), 0);
        // The message shows the path with forward slashes and the tab index counted from zero.
        QCOMPARE(statusMessage(window), QString("file %1 already open at tab 0").arg(first));
        auto* view = qobject_cast<ScintillaEditView*>(tabsOf(window)->widget(0));
        int line = -1, index = -1;
        view->getCursorPosition(&line, &index);
        QCOMPARE(line, 2);
    }

    // One file is one tab whatever names it: relative, through "..", through
    // a linked folder. A cleaned name that would mean another file (a link
    // before "..") is not taken for the open one.
    void oneFileOneTab()
    {
        MwVellox* window = makeWindow(true);
        const QString path = m_dir.filePath("A.txt");
        QVERIFY(testsupport::writeBytes(path, "top\n"));
        QVERIFY(QDir().mkpath(m_dir.filePath("b")));
        QVERIFY(QDir().mkpath(m_dir.filePath("deep/inner")));
        // Two files named A.txt with different text, so the content of a tab tells which one was
        // opened.
        QVERIFY(testsupport::writeBytes(m_dir.filePath("deep/A.txt"), "deep\n"));
        QVERIFY(QFile::link(m_dir.path(), m_dir.filePath("same")));
        // With this link "inner/../A.txt" has two readings. Shortened as text it is A.txt, the
        // file already open; followed on disk, inner leads to deep/inner, its parent is deep, and
        // the file is deep/A.txt.
        QVERIFY(QFile::link(m_dir.filePath("deep/inner"), m_dir.filePath("inner")));
        const QString before = QDir::currentPath();
        // The names below are relative and resolve against the process's current folder, which is
        // put back once they have been opened.
        QDir::setCurrent(m_dir.path());
        QVERIFY(window->openFile(path, -1, -1, -1));
        for (const char* name : {"./A.txt", "b/../A.txt", "same/A.txt", "A.txt"}) {
            QVERIFY2(window->openFile(name, -1, -1, -1), name);
            QVERIFY2(tabsOf(window)->count() == 1, name);
        }
        // The tab keeps the path it was first opened with; the other spellings do not replace it.
        QCOMPARE(getFilePathProperty(tabsOf(window)->widget(0)), path);

        QVERIFY(window->openFile("inner/../A.txt", -1, -1, -1));
        QDir::setCurrent(before);
        QCOMPARE(tabsOf(window)->count(), 2);
        QCOMPARE(currentView(window)->text(), QString("deep\n"));
        // This tab is filed under the path with its links resolved, not under the name passed in.
        QCOMPARE(getFilePathProperty(currentView(window)), QFileInfo(m_dir.filePath("deep/A.txt")).canonicalFilePath());
    }

    // What cannot be opened says why: a folder as a folder, an unreadable
    // file with the system's reason.
    void unopenableSaysWhy()
    {
        MwVellox* window = makeWindow(true);
        {
            ModalAnswer ok("OK");
            QVERIFY(!window->openFile(m_dir.path(), -1, -1, -1));
            QVERIFY(ok.answered());
            QCOMPARE(ok.seenText().trimmed(), QString("%1 is a folder, not a file.").arg(m_dir.path()));
        }
        // Root can read a file whatever its permission bits say, so the second half needs this. If
        // it cannot be had the test is skipped, with the folder check already done.
        testsupport::PermissionsBind permissions;
        if (!permissions.bound())
            QSKIP("permissions cannot be made to bind root here");
        const QString locked = m_dir.filePath("locked.txt");
        QVERIFY(testsupport::writeBytes(locked, "secret\n"));
        // Write permission alone: the file exists and can be found, but reading it is refused.
        QVERIFY(QFile::setPermissions(locked, QFileDevice::WriteOwner));
        {
            ModalAnswer ok("OK");
            QVERIFY(!window->openFile(locked, -1, -1, -1));
            QVERIFY(ok.answered());
            QVERIFY2(ok.seenText().contains(QString("Open File %1 failed").arg(locked)), qPrintable(ok.seenText()));
            QVERIFY2(ok.seenText().contains("Permission denied"), qPrintable(ok.seenText()));
        }
        QCOMPARE(tabsOf(window)->count(), 0);
    }

    void missingFile()
    {
        MwVellox* window = makeWindow(true);
        const QString path = m_dir.filePath("nowhere.txt");
        ModalAnswer ok("OK");
        QVERIFY(!window->openFile(path, -1, -1, -1));
        QVERIFY(ok.answered());
        QCOMPARE(ok.seenText().trimmed(), QString("file %1 not exist.").arg(path));
        QCOMPARE(tabsOf(window)->count(), 0);
    }

    // Over 2 MiB in one line goes to quick text, unless the name ends in ".json".
    void longSingleLine()
    {
        MwVellox* window = makeWindow(true);
        // 3145728 bytes without a line feed, past the 2 MiB at which a single line counts as too
        // long.
        const QByteArray line(3 * int(kMiB), 'x');
        const QString text = m_dir.filePath("line.txt");
        const QString json = m_dir.filePath("line.json");
        QVERIFY(testsupport::writeBytes(text, line));
        QVERIFY(testsupport::writeBytes(json, line));
        QVERIFY(window->openFile(text, -1, -1, -1));
        // The same value that bySize expects for "quick".
        QCOMPARE(tabsOf(window)->widget(0)->property("type").toInt(), 6);
        QVERIFY(window->openFile(json, -1, -1, -1));
        QCOMPARE(tabsOf(window)->count(), 2);
    }

    // Text mode forced: a file over the limit opens in the editor, without
    // colours or wrap; a second tab for a file already open.
    void openFileInModeForcesText()
    {
        MwVellox* window = makeWindow(true);
        ScintillaEditView::s_bigTextSize = 1;
        // Wrap is switched on so that WrapNone at the end shows the large file overriding the
        // setting. Reset on the last line, because the static outlives this test.
        MwVellox::s_autoWarp = 1;
        QByteArray source;
        // Whole lines are added until the size passes 2 MiB, so the text is over the 1 MiB limit
        // without being one long line.
        while (source.size() <= 2 * kMiB)
            source += "int value = 42; // one line of a big source file\n";
        const QString path = m_dir.filePath("big.cpp");
        QVERIFY(testsupport::writeBytes(path, source));

        // The second round picks the same path again and must add a tab, where openFile would have
        // gone to the existing one.
        for (int round = 0; round < 2; ++round) {
            Choices seen;
            // Mode dialog and file dialog both come up inside the one blocking command, so both
            // answers are set up before it. The state is read before the callback changes the
            // choice.
            ModalAnswer mode("okBt", [&seen](QWidget* dialog) {
                seen = readChoices(dialog);
                dialog->findChild<QRadioButton*>("textMode")->setChecked(true);
            });
            ModalAnswer file("Open", [path](QWidget* dialog) { static_cast<QFileDialog*>(dialog)->selectFile(path); });
            window->on_openFileInMode();
            QVERIFY(file.answered());
            QCOMPARE(seen.checked, QString("quickBigTextMode"));
            // Nothing is withdrawn and the tip names no file or size, unlike the question that
            // openFile asks for large files.
            QCOMPARE(seen.disabled, QStringList());
            QCOMPARE(seen.tip, QString("How to Open File ?"));
        }
        QCOMPARE(tabsOf(window)->count(), 2);
        auto* view = qobject_cast<ScintillaEditView*>(tabsOf(window)->widget(1));
        QVERIFY(view);
        QCOMPARE(view->text().toUtf8(), source);
        // A .cpp name would normally bring a lexer with it; none is set here because of the size.
        QVERIFY(!view->lexer());
        QCOMPARE(view->wrapMode(), QsciScintilla::WrapNone);
        QCOMPARE(statusMessage(window), QString("The file is large, so turn off syntax and auto wrap ."));
        MwVellox::s_autoWarp = 0;
    }

    void openFileInModeClosed()
    {
        MwVellox* window = makeWindow(true);
        window->showMessage("before");
        // Closes one dialog and then stops watching, so the command has to give up after the
        // first.
        closeNextModal();
        window->on_openFileInMode();
        QCOMPARE(tabsOf(window)->count(), 0);
        QCOMPARE(statusMessage(window), QString("before"));
    }

    // Several files in the dialog's order; the next dialog starts at the
    // current file, and the remembered folder is the first file's.
    void fileOpenCommand()
    {
        MwVellox* window = makeWindow(true);
        QDir(m_dir.path()).mkpath("pick");
        // Deliberately not in alphabetical order: tabs in the order c, a, b show that the
        // selection's own order is kept.
        QStringList names{"c.txt", "a.txt", "b.txt"};
        for (const QString& name : names)
            QVERIFY(testsupport::writeBytes(m_dir.filePath("pick/" + name), name.toUtf8()));
        MwVellox::s_lastOpenDirPath = m_dir.filePath("pick");

        QString filters;
        {
            ModalAnswer open("Open", [&filters](QWidget* widget) {
                auto* dialog = static_cast<QFileDialog*>(widget);
                filters = dialog->nameFilters().join(";;");
                // The file name field takes several files as quoted names separated by spaces,
                // relative to the folder shown.
                dialog->selectFile("\"c.txt\" \"a.txt\" \"b.txt\"");
            });
            window->slot_actionOpenFile_toggle(false);
            QVERIFY(open.answered());
        }
        // The filters were joined with ";;", so section 0 is the first entry, the one that admits
        // files of any type.
        QCOMPARE(filters.section(";;", 0, 0), QString("Any types (*)"));
        QStringList opened;
        for (int i = 0; i < tabsOf(window)->count(); ++i)
            opened << tabsOf(window)->tabText(i);
        QCOMPARE(opened, names);
        QCOMPARE(MwVellox::s_lastOpenDirPath, QFileInfo(m_dir.filePath("pick/" + opened.first())).absolutePath());

        QString startDir, selected;
        // Capturing by reference works here because the dialog runs and ends inside the call
        // below, while these locals are still alive.
        ModalAnswer cancel("Cancel", [&](QWidget* widget) {
            auto* dialog = static_cast<QFileDialog*>(widget);
            startDir = dialog->directory().absolutePath();
            selected = dialog->selectedFiles().value(0);
        });
        window->slot_actionOpenFile_toggle(false);
        QVERIFY(cancel.answered());
        QCOMPARE(startDir, QFileInfo(m_dir.filePath("pick")).absoluteFilePath());
        // The dialog comes up with the current tab's file already selected. Cancelling it leaves
        // the three tabs as they were.
        QCOMPARE(selected, tabsOf(window)->currentWidget()->property("filePath").toString());
        QCOMPARE(tabsOf(window)->count(), 3);
    }
};

QTEST_MAIN(TstOpenRouting)
#include "tst_openrouting.moc"
