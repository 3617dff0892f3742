// engine-test
// The batch runs of the universal file process when things go wrong, and
// the files they make: every listed file ends as it was or completely
// written, nothing is left behind, and each failure is in the log with its
// reason. Also the parts of the splits, backups, and files reached twice.
#include "linefixture.h"
#include "testfiles.h"
#include "testsupport.h"

#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace testsupport;

namespace {

QByteArray lines(int count, const QByteArray& text = "line")
{
    QByteArray out;
    for (int i = 0; i < count; ++i)
        out += text + " " + QByteArray::number(i) + "\n";
    return out;
}

// stat follows symbolic links, so a link gives the inode of its target. encodeName turns the path
// into the bytes the system call expects.
ino_t inodeOf(const QString& path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_ino;
}

// Sets up a literal replacement, in the settings and in the scanner. Returns its argument, so that
// it can stand inside the call to run; the caller's object must outlive that run.
Work_Para* replacing(Work_Para& w, const QString& find, const QString& replacement)
{
    w.mode = LINE_TEXT;
    w.text.subMode = TEXT_REPLACE;
    w.text.find = find;
    w.text.replacement = replacement;
    w.scanner.setText(find);
    return &w;
}

} // namespace

class TestLineRunFaults : public QObject {
    Q_OBJECT

private slots:
    void fullDiskMidBatch();
    void readOnlyFileIsRefused();
    void cancelMidFile();
    void cancelledMergeLeavesNoResult();
    void invalidInputAndUnencodableText();
    void existingOutputsStopTheFile();
    void backups();
    void linksAndFilesReachedTwice();
    void splits();
};

void TestLineRunFaults::fullDiskMidBatch()
{
    TestFiles dir;
    // Declared after dir and so destroyed before it: the disk's mount point lies inside that
    // folder.
    TinyTmpfs disk(dir.path("disk"), 256);
    if (disk.path().isEmpty())
        QSKIP("no tmpfs can be mounted here");
    const QString small = disk.path() + "/1.txt";
    const QString large = disk.path() + "/2.txt";
    QVERIFY(writeBytes(small, lines(1000)));
    // These are 153,890 bytes, and with CR LF 168,890. The old and the new text together need
    // 322,780 bytes, more than the disk holds, while 1.txt grows only from 8890 to 9890 and fits.
    const QByteArray largeBytes = lines(15000);
    QVERIFY(writeBytes(large, largeBytes));
    Work_Para work;
    LineFixture fixture;
    fixture.run(work, LINE_TO_CRLF, {{small, UTF8_NOBOM}, {large, UTF8_NOBOM}});
    QCOMPARE(readBytes(small), QByteArray(lines(1000)).replace("\n", "\r\n"));
    QCOMPARE(readBytes(large), largeBytes);
    // The half-written copy of 2.txt is gone too, not just kept out of the original's place.
    QCOMPARE(folderEntries(disk.path()), QStringList({"1.txt", "2.txt"}));
    QVERIFY2(fixture.logText().contains("No space left on device"), qPrintable(fixture.logText()));
}

void TestLineRunFaults::readOnlyFileIsRefused()
{
    TestFiles dir;
    const QString locked = dir.make("locked.txt", "a\n\nb\n");
    const QString open = dir.make("open.txt", "a\n\nb\n");
    QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner));
    // Root may write a file whatever its mode says, so without this the refusal could not be seen.
    // It has to be in force before the run.
    PermissionsBind permissions;
    if (!permissions.bound())
        QSKIP("file permissions cannot be made to bind here");
    Work_Para work;
    LineFixture fixture;
    // The last argument asks for backups. The locked file comes first, which shows that the batch
    // goes on after a refusal.
    fixture.run(work, LINE_DEL_BLANK, {{locked, UTF8_NOBOM}, {open, UTF8_NOBOM}}, true);
    QCOMPARE(readBytes(locked), QByteArray("a\n\nb\n"));
    QCOMPARE(readBytes(open), QByteArray("a\nb\n"));
    QVERIFY(fixture.logText().contains("You may not write the file " + locked));
    // Refused before anything was made for it, its backup included.
    QCOMPARE(folderEntries(dir.folder()), QStringList({"locked.txt", "open.txt", "open.txt.bak"}));
}

