// engine-test
// Conversion and replace over a file larger than a piece: the result equals
// the whole text converted by iconv, with one mark at its start; a match that
// crosses the cut between pieces is replaced once; a cancel, a failure or a
// refused question leaves whatever stood at the result's path as it was.
#include "testfiles.h"
#include "testsupport.h"

#include "app/workprogress.h"
#include "tools/bigfileconversion.h"

#include <QtTest>

using namespace testsupport;

namespace {

// 10 MiB. The test text is laid out around this size and must follow the engine's piece size; with
// another value the match would no longer lie at a cut, and the replace test would pass without
// covering that case.
constexpr int kPiece = 10485760;

// Counts steps; answers false from the step given on.
class Steps : public WorkProgress {
public:
    explicit Steps(int cancelAt = 0)
        : m_cancelAt(cancelAt)
    {
    }
    // The count goes up before either comparison, so refused steps are counted too. With 2 the
    // first step gives 1 < 2 and goes on, the second gives 2 < 2 and cancels; with 0 the right
    // side keeps the answer true.
    bool step() override { return ++m_taken < m_cancelAt || m_cancelAt == 0; }
    int m_taken = 0;

private:
    int m_cancelAt;
};

// Lines of mixed text up to size bytes of UTF-8, with "x" ending the line
// before the first cut and "y" starting the line across it.
QByteArray textAstrideTheCut(qint64 size)
{
    QByteArray text;
    int i = 0;
    while (text.size() < kPiece - 4000)
        text += QString::fromUtf8(u8"line %1 中文 x\ny%1 more\n").arg(i++).toUtf8();
    // The text is now about 4000 bytes short of the piece size. The line that begins with y is
    // 8001 bytes long, so it runs about 4000 bytes past that point, and a cut moved back to a line
    // start falls between "x\n" and "y".
    text += "end x\ny";
    text += QByteArray(8000, 'w');
    text += "\n";
    while (text.size() < size)
        text += QString::fromUtf8(u8"tail %1 ü\n").arg(i++).toUtf8();
    return text;
}

BigFileConversion::Options options(const QString& source, const QString& result, CODE_ID from, CODE_ID to)
{
    BigFileConversion::Options o;
    o.source = source;
    o.result = result;
    o.from = from;
    o.to = to;
    return o;
}

} // namespace

class TestBigFileConversion : public QObject {
    Q_OBJECT

private slots:
    void convertsAsIconv();
    void replacesAcrossTheCutOnce();
    void patternsMatchCase();
    void cancelKeepsWhatWasThere();
    void questionsAndFailures();
};

void TestBigFileConversion::convertsAsIconv()
{
    TestFiles dir;
    const QByteArray utf8 = textAstrideTheCut(25 * 1048576);
    const QString source = dir.make("big.txt", utf8);
    const QString result = dir.path("big-new.txt");
    Steps steps;
    BigFileConversion::Hooks hooks;
    hooks.progress = &steps;
    const BigFileConversion::Result r =
        BigFileConversion::run(options(source, result, UTF8_NOBOM, UNICODE_LE), hooks);
    QCOMPARE(int(r.outcome), int(BigFileConversion::Finished));
    const QByteArray got = readBytes(result);
    // The expected text is converted in one go, so a character broken or lost at a cut would show.
    // Naming UTF-16LE keeps iconv from writing a mark of its own, so it is put in front here.
    QVERIFY(got == "\xFF\xFE" + iconv(utf8, "UTF-8", "UTF-16LE"));
    // The search starts behind the mark at position 0; a mark written again for a later piece
    // would be found.
    QCOMPARE(got.indexOf("\xFF\xFE", 1), -1);
    // The number of steps taken has to equal the number announced for this size, or a progress
    // display built on it would not end at its full value.
    QCOMPARE(steps.m_taken, BigFileConversion::stepsFor(utf8.size()));
    // Source and result are the whole content of the folder, so no working file is left behind.
    QCOMPARE(folderEntries(dir.folder()), QStringList({"big-new.txt", "big.txt"}));
}

void TestBigFileConversion::replacesAcrossTheCutOnce()
{
    TestFiles dir;
    const QByteArray utf8 = textAstrideTheCut(12 * 1048576);
    const QString source = dir.make("big.txt", utf8);
    const QString result = dir.path("out.txt");
    BigFileConversion::Options o = options(source, result, UTF8_NOBOM, UTF8_NOBOM);
    o.replace = true;
    o.find = "x\ny";
    o.replacement = "<>";
    const BigFileConversion::Result r = BigFileConversion::run(o, {});
    QCOMPARE(int(r.outcome), int(BigFileConversion::Finished));
    // "x\ny" cannot overlap itself, so counting it in the whole text gives the number of
    // replacements. A match missed at the cut would make the result one too low.
    QCOMPARE(r.replaced, qint64(utf8.count("x\ny")));
    QVERIFY(readBytes(result) == QByteArray(utf8).replace("x\ny", "<>"));
}

