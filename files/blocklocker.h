#pragma once
// Read and write lockers of a block record's lock. Qt's lock is invisible to the
// thread sanitizer, so under it each locker also tells the sanitizer about the
// hand-over; otherwise they are QReadLocker and QWriteLocker.
#include <QReadWriteLock>

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

template <class Locker>
class BlockLocker {
public:
    explicit BlockLocker(QReadWriteLock* lock)
        : m_locker(lock)
        , m_lock(lock)
    {
#if defined(__SANITIZE_THREAD__)
        __tsan_acquire(m_lock);
#endif
    }
    ~BlockLocker()
    {
#if defined(__SANITIZE_THREAD__)
        __tsan_release(m_lock);
#endif
    }
    BlockLocker(const BlockLocker&) = delete;
    BlockLocker& operator=(const BlockLocker&) = delete;

private:
    Locker m_locker;
    QReadWriteLock* m_lock;
};

using BlockReadLocker = BlockLocker<QReadLocker>;
using BlockWriteLocker = BlockLocker<QWriteLocker>;
