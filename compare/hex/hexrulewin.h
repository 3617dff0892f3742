#pragma once
// The binary compare's mode and whether unequal bytes get a background.
#include <QWidget>
#include <memory>

class Ui_HexRuleWin;

class HexRuleWin : public QWidget {
    Q_OBJECT
public:
    // mode 0 longest common subsequence, any other byte by byte.
    HexRuleWin(int mode, int highlight, QWidget* parent = nullptr);
    ~HexRuleWin() override;

signals:
    // Only when either differs from what the window was opened with.
    void modeChange(int mode, int highlight);

private:
    std::unique_ptr<Ui_HexRuleWin> ui;
    int m_mode;
    int m_highlight;
};
