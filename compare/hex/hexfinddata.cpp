/*
 * Runs searches through a scan object, shows their progress and emits each outcome as sign_found.
 * The pattern has to be set before a search; both directions share the same scan and end in
 * finish.
 */
#include "compare/hex/hexfinddata.h"

#include "app/progresswin.h"

#include <QApplication>
#include <QWidget>

HexFindData::HexFindData(QString path, QObject* parent)
    : QObject(parent)
    , m_scan(path)
    , m_owner(qobject_cast<QWidget*>(parent))
{
}

HexFindData::~HexFindData()
{
    delete m_progress;
}

void HexFindData::setWhatFind(QByteArray& pattern, qint64 startPos)
{
    m_scan.setWhatFind(pattern, startPos);
}

void HexFindData::setCurStartFindPos(qint64 pos)
{
    m_scan.setCursor(pos);
}

void HexFindData::releaseFile()
{
    m_scan.dropFile();
}

void HexFindData::findNext()
{
    finish(m_scan.findNext([this](int total, int step) { return showProgress(total, step); }));
}

void HexFindData::findPrev()
{
    finish(m_scan.findPrev([this](int total, int step) { return showProgress(total, step); }));
}

bool HexFindData::showProgress(int total, int step)
{
    // The window is made on the first report, so a search that ends without reporting never shows
    // one.
    if (!m_progress) {
        m_progress = new ProgressWin(m_owner);
        m_progress->setTotalSteps(total);
        m_progress->info(tr("find in hex file ,please wait ..."));
        m_progress->show();
    }
    // The result goes back to the scan, where false asks it to stop.
    if (m_progress->isCancel())
        return false;
    m_progress->setStep(step, true);
    return true;
}

void HexFindData::finish(qint64 result)
{
    // A search asked for while one runs shares its buffer and cursor: refused.
    if (result == HexSearchScan::REFUSED) {
        // The progress window stays, because it belongs to the search still running, and no result
        // is emitted.
        QApplication::beep();
        return;
    }
    delete m_progress;
    emit sign_found(result);
}
