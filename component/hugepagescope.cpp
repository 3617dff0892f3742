#include "hugepagescope.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

thread_local bool t_active = false;

// Only whole pages inside the block can be advised; the kernel uses huge
// pages for the aligned stretches among them and ignores a failure.
void adviseHugePages(void* block, std::size_t size)
{
    static const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t start = (reinterpret_cast<std::uintptr_t>(block) + page - 1) & ~(page - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(block) + size) & ~(page - 1);
    if (end > start)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

} // namespace

HugePageScope::HugePageScope()
    : m_outer(t_active)
{
    t_active = true;
}

HugePageScope::~HugePageScope()
{
    t_active = m_outer;
}

bool HugePageScope::active()
{
    return t_active;
}

// The replaceable global allocation function, as the default one (malloc,
// the new-handler, std::bad_alloc) but with the advice inside a scope. The
// default operator delete frees what malloc gave. The array and nothrow forms
// of the standard library call this one.
void* operator new(std::size_t size)
{
    if (size == 0)
        size = 1;
    for (;;) {
        if (void* block = std::malloc(size)) {
            if (size >= HugePageScope::minimumBlock && t_active)
                adviseHugePages(block, size);
            return block;
        }
        std::new_handler handler = std::get_new_handler();
        if (!handler)
            throw std::bad_alloc();
        handler();
    }
}
