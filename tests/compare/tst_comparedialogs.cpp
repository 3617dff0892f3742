// The small dialogs of the text compare window (rule, pull open, go to line),
// the encoding boxes' entries for every code, and the zoom of the panes.
#include "app/settingkeys.h"
#include "app/vlxsetting.h"
#include "compare/text/alignwin.h"
#include "compare/text/filecmprulewin.h"
#include "compare/text/gotolinewin.h"
#include "comparewindow.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

using namespace comparewindow;

// Each test runs once for every row its _data partner adds: the row's columns are fetched by name,
// a dialog or window is driven through its slots, fields or buttons, and the outcome is compared
// with the expected columns. The dialogs are judged by the signals they send, the zoom by the
// window's value, its left pane and the stored setting. Settings are opened before the first test
// and closed after the last, because the zoom test writes and reads them. Registering CODE_ID as a
// metatype lets it be a column type.
Q_DECLARE_METATYPE(CODE_ID)

class TestCompareDialogs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { VlxSetting::init(); }
    void cleanupTestCase() { VlxSetting::close(); }
    void ruleDialog_data();
    void ruleDialog();
    void pullOpenRange_data();
    void pullOpenRange();
    void goToLine_data();
    void goToLine();
    void boxEntryOfACode_data();
    void boxEntryOfACode();
    void zoomBounds_data();
    void zoomBounds();
};

void TestCompareDialogs::ruleDialog_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("blank");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("sentLevel");
    // The dialog is given 60 but sends 50, so what it sends is the entry it shows, not the number
    // it was built with; 90 and 70 come back as given.
    QTest::newRow("level 60 shows 50%") << 0 << true << 60 << 50;
    QTest::newRow("mode 2, blank lines off") << 2 << false << 90 << 90;
    QTest::newRow("mode 1, 70%") << 1 << true << 70 << 70;
}

// Applied unchanged, the dialog sends what it showed.
void TestCompareDialogs::ruleDialog()
{
    QFETCH(int, mode);
    QFETCH(bool, blank);
    QFETCH(int, level);
    QFETCH(int, sentLevel);
    FileCmpRuleWin rule(mode, blank, level);
    // The spy must be connected before slot_apply, and the count is read straight after it without
    // running an event loop.
    QSignalSpy sent(&rule, &FileCmpRuleWin::sign_cmpModeChange);
    rule.slot_apply();
    QCOMPARE(sent.count(), 1);
    QCOMPARE(sent.first().at(0).toInt(), mode);
    QCOMPARE(sent.first().at(1).toBool(), blank);
    QCOMPARE(sent.first().at(2).toInt(), sentLevel);
}

void TestCompareDialogs::pullOpenRange_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("rightOnTop");
    QTest::addColumn<QString>("sent");  // "top:first:last", or empty for nothing
    // Typed lines count from 1 and sent rows from 0, so 5 to 5 becomes 4:4. The first number is 1
    // when the right side goes on top, else 0.
    QTest::newRow("one line") << "5" << "5" << false << "0:4:4";
    QTest::newRow("right on top") << "2" << "7" << true << "1:1:6";
    QTest::newRow("end before start") << "6" << "5" << false << "";
    QTest::newRow("start 0") << "0" << "5" << false << "";
    QTest::newRow("not a number") << "x" << "5" << false << "";
}

void TestCompareDialogs::pullOpenRange()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(bool, rightOnTop);
    QFETCH(QString, sent);
    AlignWin align;
    align.findChild<QLineEdit*>("leftStart")->setText(start);
    align.findChild<QLineEdit*>("leftEnd")->setText(end);
    align.findChild<QCheckBox*>("rightOnTop")->setChecked(rightOnTop);
    QSignalSpy spy(&align, &AlignWin::alignLine);
    align.slot_ok();
    // A refused range must send nothing at all; the check below then skips reading a first signal
    // that does not exist.
    QCOMPARE(spy.isEmpty(), sent.isEmpty());
    if (!spy.isEmpty())
        QCOMPARE(QString("%1:%2:%3").arg(spy[0][0].toInt()).arg(spy[0][1].toInt()).arg(spy[0][2].toInt()), sent);
}

void TestCompareDialogs::goToLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("sent");
    QTest::newRow("line 1 right") << "1" << true << "1:0";
    QTest::newRow("line 12 left") << "12" << false << "0:11";
    QTest::newRow("line 0") << "0" << false << "";
    QTest::newRow("empty") << "" << false << "";
}

