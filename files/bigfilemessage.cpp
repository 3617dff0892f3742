/*
 * Turns the checked radio button into the dialog's result code. modeButtons() pairs each button
 * with its mode, and presetting, disabling and OK all go through that table, so a new mode needs
 * its entry only there. In mode 1, OK also asks for a file, which the caller fetches after exec().
 */
#include "files/bigfilemessage.h"

#include "app/appstate.h"
#include "app/settingkeys.h"
#include "app/vlxsetting.h"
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

QList<QPair<QRadioButton*, VlxDocType>> BigFileMessage::modeButtons() const
{
    return {
        {ui->textMode, TXT_TYPE},
        {ui->quickBigTextMode, QUICK_TEXT_TYPE},
        {ui->bigTextMode, BIG_TEXT_BLOCK_TYPE},
        {ui->suberBigTextWriteMode, SUPER_BIG_TEXT_TYPE},
        {ui->hexMode, HEX_TYPE},
    };
}

void BigFileMessage::setDefOpenMode(VlxDocType mode)
{
    // Quick text is the form's own choice; asking for it changes nothing.
    if (mode == QUICK_TEXT_TYPE)
        return;
    for (const auto& button : modeButtons())
        if (button.second == mode)
            button.first->setChecked(true);
}

// Disabling does not move the check mark, and OK looks only at check marks. A caller that disables
// the checked mode has to preset another one.
void BigFileMessage::setModeDisable(VlxDocType mode)
{
    for (const auto& button : modeButtons())
        if (button.second == mode)
            button.first->setEnabled(false);
}

void BigFileMessage::setTip(QString text)
{
    ui->label->setText(text);
}

// Empty until a file has been accepted, which happens only in mode 1.
QString BigFileMessage::getSelectOpenFile()
{
    return m_selectFile;
}

void BigFileMessage::slot_okBt()
{
    for (const auto& button : modeButtons()) {
        if (button.first->isChecked()) {
            m_result = button.second;
            break;
        }
    }

    if (m_mode == 1) {
        // The stored folder is read only while this run has no path of its own yet.
        if (AppState::s_lastOpenDirPath.isEmpty())
            AppState::s_lastOpenDirPath = VlxSetting::getKeyValueFromDelaySets(LASTDIR_KEY);
        QFileDialog dialog(this, QString(), AppState::s_lastOpenDirPath);
        // Several files can be marked, but only the first is kept.
        dialog.setFileMode(QFileDialog::ExistingFiles);
        // A cancelled choice keeps this dialog open for another try.
        if (dialog.exec() != QDialog::Accepted)
            return;
        const QStringList files = dialog.selectedFiles();
        if (!files.isEmpty()) {
            m_selectFile = files.first();
            AppState::s_lastOpenDirPath = m_selectFile;
        }
    }
    done(m_result);
}

void BigFileMessage::slot_cancelBt()
{
    m_result = -1;
    done(-1);
}
