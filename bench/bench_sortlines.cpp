// Sorting and duplicate removal of a 1,000,000-line document in the editing
// view (reading the lines, the sort or the hash set, and the rebuilt
// document) beside `LC_ALL=C sort` and `awk '!seen[$0]++'` on the same lines;
// the documents must come out as the tools' outputs.
#include "benchsupport.h"

#include "editor/scintillaeditview.h"
#include "tools/sorters.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <vector>

namespace {

constexpr int kLines = 1000000;

// Lines of 8 to 40 letters and digits; about a third repeat an earlier line.
QByteArray makeLines()
{
    QByteArray text;
    text.reserve(kLines * 26);
    quint64 state = 88172645463325252ull;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::vector<quint64> seeds;
    seeds.reserve(kLines);
    for (int i = 0; i < kLines; ++i) {
        quint64 seed = next();
        if (i > 0 && seed % 3 == 0)
            seed = seeds[size_t(next() % quint64(i))];
        seeds.push_back(seed);
        quint64 s = seed | 1;
        const int length = 8 + int(s % 33);
        for (int k = 0; k < length; ++k) {
            s = s * 6364136223846793005ull + 1442695040888963407ull;
            text += alphabet[(s >> 33) % 62];
        }
        text += '\n';
    }
    return text;
}

// Best of three runs of an operation on a freshly loaded document.
double timeOnView(ScintillaEditView& view, const QString& text, const std::function<void()>& operation)
{
    double best = std::numeric_limits<double>::max();
    for (int i = 0; i < 3; ++i) {
        view.setText(text);
        QElapsedTimer t;
        t.start();
        view.execute(QsciScintillaBase::SCI_BEGINUNDOACTION);
        operation();
        view.execute(QsciScintillaBase::SCI_ENDUNDOACTION);
        best = std::min(best, t.nsecsElapsed() / 1e9);
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString path = bench::workDir() + "/bench-sortlines.txt";
    const QByteArray bytes = makeLines();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    file.close();
    const QString text = QString::fromUtf8(bytes);

    ScintillaEditView view(nullptr, 0);
    view.initForMode();
    // The last line sorted is the one before the empty last line.
    const unsigned long last = kLines - 1;

    const QString sortCommand = QString("LC_ALL=C sort '%1'").arg(path);
    const double sortTool = bench::timeShell(sortCommand);
    const double sortOurs = timeOnView(view, text, [&] {
        LexicographicSorter sorter(false, 0, 0);
        view.sortLines(0, last, &sorter);
    });
    bench::expectSame("sorted lines", view.text().toUtf8(), bench::runShell(sortCommand));
    bench::report("sort 1,000,000 lines", sortOurs, sortTool, 3.0);

    const QString dupCommand = QString("awk '!seen[$0]++' '%1'").arg(path);
    const double dupTool = bench::timeShell(dupCommand);
    const double dupOurs = timeOnView(view, text, [&] { view.removeAnyDuplicateLines(); });
    bench::expectSame("lines without duplicates", view.text().toUtf8(), bench::runShell(dupCommand));
    bench::report("remove duplicate lines of 1,000,000", dupOurs, dupTool, 3.0);

    QFile::remove(path);
    return 0;
}
