// Saving the sides of a text compare window and closing it: every encoding of
// the boxes and every kind of line end saved back byte for byte, saves that
// cannot complete leaving the file and the side's modified state as they were,
// and what a close writes and reports for every answer of its questions.
#include "app/vlxsetting.h"
#include "comparewindow.h"
#include "testfiles.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QToolButton>

#include <csignal>
#include <sys/resource.h>

using namespace comparewindow;

// Test data columns are stored as QVariant, which can hold CODE_ID only once it is declared as a
// metatype.
Q_DECLARE_METATYPE(CODE_ID)

namespace {

// The variable carries the path of the file to save from fullDisk to its child process. Whether it
// is set tells the two runs apart.
const char kChildEnv[] = "PARIVEX_COMPARE_FSIZE_CHILD";

// A sample is kept as UTF-8 and turned into the encoding's bytes by encoded(): text goes through
// iconv unless that name is null, and mark is put in front as raw bytes.
struct Encoding {
    const char* name;
    CODE_ID code;
    const char* iconv;  // null: the UTF-8 text as it is
    const char* mark;
    const char* text;   // lines of the sample, LF between them
};

// Each text has three lines, matching the three ends of an Ending, with the characters that tell
// the encodings apart in the middle one.
const Encoding kEncodings[] = {
    {"UTF-8", UTF8_NOBOM, nullptr, "", "plain line\nünïcödé 中文\nlast line"},
    {"UTF-8 BOM", UTF8_BOM, nullptr, "\xEF\xBB\xBF", "plain line\nünïcödé 中文\nlast line"},
    {"UTF16-LE", UNICODE_LE, "UTF-16LE", "\xFF\xFE", "plain line\nünïcödé 中文\nlast line"},
    {"UTF16-BE", UNICODE_BE, "UTF-16BE", "\xFE\xFF", "plain line\nünïcödé 中文\nlast line"},
    {"GBK", GBK, "GB18030", "", "plain line\n中文汉字\nlast line"},
    {"EUC-JP", EUC_JP, "EUC-JP", "", "plain line\n日本語のテキスト\nlast line"},
    {"Shift-JIS", SHIFT_JIS, "SHIFT_JIS", "", "plain line\n日本語のテキスト\nlast line"},
    {"EUC-KR", EUC_KR, "EUC-KR", "", "plain line\n한국어 텍스트\nlast line"},
    {"KOI8-R", KOI8_R, "KOI8-R", "", "plain line\nрусский текст\nlast line"},
    {"TSCII", TSCII, "TSCII", "", "plain line\nதமிழ் உரை\nlast line"},
    {"TIS-620", TIS_620, "TIS-620", "", "plain line\nภาษาไทย\nlast line"},
    {"BIG5", BIG5, "BIG5-HKSCS", "", "plain line\n繁體中文\nlast line"},
    {"Windows-1250", WINDOWS_1250, "WINDOWS-1250", "", "plain line\nPříliš žluťoučký kůň\nlast line"},
    {"IBM 866", IBM_866, "IBM866", "", "plain line\nрусский текст\nlast line"},
    {"UTF-16LE without a mark", UNICODE_LE_NOBOM, "UTF-16LE", "", "plain line\nünïcödé 中文\nlast line"},
};

struct Ending {
    const char* name;
    QList<QByteArray> ends;  // per line, the last one may be empty
};

// Each LF of the text is replaced by the end at the same index. A line past the end of the list
// gets none, as value() then returns an empty array: "a\nb" with {"\r\n"} gives "a\r\nb".
QByteArray withEnds(const QByteArray& text, const QList<QByteArray>& ends)
{
    const QList<QByteArray> lines = text.split('\n');
    QByteArray out;
    for (int i = 0; i < lines.size(); ++i)
        out += lines[i] + ends.value(i);
    return out;
}

// The line ends must be in the text before this step, so that they are converted with it: in
// UTF-16LE an LF becomes the two bytes 0A 00.
QByteArray encoded(const Encoding& e, const QByteArray& utf8)
{
    return QByteArray(e.mark) + (e.iconv ? testsupport::iconv(utf8, "UTF-8", e.iconv) : utf8);
}

// The content is 24 bytes times 1500, or 36000. That is below the 64 KiB limit of fullDisk, while
// the same text in UTF-16LE takes 72000 and goes over it. A change of the line or the count has to
// keep both true.
QByteArray oldContent()
{
    return QByteArray("an old line of the file\n").repeated(1500);
}

// A window on a file and a different one, the file's side marked modified:
// saving it writes its text in UTF-16LE, so the written bytes differ.
CompareWin* modifiedWindow(const QString& path, const QString& other)
{
    CompareWin* w = compareFiles(path, other, UTF8_NOBOM);
    box(w, "leftSaveCodeBox")->setCurrentIndex(2);
    w->m_leftNeedSave = true;
    // The flag was set directly, without an edit, so the icon has to be brought in line by hand
    // for showsNeedSave to mean anything.
    w->syncNeedSaveIcon();
    return w;
}

// Icons have no equality operator, so both are drawn at the same size and compared by their
// pixels.
bool showsNeedSave(CompareWin* w)
{
    const QIcon shown = w->findChild<QToolButton*>("leftSaveBt")->icon();
    return shown.pixmap(24).toImage() == QIcon(":/Resources/img/needsave.png").pixmap(24).toImage();
}

} // namespace

