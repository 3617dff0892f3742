// Reading a 100 MiB file into a document and counting every match of a
// literal and of regular expressions (one frequent, one absent) with the
// editing widget's target search, beside grep -o | wc -l reading the same file.
#include "benchsupport.h"

#include "files/filedecoder.h"
#include "qsciscintillaext.h"

#include <QApplication>
#include <QFile>

#include <cstdio>

namespace {

// Counts matches that do not overlap, as grep -o does: each search starts where the last match
// ended. The pattern must match at least one byte, since an empty match would leave pos where it
// was and the loop would not end.
long countMatches(QsciScintillaExt& view, QByteArray pattern, unsigned flags)
{
    view.SendScintilla(QsciScintillaBase::SCI_SETSEARCHFLAGS, static_cast<unsigned long>(flags));
    const long length = view.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    long count = 0;
    long pos = 0;
    // pos equals length when a match ends at the very end of the text; the search then gets an
    // empty range.
    while (pos <= length) {
        const long r = view.searchInTarget(pattern, static_cast<unsigned long>(pos), static_cast<unsigned long>(length));
        if (r < 0)
            break;
        ++count;
        // A successful search moves the target onto the match, so the target's end is the first
        // byte after it.
        pos = view.SendScintilla(QsciScintillaBase::SCI_GETTARGETEND);
    }
    return count;
}

// Reads the file into the document, as an open does, then counts.
long readAndCount(QsciScintillaExt& view, const QString& path, const QByteArray& pattern, unsigned flags)
{
    QFile file(path);
    QByteArray bytes;
    if (!file.open(QIODevice::ReadOnly))
        bench::fail(QString("cannot open %1").arg(path));
    view.prepareText(file.size());
    if (!FileDecoder::readWholeFile(file, bytes))
        bench::fail(QString("cannot read %1").arg(path));
    view.setRawText(bytes);
    return countMatches(view, pattern, flags);
}

} // namespace

int main(int argc, char** argv)
{
    // Has to exist before the view below, as Qt cannot create a widget without it.
    QApplication app(argc, argv);
    const QString path = bench::workDir() + "/bench_component_search.txt";
    // Each copy of these four lines holds one "needle" and one match of [0-9]{4} [0-9]+, namely
    // "1234 5678". "5678 90" is not counted, because 5678 already belongs to that match.
    const QByteArray lines =
        "2024-05-01 12:00:03 INFO request id=4711 path=/api/items \xC3\xA9t\xC3\xA9 took 12 ms\n"
        "2024-05-01 12:00:04 WARN slow response from backend, needle retrying in 250 ms\n"
        "plain text line with some words and numbers 1234 5678 90 to search through\n"
        "another line: the quick brown fox jumps over the lazy dog, twice over\n";
    if (!bench::makeFile(path, lines, 100LL * 1024 * 1024)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    QsciScintillaExt view;

    // pattern and grep state the same search twice and must be changed together, or the counts
    // compared below will differ.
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
        // The count is assigned, not added up, so it stays that of one pass however often the
        // lambda runs.
        const double oursTime = bench::timeIt([&] { ours = readAndCount(view, path, c.pattern, c.flags); });
        // grep -o prints each match on its own line, so wc -l gives matches rather than matching
        // lines.
        const QString command = QStringLiteral("LC_ALL=C.UTF-8 %1 '%2' | wc -l").arg(c.grep, path);
        const long tool = bench::runShell(command, bench::kDifferOrNoMatch).trimmed().toLong();
        const double toolTime = bench::timeShell(command, 3, bench::kDifferOrNoMatch);
        bench::expectSame(QString("%1 matches").arg(c.name), ours, tool);
        std::printf("%s: %ld matches, as grep counts\n", c.name, ours);
        bench::report(QStringLiteral("read 100 MiB into a document and count, %1").arg(c.name), oursTime, toolTime,
                      2.0);
    }
    bench::removeMade(path);
    return 0;
}
