// The huge-file processor window: its checks before a run, the refusal of
// the source itself as the result however it is reached, a run with its
// preview, status and closing box, the question about bytes that are not
// valid, and closing attempts during a run.
#include "testfiles.h"
#include "testsupport.h"
#include "testwindows.h"

#include "tools/bigfileprocessor.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>

#include <unistd.h>

using namespace testsupport;

namespace {

QString status(QMainWindow& win)
{
    return win.statusBar()->currentMessage();
}

// The tests use these list positions: 1 is UTF-8, 2 is UTF-16LE with a mark, 4 is the GBK family
// and 6 is the unknown encoding that a run refuses.
void choose(BigFileProcessor& win, const QString& path, int from, int to)
{
    win.findChild<QLineEdit*>("fileLineEdit")->setText(path);
    win.findChild<QComboBox*>("srcCodeComboBox")->setCurrentIndex(from);
    win.findChild<QComboBox*>("dstCodeComboBox")->setCurrentIndex(to);
}

// Starts a run whose save dialog takes result; the texts of the boxes that follow.
QString startWith(BigFileProcessor& win, const QString& result, const QList<ModalAnswers::Step>& then)
{
    // Without a result name the step carries no action, so Save accepts the name that the dialog
    // proposes.
    QList<ModalAnswers::Step> steps{{"Save", result.isEmpty() ? nullptr : nameInFileDialog(result)}};
    steps += then;
    // The answers have to be in place before on_start, since its dialogs block until they are
    // closed. They are taken in the order given, with the save dialog first.
    ModalAnswers answers(steps);
    win.on_start();
    return answers.seenText();
}

} // namespace

class TestBigFileProcessor : public QObject {
    Q_OBJECT

    HeldSettings m_settings;

private slots:
    void initTestCase() { turnSessionRestoreOff(); }
    void cleanup() { deleteWindows(); }

    void checksBeforeARun_data();
    void checksBeforeARun();
    void sourceIsNeverTheResult_data();
    void sourceIsNeverTheResult();
    void runWithPreview();
    void extendedTexts();
    void invalidBytesAreAskedAbout();
    void closingDuringARun_data();
    void closingDuringARun();
};

void TestBigFileProcessor::checksBeforeARun_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("find");
    QTest::addColumn<bool>("regex");
    QTest::addColumn<QString>("message");
    QTest::newRow("no file") << "" << 1 << 2 << "" << false << "Please select file first !";
    QTest::newRow("missing") << "missing.txt" << 1 << 2 << "" << false << "File '%1' not exist !";
    QTest::newRow("unknown source") << "a.txt" << 6 << 2 << "" << false << "Cannot convert! File '%1' Unknown Encoding !";
    QTest::newRow("unknown target") << "a.txt" << 1 << 6 << "" << false << "Cannot convert! Please Select Dest Encoding !";
    // Equal encodings and nothing to find leave no work, so the run is refused.
    QTest::newRow("nothing to do") << "a.txt" << 1 << 1 << "" << false
                                   << "Encoding conversion or file replacement, must select one option !";
    // The encodings are equal here too, but a search text counts as work, so the run gets as far
    // as the pattern. The offset 2 is the end of "(a", where the parenthesis is missed.
    QTest::newRow("invalid pattern") << "a.txt" << 1 << 1 << "(a" << true << "missing closing parenthesis at 2";
}

void TestBigFileProcessor::checksBeforeARun()
{
    QFETCH(QString, file);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, find);
    QFETCH(bool, regex);
    QFETCH(QString, message);
    TestFiles dir;
    dir.make("a.txt", "abc\n");
    // An empty name stays an empty path; joined to the folder it would name the folder itself and
    // reach another check.
    const QString path = file.isEmpty() ? QString() : dir.path(file);
    BigFileProcessor win;
    choose(win, path, from, to);
    win.findChild<QLineEdit*>("whatFind")->setText(find);
    win.findChild<QRadioButton*>("replaceModeRegularBt")->setChecked(regex);
    ModalAnswer answer("OK");
    win.on_start();
    QVERIFY(answer.answered());
    // arg puts the path in place of %1; the messages without a placeholder come back unchanged, so
    // one line serves both kinds.
    QVERIFY2(answer.seenText().contains(message.arg(path)), qPrintable(answer.seenText()));
    // A run refused by these checks leaves no result behind.
    QCOMPARE(folderEntries(dir.folder()), QStringList{"a.txt"});
}

