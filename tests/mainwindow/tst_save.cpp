// Writing documents to disk: byte-exact round trips in every encoding and
// line end, marks and encoders of the writer, the file kept in place, the
// lossy-encoding question, the recovery of a swap file at open, the save
// commands with the first save of an untitled document, and read-only.
#include "app/settingkeys.h"
#include "app/vlxhelpers.h"
#include "app/vlxsetting.h"
#include "editor/docproperties.h"
#include "editor/scintillaeditview.h"
#include "files/tempfolder.h"
#include "qscilexerext.h"
#include "testfiles.h"
#include "testsupport.h"
#include "testwindows.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QToolButton>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace testsupport;

namespace {

// cmp ends with status 0 for files that are equal byte for byte and with another status for a
// difference or a file it cannot read, so a missing file also gives false.
bool sameFiles(const QString& a, const QString& b)
{
    return run("cmp", {a, b}) == 0;
}

// Follows symbolic links, as stat does, so asking for a link tells about the file it points to. To
// look at the link itself, tests use QFileInfo::isSymLink.
struct stat statOf(const QString& path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st;
}

// Sets the line ends of a text written with \n. The end goes in as a whole and replaced text is
// not scanned again, so "a\nb" with CR LF gives "a\r\nb", although the new end holds a \n itself.
QString withLineEnds(const QString& lines, const QString& end)
{
    // replace changes the string it is called on, so it works on a copy and the caller's row data
    // stays as it was.
    QString text = lines;
    return text.replace("\n", end);
}

} // namespace

class TstSave : public QObject {
    Q_OBJECT

    HeldSettings m_settings;
    // One folder for the whole run: files of an earlier test or data row are still there, so a
    // test either makes its files anew, uses the row's tag in the name, or removes a leftover
    // first.
    TestFiles m_files;

    // Opens path in a new window and gives back its editing view.
    ScintillaEditView* open(MwVellox*& window, const QString& path)
    {
        // Set before the file is opened, so the caller has the window even when nullptr comes
        // back. Each call makes another window; the earlier ones stay until cleanup.
        window = makeWindow(true);
        if (!window->openFile(path, -1, -1, -1))
            return nullptr;
        return currentView(window);
    }

private slots:
    void initTestCase()
    {
        // When this fails, Qt Test runs none of the test functions, so no test has to check the
        // folder again.
        QVERIFY(m_files.isValid());
    }

    void cleanup()
    {
        // Runs after each test function and each data row, also after a failed check has left the
        // test early. That is why the tests do not delete their windows themselves.
        deleteWindows();
        // A static outlives the windows. Left set, the folder of one test's save would still be
        // there in the next test.
        MwVellox::s_lastOpenDirPath.clear();
    }

    // Twelve encodings times three line ends give 36 rows, named like "KOI8-R, CR LF". The values
    // must be streamed in the order and with the types of the columns below.
    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("charset"); // iconv name
        QTest::addColumn<QByteArray>("mark");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("end");

