#pragma once
// Timing of our code beside a standard tool on the same input.
#include <QByteArray>
#include <QString>
#include <functional>

namespace bench {

// Folder for generated inputs (BENCH_DIR, else TMPDIR); removed by the caller's files.
QString workDir();

// Seconds taken by fn, best of `repeat` runs.
double timeIt(const std::function<void()>& fn, int repeat = 3);

// Seconds taken by a shell command line, best of `repeat` runs; its output is discarded.
double timeShell(const QString& command, int repeat = 3);

// Prints "name: ours X s, tool Y s, ratio Z (goal G)".
void report(const QString& name, double ours, double tool, double goal);

// Writes `bytes` repeatedly until the file holds at least `size` bytes.
bool makeFile(const QString& path, const QByteArray& pattern, qint64 size);

} // namespace bench
