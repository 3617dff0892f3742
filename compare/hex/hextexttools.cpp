/*
 * Converts between the text field and the hex field, each direction replacing the other field's
 * content. Text to hex needs no check, but hex to text first passes through checkHexStrFormat,
 * which rewrites the hex field and stops the conversion with a warning at a fault. The same
 * encoding button decides both directions.
 */
#include "compare/hex/hextexttools.h"
#include "ui_hextexttools.h"

#include "compare/hex/hexbytetext.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QStyle>

bool checkHexStrFormat(QWidget* parent, QPlainTextEdit* field)
{
    QString text = field->toPlainText();
    const HexTextFault_ fault = checkHexStrText(text);
    // Written back before the fault is looked at, so rejected input also appears as the check left
    // it; setPlainText drops the field's undo history as well.
    field->setPlainText(text);
    switch (fault.kind) {
    case HexTextFault_::NoFault:
        return true;
    case HexTextFault_::BadPart:
        QMessageBox::warning(parent, QCoreApplication::translate("HexTextTools", "Format Error"),
                             QCoreApplication::translate("HexTextTools", "sub string '%1' is invalid, please check !")
                                 .arg(fault.part));
        return false;
    case HexTextFault_::BadChar:
        // The two-argument form of arg fills both places in one pass, so a percent sign followed
        // by a digit in the user's text is not taken for a place marker, as it could be with
        // chained calls.
        QMessageBox::warning(parent, QCoreApplication::translate("HexTextTools", "Format Error"),
                             QCoreApplication::translate("HexTextTools", "%1'%2' the char '%2' is invalid, please check !")
                                 .arg(fault.before, QString(fault.ch)));
        return false;
    }
    return false;
}

HexTextTools::HexTextTools(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui_HexTextToolsClass)
{
    ui->setupUi(this);
    ui->rightBt->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    ui->leftBt->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    connect(ui->rightBt, &QToolButton::clicked, this, &HexTextTools::on_toHex);
    connect(ui->leftBt, &QToolButton::clicked, this, &HexTextTools::on_toText);
    connect(ui->pushButton, &QPushButton::clicked, this, &QWidget::close);
}

HexTextTools::~HexTextTools() = default;

bool HexTextTools::checkHexStrFormat()
{
    // The leading :: is needed: without it the member of the same name hides the free function.
    return ::checkHexStrFormat(this, ui->hexEdit);
}

void HexTextTools::on_toHex()
{
    const QString text = ui->textEdit->toPlainText();
    if (text.isEmpty()) {
        ui->hexEdit->clear();
        return;
    }
    ui->hexEdit->setPlainText(bytesToHexText(textToBytes(text, ui->gbkCode->isChecked() ? GBK : UTF8_BOM)));
}

void HexTextTools::on_toText()
{
    if (ui->hexEdit->toPlainText().isEmpty()) {
        ui->textEdit->clear();
        return;
    }
    if (!checkHexStrFormat())
        return;
    // Read from the field again, because the check has just rewritten it.
    const QByteArray bytes = hexTextToBytes(ui->hexEdit->toPlainText());
    ui->textEdit->setPlainText(bytesToText(bytes, ui->gbkCode->isChecked()));
}
