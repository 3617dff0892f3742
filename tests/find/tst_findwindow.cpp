// The find window as a window: modes carried between tabs, texts carried
// between find boxes, the paste rule of the find boxes, the \u rewrite and
// its notice, the histories and their file, the options page, the selection
// a find command takes, and the reduced window of a super-big file.
#include "findfixture.h"

#include "app/settingkeys.h"
#include "editor/scintillaeditview.h"
#include "find/findsets.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QSettings>
#include <QSpinBox>

namespace {

// QSettings is built here only to ask it for its file name; no value is set, so nothing is
// written. The path is the per-user ini file that the find window loads its histories from.
QString historyPath()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, "vellox/searchHistory", QString()).fileName();
}

// Rows come in the order of the drop-down, so index 0 is the entry added last.
QStringList items(QComboBox* box)
{
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

// The lists are static members of FindWin and outlive every window, so without this the entries of
// one test would show in the next.
void clearHistories()
{
    for (QStringList* list : {&FindWin::s_findHistroy, &FindWin::s_replaceHistroy, &FindWin::s_findDirHistroy,
                              &FindWin::s_findDirFileTypeHistroy, &FindWin::s_findFileNameReHistroy,
                              &FindWin::s_findDirSkipDirHistroy})
        list->clear();
}

} // namespace

// init() puts the shared state back before a test, the test builds its own window with open(), and
// cleanup() removes it afterwards. What lasts between tests is therefore the static members of
// FindWin, the stored settings and the history file.
class TstFindWindow : public QObject {
    Q_OBJECT

    MwVellox* m_window = nullptr;
    // Belongs to m_window and is looked up again by each open(). cleanup() does not reset it, so a
    // test has to call open() before it uses the pointer.
    FindWin* m_win = nullptr;

    // Called from the test body and not from init(), because a test may first have to write the
    // history file that a new window reads, as historyFileRestoresModes() does.
    void open()
    {
        m_window = makeWindow(true);
        m_win = findWindowOf(m_window);
    }

private slots:
    void initTestCase() { startFindTests(); }

    void cleanupTestCase() { VlxSetting::close(); }

    // Lists and file both have to go: a file left behind would fill the lists again as soon as a
    // window opens. The size goes back to 15 because historyKeepsOneBelowItsSize() counts on it.
    void init()
    {
        clearHistories();
        QFile::remove(historyPath());
        FindWin::s_maxHistoryRecordsNum = 15;
    }

    void cleanup() { deleteWindows(); }

    void modeFollowsTheTabLeft()
    {
        open();
        check(m_win, "findModeRegularBt");
        m_win->setCurrentTab(MARK_TAB);
        QVERIFY(control<QRadioButton>(m_win, "markModeRegularBt")->isChecked());
        // Backward and whole word do not go with a regular expression.
        QVERIFY(!control<QCheckBox>(m_win, "findBackwardBox")->isEnabled());
        QVERIFY(!control<QCheckBox>(m_win, "findMatchWholeBox")->isEnabled());
        check(m_win, "findModeNormalBt");
        QVERIFY(control<QCheckBox>(m_win, "findBackwardBox")->isEnabled());

        // The tab left is now number 4, past the four tabs with a find box. The extend mode
        // checked on the mark tab is therefore not carried, and the replace tab keeps normal.
        control<QTabWidget>(m_win, "findinfilesTab")->setCurrentIndex(4);
        check(m_win, "markModeExtendBox");
        m_win->setCurrentTab(REPLACE_TAB);
        QVERIFY(control<QRadioButton>(m_win, "replaceModeNormalBox")->isChecked());
    }

