#pragma once
// Timing of our code beside a standard tool on the same input.
#include <QByteArray>
#include <QString>
#include <QStringList>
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

// Runs a shell command line once; its seconds, or -1 when it did not exit
// with 0. out receives its standard output.
double runShell(const QString& command, QByteArray* out = nullptr);

// Whether every input exists and the stamp file holds stamp (the seed and size
// the inputs were generated with); writeStamp records it after a generation.
bool stamped(const QString& stampPath, const QByteArray& stamp, const QStringList& inputs);
bool writeStamp(const QString& stampPath, const QByteArray& stamp);

// Writes `bytes` repeatedly until the file holds at least `size` bytes.
bool makeFile(const QString& path, const QByteArray& pattern, qint64 size);

} // namespace bench
