// The compare job: pool task, pipeline order and result getters.
#include "compare/cmparemode.h"

#include "compare/abstractcompare.h"
#include "compare/threadfilecmpparameter.h"

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

QFuture<ThreadFileCmpParameter_*> CmpareMode::commitAsyncTask(
    std::function<ThreadFileCmpParameter_*(ThreadFileCmpParameter_*)> task, ThreadFileCmpParameter_* record)
{
    return QtConcurrent::run(QThreadPool::globalInstance(), task, record);
}

void CmpareMode::setCmpMode(int mode)
{
    m_mode = mode;
}

int CmpareMode::work(AbstractCompare* cmp)
{
    if (!preScanFile(cmp))
        return 0;
    cmpByLine(cmp);
    cmpAllBlockInfo();
    outputBlocks(cmp);
    emit outputMsg(1, tr("File Compare Finished !"));
    return 1;
}

void CmpareMode::getResult(QStringList*& left, QStringList*& right)
{
    left = m_side[PX_LEFT].display;
    right = m_side[PX_RIGHT].display;
}

void CmpareMode::getUnqealPosList(QVector<UnequalCharsPosInfo_>*& left, QVector<UnequalCharsPosInfo_>*& right)
{
    left = &m_side[PX_LEFT].ranges;
    right = &m_side[PX_RIGHT].ranges;
}

void CmpareMode::getLinesExternInfo(QList<BlockUserData*>*& left, QList<BlockUserData*>*& right)
{
    left = &m_side[PX_LEFT].records;
    right = &m_side[PX_RIGHT].records;
}

void CmpareMode::getCodeSkip(CODE_ID& left, CODE_ID& right, int& leftSkip, int& rightSkip)
{
    left = m_side[PX_LEFT].code;
    right = m_side[PX_RIGHT].code;
    leftSkip = 0;
    rightSkip = 0;
}
