// The find window's Count and Replace All over a 100 MiB document in an
// editing view, as the user waits for them (progress window included),
// beside grep -c and sed 's/…/…/g' on the same bytes. The counts must be
// equal and the replaced text must be byte for byte sed's output.
#include "benchsupport.h"

#include "editor/docproperties.h"
#include "editor/scintillaeditview.h"
#include "files/filemanager.h"
#include "find/findwin.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

// Seeds the generator and, with kSize, forms the stamp line input() looks for. A change to the
// word rules in makeText() leaves the stamp as it was, so it needs a new seed here or the old file
// goes on being used. The seed must not be 0: the generator's shifts and xors would then yield 0
// for good.
constexpr quint64 kSeed = 20240501;
constexpr qint64 kSize = 100LL * 1024 * 1024;

// Lines of random words; about one line in eight holds "needle" once, and one
// in five an "id=" with digits. No other word can form either.
QByteArray makeText()
{
    quint64 state = kSeed;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    // Without d, e, i, l and n, so that a random word cannot spell "needle" or the start of "id=".
    // The counts rest on this: grep -c counts lines, not occurrences.
    static const char letters[] = "abcfghjkmopqrstuvwxyz";
    QByteArray text = QStringLiteral("stamp seed=%1 size=%2\n").arg(kSeed).arg(kSize).toLatin1();
    // The loop stops after the first line that reaches kSize. The longest line is 16 words of 10
    // letters, 15 spaces and a newline, 176 bytes, so 200 spare bytes hold the overshoot without a
    // reallocation.
    text.reserve(int(kSize + 200));
    while (text.size() < kSize) {
        const int words = 3 + int(next() % 14);
        // -1 matches no word index, so such a line goes without. If needleAt and idAt pick the
        // same word, the needle wins, being tested first, and the line gets no "id=".
        const int needleAt = next() % 8 == 0 ? int(next() % quint64(words)) : -1;
        const int idAt = next() % 5 == 0 ? int(next() % quint64(words)) : -1;
        for (int w = 0; w < words; ++w) {
            if (w)
                text += ' ';
            if (w == needleAt) {
                text += "needle";
                continue;
            }
            if (w == idAt) {
                text += "id=" + QByteArray::number(qulonglong(next() % 100000));
                continue;
            }
            const int length = 2 + int(next() % 9);
            for (int k = 0; k < length; ++k)
                text += letters[next() % (sizeof(letters) - 1)];
        }
        text += '\n';
    }
    return text;
}

// The input file, made again unless its stamp line says it is this one.
QByteArray input(const QString& path)
{
    // Must be spelled exactly as the first line makeText() writes, or the file would be made again
    // on each run.
    const QByteArray stamp = QStringLiteral("stamp seed=%1 size=%2\n").arg(kSeed).arg(kSize).toLatin1();
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        QByteArray bytes = file.readAll();
        // The stamp comes first in the file, so a file cut short while being written still carries
        // it; the size test is what turns that one down.
        if (bytes.startsWith(stamp) && bytes.size() >= kSize)
            return bytes;
        // QFile refuses to open a file that is already open, so the read handle has to go before
        // the file is opened again for writing.
        file.close();
    }
    const QByteArray bytes = makeText();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    return bytes;
}

// Runs a shell command line; a failed tool fails the benchmark.
QByteArray runTool(const QString& command, double* seconds)
{
    *seconds = std::numeric_limits<double>::max();
    // The command runs three times: the fastest time is kept, the output is that of the last run.
    // The time includes starting the shell.
    QByteArray out;
    for (int i = 0; i < 3; ++i) {
        QProcess p;
        QElapsedTimer t;
        t.start();
        p.start("sh", {"-c", command});
        p.waitForFinished(-1);
        *seconds = std::min(*seconds, t.nsecsElapsed() / 1e9);
        // grep also exits with 1 when it finds no line, so a text without the word ends the
        // benchmark here instead of giving a count of 0.
        if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            std::fprintf(stderr, "%s failed: %s\n", qPrintable(command), p.readAllStandardError().constData());
            std::exit(1);
        }
        out = p.readAllStandardOutput();
    }
    return out;
}

void load(ScintillaEditView& view, const QByteArray& bytes)
{
    // Puts the original text back, so that a Replace All does not run on the result of the one
    // before.
    view.setRawText(bytes);
    // As an opened document: its change history runs.
    view.startChangeHistory(true);
}

