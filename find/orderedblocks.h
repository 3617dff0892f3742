#pragma once
// Work on numbered pieces (the blocks of a big document) done on every core
// and taken in order on the calling thread: workers make the results of the
// pieces ahead, the caller takes them one after the other. Workers run at
// most a few pieces ahead of the caller, so memory stays bounded whatever
// the document's size, and they are joined before run() returns.
#include <QThread>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

template <class Result>
class OrderedBlocks {
public:
    // make(i) runs on a worker thread; take(i, result) on the calling thread,
    // false stops the run; idle() runs on the calling thread about every
    // 20 ms while it waits, false stops the run too.
    using Make = std::function<Result(int)>;
    using Take = std::function<bool(int, Result&)>;
    using Idle = std::function<bool()>;

    // False when take or idle stopped the run.
    static bool run(int count, const Make& make, const Take& take, const Idle& idle, int threads = 0)
    {
        if (count <= 0)
            return true;
        if (threads <= 0)
            threads = std::max(1, QThread::idealThreadCount());
        threads = std::min(threads, count);
        OrderedBlocks state(count, threads);
        std::vector<std::thread> workers;
        workers.reserve(size_t(threads));
        for (int t = 0; t < threads; ++t)
            workers.emplace_back([&state, &make] { state.work(make); });
        const bool done = state.consume(take, idle);
        state.stop();
        for (std::thread& w : workers)
            w.join();
        return done;
    }

private:
    struct Slot {
        int piece = -1;
        bool ready = false;
        Result result{};
    };

    OrderedBlocks(int count, int threads)
        : m_count(count)
        , m_slots(size_t(threads) * 2 + 2)
    {
    }

    void work(const Make& make)
    {
        for (;;) {
            int piece;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                // A piece is started only when its slot is free again.
                m_room.wait(lock, [&] { return m_stop || m_next >= m_count || m_next < m_taken + int(m_slots.size()); });
                if (m_stop || m_next >= m_count)
                    return;
                piece = m_next++;
            }
            Result result = make(piece);
            std::lock_guard<std::mutex> lock(m_mutex);
            Slot& slot = m_slots[size_t(piece) % m_slots.size()];
            slot.piece = piece;
            slot.result = std::move(result);
            slot.ready = true;
            m_filled.notify_all();
        }
    }

    bool consume(const Take& take, const Idle& idle)
    {
        for (int piece = 0; piece < m_count; ++piece) {
            Slot* slot = &m_slots[size_t(piece) % m_slots.size()];
            for (;;) {
                std::unique_lock<std::mutex> lock(m_mutex);
                if (m_filled.wait_for(lock, std::chrono::milliseconds(20),
                                      [&] { return slot->ready && slot->piece == piece; }))
                    break;
                lock.unlock();
                if (idle && !idle())
                    return false;
            }
            // The slot is the caller's until it is handed back below.
            Result result = std::move(slot->result);
            if (!take(piece, result))
                return false;
            std::lock_guard<std::mutex> lock(m_mutex);
            slot->ready = false;
            slot->result = Result{};
            ++m_taken;
            m_room.notify_all();
        }
        return true;
    }

    void stop()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
        m_room.notify_all();
    }

    const int m_count;
    std::vector<Slot> m_slots;
    std::mutex m_mutex;
    std::condition_variable m_room;
    std::condition_variable m_filled;
    int m_next = 0;
    int m_taken = 0;
    bool m_stop = false;
};
