#include "app/popupescape.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

void PopupEscape::install()
{
    static QPointer<PopupEscape> filter;
    if (filter || !qApp)
        return;
    filter = new PopupEscape(qApp);
    qApp->installEventFilter(filter);
}

bool PopupEscape::eventFilter(QObject*, QEvent* event)
{
    // An accepted override keeps the key from the shortcuts and hands it to
    // the popup as a plain key press.
    if (event->type() == QEvent::ShortcutOverride && QApplication::activePopupWidget()) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Cancel))
            key->accept();
    }
    return false;
}