void TestLineRunFaults::cancelMidFile()
{
    TestFiles dir;
    // Over a million bytes, so that the file is read in several chunks and the third poll still
    // falls within it.
    const QByteArray bytes = lines(100000);
    const QString file = dir.make("a.txt", bytes);
    const QString later = dir.make("b.txt", "x\n");
    Work_Para work;
    // Lines count from 0, so this deletes the first line of each file. A run that got through
    // would change a.txt and empty b.txt, which gives the checks for unchanged bytes their
    // meaning.
    work.range.from = 0;
    work.range.to = 0;
    LineFixture fixture;
    fixture.cancelAtPoll = 3;
    fixture.run(work, LINE_DEL_RANGE, {{file, UTF8_NOBOM}, {later, UTF8_NOBOM}});
    QCOMPARE(readBytes(file), bytes);
    QCOMPARE(readBytes(later), QByteArray("x\n"));
    QCOMPARE(folderEntries(dir.folder()), QStringList({"a.txt", "b.txt"}));
    // The cancel is logged twice, once for the file it fell in and once for the whole task, and
    // the closing line of a full run must be missing.
    QVERIFY(fixture.log.contains("file " + file + " convert cancel !"));
    QVERIFY(fixture.log.contains("user cancel task ... "));
    QVERIFY(!fixture.logText().contains("all task finished"));
}

void TestLineRunFaults::cancelledMergeLeavesNoResult()
{
    TestFiles dir;
    const QString a = dir.make("a.txt", "first\n");
    const QString b = dir.make("b.txt", lines(100000));
    Work_Para work;
    work.mode = MERGE_PLAIN;
    LineFixture fixture;
    // Polls come after each file and each chunk: this one falls within b.
    fixture.cancelAtPoll = 4;
    fixture.run(work, LINE_MERGE, {{a, UTF8_NOBOM}, {b, UTF8_NOBOM}});
    // The first file was already dealt with when the cancel came, yet no partial result may stay.
    QCOMPARE(folderEntries(dir.folder()), QStringList({"a.txt", "b.txt"}));
}

void TestLineRunFaults::invalidInputAndUnencodableText()
{
    TestFiles dir;
    // The byte FF occurs nowhere in valid UTF-8. The text also holds an "a", so the replacement
    // would have changed the file had it not been refused.
    const QByteArray stray = "good\nbad \xFF byte\nx\n";
    const QString invalid = dir.make("stray.txt", stray);
    const QByteArray sjis = iconv(QString::fromUtf8(u8"日本語 a\n").toUtf8(), "UTF-8", "SHIFT_JIS");
    const QString japanese = dir.make("sjis.txt", sjis);
    const QString fine = dir.make("fine.txt", "a\n");

    Work_Para work;
    LineFixture fixture;
    // Three files, two failures: the first cannot be read as UTF-8, the second can be read, but
    // the Hangul syllable has no place in Shift-JIS. The third comes last and must still be
    // written.
    fixture.run(*replacing(work, "a", QString::fromUtf8(u8"한")),
                LINE_TEXT, {{invalid, UTF8_NOBOM}, {japanese, SHIFT_JIS}, {fine, UTF8_NOBOM}});
    QCOMPARE(readBytes(invalid), stray);
    QCOMPARE(readBytes(japanese), sjis);
    QCOMPARE(readBytes(fine), QString::fromUtf8(u8"한\n").toUtf8());
    QVERIFY(fixture.logText().contains("File '" + invalid + "' has 1 bytes that are not valid UTF8 text"));
    QVERIFY(fixture.logText().contains("cannot be written in Shift-JIS"));
    QCOMPARE(folderEntries(dir.folder()), QStringList({"fine.txt", "sjis.txt", "stray.txt"}));
}

