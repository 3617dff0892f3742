// Column editing through the column editor window: a text or a number
// sequence into a rectangle (also one reaching into virtual space), into a
// multiple selection and line by line from the caret, each one undo step;
// the number formats and the refusals.
#include "editor/scintillaeditview.h"
#include "testsupport.h"
#include "tools/columnedit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>

#include <memory>

namespace {

using Base = QsciScintillaBase;

// Values typed into the number half of the form by insertNumbers(). The defaults count 1, 2, 3 in
// decimal, padded on the left with blanks, so a test case sets just the fields it is about.
struct Numbers {
    QString initial = "1";
    int increment = 1;
    // How many lines in a row take the same value: with increment 2 and repeat 2, five lines read
    // 1, 1, 3, 3, 5.
    int repeat = 1;
    int base = 10;
    // Pads the items to one width, on the side that left selects and with the character that
    // zeroPad selects. With it off, "8" and "10" keep their own lengths.
    bool align = true;
    bool left = false;
    bool zeroPad = false;
    QString prefix;
};

// A view in a tab widget, laid out in a fixed-width font so that columns
// and pixels agree, and a column editor working on it.
class Fixture {
public:
    // The view is created without a parent and handed to the tab widget, which owns it from
    // addTab() on, so there is no delete here.
    explicit Fixture(const QString& text)
    {
        view = new ScintillaEditView(nullptr, 0);
        view->initForMode();
        view->setFont(QFont("DejaVu Sans Mono", 10));
        view->setText(text);
        tabs.addTab(view, "doc");
        tabs.resize(600, 400);
        tabs.show();
        edit.setTabWidget(&tabs);
    }
    // Has to come before rectangle(): rectangular selections are worked out in pixels and need a
    // laid-out view. Gives false when the window is not shown within the default timeout.
    bool exposed() { return QTest::qWaitForWindowExposed(&tabs); }

    // Byte position of a column, both counted from 0. On a line that is too short the component
    // answers with the line end, so columns in virtual space cannot be reached this way.
    long pos(int line, int column) const
    {
        return long(view->execute(Base::SCI_FINDCOLUMN, static_cast<unsigned long>(line), column));
    }
    // Selects from the first corner (anchor) to the second (caret), both lines included. Equal
    // columns give a zero-width rectangle, one insertion point per line.
    void rectangle(int line1, int column1, int line2, int column2) const
    {
        view->execute(Base::SCI_SETRECTANGULARSELECTIONANCHOR, static_cast<unsigned long>(pos(line1, column1)));
        view->execute(Base::SCI_SETRECTANGULARSELECTIONCARET, static_cast<unsigned long>(pos(line2, column2)));
    }

    // Looks a form widget up by object name. The result is null when no child of that type has the
    // name, and callers use it unchecked, so the names here must match those in the form.
    template <class T>
    T* child(const char* name)
    {
        return edit.findChild<T*>(name);
    }

    // Sets both group boxes itself, because setChecked() does not make them exclude each other as
    // a click does. click() runs the insertion before it returns, so the text can be compared
    // right after the call.
    void insertText(const QString& text)
    {
        child<QGroupBox>("textGroupBox")->setChecked(true);
        child<QGroupBox>("numGroupBox")->setChecked(false);
        child<QLineEdit>("inputText")->setText(text);
        child<QPushButton>("ok")->click();
    }

    // Writes all the fields it handles on each call, so a second insertion with the same form, as
    // in refusals(), does not inherit values from the first.
    void insertNumbers(const Numbers& n)
    {
        child<QGroupBox>("textGroupBox")->setChecked(false);
        child<QGroupBox>("numGroupBox")->setChecked(true);
        child<QLineEdit>("initNum")->setText(n.initial);
        // A spin box clamps what it is given to its range, so a test value outside the form's
        // limits would silently become another number.
        child<QSpinBox>("incNum")->setValue(n.increment);
        child<QSpinBox>("repeNum")->setValue(n.repeat);
        // Bases other than 16, 8 and 2 fall through to decimal.
        const char* base = n.base == 16 ? "is16" : n.base == 8 ? "is8" : n.base == 2 ? "is2" : "is10";
        child<QRadioButton>(base)->setChecked(true);
        child<QGroupBox>("alignGroupBox")->setChecked(n.align);
        // Set even when alignment is off: an unchecked group box disables its children, but
        // setChecked() still reaches them.
        child<QRadioButton>(n.left ? "alignLeft" : "alignRight")->setChecked(true);
        child<QCheckBox>("zeroPadHead")->setChecked(n.zeroPad);
        child<QCheckBox>("addPrefix")->setChecked(!n.prefix.isEmpty());
        child<QLineEdit>("prefix")->setText(n.prefix);
        child<QPushButton>("ok")->click();
    }

    QString text() const { return view->text(); }

