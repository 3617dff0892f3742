/*
 * Passes requests for a find window to one program-wide maker; setMaker replaces it.
 */
#include "bigfile/superbigfinder.h"

namespace {

SuperBigFinder::Maker s_maker = nullptr;

} // namespace

void SuperBigFinder::setMaker(Maker maker)
{
    s_maker = maker;
}

SuperBigFinder* SuperBigFinder::make(SuperBigTextEdit* window)
{
    return s_maker ? s_maker(window) : nullptr;
}
