#pragma once
// Read and write lockers of the big-file locks. Qt's lock is invisible to the
// thread sanitizer, so under it each locker also tells the sanitizer about the
// hand-over; otherwise they are QReadLocker and QWriteLocker.
//
// The quick-text mode never blocks on its locks: it spins on the try calls
// with a processor yield between tries (spinLockForRead, spinLockForWrite).
#include <QReadWriteLock>
#include <QThread>

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

inline void lockAcquired(QReadWriteLock* lock)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(lock);
#else
    Q_UNUSED(lock)
#endif
}

inline void lockReleasing(QReadWriteLock* lock)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_release(lock);
#else
    Q_UNUSED(lock)
#endif
}

template <class Locker>
class BlockLocker {
public:
    explicit BlockLocker(QReadWriteLock* lock)
        : m_locker(lock)
        , m_lock(lock)
    {
        lockAcquired(m_lock);
    }
    ~BlockLocker() { lockReleasing(m_lock); }
    BlockLocker(const BlockLocker&) = delete;
    BlockLocker& operator=(const BlockLocker&) = delete;

private:
    Locker m_locker;
    QReadWriteLock* m_lock;
};

using BlockReadLocker = BlockLocker<QReadLocker>;
using BlockWriteLocker = BlockLocker<QWriteLocker>;

inline bool tryLockForRead(QReadWriteLock* lock)
{
    if (!lock->tryLockForRead())
        return false;
    lockAcquired(lock);
    return true;
}

inline void spinLockForRead(QReadWriteLock* lock)
{
    while (!lock->tryLockForRead())
        QThread::yieldCurrentThread();
    lockAcquired(lock);
}

inline void spinLockForWrite(QReadWriteLock* lock)
{
    while (!lock->tryLockForWrite())
        QThread::yieldCurrentThread();
    lockAcquired(lock);
}

inline void spinUnlock(QReadWriteLock* lock)
{
    lockReleasing(lock);
    lock->unlock();
}

// Holds a lock taken by spinning until the end of the scope.
template <void (*Take)(QReadWriteLock*)>
class SpinLocker {
public:
    explicit SpinLocker(QReadWriteLock* lock)
        : m_lock(lock)
    {
        Take(m_lock);
    }
    ~SpinLocker() { spinUnlock(m_lock); }
    SpinLocker(const SpinLocker&) = delete;
    SpinLocker& operator=(const SpinLocker&) = delete;

private:
    QReadWriteLock* m_lock;
};

using SpinReadLocker = SpinLocker<spinLockForRead>;
using SpinWriteLocker = SpinLocker<spinLockForWrite>;
