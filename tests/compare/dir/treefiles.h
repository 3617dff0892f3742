#pragma once
// Files of the directory compare's fixtures, and what a folder holds as lines
// "relative/path sha256" for files, "path/" for folders and "path -> target"
// for links (never followed), sorted: two listings are equal exactly when
// nothing in the folder changed.
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

inline QStringList treeListing(const QString& folder)
{
    QStringList lines;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    const QDir root(folder);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        const QString rel = root.relativeFilePath(path);
        if (info.isSymLink()) {
            lines << rel + " -> " + info.symLinkTarget();
        } else if (info.isDir()) {
            lines << rel + "/";
        } else {
            QFile f(path);
            QCryptographicHash hash(QCryptographicHash::Sha256);
            if (f.open(QIODevice::ReadOnly))
                hash.addData(&f);
            lines << rel + " " + QString::fromLatin1(hash.result().toHex());
        }
    }
    lines.sort();
    return lines;
}

// A file with its folders, written through, with the modification time when one is given.
inline void makeFile(const QString& path, const QByteArray& bytes, const QDateTime& time = QDateTime())
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() || !f.flush())
        qFatal("cannot write %s", qPrintable(path));
    if (time.isValid())
        f.setFileTime(time, QFileDevice::FileModificationTime);
}

// Two trees and a folder outside them, in a folder that goes with the test.
struct TreesAndOutside {
    QTemporaryDir dir;
    QString left = dir.filePath("left");
    QString right = dir.filePath("right");
    QString outside = dir.filePath("outside");

    QStringList listing() const
    {
        return treeListing(left) + QStringList{"--"} + treeListing(right) + QStringList{"--"} + treeListing(outside);
    }
};
