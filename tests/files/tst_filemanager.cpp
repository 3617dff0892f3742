// The file manager's untitled numbering and its whole-text loaders: result
// codes, properties, line ends, language and the retries of the search loaders,
// over fixtures made here.
#include "bigfixtures.h"
#include "sampletexts.h"
#include "testsupport.h"

#include "editor/scintillaeditview.h"
#include "files/filemanager.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using namespace testsupport;

namespace {

// Being qint64, it keeps products such as 800 * kMiB (838,860,800) in 64-bit arithmetic.
constexpr qint64 kMiB = 1 << 20;

// The text holds no line end at all, so the whole file is one line. The size is cut to int, so it
// must stay in int's range; the caller here passes 3 MiB.
QByteArray oneLongLine(qint64 size)
{
    return QByteArray(int(size), 'q');
}

} // namespace

// Each test makes its own views and writes its fixtures into one temporary directory, but the file
// manager is shared by them all. What one test leaves in it, such as open untitled numbers or the
// empty-load flag, is there for the next one.
class TstFileManager : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // One instance serves the whole run, which is why the numbering tests close every number they
    // opened.
    FileManager* fm = FileManager::getInstance();

    QString write(const QString& name, const QByteArray& bytes) { return bigfixtures::writeFixture(m_dir, name, bytes); }

    // Resizing gives the file its length without writing data, so a file of hundreds of MiB is
    // made quickly; its bytes read as zeros. A failure ends the program, since the size tests mean
    // nothing without the file.
    QString sparse(const QString& name, qint64 size)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || !f.resize(size))
            qFatal("cannot make %s", qPrintable(path));
        return path;
    }

