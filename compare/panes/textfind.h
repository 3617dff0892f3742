#pragma once
// The small find bar of a compare pane: a text and two directions.
#include <QWidget>
#include <memory>

class Ui_TextFind;

class TextFind : public QWidget {
    Q_OBJECT
public:
    // The side is the pane's; the bar does not use it.
    TextFind(int side, QWidget* parent = nullptr);
    ~TextFind() override;

signals:
    // direction 0 previous, 1 next; the text trimmed at both ends.
    void signFindFile(int direction, QString text);

public slots:
    void slot_findPrev();
    void slot_findNext();

private:
    std::unique_ptr<Ui_TextFind> ui;
};
