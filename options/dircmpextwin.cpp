/*
 * Passes the parent on to QWidget and adds nothing more.
 */
#include "options/dircmpextwin.h"

DirCmpExtWin::DirCmpExtWin(QWidget* parent)
    : QWidget(parent)
{
}

DirCmpExtWin::~DirCmpExtWin() = default;
