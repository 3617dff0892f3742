// engine-bench
// The batch tools' engine beside the standard tools on the same input, each
// side writing and syncing its new files:
// - 1 GiB of GBK text in 64 files converted to UTF-8 in place by the one-file
//   conversion on the thread pool, beside iconv under xargs -P (write, sync,
//   rename);
// - one 1 GiB UTF-8 file through five line operations beside sed, grep and awk.
// Both sides' results must be byte-identical. The peak memory of this process
// (ours; the tools run in their own) is printed at the end.
#include "benchsupport.h"
#include "tools/encodefiletask.h"
#include "tools/lineoperations.h"
#include "tools/lineprocessor.h"
#include "tools/linerun.h"
#include "../tests/support/sampletexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QtConcurrent>

#include <cstdio>
#include <sys/resource.h>

namespace {

constexpr qint64 kTotal = 1LL << 30;
constexpr int kFiles = 64;
constexpr int kRepeat = 2;

QString quoted(const QString& path)
{
    return "'" + path + "'";
}

// Best of kRepeat timings of run, each after prepare (not timed).
double bestOf(const std::function<void()>& prepare, const std::function<void()>& run)
{
    double best = -1;
    for (int i = 0; i < kRepeat; ++i) {
        prepare();
        const double t = bench::timeIt(run, 1);
        best = best < 0 ? t : std::min(best, t);
    }
    return best;
}

// A folder holding fresh copies of the inputs.
void copyFolder(const QString& from, const QString& to)
{
    bench::runShell(QString("rm -rf %1 && cp -r %2 %1 && sync").arg(quoted(to), quoted(from)));
}

void convertFolder()
{
    const QString dir = bench::workDir() + "/bench-batch-gbk";
    QByteArray pattern;
    Encode::tranUNICODEToStr(GBK, QString::fromUtf8(kSimplifiedChinese) + QString::fromUtf8(kEnglish), pattern,
                             false);
    QDir().mkpath(dir);
    QStringList inputs;
    for (int i = 0; i < kFiles; ++i) {
        const QString path = QString("%1/%2.txt").arg(dir).arg(i);
        if (!bench::makeFile(path, pattern, kTotal / kFiles))
            bench::fail("cannot write " + path);
        inputs << path;
    }
    const QString ours = dir + "-ours";
    const QString tool = dir + "-tool";
    const double oursTime = bestOf([&] { copyFolder(dir, ours); }, [&] {
        QStringList paths;
        for (int i = 0; i < kFiles; ++i)
            paths << QString("%1/%2.txt").arg(ours).arg(i);
        QtConcurrent::blockingMap(paths, [](const QString& path) {
            int flag = 0;
            QString error;
            if (EncodeFileTask::convert(path, GBK, UTF8_NOBOM, flag, &error) != UTF8_NOBOM)
                bench::fail("conversion failed: " + error);
        });
    });
    const QString command =
        QString("cd %1 && ls *.txt | xargs -P $(nproc) -I{} sh -c "
                "'iconv -f GB18030 -t UTF-8 {} > {}.new && sync {}.new && mv {}.new {}'")
            .arg(quoted(tool));
    const double toolTime = bestOf([&] { copyFolder(dir, tool); }, [&] { bench::runShell(command); });
    bench::runShell(QString("cd %1 && for f in *.txt; do cmp -s \"$f\" %2/\"$f\" || exit 1; done")
                        .arg(quoted(ours), quoted(tool)));
    bench::report("1 GiB GBK in 64 files to UTF-8", oursTime, toolTime, 1.5);
    bench::runShell(QString("rm -rf %1 %2").arg(quoted(ours), quoted(tool)));
}

// One operation of the universal file process over path, rewriting it.
void runOperation(const QString& path, int operation, const QString& keyword)
{
    QStringList log;
    LineHooks hooks;
    hooks.log = [&log](const QString& line) { log << line; };
    hooks.logOn = [](const QString&) {};
    hooks.poll = [] { return false; };
    LineProcessor processor(hooks);
    LineRun::Hooks runHooks;
    static_cast<LineHooks&>(runHooks) = hooks;
    runHooks.processFile = [&processor, operation](Work_Para& work) {
        return processor.process(work, operation, UTF8_NOBOM, &LineOperations::dealOneLine);
    };
    runHooks.makeBackup = [](const QString&) { return true; };
    runHooks.remark = [](const QString&, const QString&) {};
    Work_Para work;
    work.mode = operation;
    work.keyword.keyword = keyword;
    if (operation == LINE_DEL_BACK_BLANK) {
        // As the window sets it up: blanks before the line end go, the line end stays.
        work.mode = LINE_TEXT;
        work.text.pattern = QRegularExpression(QStringLiteral("\\s+\\r?\\n"));
        work.text.usePattern = true;
    }
    int runCount = 0;
    LineRun(runHooks).processAll(work, operation, {{path, UTF8_NOBOM, true}}, false, runCount);
    if (runCount != 1)
        bench::fail(QString("operation %1 did not process the file: %2").arg(operation).arg(log.join('\n')));
}

void lineOperations()
{
    const QString dir = bench::workDir();
    const QString input = dir + "/bench-batch-lines.txt";
    // Copies of a block with blank and space-only lines, trailing blanks, keyword lines and repeats.
    QByteArray block;
    for (int i = 0; i < 400; ++i) {
        block += "line " + QByteArray::number(i) + " " + QByteArray(kEnglish).left(60 + i % 50) + "\n";
        if (i % 7 == 0)
            block += "\n";
        if (i % 11 == 0)
            block += " \t \n";
        if (i % 13 == 0)
            block += "ends in blanks " + QByteArray::number(i) + "  \t\n";
        if (i % 17 == 0)
            block += "a KEYWORD line " + QByteArray::number(i) + "\n";
        if (i % 19 == 0)
            block += QByteArray(kSimplifiedChinese).left(90) + "\n";
    }
    if (!bench::makeFile(input, block, kTotal))
        bench::fail("cannot write " + input);
    struct Case {
        const char* name;
        int operation;
        const char* tool;
        double goal;
    };
    const Case cases[] = {
        {"blank lines", LINE_DEL_BLANK, "sed '/^[[:space:]]*$/d'", 2.0},
        {"trailing blanks", LINE_DEL_BACK_BLANK, "sed -E 's/[[:space:]]+$//'", 2.0},
        {"keyword lines", LINE_DEL_KEYWORD, "grep -vF KEYWORD", 2.0},
        {"to CR LF", LINE_TO_CRLF, "sed 's/$/\\r/'", 2.0},
        {"duplicate lines", LINE_DEL_DUPLICATE, "awk '!s[$0]++'", 2.0},
    };
    const QString ours = dir + "/bench-batch-lines-ours.txt";
    const QString tool = dir + "/bench-batch-lines-tool.txt";
    for (const Case& c : cases) {
        const double oursTime = bestOf([&] { bench::runShell(QString("cp %1 %2 && sync").arg(quoted(input), quoted(ours))); },
                                       [&] { runOperation(ours, c.operation, "KEYWORD"); });
        const QString command = QString("%1 %2 > %3 && sync %3").arg(c.tool, quoted(input), quoted(tool));
        const double toolTime = bestOf([] {}, [&] { bench::runShell(command); });
        bench::runShell(QString("cmp %1 %2").arg(quoted(ours), quoted(tool)));
        bench::report(QString("1 GiB UTF-8, %1").arg(c.name), oursTime, toolTime, c.goal);
    }
    QFile::remove(ours);
    QFile::remove(tool);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    convertFolder();
    lineOperations();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak memory of ours: %.1f MiB\n", usage.ru_maxrss / 1024.0);
    return 0;
}
