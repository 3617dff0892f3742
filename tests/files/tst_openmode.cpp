// The open-mode dialog and the encoding picker: the result codes of every way
// out, the modes the dialog offers, the file it asks for when opened from the
// menu, and the encodings the picker hands back.
#include "app/settingkeys.h"
#include "app/vlxsetting.h"
#include "files/bigfilemessage.h"
#include "files/encodeselect.h"
#include "mainwindow/mwvellox.h"
#include "testsupport.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

using testsupport::ModalAnswer;

// Runs the dialog; act does what the user does once it shows.
static int runDialog(QDialog& dialog, const std::function<void(QDialog&)>& act)
{
    // Queued before exec, which blocks: the timer fires once the dialog's own event loop runs.
    // With the dialog as context the call is dropped if the dialog goes first.
    QTimer::singleShot(0, &dialog, [&dialog, act] { act(dialog); });
    return dialog.exec();
}

// The button is looked up by its object name, which must exist in the dialog because the result is
// used at once.
static void click(QDialog& dialog, const char* button)
{
    dialog.findChild<QPushButton*>(button)->click();
}

// Returns the object name of the first checked button, or an empty string when none is checked.
static QString checkedMode(BigFileMessage& dialog)
{
    for (QRadioButton* radio : dialog.findChildren<QRadioButton*>())
        if (radio->isChecked())
            return radio->objectName();
    return QString();
}

