// The small windows of the directory compare: the folder-compare options
// page (what it shows and what it stores when it goes), the find-file bar's
// requests, and the suffix group list, two of which may be open at once.
#include "app/settingkeys.h"
#include "app/vlxsetting.h"
#include "compare/dir/comparedirs.h"
#include "compare/dir/dircmpextwin.h"
#include "compare/dir/dirfindfile.h"
#include "compare/dir/filtersuffixwin.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

using namespace testsupport;

namespace {

// Filled by position in the test tables, so the field order is part of the data: {0, 2, 1, 0, ...}
// means hide 0, rule 2, allFiles 1, mode 0. A field moved here silently changes the meaning of
// each such row.
struct Options {
    int hide, rule, allFiles, mode, skipDir, skipExt, skipPrefix;
    QString dirs, exts, prefixes;
};

// These are process-wide statics, so a value stays in force for later pages until it is set again.
// Only the statics change here, not the stored keys.
void setStatics(const Options& o)
{
    CompareDirs::s_compareHideDir = o.hide;
    CompareDirs::s_cmpModeId = o.rule;
    CompareDirs::s_compareAllFiles = o.allFiles;
    CompareDirs::s_compareMode = o.mode;
    CompareDirs::s_isSkipDir = o.skipDir;
    CompareDirs::s_isSkipFile = o.skipExt;
    CompareDirs::s_isSkipNamePrefix = o.skipPrefix;
    CompareDirs::s_skipDirs = o.dirs;
    CompareDirs::s_skipFileExt = o.exts;
    CompareDirs::s_skipNamePrefix = o.prefixes;
}

// The keys the delayed store holds now, as "key=value".
QStringList storedKeys()
{
    // The order of the keys is fixed, which lets optionsPage compare two snapshots index by index.
    QStringList keys;
    for (const QString& key : {CMPHIDEFILE_KEY, QCMPMODE_KEY, CMPALLFILE_KEY, DIRMODE_KEY, ISSKIPDIR_KEY, SKIPDIR_KEY,
                               ISSKIPEXT_KEY, SKIPEXT_KEY, ISSKIPPREFIX_KEY, SKIPPREFIX_KEY})
        keys << key + "=" + VlxSetting::getKeyValueFromDelaySets(key);
    return keys;
}

// Both the object name and the type must match, or the result is null. The callers use the result
// at once, so the names given here have to follow the forms.
template <typename T>
T* child(QWidget* w, const char* name)
{
    return w->findChild<T*>(name);
}

// Types text into the input dialog that Add opens, then confirms it.
void addGroup(FilterSuffixWin* w, const QString& text)
{
    // Set up before the click, because the dialog opens inside click() and an answer made
    // afterwards would come too late.
    ModalAnswer ok("OK", [text](QWidget* dialog) {
        if (auto* input = qobject_cast<QInputDialog*>(dialog))
            input->setTextValue(text);
    });
    child<QPushButton>(w, "pushButton")->click();
}

} // namespace

// Needed for addColumn<Options> and QFETCH to carry the struct in a QVariant. The macro
// specialises a Qt template, so it has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(Options)

