/*
 * Brings file paths to one comparable form, derives swap and language folder paths, formats byte
 * counts and moves whole buffers through a QFile. Document paths get their slashes first, then are
 * made absolute and cleaned. Reading and writing share one loop that differs only in the step
 * passed in.
 */
#include "app/vlxhelpers.h"

#include "app/inifile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

static QString s_userLangDirPath;

QString getRegularFilePath(QString& path)
{
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

QString getSwapFilePath(QString path)
{
    const QFileInfo info(path);
    // One arg call fills both places, so a "%2" inside the folder name stays text.
    return QString("%1/%2.swp").arg(info.absolutePath(), info.fileName());
}

QString getDocumentFilePath(QString path)
{
    getRegularFilePath(path);
    if (path.isEmpty())
        return path;
    const QFileInfo given(path);
    const QString cleaned = QDir::cleanPath(given.absoluteFilePath());
    if (given.exists()) {
        const QString resolved = given.canonicalFilePath();
        // Cleaning drops ".." by text alone: with /a/link pointing to /b/c, "/a/link/../f" cleans
        // to /a/f but opens /b/f.
        if (QFileInfo(cleaned).canonicalFilePath() != resolved)
            return resolved;
    }
    return cleaned;
}

bool isSameDocumentFile(const QString& a, const QString& b)
{
    if (a == b)
        return true;
    const QFileInfo first(a);
    const QFileInfo second(b);
    // A missing file has an empty canonical path, so without the exists tests two missing files
    // would compare equal.
    return first.exists() && second.exists() && first.canonicalFilePath() == second.canonicalFilePath();
}

QString getUserLangDirPath()
{
    if (s_userLangDirPath.isEmpty()) {
        // The last part, "test", only gives absolutePath a name to strip.
        s_userLangDirPath = QFileInfo(IniFile::userPath("vellox/userlang/test")).absolutePath();
    }
    return s_userLangDirPath;
}

QString tranFileSize(long long size)
{
    const long long KB = 1024, MB = KB * 1024, GB = MB * 1024;
    if (size <= KB)
        return QString("%1").arg(size);
    float quotient;
    QString unit;
    if (size < MB) {
        // 1048575 bytes is still below MB and rounds to "1024.00 KB".
        quotient = float(size) / 1024.0f;
        unit = "KB";
    } else if (size < GB) {
        quotient = float(double(size) / double(MB));
        unit = "MB";
    } else {
        quotient = float(double(size) / double(GB));
        unit = "GB";
    }
    return QString("%1 %2").arg(double(quotient), 0, 'f', 2).arg(unit);
}

// Repeats a transfer for what is left until all is done or a step does nothing.
template <class Step>
static int transferAll(char* buffer, int length, Step step)
{
    int total = 0;
    while (total < length) {
        qint64 n = step(buffer + total, length - total);
        // An error's -1 is not added, so the total stays the count done.
        if (n <= 0)
            break;
        total += int(n);
    }
    return total;
}

int readfile(QFile& file, char* buffer, int length)
{
    return transferAll(buffer, length, [&file](char* at, int left) { return file.read(at, left); });
}

int writefile(QFile& file, char* buffer, int length)
{
    return transferAll(buffer, length, [&file](char* at, int left) { return file.write(at, left); });
}
