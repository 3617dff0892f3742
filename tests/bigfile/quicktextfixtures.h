#pragma once
// Fixtures of the quick-text tests: generated lines, files in a temporary
// folder, and models over them cut in small steps so that a small file has
// many blocks.
#include "bigfile/coreeditmode.h"

#include <QFile>
#include <QRandomGenerator>
#include <QString>
#include <QTemporaryDir>

namespace quicktext {

// Lines of 1 to maxChars characters: letters, spaces, an accented letter, a
// Chinese character now and then, with the given line end.
inline QString lines(int count, quint32 seed, const QString& eol = QStringLiteral("\n"), int maxChars = 120)
{
    QRandomGenerator rnd(seed);
    static const QString pieces = QString::fromUtf8(u8"abcdefghij klmnopqrstuvwxyz ABCDEFGHIJ 0123456789 é中文_");
    QString out;
    for (int i = 0; i < count; ++i) {
        const int n = 1 + int(rnd.bounded(maxChars));
        for (int k = 0; k < n; ++k)
            out += pieces.at(int(rnd.bounded(pieces.size())));
        out += eol;
    }
    return out;
}

inline QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() || !f.flush())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// A model over the file, cut in steps of `step` bytes (0: the size's own step).
inline CoreEditMode* openModel(const QString& path, int step, CODE_ID code = CODE_DETECT)
{
    auto* model = new CoreEditMode;
    model->code = code;
    model->injectedStep = step;
    if (model->loadFileDataWithIndex(path) != 0) {
        delete model;
        return nullptr;
    }
    return model;
}

// The decoded texts of all blocks, joined.
inline QString joined(CoreEditMode* model)
{
    QString out;
    for (int i = 0; i < model->blockNum(); ++i) {
        CoreBlockIndex_* b = model->getBlockContent(i, true);
        if (b && b->text.load())
            out += *b->text.load();
    }
    return out;
}

} // namespace quicktext