class TstDirDialogs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        VlxSetting::init();
        CompareDirs::initStaticMember();
    }

    void cleanupTestCase() { VlxSetting::close(); }

    // The page shows the statics; a page closed untouched writes only where
    // it showed something else than the statics hold.
    void optionsPage_data()
    {
        QTest::addColumn<Options>("statics");
        QTest::addColumn<QStringList>("checked");
        QTest::addColumn<QStringList>("written"); // keys that change when the page goes untouched
        // The base row that the others copy and alter: mode 0 shows as deepMode, rule 2 as
        // modifyTimeRadioButton, allFiles 1 as radioButtonCmpAllFiles. The three skip switches are
        // off although their lists are filled.
        const Options installed{0, 2, 1, 0, 0, 0, 0, ".svn:.vs", ".sln:.vcxproj", "ui_"};
        QTest::newRow("a new installation") << installed
                                            << QStringList{"deepMode", "modifyTimeRadioButton", "radioButtonCmpAllFiles"}
                                            << QStringList{};
        // Each changed field has a widget that can show it: mode 1 is fastMode, rule 4
        // forceHashCmpRadioButton, allFiles 2 radioButtonCmpSupportExtFile, and hide and skipExt
        // are check marks. So nothing differs when the page goes, and nothing is written.
        Options fast = installed;
        fast.mode = 1;
        fast.rule = 4;
        fast.allFiles = 2;
        fast.hide = 1;
        fast.skipExt = 1;
        QTest::newRow("fast by digests")
            << fast
            << QStringList{"fastMode", "forceHashCmpRadioButton", "radioButtonCmpSupportExtFile", "checkBoxCmpHideDir",
                           "skipFileExt"}
            << QStringList{};
        Options outOfRange = installed;
        // No button stands for rule 0, so the page falls back to the one for rule 2. What it shows
        // then differs from the static, and closing it writes 2.
        outOfRange.rule = 0;
        QTest::newRow("a rule out of range") << outOfRange
                                             << QStringList{"deepMode", "modifyTimeRadioButton", "radioButtonCmpAllFiles"}
                                             << QStringList{"qcmpmode=2"};
        Options emptyList = installed;
        // An empty list is replaced by the default folders, and that list is stored even though
        // skipDir itself is 0.
        emptyList.dirs.clear();
        QTest::newRow("an empty skip list") << emptyList
                                            << QStringList{"deepMode", "modifyTimeRadioButton", "radioButtonCmpAllFiles"}
                                            << QStringList{"skipdir=.svn:.vs:debug:Debug:release:Release"};
    }

    void optionsPage()
    {
        QFETCH(Options, statics);
        QFETCH(QStringList, checked);
        QFETCH(QStringList, written);
        // Must come before the page is built, since the page takes its state from the statics.
        setStatics(statics);
        const QStringList before = storedKeys();
        {
            // The page stores its values when it is destroyed, so this scope has to end before the
            // second snapshot is taken.
            DirCmpExtWin page;
            QStringList shown;
            for (QAbstractButton* b : page.findChildren<QAbstractButton*>())
                if (b->isChecked())
                    shown << b->objectName();
            // A QGroupBox is not a QAbstractButton, so the checkable groups need a pass of their
            // own.
            for (QGroupBox* g : page.findChildren<QGroupBox*>())
                if (g->isCheckable() && g->isChecked())
                    shown << g->objectName();
            // findChildren returns the widgets in object tree order, not in the order of the
            // table, so both lists are sorted.
            shown.sort();
            checked.sort();
            QCOMPARE(shown, checked);
            // The extensions are shown as held, whether or not their group is checked.
            QCOMPARE(child<QLineEdit>(&page, "skipFileExts")->text(), statics.exts);
        }
        QStringList changed;
        const QStringList after = storedKeys();
        for (int i = 0; i < after.size(); ++i)
            if (after[i] != before[i])
                changed << after[i];
        QCOMPARE(changed, written);
    }

    // Choices made on the page reach the statics and the store when it goes.
    void optionsPageStores()
    {
        setStatics({0, 2, 1, 0, 0, 0, 0, ".svn:.vs", ".sln:.vcxproj", "ui_"});
        {
            DirCmpExtWin page;
            // Radio buttons exclude each other within their group, so checking this one is enough
            // to leave deepMode.
            child<QRadioButton>(&page, "fastMode")->setChecked(true);
            child<QRadioButton>(&page, "forceHashCmpRadioButton")->setChecked(true);
            child<QGroupBox>(&page, "skipFilePrefix")->setChecked(true);
            child<QLineEdit>(&page, "skipFileNamePrefix")->setText("moc_:");
        }
        // The same mapping as in the table above, read backwards: fastMode gives 1 and
        // forceHashCmpRadioButton gives 4.
        QCOMPARE(CompareDirs::s_compareMode, 1);
        QCOMPARE(CompareDirs::s_cmpModeId, 4);
        QCOMPARE(CompareDirs::s_isSkipNamePrefix, 1);
        QCOMPARE(CompareDirs::s_skipNamePrefix, QString("moc_:"));
        QCOMPARE(VlxSetting::getKeyValueFromDelayNumSets(DIRMODE_KEY, -1), 1);
        QCOMPARE(VlxSetting::getKeyValueFromDelayNumSets(QCMPMODE_KEY, -1), 4);
        QCOMPARE(VlxSetting::getKeyValueFromDelaySets(SKIPPREFIX_KEY), QString("moc_:"));
        // The statics outlive the page, so the changed values are taken back for whatever runs
        // next.
        setStatics({0, 2, 1, 0, 0, 0, 0, ".svn:.vs", ".sln:.vcxproj", "ui_"});
    }

    // The find bar's requests: the screen side, the trimmed name, the flags.
    void findBar()
    {
        // Side 1 is the right one, which the checked radio button confirms; side 0 is the left.
        DirFindFile bar(1);
        QSignalSpy requests(&bar, &DirFindFile::signFindFile);
        QVERIFY(child<QRadioButton>(&bar, "findRightRadioButton")->isChecked());
        auto* name = child<QLineEdit>(&bar, "fileNameLineEdit");
        name->setText("  main.cpp ");
        QTest::keyClick(name, Qt::Key_Return);
        child<QCheckBox>(&bar, "caseSensitiveCheckBox")->setChecked(false);
        child<QCheckBox>(&bar, "wholeWordCheckBox")->setChecked(true);
        child<QRadioButton>(&bar, "findLeftRadioButton")->setChecked(true);
        child<QPushButton>(&bar, "pushPrevButton")->click();
        QCOMPARE(requests.count(), 2);
        // The arguments are side, direction, name, case sensitive and whole word. Return searches
        // forward (1) with the initial flags true and false; the previous button searches backward
        // (0) with the flags as changed in between.
        QCOMPARE(requests[0], (QList<QVariant>{1, 1, "main.cpp", true, false}));
        QCOMPARE(requests[1], (QList<QVariant>{0, 0, "main.cpp", false, true}));
        bar.show();
        child<QPushButton>(&bar, "pushCloseButton")->click();
        QVERIFY(bar.isHidden());
    }

    // Adds and deletes are announced at once; the list holds 15 groups at most;
    // blank input adds nothing; an untouched list stores nothing.
    void suffixList()
    {
        QStringList none;
        // Starting from an empty stored list, a window that wrote its own list on closing would
        // leave "c|h" behind.
        VlxSetting::updataKeyValueStringListFromDelay(FILTERSUFFIX_KEY, none);
        {
            FilterSuffixWin untouched;
            untouched.setInitShowList({"c|h"});
        }
        // Filled beforehand, so that an empty result shows the read replaced the content.
        QStringList stored{"untouched"};
        VlxSetting::getKeyValueStringListFromDelay(FILTERSUFFIX_KEY, stored);
        QVERIFY(stored.isEmpty());

        FilterSuffixWin list;
        QSignalSpy changes(&list, &FilterSuffixWin::s_fresh);
        QStringList groups;
        // Fourteen groups are one short of the limit: the next valid add makes 15, and the one
        // after it must be refused.
        for (int i = 0; i < 14; ++i)
            groups << QString("g%1").arg(i);
        list.setInitShowList(groups);
        addGroup(&list, "   ");
        QCOMPARE(changes.count(), 0);
        addGroup(&list, " cpp|h ");
        // The first argument is 0 for an add and 1 for a delete. takeFirst also removes the
        // signal, so each later count covers new ones only.
        QCOMPARE(changes.takeFirst(), (QList<QVariant>{0, "cpp|h"}));
        {
            // With 15 groups Add brings up a message in place of the input dialog, so a plain OK
            // is the answer here.
            ModalAnswer ok("OK");
            child<QPushButton>(&list, "pushButton")->click();
            QVERIFY(ok.seenText().contains("Up to 15 items, please delete them first!"));
        }
        QCOMPARE(changes.count(), 0);
        auto* entries = child<QListWidget>(&list, "listWidget");
        // Delete works on the current row, so g0 goes and 14 of the 15 groups remain.
        entries->setCurrentRow(0);
        child<QPushButton>(&list, "pushButton_2")->click();
        QCOMPARE(changes.takeFirst(), (QList<QVariant>{1, "g0"}));
        QCOMPARE(entries->count(), 14);
    }

    // Two lists open at once: each applies its own changes to what is stored
    // when it goes, so neither loses the other's.
    void twoSuffixLists()
    {
        QStringList start{"c|h", "py"};
        VlxSetting::updataKeyValueStringListFromDelay(FILTERSUFFIX_KEY, start);
        // Created with new so that the deletes below decide which window stores first.
        auto* first = new FilterSuffixWin;
        auto* second = new FilterSuffixWin;
        first->setInitShowList(start);
        second->setInitShowList(start);
        addGroup(first, "txt");
        child<QListWidget>(second, "listWidget")->setCurrentRow(1);
        child<QPushButton>(second, "pushButton_2")->click();
        addGroup(second, "md");
        // The first window adds txt to the stored c|h, py. The second then takes py out and adds
        // md, which gives c|h, txt, md. Had it stored its own view instead, c|h, md would remain
        // and txt would be lost.
        delete first;
        delete second;
        QStringList stored;
        VlxSetting::getKeyValueStringListFromDelay(FILTERSUFFIX_KEY, stored);
        QCOMPARE(stored, (QStringList{"c|h", "txt", "md"}));
    }
};

QTEST_MAIN(TstDirDialogs)
#include "tst_dirdialogs.moc"
