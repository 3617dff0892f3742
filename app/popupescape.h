#pragma once
// Esc while a popup is open (a combo box's list, a menu, a completer, a date
// or colour picker) is the popup's: no Esc shortcut of a window takes it, and
// the popup closes as it does where no shortcut is set. GUI thread only.
#include <QObject>

class PopupEscape : public QObject {
public:
    // Puts the one filter of the application in place; later calls do nothing.
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
