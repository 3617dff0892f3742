// The macro file and its two windows: storing under a name with its
// refusals, the run window's list (current macro, damaged lengths), run
// counts, deletions written back on close, merging with stores made
// meanwhile, damaged files and a folder that cannot be written.
#include "options/macrofile.h"
#include "options/macrorecordlist.h"
#include "options/runmacrowin.h"
#include "testsupport.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include <sys/stat.h>

using namespace testsupport;

namespace {

// The two lists run in parallel: the macro at an index belongs to the name at the same index,
// newest first. In a damaged file their lengths can differ, so a test compares both.
struct Store {
    QStringList names;
    QStringList macros;
};

// Reads through MacroFile, as the windows' data is stored, and returns two empty lists when there
// is no file.
Store readStore()
{
    Store store;
    MacroFile::read(store.names, store.macros);
    return store;
}

// Writes without going through a window, so a test can also set up lists of unequal length. A
// failed QVERIFY2 returns only from this helper; the test function is marked failed but goes on.
void writeStore(const QStringList& names, const QStringList& macros)
{
    QString error;
    QVERIFY2(MacroFile::write(names, macros, &error), qPrintable(error));
}

// Shows whether a file was replaced: a new file moved into place has another inode even if its
// bytes are the same. A missing file gives 0, so "absent before and after" compares equal too.
ino_t inodeOf(const QString& path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

QStringList itemsOf(QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// Answers the next box with button, keeping its title and text.
struct BoxAnswer {
    // The callback holds this object's address and sets title while the box is open, so a
    // BoxAnswer must stay where it was built and outlive the box.
    explicit BoxAnswer(const QString& button)
        : answer(button, [this](QWidget* box) { title = box->windowTitle(); })
    {
    }
    ModalAnswer answer;
    QString title;
};

} // namespace

// The tests prepare the macro file, drive one or more windows, and then read the file again.
// MacroFile::path() is the one place they all share, so none may rely on what another left there.
class TstMacroStore : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function and also before each data row, so every row starts without a
    // macro file.
    void init()
    {
        QFile::remove(MacroFile::path());
    }

    // names and macros are the file before the dialog opens, typed and macro what is to be stored.
    // An empty boxTitle means that no box may appear and that the macro is stored.
    void storeUnderName_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("macros");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("macro");
        QTest::addColumn<QString>("boxTitle");
        QTest::addColumn<QString>("boxText");
        QTest::addColumn<QStringList>("namesAfter");
        QTest::addColumn<QStringList>("macrosAfter");
        const QStringList none;
        QTest::newRow("first") << none << none << "A" << "2170:0:a" << "" << "" << QStringList{"A"}
                               << QStringList{"2170:0:a"};
        // Names differ by case, so "a" goes in beside "A". Only names have to be unique; the same
        // macro text may be stored twice.
        QTest::newRow("newest first, case counts, same text twice")
            << QStringList{"A"} << QStringList{"2170:0:a"} << "a" << "2170:0:a" << "" << ""
            << QStringList{"a", "A"} << QStringList{"2170:0:a", "2170:0:a"};
        QTest::newRow("blanks are a name") << none << none << "  " << "2170:0:a" << "" << "" << QStringList{"  "}
                                           << QStringList{"2170:0:a"};
        // Comma, quote, semicolon, equals sign and backslash all have a meaning in an ini file, so
        // this name comes back whole only if it is escaped on writing.
        QTest::newRow("odd characters") << none << none << "ä, \"q\";=\\" << "2170:0:a" << "" << ""
                                        << QStringList{"ä, \"q\";=\\"} << QStringList{"2170:0:a"};
        QTest::newRow("empty name") << none << none << "" << "2170:0:a" << "Error"
                                    << "Macro name empty ,Please input name !" << none << none;
        QTest::newRow("empty macro") << none << none << "A" << "" << "Error"
                                     << "Current Macro is Null, please record a macro first !" << none << none;
        QTest::newRow("name exists") << QStringList{"B", "A"} << QStringList{"b", "a"} << "A" << "x" << "Warning"
                                     << "Macro name exist, please change a name !" << QStringList{"B", "A"}
                                     << QStringList{"b", "a"};
        // Three names and two macros become four and three. The new pair goes in front of both
        // lists, so C and B keep their macros, and A, which had none, is not dropped.
        QTest::newRow("unequal lists keep every entry")
            << QStringList{"C", "B", "A"} << QStringList{"c", "b"} << "N" << "n" << "" << ""
            << QStringList{"N", "C", "B", "A"} << QStringList{"n", "c", "b"};
    }

