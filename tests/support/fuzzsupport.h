#pragma once
// Seeded mutation for the fuzz tests. The cases that once broke an engine are
// kept in tests/data/fuzz and start each run; the same seed gives the same
// mutations, so a failure names its case and can be played again.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QRandomGenerator>
#include <QString>

namespace fuzz {

constexpr quint32 kSeed = 24;

// The lines of tests/data/fuzz/<name> that are not empty or comments.
inline QList<QByteArray> corpusLines(const QString& name)
{
    QFile file(QStringLiteral(PARIVEX_SOURCE_DIR "/tests/data/fuzz/") + name);
    QList<QByteArray> lines;
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.isEmpty() && !line.startsWith('#'))
            lines.append(line);
    return lines;
}

// The whole content of tests/data/fuzz/<name>.
inline QByteArray corpusFile(const QString& name)
{
    QFile file(QStringLiteral(PARIVEX_SOURCE_DIR "/tests/data/fuzz/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One to four edits of the bytes: a byte changed, bytes dropped, a piece of
// the dictionary (or of the bytes themselves) put in, a run repeated.
inline QByteArray mutate(QRandomGenerator& gen, QByteArray bytes, const QList<QByteArray>& dictionary = {})
{
    const int edits = 1 + int(gen.bounded(4));
    for (int e = 0; e < edits; ++e) {
        const int at = bytes.isEmpty() ? 0 : int(gen.bounded(bytes.size() + 1));
        switch (gen.bounded(5)) {
        case 0:
            if (at < bytes.size())
                bytes[at] = char(gen.bounded(256));
            break;
        case 1:
            bytes.remove(at, 1 + int(gen.bounded(8)));
            break;
        case 2:
            if (!dictionary.isEmpty())
                bytes.insert(at, dictionary.at(int(gen.bounded(dictionary.size()))));
            break;
        case 3:
            if (!bytes.isEmpty()) {
                const int from = int(gen.bounded(bytes.size()));
                bytes.insert(at, bytes.mid(from, 1 + int(gen.bounded(16))));
            }
            break;
        default:
            bytes.insert(at, bytes.mid(at, 1 + int(gen.bounded(8))).repeated(1 + int(gen.bounded(6))));
            break;
        }
    }
    return bytes;
}

} // namespace fuzz