void TestCompareDialogs::goToLine()
{
    QFETCH(QString, line);
    QFETCH(bool, right);
    QFETCH(QString, sent);
    GoToLineWin go;
    // A field gets the keyboard focus only in a visible window, so the dialog is shown before
    // setFocus.
    go.show();
    go.findChild<QRadioButton*>(right ? "radioButton_2" : "radioButton")->setChecked(true);
    QSignalSpy spy(&go, &GoToLineWin::sign_gotoLine);
    auto* field = go.findChild<QLineEdit*>("lineEditNum");
    field->setText(line);
    field->setFocus();
    // Leaving the field ends its edit; Ok after it sends nothing a second time.
    QTest::keyClick(field, Qt::Key_Return);
    go.findChild<QPushButton*>("pushButton")->click();
    QCOMPARE(spy.count(), sent.isEmpty() ? 0 : 1);
    if (!spy.isEmpty())
        QCOMPARE(QString("%1:%2").arg(spy[0][0].toInt()).arg(spy[0][1].toInt()), sent);
}

void TestCompareDialogs::boxEntryOfACode_data()
{
    QTest::addColumn<CODE_ID>("code");
    QTest::addColumn<int>("index");
    QTest::addColumn<CODE_ID>("back");  // the code the entry stands for
    QTest::newRow("UTF-8") << UTF8_NOBOM << 0 << UTF8_NOBOM;
    QTest::newRow("BIG5") << BIG5 << 11 << BIG5;
    QTest::newRow("Windows-1250") << WINDOWS_1250 << 12 << WINDOWS_1250;
    // Codes without an entry of their own show "UNKNOWN" and are saved in their own encoding.
    QTest::newRow("UTF-16LE without a mark") << UNICODE_LE_NOBOM << 13 << CODE_DETECT;
    QTest::newRow("IBM 866") << IBM_866 << 13 << CODE_DETECT;
    QTest::newRow("unknown") << CODE_UNKNOWN << 13 << CODE_DETECT;
    QTest::newRow("detect") << CODE_DETECT << 13 << CODE_DETECT;
    // A value streamed into a row must have exactly the column's type, hence the cast.
    QTest::newRow("unreadable") << CODE_ID(CODE_UNREADABLE) << 13 << CODE_DETECT;
}

void TestCompareDialogs::boxEntryOfACode()
{
    QFETCH(CODE_ID, code);
    QFETCH(int, index);
    QFETCH(CODE_ID, back);
    // The two directions are not inverses: five different codes give entry 13, and entry 13 gives
    // back only CODE_DETECT.
    QCOMPARE(CompareWin::getIndexFromCode(code), index);
    QCOMPARE(CompareWin::getCodeFromIndex(index), back);
}

void TestCompareDialogs::zoomBounds_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("afterIn");
    QTest::addColumn<int>("afterOut");
    // Zoom in stops at 300, while zoom out takes 300 to 290 but leaves 50 and 70 as they are.
    QTest::newRow("310 starts at 300") << 310 << 300 << 300 << 290;
    QTest::newRow("50 is kept") << 50 << 50 << 60 << 50;
    QTest::newRow("70") << 70 << 70 << 80 << 70;
}

void TestCompareDialogs::zoomBounds()
{
    QFETCH(int, stored);
    QFETCH(int, start);
    QFETCH(int, afterIn);
    QFETCH(int, afterOut);
    // Stored before the window is built, since the constructor takes its starting zoom from this
    // setting.
    VlxSetting::updataKeyValueFromDelayNumSets(CMPZOOM_KEY, stored);
    {
        Window w(new CompareWin(nullptr));
        QCOMPARE(w->m_zoomValue, start);
        // Scintilla's zoom is an offset from the normal size, one step per 10 percent: 300 gives
        // 20, 50 gives -5.
        QCOMPARE(int(pane(w.get(), 0)->execute(QsciScintillaBase::SCI_GETZOOM)), (start - 100) / 10);
        w->slot_zoomin();
        QCOMPARE(w->m_zoomValue, afterIn);
    }
    // Zooming in may have changed the setting, so it is put back and the second window starts from
    // the same value as the first.
    VlxSetting::updataKeyValueFromDelayNumSets(CMPZOOM_KEY, stored);
    Window w(new CompareWin(nullptr));
    w->slot_zoomout();
    QCOMPARE(w->m_zoomValue, afterOut);
    // A zoom out that changes nothing leaves the setting as stored, 50 for 50; one that takes
    // effect writes the new value, 290 in place of 310.
    QCOMPARE(VlxSetting::getKeyValueFromDelayNumSets(CMPZOOM_KEY, 100), afterOut == start ? stored : afterOut);
}

QTEST_MAIN(TestCompareDialogs)
#include "tst_comparedialogs.moc"
