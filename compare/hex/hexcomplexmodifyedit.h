#pragma once
// The selected bytes of a hex document as hexadecimal text, to be replaced
// by any number of bytes, none included.

#include <QDialog>
#include <memory>

class Ui_HexComplexModifyEdit;

class HexComplexModifyEdit : public QDialog {
    Q_OBJECT
public:
    explicit HexComplexModifyEdit(QWidget* parent = nullptr);
    ~HexComplexModifyEdit() override;

    void setSrcHexText(QString& text);
    QString getModifyText();
    // Normalises the modify box in place; false, after a warning, on its first fault.
    bool checkHexStrFormat();

public slots:
    void on_modify();
    void on_cancel();
    void on_showTools();

private:
    std::unique_ptr<Ui_HexComplexModifyEdit> ui;
};
