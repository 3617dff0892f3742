#include "mainwindow/mwvellox.h"

CODE_ID MwVellox::s_open_file_def_code = UTF8_NOBOM;
