// Closing the window and "compare again": the questions about modified
// sides, what is saved, and what the window reports when it closes.
#include "compare/text/comparewin.h"

#include "compare/panes/qscidisplaywindow.h"
#include "compare/text/closedlg.h"
#include "ui_comparewin.h"

#include <QCloseEvent>
#include <QMessageBox>
#include <QPushButton>

namespace {

enum class Answer { Save, Discard, Cancel };

// The question about one modified half, named as it is displayed.
Answer askOneSide(QWidget* parent, bool shownLeft)
{
    QMessageBox box(parent);
    box.setIcon(QMessageBox::Question);
    box.setText(shownLeft ? CompareWin::tr("The left document has been modified.")
                          : CompareWin::tr("The right document has been modified."));
    box.setInformativeText(CompareWin::tr("Do you want to save your changes?"));
    box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    box.button(QMessageBox::Save)->setText(CompareWin::tr("Save"));
    box.button(QMessageBox::Discard)->setText(CompareWin::tr("Discard"));
    box.button(QMessageBox::Cancel)->setText(CompareWin::tr("Cancel"));
    box.setDefaultButton(QMessageBox::Save);
    // Esc and the title bar are a Cancel: nothing may be lost without a clear answer.
    switch (box.exec()) {
    case QMessageBox::Save:
        return Answer::Save;
    case QMessageBox::Discard:
        return Answer::Discard;
    default:
        return Answer::Cancel;
    }
}

} // namespace

bool CompareWin::settleBeforeReread()
{
    // The re-read drops what is not saved now; a saved side is no longer modified.
    auto settled = [this](std::initializer_list<PX_DIRECTION> saved) {
        for (PX_DIRECTION side : saved)
            if (!saveFile(side))
                return false;
        m_leftNeedSave = m_rightNeedSave = false;
        syncNeedSaveIcon();
        return true;
    };
    if (m_leftNeedSave && m_rightNeedSave) {
        closeDlg dialog(nullptr);
        switch (dialog.exec()) {
        case closeDlg::SAVE_LEFT:
            return settled({displayedLeft()});
        case closeDlg::SAVE_RIGHT:
            return settled({displayedRight()});
        case closeDlg::SAVE_BOTH:
            return settled({PX_LEFT, PX_RIGHT});
        case closeDlg::DISCARD:
            return settled({});
        default:
            return false;
        }
    }
    if (m_leftNeedSave || m_rightNeedSave) {
        const PX_DIRECTION side = m_leftNeedSave ? PX_LEFT : PX_RIGHT;
        switch (askOneSide(nullptr, side == displayedLeft())) {
        case Answer::Save:
            return settled({side});
        case Answer::Discard:
            return settled({});
        case Answer::Cancel:
            return false;
        }
    }
    return true;
}

void CompareWin::closeEvent(QCloseEvent* event)
{
    if (m_findWin)
        m_findWin->close();
    // What was typed last is re-aligned before the questions and the saves.
    runPendingRecompares();

    // Typed text without a file is the user's only copy.
    if (m_isMemoryMode == 1) {
        for (PX_DIRECTION side : {displayedLeft(), displayedRight()}) {
            if (!(side == PX_LEFT ? ui->leftPath : ui->rightPath)->text().isEmpty())
                continue;
            needSave(side) = false;
            if (pane(side)->length() == 0 && m_typedCopy[side].isEmpty())
                continue;
            QMessageBox box(this);
            box.setIcon(QMessageBox::Question);
            box.setText(side == displayedLeft() ? tr("The left text is in no file yet.")
                                                : tr("The right text is in no file yet."));
            box.setInformativeText(tr("Do you want to save it to a file?"));
            QPushButton* save = box.addButton(tr("Save to a file"), QMessageBox::AcceptRole);
            QPushButton* discard = box.addButton(tr("Discard"), QMessageBox::DestructiveRole);
            box.addButton(tr("Cancel"), QMessageBox::RejectRole);
            box.setDefaultButton(save);
            box.exec();
            if (box.clickedButton() == discard)
                continue;
            if (box.clickedButton() != save || !saveTypedText(side)) {
                event->ignore();
                return;
            }
        }
    }

    bool saved = false;
    if (m_leftNeedSave && m_rightNeedSave) {
        closeDlg dialog(nullptr);
        const int answer = dialog.exec();
        switch (answer) {
        case closeDlg::SAVE_LEFT:
        case closeDlg::SAVE_RIGHT:
            if (!saveFile(answer == closeDlg::SAVE_LEFT ? displayedLeft() : displayedRight())) {
                event->ignore();
                return;
            }
            break;
        case closeDlg::SAVE_BOTH:
            if (!saveFile(PX_LEFT) || !saveFile(PX_RIGHT)) {
                event->ignore();
                return;
            }
            saved = true;
            break;
        case closeDlg::DISCARD:
            break;
        default:
            // No box ticked, Esc and the title bar keep the window as Cancel does.
            event->ignore();
            return;
        }
    } else if (m_leftNeedSave || m_rightNeedSave) {
        const PX_DIRECTION side = m_leftNeedSave ? PX_LEFT : PX_RIGHT;
        switch (askOneSide(this, side == displayedLeft())) {
        case Answer::Save:
            if (!saveFile(side)) {
                event->ignore();
                return;
            }
            saved = true;
            break;
        case Answer::Discard:
            break;
        case Answer::Cancel:
            event->ignore();
            return;
        }
    }

    event->accept();
    m_closing = true;
    // A result still going into the panes is of no use to a closed window.
    abandonFill();
    const QString left = ui->leftPath->text();
    const QString right = ui->rightPath->text();
    if (saved)
        emit sendCmpResultAtClose(m_leftNoEqualBlocks.isEmpty() ? 0 : 1, left, right);
    else if (!m_leftNeedSave && !m_rightNeedSave && m_leftNoEqualBlocks.isEmpty())
        emit sendCmpResultAtClose(m_blockCompare->m_result == 1 ? 1 : 0, left, right);
    emit signCmpFileClose();
}

void CompareWin::slot_reloadBt()
{
    // The running comparison's result is on its way into the panes.
    if (m_isBusy) {
        ui->statusBar->showMessage(tr("Comparison in progress, please wait ..."));
        return;
    }
    runPendingRecompares();
    if (m_isMemoryMode == 1) {
        removePadLines();
        clearInterStatus();
        slot_doMemoryCmp();
        return;
    }
    if (!settleBeforeReread())
        return;
    m_leftCode = CODE_DETECT;
    m_rightCode = CODE_DETECT;
    slot_doCmp();
}
