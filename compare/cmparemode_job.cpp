// The compare job: pool task, pipeline order and result getters.
#include "compare/cmparemode.h"

#include "compare/abstractcompare.h"
#include "compare/threadfilecmpparameter.h"

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <memory>

QFuture<ThreadFileCmpParameter_*> CmpareMode::commitAsyncTask(
    std::function<ThreadFileCmpParameter_*(ThreadFileCmpParameter_*)> task, ThreadFileCmpParameter_* record)
{
    return QtConcurrent::run(QThreadPool::globalInstance(), task, record);
}

// Mode 0 ignores white space at both ends of a line, 1 only the line end, 2 all white space.
// Reading hashes the lines by it, so it must be set before work(); isFileTextEqual() overwrites
// it.
void CmpareMode::setCmpMode(int mode)
{
    m_mode = mode;
}

int CmpareMode::work(AbstractCompare* shared)
{
    // The job keeps the rules of its start, whatever the owner sets meanwhile.
    const std::unique_ptr<AbstractCompare> cmp(shared->snapshot());
    if (!preScanFile(cmp.get())) {
        // preScanFile() stored the number of sides without lines, 1 or 2, in the snapshot, which
        // dies on return.
        shared->m_result = cmp->m_result.load();
        return 0;
    }
    // This order is fixed: matched pairs become equal runs and gaps, then outputBlocks() moves the
    // lines out of the lists that matching reads.
    cmpByLine(cmp.get());
    cmpAllBlockInfo();
    outputBlocks(cmp.get());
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
    // These point into the job itself, so they are valid only while it lives.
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

bool CmpareMode::hasInvalidBytes(PX_DIRECTION side) const
{
    // CODE_DETECT also remains when a single line's encoding stayed undetected.
    return m_side[side].invalid || m_side[side].code == CODE_DETECT;
}
