#pragma once
// Shared by the findwin*.cpp files: the form and the controls of a tab.
#include "find/findwin.h"
#include "find/searchprogress.h"
#include "ui_findwin.h"

struct FindWin::TabControls {
    QRadioButton* normal = nullptr;
    QRadioButton* regex = nullptr;
    QRadioButton* extend = nullptr;
    QComboBox* findBox = nullptr;
    bool valid() const { return normal != nullptr; }
};

