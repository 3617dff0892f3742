// Counting every match of a literal and of regular expressions (one frequent,
// one absent) over a 100 MiB document with the editing widget's target search, beside
// grep -o | wc -l on the same bytes.
#include "benchsupport.h"

#include "qsciscintillaext.h"

#include <QApplication>
#include <QFile>
#include <QProcess>

#include <cstdio>

namespace {

long countMatches(QsciScintillaExt& view, QByteArray pattern, unsigned flags)
{
    view.SendScintilla(QsciScintillaBase::SCI_SETSEARCHFLAGS, static_cast<unsigned long>(flags));
    const long length = view.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    long count = 0;
    long pos = 0;
    while (pos <= length) {
        const long r = view.searchInTarget(pattern, static_cast<unsigned long>(pos), static_cast<unsigned long>(length));
        if (r < 0)
            break;
        ++count;
        pos = view.SendScintilla(QsciScintillaBase::SCI_GETTARGETEND);
    }
    return count;
}

long toolCount(const QString& command)
{
    QProcess p;
    p.start("sh", {"-c", command});
    p.waitForFinished(-1);
    return p.readAllStandardOutput().trimmed().toLong();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString path = bench::workDir() + "/bench_component_search.txt";
    const QByteArray lines =
        "2024-05-01 12:00:03 INFO request id=4711 path=/api/items \xC3\xA9t\xC3\xA9 took 12 ms\n"
        "2024-05-01 12:00:04 WARN slow response from backend, needle retrying in 250 ms\n"
        "plain text line with some words and numbers 1234 5678 90 to search through\n"
        "another line: the quick brown fox jumps over the lazy dog, twice over\n";
    if (!bench::makeFile(path, lines, 100LL * 1024 * 1024)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray bytes = file.readAll();
    QsciScintillaExt view;
    view.SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0UL);
    view.SendScintilla(QsciScintillaBase::SCI_ALLOCATE, static_cast<unsigned long>(bytes.size()) + 1);
    view.SendScintilla(QsciScintillaBase::SCI_ADDTEXT, static_cast<unsigned long>(bytes.size()), bytes.constData());

    const struct {
        const char* name;
        QByteArray pattern;
        unsigned flags;
        const char* grep;
    } cases[] = {
        {"literal", "needle", 0x48000004, "grep -o -F 'needle'"},
        {"regular expression", "[0-9]{4} [0-9]+", 0x48600004, "grep -o -P '[0-9]{4} [0-9]+'"},
        // No match: one search runs over the whole document.
        {"absent regular expression", "Zebra [0-9]+", 0x48600004, "grep -o -P 'Zebra [0-9]+'"},
    };
    for (const auto& c : cases) {
        long ours = 0;
        const double oursTime = bench::timeIt([&] { ours = countMatches(view, c.pattern, c.flags); });
        const QString command = QStringLiteral("LC_ALL=C.UTF-8 %1 '%2' | wc -l").arg(c.grep, path);
        const long tool = toolCount(command);
        const double toolTime = bench::timeShell(command);
        std::printf("%s: %ld matches (grep %ld)\n", c.name, ours, tool);
        if (ours != tool) {
            std::fprintf(stderr, "%s: the counts differ\n", c.name);
            return 1;
        }
        bench::report(QStringLiteral("searchInTarget count, %1, 100 MiB").arg(c.name), oursTime, toolTime, 2.0);
    }
    QFile::remove(path);
    return 0;
}