class TstOpenMode : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        // The settings must be open before the tests run, as the menu test stores the last
        // directory in them; cleanupTestCase closes them after the last test.
        VlxSetting::init();
        QVERIFY(m_dir.isValid());
    }

    void cleanupTestCase()
    {
        VlxSetting::close();
    }

    // OK gives the number of the chosen mode. The ways out without a choice stay apart: -1 for the
    // cancel button, 0 for closing the window or Escape.
    void openModeResults_data()
    {
        QTest::addColumn<int>("defMode");
        QTest::addColumn<int>("disabled");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("result");
        QTest::newRow("quick text preselected") << 0 << 0 << "ok" << 6;
        QTest::newRow("text") << 1 << 0 << "ok" << 1;
        QTest::newRow("blocks") << 2 << 0 << "ok" << 2;
        QTest::newRow("super big") << 3 << 0 << "ok" << 3;
        QTest::newRow("hex") << 5 << 0 << "ok" << 5;
        QTest::newRow("quick text asked for keeps quick text") << 6 << 0 << "ok" << 6;
        // No button stands for 4, so the dialog keeps quick text checked and OK gives 6.
        QTest::newRow("4 is no mode") << 4 << 0 << "ok" << 6;
        QTest::newRow("text withdrawn") << 0 << 1 << "ok" << 6;
        QTest::newRow("cancel") << 2 << 0 << "cancel" << -1;
        QTest::newRow("window closed") << 2 << 0 << "close" << 0;
        QTest::newRow("escape") << 5 << 0 << "escape" << 0;
    }

    void openModeResults()
    {
        QFETCH(int, defMode);
        QFETCH(int, disabled);
        QFETCH(QString, action);
        QFETCH(int, result);

        BigFileMessage dialog(0);
        QCOMPARE(dialog.findChild<QPushButton*>("okBt")->text(), QString("Ok"));
        // With 0 the setter is not called at all, so that row shows what the constructor
        // preselects.
        if (defMode)
            dialog.setDefOpenMode(VlxDocType(defMode));
        if (disabled) {
            dialog.setModeDisable(VlxDocType(disabled));
            QVERIFY(!dialog.findChild<QRadioButton*>("textMode")->isEnabled());
        }
        const int got = runDialog(dialog, [action](QDialog& d) {
            if (action == "ok")
                click(d, "okBt");
            else if (action == "cancel")
                click(d, "cancelBt");
            else if (action == "close")
                d.close();
            else
                QTest::keyClick(&d, Qt::Key_Escape);
        });
        QCOMPARE(got, result);
        // Built with 0, the dialog never asks for a file, whichever way it ends.
        QVERIFY(dialog.getSelectOpenFile().isEmpty());
    }

    void withdrawnModes()
    {
        BigFileMessage dialog(0);
        const QStringList names = {"textMode", "bigTextMode", "suberBigTextWriteMode", "hexMode", "quickBigTextMode"};
        const int modes[] = {1, 2, 3, 5, 6};
        // 4 has no button, so withdrawing it must leave all five usable.
        dialog.setModeDisable(VlxDocType(4));
        for (const QString& name : names)
            QVERIFY(dialog.findChild<QRadioButton*>(name)->isEnabled());
        // Works down to the last one, so the dialog also has to cope with having no mode left.
        for (int i = 0; i < names.size(); ++i) {
            dialog.setModeDisable(VlxDocType(modes[i]));
            QVERIFY2(!dialog.findChild<QRadioButton*>(names[i])->isEnabled(), qPrintable(names[i]));
        }
    }

    // From the menu: OK asks for the file; a cancelled file dialog leaves the
    // open-mode dialog as it was, two chosen files keep the first.
    void modeFromMenuAsksForFile()
    {
        const QString first = m_dir.filePath("a.txt");
        const QString second = m_dir.filePath("b.txt");
        QVERIFY(testsupport::writeBytes(first, "a"));
        QVERIFY(testsupport::writeBytes(second, "b"));
        // With the static path empty, the file dialog's start directory has to come from the
        // LASTDIR_KEY setting stored next.
        MwVellox::s_lastOpenDirPath.clear();
        VlxSetting::updataKeyValueFromDelaySets(LASTDIR_KEY, m_dir.path());

        BigFileMessage dialog(1);
        QCOMPARE(dialog.findChild<QPushButton*>("okBt")->text(), QString("Open File"));
        dialog.setTip("big.log is 5000 MiB");
        dialog.setDefOpenMode(BIG_TEXT_BLOCK_TYPE);

        QString startedIn;
        // The answerers are made at different times but must live until the dialog has returned,
        // so their owners are declared out here.
        std::unique_ptr<ModalAnswer> pick, again, choose;
        // The path through the dialogs: the first click opens the file dialog, which pick cancels;
        // the open-mode dialog is in front again and again presses its button; choose then answers
        // the second file dialog.
        again.reset(new ModalAnswer("Open File", [&](QWidget*) {
            // Made only at this point, after the first file dialog is gone, so that it is the
            // second one it answers.
            choose.reset(new ModalAnswer("Open", [&](QWidget* files) {
                // Several names, each in quotes, are how Qt's file dialog takes more than one
                // file. They have no directory, so they are resolved in the one the dialog shows.
                files->findChild<QLineEdit*>("fileNameEdit")->setText("\"a.txt\" \"b.txt\"");
            }));
        }));
        pick.reset(new ModalAnswer("Cancel", [&](QWidget* files) {
            startedIn = static_cast<QFileDialog*>(files)->directory().absolutePath();
        }));
        const int got = runDialog(dialog, [](QDialog& d) { click(d, "okBt"); });

        QVERIFY(pick->answered());
        QCOMPARE(startedIn, QDir(m_dir.path()).absolutePath());
        QVERIFY(again->answered());
        QVERIFY(choose && choose->answered());
        QCOMPARE(got, 2);
        QCOMPARE(dialog.getSelectOpenFile(), first);
        // The last-path variable holds the chosen file's full path, not just its directory.
        QCOMPARE(MwVellox::s_lastOpenDirPath, first);
        // The tip and the checked mode were set before the cancelled file dialog and have to
        // outlive it.
        QCOMPARE(dialog.findChild<QLabel*>("label")->text(), QString("big.log is 5000 MiB"));
        QCOMPARE(checkedMode(dialog), QString("bigTextMode"));
    }

    void encodingList()
    {
        // -1 matches no encoding, so no row is current at the start.
        EncodeSelect picker(nullptr, -1);
        auto* tree = picker.findChild<QTreeWidget*>("treeWidget");
        QStringList rows;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = tree->topLevelItem(i);
            // The encoding's number is kept as user data on the second column, while the first
            // shows the name.
            rows << QString("%1=%2").arg(item->text(0)).arg(item->data(1, Qt::UserRole).toInt());
        }
        // The order is that of the list on screen, not of the numbers. 12 and -2 do not occur,
        // which pickerResults relies on for its rows without a preselection.
        QCOMPARE(rows, QStringList({"GBK=4", "UTF8=0", "UTF8-BOM=1", "UTF16-BE=3", "UTF16-LE=2", "Big5=11",
                                    "KOI8-R=8", "EUC-KR=7", "EUC-JP=5", "Shift-JIS=6", "WINDOWS1250=13",
                                    "IBM866=14"}));
        QCOMPARE(tree->topLevelItem(0)->text(1), Encode::getCodeCommentNameById(GBK));
        QVERIFY(tree->topLevelItem(1)->text(1).isEmpty());
        QVERIFY(!tree->currentItem());
    }

    // OK returns the encoding's number plus one: UTF8 is 0 and gives 1, GBK is 4 and gives 5.
    // Without the shift UTF8 could not be told from a closed window, which gives 0. OK with no row
    // chosen gives -1, like cancel.
    void pickerResults_data()
    {
        QTest::addColumn<int>("preselect");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("current");
        QTest::addColumn<int>("result");
        QTest::newRow("UTF16-LE preselected") << 2 << "ok" << "UTF16-LE" << 3;
        QTest::newRow("UTF8 is code 0, result 1") << 0 << "ok" << "UTF8" << 1;
        QTest::newRow("not in the list: 12") << 12 << "ok" << "" << -1;
        QTest::newRow("not in the list: -2") << -2 << "ok" << "" << -1;
        QTest::newRow("double click GBK") << -1 << "double click" << "" << 5;
        QTest::newRow("cancel") << 2 << "cancel" << "UTF16-LE" << -1;
        QTest::newRow("window closed") << 2 << "close" << "UTF16-LE" << 0;
    }

    void pickerResults()
    {
        QFETCH(int, preselect);
        QFETCH(QString, action);
        QFETCH(QString, current);
        QFETCH(int, result);

        // Made with new because WA_DeleteOnClose has it delete itself; on the stack it would be
        // destroyed twice.
        auto* picker = new EncodeSelect(nullptr, preselect);
        picker->setAttribute(Qt::WA_DeleteOnClose);
        // Becomes null when the picker is deleted, which is how the end of the test sees the
        // deletion.
        QPointer<EncodeSelect> guard(picker);
        auto* tree = picker->findChild<QTreeWidget*>("treeWidget");
        QCOMPARE(tree->currentItem() ? tree->currentItem()->text(0) : QString(), current);
        QVERIFY(!(picker->windowFlags() & Qt::WindowContextHelpButtonHint));

        const int got = runDialog(*picker, [action, tree](QDialog& d) {
            if (action == "ok") {
                click(d, "okBt");
            } else if (action == "cancel") {
                click(d, "cancelBt");
            } else if (action == "close") {
                d.close();
            } else {
                // The first row is GBK, hence the expected 5. Its rectangle is in viewport
                // coordinates, so the mouse events go to the viewport and not to the tree.
                const QRect row = tree->visualItemRect(tree->topLevelItem(0));
                // The window system's order: the second press comes before the double click.
                for (int i = 0; i < 2; ++i) {
                    QTest::mousePress(tree->viewport(), Qt::LeftButton, {}, row.center());
                    if (i == 0)
                        QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, row.center());
                }
                QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, row.center());
            }
        });
        QCOMPARE(got, result);
        // The callers' way: deleted on close, whichever way it ended.
        QTRY_VERIFY(!guard);
    }
};

QTEST_MAIN(TstOpenMode)
#include "tst_openmode.moc"