    QTabWidget tabs;
    ScintillaEditView* view;
    // Declared last and so destroyed first, while the tab widget it was given still exists.
    ColumnEdit edit;
};

// No line end after the last line, so count is exactly the number of lines in the document.
QString repeatLines(const QString& line, int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << line;
    return lines.join('\n');
}

// The expected text: the same stem on each line with one item behind it. The list needs one item
// per line of the document under test.
QString numberedLines(const QString& line, const QStringList& items)
{
    QStringList lines;
    for (const QString& item : items)
        lines << line + item;
    return lines.join('\n');
}

} // namespace

// Lets QTest::addColumn and QFETCH carry the struct in a QVariant. It has to stand outside the
// unnamed namespace.
Q_DECLARE_METATYPE(Numbers)

class TestColumn : public QObject {
    Q_OBJECT

private slots:
    // A one-character text into a zero-width rectangle of five lines: the same
    // column everywhere, each selection on its character with the caret at
    // its left, one undo step.
    void textIntoZeroWidthRectangle()
    {
        Fixture f(repeatLines("abcd", 5));
        QVERIFY(f.exposed());
        f.rectangle(0, 2, 4, 2);
        f.insertText("X");
        QCOMPARE(f.text(), repeatLines("abXcd", 5));
        QCOMPARE(f.view->execute(Base::SCI_GETSELECTIONS), 5);
        for (int i = 0; i < 5; ++i) {
            const long left = f.pos(i, 2);
            QCOMPARE(long(f.view->execute(Base::SCI_GETSELECTIONNCARET, i)), left);
            QCOMPARE(long(f.view->execute(Base::SCI_GETSELECTIONNANCHOR, i)), left + 1);
        }
        f.view->undo();
        QCOMPARE(f.text(), repeatLines("abcd", 5));
        // One undo has to use up the history. With one step per line, four more would be left.
        QVERIFY(!f.view->execute(Base::SCI_CANUNDO));
    }

    void rectangleIntoVirtualSpace()
    {
        Fixture f("abcd\nab\nabcd");
        QVERIFY(f.exposed());
        f.rectangle(0, 3, 2, 3);
        QCOMPARE(f.view->execute(Base::SCI_GETSELECTIONNANCHORVIRTUALSPACE, 1), 1);
        f.insertText("X");
        QCOMPARE(f.text(), QString("abcXd\nab X\nabcXd"));
        f.view->undo();
        QCOMPARE(f.text(), QString("abcd\nab\nabcd"));
    }

    // Selected from right to left beyond the line ends: the text replaces the
    // virtual columns between the two edges.
    void rectangleRightToLeftInVirtualSpace()
    {
        Fixture f("ab\nab");
        QVERIFY(f.exposed());
        f.view->execute(Base::SCI_SETRECTANGULARSELECTIONANCHOR, 5);
        f.view->execute(Base::SCI_SETRECTANGULARSELECTIONANCHORVIRTUALSPACE, 2);
        f.view->execute(Base::SCI_SETRECTANGULARSELECTIONCARET, 2);
        f.view->execute(Base::SCI_SETRECTANGULARSELECTIONCARETVIRTUALSPACE, 1);
        f.insertText("X");
        QCOMPARE(f.text(), QString("ab X\nab X"));
    }

    void replacesAWideRectangle()
    {
        Fixture f("a123b\na456b\na789b");
        QVERIFY(f.exposed());
        // Columns 1 to 4 cover the three digits. Three bytes go and the two UTF-8 bytes of "é"
        // come, so each line moves the ones below it by one byte; counting characters instead of
        // bytes would put later insertions in the wrong place.
        f.rectangle(0, 1, 2, 4);
        f.insertText(QString::fromUtf8("é"));
        QCOMPARE(f.text(), QString::fromUtf8("aéb\naéb\naéb"));
    }