private slots:
    // When this fails QtTest runs none of the tests, so they can use m_dir unchecked.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Each row is a script of opens and closes, where the number after a plus is the one the
    // manager is expected to hand out at that point.
    void untitledNumbers_data()
    {
        QTest::addColumn<QString>("steps"); // +n: a new document gets n; -n: n is closed
        QTest::newRow("a closed number comes back") << "+0 +1 +2 -1 +1 -2 +2";
        QTest::newRow("all closed restarts at 0") << "+0 +1 +2 -1 -0 -2 +0";
        QTest::newRow("rewound twice") << "+0 +1 +2 -2 -1 +1 +2";
        // After -2 -3 -1 just 0 is open, yet the next numbers are 2, then 1, and then 3 and 4. The
        // manager is thus not expected to give the lowest free number first.
        QTest::newRow("released above the rewound counter") << "+0 +1 +2 +3 -2 -3 -1 +2 +1 +3 +4";
    }
    void untitledNumbers()
    {
        QFETCH(QString, steps);
        QSet<int> open;
        // The sign is read apart from the number because "-0" as an integer is plain 0 and would
        // look like an open.
        for (const QString& step : steps.split(' ')) {
            const int n = step.mid(1).toInt();
            if (step.startsWith('+')) {
                QCOMPARE(fm->getNextNewFileId(), n);
                open.insert(n);
            } else {
                fm->delNewFileNode(n);
                open.remove(n);
            }
            // Compared after every step, so a wrong count shows at the step that caused it and not
            // at the end of the script.
            QCOMPARE(fm->getCurrentNewFileCount(), open.size());
        }
        // Numbers left open would shift the next row, which expects its first document to get 0.
        for (int n : open)
            fm->delNewFileNode(n);
    }

    // Where the rows above fix the exact order, this checks only what must hold for any order: no
    // number is in use twice, none is negative, and numbering starts again at 0 once all are
    // closed.
    void untitledNumbersNeverRepeatInUse()
    {
        // The fixed seed makes the same sequence on every run, so a failure can be repeated.
        QRandomGenerator rnd(11);
        QList<int> open;
        for (int i = 0; i < 5000; ++i) {
            // Opening wins 55 times in 100 (0 to 54), so the list grows by about one in ten steps,
            // to some 500 open numbers after 5000. An empty list forces an open, as there is
            // nothing to close.
            if (open.isEmpty() || rnd.bounded(100) < 55) {
                const int id = fm->getNextNewFileId();
                QVERIFY2(!open.contains(id), qPrintable(QString("number %1 handed out twice").arg(id)));
                QVERIFY(id >= 0);
                open.append(id);
            } else {
                // A random position is closed, so numbers come back from the middle as well as
                // from the top.
                fm->delNewFileNode(open.takeAt(rnd.bounded(open.size())));
            }
        }
        for (int id : open)
            fm->delNewFileNode(id);
        QCOMPARE(fm->getCurrentNewFileCount(), 0);
        QCOMPARE(fm->getNextNewFileId(), 0);
        // Gives back the 0 just taken for the check, so that no number stays open for later tests.
        fm->delNewFileNode(0);
    }

    // The rows fix the result codes: 0 for a plain load, 6 when the text is set although some
    // bytes are invalid, 7 when one very long line is refused and the view keeps its old text.
    void textLoad_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<int>("lexerId");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("lineEnd");   // 0: not reported
        QTest::addColumn<bool>("textSet");
        QTest::addColumn<bool>("lexer");
        const QByteArray chinese = kSimplifiedChinese;
        const QByteArray longLine = oneLongLine(3 * kMiB);
        QByteArray crLines;
        // Each round adds 19 bytes, so the result just passes 3 MiB, the size of the single-line
        // file. Only the line ends differ, which shows that line length and not file size leads to
        // result 7.
        while (crLines.size() < 3 * kMiB)
            crLines += "a line ended by CR\r";
        QByteArray big;
        // Lines of 25 bytes give exactly 12,000,000 bytes, above the 10,485,760 from which a view
        // is marked "nolexer".
        while (big.size() < 12 * 1000 * 1000)
            big += "int main() { return 0; }\n";

        QTest::newRow("empty") << "empty.txt" << QByteArray() << false << 96 << 0 << 0 << false << false;
        QTest::newRow("only a mark") << "mark.txt" << QByteArray("\xEF\xBB\xBF") << false << 96 << 0 << 0 << false << false;
        QTest::newRow("LF") << "lf.txt" << QByteArray("one\ntwo\n") << false << 96 << 0 << 1 << true << false;
        QTest::newRow("CR LF") << "crlf.txt" << QByteArray("one\r\ntwo") << false << 96 << 0 << 2 << true << false;
        QTest::newRow("CR only") << "cr.txt" << QByteArray("one\rtwo\r") << false << 96 << 0 << 3 << true << false;
        QTest::newRow("LF first only") << "lf0.txt" << QByteArray("\none two") << false << 96 << 0 << 1 << true << false;
        // The length is given because the bytes hold NULs: without it the array would end at the
        // first one, after "ab".
        QTest::newRow("NUL bytes") << "nul.txt" << QByteArray("ab\0cd\0\n", 7) << false << 96 << 0 << 1 << true << false;
        QTest::newRow("invalid bytes") << "bad.txt" << chinese + "\xFF\xFE" + chinese << false << 96 << 6 << 1 << true << false;
        QTest::newRow("3 MiB single line") << "long.txt" << longLine << false << 96 << 7 << 1 << false << false;
        QTest::newRow("3 MiB single line, .json") << "long.json" << longLine << false << 96 << 0 << 1 << true << false;
        // Just the suffix in small letters lets the long line through, so the match is
        // case-sensitive: .json gives 0, .JSON gives 7.
        QTest::newRow("3 MiB single line, .JSON") << "long.JSON" << longLine << false << 96 << 7 << 1 << false << false;
        QTest::newRow("3 MiB single line, accepted") << "long2.txt" << longLine << true << 96 << 0 << 1 << true << false;
        QTest::newRow("3 MiB of CR lines") << "crlong.txt" << crLines << false << 96 << 0 << 3 << true << false;
        // Same language id as the small .cpp file below, but the size wins and no lexer is set.
        QTest::newRow("12 MB nolexer") << "big.cpp" << big << false << 2 << 0 << 1 << true << false;
        QTest::newRow("language given") << "small.cpp" << QByteArray("int a;\n") << false << 2 << 0 << 1 << true << true;
        QTest::newRow("xml by content") << "data.unknown" << QByteArray("<?xml version=\"1.0\"?>\n<a/>\n") << false << 96 << 0 << 1 << true << true;
        QTest::newRow("space before xml") << "data2.unknown" << QByteArray(" <?xml version=\"1.0\"?>\n") << false << -2 << 0 << 1 << true << false;
        // Nothing in the text tells the language here; the file name alone brings the lexer.
        QTest::newRow("Makefile by name") << "Makefile" << QByteArray("all:\n\techo\n") << false << 96 << 0 << 1 << true << true;
    }
    void textLoad()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(int, result);
        QFETCH(int, lineEnd);
        QFETCH(bool, textSet);
        QFETCH(bool, accept);
        QFETCH(int, lexerId);
        QFETCH(bool, lexer);
        const QString path = write(name, bytes);
        ScintillaEditView* view = fm->newEmptyDocument(0);
        // A known text put in first, so that a load that sets nothing can be told from one that
        // sets an empty text.
        view->setText(QStringLiteral("before"));
        // The load writes the encoding it found into code, and the expected text further down is
        // decoded with that value.
        CODE_ID code = CODE_DETECT;
        // Zero is the columns' "not reported" value, and rows with lineEnd 0 leave form unchecked.
        PX_LINE_FORM form = PX_LINE_FORM(0);
        QCOMPARE(fm->loadFileDataInText(view, path, code, form, nullptr, false, nullptr, accept, lexerId), result);
        if (lineEnd)
            QCOMPARE(int(form), lineEnd);
        if (textSet) {
            QString expected;
            // Expected and loaded text share one decoder, so this checks that the load passes all
            // bytes on under the encoding it reports, not the decoder's own tables.
            Encode::tranWholeStrToUNICODE(code, bytes.constData(), bytes.size(), expected);
            QCOMPARE(view->text(), expected);
        } else {
            QCOMPARE(view->text(), QStringLiteral("before"));
        }
        QCOMPARE(view->lexer() != nullptr, lexer);
        // The limit is 10 * 1024 * 1024 bytes. Below it the property may be missing, which toBool
        // reads as false.
        QCOMPARE(view->property("nolexer").toBool(), bytes.size() >= 10485760);
        QCOMPARE(view->property("ro").toBool(), false);
        // The flag is 0 for an empty file and for one with just a three-byte mark, and -1
        // otherwise. The textSet part keeps a real text of three bytes or fewer from counting as
        // empty.
        QCOMPARE(fm->getEmptyLoadFlag(), bytes.isEmpty() || (bytes.size() <= 3 && !textSet) ? 0 : -1);
        delete view;
    }

    // The document holds the UTF-8 of the decoded text, byte for byte, whether
    // the file's own bytes are handed over (clean UTF-8) or the text is converted.
    void textLoadDocumentBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("given"); // encoding asked for, -2 to detect
        QTest::addColumn<int>("skip");  // bytes of a mark the text leaves out
        const QByteArray chinese = kSimplifiedChinese;
        // A mark inside the text is ordinary text and must reach the document; only one at the
        // very start can be left out.
        const QByteArray edges = chinese + "\xEF\xBB\xBF mid \xEF\xBF\xBE\xF4\x8F\xBF\xBF \xF0\x9F\x98\x80\n";
        QTest::newRow("utf-8") << chinese + "\nend\n" << -2 << 0;
        QTest::newRow("utf-8, marks inside, last code points") << edges << -2 << 0;
        QTest::newRow("utf-8 with its mark") << "\xEF\xBB\xBF" + chinese << -2 << 3;
        // Same bytes as the row above, but with the encoding given the mark is part of the text,
        // so nothing is skipped.
        QTest::newRow("mark kept when utf-8 is asked for") << "\xEF\xBB\xBF" + chinese << int(UTF8_NOBOM) << 0;
        QTest::newRow("gbk") << testsupport::iconv(kSimplifiedChinese, "UTF-8", "GBK") << -2 << 0;
        QTest::newRow("invalid utf-8") << chinese + "\xFF\xFE\xC3" + chinese << -2 << 0;
        // The last two bytes begin a three-byte character that never ends, so the decoder runs out
        // of input in the middle of it.
        QTest::newRow("cut character at the end") << chinese + "\xE4\xB8" << -2 << 0;
    }
    void textLoadDocumentBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, given);
        QFETCH(int, skip);
        const QString path = write("bytes.txt", bytes);
        ScintillaEditView* view = fm->newEmptyDocument(0);
        CODE_ID code = CODE_ID(given);
        PX_LINE_FORM form = PX_LINE_FORM(0);
        // Any non-negative code will do, because the rows with invalid bytes load their text with
        // a code other than 0.
        QVERIFY(fm->loadFileDataInText(view, path, code, form, nullptr, false, nullptr) >= 0);
        QString text;
        Encode::tranWholeStrToUNICODE(code, bytes.constData() + skip, bytes.size() - skip, text);
        // SCI_GETLENGTH counts bytes, not characters. Comparing raw bytes catches what a
        // comparison of two strings could hide, since reading the view as a string decodes it
        // again.
        QCOMPARE(view->rawBytes(0, view->execute(QsciScintillaBase::SCI_GETLENGTH)), text.toUtf8());
        delete view;
    }

    // A missing path gives -1 and a directory gives 2. Neither load gets as far as setting the
    // "ro" property, so it is not even present.
    void missingAndNotAFile()
    {
        ScintillaEditView* view = fm->newEmptyDocument(0);
        CODE_ID code = CODE_DETECT;
        PX_LINE_FORM form = UNIX_LINE;
        QCOMPARE(fm->loadFileDataInText(view, m_dir.filePath("nothing.txt"), code, form, nullptr, false, nullptr), -1);
        QCOMPARE(fm->loadFileDataInText(view, m_dir.path(), code, form, nullptr, false, nullptr), 2);
        QVERIFY(!view->property("ro").isValid());
        delete view;
    }

    // Qt's strings and the component cannot hold a text this big; the load refuses
    // it with its message instead of aborting the program.
    void tooBigIsRefused()
    {
        const QString path = sparse("huge.txt", 800 * kMiB);
        ScintillaEditView* view = fm->newEmptyDocument(0);
        view->setText(QStringLiteral("before"));
        CODE_ID code = CODE_DETECT;
        PX_LINE_FORM form = UNIX_LINE;
        // Must exist before the load, because the message is modal and the call does not return
        // until someone answers it.
        ModalAnswer ok("OK");
        QCOMPARE(fm->loadFileDataInText(view, path, code, form, nullptr, false, nullptr), 3);
        QVERIFY(ok.answered());
        QVERIFY(ok.seenText().contains("File is too big to be opened by Vellox"));
        QCOMPARE(view->text(), QStringLiteral("before"));
        QCOMPARE(fm->loadFileForSearch(view, path, false), 3);
        QString text;
        // Force is set here, and the size limit still holds: it does not turn result 3 into a
        // load.
        QCOMPARE(fm->loadFileForSearch(path, text, true), 3);
        delete view;
    }

    void readOnlyAndUnreadable()
    {
        PermissionsBind permissions;
        if (!permissions.bound())
            QSKIP("permissions cannot be made to bind root here");
        const QString ro = write("ro.txt", "read only\n");
        QFile::setPermissions(ro, QFile::ReadOwner);
        const QString locked = write("locked.txt", "locked\n");
        QFile::setPermissions(locked, QFileDevice::Permissions());
        ScintillaEditView* view = fm->newEmptyDocument(0);
        CODE_ID code = CODE_DETECT;
        PX_LINE_FORM form = UNIX_LINE;
        // A file that can be read but not written loads normally with 0; only the property tells
        // the caller it is read-only.
        QCOMPARE(fm->loadFileDataInText(view, ro, code, form, nullptr, false, nullptr), 0);
        QCOMPARE(view->property("ro").toBool(), true);
        ModalAnswer ok("OK");
        QCOMPARE(fm->loadFileDataInText(view, locked, code, form, nullptr, false, nullptr), 2);
        QVERIFY(ok.seenText().contains(QString("Open File %1 failed").arg(locked)));
        QCOMPARE(fm->loadFileForSearch(view, locked, false), 2);
        delete view;
    }

    // A restore reads the flag right after its own load: an earlier empty load
    // must not show through.
    void emptyLoadFlagIsPerLoad()
    {
        const QString empty = write("flag-empty.txt", QByteArray());
        const QString full = write("flag-full.txt", "text\n");
        ScintillaEditView* view = fm->newEmptyDocument(0);
        CODE_ID code = CODE_DETECT;
        PX_LINE_FORM form = UNIX_LINE;
        fm->loadFileDataInText(view, empty, code, form, nullptr, false, nullptr);
        QCOMPARE(fm->getEmptyLoadFlag(), 0);
        code = CODE_DETECT;
        fm->loadFileDataInText(view, full, code, form, nullptr, false, nullptr);
        QCOMPARE(fm->getEmptyLoadFlag(), -1);
        // The string form reports through the same flag, so the pair of an empty and a full file
        // is run through it as well.
        QString path = empty, text;
        fm->loadFileDataInText(path, text, code);
        QCOMPARE(fm->getEmptyLoadFlag(), 0);
        path = full;
        QCOMPARE(fm->loadFileDataInText(path, text, code), 0);
        QCOMPARE(fm->getEmptyLoadFlag(), -1);
        delete view;
    }

    void stringForm()
    {
        QString text;
        CODE_ID code = CODE_DETECT;
        QString path = m_dir.filePath("gone.txt");
        QCOMPARE(fm->loadFileDataInText(path, text, code), -1);
        // One byte more than 20 MiB (20 * 1,048,576 = 20,971,520), which this form refuses with 3.
        path = sparse("twenty.txt", 20971521);
        QCOMPARE(fm->loadFileDataInText(path, text, code), 3);
        path = write("gbk.txt", iconv(kSimplifiedChinese, "UTF-8", "GB18030"));
        code = CODE_DETECT;
        QCOMPARE(fm->loadFileDataInText(path, text, code), 0);
        // Text written as GB18030 is reported under the GBK id.
        QCOMPARE(int(code), int(GBK));
        QCOMPARE(text, QString::fromUtf8(kSimplifiedChinese));
        path = write("bad2.txt", QByteArray(kSimplifiedChinese) + "\xFF");
        // The encoding is given and not detected, so the stray last byte has to count as invalid
        // and lead to 6.
        code = UTF8_NOBOM;
        QCOMPARE(fm->loadFileDataInText(path, text, code), 6);
    }

    // The offset counts bytes of the file, and the view must already hold the text before it.
    // "first\n" is 6 bytes, so reading from 6 appends "second\n"; 13 is the end of the file, where
    // the load succeeds and adds nothing.
    void tailAppend()
    {
        const QString path = write("grow.txt", "first\nsecond\n");
        ScintillaEditView* view = fm->newEmptyDocument(0);
        view->setText("first\n");
        QCOMPARE(fm->loadFileDataInTextFromOffset(view, path, UTF8_NOBOM, nullptr, 6), 0);
        QCOMPARE(view->text(), QStringLiteral("first\nsecond\n"));
        QCOMPARE(fm->loadFileDataInTextFromOffset(view, path, UTF8_NOBOM, nullptr, 13), 0);
        QCOMPARE(view->text(), QStringLiteral("first\nsecond\n"));
        QCOMPARE(fm->loadFileDataInTextFromOffset(view, m_dir.filePath("gone"), UTF8_NOBOM, nullptr, 0), -1);
        delete view;
    }

    void searchLoad_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("force");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("code");
        QByteArray binary(64 * 1024, 0);
        QRandomGenerator rnd(5);
        // Random bytes from a fixed seed, so the binary sample is the same on every run and its
        // result does not waver.
        for (char& c : binary)
            c = char(rnd.bounded(256));
        QTest::newRow("GBK text") << iconv(kSimplifiedChinese, "UTF-8", "GB18030") << false << 0 << int(GBK);
        QTest::newRow("UTF-8 text") << QByteArray(kJapanese) << false << 0 << int(UTF8_NOBOM);
        QTest::newRow("binary") << binary << false << 4 << -9;
        // Force turns the 4 of the row above into 0 for the same bytes.
        QTest::newRow("binary, searched as it is") << binary << true << 0 << -9;
    }
    void searchLoad()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, result);
        QFETCH(int, code);
        // Named after the row, so each row has its own file.
        const QString path = write(QString("search-%1.txt").arg(QTest::currentDataTag()), bytes);
        QFETCH(bool, force);
        ScintillaEditView* view = fm->newEmptyDocument(0);
        QCOMPARE(fm->loadFileForSearch(view, path, force), result);
        QString text;
        QCOMPARE(fm->loadFileForSearch(path, text, force), result);
        // Holds for the rows with result 4 too: the view gets text even when the content is
        // reported as binary.
        QCOMPARE(view->text().size() > 0, true);
        // -9 marks the binary rows, for which neither an encoding nor an exact text is expected.
        if (code != -9) {
            QCOMPARE(view->property("code").toInt(), code);
            QString expected;
            Encode::tranWholeStrToUNICODE(CODE_ID(code), bytes.constData(), bytes.size(), expected);
            QCOMPARE(text, expected);
        }
        // A missing file gives 2 from the search loader, where loadFileDataInText gives -1.
        QCOMPARE(fm->loadFileForSearch(view, m_dir.filePath("gone"), false), 2);
        delete view;
    }

    // An id of -1 means no language was found. The markers count only at the very start of the
    // text, so one space before the xml row's text is enough to lose it.
    void language_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("id");
        QTest::newRow("xml") << "<?xml version" << "/a/x.dat" << 8;
        QTest::newRow("space before xml") << " <?xml" << "/a/x.dat" << -1;
        QTest::newRow("php") << "<?php echo" << "/a/x" << 0;
        QTest::newRow("short tag") << "<? echo" << "/a/x" << 0;
        QTest::newRow("html") << "<html>" << "/a/x" << 7;
        QTest::newRow("doctype") << "<!DOCTYPE html>" << "/a/x" << 7;
        QTest::newRow("sh") << "#!/bin/sh\n" << "/a/x" << 25;
        QTest::newRow("bash") << "#!/bin/bash\n" << "/a/x" << 25;
        QTest::newRow("Makefile") << "all:" << "/a/Makefile" << 9;
        QTest::newRow("make.inc") << "x" << "/a/make.inc" << 9;
        QTest::newRow("cmakelists in small letters") << "x" << "/a/cmakelists.txt" << 47;
        QTest::newRow("nothing") << "hello" << "/a/notes.txt" << -1;
    }
    void language()
    {
        QFETCH(QString, text);
        QFETCH(QString, path);
        // QTEST compares the result with the current row's "id" column, so that column needs no
        // fetch of its own.
        QTEST(detectLanguage(text, path), "id");
    }
};

// The tests create editor views, which are widgets and need the full application object.
QTEST_MAIN(TstFileManager)
#include "tst_filemanager.moc"
