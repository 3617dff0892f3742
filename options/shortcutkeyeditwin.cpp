/*
 * Runs the key dialog: each button ends it through done with its own result code, and the caller
 * fetches the sequence after exec returns. Only slot_ok sets the stored sequence.
 */
#include "options/shortcutkeyeditwin.h"

#include "ui_shortcutkeyeditwin.h"

#include <QMessageBox>

ShortcutKeyEditWin::ShortcutKeyEditWin(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui_ShortcutKeyEditWinClass)
{
    ui->setupUi(this);
    // Naming just the close button leaves out the context help button.
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    connect(ui->okBt, &QPushButton::clicked, this, &ShortcutKeyEditWin::slot_ok);
    connect(ui->cancelBt, &QPushButton::clicked, this, [this] { done(Cancelled); });
    connect(ui->deleteBt, &QPushButton::clicked, this, &ShortcutKeyEditWin::on_delete);
    ui->keySequenceEdit->setFocus();
}

// Defined here because unique_ptr needs the complete ui class to delete it.
ShortcutKeyEditWin::~ShortcutKeyEditWin() = default;

void ShortcutKeyEditWin::setTitle(QString title)
{
    setWindowTitle(title);
}

void ShortcutKeyEditWin::setCurKeyDesc(QString desc)
{
    ui->curKeylineEdit->setText(desc);
}

QKeySequence ShortcutKeyEditWin::getNewKeySeq()
{
    return m_keySeq;
}

void ShortcutKeyEditWin::slot_ok()
{
    const QKeySequence recorded = ui->keySequenceEdit->keySequence();
    // An empty recording keeps the dialog open; removing a key is left to Delete, which has its
    // own result.
    if (recorded.isEmpty()) {
        QMessageBox::warning(this, tr("Error"), tr("input right key !"), QMessageBox::Ok);
        return;
    }
    m_keySeq = recorded;
    done(Accepted);
}

void ShortcutKeyEditWin::on_delete()
{
    done(Deleted);
}