    void findTextCarriedBelow120Characters_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("carried");
        QTest::newRow("119") << 119 << true;
        QTest::newRow("120") << 120 << false;
    }

    // The text is set before the switch because the change of tab is what copies it.
    void findTextCarriedBelow120Characters()
    {
        QFETCH(int, length);
        QFETCH(bool, carried);
        open();
        const QString text(length, 'q');
        box(m_win, "findComboBox")->setCurrentText(text);
        m_win->setCurrentTab(REPLACE_TAB);
        // A text of 120 characters is not shortened to fit: the other box stays empty.
        QCOMPARE(box(m_win, "replaceTextBox")->currentText(), carried ? text : QString());
    }

    void pastedLineEndDropped_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::newRow("CR LF") << "word\r\n" << "word";
        // Where a line end closes the text, the blanks around the word go with it.
        QTest::newRow("spaces and LF") << "  word  \n" << "word";
        // A line end between other characters is part of the text and stays, so several lines can
        // be pasted.
        QTest::newRow("line end inside") << "a\nb" << "a\nb";
    }

    void pastedLineEndDropped()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        open();
        QLineEdit* edit = box(m_win, "findComboBox")->lineEdit();
        edit->clear();
        // insert() enters the text at the cursor as a paste does, so the box's own rule gets to
        // see it. The clear() before it makes the result the pasted text alone.
        edit->insert(pasted);
        QCOMPARE(edit->text(), shown);
    }

    void lineEndAsFindText()
    {
        open();
        QString lf = "\n";
        m_win->setFindText(lf);
        QCOMPARE(m_win->getFindText(), QString("\\n"));
        QVERIFY(control<QRadioButton>(m_win, "findModeRegularBt")->isChecked());
        // Back to normal first, so that the last check shows that an ordinary text leaves the mode
        // alone.
        check(m_win, "findModeNormalBt");
        // Any other text goes in as it is (the box's paste rule drops a trailing line end).
        QString letter = "a\n";
        m_win->setFindText(letter);
        QCOMPARE(m_win->getFindText(), QString("a"));
        QVERIFY(control<QRadioButton>(m_win, "findModeNormalBt")->isChecked());
    }

    void unicodeEscapeRewrittenWithOneNotice()
    {
        open();
        m_win->show();
        check(m_win, "findModeRegularBt");
        // The box gets a backslash, a u and four digits here, not the letter é; the rewrite only
        // puts the same digits into the \x{...} form.
        box(m_win, "findComboBox")->setCurrentText("caf\\u00e9");
        QVERIFY(m_win->updateParameterFromUI());
        QCOMPARE(box(m_win, "findComboBox")->currentText(), QString("caf\\x{00e9}"));
        QCOMPARE(dialogMessage(m_win), QString("Regular syntax \\u mode automatically switches to \\x mode"));
        // The old message has to go, or it would be taken for a second notice. The box already
        // holds the \x form, so the next call finds nothing to rewrite and returns false.
        m_win->statusBar()->clearMessage();
        QVERIFY(!m_win->updateParameterFromUI());
        QCOMPARE(dialogMessage(m_win), QString());
    }

    void historyKeepsOneBelowItsSize()
    {
        open();
        for (int i = 0; i < 20; ++i) {
            QString text = QString("t%1").arg(i);
            m_win->addFindHistory(text);
        }
        // With the size at 15 the list holds 14 entries, t19 down to t6. The boxes are not trimmed
        // along with it and still show all 20.
        QCOMPARE(FindWin::s_findHistroy.size(), 14);
        QCOMPARE(FindWin::s_findHistroy.first(), QString("t19"));
        for (const char* name : {"findComboBox", "replaceTextBox", "dirFindWhat", "markTextBox"})
            QCOMPARE(box(m_win, name)->count(), 20);
        // t17 stands third by now. Adding it again moves it to the front instead of making a
        // second entry, in the list and in all four boxes, and makes it the current row.
        QString third = "t17";
        m_win->addFindHistory(third);
        QCOMPARE(FindWin::s_findHistroy.mid(0, 3), (QStringList{"t17", "t19", "t18"}));
        for (const char* name : {"findComboBox", "replaceTextBox", "dirFindWhat", "markTextBox"}) {
            QCOMPARE(items(box(m_win, name)).mid(0, 3), (QStringList{"t17", "t19", "t18"}));
            QCOMPARE(box(m_win, name)->currentIndex(), 0);
        }
        // Adding the entry that is already in front must not add a row.
        QString newest = "t17";
        m_win->addFindHistory(newest);
        QCOMPARE(box(m_win, "findComboBox")->count(), 20);
        // The limit for a carried text holds here too: 120 characters are refused, and t17 stays
        // first.
        QString tooLong(120, 'x');
        m_win->addFindHistory(tooLong);
        QCOMPARE(FindWin::s_findHistroy.first(), QString("t17"));
    }

    // The codes stand in tab order: find, replace, dir find, mark. 1 is normal, 2 extend and 3
    // regular. A value without all four codes is ignored as a whole, so 3:3:3 leaves even the
    // first tab at normal.
    void historyFileRestoresModes_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("checked");
        QTest::newRow("3:1:2:1") << "3:1:2:1"
                                 << QStringList{"findModeRegularBt", "replaceModeNormalBox", "dirFindModeExtendBox",
                                                "markModeNormalBox"};
        QTest::newRow("three codes change nothing")
            << "3:3:3" << QStringList{"findModeNormalBt", "replaceModeNormalBox", "dirFindModeNormalBox", "markModeNormalBox"};
    }

    void historyFileRestoresModes()
    {
        QFETCH(QString, mode);
        QFETCH(QStringList, checked);
        {
            // The block ends the life of this object, which writes the file, before open() reads
            // it.
            QSettings file(historyPath(), QSettings::IniFormat);
            // Has to come before any value is set or read, since it decides how the file's text is
            // encoded.
            file.setIniCodec("UTF-8");
            file.setValue("mode", mode);
            file.setValue("keys", QStringList{"k\xc3\xa9y", "two"});
        }
        open();
        for (const QString& name : checked)
            QVERIFY2(control<QRadioButton>(m_win, qPrintable(name))->isChecked(), qPrintable(name));
        QCOMPARE(items(box(m_win, "markTextBox")), (QStringList{QString::fromUtf8("k\xc3\xa9y"), "two"}));
        // Restored keys fill the drop-down only; none of them may appear as if it had been typed.
        QCOMPARE(box(m_win, "findComboBox")->currentText(), QString());
    }

    // The file types keep their default entry; clearing keeps the three lists
    // of the folder options.
    void historyFileSavedAndCleared()
    {
        open();
        QString folder = "/tmp/a";
        m_win->addFindDirPathHistory(folder);
        QString type = "*.txt";
        m_win->addFindDirFileTypeHistory(type);
        QString skip = ".git";
        m_win->addFindDirSkipDirHistory(skip);
        QString key = "key";
        m_win->addFindHistory(key);
        QVERIFY(m_win->saveSearchHistory());
        {
            QSettings file(historyPath(), QSettings::IniFormat);
            // init() emptied the list, so the second entry is the default the window put in
            // itself. The added type goes before it.
            QCOMPARE(file.value("filetype").toStringList(), (QStringList{"*.txt", "*.c|*.cpp|*.h"}));
            QCOMPARE(file.value("keys").toStringList(), QStringList{"key"});
            QCOMPARE(file.value("finddir").toStringList(), QStringList{"/tmp/a"});
        }
        m_win->on_clearHistory();
        QVERIFY(FindWin::s_findHistroy.isEmpty() && FindWin::s_findDirHistroy.isEmpty());
        QCOMPARE(box(m_win, "destFindDir")->count(), 0);
        // No save is called after the clearing, so on_clearHistory() has to have written the file
        // itself.
        QSettings file(historyPath(), QSettings::IniFormat);
        QVERIFY(file.value("keys").toStringList().isEmpty());
        QVERIFY(file.value("finddir").toStringList().isEmpty());
        QCOMPARE(file.value("skipdir").toStringList(), QStringList{".git"});
        QCOMPARE(file.value("filetype").toStringList(), (QStringList{"*.txt", "*.c|*.cpp|*.h"}));
    }

    // Only options that changed are written; a stored history size above
    // the page's range shows as its maximum.
    void optionsPageWritesChangedKeysOnly()
    {
        // The stored values differ on purpose from the members the page shows, 99 against 15 and
        // 77 against 260. An option written without having been changed would overwrite the 99.
        VlxSetting::updataKeyValueFromDelayNumSets(FHISNUM_KEY, 99);
        VlxSetting::updataKeyValueFromDelayNumSets(FRLEN_KEY, 77);
        FindWin::s_maxHistoryRecordsNum = 15;
        FindWin::s_partialLength = 260;
        {
            findSets page(1, nullptr);
            QCOMPARE(page.findChild<QSpinBox*>("partialLength")->value(), 260);
            page.findChild<QSpinBox*>("partialLength")->setValue(300);
            page.save();
        }
        QCOMPARE(FindWin::s_partialLength, 300);
        QCOMPARE(VlxSetting::getKeyValueFromDelayNumSets(FRLEN_KEY, 0), 300);
        // Still 99: the history size was not touched on the page, so its key was not written.
        QCOMPARE(VlxSetting::getKeyValueFromDelayNumSets(FHISNUM_KEY, 0), 99);

        // 200 is shown as 100, which differs from the member. That counts as a change, so both the
        // member and the key end at 100.
        FindWin::s_maxHistoryRecordsNum = 200;
        {
            findSets page(0, nullptr);
            QCOMPARE(page.findChild<QSpinBox*>("maxHistoryRecordsNum")->value(), 100);
        } // mode 0 saves when it goes
        QCOMPARE(FindWin::s_maxHistoryRecordsNum, 100);
        QCOMPARE(VlxSetting::getKeyValueFromDelayNumSets(FHISNUM_KEY, 0), 100);
        // init() resets the history size but not the partial length, so a later test would
        // otherwise start with 300.
        FindWin::s_partialLength = 260;
        FindWin::s_maxHistoryRecordsNum = 15;
    }

    // Two limits show here. Find and replace already pass over 200 characters without an error,
    // while dir find and mark take them; at 241 the mark tab refuses with result 1.
    void selectionTaken_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("taken");
        QTest::newRow("200, find") << 200 << int(FIND_TAB) << 0 << false;
        QTest::newRow("200, replace") << 200 << int(REPLACE_TAB) << 0 << false;
        QTest::newRow("200, dir find") << 200 << int(DIR_FIND_TAB) << 0 << true;
        QTest::newRow("200, mark") << 200 << int(MARK_TAB) << 0 << true;
        QTest::newRow("241, mark") << 241 << int(MARK_TAB) << 1 << false;
        QTest::newRow("10, find") << 10 << int(FIND_TAB) << 0 << true;
    }

    void selectionTaken()
    {
        QFETCH(int, length);
        QFETCH(int, tab);
        QFETCH(int, result);
        QFETCH(bool, taken);
        open();
        ScintillaEditView* view = newTextDocument(m_window, QByteArray(length, 's'));
        select(view, 0, length);
        // Indexed by the tab's number, so the order has to follow FindTabIndex.
        const char* boxes[] = {"findComboBox", "replaceTextBox", "dirFindWhat", "markTextBox"};
        QCOMPARE(m_window->initFindWindow(FindTabIndex(tab), view, true), result);
        QCOMPARE(box(m_win, boxes[tab])->currentText(), taken ? QString(length, 's') : QString());
    }

    void superBigWindowKeepsTheFindTab()
    {
        FindWin win(nullptr);
        QWidget bigWindow;
        win.setInSuperBigFileMode(&bigWindow);
        QCOMPARE(control<QTabWidget>(&win, "findinfilesTab")->count(), 1);
        QVERIFY(control<QWidget>(&win, "findAllinAllOpen")->isHidden());
        QVERIFY(control<QWidget>(&win, "copyReResultBt")->isHidden());
        // There is no main window to ask for an editor, so the widget handed over has to come back
        // as the current one.
        QCOMPARE(win.autoAdjustCurrentEditWin(), &bigWindow);
    }

    void opacity()
    {
        open();
        auto* enable = control<QGroupBox>(m_win, "isEnableOpaque");
        check(m_win, "alwaysMode");
        enable->setChecked(true);
        // Qt keeps the opacity in steps of 1/255, hence the tolerance; 1.0 is met exactly.
        QVERIFY(qAbs(m_win->windowOpacity() - 0.4) < 0.01);
        enable->setChecked(false);
        QCOMPARE(m_win->windowOpacity(), 1.0);
    }
};

QTEST_MAIN(TstFindWindow)
#include "tst_findwindow.moc"