    // Each row gives the form values, the number of "x" lines and the item expected behind each x.
    void numbers_data()
    {
        QTest::addColumn<Numbers>("numbers");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QStringList>("items");
        Numbers zero;
        // Ten lines end at 10, two digits wide, so 1 becomes 01.
        zero.zeroPad = true;
        QTest::newRow("01 to 10") << zero << 10
                                  << QStringList{"01", "02", "03", "04", "05", "06", "07", "08", "09", "10"};
        Numbers left;
        left.left = true;
        QTest::newRow("left aligned") << left << 10
                                      << QStringList{"1 ", "2 ", "3 ", "4 ", "5 ", "6 ", "7 ", "8 ", "9 ", "10"};
        Numbers hex;
        hex.initial = "8";
        hex.base = 16;
        // Without alignment the width changes on the way: F is followed by 10, with no blank
        // before the single digits.
        hex.align = false;
        QTest::newRow("hexadecimal capitals")
            << hex << 12 << QStringList{"8", "9", "A", "B", "C", "D", "E", "F", "10", "11", "12", "13"};
        Numbers prefixed = zero;
        // The zeros belong to the number, not to the whole item: id01 and not 0id1.
        prefixed.prefix = "id";
        QTest::newRow("zeros behind the prefix") << prefixed << 10
                                                 << QStringList{"id01", "id02", "id03", "id04", "id05", "id06",
                                                                "id07", "id08", "id09", "id10"};
        Numbers repeated;
        repeated.increment = 2;
        repeated.repeat = 2;
        repeated.align = false;
        QTest::newRow("repetitions") << repeated << 5 << QStringList{"1", "1", "3", "3", "5"};
        Numbers binary;
        binary.initial = "5";
        binary.base = 2;
        // 5, 6 and 7 all take three binary digits, so the alignment adds nothing here.
        QTest::newRow("binary, right aligned") << binary << 3 << QStringList{"101", "110", "111"};
    }

    void numbers()
    {
        QFETCH(Numbers, numbers);
        QFETCH(int, lines);
        QFETCH(QStringList, items);
        Fixture f(repeatLines("x", lines));
        QVERIFY(f.exposed());
        f.rectangle(0, 1, lines - 1, 1);
        f.insertNumbers(numbers);
        QCOMPARE(f.text(), numberedLines("x", items));
        f.view->undo();
        QCOMPARE(f.text(), repeatLines("x", lines));
    }

    // Selections made from the bottom up are numbered from the top down and
    // set again in the order they were made.
    void multipleSelectionFromTheBottom()
    {
        Fixture f("a\nb\nc");
        QVERIFY(f.exposed());
        // The three carets stand at the ends of c, b and a, at 5, 3 and 1. Selection 0 is thus the
        // one on the last line: it gets the 3 and then starts at 7 in "a1\nb2\nc3", while
        // selection 2 starts at 1.
        f.view->execute(Base::SCI_SETSELECTION, 5, 5);
        f.view->execute(Base::SCI_ADDSELECTION, 3, 3);
        f.view->execute(Base::SCI_ADDSELECTION, 1, 1);
        Numbers n;
        n.align = false;
        f.insertNumbers(n);
        QCOMPARE(f.text(), QString("a1\nb2\nc3"));
        QCOMPARE(f.view->execute(Base::SCI_GETSELECTIONNSTART, 0), 7);
        QCOMPARE(f.view->execute(Base::SCI_GETSELECTIONNSTART, 2), 1);
    }

