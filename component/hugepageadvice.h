#pragma once
// Offers a very large block to the kernel for transparent huge pages. Asked
// before the block's pages are first touched, filling it then costs a fault
// per 2 MiB instead of one per 4 KiB. Header only and free of Qt, so code
// below the widgets (the whole-file reads) gives its buffers the same advice.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

// Blocks from this size on get the advice.
constexpr std::size_t kHugePageMinimumBlock = std::size_t(16) << 20;

// Only whole pages inside the block can be advised; the kernel uses huge
// pages for the aligned stretches among them and ignores a failure.
inline void adviseHugePages(void* block, std::size_t size)
{
    if (size < kHugePageMinimumBlock)
        return;
    static const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t start = (reinterpret_cast<std::uintptr_t>(block) + page - 1) & ~(page - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(block) + size) & ~(page - 1);
    if (end > start)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}
