#pragma once
// The searcher of a hex search window: the chunked byte search through the
// document's file, with the progress window of long searches.
#include "compare/hex/hexsearchscan.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

class ProgressWin;
class QWidget;

class HexFindData : public QObject {
    Q_OBJECT
public:
    // Opens path read-only; parent, when a widget, owns the progress window.
    HexFindData(QString path, QObject* parent);
    ~HexFindData() override;

    // A new pattern starts at startPos; the same pattern keeps the cursor.
    void setWhatFind(QByteArray& pattern, qint64 startPos);
    void setCurStartFindPos(qint64 pos);
    // Lets go of the file before it changes; the next search opens it again.
    void releaseFile();

    void findNext();
    void findPrev();

signals:
    // The hit offset; -1 when a forward, -2 when a backward search found nothing.
    void sign_found(qint64 value);

private:
    // Shows the progress of a long search; false once the user cancelled.
    bool showProgress(int total, int step);
    void finish(qint64 result);

    HexSearchScan m_scan;
    QWidget* m_owner = nullptr;
    QPointer<ProgressWin> m_progress;
};
