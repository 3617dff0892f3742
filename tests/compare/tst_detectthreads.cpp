// ctest-labels: threads
// engine-test
// Detection, decoding and encoding run on many worker threads at once and give
// what they give on one thread.
#include "compare/cmparemode.h"
#include "sampletexts.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <thread>
#include <vector>

namespace {

// Sample texts are written to temporary files in ten encodings, and work() runs once per file on
// the main thread to give the expected results. Eight threads then repeat those calls, and their
// results are compared with the expected ones. The samples are complete before the first thread
// starts.
struct Sample {
    QString path;
    QString text;
};

struct Result {
    CODE_ID detected;
    CODE_ID decodedAs;
    QString text;
    QByteArray encoded;
    bool operator==(const Result& o) const
    {
        return detected == o.detected && decodedAs == o.decodedAs && text == o.text && encoded == o.encoded;
    }
};

Result work(const Sample& s)
{
    Result r;
    r.detected = CmpareMode::getTextFileEncodeType(s.path, 200);
    QFile file(s.path);
    file.open(QIODevice::ReadOnly);
    bool hasErrors = false;
    r.decodedAs = CmpareMode::scanFileOutPut(file, CODE_DETECT, s.path, r.text, hasErrors);
    Encode::tranUNICODEToStr(r.decodedAs, r.text, r.encoded, true);
    return r;
}

} // namespace

class TestDetectThreads : public QObject {
    Q_OBJECT
private slots:
    void sameResultsOnManyThreads();
};

void TestDetectThreads::sameResultsOnManyThreads()
{
    const std::pair<const char*, const char*> sources[] = {
        {kSimplifiedChinese, "GB18030"}, {kTraditionalChinese, "BIG5-HKSCS"}, {kJapanese, "SHIFT_JIS"},
        {kJapanese, "EUC-JP"}, {kKorean, "EUC-KR"}, {kRussian, "KOI8-R"}, {kThai, "TIS-620"},
        {kCzech, "CP1250"}, {kEnglish, "UTF-16LE"}, {kSimplifiedChinese, "UTF-8"},
    };
    QVector<Sample> samples;
    for (const auto& s : sources) {
        // The index keeps names apart and ties a file to its sample: the Japanese text becomes
        // 2-SHIFT_JIS and 3-EUC-JP.
        const QString path = QDir::tempPath() + QString("/%1-%2").arg(samples.size()).arg(s.second);
        QVERIFY(testsupport::writeBytes(path, testsupport::iconv(QByteArray(s.first).repeated(20), "UTF-8", s.second)));
        samples.append({path, QString::fromUtf8(s.first).repeated(20)});
    }
    QVector<Result> expected;
    for (const Sample& s : samples)
        expected.append(work(s));

    // Each thread works through every sample several times, from a different one on.
    constexpr int kThreads = 8;
    constexpr int kRounds = 5;
    // Sized before the threads start, so each thread appends only to its own got[t] and needs no
    // lock.
    std::vector<std::vector<Result>> got(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kRounds * samples.size(); ++i)
                got[t].push_back(work(samples[(t + i) % samples.size()]));
        });
    // Join before checking: a failed check returns from the function, and destroying a joinable
    // std::thread ends the program.
    for (std::thread& t : threads)
        t.join();
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < int(got[t].size()); ++i) {
            // Must match the index used in the thread: with ten samples, thread 3 at i = 8 worked
            // on sample 1.
            const int s = (t + i) % samples.size();
            QVERIFY2(got[t][i] == expected[s], qPrintable(samples[s].path));
            // Catches wrong decoding that the single-threaded run would share.
            QCOMPARE(got[t][i].text, samples[s].text);
        }
}

QTEST_GUILESS_MAIN(TestDetectThreads)
#include "tst_detectthreads.moc"
