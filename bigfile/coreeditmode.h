#pragma once
// Block model of a quick-text document (minimal until the huge-file views
// land): the encoding, line-end form and read-only flag its tab reads.
#include "files/encode.h"

#include <QObject>

class CoreEditMode : public QObject {
    Q_OBJECT
public:
    explicit CoreEditMode(QObject* parent);

    CODE_ID code = CODE_DETECT; // -2 detects at the open; afterwards the encoding used
    int lineEndForm = 0;        // a PX_LINE_FORM once the first block is read
    bool bigFile = false;       // read-only: files of 4000 MiB and more

signals:
    void out_msg(QString text, int milliseconds);
};
