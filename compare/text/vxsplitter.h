#pragma once
// A splitter the compare window moves by program, to keep the two halves'
// splitters at one height.
#include <QSplitter>

class VxSplitter : public QSplitter {
    Q_OBJECT
public:
    explicit VxSplitter(QWidget* parent = nullptr)
        : QSplitter(parent)
    {
    }

    void moveToSplitter(int position, int index) { moveSplitter(position, index); }
};
