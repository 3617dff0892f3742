#include "bigfile/superbigtextedit.h"

SuperBigTextEdit::SuperBigTextEdit(QWidget* parent)
    : QWidget(parent)
{
}
