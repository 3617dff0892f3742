/*
 * Shows one hex text in two boxes and hands back the second, which the user may change. The caller
 * sets the text, runs the dialog and reads the result after acceptance, which the Modify button
 * gives only when the format check passes.
 */
#include "compare/hex/hexcomplexmodifyedit.h"
#include "ui_hexcomplexmodifyedit.h"

#include "compare/hex/hextexttools.h"

HexComplexModifyEdit::HexComplexModifyEdit(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui_HexComplexModifyEdit)
{
    ui->setupUi(this);
    connect(ui->modifyBt, &QPushButton::clicked, this, &HexComplexModifyEdit::on_modify);
    connect(ui->closeBt, &QPushButton::clicked, this, &HexComplexModifyEdit::on_cancel);
    connect(ui->toolsBt, &QPushButton::clicked, this, &HexComplexModifyEdit::on_showTools);
}

HexComplexModifyEdit::~HexComplexModifyEdit() = default;

void HexComplexModifyEdit::setSrcHexText(QString& text)
{
    ui->srcPlainTextEdit->setPlainText(text);
    ui->dstPlainTextEdit->setPlainText(text);
}

QString HexComplexModifyEdit::getModifyText()
{
    return ui->dstPlainTextEdit->toPlainText();
}

bool HexComplexModifyEdit::checkHexStrFormat()
{
    // The leading :: reaches the free function, which this method's own name would otherwise hide.
    return ::checkHexStrFormat(this, ui->dstPlainTextEdit);
}

void HexComplexModifyEdit::on_modify()
{
    if (checkHexStrFormat())
        accept();
}

void HexComplexModifyEdit::on_cancel()
{
    reject();
}

void HexComplexModifyEdit::on_showTools()
{
    auto* tools = new HexTextTools(this);
    tools->setWindowFlag(Qt::Window);
    // The window frees itself on closing, so repeated clicks don't pile up closed windows under
    // this dialog.
    tools->setAttribute(Qt::WA_DeleteOnClose);
    tools->show();
}
