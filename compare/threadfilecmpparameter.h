#pragma once
// Task record of one compare job: made by the window, passed through the thread
// pool, handed back with the engine the task made.
#include <QByteArray>
#include <QString>

class CmpareMode;

struct ThreadFileCmpParameter_ {
    ThreadFileCmpParameter_(const QString& left, const QString& right)
        : leftPath(left)
        , rightPath(right)
    {
    }

    QString leftPath;                  // empty for in-memory texts
    QString rightPath;
    unsigned char* leftBytes = nullptr;  // in-memory UTF-8 texts; new[] and delete[] by the window
    unsigned char* rightBytes = nullptr;
    int leftLength = 0;
    int rightLength = 0;
    CmpareMode* engine = nullptr;      // set by the task; the window owns it from then on
    QByteArray leftText;               // the aligned texts as UTF-8, made by the task for the panes
    QByteArray rightText;
};
