#pragma once
// The compare rule: which white space is ignored, whether blank lines take
// part in the matching and how similar two lines must be to be paired.
#include <QWidget>
#include <memory>

class Ui_FileCmpRuleWin;

class FileCmpRuleWin : public QWidget {
    Q_OBJECT
public:
    FileCmpRuleWin(int mode, bool blankLinesMatch, int matchLevel, QWidget* parent = nullptr);
    ~FileCmpRuleWin() override;

signals:
    void sign_cmpModeChange(int mode, bool blankLinesMatch, int matchLevel);

public slots:
    void slot_apply();

private:
    std::unique_ptr<Ui_FileCmpRuleWin> ui;
};
