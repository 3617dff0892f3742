#pragma once
// "Pull Open": a range of lines to be pulled apart from the other side's lines.
#include <QWidget>
#include <memory>

class Ui_AlignWin;

class AlignWin : public QWidget {
    Q_OBJECT
public:
    explicit AlignWin(QWidget* parent = nullptr);
    ~AlignWin() override;

    // The 1-based line put into the start field.
    void setStartLine(int line);

signals:
    // 0-based lines; rightOnTop 1 puts the right side's lines first.
    void alignLine(int rightOnTop, int startLine, int endLine);

public slots:
    void slot_ok();

private:
    std::unique_ptr<Ui_AlignWin> ui;
};
