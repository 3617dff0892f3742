#include "accessibleevents.h"

#include <Qsci/qsciscintillabase.h>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>
#include <QWidget>

#include <dlfcn.h>

namespace {

// Stock makes its own accessible text interface for every widget that is
// asked for one, and the toolkit asks even while no assistive tool listens:
// from then on, each caret move counts the characters from the document
// start. While none listens, a widget gets a plain one, which counts nothing.
QAccessibleInterface* quietAccessible(const QString&, QObject* object)
{
    if (QAccessible::isActive() || !object || !object->inherits("QsciScintillaBase"))
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::EditableText);
}

using StockSend = long (*)(const QsciScintillaBase*, unsigned int, unsigned long, long);

struct Stock {
    StockSend send = nullptr;
    void* library = nullptr; // where stock's library is loaded
};

const Stock& stock()
{
    static const Stock s = [] {
        Stock found;
        found.send = reinterpret_cast<StockSend>(dlsym(RTLD_NEXT, "_ZNK17QsciScintillaBase13SendScintillaEjml"));
        Dl_info info;
        if (!found.send || !dladdr(reinterpret_cast<void*>(found.send), &info))
            qFatal("stock QsciScintillaBase::SendScintilla is not found");
        found.library = info.dli_fbase;
        return found;
    }();
    return s;
}

bool insideStock(void* address)
{
    Dl_info info;
    return dladdr(address, &info) && info.dli_fbase == stock().library;
}

} // namespace

// Stock's own code reaches Scintilla through this function of its library,
// and the component's definition comes first in every program part's load
// order, so stock's calls arrive here. Stock counts characters from the
// document start only to put offsets into its accessibility events: before
// announcing each edit, whether or not anything listens. While nothing
// does, those events go nowhere and the count is skipped.
long QsciScintillaBase::SendScintilla(unsigned int msg, unsigned long wParam, long lParam) const
{
    if (msg == SCI_COUNTCHARACTERS && wParam == 0 && !AccessibleEvents::listening()
        && insideStock(__builtin_return_address(0)))
        return 0;
    return stock().send(this, msg, wParam, lParam);
}

bool AccessibleEvents::listening()
{
    return QAccessible::isActive();
}

void AccessibleEvents::installQuietInterfaces()
{
    // After stock's own, which its first widget installs: the later factory is asked first.
    static const bool installed = (QAccessible::installFactory(quietAccessible), true);
    Q_UNUSED(installed)
}

void AccessibleEvents::textReplaced(QWidget* widget, int offset, const QString& removed, const QString& inserted)
{
    if (!removed.isEmpty()) {
        QAccessibleTextRemoveEvent event(widget, offset, removed);
        QAccessible::updateAccessibility(&event);
    }
    if (!inserted.isEmpty()) {
        QAccessibleTextInsertEvent event(widget, offset, inserted);
        QAccessible::updateAccessibility(&event);
    }
}