void TestLineRunFaults::existingOutputsStopTheFile()
{
    TestFiles dir;
    const QString a = dir.make("a.txt", lines(40));
    dir.make("a-2.txt", "someone's\n");
    const QString merged = dir.make("b.txt", "b\n");
    dir.make("b.txt-merge.txt", "older merge\n");

    Work_Para parts;
    parts.mode = LINE_SPLIT_PARTS;
    parts.splitParts.parts = 4;
    LineFixture split;
    split.run(parts, LINE_SPLIT_PARTS, {{a, UTF8_NOBOM}});
    // Part 1 was made, part 2 stood in the way: the split takes part 1 back.
    QVERIFY(split.logText().contains("error: cannot write File '" + dir.path("a-2.txt") + "' "));
    // The file in the way keeps its content; the check of the folder at the end shows that a-1.txt
    // is gone and that parts 3 and 4 were not left either.
    QCOMPARE(readBytes(dir.path("a-2.txt")), QByteArray("someone's\n"));

    Work_Para merge;
    merge.mode = MERGE_PLAIN;
    LineFixture merging;
    merging.run(merge, LINE_MERGE, {{merged, UTF8_NOBOM}});
    QCOMPARE(readBytes(dir.path("b.txt-merge.txt")), QByteArray("older merge\n"));
    QCOMPARE(folderEntries(dir.folder()), QStringList({"a-2.txt", "a.txt", "b.txt", "b.txt-merge.txt"}));
}