void TestBigFileProcessor::sourceIsNeverTheResult_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("the same path") << "same";
    QTest::newRow("a relative path") << "relative";
    QTest::newRow("a link") << "link";
    QTest::newRow("a hard link") << "hard";
}

void TestBigFileProcessor::sourceIsNeverTheResult()
{
    QFETCH(QString, how);
    TestFiles dir;
    const QString source = dir.make("src.txt", "source text\n");
    QString result = source;
    if (how == "relative") {
        result = "./src.txt";
    } else if (how == "link") {
        result = dir.path("link.txt");
        QVERIFY(QFile::link(source, result));
    } else if (how == "hard") {
        result = dir.path("hard.txt");
        // A hard link is a second name for the same file. Its path differs even after links are
        // resolved, so comparing paths cannot find it; the files themselves have to be compared.
        QCOMPARE(::link(QFile::encodeName(source).constData(), QFile::encodeName(result).constData()), 0);
    }
    BigFileProcessor win;
    choose(win, source, 1, 2);
    // The dialog asks before it names an existing file; then the refusal.
    const QString seen = startWith(win, result, {{"Yes"}, {"OK"}});
    QVERIFY2(seen.contains("The original file and destination file cannot be the same !"), qPrintable(seen));
    // The user has agreed to overwrite by now, so an undamaged source shows that the refusal came
    // before anything was written.
    QCOMPARE(readBytes(source), QByteArray("source text\n"));
}

void TestBigFileProcessor::runWithPreview()
{
    TestFiles dir;
    const QByteArray gbk = iconv(QString::fromUtf8(u8"中文的预览文本，用来检测编码。\nab ab\n").toUtf8(), "UTF-8", "GB18030");
    const QString source = dir.make("gbk.txt", gbk);
    BigFileProcessor win;
    win.findChild<QLineEdit*>("fileLineEdit")->setText(source);
    // Setting the text of the path box does not fill in the encodings here; this slot does. It
    // detects the source encoding, sets the target to the same one and brings up the preview.
    win.on_dragFile();
    QCOMPARE(win.findChild<QComboBox*>("srcCodeComboBox")->currentIndex(), 4);
    QCOMPARE(win.findChild<QComboBox*>("dstCodeComboBox")->currentIndex(), 4);
    QVERIFY(win.findChild<QWidget*>("previewParentWidget"));

    // The run now has both tasks: a conversion from GBK to UTF-16LE and the replacement of two
    // matches.
    win.findChild<QComboBox*>("dstCodeComboBox")->setCurrentIndex(2);
    win.findChild<QLineEdit*>("whatFind")->setText("ab");
    win.findChild<QLineEdit*>("replaceText")->setText("-");
    // The proposed name is taken as it is.
    const QString seen = startWith(win, QString(), {{"OK"}});
    // The proposed name is added to the full file name, extension included: gbk.txt gives
    // gbk.txt-new.txt.
    const QString result = source + "-new.txt";
    QVERIFY2(seen.contains(QString("file %1 convert finished, Replaced 2 times !").arg(result)), qPrintable(seen));
    QCOMPARE(status(win), QString("file %1 convert finished, Replaced 2 times !").arg(result));
    QCOMPARE(readBytes(result),
             "\xFF\xFE" + iconv(QString::fromUtf8(u8"中文的预览文本，用来检测编码。\n- -\n").toUtf8(), "UTF-8", "UTF-16LE"));
    // The property is 1 during a run and must be back at 0 afterwards, since closing is refused
    // while it is set.
    QCOMPARE(win.property("working").toInt(), 0);
}