// A slot ending in _data supplies the rows for the slot of the same name, which runs once per row.
// The tests share one set of files in m_files.
class TestCompareSave : public QObject {
    Q_OBJECT
    TestFiles m_files;

private slots:
    void initTestCase();
    void cleanupTestCase();
    void savedUnchanged_data();
    void savedUnchanged();
    void readOnlyFolder();
    void encodingCannotHoldTheText();
    void invalidBytesAskFirst();
    void fullDisk();
    void closeAnswers_data();
    void closeAnswers();
    void closeReportsTheBlocks();
    void compareAgainStopsAtCancel();
    void typedTextAskedAtClose();
};

void TestCompareSave::initTestCase()
{
    // The settings stay open from here to cleanupTestCase, so the windows of every test are made
    // between the two calls.
    VlxSetting::init();
    QVERIFY(m_files.isValid());
}

void TestCompareSave::cleanupTestCase()
{
    VlxSetting::close();
}

void TestCompareSave::savedUnchanged_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<CODE_ID>("code");
    // "mixed" gives each line a different end, so a save that settled on one kind for the whole
    // file would change the bytes. The last entry ends the file without a line end, which a save
    // must not add.
    const Ending endings[] = {
        {"LF", {"\n", "\n", "\n"}},
        {"CR LF", {"\r\n", "\r\n", "\r\n"}},
        {"CR", {"\r", "\r", "\r"}},
        {"mixed", {"\r\n", "\r", "\n"}},
        {"no final line end", {"\n", "\n", ""}},
    };
    // Fifteen encodings with five endings each make 75 rows.
    for (const Encoding& e : kEncodings)
        for (const Ending& ending : endings)
            QTest::newRow(qPrintable(QString("%1, %2").arg(e.name, ending.name)))
                << encoded(e, withEnds(e.text, ending.ends)) << e.code;
}

// Compared with another file and saved unchanged, a side is written back byte for byte.
void TestCompareSave::savedUnchanged()
{
    QFETCH(QByteArray, bytes);
    QFETCH(CODE_ID, code);
    const QString path = m_files.make("side.txt", bytes);
    const QString other = m_files.make("other.txt", "plain line\nsomething else\nlast line\n");
    Window w(compareFiles(path, other, code));
    QVERIFY(w->m_leftExternBlockInfo);
    // The window has to use the encoding under test. With another one in use, equal bytes would
    // say nothing about this row.
    QCOMPARE(w->m_leftCode, code);
    QVERIFY(w->saveFile(PX_LEFT));
    QCOMPARE(testsupport::readBytes(path), bytes);
    // A finished save may leave no file with the added .swp ending beside the target.
    QVERIFY(!QFileInfo::exists(path + ".swp"));
}

void TestCompareSave::readOnlyFolder()
{
    const QString folder = m_files.path("locked");
    QDir().mkpath(folder);
    const QString path = folder + "/side.txt";
    QVERIFY(testsupport::writeBytes(path, oldContent()));
    Window w(modifiedWindow(path, m_files.make("ro-other.txt", "other\n")));
    // The folder is locked only now, because the file had to be written into it first. The file
    // keeps its own permissions; what is taken away is creating or renaming entries in the folder.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    testsupport::PermissionsBind permissions;
    // Root, for one, can write in spite of the permission bits, and the save would then succeed.
    if (!permissions.bound())
        QSKIP("file permissions do not bind here");
    // The handler is set up before the save, whose message box blocks until someone presses OK.
    ModalAct ok([](QWidget* box) { ModalAct::click(box, "OK"); });
    w->slot_saveLeftFile();
    // Write permission comes back before the checks: a failing QVERIFY returns at once and would
    // leave a locked folder that cannot be emptied.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY(ok.done());
    QVERIFY(ok.text().contains("Permission denied"));
    QCOMPARE(testsupport::readBytes(path), oldContent());
    // The side has to stay modified after a failed save, or a later close would drop the change
    // without asking.
    QVERIFY(w->m_leftNeedSave);
    QVERIFY(showsNeedSave(w.get()));
}