void TestLineRunFaults::backups()
{
    TestFiles dir;
    const QString fresh = dir.make("fresh.txt", "a\n\n");
    // Readable by the group but not by others, and the backup has to carry the same permissions.
    QVERIFY(QFile::setPermissions(fresh, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    const QString taken = dir.make("taken.txt", "a\n\n");
    dir.make("taken.txt.bak", "an older backup\n");
    Work_Para work;
    LineFixture fixture;
    fixture.run(work, LINE_DEL_BLANK, {{fresh, UTF8_NOBOM}, {taken, UTF8_NOBOM}}, true);
    QCOMPARE(readBytes(fresh), QByteArray("a\n"));
    // The backup holds the bytes from before the run, with the blank line that the file itself has
    // lost.
    QCOMPARE(readBytes(fresh + ".bak"), QByteArray("a\n\n"));
    QCOMPARE(QFile::permissions(fresh + ".bak"), QFile::permissions(fresh));
    // A backup that cannot be made fresh skips its file.
    QCOMPARE(readBytes(taken), QByteArray("a\n\n"));
    QCOMPARE(readBytes(taken + ".bak"), QByteArray("an older backup\n"));
    QVERIFY(fixture.logText().contains("backup failed: " + taken + ".bak"));

    // The splits leave their file as it is: no backup.
    Work_Para parts;
    parts.mode = LINE_SPLIT_PARTS;
    LineFixture split;
    // fresh.txt.bak is still there from the first run, so an attempt at another backup would fail
    // and be logged. That the message is missing shows that none was tried.
    split.run(parts, LINE_SPLIT_PARTS, {{fresh, UTF8_NOBOM}}, true);
    QVERIFY(!split.logText().contains("backup failed"));
}

void TestLineRunFaults::linksAndFilesReachedTwice()
{
    TestFiles dir;
    const QString target = dir.make("target.txt", "1\n2\n");
    const QString link = dir.path("link.txt");
    QVERIFY(QFile::link(target, link));
    const QString hard = dir.make("hard.txt", "1\n2\n");
    const QString other = dir.path("hard2.txt");
    QCOMPARE(::link(QFile::encodeName(hard).constData(), QFile::encodeName(other).constData()), 0);
    // Taken before the run, to be compared with the inodes afterwards.
    const ino_t inode = inodeOf(hard);

    Work_Para work;
    work.mode = LINE_ADD_LINE;
    work.addLine.atStart = true;
    work.addLine.startText = ">";
    LineFixture fixture;
    // Five entries but only two files: link.txt and target.txt are one, hard.txt and hard2.txt the
    // other, and hard.txt is also listed twice. Two entries are processed and three skipped.
    fixture.run(work, LINE_ADD_LINE,
                {{link, UTF8_NOBOM}, {target, UTF8_NOBOM}, {hard, UTF8_NOBOM}, {other, UTF8_NOBOM}, {hard, UTF8_NOBOM}});
    // A second pass over the same file would give "> > 1".
    QCOMPARE(readBytes(target), QByteArray("> 1\n> 2\n"));
    // The text has to go to the target; a new file put in the link's place would leave target.txt
    // unchanged.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(readBytes(hard), QByteArray("> 1\n> 2\n"));
    // The inode must stay the same: a new file renamed over hard.txt would cut it off from
    // hard2.txt, which would keep the old text.
    QCOMPARE(inodeOf(hard), inode);
    QCOMPARE(inodeOf(other), inode);
    QCOMPARE(fixture.logText().count("it is the same file as one processed before"), 3);
}

void TestLineRunFaults::splits()
{
    TestFiles dir;
    const QString byLines = dir.make("l.txt", "1\n2\n3\n4\n5\n6");
    Work_Para lineNumbers;
    lineNumbers.mode = LINE_SPLIT_LINES;
    lineNumbers.splitLines.lines = {2, 4};
    LineFixture fixture;
    fixture.run(lineNumbers, LINE_SPLIT_LINES, {{byLines, UTF8_NOBOM}});
    QCOMPARE(readBytes(dir.path("l-1.txt")), QByteArray("1\n2\n"));
    QCOMPARE(readBytes(dir.path("l-2.txt")), QByteArray("3\n4\n"));
    QCOMPARE(readBytes(dir.path("l-3.txt")), QByteArray("5\n6"));

    // UTF-16: the parts are measured in the file's own bytes, each with its mark.
    const QByteArray wide = "\xFF\xFE" + iconv(lines(10), "UTF-8", "UTF-16LE");
    // Without an extension the part number goes at the end of the name, "w-1"; with one it goes
    // before it, as in "l-1.txt".
    const QString utf16 = dir.make("w", wide);
    Work_Para equal;
    equal.mode = LINE_SPLIT_PARTS;
    equal.splitParts.parts = 2;
    fixture.run(equal, LINE_SPLIT_PARTS, {{utf16, UNICODE_LE}});
    // Each line has 7 characters, so the cut at 42 comes after six whole lines. Beside the marks
    // the parts take 84 and 56 bytes, not 70 each, as no line is broken.
    QCOMPARE(readBytes(dir.path("w-1")), "\xFF\xFE" + iconv(lines(10).left(42), "UTF-8", "UTF-16LE"));
    QCOMPARE(readBytes(dir.path("w-2")), "\xFF\xFE" + iconv(lines(10).mid(42), "UTF-8", "UTF-16LE"));

    // The separator opens a part and stays in it, and a cut may fall within a line. Nothing stands
    // before the first "#", so no empty part is made for it.
    const QString byText = dir.make("t.txt", "#a\nb #c\n#d");
    Work_Para text;
    text.mode = LINE_SPLIT_TEXT;
    text.splitText.text = "#";
    text.scanner.setText("#");
    fixture.run(text, LINE_SPLIT_TEXT, {{byText, UTF8_NOBOM}});
    QCOMPARE(readBytes(dir.path("t-1.txt")), QByteArray("#a\nb "));
    QCOMPARE(readBytes(dir.path("t-2.txt")), QByteArray("#c\n"));
    QCOMPARE(readBytes(dir.path("t-3.txt")), QByteArray("#d"));

    const QString none = dir.make("n.txt", "no separator\n");
    // Runs with the same settings as before. Without a separator there would be just one part, so
    // the split is turned down with a remark and no file is made.
    fixture.run(text, LINE_SPLIT_TEXT, {{none, UTF8_NOBOM}});
    QCOMPARE(fixture.remarks.value(none), QString("Splitting files too many or too few, do not proceed ."));
    QVERIFY(!QFileInfo::exists(dir.path("n-1.txt")));
}

QTEST_GUILESS_MAIN(TestLineRunFaults)
#include "tst_linerunfaults.moc"
