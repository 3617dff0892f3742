#pragma once
// Asks for a byte offset into a file, in decimal or hexadecimal, shows the
// other base while typing and emits the offset; it knows nothing of the file.

#include <QWidget>
#include <memory>

class Ui_HexFileGoto;

class HexFileGoto : public QWidget {
    Q_OBJECT
public:
    explicit HexFileGoto(QWidget* parent = nullptr);
    ~HexFileGoto() override;

    // The selected field's offset, the other field set to it; -1 when the
    // selected field holds no number.
    qint64 getFileAddr();

signals:
    void gotoClick(qint64 offset);

public slots:
    void slot_showDecInfo(const QString& text);
    void slot_showHexInfo(const QString& text);
    void slot_goto();

private:
    void showConversion(const QString& text, int base);

    std::unique_ptr<Ui_HexFileGoto> ui;
};
