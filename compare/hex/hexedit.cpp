#include "compare/hex/hexedit.h"

HexEdit::HexEdit(QWidget* parent)
    : QWidget(parent)
{
}

ScintillaHexEditView* HexEdit::getHexEdit()
{
    return nullptr;
}
