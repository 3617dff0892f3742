#include "app/vlxhost.h"

#include <QList>
#include <QObject>

namespace {

// Editor windows in the order they were made; never freed, so that a window
// deleted late at exit still finds it.
QList<VlxHost*>& hosts()
{
    static auto* list = new QList<VlxHost*>;
    return *list;
}

} // namespace

VlxHost* VlxHost::of(QObject* window)
{
    return dynamic_cast<VlxHost*>(window);
}

VlxHost* VlxHost::main()
{
    return hosts().isEmpty() ? nullptr : hosts().first();
}

VlxHost::VlxHost()
{
    hosts().append(this);
}

VlxHost::~VlxHost()
{
    hosts().removeOne(this);
}
