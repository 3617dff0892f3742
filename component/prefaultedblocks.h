#pragma once
// Memory blocks whose pages were touched ahead of time, on any thread, so
// that a big allocation on the GUI thread does not stall on page faults.
// While a Handover lives on a thread, operator new there hands out these
// blocks for requests of their size; their new owner frees them as usual.
#include <cstddef>
#include <vector>

class PrefaultedBlocks
{
public:
    // Allocates `count` blocks of `size` bytes and touches every page: as slow
    // as the faults it saves, so run it off the GUI thread.
    PrefaultedBlocks(std::size_t size, int count);
    ~PrefaultedBlocks();
    PrefaultedBlocks(const PrefaultedBlocks&) = delete;
    PrefaultedBlocks& operator=(const PrefaultedBlocks&) = delete;

    class Handover
    {
    public:
        explicit Handover(PrefaultedBlocks* blocks);
        ~Handover();
        Handover(const Handover&) = delete;
        Handover& operator=(const Handover&) = delete;

    private:
        PrefaultedBlocks* m_outer;
    };

    // A block for a request of `size` bytes on this thread, or null.
    static void* take(std::size_t size);
    std::size_t left() const { return m_blocks.size(); }

private:
    std::size_t m_size;
    std::vector<void*> m_blocks;
};