// Finds a control by object name and type, at any depth of the window. A renamed control ends the
// program here with its name rather than as a null pointer at the caller.
template <typename T>
T* control(FindWin& win, const char* name)
{
    T* widget = win.findChild<T*>(name);
    if (!widget) {
        std::fprintf(stderr, "no control %s\n", name);
        std::exit(1);
    }
    return widget;
}

// Returns false so that a caller can report and clear its flag in one statement; the run then goes
// on to the remaining cases.
bool fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString path = bench::workDir() + "/bench-find.txt";
    const QByteArray bytes = input(path);

    QTabWidget tabs;
    ScintillaEditView* view = FileManager::getInstance()->newEmptyDocument();
    setDocTypeProperty(view, TXT_TYPE);
    tabs.addTab(view, "bench");
    load(*view, bytes);
    // Declared after tabs and so destroyed before it, as the window is given a pointer to tabs.
    FindWin win(nullptr);
    win.setTabWidget(&tabs);
    win.show();

    bool ok = true;

    // Count beside grep -c: every line holds the word at most once.
    win.setCurrentTab(FIND_TAB);
    control<QComboBox>(win, "findComboBox")->setCurrentText("needle");
    const double countTime = bench::timeIt([&] { control<QPushButton>(win, "countBt")->click(); });
    // The count is read from the status bar's wording. A message of another form gives -1, which
    // grep's count cannot equal, so it shows up as differing counts.
    const QRegularExpressionMatch counted =
        QRegularExpression("^count (\\d+) times").match(win.statusBar()->currentMessage());
    const long ours = counted.hasMatch() ? counted.captured(1).toLong() : -1;
    double grepTime = 0;
    const long grepCount = runTool(QStringLiteral("grep -c -F needle '%1'").arg(path), &grepTime).trimmed().toLong();
    std::printf("count: %ld (grep -c %ld)\n", ours, grepCount);
    if (ours != grepCount)
        ok = fail("the counts differ");
    bench::report("Count, 100 MiB", countTime, grepTime, 3.0);

    // Replace All beside sed, a literal and a regular expression.
    const struct {
        const char* name;
        const char* find;
        const char* replacement;
        bool regex;
        const char* sed;
    } cases[] = {
        {"literal", "needle", "thread", false, "sed 's/needle/thread/g'"},
        {"regular expression", "id=[0-9]+", "id=#", true, "sed -E 's/id=[0-9]+/id=#/g'"},
    };
    win.setCurrentTab(REPLACE_TAB);
    for (const auto& c : cases) {
        control<QComboBox>(win, "replaceTextBox")->setCurrentText(c.find);
        control<QComboBox>(win, "replaceWithBox")->setCurrentText(c.replacement);
        control<QRadioButton>(win, c.regex ? "replaceModeRegularBt" : "replaceModeNormalBox")->setChecked(true);
        double best = std::numeric_limits<double>::max();
        QByteArray result;
        for (int i = 0; i < 2; ++i) {
            // Outside the timer: loading 100 MiB is not part of the replacement.
            load(*view, bytes);
            QElapsedTimer t;
            t.start();
            win.replaceAll(0);
            best = std::min(best, t.nsecsElapsed() / 1e9);
            result = view->rawBytes(0, view->execute(QsciScintillaBase::SCI_GETLENGTH));
        }
        double sedTime = 0;
        const QString out = path + ".sed";
        const QString mine = path + ".ours";
        // LC_ALL=C makes sed work on bytes, without decoding characters. Its time includes writing
        // the output file, which each of the three runs overwrites.
        runTool(QStringLiteral("LC_ALL=C %1 '%2' > '%3'").arg(c.sed, path, out), &sedTime);
        QFile ourFile(mine);
        if (!ourFile.open(QIODevice::WriteOnly | QIODevice::Truncate) || ourFile.write(result) != result.size()
            || !ourFile.flush())
            return fail("cannot write our output") ? 0 : 1;
        ourFile.close();
        QProcess cmp;
        cmp.start("cmp", {"-s", mine, out});
        cmp.waitForFinished(-1);
        // cmp exits with 0 for equal files, 1 for different ones and more for trouble such as an
        // unreadable file; the last two both count as a difference.
        const bool same = cmp.exitStatus() == QProcess::NormalExit && cmp.exitCode() == 0;
        QFile::remove(out);
        QFile::remove(mine);
        std::printf("replace all, %s: %s sed's output\n", c.name, same ? "equal to" : "DIFFERS FROM");
        if (!same)
            ok = fail("the replaced text differs");
        bench::report(QStringLiteral("Replace All, %1, 100 MiB").arg(c.name), best, sedTime, 2.0);
    }
    return ok ? 0 : 1;
}
