#include "hugepagescope.h"

#include "prefaultedblocks.h"

#include <cstdlib>
#include <new>

namespace {

thread_local bool t_active = false;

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
// the new-handler, std::bad_alloc) but with the advice inside a scope and the
// blocks of a handover. The default operator delete frees what malloc gave.
// The array and nothrow forms of the standard library call this one.
void* operator new(std::size_t size)
{
    if (size == 0)
        size = 1;
    if (size >= HugePageScope::minimumBlock)
        if (void* block = PrefaultedBlocks::take(size))
            return block;
    for (;;) {
        if (void* block = std::malloc(size)) {
            if (t_active)
                adviseHugePages(block, size);
            return block;
        }
        std::new_handler handler = std::get_new_handler();
        if (!handler)
            throw std::bad_alloc();
        handler();
    }
}
