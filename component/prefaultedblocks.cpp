#include "prefaultedblocks.h"

#include "hugepageadvice.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

namespace {

thread_local PrefaultedBlocks* t_handover = nullptr;
constexpr std::size_t kThreadsPerBlock = 4;

} // namespace

PrefaultedBlocks::PrefaultedBlocks(std::size_t size, int count)
    : m_size(size)
{
    for (int i = 0; i < count; ++i) {
        auto* block = static_cast<char*>(std::malloc(size));
        if (!block)
            break;
        adviseHugePages(block, size);
        m_blocks.push_back(block);
    }
    // Faults of different pages do not wait for each other: the blocks are cut
    // into stretches touched on several threads at once.
    static const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t stretch = std::max<std::size_t>(size / kThreadsPerBlock, page);
    std::vector<std::thread> touching;
    for (void* b : m_blocks) {
        auto* block = static_cast<char*>(b);
        for (std::size_t from = 0; from < size; from += stretch) {
            const std::size_t to = std::min(size, from + stretch);
            touching.emplace_back([block, from, to] {
                // One write a page faults it in; stock overwrites the whole block anyway.
                for (std::size_t at = from; at < to; at += page)
                    block[at] = 0;
            });
        }
    }
    for (std::thread& t : touching)
        t.join();
}

PrefaultedBlocks::~PrefaultedBlocks()
{
    for (void* block : m_blocks)
        std::free(block);
}

PrefaultedBlocks::Handover::Handover(PrefaultedBlocks* blocks)
    : m_outer(t_handover)
{
    t_handover = blocks;
}

PrefaultedBlocks::Handover::~Handover()
{
    t_handover = m_outer;
}

void* PrefaultedBlocks::take(std::size_t size)
{
    PrefaultedBlocks* blocks = t_handover;
    // A block at most twice the request: a smaller one would waste it.
    if (!blocks || blocks->m_blocks.empty() || size > blocks->m_size || size <= blocks->m_size / 2)
        return nullptr;
    void* block = blocks->m_blocks.back();
    blocks->m_blocks.pop_back();
    return block;
}
