// Tab switching and the tab bar's clicks.
#include "mainwindow/mwvellox.h"

void MwVellox::slot_tabCurrentChanged(int)
{
}

void MwVellox::slot_tabBarClicked(int)
{
}
