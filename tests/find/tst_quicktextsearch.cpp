// engine-test
// ctest-labels: threads
// The searches over the blocks of a quick-text model, cut small so that many
// hits run across block ends: count and find all beside grep, find next and
// previous hit by hit, a cancelled count, counting while the preload thread
// stores texts, and replace all beside Python, saved.
#include "../bigfile/quicktextfixtures.h"
#include "testsupport.h"

#include "bigfile/coreeditmode.h"
#include "bigfile/preloadthread.h"
#include "files/bigfilewriter.h"
#include "find/quicktextsearch.h"

#include <QRandomGenerator>
#include <QSet>
#include <QThread>
#include <QtTest>

using namespace testsupport;
using namespace quicktext;

namespace {

// Long lines of a few words, so that blocks of 2048 bytes end inside lines
// and words; Greek and Chinese take more than one byte.
QByteArray wordsText(quint32 seed)
{
    static const char* words[] = {"alpha", "beta", u8"γάμμα", u8"中文", "Alpha", "aa"};
    QRandomGenerator rnd(seed);
    QString out;
    for (int line = 0; line < 120; ++line) {
        const int n = 150 + int(rnd.bounded(600));
        for (int w = 0; w < n; ++w) {
            if (w)
                out += QLatin1Char(' ');
            out += QString::fromUtf8(words[rnd.bounded(6)]);
        }
        out += line % 7 == 3 ? QStringLiteral("\r\n") : QStringLiteral("\n");
    }
    return out.toUtf8();
}

// grep's output for the file, run in a UTF-8 locale.
QByteArray grep(const QStringList& args, const QString& path)
{
    QByteArray out;
    const int code = run("grep", args + QStringList{path}, &out);
    // grep exits with 1 when nothing matched, which is a valid answer; a code other than 0 and 1
    // means that it failed.
    if (code != 0 && code != 1)
        qWarning("grep failed with %d", code);
    return out;
}

int grepOnly(const QString& pattern, bool regex, bool matchCase, const QString& path)
{
    // With -o grep prints each match on a line of its own, so the line feeds count hits, not
    // matching lines. -F takes the pattern literally, -P as a Perl expression, and -e keeps a
    // pattern from being read as an option.
    QStringList args{"-o", regex ? "-P" : "-F", "-e", pattern};
    if (!matchCase)
        args << "-i";
    return grep(args, path).count('\n');
}

QList<int> grepLines(const QString& pattern, bool regex, bool matchCase, const QString& path)
{
    QStringList args{"-n", regex ? "-P" : "-F", "-e", pattern};
    if (!matchCase)
        args << "-i";
    QList<int> lines;
    for (const QByteArray& line : grep(args, path).split('\n'))
        if (!line.isEmpty())
            lines << line.left(line.indexOf(':')).toInt();
    return lines;
}

// Every hit find all gives, with the blocks it ran across.
struct AllHits {
    QList<FindRecord> records;
    int across = 0;
};

AllHits findAll(CoreEditMode* model, const QuickTextSearch& search)
{
    AllHits all;
    search.findAll({}, nullptr,
                   [&](const FindRecord& r) {
                       QString text;
                       model->textForSearch(r.blockId, text);
                       // matchEnd counts from the start of the block the hit begins in. A hit of 3
                       // characters at 63 in a block of 64 ends at 66, beyond that block's text,
                       // so it runs into the next.
                       all.across += r.matchEnd > text.size();
                       all.records << r;
                       return true;
                   },
                   {}, {});
    return all;
}

int count(const QuickTextSearch& search)
{
    return search.count({}, nullptr);
}

} // namespace

// The tests share one model of a generated text for searches that only read. Tests that replace,
// or that run a second thread on the model, open their own, so that the shared text stays as it
// was loaded. Results are set beside an outside reference where there is one, grep for hits and
// Python for replacements; small texts in blocks of 64 bytes have positions worked out by hand.
class TstQuickTextSearch : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_path;
    QScopedPointer<CoreEditMode> m_model;

