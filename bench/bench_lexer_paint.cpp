// Opening a 10 MiB C++ file in an editing view: setText plus the first paint
// with the cpp lexer, beside the same without a lexer. Only the visible screen
// may be styled up front, so the two should take about the same time.
#include "benchsupport.h"

#include "editor/scintillaeditview.h"
#include "langs/styleset.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>

namespace {

// The fastest of several runs; both figures come from that same run.
struct Run {
    double seconds;
    long styled; // bytes styled after the first paint
};

Run openAndPaint(const QString& text, int lexerId)
{
    Run best{std::numeric_limits<double>::max(), 0};
    for (int i = 0; i < 5; ++i) {
        // A fresh view for each run, so that no styling or layout left from the run before
        // shortens the next.
        auto view = std::make_unique<ScintillaEditView>(nullptr, 0);
        view->initForMode();
        view->setLexer(ScintillaEditView::createLexer(lexerId, QString(), false, -1));
        view->resize(1200, 800);
        view->show();
        // Showing and laying out the empty view happens before the timer starts.
        QApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        view->setText(text);
        // repaint() paints before it returns, where update() would only queue the paint and leave
        // it out of the time.
        view->viewport()->repaint();
        const double seconds = timer.nsecsElapsed() / 1e9;
        // The end of styling is read after the time is taken. With the lexer at work it should lie
        // far before the end of the text; a figure near the full 10485760 bytes means the whole
        // file was styled up front.
        if (seconds < best.seconds)
            best = {seconds, static_cast<long>(view->execute(QsciScintillaBase::SCI_GETENDSTYLED))};
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    StyleSet::setSkin(0);
    const QString path = bench::workDir() + "/bench_lexer_paint.cpp";
    const QByteArray source =
        "// Sample translation unit for the lexer benchmark.\n"
        "#include <vector>\n"
        "namespace sample {\n"
        "template <typename T> struct Box { T value; /* boxed */ };\n"
        "static int compute(const std::vector<int>& v, double scale)\n"
        "{\n"
        "    int total = 0x2A;\n"
        "    for (int i = 0; i < static_cast<int>(v.size()); ++i) {\n"
        "        if (v[i] % 2 == 0) total += v[i] * 3; else total -= 'x';\n"
        "    }\n"
        "    const char* text = \"a string with \\\"escapes\\\"\";\n"
        "    return total + static_cast<int>(scale * 1.5e3) + (text ? 1 : 0);\n"
        "}\n"
        "} // namespace sample\n";
    if (!bench::makeFile(path, source, 10LL * 1024 * 1024)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    // Read and decoded once, outside the timing, so both measurements get the same string.
    const QString text = QString::fromUtf8(file.readAll());
    file.close();

    // The id -1 stands for no lexer here and 2 for the cpp lexer; the two runs differ in nothing
    // else.
    const Run plain = openAndPaint(text, -1);
    const Run cpp = openAndPaint(text, 2);
    std::printf("styled after the first paint: %ld of %lld bytes with the lexer\n", cpp.styled,
                static_cast<long long>(file.size()));
    bench::reportBaseline("setText + first paint of 10 MiB C++, cpp lexer against no lexer", cpp.seconds,
                          plain.seconds, 1.3);
    // Comes after the printf above, because size() on the closed QFile asks the file system and
    // needs the file to exist.
    bench::removeMade(path);
    return 0;
}
