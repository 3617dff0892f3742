// The codec window: its six conversions with invalid input and round trips,
// the source box, a chosen file and its size limit, and the conversion of
// the current document's selection in place.
#include "testdocuments.h"
#include "testfiles.h"
#include "testsupport.h"
#include "toolboxes.h"
#include "tools/base64urltool.h"

#include <QFileDialog>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QtTest>

using namespace testsupport;
using B = QsciScintillaBase;
using M = Base64UrlTool;

// Registers the enum as a metatype, so that the data tables can carry it in a column and QFETCH
// can read it back.
Q_DECLARE_METATYPE(Base64UrlTool::Method)

namespace {

QByteArray allBytes()
{
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    return bytes;
}

// Reads by position and length instead of up to a terminator, so zero bytes in the document take
// part in the comparison.
QByteArray documentBytes(ScintillaEditView* view)
{
    return view->rawBytes(0, view->length());
}

} // namespace

class TestBase64UrlTool : public QObject {
    Q_OBJECT

    TestFiles m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
    }

    // QtTest calls this after each test function and each data row, also when a check has failed
    // and returned early, so windows left open by one row do not reach the next.
    void cleanup()
    {
        deleteWindows();
    }

    void conversions_data()
    {
        QTest::addColumn<Base64UrlTool::Method>("method");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QByteArray>("output");
        // The byte 0x61 gives the six-bit groups 24 and 16, which are Y and Q; two padding signs
        // fill the group of four.
        QTest::newRow("b64 one byte padded") << M::Base64Encode << QByteArray("a") << true << QByteArray("YQ==");
        QTest::newRow("b64 two bytes") << M::Base64Encode << QByteArray("ab") << true << QByteArray("YWI=");
        // The three bytes split into the groups 62, 63, 62, 63, the two values whose letters
        // differ between the standard and the URL alphabet. The next row expects - and _ for the
        // same bytes.
        QTest::newRow("b64 last two letters") << M::Base64Encode << QByteArray("\xfb\xff\xbf") << true << QByteArray("+/+/");
        QTest::newRow("b64url last two letters") << M::Base64UrlEncode << QByteArray("\xfb\xff\xbf") << true << QByteArray("-_-_");
        QTest::newRow("b64url keeps padding") << M::Base64UrlEncode << QByteArray("\xfb") << true << QByteArray("-w==");
        QTest::newRow("b64 empty") << M::Base64Encode << QByteArray() << true << QByteArray();

        QTest::newRow("decode padded") << M::Base64Decode << QByteArray("YWI=") << true << QByteArray("ab");
        QTest::newRow("decode unpadded") << M::Base64Decode << QByteArray("YWI") << true << QByteArray("ab");
        // Line ends of both kinds are skipped when decoding: YWJj gives abc and ZGVm gives def.
        QTest::newRow("decode wrapped lines") << M::Base64Decode << QByteArray("YWJj\r\nZGVm\n") << true << QByteArray("abcdef");
        // The alphabets are not mixed: the standard decoder refuses - and _, and the last row of
        // this block has the URL decoder refuse + and /. A refused input gives an empty output.
        QTest::newRow("decode url letters as standard") << M::Base64Decode << QByteArray("-_-_") << false << QByteArray();
        QTest::newRow("decode no base64 at all") << M::Base64Decode << QByteArray("h\xc3\xa9!") << false << QByteArray();
        QTest::newRow("decode stray character") << M::Base64Decode << QByteArray("YW*I=") << false << QByteArray();
        // Padding ends the data, so two encoded texts joined together are refused instead of
        // giving "aa".
        QTest::newRow("decode padding inside") << M::Base64Decode << QByteArray("YQ==YQ==") << false << QByteArray();
        // After YWJj one character is left over. It carries six bits, less than a byte, so the
        // input is refused as a whole and the decoded "abc" is not handed out.
        QTest::newRow("decode lone character") << M::Base64Decode << QByteArray("YWJjZ") << false << QByteArray();
        QTest::newRow("decode url") << M::Base64UrlDecode << QByteArray("-_-_") << true << QByteArray("\xfb\xff\xbf");
        QTest::newRow("decode standard letters as url") << M::Base64UrlDecode << QByteArray("+/+/") << false << QByteArray();

        QTest::newRow("url unreserved kept") << M::UrlEncode << QByteArray("aZ09-._~") << true << QByteArray("aZ09-._~");
        QTest::newRow("url blank and reserved") << M::UrlEncode << QByteArray("a b/?&=+%") << true
                                                << QByteArray("a%20b%2F%3F%26%3D%2B%25");
        QTest::newRow("url non-ASCII upper hex") << M::UrlEncode << QByteArray("\xc3\xa9") << true << QByteArray("%C3%A9");
        QTest::newRow("url decode escapes") << M::UrlDecode << QByteArray("a%20b%c3%A9") << true << QByteArray("a b\xc3\xa9");
        // A plus is not read as a blank. This matches the encoder, which writes a blank as %20 and
        // a plus as %2B.
        QTest::newRow("url decode plus stays") << M::UrlDecode << QByteArray("a+b") << true << QByteArray("a+b");
        // URL decoding has no invalid input in these rows: z and g are not hex digits, so both
        // escapes pass through as text and the call still reports success. The next row does the
        // same with an escape cut off at the end.
        QTest::newRow("url decode bad escape copied") << M::UrlDecode << QByteArray("%zz%4g") << true << QByteArray("%zz%4g");
        QTest::newRow("url decode cut escape copied") << M::UrlDecode << QByteArray("100%2") << true << QByteArray("100%2");
    }

    void conversions()
    {
        QFETCH(Base64UrlTool::Method, method);
        QFETCH(QByteArray, input);
        QFETCH(bool, valid);
        QFETCH(QByteArray, output);
        // The output starts with old content, so a refused conversion passes only if convert
        // empties it, and an empty input only if it does not leave the old bytes behind.
        QByteArray converted("left over");
        QCOMPARE(Base64UrlTool::convert(method, input, converted), valid);
        QCOMPARE(converted, output);
    }

    void roundTrips_data()
    {
        QTest::addColumn<Base64UrlTool::Method>("encode");
        QTest::addColumn<Base64UrlTool::Method>("decode");
        QTest::addColumn<QByteArray>("bytes");
        const QList<QPair<M::Method, M::Method>> pairs = {
            {M::Base64Encode, M::Base64Decode}, {M::Base64UrlEncode, M::Base64UrlDecode}, {M::UrlEncode, M::UrlDecode}};
        for (const auto& pair : pairs) {
            // The method's number goes into the row name to keep the rows of the three pairs
            // apart. The bytes 0 to 255 include zero, the percent sign and bytes that are not
            // valid UTF-8.
            QTest::addRow("%d every byte", pair.first) << pair.first << pair.second << allBytes();
            QTest::addRow("%d text", pair.first) << pair.first << pair.second << QByteArray("x = 1 & y % 2 \xe4\xb8\x96\n");
            // Five bytes are one group of three and two left over, so the Base64 forms end in a
            // single padding sign.
            QTest::addRow("%d odd length", pair.first) << pair.first << pair.second << QByteArray("12345");
        }
    }

    void roundTrips()
    {
        QFETCH(Base64UrlTool::Method, encode);
        QFETCH(Base64UrlTool::Method, decode);
        QFETCH(QByteArray, bytes);
        QByteArray coded;
        QByteArray back;
        QVERIFY(Base64UrlTool::convert(encode, bytes, coded));
        QVERIFY(Base64UrlTool::convert(decode, coded, back));
        QCOMPARE(back, bytes);
    }

    // Every change converts the whole text, and another method converts it
    // again; an invalid decoding says so instead of showing a result.
    void sourceBox()
    {
        Base64UrlTool win;
        // A no-break space is C2 A0 in UTF-8, and QPlainTextEdit's toPlainText would turn it into
        // a plain blank, so the expected result shows that the character survives the box. The
        // literal is split because b is a hex digit and would otherwise join the escape before it.
        source(win)->setPlainText(QString::fromUtf8("a\xc2\xa0" "b"));
        QCOMPARE(result(win), QString("YcKgYg=="));
        click(win, "UrlEnBt");
        QCOMPARE(result(win), QString("a%C2%A0b"));
        source(win)->setPlainText("YQ==");
        click(win, "base64DeBt");
        QCOMPARE(result(win), QString("a"));
        // appendPlainText starts a new paragraph, so the source is now "YQ==", a line end and "!".
        // The line end alone would be skipped; the exclamation mark makes the text invalid.
        source(win)->appendPlainText("!");
        QCOMPARE(result(win), QString("The input is not valid Base64, nothing was decoded !"));
        // Emptying the source box does not start a conversion, so the last message stays until the
        // clear button empties the result.
        source(win)->clear();
        QCOMPARE(result(win), QString("The input is not valid Base64, nothing was decoded !"));
        click(win, "clear");
        QCOMPARE(result(win), QString());
    }

    // A chosen file is converted whole up to 5 MiB; typing after its path
    // leaves file mode, another method before that converts the file again.
    void chosenFile()
    {
        const QString path = m_dir.path("data.b64");
        // AGFi decodes to a zero byte, a and b. Line ends fill the file to exactly 5242880 bytes,
        // the largest size still accepted, and add nothing to the decoded result.
        QVERIFY(writeBytes(path, QByteArray("AGFi").append(QByteArray(5242880 - 4, '\n'))));
        MwVellox::s_lastOpenDirPath = m_dir.folder();
        Base64UrlTool win;
        click(win, "base64DeBt");
        QString startFolder;
        {
            // The answer must be set up before slot_select, which blocks in the dialog. The inner
            // scope ends it before the second dialog below gets its own.
            ModalAnswer open("Open", [&](QWidget* dialog) {
                auto* files = static_cast<QFileDialog*>(dialog);
                startFolder = files->directory().absolutePath();
                files->selectFile(path);
            });
            win.slot_select();
            QVERIFY(open.answered());
        }
        QCOMPARE(startFolder, m_dir.folder());
        QCOMPARE(source(win)->toPlainText(), path);
        // Shown whole, the zero byte included.
        QCOMPARE(result(win), QString::fromLatin1("\0ab", 3));

        click(win, "base64EnBt");
        // These eight letters encode "AGFi" and two line ends, the start of the file's content, so
        // the file was read again and its path was not taken as text.
        QVERIFY(result(win).startsWith("QUdGaQoK"));
        source(win)->appendPlainText("x");
        QCOMPARE(result(win), QString::fromLatin1(QString(path + "\nx").toUtf8().toBase64()));
        // The bare path is back in the box, but file mode has ended: the path is now encoded as
        // ordinary text.
        source(win)->setPlainText(path);
        QCOMPARE(result(win), QString::fromLatin1(path.toUtf8().toBase64()));

        // One byte over the limit, so the file is skipped with a message.
        QVERIFY(writeBytes(path, QByteArray(5242881, 'A')));
        ModalAnswer open("Open", [&](QWidget* dialog) { static_cast<QFileDialog*>(dialog)->selectFile(path); });
        win.slot_select();
        QCOMPARE(result(win), QString("File %1 size exceeds 5M, skip ...").arg(path));
    }

    void unreadableFile()
    {
        const QString path = m_dir.path("secret");
        QVERIFY(writeBytes(path, "secret"));
        QFile::setPermissions(path, QFileDevice::WriteOwner);
        PermissionsBind permissions;
        // Root normally reads a file whatever its mode says, which would make the check below
        // meaningless; the test is skipped where that cannot be prevented.
        if (!permissions.bound())
            QSKIP("permissions cannot be made to bind root here");
        Base64UrlTool win;
        ModalAnswer open("Open", [&](QWidget* dialog) { static_cast<QFileDialog*>(dialog)->selectFile(path); });
        win.slot_select();
        QVERIFY(open.answered());
        QCOMPARE(result(win), QString("Error Null"));
    }

    // The selection of the main window's current document is replaced by its
    // conversion, as one undo step; what cannot be converted stays.
    void selection_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<bool>("invalid");
        QTest::newRow("encode") << QByteArray("x abc y") << 2 << 5 << "base64EnBt" << QByteArray("x YWJj y") << false;
        // SCI_SETSEL takes the anchor first and the caret second, so 6 and 2 select YWJj from its
        // end to its start.
        QTest::newRow("decode backwards selection") << QByteArray("x YWJj y") << 6 << 2 << "base64DeBt"
                                                    << QByteArray("x abc y") << false;
        // AA== is a single zero byte. The expected bytes carry their length of 3, as a QByteArray
        // made from the literal alone would end at the zero.
        QTest::newRow("decode to a zero byte") << QByteArray("[AA==]") << 1 << 5 << "base64DeBt"
                                               << QByteArray("[\0]", 3) << false;
        // Blank and line end are skipped, so the decoding succeeds with nothing and the selection
        // is removed. An empty result must not be taken for a refusal, which would leave the text.
        QTest::newRow("decode blanks to nothing") << QByteArray("[ \n ]") << 1 << 4 << "base64DeBt"
                                                  << QByteArray("[]") << false;
        QTest::newRow("invalid decode stays") << QByteArray("[not base64!]") << 1 << 12 << "base64DeBt"
                                              << QByteArray("[not base64!]") << true;
        QTest::newRow("trailing zero byte kept") << QByteArray("a\0", 2) << 0 << 2 << "UrlEnBt" << QByteArray("a%00")
                                                 << false;
        QTest::newRow("empty selection") << QByteArray("abc") << 1 << 1 << "base64EnBt" << QByteArray("abc") << false;
        QTest::newRow("url") << QByteArray("q=a b&c") << 2 << 7 << "UrlEnBt" << QByteArray("q=a%20b%26c") << false;
    }

    void selection()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, button);
        QFETCH(QByteArray, after);
        QFETCH(bool, invalid);
        MwVellox* main = makeWindow(true);
        ScintillaEditView* view = newTextDocument(main, text);
        view->execute(B::SCI_SETSEL, static_cast<unsigned long>(start), end);
        auto* win = new Base64UrlTool(main);
        source(*win)->setPlainText("typed");
        click(*win, button.toLatin1());
        // Kept to compare with below: the box holds what "typed" gave with the chosen method, and
        // converting the selection must not write its own result there.
        const QString shown = result(*win);
        win->on_convertCurSelect();
        QCOMPARE(documentBytes(view), after);
        // The result box is left alone unless the input was refused.
        QCOMPARE(result(*win), invalid ? QString("The input is not valid Base64, nothing was decoded !") : shown);
        // A single undo must bring back the whole text. Rows that change nothing have no
        // conversion to take back, so they are left out.
        if (after != text) {
            view->undo();
            QCOMPARE(documentBytes(view), text);
        }
    }

    // The bytes converted are those replaced: a rectangle's whole span.
    void rectangularSelection()
    {
        MwVellox* main = makeWindow(true);
        ScintillaEditView* view = newTextDocument(main, "ab12\ncd34\n");
        // Position 2 is behind "ab" and 9 is the end of "cd34". The rectangle marks "12" and "34",
        // but the span from 2 to 9 is "12", the line end and "cd34", and these seven bytes are
        // expected to be encoded together.
        view->execute(B::SCI_SETRECTANGULARSELECTIONANCHOR, 2);
        view->execute(B::SCI_SETRECTANGULARSELECTIONCARET, 9);
        auto* win = new Base64UrlTool(main);
        win->on_convertCurSelect();
        QCOMPARE(documentBytes(view), QByteArray("ab").append(QByteArray("12\ncd34").toBase64()).append('\n'));
    }

    void readOnlyDocument()
    {
        MwVellox* main = makeWindow(true);
        ScintillaEditView* view = newTextDocument(main, "abc");
        view->selectAll();
        // Set after the text and the selection are in place, so the refusal comes from the
        // document's state and not from a missing selection.
        view->setReadOnly(true);
        auto* win = new Base64UrlTool(main);
        win->on_convertCurSelect();
        QCOMPARE(documentBytes(view), QByteArray("abc"));
        QCOMPARE(statusMessage(main), QString("The ReadOnly document does not allow this operation."));
    }

    void openedFromMainWindow()
    {
        MwVellox* main = makeWindow(true);
        main->on_base64Url();
        // The second call must open another window instead of raising the first, hence the two
        // children below.
        main->on_base64Url();
        const QList<Base64UrlTool*> wins = main->findChildren<Base64UrlTool*>();
        QCOMPARE(wins.size(), 2);
        for (Base64UrlTool* win : wins) {
            QVERIFY(win->isWindow() && win->isVisible() && win->testAttribute(Qt::WA_DeleteOnClose));
            QCOMPARE(win->pos(), main->mapToGlobal(QPoint(0, 0)) + QPoint(480, 100));
            QVERIFY(win->findChild<QRadioButton*>("base64EnBt")->isChecked());
        }
        // The window opened last is expected to be the active one. The pointer becomes null when
        // the window is deleted, which may come some time after the close, so the test waits for
        // it.
        QPointer<Base64UrlTool> last = wins[1];
        main->on_quitActiveWindow();
        QVERIFY(waitFor([&] { return last.isNull(); }));
    }
};

QTEST_MAIN(TestBase64UrlTool)
#include "tst_base64urltool.moc"
