// The encoding and line ends of a document: converting to another encoding
// for saving, reading the file again in another encoding (unsaved edits
// included), and converting line ends; each checked on the bytes saved.
#include "app/settingkeys.h"
#include "app/vlxsetting.h"
#include "editor/docproperties.h"
#include "editor/scintillaeditview.h"
#include "testfiles.h"
#include "testsupport.h"
#include "testwindows.h"

#include <QAction>
#include <QComboBox>
#include <QStatusBar>
#include <QTreeWidget>
#include <QFileSystemWatcher>
#include <QtTest>

using namespace testsupport;

namespace {

// Mixes Chinese characters, an accented Latin letter, full-width punctuation, a tab and trailing
// spaces, and ends without a line end. Each charset of charsetOf can hold every character in it,
// so a conversion has no excuse for losing one.
const QString kText = QString::fromUtf8("编码转换测试 line one\nsecond: café, 中文，标点。\n\tlast line  ");

// The mark is kept apart from the name because iconv adds none for "UTF-16LE" or "UTF-16BE", whose
// byte order is already fixed.
struct Charset {
    const char* iconvName;
    QByteArray mark;
};

// How each encoding of the menus writes a file.
Charset charsetOf(int code)
{
    // The default branch serves UTF8_NOBOM and any code without a case of its own, so a test that
    // needs another charset, such as Shift-JIS, has to call iconv itself.
    switch (code) {
    case UTF8_BOM:
        return {"UTF-8", "\xEF\xBB\xBF"};
    case UNICODE_LE:
        return {"UTF-16LE", "\xFF\xFE"};
    case UNICODE_BE:
        return {"UTF-16BE", "\xFE\xFF"};
    // GB18030 extends GBK, so GBK text gets the same bytes under either name.
    case GBK:
        return {"GB18030", QByteArray()};
    default:
        return {"UTF-8", QByteArray()};
    }
}

// The mark is put in front as raw bytes after the conversion, so iconv never sees it. "x\n" in
// UNICODE_LE gives FF FE 78 00 0A 00, in UTF8_NOBOM just 78 0A.
QByteArray encoded(const QString& text, int code)
{
    const Charset charset = charsetOf(code);
    return charset.mark + iconv(text.toUtf8(), "UTF-8", charset.iconvName);
}

// The expected bytes go to a file for cmp, whose exit status 0 means identical content. The name
// is the same at every call, so no document under test may be called expected.bin.
bool sameBytes(const TestFiles& files, const QString& path, const QByteArray& expected)
{
    return run("cmp", {path, files.make("expected.bin", expected)}) == 0;
}

// value() answers an empty string when the status bar has fewer fields, so a missing field fails
// the comparison instead of crashing.
QString encodingLabel(MwVellox* window)
{
    return statusFields(window).value(4);
}

QString lineEndSelector(MwVellox* window)
{
    return statusFields(window).value(3);
}

} // namespace

// Every test goes the same way: open() makes a window and loads bytes written by the test, a
// command of m_window acts on the current document, and save() writes it for a comparison on disk.
// cleanup() runs after each data row, so m_window and the views are valid within one row only.
class TstEncoding : public QObject {
    Q_OBJECT

    HeldSettings m_settings;
    // Lives for the whole run, while the windows come and go; rows reuse names such as
    // "convert.txt" because open() writes the file afresh each time.
    TestFiles m_files;
    MwVellox* m_window = nullptr;

    // Gives null when the window refuses the file, which is why the callers verify the view before
    // they use it. On success the new document is the current tab, which save() and the encoding
    // commands rely on.
    ScintillaEditView* open(const QString& name, const QByteArray& bytes)
    {
        m_window = makeWindow(true);
        m_window->asyncRestoreLastFiles();
        // The watcher is static, shared by the windows, and may not exist. With its signals
        // blocked, the saves and the removal made by the tests do not reach the window as changes
        // from outside.
        if (MwVellox::m_fileWatch)
            MwVellox::m_fileWatch->blockSignals(true);
        const QString path = m_files.make(name, bytes);
        if (!m_window->openFile(path, -1, -1, -1))
            return nullptr;
        return currentView(m_window);
    }

