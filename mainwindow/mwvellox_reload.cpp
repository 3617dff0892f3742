// Files changed by other programs: the reload question and the reload;
// reopening a document in another mode.
#include "mainwindow/mwvellox.h"

#include "app/vlxhelpers.h"
#include "editor/scintillaeditview.h"

#include <QApplication>
#include <QFileSystemWatcher>
#include <QMessageBox>
#include <QPushButton>

bool MwVellox::checkRoladFile(ScintillaEditView* editor, qint64 offset)
{
    if (!editor || !editor->property("modify").toBool() || (m_funStatus & (1u << FUN_RELOAD_ASKING)))
        return false;

    setFunBitStatus(FUN_RELOAD_ASKING, true);
    QApplication::beep();
    QPointer<ScintillaEditView> view(editor);
    QMessageBox box(QMessageBox::Question, tr("Reload"),
                    tr("\"%1\" This file has been modified by another program. Do you want to reload it?")
                        .arg(editor->property("filePath").toString()),
                    QMessageBox::NoButton, this);
    QPushButton* reload = box.addButton(tr("Yes[Reload]"), QMessageBox::YesRole);
    QPushButton* drop = box.addButton(tr("No[Drop]"), QMessageBox::NoRole);
    QPushButton* never = box.addButton(tr("No[Not Ask Again]"), QMessageBox::NoRole);
    box.setDefaultButton(reload);
    box.exec();

    // The document may have been closed while the question was open.
    if (view) {
        QAbstractButton* answer = box.clickedButton();
        if (answer == reload) {
            if (view->getTextMode() == 0) {
                doReloadTxtFile(view, false, offset);
            } else if (view->getTextMode() == 1) {
                slot_reopenFile();
                view->setProperty("modify", false);
            }
        } else if (answer == drop) {
            view->setProperty("modify", false);
        } else if (answer == never) {
            view->setProperty("modify", false);
            QString path = view->property("filePath").toString();
            if (m_fileWatch)
                m_fileWatch->removePath(getRegularFilePath(path));
        }
    }
    setFunBitStatus(FUN_RELOAD_ASKING, false);
    return true;
}

void MwVellox::doReloadTxtFile(ScintillaEditView* editor, bool, qint64)
{
    editor->setProperty("modify", false);
}

void MwVellox::slot_reopenFile()
{
}

void MwVellox::slot_fileChange(QString)
{
}

void MwVellox::slot_reOpenTextMode()
{
}

void MwVellox::slot_reOpenHexMode()
{
}

void MwVellox::slot_reOpenQuickTextMode()
{
}

void MwVellox::slot_reOpenTextNormalMode()
{
}