void TestCompareSave::encodingCannotHoldTheText()
{
    const QByteArray text = "中文 text\n";
    const QString path = m_files.make("lossy.txt", text);
    Window w(compareFiles(path, m_files.make("lossy-other.txt", "other\n"), UTF8_NOBOM));
    box(w.get(), "leftSaveCodeBox")->setCurrentIndex(8);  // KOI8-R holds no Chinese
    // Choosing another encoding is enough to make the side need a save, though no text was edited.
    // It has a flag of its own, apart from m_leftNeedSave.
    QVERIFY(w->m_leftSaveCodeChanged);
    ModalAct no([](QWidget* box) { ModalAct::click(box, "No"); });
    w->slot_saveLeftFile();
    QVERIFY(no.done());
    // The count covers only what KOI8-R lacks: the two Chinese characters, not " text".
    QVERIFY(no.text().contains("cannot hold 2 characters"));
    QCOMPARE(testsupport::readBytes(path), text);
    QVERIFY(w->m_leftSaveCodeChanged);
    QVERIFY(showsNeedSave(w.get()));
}

// Text decoded with invalid bytes would not be written back as it was.
void TestCompareSave::invalidBytesAskFirst()
{
    // The bytes FF and FE never occur in valid UTF-8, so decoding the second line loses what they
    // were.
    const QByteArray bytes("good\nbad \xff\xfe byte\n");
    const QString path = m_files.make("invalid.txt", bytes);
    Window w(compareFiles(path, m_files.make("invalid-other.txt", "good\n"), UTF8_NOBOM));
    ModalAct no([](QWidget* box) { ModalAct::click(box, "No"); });
    // The side is unmodified here, and the save still asks. The answer No makes saveFile return
    // false and leaves the file alone.
    QVERIFY(!w->saveFile(PX_LEFT));
    QVERIFY(no.done());
    QVERIFY(no.text().contains("invalid or mixed encodings"));
    QCOMPARE(testsupport::readBytes(path), bytes);
}

// In a child process whose files may not grow past 64 KiB: the synced copy
// of the new text cannot be written, the file stays as it was.
void TestCompareSave::fullDisk()
{
    // The slot runs in two processes. The parent finds the variable unset, starts this program
    // again and checks the file afterwards; the child finds the path in it and goes on to the save
    // under the limit. The limit holds for a whole process, so set in the parent it would also
    // reach the tests that follow.
    const QByteArray target = qgetenv(kChildEnv);
    if (target.isEmpty()) {
        const QString path = m_files.make("full.txt", oldContent());
        QProcess child;
        // The child inherits the whole environment with one variable added, so it runs on the same
        // display settings as the parent.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kChildEnv, path);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        // The argument names the one test function to run, so the child does not repeat the other
        // tests.
        child.start(QCoreApplication::applicationFilePath(), {"fullDisk"});
        QVERIFY(child.waitForFinished(120000));
        // The channels are merged so that a failure in the child shows its complete output as the
        // message here.
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, child.readAll().constData());
        QCOMPARE(testsupport::readBytes(path), oldContent());
        return;
    }
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with the error "File too large", which the window can report.
    std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered, to 65536 bytes. The old content of 36000 bytes and the small
    // second file fit, but the 72000 bytes of the new text do not.
    const struct rlimit limit = {64 * 1024, RLIM_INFINITY};
    QVERIFY(::setrlimit(RLIMIT_FSIZE, &limit) == 0);
    const QString path = QString::fromLocal8Bit(target);
    Window w(modifiedWindow(path, m_files.make("full-other.txt", "other\n")));
    ModalAct ok([](QWidget* box) { ModalAct::click(box, "OK"); });
    w->slot_saveLeftFile();
    QVERIFY(ok.done());
    QVERIFY(ok.text().contains("File too large"));
    QCOMPARE(testsupport::readBytes(path), oldContent());
    QVERIFY(w->m_leftNeedSave);
}

