#pragma once
// Decides, on the compare window's own thread, which edit needs a re-compare
// (a stand-in until editing in the compare window lands: panes that show a
// result take no edits, so nothing reaches it).
#include <QObject>

struct ModifyRecords_;

class CompareWorker : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void startCompare(int side);

public slots:
    void doCompareWork(int side, ModifyRecords_* record);
};
