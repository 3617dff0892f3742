#pragma once
// Trees for the folder tools whose names are not all UTF-8, made and read by
// their bytes with the system calls, whatever the toolkit does with names.
// "tree" and "other" each hold the folder bad\xff with inner.txt and the
// files a\xff.txt, b\xff.txt, b\xef\xbf\xbd.txt (what b\xff.txt decodes to
// when each bad byte becomes the replacement character) and c\xff.txt, the
// same bytes on both sides. "tree" also holds links named as the decoded
// twins of bad\xff and a\xff.txt, which lead into "outside".
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QTemporaryDir>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace bytenames {

// The five files of each tree, by their relative names.
inline QList<QByteArray> files()
{
    return {"bad\xff/inner.txt", "a\xff.txt", "b\xff.txt", "b\xef\xbf\xbd.txt", "c\xff.txt"};
}

inline bool writeBytes(const QByteArray& path, const QByteArray& bytes)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    return ::close(fd) == 0 && written;
}

inline QByteArray readBytes(const QByteArray& path)
{
    QByteArray bytes;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return "(missing)";
    char chunk[4096];
    ssize_t n = 0;
    while ((n = ::read(fd, chunk, sizeof chunk)) > 0)
        bytes.append(chunk, int(n));
    ::close(fd);
    return bytes;
}

// Every entry below folder by its bytes, sorted: "name: content" for a
// file, "name -> target" for a link (never followed), "name/" for a folder.
inline QList<QByteArray> listing(const QByteArray& folder, const QByteArray& prefix = QByteArray())
{
    QList<QByteArray> lines;
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return {"(unreadable)"};
    while (const dirent* e = ::readdir(dir)) {
        const QByteArray name(e->d_name);
        if (name == "." || name == "..")
            continue;
        const QByteArray path = folder + '/' + name;
        struct stat st {};
        ::lstat(path.constData(), &st);
        if (S_ISLNK(st.st_mode)) {
            char target[4096];
            const ssize_t n = ::readlink(path.constData(), target, sizeof target);
            lines << prefix + name + " -> " + QByteArray(target, int(qMax<ssize_t>(n, 0)));
        } else if (S_ISDIR(st.st_mode)) {
            lines << prefix + name + "/";
            lines << listing(path, prefix + name + "/");
        } else {
            lines << prefix + name + ": " + readBytes(path);
        }
    }
    ::closedir(dir);
    std::sort(lines.begin(), lines.end());
    return lines;
}

struct Trees {
    QTemporaryDir dir;
    QByteArray tree = QFile::encodeName(dir.path()) + "/tree";
    QByteArray other = QFile::encodeName(dir.path()) + "/other";
    QByteArray outside = QFile::encodeName(dir.path()) + "/outside";

    Trees()
    {
        bool made = ::mkdir(outside.constData(), 0755) == 0
                    && writeBytes(outside + "/secret.txt", "needle secret outside\n");
        for (const QByteArray& root : {tree, other}) {
            const QByteArray side = root == tree ? "tree" : "other";
            made = made && ::mkdir(root.constData(), 0755) == 0 && ::mkdir((root + "/bad\xff").constData(), 0755) == 0
                   && writeBytes(root + "/bad\xff/inner.txt", "needle inside " + side + "\n")
                   && writeBytes(root + "/a\xff.txt", "needle a-ff " + side + "\n")
                   && writeBytes(root + "/b\xff.txt", "needle b-ff " + side + "\n")
                   && writeBytes(root + "/b\xef\xbf\xbd.txt", "needle b-fffd " + side + "\n")
                   && writeBytes(root + "/c\xff.txt", "needle c-ff same on both sides\n");
        }
        made = made && ::symlink("../outside", (tree + "/bad\xef\xbf\xbd").constData()) == 0
               && ::symlink("../outside/secret.txt", (tree + "/a\xef\xbf\xbd.txt").constData()) == 0;
        if (!made)
            qFatal("cannot make the trees with names that are not UTF-8");
    }

    // A path as the toolkit reads it.
    static QString read(const QByteArray& path) { return QFile::decodeName(path); }

    QList<QByteArray> snapshot() const
    {
        return listing(tree) + QList<QByteArray>{"--"} + listing(other) + QList<QByteArray>{"--"} + listing(outside);
    }
};

} // namespace bytenames