void TestCompareSave::closeAnswers_data()
{
    QTest::addColumn<QString>("modified");  // data sides: "left", "right" or "both"
    QTest::addColumn<bool>("swapped");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("written");   // data sides written
    QTest::addColumn<bool>("closed");
    QTest::addColumn<int>("result");        // sendCmpResultAtClose's status, -1 none

    // Every answer is tried in both arrangements, 18 rows each. The columns modified and written
    // name data sides, which a swap leaves as they are; only the boxes of the two-sided question
    // go by what is displayed.
    for (bool swapped : {false, true}) {
        const QString sw = swapped ? ", swapped" : "";
        // Both modified: closeDlg. Its boxes name the halves as displayed.
        const QString shownLeft = swapped ? "right" : "left";
        // With the sides swapped, "left box" therefore expects the right data side to be written.
        const QString shownRight = swapped ? "left" : "right";
        // Save with no box ticked writes nothing and keeps the window open, unlike Discard, which
        // closes it.
        QTest::newRow(qPrintable("both, no box" + sw)) << "both" << swapped << "no box" << "" << false << -1;
        QTest::newRow(qPrintable("both, left box" + sw)) << "both" << swapped << "left box" << shownLeft << true << -1;
        QTest::newRow(qPrintable("both, right box" + sw))
            << "both" << swapped << "right box" << shownRight << true << -1;
        // Only saving both sides reports a status. With one of two modified sides saved the window
        // closes as well, but sends none.
        QTest::newRow(qPrintable("both, both boxes" + sw)) << "both" << swapped << "both boxes" << "left right" << true
                                                           << 1;
        for (const char* keep : {"Cancel", "Esc", "title bar"})
            QTest::newRow(qPrintable(QString("both, %1%2").arg(keep, sw)))
                << "both" << swapped << keep << "" << false << -1;
        QTest::newRow(qPrintable("both, Discard" + sw)) << "both" << swapped << "Discard" << "" << true << -1;
        // One side modified: the question about that half.
        for (const char* side : {"left", "right"}) {
            const QString one = side;
            // With a single modified side its save leaves nothing unsaved, so the close reports 1,
            // as it does for both boxes.
            QTest::newRow(qPrintable(one + ", Save" + sw)) << one << swapped << "Save" << one << true << 1;
            QTest::newRow(qPrintable(one + ", Discard" + sw)) << one << swapped << "Discard" << "" << true << -1;
            for (const char* keep : {"Cancel", "Esc", "title bar"})
                QTest::newRow(qPrintable(QString("%1, %2%3").arg(one, keep, sw))) << one << swapped << keep << ""
                                                                                  << false << -1;
        }
    }
}

void TestCompareSave::closeAnswers()
{
    QFETCH(QString, modified);
    QFETCH(bool, swapped);
    QFETCH(QString, answer);
    QFETCH(QString, written);
    QFETCH(bool, closed);
    QFETCH(int, result);

    const QByteArray leftText = "same\nleft\n", rightText = "same\nright\n";
    const QString paths[2] = {m_files.make("close-l.txt", leftText), m_files.make("close-r.txt", rightText)};
    auto* w = compareFiles(paths[0], paths[1], UTF8_NOBOM, UTF8_NOBOM);
    w->setAttribute(Qt::WA_DeleteOnClose);
    // The window may delete itself after closing, so it is reached through a guarded pointer from
    // then on.
    QPointer<CompareWin> guard(w);
    if (swapped)
        w->slot_swapBt();
    // A modified side saved is written in UTF-16LE: what was written shows.
    const char* saveBoxes[2] = {"leftSaveCodeBox", "rightSaveCodeBox"};
    for (int side = 0; side < 2; ++side) {
        // Each flag is set outright to on or off, so a side that is not under test is surely
        // unmodified whatever the swap did.
        const bool on = modified == "both" || modified == (side ? "right" : "left");
        if (on)
            box(w, saveBoxes[side])->setCurrentIndex(2);
        (side ? w->m_rightNeedSave : w->m_leftNeedSave) = on;
    }
    QSignalSpy results(w, &CompareWin::sendCmpResultAtClose);
    QSignalSpy closes(w, &CompareWin::signCmpFileClose);

    // The answer is picked by its text: Esc and the title bar first, then the answers ending in
    // "box" or "boxes", which belong to the two-sided question. Anything else is the label of a
    // button to click.
    ModalAct act([answer](QWidget* dialog) {
        if (answer == "Esc") {
            QTest::keyClick(dialog, Qt::Key_Escape);
        } else if (answer == "title bar") {
            dialog->close();
        } else if (answer.endsWith("box") || answer.endsWith("boxes")) {
            // Both boxes are set explicitly, so the result does not depend on how the dialog ticks
            // them at the start. "no box" matches neither comparison and clears both.
            dialog->findChild<QCheckBox*>("leftBox")->setChecked(answer == "left box" || answer == "both boxes");
            dialog->findChild<QCheckBox*>("rightBox")->setChecked(answer == "right box" || answer == "both boxes");
            ModalAct::click(dialog, "saveBt");
        } else {
            ModalAct::click(dialog, answer);
        }
    });
    w->close();
    QVERIFY(act.done());
    // Deletion on close is deferred to the event loop, so a closed window may still exist here.
    // Gone or hidden both count as closed.
    QCOMPARE(guard.isNull() || !guard->isVisible(), closed);
    QCOMPARE(closes.count(), closed ? 1 : 0);
    QCOMPARE(results.count(), result < 0 ? 0 : 1);
    if (result >= 0)
        QCOMPARE(results.first().at(0).toInt(), result);
    const QByteArray original[2] = {leftText, rightText};
    for (int side = 0; side < 2; ++side) {
        // Splitting "left right" matches both sides, while an empty string gives one empty entry
        // that matches neither.
        const bool wasWritten = written.split(' ').contains(side ? "right" : "left");
        QCOMPARE(testsupport::readBytes(paths[side]) != original[side], wasWritten);
    }
    // The window is still there if the close was refused or its deletion is pending. Deleting it
    // now is allowed in both cases, as Qt drops the events still waiting for a destroyed object.
    if (guard) {
        guard->m_leftNeedSave = guard->m_rightNeedSave = false;
        delete guard.data();
    }
}

