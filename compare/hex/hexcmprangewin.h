#pragma once
// Where each side's compared range starts and how long it is, for a
// byte-by-byte compare of a file above 10 MiB.
#include <QDialog>
#include <memory>

class Ui_HexCmpRangeWin;

class HexCmpRangeWin : public QDialog {
    Q_OBJECT
public:
    explicit HexCmpRangeWin(QWidget* parent = nullptr);
    ~HexCmpRangeWin() override;

    // After the dialog closed: cancelled, or the range with lengths of at most
    // 10 MiB. Values that do not read give a warning, start -1 and length 0.
    void getRange(bool& cancelled, qint64& leftStart, int& leftLength, qint64& rightStart, int& rightLength);

private:
    std::unique_ptr<Ui_HexCmpRangeWin> ui;
    bool m_cancelled = true;
};
