#include "app/workprogress.h"

namespace {

// Function-local, so that a static initialiser of any other file may set it.
WorkProgress::Factory& factory()
{
    static WorkProgress::Factory installed;
    return installed;
}

} // namespace

std::unique_ptr<WorkProgress> WorkProgress::start(const QString& text, int steps)
{
    return factory() ? factory()(text, steps) : nullptr;
}

bool WorkProgress::setFactory(Factory make)
{
    factory() = std::move(make);
    return true;
}
