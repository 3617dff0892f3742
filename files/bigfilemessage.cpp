#include "files/bigfilemessage.h"

#include "app/settingkeys.h"
#include "app/vlxsetting.h"
#include "mainwindow/mwvellox.h"
#include "ui_bigfilemessage.h"

#include <QFileDialog>

BigFileMessage::BigFileMessage(int mode, QWidget* parent)
    : QDialog(parent)
    , ui(new Ui_BigFileMessageClass)
    , m_mode(mode)
{
    ui->setupUi(this);
    if (m_mode == 1)
        ui->okBt->setText(tr("Open File"));
}

BigFileMessage::~BigFileMessage() = default;

void BigFileMessage::setDefOpenMode(VlxDocType mode)
{
    switch (mode) {
    case TXT_TYPE:
        ui->textMode->setChecked(true);
        break;
    case BIG_TEXT_BLOCK_TYPE:
        ui->bigTextMode->setChecked(true);
        break;
    case SUPER_BIG_TEXT_TYPE:
        ui->suberBigTextWriteMode->setChecked(true);
        break;
    case HEX_TYPE:
        ui->hexMode->setChecked(true);
        break;
    default:
        break;
    }
}

void BigFileMessage::setModeDisable(VlxDocType mode)
{
    switch (mode) {
    case TXT_TYPE:
        ui->textMode->setEnabled(false);
        break;
    case BIG_TEXT_BLOCK_TYPE:
        ui->bigTextMode->setEnabled(false);
        break;
    case SUPER_BIG_TEXT_TYPE:
        ui->suberBigTextWriteMode->setEnabled(false);
        break;
    case HEX_TYPE:
        ui->hexMode->setEnabled(false);
        break;
    case QUICK_TEXT_TYPE:
        ui->quickBigTextMode->setEnabled(false);
        break;
    default:
        break;
    }
}

void BigFileMessage::setTip(QString text)
{
    ui->label->setText(text);
}

QString BigFileMessage::getSelectOpenFile()
{
    return m_selectFile;
}

void BigFileMessage::slot_okBt()
{
    const std::pair<QRadioButton*, VlxDocType> modes[] = {
        {ui->textMode, TXT_TYPE},
        {ui->quickBigTextMode, QUICK_TEXT_TYPE},
        {ui->bigTextMode, BIG_TEXT_BLOCK_TYPE},
        {ui->suberBigTextWriteMode, SUPER_BIG_TEXT_TYPE},
        {ui->hexMode, HEX_TYPE},
    };
    for (const auto& mode : modes) {
        if (mode.first->isChecked()) {
            m_result = mode.second;
            break;
        }
    }

    if (m_mode == 1) {
        if (MwVellox::s_lastOpenDirPath.isEmpty())
            MwVellox::s_lastOpenDirPath = VlxSetting::getKeyValueFromDelaySets(LASTDIR_KEY);
        QFileDialog dialog(this, QString(), MwVellox::s_lastOpenDirPath);
        dialog.setFileMode(QFileDialog::ExistingFiles);
        // A cancelled choice keeps this dialog open for another try.
        if (dialog.exec() != QDialog::Accepted)
            return;
        const QStringList files = dialog.selectedFiles();
        if (!files.isEmpty()) {
            m_selectFile = files.first();
            MwVellox::s_lastOpenDirPath = m_selectFile;
        }
    }
    done(m_result);
}

void BigFileMessage::slot_cancelBt()
{
    m_result = -1;
    done(-1);
}
