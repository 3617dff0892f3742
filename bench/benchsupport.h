#pragma once
// Timing of our code beside a standard tool on the same input. A tool that is
// missing or fails ends the benchmark with status 1, as does a result of ours
// that disagrees with the tool's: a figure is printed only when both sides
// did the same work and agreed.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace bench {

// Exit status 1 is a result, not a failure, for diff and cmp (the files
// differ) and for grep (nothing found).
constexpr int kDifferOrNoMatch = 1;

// Folder for generated inputs (BENCH_DIR, else TMPDIR).
QString workDir();

// Points HOME and the configuration folder at home, so that the windows'
// settings are not the user's. Called before the application is made.
void useHome(const QString& home);

// Seconds taken by fn, best of `repeat` runs.
double timeIt(const std::function<void()>& fn, int repeat = 3);

// Seconds taken by a command line run by bash with pipefail, best of `repeat`
// runs; its output is discarded. An exit status above okStatus fails the benchmark.
double timeShell(const QString& command, int repeat = 3, int okStatus = 0);

// The standard output of one run of a command line, checked as timeShell checks it.
QByteArray runShell(const QString& command, int okStatus = 0);

// Ends the benchmark with status 1 and the message.
[[noreturn]] void fail(const QString& message);

// Fails unless ours and the tool's agree; what names the compared result.
void expectSame(const QString& what, const QByteArray& ours, const QByteArray& tool);
void expectSame(const QString& what, qint64 ours, qint64 tool);

// Prints "name: ours X s, tool Y s, ratio Z (goal G)".
void report(const QString& name, double ours, double tool, double goal);
// The same where the yardstick is our own code doing less (a smaller input,
// no lexer): "name: ours X s, baseline Y s, ratio Z (goal G)".
void reportBaseline(const QString& name, double ours, double baseline, double goal);

// Generated inputs are kept between runs under a stamp, what made them (seed
// or pattern and size), written beside them with each file's size and time of
// change; they are made again when any of it differs.
bool stampMatches(const QString& stampPath, const QByteArray& stamp, const QStringList& files);
bool writeStamp(const QString& stampPath, const QByteArray& stamp, const QStringList& files);

// Writes whole copies of `pattern` until the file holds at least `size`
// bytes; a file made so by an earlier run with the same pattern and size is kept.
bool makeFile(const QString& path, const QByteArray& pattern, qint64 size);
// Removes a file made by makeFile, and its stamp.
void removeMade(const QString& path);

// Hex SHA-256 of bytes, as sha256sum prints it.
QByteArray sha256(const QByteArray& bytes);

} // namespace bench