    // Without a rectangle or a multiple selection, the insertion runs from the caret's line to the
    // last line at the caret's column. The caret is given as a byte position.
    void linePath_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<bool>("numbers");
        QTest::addColumn<Numbers>("format");
        QTest::addColumn<QString>("expected");
        QTest::newRow("text, short lines padded, empty last line")
            << "abcd\nab\nabcdef\n" << 7 << false << Numbers() << "abcd\nabX\nabXcdef\n  X";
        QTest::newRow("caret on the last line") << "ab\ncd" << 4 << false << Numbers() << "ab\ncXd";
        Numbers down;
        // The values are 10, 7, 4, 1 and -2. The width is 2, so 7 gets a blank and -2 fits with
        // its sign.
        down.initial = "10";
        down.increment = -3;
        QTest::newRow("width of the first value") << QString("x\nx\nx\nx\nx") << 1 << true << down
                                                  << "x10\nx 7\nx 4\nx 1\nx-2";
        Numbers zeros;
        // The values are 100, 49 and -2 in a width of 3. The padding goes in front of the whole
        // number, sign included, which gives 0-2.
        zeros.initial = "100";
        zeros.increment = -51;
        zeros.zeroPad = true;
        QTest::newRow("zeros before the minus sign") << QString("x\nx\nx") << 1 << true << zeros
                                                     << "x100\nx049\nx0-2";
        Numbers nine;
        QTest::newRow("nine lines need no padding") << repeatLines("x", 9) << 1 << true << nine
                                                    << numberedLines("x", {"1", "2", "3", "4", "5", "6", "7", "8", "9"});
    }

    void linePath()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(bool, numbers);
        QFETCH(Numbers, format);
        QFETCH(QString, expected);
        Fixture f(text);
        QVERIFY(f.exposed());
        // Moves the caret and leaves the selection empty, which is what leads to the line by line
        // insertion.
        f.view->execute(Base::SCI_GOTOPOS, static_cast<unsigned long>(caret));
        if (numbers)
            f.insertNumbers(format);
        else
            f.insertText("X");
        QCOMPARE(f.text(), expected);
        f.view->undo();
        QCOMPARE(f.text(), text);
    }

    // One document goes through all the refusals in turn, so the two checks at the end cover each
    // of them: the text is unchanged and there is nothing to undo.
    void refusals()
    {
        Fixture f("ab\ncd");
        QVERIFY(f.exposed());
        Numbers bad;
        bad.initial = "x1";
        f.insertNumbers(bad); // beeps
        Numbers negativeHex;
        negativeHex.increment = -1;
        negativeHex.base = 16;
        {
            // Has to exist before the click, which does not return until the message box has been
            // closed.
            testsupport::ModalAnswer answer("OK");
            f.insertNumbers(negativeHex);
            QVERIFY(answer.answered());
            QVERIFY(answer.seenText().contains("When the increment is negative, it can only be in decimal mode !"));
        }
        // With neither group switched on, the button has nothing to insert.
        f.child<QGroupBox>("numGroupBox")->setChecked(false);
        f.child<QGroupBox>("textGroupBox")->setChecked(false);
        f.child<QPushButton>("ok")->click();
        f.view->setReadOnly(true);
        f.insertText("X");
        // Writable again, so that the next refusal comes from the one-line rectangle and not from
        // the read-only state.
        f.view->setReadOnly(false);
        // A rectangle on one line gives no records.
        f.rectangle(0, 0, 0, 1);
        f.insertText("X");
        QCOMPARE(f.text(), QString("ab\ncd"));
        QVERIFY(!f.view->execute(Base::SCI_CANUNDO));
    }

    // The insert groups exclude each other by clicks only; prefix, suffix and
    // capitals are enabled with their switches.
    void formSwitches()
    {
        ColumnEdit edit;
        auto* text = edit.findChild<QGroupBox*>("textGroupBox");
        auto* num = edit.findChild<QGroupBox*>("numGroupBox");
        num->setChecked(true);
        // Called directly, because setChecked() does not send the clicked signal that a user's
        // click would.
        edit.slot_insertNumEnable(true);
        QVERIFY(!text->isChecked());
        num->setChecked(false);
        // Switching the number group off does not switch the text group on; both off is a state
        // the form allows.
        QVERIFY(!text->isChecked() && !num->isChecked());
        // Switched on again before the enabled states are checked, because widgets inside an
        // unchecked group box are disabled whatever their own switch says.
        num->setChecked(true);
        auto* capital = edit.findChild<QCheckBox*>("capital");
        QVERIFY(!capital->isEnabled());
        edit.findChild<QRadioButton*>("is16")->setChecked(true);
        QVERIFY(capital->isEnabled());
        auto* prefix = edit.findChild<QLineEdit*>("prefix");
        edit.findChild<QCheckBox*>("addPrefix")->setChecked(true);
        QVERIFY(prefix->isEnabled());
    }

    // The view's number form on its own: a negative value in another base is
    // the toolkit's unsigned form; invalid records still take their number.
    void numberFormatOfTheView()
    {
        auto view = std::make_unique<ScintillaEditView>(nullptr, 0);
        view->initForMode();
        view->setText("ab");
        // The record in the middle is invalid and receives no text, but it uses up -2. The first
        // record gets -1 and the last one -3, which ends in FFFD.
        std::vector<ColumnModeInfo> records{ColumnModeInfo(0, 0, 0, true, 0, 0), ColumnModeInfo(),
                                            ColumnModeInfo(1, 1, 2, true, 0, 0)};
        QByteArray prefix;
        QByteArray suffix(";");
        view->columnReplace(records, -1, -1, 1, 16, true, prefix, suffix, 0, false);
        QCOMPARE(view->text(), QString("FFFFFFFFFFFFFFFF;aFFFFFFFFFFFFFFFD;b"));
        // The first insertion is 16 digits and the suffix, 17 bytes, so the record at 1 moves to
        // 18. Its own 17 bytes end at 35: the records are updated in place to enclose the new text
        // with its suffix.
        QCOMPARE(records[2].leftPos, 18);
        QCOMPARE(records[2].rightPos, 35);
    }

    void nbDigits_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("base");
        QTest::addColumn<int>("digits");
        // Zero still counts one digit, which a plain loop of divisions down to zero would miss.
        QTest::newRow("0") << 0 << 10 << 1;
        QTest::newRow("100") << 100 << 10 << 3;
        // Hexadecimal widths are expected in pairs of digits: F counts 2 and 100 counts 4. The
        // octal and binary rows expect the plain digit count.
        QTest::newRow("0xF") << 15 << 16 << 2;
        QTest::newRow("0x100") << 256 << 16 << 4;
        QTest::newRow("8 octal") << 8 << 8 << 2;
        QTest::newRow("5 binary") << 5 << 2 << 3;
    }

    void nbDigits()
    {
        QFETCH(int, number);
        QFETCH(int, base);
        QFETCH(int, digits);
        QCOMPARE(getNbDigits(number, base), digits);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included below it
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestColumn)
#include "tst_column.moc"