void TestBigFileConversion::patternsMatchCase()
{
    TestFiles dir;
    const QString source = dir.make("a.txt", "Ab ab\naB\n");
    BigFileConversion::Options o = options(source, dir.path("b.txt"), UTF8_NOBOM, UTF8_NOBOM);
    o.replace = true;
    o.mode = BigFileConversion::RegexMode;
    // Case is governed by the pattern's own options here: although matchCase is false, "Ab" at the
    // first line start is not matched. The multiline option lets ^ match at the second line, where
    // "aB" becomes "[B]".
    o.pattern = QRegularExpression("^a(\\w)", QRegularExpression::MultilineOption);
    o.replacement = "[\\1]";
    o.matchCase = false;
    QCOMPARE(BigFileConversion::run(o, {}).replaced, qint64(1));
    QCOMPARE(readBytes(dir.path("b.txt")), QByteArray("Ab ab\n[B]\n"));

    // The same options are used again with a plain text, and now matchCase does count: Ab, ab and
    // aB are all replaced. The result path exists from the first run and is overwritten.
    o.mode = BigFileConversion::NormalMode;
    o.find = "ab";
    o.replacement = "-";
    QCOMPARE(BigFileConversion::run(o, {}).replaced, qint64(3));
    QCOMPARE(readBytes(dir.path("b.txt")), QByteArray("- -\n-\n"));
}

void TestBigFileConversion::cancelKeepsWhatWasThere()
{
    TestFiles dir;
    const QString source = dir.make("big.txt", textAstrideTheCut(25 * 1048576));
    const QString result = dir.make("out.txt", "what was there\n");
    // The first step is allowed and the second refused, so a source of more than two pieces is
    // stopped with part of the work done.
    Steps steps(2);
    BigFileConversion::Hooks hooks;
    hooks.progress = &steps;
    const BigFileConversion::Result r = BigFileConversion::run(options(source, result, UTF8_NOBOM, GBK), hooks);
    QCOMPARE(int(r.outcome), int(BigFileConversion::Cancelled));
    QCOMPARE(readBytes(result), QByteArray("what was there\n"));
    QCOMPARE(folderEntries(dir.folder()), QStringList({"big.txt", "out.txt"}));
}

void TestBigFileConversion::questionsAndFailures()
{
    TestFiles dir;
    const QString invalid = dir.make("invalid.txt", "ok \xFF end\n");
    // Shift-JIS has no Hangul, so this valid UTF-8 text raises the question about characters the
    // target cannot hold.
    const QString hangul = dir.make("hangul.txt", QString::fromUtf8(u8"한국어\n").toUtf8());
    const QString result = dir.make("out.txt", "kept\n");
    QList<BigFileConversion::Problem> asked;
    BigFileConversion::Hooks refuse;
    refuse.proceed = [&asked](BigFileConversion::Problem p, qint64) {
        asked << p;
        return false;
    };
    QCOMPARE(int(BigFileConversion::run(options(invalid, result, UTF8_NOBOM, GBK), refuse).outcome),
             int(BigFileConversion::Cancelled));
    QCOMPARE(int(BigFileConversion::run(options(hangul, result, UTF8_NOBOM, SHIFT_JIS), refuse).outcome),
             int(BigFileConversion::Cancelled));
    // One entry for each run shows that a refusal ends the run at once, without asking again.
    QCOMPARE(asked, QList<BigFileConversion::Problem>({BigFileConversion::InvalidInput, BigFileConversion::Unencodable}));
    QCOMPARE(readBytes(result), QByteArray("kept\n"));

    BigFileConversion::Hooks proceed;
    proceed.proceed = [](BigFileConversion::Problem, qint64) { return true; };
    QCOMPARE(int(BigFileConversion::run(options(invalid, result, UTF8_NOBOM, UTF8_NOBOM), proceed).outcome),
             int(BigFileConversion::Finished));
    // Agreeing to go on turns the invalid byte into U+FFFD; the rest of the line is kept.
    QCOMPARE(readBytes(result), QString::fromUtf8(u8"ok \uFFFD end\n").toUtf8());

    const BigFileConversion::Result missing =
        BigFileConversion::run(options(dir.path("none.txt"), result, UTF8_NOBOM, GBK), {});
    QCOMPARE(int(missing.outcome), int(BigFileConversion::Failed));
    QVERIFY(!missing.error.isEmpty());
    // The source is readable here, so the failure comes from the folder that does not exist, and
    // the listing below shows that it is not created.
    const BigFileConversion::Result nowhere =
        BigFileConversion::run(options(hangul, dir.path("no/such/folder.txt"), UTF8_NOBOM, UTF8_NOBOM), {});
    QCOMPARE(int(nowhere.outcome), int(BigFileConversion::Failed));
    QCOMPARE(folderEntries(dir.folder()), QStringList({"hangul.txt", "invalid.txt", "out.txt"}));
}

QTEST_GUILESS_MAIN(TestBigFileConversion)
#include "tst_bigfileconversion.moc"