        // One encoding to test: charset is the name iconv knows, mark the bytes expected in front
        // of the text, and code what the document must report after opening. Both UTF-16LE entries
        // have code 2 and differ in the mark alone.
        struct Encoding {
            const char* name;
            const char* charset;
            QByteArray mark;
            QString lines;
            int code;
        };
        // Has no line end after its last line, so the rows that use it add "\n" before their own
        // text. The emoji added there lies beyond U+FFFF and takes a surrogate pair in UTF-16 and
        // four bytes in UTF-8.
        const QString latin = "Grüße aus Köln, naïve café — “quoted” text\nSecond line: 1 + 1 = 2\n\nlast line";
        const QString russian = "Съешь же ещё этих мягких французских булок, да выпей чаю.\n"
                                "Широкая электрификация южных губерний даст мощный толчок подъёму сельского "
                                "хозяйства.\nВ чащах юга жил бы цитрус? Да, но фальшивый экземпляр!\n";
        // The files of the older charsets carry no mark and the test names no encoding when it
        // opens them, so the code has to be found from the bytes. Each therefore holds several
        // lines of real text in a language of that charset; a few characters would tell too
        // little.
        const Encoding encodings[] = {
            {"UTF-8", "UTF-8", QByteArray(), latin + "\n中文 日本語 한국어 😀\n", 0},
            {"UTF-8 with mark", "UTF-8", "\xEF\xBB\xBF", latin + "\n中文 😀\n", 1},
            {"UTF-16LE", "UTF-16LE", "\xFF\xFE", latin + "\n中文 😀\n", 2},
            {"UTF-16LE without mark", "UTF-16LE", QByteArray(), latin + "\n中文 😀\n", 2},
            {"UTF-16BE", "UTF-16BE", "\xFE\xFF", latin + "\n中文 😀\n", 3},
            {"GB18030", "GB18030",
             QByteArray(),
             "简体中文的文本文件，这是第一行。\n第二行：编码是国标，一些汉字测试，包括标点符号。\n"
             "第三行：中华人民共和国的首都是北京。\n",
             4},
            {"Shift-JIS", "SHIFT_JIS",
             QByteArray(),
             "日本語のテキストファイルです。これは一行目です。\n二行目：ひらがな、カタカナ、漢字を含みます。\n"
             "三行目：東京は日本の首都です。\n",
             6},
            {"EUC-KR", "EUC-KR",
             QByteArray(),
             "한국어 텍스트 파일입니다. 이것은 첫 번째 줄입니다.\n두 번째 줄: 대한민국의 수도는 서울입니다.\n"
             "세 번째 줄: 한글은 아름다운 문자입니다.\n",
             7},
            {"KOI8-R", "KOI8-R", QByteArray(), russian, 8},
            {"Big5-HKSCS", "BIG5-HKSCS",
             QByteArray(),
             "這是繁體中文的文本檔案，這是第一行。\n第二行：香港增補字符集的測試文字，包括標點符號。\n"
             "第三行：臺灣與香港使用繁體字。\n",
             11},
            {"Windows-1250", "WINDOWS-1250",
             QByteArray(),
             "Příliš žluťoučký kůň úpěl ďábelské ódy.\nZažluťoučký kůň se napil žluté vody.\n"
             "V Českých Budějovicích bydlí čtyři sta šedesát šest obyvatel, kteří mluví česky.\n",
             13},
            {"IBM 866", "IBM866", QByteArray(), russian, 14},
        };
        const struct {
            const char* name;
            const char* end;
        } ends[] = {{"LF", "\n"}, {"CR LF", "\r\n"}, {"CR", "\r"}};
        // The charset is wrapped in QByteArray because a plain const char* is streamed into a row
        // as a QString, which would not match the column's type.
        for (const Encoding& e : encodings)
            for (const auto& end : ends)
                QTest::addRow("%s, %s", e.name, end.name)
                    << QByteArray(e.charset) << e.mark << e.lines << e.code << QString(end.end);
    }

    // A file opened and saved unchanged is the same file, byte for byte.
    void roundTrip()
    {
        QFETCH(QByteArray, charset);
        QFETCH(QByteArray, mark);
        QFETCH(QString, lines);
        QFETCH(int, code);
        QFETCH(QString, end);

        // The line ends go in before the conversion, so in UTF-16 they become two bytes each:
        // "a\n" with CR LF as UTF-16LE is 61 00 0D 00 0A 00. The mark is put in front afterwards,
        // since iconv writes none for a charset that names its byte order.
        const QByteArray bytes = mark + iconv(withLineEnds(lines, end).toUtf8(), "UTF-8", charset.constData());
        const QString path = m_files.make("roundtrip.txt", bytes);
        // A second copy that the editor does not open, to compare with after the save.
        const QString original = m_files.make("original.txt", bytes);
        MwVellox* window = nullptr;
        ScintillaEditView* view = open(window, path);
        QVERIFY(view);
        // Checked apart from the bytes: a wrongly detected encoding can still give the same bytes
        // back when it maps them one to one.
        QCOMPARE(getCodeTypeProperty(view), code);

        // Nothing was edited, so the document is marked as modified by hand to give the save
        // command something to write. The check after the save then shows that saving cleared the
        // mark.
        setTextChangeProperty(view, true);
        window->slot_actionSaveFile_toggle(false);
        QCOMPARE(getTextChangeProperty(view), false);
        QVERIFY2(sameFiles(original, path), "the saved file differs");
        // The swap file must not outlive a finished save, or the next open would offer to restore
        // it.
        QVERIFY(!QFileInfo::exists(getSwapFilePath(path)));
    }

    // A UTF-16LE file without a mark stays without one through an edit that
    // is undone and a save, while the document shows its encoding as usual.
    void unmarkedUtf16Saved()
    {
        // With the byte order in the charset name iconv puts no mark in front, so the file starts
        // with the bytes of "f".
        const QByteArray bytes = iconv("first line\n中文 second\n", "UTF-8", "UTF-16LE");
        const QString path = m_files.make("unmarked16.txt", bytes);
        MwVellox* window = nullptr;
        ScintillaEditView* view = open(window, path);
        QVERIFY(view);
        QCOMPARE(getCodeTypeProperty(view), int(UNICODE_LE));
        QCOMPARE(statusFields(window).last(), QString("UTF16-LE"));
        // The cursor of a newly opened document is at the start, so the key's character lands
        // before "first line".
        QTest::keyClick(view, Qt::Key_X);
        QVERIFY(view->text().startsWith("x"));
        view->undo();
        QCOMPARE(view->text().toUtf8(), QByteArray("first line\n中文 second\n"));
        // Set by hand, so that the save has a modified document whatever the undo did to the flag.
        setTextChangeProperty(view, true);
        window->slot_actionSaveFile_toggle(false);
        QVERIFY(!getTextChangeProperty(view));
        QCOMPARE(readBytes(path), bytes);
        QCOMPARE(statusFields(window).last(), QString("UTF16-LE"));

        // Converted to UTF-16LE by the user, a document gets the mark of the encoding.
        const QString utf8 = m_files.make("to16.txt", "plain\n");
        // Opens in a window of its own, and window now refers to that one, so the save below goes
        // to the new document.
        ScintillaEditView* other = open(window, utf8);
        QVERIFY(other);
        setCodeTypeProperty(other, UNICODE_LE);
        setTextChangeProperty(other, true);
        window->slot_actionSaveFile_toggle(false);
        // Two bytes of mark and two for each of the six characters, 14 in all. The difference from
        // the file above is that this one did not begin as UTF-16.
        QCOMPARE(readBytes(utf8), QByteArray("\xFF\xFE") + iconv("plain\n", "UTF-8", "UTF-16LE"));
    }

    void marksAndEncoders_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        // An empty document still gets its three-byte mark in UTF-8, while the two UTF-16 codes
        // below leave an empty file without one.
        QTest::newRow("empty, UTF-8 with mark") << 1 << QString() << QByteArray("\xEF\xBB\xBF");
        QTest::newRow("empty, UTF-16LE") << 2 << QString() << QByteArray();
        QTest::newRow("empty, UTF-16BE") << 3 << QString() << QByteArray();
        // The length is given because the bytes hold NULs, at which a plain literal would end. The
        // literal is split because a hex escape takes in every hex digit that follows: \xFEa would
        // be read as one number.
        QTest::newRow("UTF-16LE") << 2 << "aé" << QByteArray("\xFF\xFE" "a\0\xE9\0", 6);
        QTest::newRow("UTF-16BE") << 3 << "aé" << QByteArray("\xFE\xFF\0a\0\xE9", 6);
        QTest::newRow("UTF-8") << 0 << "aé" << QByteArray("a\xC3\xA9");
        // The emoji has no two-byte form as in GBK; GB18030 writes it in four bytes, so an encoder
        // limited to GBK would lose it.
        QTest::newRow("GBK as GB18030") << 4 << "中😀" << iconv("中😀", "UTF-8", "GB18030");
        // Six characters with the NUL counted: a, NUL, b, CR, LF, c. The CR LF also shows that the
        // writer leaves line ends alone.
        QTest::newRow("NUL bytes kept") << 0 << QString::fromUtf8("a\0b\r\nc", 6) << QByteArray("a\0b\r\nc", 6);
    }

    // What the writer puts on disk for a document of each code, also for a new
    // file written with safe set (no swap file, no question).
    void marksAndEncoders()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        // Made without a window, so cleanup's deleting of windows is not relied on for it; the
        // test deletes the view at its end.
        ScintillaEditView* view = FileManager::getInstance()->newEmptyDocument(0);
        view->setText(text);
        setCodeTypeProperty(view, code);
        const QString path = m_files.path(QString("new-%1.txt").arg(QTest::currentDataTag()));
        // The writer has to create the file, so one with this name must not be there before.
        QFile::remove(path);
        QVERIFY(MwVellox::saveFile(nullptr, path, view, true, false));
        QCOMPARE(readBytes(path), bytes);
        QVERIFY(!QFileInfo::exists(getSwapFilePath(path)));
        // A second may pass between the write and this check, so a difference of one is allowed.
        QVERIFY(qAbs(getFileLastChangeTimeProperty(view) - QDateTime::currentSecsSinceEpoch()) <= 1);
        delete view;
    }

    // The file is rewritten where it is: same inode, mode and links; a longer
    // old content leaves no tail.
    void writtenInPlace()
    {
        const QString path = m_files.make("inplace.txt", "a long old content that is longer than the new one\n");
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0640) == 0);
        const QString hardLink = m_files.path("inplace-hard.txt");
        const QString symLink = m_files.path("inplace-link.txt");
        // The second name shows whether the file was written in place: replacing it by a new file
        // would leave the old inode, with the old text, under the hard link.
        QVERIFY(::link(QFile::encodeName(path).constData(), QFile::encodeName(hardLink).constData()) == 0);
        QVERIFY(QFile::link(path, symLink));
        // Taken after the chmod and the new link, so a difference found later comes from the save.
        const struct stat before = statOf(path);

        MwVellox* window = nullptr;
        // Opened through the symbolic link, so the save works with the link's path. Replacing that
        // path would put a regular file where the link was, which the isSymLink check below would
        // show.
        ScintillaEditView* view = open(window, symLink);
        QVERIFY(view);
        view->setText("short\n");
        setTextChangeProperty(view, true);
        window->slot_actionSaveFile_toggle(false);

        const struct stat after = statOf(path);
        QCOMPARE(after.st_ino, before.st_ino);
        // The mask drops the file type bits and leaves the permissions with the setuid, setgid and
        // sticky bits.
        QCOMPARE(after.st_mode & 07777, mode_t(0640));
        QCOMPARE(after.st_uid, before.st_uid);
        QCOMPARE(readBytes(hardLink), QByteArray("short\n"));
        QVERIFY(QFileInfo(symLink).isSymLink());
        QCOMPARE(readBytes(symLink), QByteArray("short\n"));
        // The message names the link and not its target: the document keeps the path it was opened
        // with.
        QCOMPARE(statusMessage(window), QString("File %1 save finish !").arg(symLink));
    }

    // A character the encoding cannot hold is asked about; No writes nothing.
    // Also one the codec writes as another character without counting it.
    void lossyEncoding_data()
    {
        // code is the encoding the file is opened and saved in, lost the character then inserted
        // that this encoding cannot hold.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("written");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("lost");
        QTest::newRow("No") << "No" << false << int(KOI8_R) << QString::fromUtf8("中");
        QTest::newRow("Yes") << "Yes" << true << int(KOI8_R) << QString::fromUtf8("中");
        QTest::newRow("written as another, No") << "No" << false << int(BIG5) << QString(QChar(0xE000));
    }

    void lossyEncoding()
    {
        QFETCH(QString, answer);
        QFETCH(bool, written);
        QFETCH(int, code);
        QFETCH(QString, lost);
        // Cyrillic letters exist in both charsets, so the old text itself loses nothing and the
        // inserted character is the one that is counted.
        const QByteArray old = iconv("Привет\n", "UTF-8", code == KOI8_R ? "KOI8-R" : "BIG5-HKSCS");
        const QString path = m_files.make("lossy.txt", old);
        MwVellox* window = makeWindow(true);
        // The encoding is named here, since a text of six letters is too short to rely on its
        // being detected.
        QVERIFY(window->openTextFile(path, CODE_ID(code), false, -1, -1, nullptr));
        ScintillaEditView* view = currentView(window);
        view->insert(lost);
        {
            ModalAnswer box(answer);
            window->slot_actionSaveFile_toggle(false);
            QVERIFY(box.answered());
            // One character was inserted, so the question must count one, also in the row where
            // the codec itself reports no loss.
            QVERIFY(box.seenText().contains("cannot hold 1 characters"));
        }
        // After No the text is still unsaved, so the document must stay marked as modified.
        QCOMPARE(getTextChangeProperty(view), !written);
        if (written)
            QVERIFY(readBytes(path) != old);
        else
            QCOMPARE(readBytes(path), old);

        // Silent writers count the question as No.
        view->insert("文");
        // KOI8-R cannot hold this character either, and in the Big5 row the one inserted before is
        // still in the text, so a loss is left to ask about in each row. No answer is prepared
        // here: the save must fail without a dialog.
        QVERIFY(!MwVellox::saveFile(window, path, view, true, true));
    }

    // A swap file left by an earlier save is offered at the next open, after
    // both are copied into the temporary folder.
    void recovery_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<bool>("swapStays");
        // The restored text differs from the file on disk, so the document counts as modified, and
        // the swap file has served its purpose. After No the text comes from the disk and is
        // unmodified.
        QTest::newRow("Restore") << "Restore" << "the newer text\n" << true << false;
        QTest::newRow("No") << "No" << "on disk\n" << false << true;
    }

    void recovery()
    {
        QFETCH(QString, answer);
        QFETCH(QString, text);
        QFETCH(bool, modified);
        QFETCH(bool, swapStays);
        const QString path = m_files.make(QString("recover-%1.txt").arg(answer), "on disk\n");
        const QString swap = getSwapFilePath(path);
        QVERIFY(writeBytes(swap, "the newer text\n"));
        const QDir temp(getGlboalTempSaveDir());
        // The temporary folder is not the test's own and may hold copies from before, so they are
        // listed now and taken out of the later list.
        const QStringList before = temp.entryList({"swap_*"}, QDir::Files);

        MwVellox* window = makeWindow(true);
        {
            ModalAnswer box(answer);
            QVERIFY(window->openFile(path, -1, -1, -1));
            QVERIFY(box.answered());
        }
        ScintillaEditView* view = currentView(window);
        QCOMPARE(view->text(), text);
        // Also after Restore the document belongs to the original path, not to the swap file its
        // text came from.
        QCOMPARE(getFilePathProperty(view), path);
        QCOMPARE(getTextChangeProperty(view), modified);
        QCOMPARE(QFileInfo::exists(swap), swapStays);

        QStringList added = temp.entryList({"swap_*"}, QDir::Files);
        for (const QString& name : before)
            added.removeAll(name);
        QCOMPARE(added.size(), 2);
        // The two copies, of the file and of its swap file, must end in the same 19 characters,
        // which shows that they belong together.
        QCOMPARE(added[0].right(19), added[1].right(19));
        // Copies of a user's text must not be readable by others: masked with the group and other
        // read bits, the permissions have to come out empty.
        for (const QString& name : added)
            QCOMPARE(QFileInfo(temp.filePath(name)).permissions() & (QFile::ReadGroup | QFile::ReadOther),
                     QFile::Permissions());

        // Closing the tab takes a declined swap file away: the next open asks nothing.
        if (swapStays) {
            window->slot_tabClose(tabsOf(window)->currentIndex());
            QVERIFY(!QFileInfo::exists(swap));
        }
    }

    // A swap path holding anything but our own file is not offered.
    void recoveryIgnoresStrangers()
    {
        const QString path = m_files.make("stranger.txt", "content\n");
        // A folder at the swap path exists but is no file, so a test for mere existence would take
        // it for a swap file. The name has to match getSwapFilePath, or the last check fails.
        QVERIFY(QDir(m_files.folder()).mkdir("stranger.txt.swp"));
        MwVellox* window = makeWindow(true);
        // No answer is prepared, because no question may come up.
        QVERIFY(window->openFile(path, -1, -1, -1));
        QCOMPARE(currentView(window)->text(), QString("content\n"));
        // Closing a tab removes a declined swap file, but it must leave this folder alone.
        window->slot_tabClose(0);
        QVERIFY(QFileInfo(getSwapFilePath(path)).isDir());
    }

    // The first save of an untitled document asks for a name and makes it a
    // file document; its number is free again.
    void firstSaveOfUntitled()
    {
        // Two untitled documents are made so that the second, New 1 at tab 1, can be saved. Its
        // number then lies free above the first one's, and the next new document has to take it.
        MwVellox* window = makeWindow(true);
        window->slot_actionNewFile_toggle(false);
        window->slot_actionNewFile_toggle(false);
        ScintillaEditView* view = currentView(window);
        QCOMPARE(getFilePathProperty(view), QString("New 1"));
        view->insert("untitled text\n");

        const QString path = m_files.path("named.py");
        QString proposed;
        QString filter;
        {
            // The function runs while the file dialog is open and before Save is pressed, so it
            // first notes what the program proposed and then selects the test's own path.
            ModalAnswer save("Save", [&](QWidget* dialog) {
                auto* files = static_cast<QFileDialog*>(dialog);
                proposed = files->selectedFiles().value(0);
                filter = files->nameFilters().value(0);
                files->selectFile(path);
            });
            window->slot_actionSaveFile_toggle(false);
            QVERIFY(save.answered());
        }
        QCOMPARE(QFileInfo(proposed).fileName(), QString("New 1.txt"));
        QCOMPARE(filter, QString("txt (*.txt)"));
        QCOMPARE(readBytes(path), QByteArray("untitled text\n"));
        DraggableTabWidget* tabs = tabsOf(window);
        QCOMPARE(tabs->tabText(1), QString("named.py"));
        QCOMPARE(tabs->tabToolTip(1), path);
        // -1 marks a document without an untitled number; a document still untitled has 0 or more.
        QCOMPARE(getFileNewIndexProperty(view), -1);
        QCOMPARE(getFilePathProperty(view), path);
        QCOMPARE(getTextChangeProperty(view), false);
        QCOMPARE(window->windowTitle(), QString("%1 [Text Mode]").arg(path));
        QCOMPARE(MwVellox::s_lastOpenDirPath, m_files.folder());
        window->slot_actionNewFile_toggle(false);
        QCOMPARE(tabs->tabText(2), QString("New 1"));
    }

    // A name open in another tab is refused; the document stays untitled.
    void untitledNameAlreadyOpen()
    {
        const QString path = m_files.make("taken.txt", "taken\n");
        MwVellox* window = makeWindow(true);
        QVERIFY(window->openFile(path, -1, -1, -1));
        window->slot_actionNewFile_toggle(false);
        ScintillaEditView* view = currentView(window);
        view->insert("mine\n");
        // Three answers are prepared before the save, one for each dialog that can follow: the
        // file dialog, the question about the existing file, and the warning. The test insists on
        // the warning alone.
        ModalAnswer save("Save", [&](QWidget* dialog) { static_cast<QFileDialog*>(dialog)->selectFile(path); });
        ModalAnswer overwrite("Yes");
        ModalAnswer warning("OK");
        window->slot_actionSaveFile_toggle(false);
        QVERIFY(warning.answered());
        QVERIFY(warning.seenText().contains(QString("file %1 already open at tab 0").arg(path)));
        // The document still has its number, so it has not become a file document.
        QVERIFY(getFileNewIndexProperty(view) >= 0);
        QCOMPARE(getTextChangeProperty(view), true);
        QCOMPARE(readBytes(path), QByteArray("taken\n"));
    }

    // Save All goes through every modified document and ends on the tab it began with.
    void saveAll()
    {
        const QString first = m_files.make("all-1.txt", "one\n");
        const QString second = m_files.make("all-2.txt", "two\n");
        MwVellox* window = makeWindow(true);
        QVERIFY(window->openFile(first, -1, -1, -1));
        QVERIFY(window->openFile(second, -1, -1, -1));
        // The text goes in at the start, where the cursor is after opening, so "one" becomes
        // "1one".
        viewAt(window, 0)->insert("1");
        viewAt(window, 1)->insert("2");
        // Starts from the first tab, so ending on the last one visited would be noticed below.
        tabsOf(window)->setCurrentIndex(0);
        window->slot_saveAllFile();
        QCOMPARE(readBytes(first), QByteArray("1one\n"));
        QCOMPARE(readBytes(second), QByteArray("2two\n"));
        QCOMPARE(tabsOf(window)->currentIndex(), 0);
        for (int i = 0; i < 2; ++i)
            QCOMPARE(getTextChangeProperty(viewAt(window, i)), false);
    }

    // Save As of a file document: the new file is written, the old one stays,
    // the tab follows the new name and language.
    void saveAsFileDocument()
    {
        const QString path = m_files.make("before.txt", "old\n");
        // The target exists already, so the file dialog is followed by a question about
        // overwriting it. Its old text must be gone afterwards.
        const QString target = m_files.make("after.py", "overwritten\n");
        MwVellox* window = nullptr;
        ScintillaEditView* view = open(window, path);
        view->insert("new ");
        {
            ModalAnswer save("Save", [&](QWidget* d) { static_cast<QFileDialog*>(d)->selectFile(target); });
            ModalAnswer overwrite("Yes");
            window->slot_actionSaveAsFile_toggle(false);
        }
        QCOMPARE(readBytes(path), QByteArray("old\n"));
        QCOMPARE(readBytes(target), QByteArray("new old\n"));
        QVERIFY(!QFileInfo::exists(getSwapFilePath(target)));
        QCOMPARE(tabsOf(window)->tabText(0), QString("after.py"));
        QCOMPARE(getFilePathProperty(view), target);
        QCOMPARE(getTextChangeProperty(view), false);
        QCOMPARE(window->windowTitle(), QString("%1 [Text Mode]").arg(target));
        // The text stayed the same, so the language can follow from the new suffix alone: .txt
        // became .py.
        QCOMPARE(QsciLexerExt::of(view->lexer())->lexerTag(), QString("python"));
    }

    // Copy Save As writes the current text elsewhere; the document stays as it was.
    void copySaveAs()
    {
        const QString path = m_files.make("source.txt", "source\n");
        const QString copy = m_files.path("copy.txt");
        MwVellox* window = nullptr;
        ScintillaEditView* view = open(window, path);
        view->insert("edited ");
        {
            ModalAnswer save("Save", [&](QWidget* d) { static_cast<QFileDialog*>(d)->selectFile(copy); });
            window->on_copySaveAs();
        }
        QCOMPARE(readBytes(copy), QByteArray("edited source\n"));
        QCOMPARE(readBytes(path), QByteArray("source\n"));
        QCOMPARE(getFilePathProperty(view), path);
        // The edit is in the copy but not in the document's own file, so it must still count as
        // unsaved.
        QCOMPARE(getTextChangeProperty(view), true);
        QCOMPARE(statusMessage(window), QString("Copy File [%1] Save As File [%2] success !").arg(path, copy));
    }

    // Rename stays in the folder and never replaces another file.
    void rename_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("renamed");
        QTest::newRow("same folder") << "renamed.txt" << true;
        QTest::newRow("existing file") << "existing.txt" << false;
        QTest::newRow("other folder") << "sub/renamed.txt" << false;
    }

    void rename()
    {
        QFETCH(QString, answer);
        QFETCH(bool, renamed);
        QDir(m_files.folder()).mkpath("sub");
        // The first row leaves this file behind in the shared folder. If the rows are run again or
        // reordered, it would turn the plain rename into one onto an existing file.
        QFile::remove(m_files.path("renamed.txt"));
        const QString path = m_files.make("torename.txt", "content\n");
        m_files.make("existing.txt", "other\n");
        const QString target = m_files.path(answer);
        MwVellox* window = nullptr;
        ScintillaEditView* view = open(window, path);
        {
            // Which dialogs appear depends on the row, so all three answers are prepared and none
            // is required to be used. The result is judged by the files and the document's path.
            ModalAnswer save("Save", [&](QWidget* d) { static_cast<QFileDialog*>(d)->selectFile(target); });
            ModalAnswer overwrite("Yes");
            ModalAnswer failed("OK");
            window->slot_actionRenameFile_toggle(false);
        }
        // A rename moves the file, so the old path is gone exactly when it succeeded; a refused
        // one leaves it where it was.
        QCOMPARE(QFileInfo::exists(path), !renamed);
        QCOMPARE(getFilePathProperty(view), renamed ? target : path);
        if (answer == "existing.txt")
            QCOMPARE(readBytes(target), QByteArray("other\n"));
        if (renamed)
            QCOMPARE(readBytes(target), QByteArray("content\n"));
    }

    // Set then Clear gives back exactly the write bits that were there; a
    // Clear alone adds only the owner's.
    void readOnly_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("set");
        QTest::addColumn<int>("cleared");
        // The first two rows differ in the group's write bit: 0640 must not gain it and 0664 must
        // get it back, so Clear cannot simply apply a fixed mode. Without a Set before it, 0444
        // gains the owner's 0200 and becomes 0644.
        QTest::newRow("0640 set and cleared") << 0640 << true << 0640;
        QTest::newRow("0664 set and cleared") << 0664 << true << 0664;
        QTest::newRow("0444 cleared") << 0444 << false << 0644;
        QTest::newRow("0400 cleared") << 0400 << false << 0600;
    }

    void readOnly()
    {
        QFETCH(int, mode);
        QFETCH(bool, set);
        QFETCH(int, cleared);
        const QString path = m_files.make(QString("ro-%1.txt").arg(QTest::currentDataTag()), "x\n");
        QVERIFY(::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0);
        MwVellox* window = nullptr;
        QVERIFY(open(window, path));
        if (set) {
            window->on_setFileReadOnly();
            // Set takes away all three write bits and nothing else: 0664 becomes 0444 and 0640
            // becomes 0440.
            QCOMPARE(int(statOf(path).st_mode & 07777), mode & ~0222);
            QCOMPARE(statusMessage(window), QString("File %1 set read only finish!").arg(path));
            QVERIFY(tabsOf(window)->widget(0)->property("ro").toBool());
        }
        window->on_clearFileReadOnly();
        QCOMPARE(int(statOf(path).st_mode & 07777), cleared);
        QCOMPARE(statusMessage(window), QString("File %1 clear read only finish!").arg(path));
    }

    // A file the user may not write is asked about; Yes gives back only the
    // owner's write bit and writes.
    void saveReadOnlyFile_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("written");
        QTest::newRow("Yes") << "Yes" << true;
        QTest::newRow("No") << "No" << false;
    }

    void saveReadOnlyFile()
    {
        // Root may write a file whatever its mode, so the question would not come up. The object
        // is kept to the end of the test, so that the permissions bind during the save too.
        PermissionsBind permissions;
        if (!permissions.bound())
            QSKIP("permissions cannot be made to bind root here");
        QFETCH(QString, answer);
        QFETCH(bool, written);
        const QString path = m_files.make(QString("locked-%1.txt").arg(answer), "locked\n");
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0444) == 0);
        MwVellox* window = nullptr;
        ScintillaEditView* view = open(window, path);
        view->insert("new ");
        setTextChangeProperty(view, true);
        {
            ModalAnswer box(answer);
            window->slot_actionSaveFile_toggle(false);
            QVERIFY(box.answered());
        }
        QCOMPARE(readBytes(path), written ? QByteArray("new locked\n") : QByteArray("locked\n"));
        // Yes adds the owner's write bit to 0444, giving 0644, and it stays after the save. No
        // leaves the mode untouched.
        QCOMPARE(int(statOf(path).st_mode & 07777), written ? 0644 : 0444);
        QCOMPARE(getTextChangeProperty(view), !written);
        QVERIFY(!QFileInfo::exists(getSwapFilePath(path)));
    }
};

// Provides a main that creates the application object and runs the tests. The class is declared in
// a .cpp file, so its moc output has to be included below it.
QTEST_MAIN(TstSave)
#include "tst_save.moc"
