#pragma once
#include "files/encode.h"

#include <QMainWindow>

class MwVellox : public QMainWindow {
public:
    // Encoding of opened files whose encoding detection finds nothing ("ofcode").
    static CODE_ID s_open_file_def_code;
};
