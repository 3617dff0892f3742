#pragma once
// Stand-in of the directory compare's options page until the directory
// compare brings its own: an empty page with that page's constructor.
#include <QWidget>

class DirCmpExtWin : public QWidget {
    Q_OBJECT
public:
    explicit DirCmpExtWin(QWidget* parent = nullptr);
    ~DirCmpExtWin() override;
};
