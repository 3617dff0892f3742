// The binary compare window: its range and rule dialogs, styled dumps with
// addresses, the equal count of the longest common subsequence against
// diff --minimal, files just over 10 MiB in each mode, pages before any
// range, a file cut short between ranges, cancel, swap, drops and the stored
// settings.
#include "app/progresswin.h"
#include "app/settingkeys.h"
#include "app/vlxsetting.h"
#include "compare/hex/comparehexwin.h"
#include "compare/hex/hexcmprangewin.h"
#include "compare/hex/hexrulewin.h"
#include "compare/panes/qscidisplaywindow.h"
#include "testsupport.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace testsupport;
using Base = QsciScintillaBase;

namespace {

// The same seed gives the same bytes, so a failing compare can be repeated exactly.
QByteArray randomBytes(int size, quint32 seed)
{
    QRandomGenerator gen(seed);
    QByteArray b(size, Qt::Uninitialized);
    for (char& c : b)
        c = char(gen.bounded(256));
    return b;
}

// Some bytes changed, removed and inserted, so that the sides do not line up.
QByteArray edited(QByteArray b, quint32 seed)
{
    // The 20 passes make 7 flips, 7 removals and 6 insertions, the last two of 1 to 5 bytes each.
    // The result can thus be longer than the input, by up to 23 bytes. The input must not be
    // empty, as a position is drawn from its size.
    QRandomGenerator gen(seed);
    for (int i = 0; i < 20; ++i) {
        // Drawn from the current size in each pass, because the removals and insertions change it.
        const int at = gen.bounded(b.size());
        switch (i % 3) {
        case 0:
            // Inverting all bits is sure to change the byte, while a random replacement could hit
            // the old value.
            b[at] = char(~b[at]);
            break;
        case 1:
            b.remove(at, 1 + gen.bounded(5));
            break;
        default:
            b.insert(at, randomBytes(1 + gen.bounded(5), seed + i));
        }
    }
    return b;
}

// Looks for the text on the button and not for its object name; null if no button carries that
// text.
QToolButton* tool(CompareHexWin& win, const QString& text)
{
    for (QToolButton* b : win.findChildren<QToolButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

// A compare counts as running while the window has a ProgressWin child. With no such child this
// returns true at once, so it does not prove that a compare ever started.
bool finished(CompareHexWin& win)
{
    return waitFor([&] { return !win.findChild<ProgressWin*>(); }, 60000);
}

QsciDisplayWindow* pane(CompareHexWin& win, const char* name)
{
    return win.findChild<QsciDisplayWindow*>(name);
}

// The message copies the label into the buffer and returns its length, by which the result is cut.
// The 32 bytes leave ample room for the eight digits of an offset.
QString marginText(QsciDisplayWindow* pane, int line)
{
    QByteArray text(32, '\0');
    const long n = pane->execute(Base::SCI_MARGINGETTEXT, ulong(line), long(text.data()));
    return QString::fromLatin1(text.constData(), int(n));
}

// The info report's text.
QString report(CompareHexWin& win)
{
    // Waits for the report before the click that opens it. When no report appears the result is an
    // empty string, and the text checks of the callers fail.
    ModalAnswer ok("OK");
    tool(win, "info")->click();
    return ok.answered() ? ok.seenText() : QString();
}

} // namespace

// All tests share one temporary folder, so each uses file names of its own; the rows of one test
// write the same files anew.
class TstCompareHexWin : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // QVERIFY returns without a value and so cannot be used in a function that returns a string;
    // qFatal ends the run instead.
    QString make(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        if (!writeBytes(path, bytes))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    // Only the size is set and nothing is written. The file reads as zeros, so two such files are
    // equal wherever both have bytes, and large sizes cost little time.
    QString sparse(const QString& name, qint64 size)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || !f.resize(size))
            qFatal("cannot make %s", qPrintable(path));
        return path;
    }

