#pragma once
// The folder tree of the find-in-folders tests: names the filters treat
// apart (a.b.CPP and A.CPP, no extension, Debug, debug and Debug2, hidden
// entries, binary extensions, files at the size limit and one byte over it,
// links to a file and to a folder), each file holding "needle" at most once
// a line. Paths are relative to the root.
#include <QDir>
#include <QFile>
#include <QMap>
#include <QString>

namespace dirtree {

// The size limit the tree's two size files stand at.
constexpr int kLimit = 4096;

inline QByteArray lines(int hits, int misses)
{
    QByteArray out;
    for (int i = 0; i < hits; ++i)
        out += "a needle here\n";
    for (int i = 0; i < misses; ++i)
        out += "nothing\n";
    return out;
}

inline QByteArray ofSize(int size)
{
    QByteArray out = "needle\n";
    out += QByteArray(size - out.size() - 1, 'x');
    out += '\n';
    return out;
}

// The files of the tree with their bytes.
inline QMap<QString, QByteArray> files()
{
    return {
        {"a.b.CPP", lines(1, 0)},       {"A.CPP", lines(2, 1)},          {"x.cpp", lines(3, 4)},
        {"noext", lines(1, 1)},         {"y.h", lines(0, 3)},            {"z.h", lines(2, 2)},
        {"tool.exe", lines(1, 0)},      {"pic.PNG", lines(1, 0)},        {".hidden.cpp", lines(1, 0)},
        {"exact.txt", ofSize(kLimit)},  {"over.txt", ofSize(kLimit + 1)},
        {"Debug/d.cpp", lines(1, 0)},   {"debug/e.cpp", lines(2, 0)},    {"Debug2/f.cpp", lines(1, 2)},
        {"sub/Debug/g.cpp", lines(1, 0)}, {"sub/h.cpp", lines(4, 4)},    {"sub/deeper/k.h", lines(1, 0)},
        {".git/i.cpp", lines(1, 0)},    {"sub/.cache/j.cpp", lines(1, 0)},
    };
}

// Makes the tree under root, with its two links; false when it could not.
inline bool make(const QString& root)
{
    const QMap<QString, QByteArray> all = files();
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        const QString path = root + "/" + it.key();
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(it.value()) != it.value().size())
            return false;
    }
    return QFile::link(root + "/x.cpp", root + "/link-to-file.cpp") && QFile::link(root + "/sub", root + "/link-to-dir");
}

} // namespace dirtree