// Escapes make both texts shorter than typed: nothing of the typed form may stay behind.
void TestBigFileProcessor::extendedTexts()
{
    TestFiles dir;
    const QString source = dir.make("src.txt", "a\tb x\na\tbb\n");
    const QString result = dir.path("out.txt");
    BigFileProcessor win;
    choose(win, source, 1, 1);
    win.findChild<QRadioButton*>("replaceModeExtendBox")->setChecked(true);
    // Four typed characters, a, backslash, t and b, stand for three: a, tab and b. The source
    // holds this twice, the second time followed by another b that must stay.
    win.findChild<QLineEdit*>("whatFind")->setText("a\\tb");
    win.findChild<QLineEdit*>("replaceText")->setText("[\\t]");
    const QString seen = startWith(win, result, {{"OK"}});
    QVERIFY2(seen.contains("Replaced 2 times !"), qPrintable(seen));
    QCOMPARE(readBytes(result), QByteArray("[\t] x\n[\t]b\n"));
}

void TestBigFileProcessor::invalidBytesAreAskedAbout()
{
    TestFiles dir;
    const QString source = dir.make("bad.txt", "valid \xFF not\n");
    const QString result = dir.make("out.txt", "was here\n");
    BigFileProcessor win;
    choose(win, source, 1, 4);
    // Yes agrees to overwrite the existing file, and Cancel then declines to go on with invalid
    // bytes. The earlier agreement must not cost the old file its content.
    const QString seen = startWith(win, result, {{"Yes"}, {"Cancel"}});
    QVERIFY2(seen.contains("not valid UTF8"), qPrintable(seen));
    QCOMPARE(status(win), QString("file %1 convert cancel !").arg(result));
    QCOMPARE(readBytes(result), QByteArray("was here\n"));
    QCOMPARE(folderEntries(dir.folder()), QStringList({"bad.txt", "out.txt"}));
}

void TestBigFileProcessor::closingDuringARun_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("title bar") << "close";
    QTest::newRow("Esc") << "esc";
    QTest::newRow("main window") << "main";
}

void TestBigFileProcessor::closingDuringARun()
{
    QFETCH(QString, how);
    TestFiles dir;
    QByteArray text;
    // 25 MiB take several pieces, which gives the timer below its chance to fire while the run is
    // still going on.
    while (text.size() < 25 * 1048576)
        text += "a line of text that repeats itself\n";
    const QString source = dir.make("big.txt", text);
    // Guarded pointers become null if a close deletes the window, so the checks at the end can
    // tell that it is still there.
    QPointer<MwVellox> window = makeWindow(true);
    window->on_bigFileProcess();
    QPointer<BigFileProcessor> win = window->findChild<BigFileProcessor*>();
    QVERIFY(win);
    // The text is plain ASCII, which has the same bytes in both encodings, so the result can be
    // compared with the source text directly.
    choose(*win, source, 1, 4);
    // Events come in between the pieces of the run: the first turn that finds it working tries.
    bool tried = false;
    QTimer attempt;
    attempt.setInterval(1);
    connect(&attempt, &QTimer::timeout, [&] {
        // Timer turns before the run begins, such as those during the save dialog, are passed
        // over, and tried limits the test to a single attempt.
        if (tried || !win || win->property("working").toInt() != 1)
            return;
        tried = true;
        if (how == "close")
            win->close();
        else if (how == "esc")
            emit win->findChild<QShortcut*>()->activated();
        else
            window->close();
        // The busy message is required for the title bar and Esc. In the main window row both
        // sides are the same value, so that row rests on the checks after the run.
        QCOMPARE(status(*win), how == "main" ? status(*win) : QString("Busy, please wait to complete or cancel the task !"));
    });
    attempt.start();
    const QString result = dir.path("out.txt");
    startWith(*win, result, {{"OK"}});
    // A window that deletes itself on closing does so in a later event, so pending events are
    // handled before the pointers are looked at.
    handleQueued();
    // Without an attempt during the run the checks below would prove nothing, so a run too quick
    // for the timer fails the test.
    QVERIFY(tried);
    QVERIFY(win);
    QVERIFY(window);
    // The complete result shows that the attempt neither stopped the run nor cut it short.
    QVERIFY(readBytes(result) == text);
    QCOMPARE(folderEntries(dir.folder()), QStringList({"big.txt", "out.txt"}));
}

QTEST_MAIN(TestBigFileProcessor)
#include "tst_bigfileprocessor.moc"
