#pragma once
// Converts text into hexadecimal bytes and back, in UTF-8 or in the Chinese
// national encoding (GBK when encoding, GB18030 when decoding).

#include <QWidget>
#include <memory>

class Ui_HexTextToolsClass;
class QPlainTextEdit;

// Normalises the byte text of field in place and warns about its first fault
// under the title "Format Error"; true when it has none.
bool checkHexStrFormat(QWidget* parent, QPlainTextEdit* field);

class HexTextTools : public QWidget {
    Q_OBJECT
public:
    explicit HexTextTools(QWidget* parent = nullptr);
    ~HexTextTools() override;

    bool checkHexStrFormat();

public slots:
    void on_toHex();
    void on_toText();

private:
    std::unique_ptr<Ui_HexTextToolsClass> ui;
};
