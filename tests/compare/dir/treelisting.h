#pragma once
// What a folder holds, as lines "relative/path sha256" for files, "path/" for
// folders and "path -> target" for links (never followed), sorted: two
// listings are equal exactly when nothing in the folder changed.
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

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