    // Call this before building a window, which reads both values in its constructor. Mode 0
    // compares by the longest common subsequence, mode 1 byte by byte.
    void setMode(int mode, int highlight = 1)
    {
        VlxSetting::updataKeyValueFromNumSets(HEXMODE_KEY, mode);
        VlxSetting::updataKeyValueFromNumSets(HEXHIGH_KEY, highlight);
    }

private slots:
    void initTestCase()
    {
        VlxSetting::init();
        QVERIFY(m_dir.isValid());
    }

    void cleanupTestCase()
    {
        VlxSetting::close();
    }

    void rangeDialog_data()
    {
        // An empty entry leaves the field as it is, while a single blank means that the field is
        // to be emptied. A short list leaves the remaining fields alone.
        QTest::addColumn<QStringList>("typed"); // left start, left length, right start, right length
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<QString>("range");
        QTest::newRow("defaults") << QStringList() << false << "0 10240 0 10240";
        // The typed length is cut to 10 * 1024 * 1024 = 10485760. The right side was not touched,
        // so it carries the values of the left.
        QTest::newRow("capped length") << QStringList{"100", "99999999", "", ""} << false << "100 10485760 100 10485760";
        // The right fields are typed after the left ones, so their own values stand.
        QTest::newRow("right edited after")
            << QStringList{"7", "300", "9", "400"} << false << "7 300 9 400";
        // A rejected value yields start -1 and length 0 for both sides, even if just one field was
        // bad.
        QTest::newRow("signed start") << QStringList{"+1", "", "", ""} << true << "-1 0 -1 0";
        QTest::newRow("letter") << QStringList{"", "", "12a", ""} << true << "-1 0 -1 0";
        QTest::newRow("zero length") << QStringList{"", "0", "", ""} << true << "-1 0 -1 0";
        QTest::newRow("empty start") << QStringList{"", "", " ", ""} << true << "-1 0 -1 0";
    }

    // Left fields are copied to the right ones while typing; bad values warn.
    void rangeDialog()
    {
        QFETCH(QStringList, typed);
        QFETCH(bool, cancelled);
        QFETCH(QString, range);
        HexCmpRangeWin dialog;
        const char* fields[] = {"leftStartPos", "leftCmpLens", "rightStartPos", "rightCmpLens"};
        for (int i = 0; i < typed.size(); ++i) {
            if (typed.at(i).isEmpty())
                continue;
            auto* field = dialog.findChild<QLineEdit*>(fields[i]);
            field->clear();
            QTest::keyClicks(field, typed.at(i).trimmed().isEmpty() ? QString() : typed.at(i));
            if (typed.at(i).trimmed().isEmpty())
                field->setText(QString());
        }
        // value(0) gives an empty string for the empty list of the first row, where at(0) would
        // assert.
        if (typed.value(0) == "100")
            QCOMPARE(dialog.findChild<QLineEdit*>("rightStartPos")->text(), QString("100"));
        dialog.findChild<QPushButton*>("okBt")->click();
        bool gotCancelled = false;
        // No expected range contains a 5, so an output that getRange leaves unset shows up in the
        // comparison.
        qint64 leftStart = 5;
        qint64 rightStart = 5;
        int leftLength = 5;
        int rightLength = 5;
        // Created after the OK click and before getRange, because it is getRange that checks the
        // fields and warns.
        ModalAnswer warning("OK");
        dialog.getRange(gotCancelled, leftStart, leftLength, rightStart, rightLength);
        QCOMPARE(gotCancelled, cancelled);
        QCOMPARE(QString("%1 %2 %3 %4").arg(leftStart).arg(leftLength).arg(rightStart).arg(rightLength), range);
        // The warning appears exactly when the range is refused, and a valid range brings none.
        QCOMPARE(warning.answered(), cancelled);
        if (cancelled)
            QVERIFY(warning.seenText().contains("StartPos or cmpare lens value error."));
    }

    void rangeDialogClosed()
    {
        HexCmpRangeWin dialog;
        dialog.show();
        dialog.close();
        bool cancelled = false;
        qint64 start = 5;
        int length = 5;
        // One start and one length stand in for both sides. Unlike a bad value, which sets -1 and
        // 0, closing the dialog leaves the start as the caller had it.
        dialog.getRange(cancelled, start, length, start, length);
        QVERIFY(cancelled);
        QCOMPARE(start, qint64(5));
    }

