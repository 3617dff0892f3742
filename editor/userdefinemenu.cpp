#include "editor/userdefinemenu.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

UserDefineMenu::UserDefineMenu(QWidget* parent)
    : QDialog(parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}
