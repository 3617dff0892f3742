#pragma once
// While a HugePageScope lives on a thread, the very large blocks that thread
// allocates with operator new are offered to the kernel for transparent huge
// pages. Stock Scintilla zero-fills a whole text buffer and a style buffer of
// the same size right after allocating them; with 4 KiB pages most of that
// time goes to page faults. Outside a scope operator new behaves as the
// default one.
#include "hugepageadvice.h"

#include <cstddef>

class HugePageScope
{
public:
    HugePageScope();
    ~HugePageScope();
    HugePageScope(const HugePageScope&) = delete;
    HugePageScope& operator=(const HugePageScope&) = delete;

    // Blocks from this size on get the advice.
    static constexpr std::size_t minimumBlock = kHugePageMinimumBlock;
    // True while a scope lives on the calling thread.
    static bool active();

private:
    bool m_outer;
};
