#include "bigfile/coreeditmode.h"

CoreEditMode::CoreEditMode(QObject* parent)
    : QObject(parent)
{
}
