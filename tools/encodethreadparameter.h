#pragma once
// The record of one per-file encoding task on the thread pool: made on the
// GUI thread, handed to the task, returned as its result and read and
// deleted on the GUI thread. The task touches only its record and its file;
// the row belongs to the window and is passed through untouched.
#include "files/encode.h"

#include <QString>

class QTreeWidgetItem;

struct EncodeThreadParameter_ {
    QString path;
    CODE_ID code = CODE_DETECT; // the task's result; -2 when there is none
    int flag = 0;               // non-zero: the task failed (-1: the file is too large)
    QTreeWidgetItem* row = nullptr;
    QString error;              // why a conversion failed, for the log
};