    // Runs the dialog without showing it: fills in the name, clicks the button and compares the
    // box, the result and the file.
    void storeUnderName()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, macros);
        QFETCH(QString, typed);
        QFETCH(QString, macro);
        QFETCH(QString, boxTitle);
        QFETCH(QString, boxText);
        // Rows without old entries leave the file missing, so the first store also has to create
        // it.
        if (!names.isEmpty() || !macros.isEmpty())
            writeStore(names, macros);

        MacroRecordList dialog(macro, nullptr);
        dialog.findChild<QLineEdit*>("lineEditName")->setText(typed);
        {
            // "Yes" to the name question too: whatever the answer, nothing is stored.
            BoxAnswer box(boxText.startsWith("Macro name exist") ? "Yes" : "OK");
            // The click returns only after a box it opens has been closed, so the answer must
            // already be waiting here.
            dialog.findChild<QPushButton*>("pushButton")->click();
            QCOMPARE(box.answer.answered(), !boxTitle.isEmpty());
            if (!boxTitle.isEmpty()) {
                QCOMPARE(box.title, boxTitle);
                QCOMPARE(box.answer.seenText().trimmed(), boxText);
            }
        }
        // 1 is QDialog::Accepted. After a refusal the result is still 0, so a caller can tell that
        // nothing was stored.
        QCOMPARE(dialog.result(), boxTitle.isEmpty() ? 1 : 0);
        const Store after = readStore();
        QTEST(after.names, "namesAfter");
        QTEST(after.macros, "macrosAfter");
    }

    // current is the text of the macro recorded last, empty for none. selected is the index chosen
    // when the window opens, -1 for an empty box.
    void runWindowList_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("macros");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("selected");
        // Empty when closing must write nothing.
        QTest::addColumn<QStringList>("namesWritten");
        QTest::addColumn<QStringList>("macrosWritten");
        const QStringList none;
        QTest::newRow("no file, no current") << none << none << "" << none << -1 << none << none;
        // Both A and A2 hold "a". The first match, index 1, is selected, and no "Current Macro"
        // entry is added.
        QTest::newRow("current is stored") << QStringList{"B", "A", "A2"} << QStringList{"b", "a", "a"} << "a"
                                           << QStringList{"B", "A", "A2"} << 1 << none << none;
        // An unsaved current macro is listed first and selected, but listing it alone does not
        // store it: closing writes nothing.
        QTest::newRow("current is unsaved") << QStringList{"B", "A"} << QStringList{"b", "a"} << "c"
                                            << QStringList{"Current Macro", "B", "A"} << 0 << none << none;
        // Three names with two macros are cut to the two full pairs, and closing writes the
        // shortened lists back. So a damaged file is repaired even if the user changes nothing.
        QTest::newRow("names longer") << QStringList{"C", "B", "A"} << QStringList{"c", "b"} << ""
                                      << QStringList{"C", "B"} << 0 << QStringList{"C", "B"}
                                      << QStringList{"c", "b"};
        // The text only the longer list holds is no stored macro: it is listed as the current one.
        QTest::newRow("macros longer, current only there")
            << QStringList{"B"} << QStringList{"b", "a"} << "a" << QStringList{"Current Macro", "B"} << 0
            << QStringList{"Current Macro", "B"} << QStringList{"a", "b"};
    }

    // Opens the window on the prepared file, compares what it lists, then lets it go and checks
    // whether the file was written.
    void runWindowList()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, macros);
        QFETCH(QString, current);
        QFETCH(QStringList, namesWritten);
        QFETCH(QStringList, macrosWritten);
        if (!names.isEmpty())
            writeStore(names, macros);
        const ino_t before = inodeOf(MacroFile::path());
        {
            // The inner block ends the window's life, and the file is examined only after that,
            // because the window writes its changes back when it goes.
            RunMacroWin win(current, nullptr);
            auto* box = win.findChild<QComboBox*>("macroListCb");
            QTEST(itemsOf(box), "items");
            QTEST(box->currentIndex(), "selected");
            // With nothing listed, Run and delete do nothing (and ask nothing).
            QSignalSpy runs(&win, &RunMacroWin::s_runMacro);
            // Catches a question that should not come: it would be answered "No" and fail the
            // check below, instead of blocking the test.
            ModalAnswer unexpected("No");
            if (box->count() == 0) {
                win.findChild<QPushButton*>("runBt")->click();
                win.findChild<QToolButton*>("deleteBt")->click();
                QCOMPARE(runs.count(), 0);
                QVERIFY(!unexpected.answered());
            }
        }
        // The same inode proves that no equal copy was written. For the row without a file both
        // values are 0, and the file must still not exist.
        if (namesWritten.isEmpty()) {
            QCOMPARE(inodeOf(MacroFile::path()), before);
            QCOMPARE(QFileInfo::exists(MacroFile::path()), !names.isEmpty());
        } else {
            const Store after = readStore();
            QCOMPARE(after.names, namesWritten);
            QCOMPARE(after.macros, macrosWritten);
        }
    }

    // Counts from 1 to 1000 are taken as typed. Anything else gives one run and puts "1" in the
    // field: 1001 is not cut to 1000 but becomes 1.
    void runCount_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byReturn");
        QTest::addColumn<int>("runs");
        QTest::addColumn<QString>("shownAfter");
        QTest::newRow("1000") << "1000" << false << 1000 << "1000";
        QTest::newRow("3 by Return") << "3" << true << 3 << "3";
        QTest::newRow("1001") << "1001" << false << 1 << "1";
        QTest::newRow("0") << "0" << false << 1 << "1";
        QTest::newRow("negative") << "-5" << true << 1 << "1";
        QTest::newRow("not a number") << "x2" << false << 1 << "1";
        QTest::newRow("empty") << "" << false << 1 << "1";
    }

    // Selects the second entry first, so that a run of whatever was selected at the start would
    // show up as the wrong text.
    void runCount()
    {
        QFETCH(QString, typed);
        QFETCH(bool, byReturn);
        writeStore({"B", "A"}, {"2170:0:b", "2170:0:a"});
        QString current;
        RunMacroWin win(current, nullptr);
        win.findChild<QComboBox*>("macroListCb")->setCurrentIndex(1);
        auto* field = win.findChild<QLineEdit*>("runTimes");
        field->setText(typed);
        QSignalSpy runs(&win, &RunMacroWin::s_runMacro);
        if (byReturn)
            QTest::keyClick(field, Qt::Key_Return);
        else
            win.findChild<QPushButton*>("runBt")->click();
        // The signal is sent once for each run and does not carry the count, so 1000 typed means
        // 1000 signals with the same macro text.
        QTEST(runs.count(), "runs");
        for (const QList<QVariant>& run : runs)
            QCOMPARE(run.at(0).toString(), QString("2170:0:a"));
        QTEST(field->text(), "shownAfter");
    }

    // The index refers to the box with the unsaved macro "c" in front: 0 is "Current Macro", 1 is
    // B and 2 is A.
    void deleteEntry_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("items");
        // Empty when closing must write nothing.
        QTest::addColumn<QStringList>("namesWritten");
        QTest::addColumn<QStringList>("macrosWritten");
        // Only the listed entry goes. The stored pairs remain, and the file is written again with
        // the same B and A.
        QTest::newRow("current macro") << 0 << "Yes" << QStringList{"B", "A"} << QStringList{"B", "A"}
                                       << QStringList{"b", "a"};
        // Once a stored entry was deleted, closing writes the whole list, so the unsaved macro "c"
        // becomes a stored one named "Current Macro".
        QTest::newRow("stored one keeps current as a name")
            << 1 << "Yes" << QStringList{"Current Macro", "A"} << QStringList{"Current Macro", "A"}
            << QStringList{"c", "a"};
        QTest::newRow("answered No") << 1 << "No" << QStringList{"Current Macro", "B", "A"} << QStringList()
                                     << QStringList();
    }

    // Follows one deletion through its three stages: the question, the changed list while the
    // window is open, and the file after it is gone.
    void deleteEntry()
    {
        QFETCH(int, index);
        QFETCH(QString, answer);
        QFETCH(QStringList, namesWritten);
        QFETCH(QStringList, macrosWritten);
        writeStore({"B", "A"}, {"b", "a"});
        const ino_t before = inodeOf(MacroFile::path());
        QString current = "c";
        {
            RunMacroWin win(current, nullptr);
            auto* box = win.findChild<QComboBox*>("macroListCb");
            box->setCurrentIndex(index);
            const QString name = box->currentText();
            ModalAnswer question(answer);
            win.findChild<QToolButton*>("deleteBt")->click();
            QVERIFY(question.answered());
            QCOMPARE(question.seenText().trimmed(), QString("Delete [ %1 ] Macro ?").arg(name));
            QTEST(itemsOf(box), "items");
            // Deleting changes only the list in the window. The file keeps its inode until the
            // window goes, and "not there" would count as 0 and fail.
            QCOMPARE(QFileInfo::exists(MacroFile::path()) ? inodeOf(MacroFile::path()) : 0, before);
        }
        // Deleting the entry of the current macro must not clear the caller's own string.
        QCOMPARE(current, QString("c"));
        if (namesWritten.isEmpty()) {
            QCOMPARE(inodeOf(MacroFile::path()), before);
        } else {
            const Store after = readStore();
            QCOMPARE(after.names, namesWritten);
            QCOMPARE(after.macros, macrosWritten);
        }
    }

    // A window writes back its own deletions, never over what others stored
    // or deleted while it was open.
    void closeMergesChangesMadeMeanwhile()
    {
        writeStore({"B", "A"}, {"b", "a"});
        QString none;
        // Both windows load B and A now, before N is stored, so both hold an outdated list when
        // they close.
        auto first = std::make_unique<RunMacroWin>(none, nullptr);
        auto second = std::make_unique<RunMacroWin>(none, nullptr);

        QString macro = "n";
        MacroRecordList dialog(macro, nullptr);
        dialog.findChild<QLineEdit*>("lineEditName")->setText("N");
        dialog.on_save();
        QCOMPARE(dialog.result(), 1);

        second->findChild<QComboBox*>("macroListCb")->setCurrentIndex(1);
        {
            ModalAnswer yes("Yes");
            second->on_delete();
        }
        // The file holds N, B and A by now. Only A, deleted here, is taken out, which leaves N and
        // B; writing the window's own list would have lost N.
        second.reset();
        QCOMPARE(readStore().names, (QStringList{"N", "B"}));

        first->findChild<QComboBox*>("macroListCb")->setCurrentIndex(0);
        {
            ModalAnswer yes("Yes");
            first->on_delete();
        }
        // This window still lists A, which the other one deleted. It takes only B out of N and B,
        // so A does not come back.
        first.reset();
        const Store after = readStore();
        QCOMPARE(after.names, QStringList{"N"});
        QCOMPARE(after.macros, QStringList{"n"});
    }

    // Two windows that each listed a current macro under the same name: the
    // second to close keeps the one stored first, so a name stays unique.
    void mergeKeepsNamesUnique()
    {
        writeStore({"B", "A"}, {"b", "a"});
        QString firstMacro = "x";
        QString secondMacro = "y";
        auto first = std::make_unique<RunMacroWin>(firstMacro, nullptr);
        auto second = std::make_unique<RunMacroWin>(secondMacro, nullptr);
        // Index 1 is B in both windows, since each has its own "Current Macro" at 0. The deletion
        // gives both of them something to write on closing.
        for (RunMacroWin* win : {first.get(), second.get()}) {
            win->findChild<QComboBox*>("macroListCb")->setCurrentIndex(1);
            ModalAnswer yes("Yes");
            win->on_delete();
        }
        first.reset();
        // The file already holds "Current Macro" with "x" from the first window. The second one's
        // "y" under the same name is left out, and B is gone already, so the lists stay as they
        // are.
        second.reset();
        const Store after = readStore();
        QCOMPARE(after.names, (QStringList{"Current Macro", "A"}));
        QCOMPARE(after.macros, (QStringList{"x", "a"}));
    }

    // A file the settings parser cannot read whole is not replaced: what it
    // holds beyond the macros would be lost.
    void unparsableFileKept()
    {
        const QString path = MacroFile::path();
        // init() removes only the file and nothing has been written through MacroFile in this
        // test, so the folder may not exist yet.
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        // The section header lacks its closing bracket, which QSettings reports as a format error.
        // The section "other" stands for foreign content that a rewrite could lose.
        const QByteArray bytes("[General\nname=A\nmacro=a\n[other]\nkept=yes\n");
        QVERIFY(writeBytes(path, bytes));
        QString macro = "n";
        MacroRecordList dialog(macro, nullptr);
        dialog.findChild<QLineEdit*>("lineEditName")->setText("N");
        {
            ModalAnswer ok("OK");
            dialog.on_save();
            QVERIFY(ok.answered());
            QVERIFY(ok.seenText().contains("could not be read as a settings file"));
        }
        QCOMPARE(dialog.result(), 0);
        // Neither the new macro nor any tidying reached the file: it is the same byte for byte.
        QCOMPARE(readBytes(path), bytes);
    }

    // Here the damage still lets the parser read the two lists, so the window has to work with
    // them and a store has to keep every pair.
    void damagedFile()
    {
        const QString path = MacroFile::path();
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        // The second name ends in a byte that is not valid UTF-8. It is read as the replacement
        // character, which the expected lists below spell out as three bytes.
        QByteArray bytes("\xff\xfe\x01garbage\n[General]\nno equals here\nname=B, \xc3\xa4\xff, A\n");
        // The length is given because the text has a zero byte inside, where a plain literal would
        // end: 4 + 1 + 7 bytes make 12.
        bytes += QByteArray("junk\0junk=1\n", 12);
        bytes += "macro=2170:0:b, 2170:0:x, 2170:0:a\nkept=yes\n;note\ntruncated li";
        QVERIFY(writeBytes(path, bytes));

        QString none;
        {
            RunMacroWin win(none, nullptr);
            QCOMPARE(itemsOf(win.findChild<QComboBox*>("macroListCb")),
                     (QStringList{"B", QString::fromUtf8("\xc3\xa4\xef\xbf\xbd"), "A"}));
            // A is third in both lists, so its macro must be "2170:0:a". A name dropped for its
            // bad byte would shift the pairs.
            win.findChild<QComboBox*>("macroListCb")->setCurrentIndex(2);
            QSignalSpy runs(&win, &RunMacroWin::s_runMacro);
            win.on_run();
            QCOMPARE(runs.count(), 1);
            QCOMPARE(runs.at(0).at(0).toString(), QString("2170:0:a"));
        }

        QString macro = "2170:0:c";
        MacroRecordList dialog(macro, nullptr);
        dialog.findChild<QLineEdit*>("lineEditName")->setText("C");
        dialog.on_save();
        QCOMPARE(dialog.result(), 1);
        const Store after = readStore();
        // The new pair stands in front and the three old ones follow in order, the damaged name
        // now with its replacement character.
        QCOMPARE(after.names, (QStringList{"C", "B", QString::fromUtf8("\xc3\xa4\xef\xbf\xbd"), "A"}));
        QCOMPARE(after.macros, (QStringList{"2170:0:c", "2170:0:b", "2170:0:x", "2170:0:a"}));
        QSettings file(path, QSettings::IniFormat);
        // Keys other than name and macro have to survive when the store rewrites the file.
        QCOMPARE(file.value("kept").toString(), QString("yes"));

        // Our own file, and nothing left beside it.
        struct stat st;
        QVERIFY(::stat(QFile::encodeName(path).constData(), &st) == 0);
        // The stored file may be read and written by its owner only.
        QCOMPARE(int(st.st_mode & 0777), 0600);
        // The pattern and the Hidden filter would also find a temporary or lock file named after
        // the macro file.
        QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList({"*vlxmacro*"}, QDir::Files | QDir::Hidden),
                 QStringList{"vlxmacro.ini"});
    }

    void unwritableFolderKeepsStore()
    {
        PermissionsBind permissions;
        if (!permissions.bound())
            QSKIP("permissions cannot be made to bind root here");
        writeStore({"B", "A"}, {"b", "a"});
        const QString path = MacroFile::path();
        const QByteArray before = readBytes(path);
        const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
        // 0500 lets the owner list and enter the folder but not create or rename files in it, so
        // no new file can take the old one's place.
        QVERIFY(::chmod(folder.constData(), 0500) == 0);

        QString macro = "n";
        MacroRecordList dialog(macro, nullptr);
        dialog.findChild<QLineEdit*>("lineEditName")->setText("N");
        {
            BoxAnswer box("OK");
            dialog.on_save();
            QVERIFY(box.answer.answered());
            QCOMPARE(box.title, QString("Error"));
            QVERIFY(box.answer.seenText().startsWith("The macro was not saved: "));
        }
        // A failed save leaves the dialog unaccepted, just like a refused name.
        QCOMPARE(dialog.result(), 0);

        QString current;
        auto win = std::make_unique<RunMacroWin>(current, nullptr);
        {
            ModalAnswer yes("Yes");
            // Which entry is deleted does not matter here; the window just needs a change that it
            // will try to write.
            win->on_delete();
        }
        {
            BoxAnswer box("OK");
            // Closed explicitly, so that the failure is reported while an answer is waiting. The
            // reset() below runs without one.
            win->close();
            QVERIFY(box.answer.answered());
            QVERIFY(box.answer.seenText().startsWith("The macro list was not saved: "));
        }
        win.reset();
        // Permission is restored before the last comparison, so that later tests can write to the
        // folder again.
        QVERIFY(::chmod(folder.constData(), 0700) == 0);
        QCOMPARE(readBytes(path), before);
    }
};

QTEST_MAIN(TstMacroStore)
#include "tst_macrostore.moc"