    void ruleDialog()
    {
        // The arguments are the mode and the highlight option; 1 and 1 check the byte mode button
        // and the box.
        HexRuleWin rule(1, 1);
        QSignalSpy changes(&rule, &HexRuleWin::modeChange);
        QVERIFY(rule.findChild<QRadioButton*>("byteCmpMode")->isChecked());
        QVERIFY(rule.findChild<QCheckBox*>("hightlightBack")->isChecked());
        rule.show();
        rule.findChild<QPushButton*>("okBt")->click();
        // OK without a change emits nothing, so no compare needs to follow from it.
        QCOMPARE(changes.count(), 0);
        rule.findChild<QCheckBox*>("hightlightBack")->setChecked(false);
        rule.findChild<QPushButton*>("okBt")->click();
        QCOMPARE(changes.count(), 1);
        // The signal carries both values, the unchanged mode 1 along with the new highlight 0.
        QCOMPARE(changes.at(0), (QVariantList{1, 0}));
    }

    // Byte by byte: exact dumps, the differing pairs in style 1, their
    // characters in style 2, every line labelled with its offset.
    void styledDumps()
    {
        setMode(1);
        QByteArray left = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        QByteArray right = left;
        // Offset 2 is a lone difference. Offsets 15 and 16 lie on either side of a line end, as a
        // dump line holds 16 bytes, so that run crosses from the first line into the second.
        right[2] = 'c';
        right[15] = 'p';
        right[16] = 'q';
        right.append("++");
        CompareHexWin win(make("l.bin", left), make("r.bin", right), nullptr);
        win.slot_doCmp();
        QVERIFY(finished(win));
        QsciDisplayWindow* l = pane(win, "leftSrc");
        QsciDisplayWindow* r = pane(win, "rightSrc");
        // A line is 16 * 3 = 48 characters of hex, 16 characters of text and the line end of 2,
        // together 66. Bytes missing at the end appear as "--" and as a blank in the text.
        const QString leftWant = "41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50 ABCDEFGHIJKLMNOP\r\n"
                                 "51 52 53 54 55 56 57 58 59 5A -- -- -- -- -- -- QRSTUVWXYZ      \r\n";
        const QString rightWant = "41 42 63 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 70 ABcDEFGHIJKLMNOp\r\n"
                                  "71 52 53 54 55 56 57 58 59 5A 2B 2B -- -- -- -- qRSTUVWXYZ++    \r\n";
        QCOMPARE(l->text(), leftWant);
        QCOMPARE(r->text(), rightWant);
        // Each byte takes three positions, so position 6 is byte 2, which differs, and position 3
        // is byte 1, which does not.
        QCOMPARE(r->execute(Base::SCI_GETSTYLEAT, 6), 1L);
        QCOMPARE(r->execute(Base::SCI_GETSTYLEAT, 3), 0L);
        // Unequal bytes differ in colour only.
        for (int style : {1, 2})
            QCOMPARE(r->execute(Base::SCI_STYLEGETSIZE, ulong(style)), r->execute(Base::SCI_STYLEGETSIZE, Base::STYLE_DEFAULT));
        // Position 45 is byte 15, at 15 * 3.
        QCOMPARE(r->execute(Base::SCI_GETSTYLEAT, 45), 1L);
        // Position 66 starts the second line and is byte 16, the other half of the run.
        QCOMPARE(r->execute(Base::SCI_GETSTYLEAT, 66), 1L);
        QCOMPARE(r->execute(Base::SCI_GETSTYLEAT, 66 + 3), 0L);
        // Position 33 of the second line is its byte 11, offset 27 in the file. The left side ends
        // at 26 bytes, so a byte without a partner counts as different.
        QCOMPARE(r->execute(Base::SCI_GETSTYLEAT, 66 + 33), 1L);
        // A run over a line end takes in the characters of the line it leaves.
        QCOMPARE(r->execute(Base::SCI_GETSTYLEAT, 48 + 2), 2L);
        // The labels are hexadecimal offsets: the second line starts at byte 16, shown as
        // 00000010.
        QCOMPARE(QStringList({marginText(l, 0), marginText(r, 1)}), (QStringList{"00000000", "00000010"}));
        QVERIFY(l->isReadOnly() && r->isReadOnly());
        // Of the 26 offsets that both sides have, 3 differ, which leaves 23; the two appended
        // bytes do not count.
        QVERIFY(report(win).contains("Left size 26 byte, right size 28 byte \nEqual content size 23"));
    }

