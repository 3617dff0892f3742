#pragma once
// The find-file bar of the directory compare: a name, a screen side and two
// flags; it only sends the request, the window searches its tree.
#include <QWidget>

class Ui_DirFindFile;

class DirFindFile : public QWidget {
    Q_OBJECT
public:
    // side: the screen side first chosen, 0 left, 1 right.
    explicit DirFindFile(int side, QWidget* parent = nullptr);
    ~DirFindFile() override;

    // Focus on the name, its text selected.
    void getForce();

public slots:
    void slot_findNext();
    void slot_findPrev();

signals:
    // dire: the screen side; prevOrNext: 1 next, 0 previous.
    void signFindFile(int dire, int prevOrNext, QString fileName, bool caseSenstive, bool wholeWord);

private:
    void request(int prevOrNext);

    Ui_DirFindFile* ui;
};
