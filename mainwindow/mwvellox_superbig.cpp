// Super-big documents: the paged read/write window of their own.
#include "mainwindow/mwvellox.h"

#include "app/vlxhelpers.h"
#include "bigfile/superbigtextedit.h"

#include <QMessageBox>

bool MwVellox::openSuperBigTextRwFile(QString path)
{
    getRegularFilePath(path);
    auto* window = new SuperBigTextEdit(nullptr);
    // The window has no parent to free it, so it deletes itself on closing. That also covers the
    // close after a failed load below; a loaded one outlives this call.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::NonModal);
    window->show();
    if (window->loadFile(path))
        return true;
    QMessageBox::warning(this, tr("Error"), tr("Open Big file %1 failed !").arg(path), QMessageBox::Ok);
    window->close();
    return false;
}