    void lcsEqualCount_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("3000 bytes") << 3000;
        QTest::newRow("16383 bytes") << 16383;
    }

    // The equal count is the length of the longest common subsequence.
    void lcsEqualCount()
    {
        QFETCH(int, size);
        setMode(0);
        const QByteArray left = randomBytes(size, 11);
        // Cut to 16383 bytes because the insertions may have made it longer than the left side.
        const QByteArray right = edited(left, 12).left(16383);
        const QString lp = make("lcs-l.bin", left);
        const QString rp = make("lcs-r.bin", right);
        QByteArray out;
        // xxd writes one byte per line, so diff compares bytes. Each line marked "<" is a left
        // byte outside the common subsequence, and --minimal makes their number as small as
        // possible. If 12 of 3000 bytes are so marked, the subsequence has 2988.
        const QString script = QString("xxd -p -c1 '%1' > '%3'; xxd -p -c1 '%2' > '%4'; diff --minimal '%3' '%4' | grep -c '^<'")
                                   .arg(lp, rp, m_dir.filePath("l.hex"), m_dir.filePath("r.hex"));
        run("sh", {"-c", script}, &out);
        const int deleted = out.trimmed().toInt();
        CompareHexWin win(lp, rp, nullptr);
        win.slot_doCmp();
        QVERIFY(finished(win));
        const QString text = report(win);
        // The blank after the number ends it, so that 298 is not found in 2988.
        QVERIFY2(text.contains(QString("Equal content size %1 ").arg(left.size() - deleted)), qPrintable(text));
        // Numbered by dump line in this mode.
        QCOMPARE(pane(win, "leftSrc")->marginWidth(0), 0);
        QVERIFY(pane(win, "leftSrc")->marginWidth(1) > 0);
    }

    void overTenMiB_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("longest common subsequence") << 0;
        QTest::newRow("byte by byte") << 1;
    }

    // One byte over 10 MiB: an error in mode 0, a range to choose in mode 1.
    void overTenMiB()
    {
        QFETCH(int, mode);
        setMode(mode);
        // 10 * 1024 * 1024 + 1, the smallest size above the limit.
        const QString lp = sparse("big-l.bin", 10485761);
        const QString rp = sparse("big-r.bin", 10485761);
        CompareHexWin win(lp, rp, nullptr);
        if (mode == 0) {
            ModalAnswer error("OK");
            win.slot_doCmp();
            QVERIFY(error.answered());
            QVERIFY(error.seenText().contains("Error : Max Bin File Size is 10M ! Exceeding file size !"));
            // The size is refused before any compare starts.
            QVERIFY(!win.findChild<ProgressWin*>());
            return;
        }
        // Start 10485744 lies 17 bytes before the end, so the length of 32 asks for more than
        // there is. Only the left fields are set; the right ones follow them.
        ModalAnswer range("okBt", [](QWidget* dialog) {
            dialog->findChild<QLineEdit*>("leftStartPos")->setText("10485744");
            dialog->findChild<QLineEdit*>("leftCmpLens")->setText("32");
        });
        win.slot_doCmp();
        QVERIFY(range.answered());
        QVERIFY(finished(win));
        // The status line names the length that was asked for, 32, not the 17 bytes that were
        // read. Those 17 bytes fill one dump line and begin a second, and the empty line after the
        // last line end makes three.
        QCOMPARE(win.statusBar()->currentMessage(),
                 QString("left File Start Pos 10485744, content size 32. right File Start Pos 10485744, content size 32."));
        // The lengths are cut to the bytes left: 17.
        QCOMPARE(pane(win, "leftSrc")->lines(), 3);
        QVERIFY(report(win).contains("Left size 17 byte, right size 17 byte \nEqual content size 17"));
        // Previous steps back by the length; a start below 0 becomes 0.
        win.on_preBt();
        QVERIFY(finished(win));
        // 10485744 - 32 = 10485712. The step uses the chosen length of 32, not the 17 bytes found
        // there.
        QCOMPARE(win.statusBar()->currentMessage(),
                 QString("left File Start Pos 10485712, content size 32. right File Start Pos 10485712, content size 32."));
        // Three more steps of 32 bytes lead to 10485616; each compare has to finish before the
        // next step is taken.
        for (int i = 0; i < 3; ++i) {
            ModalAnswer none("okBt");
            win.on_preBt();
            QVERIFY(finished(win));
        }
    }

    // Before any range was chosen, pre and next page ask for one.
    void pagesBeforeAnyRange()
    {
        setMode(1);
        // Files above 10 MiB, for which mode 1 needs a range to be chosen.
        CompareHexWin win(sparse("p-l.bin", 10485761), sparse("p-r.bin", 10485761), nullptr);
        ModalAnswer cancel("cancelBt");
        win.on_nextBt();
        QVERIFY(cancel.answered());
        // Cancelling the range starts no compare and leaves the panes empty.
        QVERIFY(!win.findChild<ProgressWin*>());
        QVERIFY(pane(win, "leftSrc")->text().isEmpty());
        ModalAnswer ok("okBt");
        // The accepted range is compared as it stands, from 0 with the default length of 10240; no
        // step back is applied to it first.
        win.on_preBt();
        QVERIFY(ok.answered());
        QVERIFY(finished(win));
        QCOMPARE(win.statusBar()->currentMessage(),
                 QString("left File Start Pos 0, content size 10240. right File Start Pos 0, content size 10240."));
    }

    // Cut short by another program between two ranges: one warning names the
    // file and the cut, and the window goes on with the file as it is now.
    void cutShortBetweenRanges()
    {
        setMode(1);
        const qint64 size = 12 * 1024 * 1024;
        const QString lp = sparse("cut-l.bin", size);
        const QString rp = sparse("cut-r.bin", size);
        CompareHexWin win(lp, rp, nullptr);
        // 1048576 / 16 = 65536 lines of 66 characters, 4325376 in all.
        const int dumpOfMiB = 1024 * 1024 / 16 * 66;
        ModalAnswer range("okBt", [](QWidget* dialog) {
            dialog->findChild<QLineEdit*>("leftCmpLens")->setText("1048576");
        });
        win.slot_doCmp();
        QVERIFY(range.answered());
        QVERIFY(finished(win));
        QCOMPARE(pane(win, "leftSrc")->text().size(), dumpOfMiB);

        // The file now ends exactly where the first range ended, so the next range has no bytes
        // left on this side. The right file keeps its 12 MiB.
        QVERIFY(QFile::resize(lp, 1024 * 1024));
        ModalAnswer cut("OK");
        win.on_nextBt();
        QVERIFY(finished(win));
        // Waited for separately, since the progress window can be gone before the warning has been
        // answered.
        QVERIFY(waitFor([&] { return cut.answered(); }));
        QCOMPARE(cut.seenText().trimmed(),
                 "File " + lp + " was cut short on disk from 12582912 to 1048576 bytes; reload to compare it again.");
        // The dump of the first range is not left standing as if it belonged to the new one.
        QVERIFY(pane(win, "leftSrc")->text().isEmpty());

        // The cut is told once: the next range lies past the new end.
        ModalAnswer past("OK");
        win.on_nextBt();
        QVERIFY(finished(win));
        QVERIFY(waitFor([&] { return past.answered(); }));
        // The smaller size is known by now, so the range is reported as lying past the end and the
        // cut is not mentioned again.
        QCOMPARE(past.seenText().trimmed(), QString("File Start Pos Exceeding File Size !"));

        ModalAnswer again("okBt", [](QWidget* dialog) {
            dialog->findChild<QLineEdit*>("leftCmpLens")->setText("1048576");
        });
        // Reload asks for a range again. The first MiB still exists on both sides and is all
        // zeros, so a full dump with every byte equal is expected.
        tool(win, "reload")->click();
        QVERIFY(again.answered());
        QVERIFY(finished(win));
        QCOMPARE(pane(win, "leftSrc")->text().size(), dumpOfMiB);
        QVERIFY(report(win).contains("Left size 1048576 byte, right size 1048576 byte \nEqual content size 1048576"));
    }

    // A cancelled compare shows nothing and the info report stays silent.
    void cancel()
    {
        setMode(0);
        // Enough work for the compare to be still running when it is cancelled, which the check
        // after slot_doCmp confirms.
        const QByteArray left = randomBytes(4 * 1024 * 1024, 3);
        CompareHexWin win(make("c-l.bin", left), make("c-r.bin", edited(left, 4)), nullptr);
        win.slot_doCmp();
        QVERIFY(win.findChild<ProgressWin*>());
        win.slot_cancelCmp();
        // Cancelling is a request: the test waits for the progress window to go before it looks at
        // the panes.
        QVERIFY(finished(win));
        QVERIFY(pane(win, "leftSrc")->text().isEmpty());
        ModalAnswer none("OK");
        tool(win, "info")->click();
        QVERIFY(!none.answered());
    }

    void swapAndClear()
    {
        setMode(1);
        CompareHexWin win;
        QWidget* left = win.findChild<QWidget*>("leftChildWidget");
        // indexOf gives -1 for a widget that is not in the layout, so the answer tells which side
        // the pane stands on now.
        const auto layoutOf = [&win](QWidget* w) {
            return win.findChild<QBoxLayout*>("verticalLayout_left")->indexOf(w) >= 0 ? "left" : "right";
        };
        // With both paths empty the swap does nothing. One path is enough to enable it, as the
        // next step shows, and a second swap restores the sides.
        tool(win, "swap")->click();
        QCOMPARE(QString(layoutOf(left)), QString("left"));
        win.findChild<QLineEdit*>("leftPath")->setText("x");
        tool(win, "swap")->click();
        QCOMPARE(QString(layoutOf(left)), QString("right"));
        tool(win, "swap")->click();
        QCOMPARE(QString(layoutOf(left)), QString("left"));
        tool(win, "clear")->click();
        QVERIFY(win.findChild<QLineEdit*>("leftPath")->text().isEmpty());
    }

    // A drop without a local file changes no path; the compare still runs.
    void dropWithoutFile()
    {
        setMode(1);
        const QString lp = make("d-l.bin", "left");
        const QString rp = make("d-r.bin", "right");
        CompareHexWin win(lp, rp, nullptr);
        win.show();
        // The data object has to outlive both events, which only point to it. It holds text and no
        // file URL.
        QMimeData data;
        data.setText("no file");
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Sent before the drop, as in a real drag; sendEvent returns only when the window has
        // handled the event.
        QApplication::sendEvent(&win, &enter);
        QApplication::sendEvent(&win, &drop);
        QVERIFY(finished(win));
        QCOMPARE(win.findChild<QLineEdit*>("leftPath")->text(), lp);
        QCOMPARE(win.findChild<QLineEdit*>("rightPath")->text(), rp);
        // These are the bytes of "left", so the compare ran on the paths the window already had.
        QVERIFY(pane(win, "leftSrc")->text().startsWith("6C 65 66 74"));
    }

    // The mode and highlight option are read when built and written when destroyed.
    void settings()
    {
        setMode(1, 1);
        {
            // The values are written by the destructor, so the window has to go before the
            // settings are read.
            CompareHexWin win;
            // Both options go from 1 to 0, so the zeros found later can only come from this
            // window. With the highlight off, style 1 gets a white background at once.
            win.slot_cmpModeChange(0, 0);
            QCOMPARE(pane(win, "leftSrc")->execute(Base::SCI_STYLEGETBACK, 1), 0xFFFFFFL);
        }
        QCOMPARE(VlxSetting::getKeyValueFromNumSets(HEXMODE_KEY), 0);
        QCOMPARE(VlxSetting::getKeyValueFromNumSets(HEXHIGH_KEY), 0);
    }
};

QTEST_MAIN(TstCompareHexWin)
#include "tst_comparehexwin.moc"