private slots:
    void initTestCase()
    {
        // grep and Python are started as child processes and inherit this. In a UTF-8 locale grep
        // takes γ or 中 as one character, which the regex rows with wide characters need.
        qputenv("LC_ALL", "C.UTF-8");
        QVERIFY(m_dir.isValid());
        m_path = writeFile(m_dir, "words.txt", wordsText(7));
        m_model.reset(openModel(m_path, 2048));
        // cancelKeepsTheCountSoFar() stops at block 40, so the model must have more blocks than
        // that.
        QVERIFY(m_model && m_model->blockNum() > 100);
    }

    void countAndFindAllAgreeWithGrep_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("regex");
        QTest::addColumn<bool>("matchCase");
        QTest::newRow("plain word") << "alpha beta" << false << true;
        QTest::newRow("plain ignoring case") << "alpha beta" << false << false;
        QTest::newRow("plain, wide characters") << u8"γάμμα 中文" << false << true;
        // Hits must not overlap: aa aa aa holds one hit, at 0 to 5, and the search goes on after
        // it, as grep does.
        QTest::newRow("overlapping text") << "aa aa" << false << true;
        QTest::newRow("regex") << "a[lp]+ha b" << true << true;
        QTest::newRow("regex ignoring case") << "alpha (b|a)" << true << false;
        QTest::newRow("regex, wide characters") << u8"μ+α 中" << true << true;
    }

    void countAndFindAllAgreeWithGrep()
    {
        QFETCH(QString, pattern);
        QFETCH(bool, regex);
        QFETCH(bool, matchCase);
        const QuickTextSearch search(m_model.data(), pattern, regex, matchCase);
        QVERIFY(search.isValid());
        const int expected = grepOnly(pattern, regex, matchCase, m_path);
        // A floor well above zero, so that a failed grep and a search without hits can't agree on
        // 0.
        QVERIFY(expected > 100);
        QCOMPARE(count(search), expected);

        const AllHits all = findAll(m_model.data(), search);
        QCOMPARE(all.records.size(), expected);
        QVERIFY2(all.across > 0, "no hit runs across a block end");
        QList<int> lines;
        // grep names a line once however many hits it has, so runs of hits on one line shrink to
        // one number. Comparing with the last number alone is enough if the hits come in text
        // order; lineNum counts from 0, grep from 1.
        for (const FindRecord& r : all.records)
            if (lines.isEmpty() || lines.last() != r.lineNum + 1)
                lines << r.lineNum + 1;
        QCOMPARE(lines, grepLines(pattern, regex, matchCase, m_path));
    }

    // Find next from the start and find previous from the end meet every hit
    // find all gives, those across block ends too, and go no further.
    void nextAndPreviousMeetEveryHit_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("regex");
        QTest::newRow("plain") << u8"a 中文 b" << false;
        QTest::newRow("regex") << u8"γ.μμα [Aa]" << true;
    }

    // Both walks pass the place of one hit back in as the caret for the next. Neither pattern can
    // overlap itself, so the two directions must meet the same hits; with aa in aaa they would
    // not, as forward takes 0 and backward takes 1.
    void nextAndPreviousMeetEveryHit()
    {
        QFETCH(QString, pattern);
        QFETCH(bool, regex);
        const QuickTextSearch search(m_model.data(), pattern, regex, true);
        const AllHits all = findAll(m_model.data(), search);
        QVERIFY(all.across > 0);

        QList<QPair<int, int>> forward;
        QuickHit hit;
        int block = 0;
        int offset = 0;
        // The loop ends at the first result other than FOUND, so a search that wrapped round to
        // the start would keep it running.
        while (search.findNext(block, offset, hit, {}) == QuickTextSearch::FOUND) {
            forward << qMakePair(hit.block, hit.start);
            QString text;
            m_model->textForSearch(hit.block, text);
            // The caret goes to the hit's end, in the next block for a hit across.
            block = hit.block;
            offset = hit.start + hit.length;
            // Offsets count QString characters, not bytes. A hit of 6 starting at 2000 in a text
            // of 2003 ends at 2006, which is offset 3 of the next block. An end equal to the
            // text's size stays in this block, a caret findNext() must accept too.
            if (offset > text.size()) {
                offset -= text.size();
                ++block;
            }
        }
        QList<QPair<int, int>> expected;
        for (const FindRecord& r : all.records)
            expected << qMakePair(r.blockId, r.matchStart);
        QCOMPARE(forward, expected);

        QList<QPair<int, int>> backward;
        block = m_model->getLastBlockId();
        QString last;
        m_model->textForSearch(block, last);
        offset = last.size();
        while (search.findPrev(block, offset, hit, {}) == QuickTextSearch::FOUND) {
            backward.prepend(qMakePair(hit.block, hit.start));
            block = hit.block;
            offset = hit.start;
        }
        QCOMPARE(backward, expected);
    }

    // One line of ASCII letters without a line end: blocks of exactly 64
    // bytes. A hit ends exactly at the end of block 0, one runs across the
    // end of block 1.
    void hitsAtABlockEnd()
    {
        // 256 bytes make 4 blocks of 64. The first abc fills 61 to 63 of block 0; the one at 127
        // has its a at 63 of block 1 and bc in block 2. The three insertions take 10 of the x's
        // away, leaving 246 to count.
        QByteArray bytes(64 * 4, 'x');
        bytes.replace(61, 3, "abc");
        bytes.replace(127, 3, "abc");
        bytes.replace(200, 4, "aaaa");
        QScopedPointer<CoreEditMode> model(openModel(writeFile(m_dir, "ends.txt", bytes), 64));
        QVERIFY(model && model->blockNum() == 4);
        const QuickTextSearch abc(model.data(), "abc", false, true);

        QuickHit hit;
        QCOMPARE(abc.findNext(0, 0, hit, {}), QuickTextSearch::FOUND);
        QCOMPARE(qMakePair(hit.block, hit.start), qMakePair(0, 61));
        // From its end, which is the block's end, the next is the one across block 1's end.
        QCOMPARE(abc.findNext(0, 64, hit, {}), QuickTextSearch::FOUND);
        QCOMPARE(qMakePair(hit.block, hit.start), qMakePair(1, 63));
        QCOMPARE(hit.length, 3);
        QCOMPARE(abc.findNext(2, 2, hit, {}), QuickTextSearch::NOT_FOUND);
        // An unknown caret offset (-1) searches from the block's start.
        QCOMPARE(abc.findNext(1, -1, hit, {}), QuickTextSearch::FOUND);
        QCOMPARE(qMakePair(hit.block, hit.start), qMakePair(1, 63));

        // The same caret backwards: a hit that ends right at the caret counts as before it, though
        // it starts in the previous block.
        QCOMPARE(abc.findPrev(2, 2, hit, {}), QuickTextSearch::FOUND);
        QCOMPARE(qMakePair(hit.block, hit.start), qMakePair(1, 63));
        QCOMPARE(abc.findPrev(1, 63, hit, {}), QuickTextSearch::FOUND);
        QCOMPARE(qMakePair(hit.block, hit.start), qMakePair(0, 61));
        QCOMPARE(abc.findPrev(0, 61, hit, {}), QuickTextSearch::NOT_FOUND);
        QCOMPARE(count(abc), 2);

        // A one-character text has no hit across an end; "aa" in "aaaa" counts twice.
        QCOMPARE(count(QuickTextSearch(model.data(), "x", false, true)), 256 - 10);
        QCOMPARE(count(QuickTextSearch(model.data(), "aa", false, true)), 2);

        // Each step of find next is told, and a false one ends it.
        int told = -1;
        QCOMPARE(abc.findNext(1, 64, hit,
                              [&](int block) {
                                  told = block;
                                  return false;
                              }),
                 QuickTextSearch::CANCELLED);
        QCOMPARE(told, 2);
    }

    void cancelKeepsTheCountSoFar()
    {
        const QuickTextSearch search(m_model.data(), "beta", false, true);
        QList<int> sofar;
        QuickTextSearch::CountSteps all;
        // The second argument is the running total, not the block's own hits: the last one must
        // equal the result.
        all.blockDone = [&](int, int n) {
            sofar << n;
            return true;
        };
        bool cancelled = true;
        const int total = search.count(all, &cancelled);
        QVERIFY(!cancelled);
        QCOMPARE(sofar.size(), m_model->blockNum());
        QCOMPARE(sofar.last(), total);

        QuickTextSearch::CountSteps stopAt40;
        // The callback runs after a block is counted. It first returns false at block 40, so that
        // block's hits are in the result, which is why at(40) is expected and not at(39).
        stopAt40.blockDone = [](int block, int) { return block < 40; };
        QCOMPARE(search.count(stopAt40, &cancelled), sofar.at(40));
        QVERIFY(cancelled);
    }

    // The preload thread decodes and stores the texts of the blocks while the
    // count reads them.
    void countWhilePreloading()
    {
        // A model of its own keeps the worker thread away from m_model. The expected count is
        // taken before the thread starts.
        QScopedPointer<CoreEditMode> model(openModel(m_path, 2048));
        const QuickTextSearch search(model.data(), u8"beta γάμμα", false, true);
        const int expected = count(search);

        // The worker gets the address of this struct, and stop is set in it later, so it is
        // declared before the thread and outlives it.
        PreLoadThreadPara_ para;
        para.model = model.data();
        para.viewWidth = 600;
        QThread thread;
        auto* worker = new preLoadThread(&para);
        worker->moveToThread(&thread);
        connect(&thread, &QThread::finished, worker, &QObject::deleteLater);
        thread.start();
        // The queued calls return at once and run on the worker's thread, so the count below can
        // run alongside them. Each round asks for every block again.
        for (int round = 0; round < 3; ++round) {
            for (int b = 0; b < model->blockNum(); ++b)
                QMetaObject::invokeMethod(worker, "on_work", Qt::QueuedConnection,
                                          Q_ARG(int, preLoadThread::PRELOAD), Q_ARG(int, b), Q_ARG(int, 0),
                                          Q_ARG(int, 0));
            QCOMPARE(count(search), expected);
        }
        para.stop = true;
        thread.quit();
        QVERIFY(thread.wait(60000));
        QVERIFY(model->loadedCount.load() > 0);
        QCOMPARE(count(search), expected);
    }

    // Replace all beside Python on the decoded text, then saved.
    void replaceAllAgreesWithPython_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("regex");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<QString>("replacement");
        QTest::newRow("plain") << "alpha beta" << false << true << u8"β";
        QTest::newRow("plain, holding the text") << "alpha beta" << false << true << u8"[中文 alpha beta]";
        QTest::newRow("plain, deleted") << "a b" << false << true << "";
        QTest::newRow("plain ignoring case") << "alpha" << false << false << "Z";
        // For alpha beta the match alpha be turns into group 2, a dash, group 1 and a line feed,
        // giving " be-al" and then "ta" on a new line.
        QTest::newRow("regex groups and a line end") << "(al)pha( be)" << true << true << "\\2-\\1\n";
        QTest::newRow("regex, wide characters") << u8"(γ)άμμα" << true << true << u8"\\1\\1";
    }

    void replaceAllAgreesWithPython()
    {
        QFETCH(QString, pattern);
        QFETCH(bool, regex);
        QFETCH(bool, matchCase);
        QFETCH(QString, replacement);
        const QString path = writeFile(m_dir, "replace.txt", readBytes(m_path));
        QScopedPointer<CoreEditMode> model(openModel(path, 2048));
        const QuickTextSearch search(model.data(), pattern, regex, matchCase);
        QVERIFY(findAll(model.data(), search).across > 0);
        QList<int> changed;
        int blocksDone = 0;
        const int replaced = search.replaceAll(replacement, changed,
                                               [&](int, int) {
                                                   ++blocksDone;
                                                   return true;
                                               },
                                               {});
        QCOMPARE(blocksDone, model->blockNum());
        QVERIFY(replaced > 50);
        QVERIFY(!changed.isEmpty());
        for (int b : changed)
            QVERIFY(model->blocks.at(b)->isModified());

        const QString reference = m_dir.filePath("reference.txt");
        // newline='' keeps Python from changing CR LF on reading and writing. The plain branch
        // that ignores case passes the replacement through a lambda, since re.sub would otherwise
        // read backslashes in it as groups or escapes.
        const QString program = QStringLiteral(
            "import re, sys\n"
            "text = open(sys.argv[1], encoding='utf-8', newline='').read()\n"
            "pattern, repl = sys.argv[3], sys.argv[4]\n"
            "if sys.argv[5] == 're':\n"
            "    out = re.sub(pattern, repl, text, flags=0 if sys.argv[6] == 'case' else re.IGNORECASE)\n"
            "elif sys.argv[6] == 'case':\n"
            "    out = text.replace(pattern, repl)\n"
            "else:\n"
            "    out = re.sub(re.escape(pattern), lambda m: repl, text, flags=re.IGNORECASE)\n"
            "open(sys.argv[2], 'w', encoding='utf-8', newline='').write(out)\n");
        QCOMPARE(run("python3", {"-c", program, path, reference, pattern, replacement, regex ? "re" : "plain",
                                 matchCase ? "case" : "nocase"}),
                 0);
        // The file must still hold the input when Python reads it, so the save comes after this.
        // Comparing the joined text leaves out where the blocks are cut.
        QCOMPARE(joined(model.data()), QString::fromUtf8(readBytes(reference)));

        BigFileWriter writer(path);
        int lossy = -1;
        QString error;
        QVERIFY2(writer.begin(0, &error) && model->writeTo(writer, model->code, nullptr, lossy, &error)
                     && writer.commit(&error),
                 qPrintable(error));
        QCOMPARE(run("cmp", {path, reference}), 0);
    }

    // A stop after a block keeps what was replaced before it, with the head a
    // replacement across its end took from the next block.
    void replaceAllStopped()
    {
        // Hits start at 10, 63 and 70. The second has its a at the end of block 0 and its b at the
        // start of block 1; the third lies in block 1 alone.
        QByteArray bytes(64 * 4, 'x');
        bytes.replace(10, 2, "ab");
        bytes.replace(63, 2, "ab");
        bytes.replace(70, 2, "ab");
        QScopedPointer<CoreEditMode> model(openModel(writeFile(m_dir, "stop.txt", bytes), 64));
        QVERIFY(model && model->blockNum() == 4);
        QList<int> changed;
        // block < 0 is already false at block 0, so the run stops after that block.
        const int replaced = QuickTextSearch(model.data(), "ab", false, true)
                                 .replaceAll("-", changed, [](int block, int) { return block < 0; }, {});
        QCOMPARE(replaced, 2);
        // Block 1 is listed although its own hit at 70 stays: it lost the b at its head to the
        // second hit.
        QCOMPARE(changed, QList<int>({0, 1}));
        QByteArray expected = bytes;
        // The later hit goes first, since replacing 2 bytes by 1 at 10 would move the other to 62.
        expected.replace(63, 2, "-");
        expected.replace(10, 2, "-");
        QCOMPARE(joined(model.data()).toUtf8(), expected);
    }

    void nothingReplacedChangesNothing()
    {
        QScopedPointer<CoreEditMode> model(openModel(m_path, 2048));
        QList<int> changed;
        QCOMPARE(QuickTextSearch(model.data(), "omega", false, true).replaceAll("x", changed, {}, {}), 0);
        QVERIFY(changed.isEmpty());
        // Searching alone must not mark a block as modified.
        for (CoreBlockIndex_* b : model->blocks)
            QVERIFY(!b->isModified());
    }
};

QTEST_GUILESS_MAIN(TstQuickTextSearch)
#include "tst_quicktextsearch.moc"
