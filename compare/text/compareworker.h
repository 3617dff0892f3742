#pragma once
// Decides, on the compare window's own thread, which edit starts a re-compare:
// every insertion, and every deletion but the one a paste makes before it
// inserts (the re-compare of the insertion takes both).
#include <QObject>

class CompareWorker : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void startCompare(int side);

public slots:
    // By value: the window frees its pending records on its own thread, maybe
    // before this runs.
    void doCompareWork(int side, int type, bool inPaste);
};