    // Works on the current tab, and takes an empty answer from saveTabEdit as a failed save.
    bool save()
    {
        return !m_window->saveTabEdit(tabsOf(m_window)->currentIndex()).isEmpty();
    }

private slots:
    void initTestCase()
    {
        // Runs once, ahead of the first window any test makes.
        turnSessionRestoreOff();
        QVERIFY(m_files.isValid());
    }

    void cleanup() { deleteWindows(); }

    // Three sources times five targets make 15 rows, among them each source converted to itself.
    void convertTo_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        const struct {
            const char* name;
            int code;
        } codes[] = {{"UTF-8", UTF8_NOBOM}, {"UTF-8 BOM", UTF8_BOM}, {"UTF-16LE", UNICODE_LE},
                     {"UTF-16BE", UNICODE_BE}, {"GBK", GBK}};
        // The row name looks up codes[from] by the value of the code, so the order of the table
        // has to follow the values of these codes. The fetched columns do not depend on it.
        for (int from : {UTF8_NOBOM, UNICODE_LE, GBK})
            for (const auto& to : codes)
                QTest::addRow("%s to %s", codes[from].name, to.name) << from << to.code;
    }

    void convertTo()
    {
        QFETCH(int, from);
        QFETCH(int, to);

        ScintillaEditView* view = open("convert.txt", encoded(kText, from));
        QVERIFY(view);
        // The window has to recognise the encoding from the bytes alone. If it took another one,
        // the conversion would start from a different place than the row names.
        QCOMPARE(getCodeTypeProperty(view), from);

        m_window->transDocToEncord(CODE_ID(to));
        // Conversion leaves the text alone and changes only the document's code and modified
        // state; the file gets the new bytes at the save below.
        QCOMPARE(view->text(), kText);
        QCOMPARE(getCodeTypeProperty(view), to);
        // Converting to its own encoding marks it modified too: it can be written again.
        QVERIFY(getTextChangeProperty(view));
        QCOMPARE(encodingLabel(m_window), Encode::getCodeCommentNameById(CODE_ID(to)));

        QVERIFY(save());
        QVERIFY(sameBytes(m_files, getFilePathProperty(view), encoded(kText, to)));
    }

    // A row reads one file in several encodings in turn. The bytes made here serve both as the
    // input and, where the last encoding is the right one, as the expected result of the save.
    void encodeIn_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<int>>("codes"); // read again in each, in turn
        QTest::addColumn<QString>("text");     // the text at the end
        QTest::addColumn<bool>("garbled");     // the last reading met invalid bytes
        QTest::addColumn<QByteArray>("saved"); // written again in the last encoding

        const QString chinese = QString::fromUtf8("简体中文的文本，第一行。\n第二行：北京。\n");
        const QByteArray gbk = encoded(chinese, GBK);
        const QByteArray utf16 = encoded(chinese, UNICODE_LE);
        QTest::newRow("GBK read as GB18030") << gbk << QList<int>{GBK} << chinese << false << gbk;
        // The empty text and saved columns are placeholders: encodeIn() returns after checking the
        // garbled message and never compares them.
        QTest::newRow("GBK read as UTF-8") << gbk << QList<int>{UTF8_NOBOM} << QString() << true << QByteArray();
        // The first reading is garbled and still the second gives the original text, which works
        // only if each reading starts from the bytes of the file and not from the text on show.
        QTest::newRow("GBK as UTF-8 and back") << gbk << QList<int>{UTF8_NOBOM, GBK} << chinese << false << gbk;
        QTest::newRow("UTF-16LE as BE and back")
            << utf16 << QList<int>{UNICODE_BE, UNICODE_LE} << chinese << false << utf16;
        QTest::newRow("UTF-16LE as UTF-8 and back")
            << utf16 << QList<int>{UTF8_NOBOM, UNICODE_LE} << chinese << false << utf16;
        // Read as UTF-8 without a mark, the mark's bytes are a U+FEFF of the text
        // and are written back as they were.
        QTest::newRow("UTF-8 BOM as UTF-8")
            << encoded(chinese, UTF8_BOM) << QList<int>{UTF8_NOBOM} << QChar(0xFEFF) + chinese << false
            << encoded(chinese, UTF8_BOM);
    }

    void encodeIn()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<int>, codes);
        QFETCH(QString, text);
        QFETCH(bool, garbled);
        QFETCH(QByteArray, saved);

        ScintillaEditView* view = open("encodein.txt", bytes);
        QVERIFY(view);
        const QString path = getFilePathProperty(view);
        // The readings follow each other on the same document with no save between them, so the
        // file keeps its first bytes throughout.
        for (int code : codes)
            QVERIFY(m_window->reloadTextFileWithCode(CODE_ID(code)));
        const CODE_ID last = CODE_ID(codes.last());
        QCOMPARE(getCodeTypeProperty(view), int(last));
        QCOMPARE(encodingLabel(m_window), Encode::getCodeCommentNameById(last));
        // Reading again replaces the text, yet the document counts as unmodified, since it shows
        // what the file holds.
        QVERIFY(!getTextChangeProperty(view));
        // Invalid bytes cannot be restored from the text, so a garbled row ends before anything is
        // saved.
        if (garbled) {
            QCOMPARE(statusMessage(m_window), QString("File %1 open success. But Exist Garbled code !").arg(path));
            return;
        }
        QCOMPARE(view->text(), text);
        QCOMPARE(statusMessage(m_window),
                 QString("Reload file with encode %1 finish !").arg(Encode::getCodeCommentNameById(last)));

        // Written again in the encoding it was read in: every byte as it was.
        m_window->transDocToEncord(last);
        QVERIFY(save());
        // For the row "UTF-8 BOM as UTF-8" the text begins with U+FEFF, which UTF-8 writes as EF
        // BB BF. No mark is added for UTF8_NOBOM, so the file again has these three bytes exactly
        // once.
        QVERIFY(sameBytes(m_files, path, saved));
    }

    // A U+FEFF right after the mark is text: it survives open, an edit, its
    // undo and both saves byte for byte.
    void characterAfterTheMarkIsKept_data()
    {
        QTest::addColumn<int>("code");
        // The casts matter: the data stream accepts only the type declared for the column, here
        // int.
        QTest::newRow("UTF-8 BOM") << int(UTF8_BOM);
        QTest::newRow("UTF-16LE") << int(UNICODE_LE);
        QTest::newRow("UTF-16BE") << int(UNICODE_BE);
    }

    void characterAfterTheMarkIsKept()
    {
        QFETCH(int, code);
        // In UTF-16LE the file begins FF FE FF FE 78 00 0A 00: the mark and the character are the
        // same two bytes, and only the first pair may be taken off on opening.
        const QString text = QChar(0xFEFF) + QString("x\n");
        const QByteArray bytes = encoded(text, code);
        ScintillaEditView* view = open("feff.txt", bytes);
        QVERIFY(view);
        QCOMPARE(getCodeTypeProperty(view), code);
        QCOMPARE(view->text(), text);
        const QString path = getFilePathProperty(view);

        // Moves the caret behind the last line end, so that the typed key yields text + "y".
        view->execute(QsciScintillaBase::SCI_DOCUMENTEND);
        QTest::keyClick(view, Qt::Key_Y);
        QVERIFY(save());
        QVERIFY(sameBytes(m_files, path, encoded(text + "y", code)));
        // The undo reaches back over the save, and the second save has to bring back the original
        // bytes.
        view->undo();
        QCOMPARE(view->text(), text);
        QVERIFY(save());
        QVERIFY(sameBytes(m_files, path, bytes));
    }

    // The answer is the button pressed. saved tells whether the edit reaches the disk, reread
    // whether the file is then read as UTF-16LE; "No" loses the edit but still reads.
    void encodeInModified_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("reread");

        QTest::newRow("save first") << "Save" << true << true;
        QTest::newRow("drop the edits") << "No" << false << true;
        QTest::newRow("cancel") << "Cancel" << false << false;
    }

    void encodeInModified()
    {
        QFETCH(QString, answer);
        QFETCH(bool, saved);
        QFETCH(bool, reread);

        const QByteArray bytes = encoded(QString::fromUtf8("中文 text\n"), UTF8_NOBOM);
        ScintillaEditView* view = open("edited.txt", bytes);
        QVERIFY(view);
        const QString path = getFilePathProperty(view);
        view->insertAt(QString("EDIT "), 0, 0);
        // Kept before the command runs, because a new reading replaces the view's text.
        const QString edited = view->text();
        const QByteArray editedBytes = edited.toUtf8();

        // Has to exist before trigger(), which comes back only once the modal question is
        // answered.
        ModalAnswer reply(answer);
        m_window->findChild<QAction*>("actionencode_in_UCS_2_LE_BOM")->trigger();
        QVERIFY(reply.answered());
        // The menu ticks the document's encoding, whichever it is now.
        const char* ticked = reread ? "actionencode_in_UCS_2_LE_BOM" : "actionencode_in_uft8";
        QVERIFY(m_window->findChild<QAction*>(ticked)->isChecked());
        QCOMPARE(reply.seenText().trimmed(), QString("File %1 was modifyed , Save it ?").arg(path));

        const QByteArray onDisk = saved ? editedBytes : bytes;
        QCOMPARE(readBytes(path), onDisk);
        // Only a cancelled command leaves the document modified; after a save or a dropped edit
        // the view matches the file again.
        QCOMPARE(getTextChangeProperty(view), !reread);
        QCOMPARE(getCodeTypeProperty(view), int(reread ? UNICODE_LE : UTF8_NOBOM));
        if (reread) {
            // UTF-8 bytes taken in pairs give arbitrary characters: the file has 12 bytes without
            // the edit and 17, an odd number, with it. The expected text is therefore worked out
            // by Encode and not written down.
            QString asUtf16;
            Encode::tranWholeStrToUNICODE(UNICODE_LE, onDisk.constData(), onDisk.size(), asUtf16);
            QCOMPARE(view->text(), asUtf16);
        } else {
            QCOMPARE(view->text(), edited);
        }
    }

    void encodeInWithoutFile()
    {
        // Deleted meanwhile: the document keeps its text and encoding.
        ScintillaEditView* view = open("vanished.txt", "plain text\n");
        QVERIFY(view);
        const QString path = getFilePathProperty(view);
        QVERIFY(QFile::remove(path));
        QVERIFY(!m_window->reloadTextFileWithCode(GBK));
        // The tab stays too: a failed reading must not close the document.
        QCOMPARE(tabsOf(m_window)->indexOf(view), 0);
        QCOMPARE(view->text(), QString("plain text\n"));
        QCOMPARE(getCodeTypeProperty(view), int(UTF8_NOBOM));
        QCOMPARE(statusMessage(m_window), QString("reload file %1 failed !").arg(path));

        // Untitled: only the encoding of the next save changes.
        m_window->slot_actionNewFile_toggle(false);
        ScintillaEditView* untitled = currentView(m_window);
        untitled->setText("draft");
        // There is no file to read, yet this counts as success: the text stays and only the code
        // changes.
        QVERIFY(m_window->reloadTextFileWithCode(UNICODE_BE));
        QCOMPARE(untitled->text(), QString("draft"));
        QCOMPARE(getCodeTypeProperty(untitled), int(UNICODE_BE));
        QCOMPARE(encodingLabel(m_window), Encode::getCodeCommentNameById(UNICODE_BE));
    }

    // Goes through both picker dialogs in order: cancelled, they change nothing; then one converts
    // the document to Shift-JIS and the other reads the saved file as UTF-8. The last step needs
    // the file left by the save before it.
    void encodingPickers()
    {
        const QString text = QString::fromUtf8("日本語のテキストです。\n");
        ScintillaEditView* view = open("picked.txt", encoded(text, UTF8_NOBOM));
        QVERIFY(view);
        const QString path = getFilePathProperty(view);
        // Returns the action to run on the open dialog. It captures only a pointer, which stays
        // valid because the rows are string literals.
        auto choose = [](const char* row) {
            return [row](QWidget* dialog) {
                auto* list = dialog->findChild<QTreeWidget*>();
                list->setCurrentItem(list->findItems(row, Qt::MatchExactly).value(0));
            };
        };

        // A fresh ModalAnswer for each command, so that each of the two dialogs has to show up for
        // itself.
        for (void (MwVellox::*command)() : {&MwVellox::on_encode_more, &MwVellox::on_load_with_more}) {
            ModalAnswer cancel("Cancel");
            (m_window->*command)();
            QVERIFY(cancel.answered());
        }
        QCOMPARE(getCodeTypeProperty(view), int(UTF8_NOBOM));
        QVERIFY(!getTextChangeProperty(view));

        {
            // The block ends this answer's life before the next dialog needs another one.
            ModalAnswer ok("Ok", choose("Shift-JIS"));
            m_window->on_encode_more();
            QVERIFY(ok.answered());
        }
        QCOMPARE(getCodeTypeProperty(view), int(SHIFT_JIS));
        QVERIFY(save());
        QCOMPARE(readBytes(path), iconv(text.toUtf8(), "UTF-8", "SHIFT_JIS"));

        {
            // The file is Shift-JIS by now, where the first character is 93 FA. The byte 93 cannot
            // start a UTF-8 character, so the reading succeeds but reports garbled code.
            ModalAnswer ok("Ok", choose("UTF8"));
            m_window->on_load_with_more();
            QVERIFY(ok.answered());
        }
        QCOMPARE(getCodeTypeProperty(view), int(UTF8_NOBOM));
        QCOMPARE(statusMessage(m_window), QString("File %1 open success. But Exist Garbled code !").arg(path));
    }

    // Six sources times three targets make 18 rows. In three of them, LF, CR LF and CR to
    // themselves, the source equals the expected text already.
    void lineEnds_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("expected");

        // Trailing spaces, a tab and an empty line have to survive. In "mixed" the empty line
        // makes "\n" and "\r" meet as "\n\r", which must count as two line ends and not as one.
        const QStringList lines = {QString::fromUtf8("中文 α\tline  "), "second", "", "last"};
        const struct {
            const char* name;
            QString text;
        } sources[] = {
            {"LF", lines.join("\n") + "\n"},
            {"CR LF", lines.join("\r\n") + "\r\n"},
            {"CR", lines.join("\r") + "\r"},
            {"mixed", lines[0] + "\r\n" + lines[1] + "\n" + lines[2] + "\r" + lines[3] + "\r\n"},
            // Read as LF: the odd line ends are converted all the same.
            {"LF, one CR", lines[0] + "\r" + lines[1] + "\n" + lines[2] + "\n" + lines[3] + "\n"},
            {"LF, one CR LF", lines[0] + "\n" + lines[1] + "\r\n" + lines[2] + "\n" + lines[3] + "\n"},
        };
        const struct {
            const char* name;
            int form;
            const char* end;
        } targets[] = {{"LF", UNIX_LINE, "\n"}, {"CR LF", DOS_LINE, "\r\n"}, {"CR", MAC_LINE, "\r"}};
        for (const auto& source : sources)
            for (const auto& target : targets)
                QTest::addRow("%s to %s", source.name, target.name)
                    << source.text << target.form << lines.join(target.end) + target.end;
    }

    void lineEnds()
    {
        QFETCH(QString, source);
        QFETCH(int, form);
        QFETCH(QString, expected);

        ScintillaEditView* view = open("lineends.txt", encoded(source, UTF8_BOM));
        QVERIFY(view);
        const QString path = getFilePathProperty(view);
        // Opening keeps the line ends as they are in the file, even mixed ones; only the
        // conversion below makes them uniform.
        QCOMPARE(view->text(), source);

        QVERIFY(m_window->convertDocLineEnd(PX_LINE_FORM(form)));
        QCOMPARE(view->text(), expected);
        QCOMPARE(getEndTypeProperty(view), form);
        QCOMPARE(lineEndSelector(m_window), Encode::getLineEndById(PX_LINE_FORM(form)));
        // Decided by the text and not by the form recognised on opening: "LF, one CR" to LF still
        // counts as a change.
        const bool changed = source != expected;
        QCOMPARE(getTextChangeProperty(view), changed);
        if (!changed) {
            QVERIFY(sameBytes(m_files, path, encoded(source, UTF8_BOM)));
            return;
        }

        // One undo step takes the whole conversion back.
        view->undo();
        QCOMPARE(view->text(), source);
        view->redo();
        QVERIFY(save());
        QVERIFY(sameBytes(m_files, path, encoded(expected, UTF8_BOM)));
    }

    void lineEndLimits_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("converted");

        // 49999 line ends followed by a last "x" without one make exactly 50000 lines; adding
        // "\nx" below gives 50001.
        QByteArray lines50000 = QByteArray("x\n").repeated(49999) + "x";
        QTest::newRow("50000 lines") << lines50000 << true;
        QTest::newRow("50001 lines") << lines50000 + "\nx" << false;
        // Over 10 MiB on disk, far below the line limit.
        QTest::newRow("over 10 MiB") << QByteArray(QByteArray(65535, 'y') + "\n").repeated(160) + "z" << false;
    }

    // Either limit alone leads to a refusal. The third row has 160 lines of 65536 bytes and one
    // byte more, 10485761 in all, which is one above 10 MiB with only 161 lines.
    void lineEndLimits()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, converted);

        // LF already: a document within the limits is left as it is.
        ScintillaEditView* view = open("limits.txt", bytes);
        QVERIFY(view);
        // Waits for a box that comes only with a refusal, so answered() tells whether it was
        // shown.
        ModalAnswer ok("OK");
        QCOMPARE(m_window->convertDocLineEnd(UNIX_LINE), converted);
        QCOMPARE(ok.answered(), !converted);
        if (!converted)
            QCOMPARE(ok.seenText().trimmed(), QString("Please use tools -> Big File Processor !"));
        QCOMPARE(view->text().toUtf8(), bytes);
        QVERIFY(!getTextChangeProperty(view));
    }

    void lineEndFromStatusBar()
    {
        ScintillaEditView* view = open("selector.txt", "one\ntwo\n");
        QVERIFY(view);
        auto* selector = m_window->findChild<QStatusBar*>("vx_statusBar")->findChild<QComboBox*>();
        auto* windows = m_window->findChild<QAction*>("actionconver_windows_CR_LF");
        auto* unixLf = m_window->findChild<QAction*>("actionconvert_Unix_LF");
        QVERIFY(selector && windows && unixLf);

        // Index 0 is the Windows entry. The document is LF, so this is a real change of index;
        // setting the index already shown would emit no signal and convert nothing.
        selector->setCurrentIndex(0);
        QCOMPARE(view->text(), QString("one\r\ntwo\r\n"));
        QVERIFY(windows->isChecked());
        QCOMPARE(getEndTypeProperty(view), int(DOS_LINE));

        // Refused on a read-only document: menu and selector show its own form again.
        view->setReadOnly(true);
        selector->setCurrentIndex(1);
        QCOMPARE(statusMessage(m_window), QString("Current Doc Type Can Not Use it !"));
        QCOMPARE(selector->currentText(), QString("Windows(CR LF)"));
        // The menu reaches the same refusal by its own way: its tick has to go back to the Windows
        // entry, and the text stays.
        unixLf->trigger();
        QVERIFY(windows->isChecked());
        QCOMPARE(view->text(), QString("one\r\ntwo\r\n"));
        QCOMPARE(getEndTypeProperty(view), int(DOS_LINE));
    }
};

QTEST_MAIN(TstEncoding)
#include "tst_encoding.moc"
