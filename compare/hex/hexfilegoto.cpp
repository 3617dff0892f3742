/*
 * Converts a typed offset between decimal and hexadecimal and emits it on OK. Typing in either
 * field only updates the text display; the other field is filled in when getFileAddr runs.
 */
#include "compare/hex/hexfilegoto.h"
#include "ui_hexfilegoto.h"

namespace {

// Lower-case hexadecimal with a minus sign for a negative value.
QString toHex(qint64 value)
{
    // Subtracting in unsigned arithmetic also works for the lowest 64-bit value, whose positive
    // counterpart doesn't fit in qint64. -255 becomes -ff.
    const qulonglong magnitude = value < 0 ? 0 - qulonglong(value) : qulonglong(value);
    return (value < 0 ? QStringLiteral("-") : QString()) + QString::number(magnitude, 16);
}

} // namespace

HexFileGoto::HexFileGoto(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui_HexFileGoto)
{
    ui->setupUi(this);
    connect(ui->lineEditDecAddr, &QLineEdit::textChanged, this, &HexFileGoto::slot_showDecInfo);
    connect(ui->lineEditHexAddr, &QLineEdit::textChanged, this, &HexFileGoto::slot_showHexInfo);
    connect(ui->pushButtonOk, &QPushButton::clicked, this, &HexFileGoto::slot_goto);
    connect(ui->pushButtonClose, &QPushButton::clicked, this, &QWidget::close);
}

HexFileGoto::~HexFileGoto() = default;

// Input that is empty, malformed or outside 64 bits shows the error text instead of a number.
void HexFileGoto::showConversion(const QString& text, int base)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, base);
    ui->textBrowser->setPlainText(ok ? tr("Dec : %1 \nHex : 0x%2 ").arg(value).arg(toHex(value))
                                    : tr("Dec : error \nHex : error "));
}

void HexFileGoto::slot_showDecInfo(const QString& text)
{
    showConversion(text, 10);
}

void HexFileGoto::slot_showHexInfo(const QString& text)
{
    showConversion(text, 16);
}

qint64 HexFileGoto::getFileAddr()
{
    const bool hex = ui->radioButtonHex->isChecked();
    bool ok = false;
    const qint64 value = (hex ? ui->lineEditHexAddr : ui->lineEditDecAddr)->text().toLongLong(&ok, hex ? 16 : 10);
    // A bad value puts 0 into the other field, yet the method returns -1, so the caller can tell
    // it from a real offset 0.
    const qint64 shown = ok ? value : 0;
    if (hex)
        ui->lineEditDecAddr->setText(QString::number(shown));
    else
        ui->lineEditHexAddr->setText(toHex(shown));
    return ok ? value : -1;
}

void HexFileGoto::slot_goto()
{
    // The value is emitted unchecked: receivers must handle -1, typed negative values and offsets
    // past the end of the file.
    emit gotoClick(getFileAddr());
}