// Unmodified windows report the state of the comparison: 0 without a
// difference, 1 when one side had no lines.
void TestCompareSave::closeReportsTheBlocks()
{
    struct Case {
        QByteArray left, right;
        int status;
    };
    // Two empty files count as equal and give 0; status 1 needs lines on exactly one side.
    for (const Case& c : {Case{"a\nb\n", "a\nb\n", 0}, Case{"", "a\n", 1}, Case{"", "", 0}}) {
        auto* w = compareFiles(m_files.make("rep-l.txt", c.left), m_files.make("rep-r.txt", c.right));
        QSignalSpy results(w, &CompareWin::sendCmpResultAtClose);
        QVERIFY(w->close());
        QCOMPARE(results.count(), 1);
        QCOMPARE(results.first().at(0).toInt(), c.status);
        // The window is not set to delete itself on close in this test, so it is freed by hand.
        delete w;
    }
}

// "compare again" with both sides modified and Cancel: nothing saved, no comparison.
void TestCompareSave::compareAgainStopsAtCancel()
{
    const QString left = m_files.make("again-l.txt", "a\nb\n");
    Window w(modifiedWindow(left, m_files.make("again-r.txt", "a\nc\n")));
    // Both flags have to be set, since the question with cancelBt is the one for two modified
    // sides.
    w->m_rightNeedSave = true;
    QSignalSpy compares(w.get(), &CompareWin::receneFilePath);
    ModalAct cancel([](QWidget* dialog) { ModalAct::click(dialog, "cancelBt"); });
    w->slot_reloadBt();
    QVERIFY(cancel.done());
    QCOMPARE(compares.count(), 0);
    // The left side would be saved in UTF-16LE, so even a save of unedited text would show in
    // these bytes.
    QCOMPARE(testsupport::readBytes(left), QByteArray("a\nb\n"));
    QVERIFY(w->m_leftNeedSave && w->m_rightNeedSave);
}

// Typed text is the user's only copy: closing asks to save it to a file.
void TestCompareSave::typedTextAskedAtClose()
{
    auto* w = new CompareWin(nullptr);
    w->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<CompareWin> guard(w);
    w->show();
    pane(w, 0)->setText("typed\n");
    {
        // The scope ends this handler before the next one is made, so that each close meets
        // exactly one answer.
        ModalAct cancel([](QWidget* box) { ModalAct::click(box, "Cancel"); });
        QVERIFY(!w->close());
        QVERIFY(cancel.done());
        QVERIFY(cancel.text().contains("The left text is in no file yet."));
    }
    // Cancel must keep the window alive with its text, although it deletes itself on close.
    QVERIFY(guard);
    ModalAct discard([](QWidget* box) { ModalAct::click(box, "Discard"); });
    QVERIFY(w->close());
    QVERIFY(discard.done());
    // The deletion happens only when events run, so the check waits for it instead of testing
    // once.
    QTRY_VERIFY(guard.isNull());
}

QTEST_MAIN(TestCompareSave)
#include "tst_comparesave.moc"
