#pragma once
// The paged read/write window of super-big files (minimal until the huge-file
// views land): the owner of an editing view in text mode 3.
#include <QWidget>

class SuperBigTextEdit : public QWidget {
    Q_OBJECT
public:
    explicit SuperBigTextEdit(QWidget* parent);
};
