/*
 * Checks the typed name and the macro text, then reads the stored lists, puts the new pair in
 * front and writes both lists back. The file is read when the user saves, not when the dialog
 * opens, so macros stored in between are kept.
 */
#include "options/macrorecordlist.h"

#include "options/macrofile.h"
#include "ui_macrorecordlist.h"

#include <QMessageBox>

// The member is a copy of the text, so the caller's string may change while the dialog is open.
MacroRecordList::MacroRecordList(QString& macro, QWidget* parent)
    : QDialog(parent)
    , ui(new Ui_MacroRecordListClass)
    , m_macro(macro)
{
    ui->setupUi(this);
    connect(ui->pushButton, &QPushButton::clicked, this, &MacroRecordList::on_save);
    connect(ui->pushButton_2, &QPushButton::clicked, this, &QDialog::close);
}

MacroRecordList::~MacroRecordList() = default;

void MacroRecordList::on_save()
{
    const QString name = ui->lineEditName->text();
    if (name.isEmpty()) {
        QMessageBox::warning(this, "Error", "Macro name empty ,Please input name !", QMessageBox::Ok);
        return;
    }
    if (m_macro.isEmpty()) {
        QMessageBox::warning(this, "Error", "Current Macro is Null, please record a macro first !", QMessageBox::Ok);
        return;
    }
    QStringList names;
    QStringList macros;
    MacroFile::read(names, macros);
    // The comparison is exact: with "Trim" stored, "Trim" is refused but "trim" is accepted.
    if (names.contains(name)) {
        QMessageBox::question(this, "Warning", "Macro name exist, please change a name !",
                              QMessageBox::Yes | QMessageBox::No);
        return;
    }
    // Index 0 is a true pair even if the lists read differ in length, which appending would not
    // give.
    names.prepend(name);
    macros.prepend(m_macro);
    QString error;
    if (!MacroFile::write(names, macros, &error)) {
        QMessageBox::warning(this, tr("Error"), tr("The macro was not saved: %1").arg(error), QMessageBox::Ok);
        return;
    }
    done(1);
}
