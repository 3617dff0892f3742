// Saving each side, without its filler rows, in its encoding or the one of
// its "Save As text code" box, and the four encoding boxes.
#include "compare/text/comparewin.h"

#include "app/diskwriter.h"
#include "app/vlxhelpers.h"
#include "compare/panes/qscidisplaywindow.h"
#include "ui_comparewin.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace {

constexpr int kSavedMs = 3000;
constexpr int kRefusedMs = 8000;

// True for the encodings whose file begins with a byte order mark. encodeSide passes the answer
// on, so UTF8_NOBOM and the other codes are written without one.
bool writesMark(CODE_ID code)
{
    return code == UTF8_BOM || code == UNICODE_LE || code == UNICODE_BE;
}

// Maps the line end kind of a row record to its characters: 1 is LF, 2 is CR LF, 3 is CR. The
// result is a string literal, so the caller has nothing to free.
const char* lineEndText(int kind)
{
    switch (kind) {
    case 1:
        return "\n";
    case 2:
        return "\r\n";
    case 3:
        return "\r";
    default:
        // A row without line end (the last line of a file) gets none.
        return "";
    }
}

} // namespace

// When both boxes of the side show the same item, no conversion is asked for, and the side's own
// code is returned without a detour through the box index. Otherwise the item of the save box
// decides.
CODE_ID CompareWin::saveCode(PX_DIRECTION side) const
{
    const QComboBox* codeBox = side == PX_LEFT ? ui->leftCodeBox : ui->rightCodeBox;
    const QComboBox* saveBox = side == PX_LEFT ? ui->leftSaveCodeBox : ui->rightSaveCodeBox;
    const CODE_ID own = side == PX_LEFT ? m_leftCode : m_rightCode;
    return saveBox->currentIndex() == codeBox->currentIndex() ? own : getCodeFromIndex(saveBox->currentIndex());
}

// Builds the complete content in memory and asks the user about losses; nothing on disk is touched
// here. The text comes from the row records if the side has them, else from its typed copy, else
// from the pane. False means that the rows did not match or that the user declined; path serves
// the messages alone.
bool CompareWin::encodeSide(PX_DIRECTION side, CODE_ID e, QByteArray& bytes, const QString& path)
{
    QString text;
    if (QList<BlockUserData*>* list = records(side)) {
        // The callback receives each row to save with the kind of its line end, so a file with
        // mixed line ends keeps them. If the walk fails, the text gathered so far is incomplete
        // and is dropped.
        const bool whole = pane(side)->travEveryBlockToSave(
            [&text](QString& row, int lineEnd) {
                text += row;
                text += QLatin1String(lineEndText(lineEnd));
            },
            list);
        if (!whole) {
            QMessageBox::warning(this, tr("Error"),
                                 tr("The text of file %1 no longer matches its compare rows: nothing is saved.")
                                     .arg(path));
            return false;
        }
    } else if (!m_typedCopy[side].isEmpty()) {
        text = QString::fromUtf8(m_typedCopy[side]);
    } else {
        text = pane(side)->text();
    }

    // Any answer but Yes cancels the save, and No is the default button. The question comes before
    // the encoding, which is not needed if the user declines.
    if (m_decodeFaulty[side]
        && QMessageBox::question(this, tr("Warning"),
                                 tr("File %1 was read with invalid or mixed encodings: saving it may change bytes that "
                                    "were not shown as they are.\nDo you want to save it anyway?")
                                     .arg(path),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
               != QMessageBox::Yes)
        return false;
    int lost = 0;
    // The question is put only when the conversion reports a failure, with the number of
    // characters it counted in lost. After a Yes the bytes are used as they are, without those
    // characters.
    if (!Encode::tranUNICODEToStr(Encode::unitCode(e), text, bytes, writesMark(e), &lost)
        && QMessageBox::question(this, tr("Warning"),
                                 tr("The encoding %1 cannot hold %2 characters of the text of file %3: they would be "
                                    "lost.\nDo you want to save it anyway?")
                                     .arg(Encode::getCodeCommentNameById(e))
                                     .arg(lost)
                                     .arg(path),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
               != QMessageBox::Yes)
        return false;
    return true;
}

// Encodes, writes a swap file, overwrites the target in place and then removes the swap file. The
// order matters: while the target is half written, its new content already exists in full beside
// it. A refusal in encodeSide ends the save before any file is opened.
bool CompareWin::writeSide(PX_DIRECTION side, CODE_ID e, const QString& path)
{
    QByteArray bytes;
    if (!encodeSide(side, e, bytes, path))
        return false;
    // The whole new content is on disk, synced, before the file changes.
    QString reason;
    const bool exists = QFileInfo::exists(path);
    const QString swap = getSwapFilePath(path);
    // A path that does not exist yet has no old content to lose and gets no swap file. If the swap
    // file cannot be written, the && below keeps writeInPlace from touching the target.
    bool written = !exists || DiskWriter::writeOwnFile(swap, bytes, true, &reason);
    written = written && DiskWriter::writeInPlace(path, bytes, &reason);
    if (!written) {
        QMessageBox box(QMessageBox::Warning, tr("Error"), tr("open file %1 failed").arg(path), QMessageBox::Ok, this);
        box.setInformativeText(reason);
        box.exec();
        // A swap file that holds the complete text stays for the recovery.
        return false;
    }
    // This is the answer from before the write: asked again now, it would be true for a new file
    // too, which has no swap file.
    if (exists)
        DiskWriter::removeOwnFile(swap);
    ui->statusBar->showMessage(tr("save file finished !"), kSavedMs);
    return true;
}

// Saves a side to the path its pane already holds, in the encoding from saveCode. The modified
// flag and the icon are left to the caller, which must change them only when this returns true.
bool CompareWin::saveFile(PX_DIRECTION side)
{
    // Typed text whose re-compare is still queued is in the pane, not yet in its records.
    runPendingRecompares();
    const QString path = pane(side)->filePath;
    if (path.isEmpty()) {
        QMessageBox::warning(this, tr("Error"), tr("Current mode can not save file !"));
        return false;
    }
    // Saving such a side would overwrite a file whose content never reached the window.
    if (code(side) == CODE_ID(CODE_UNREADABLE)) {
        QMessageBox::warning(this, tr("Error"), tr("File %1 could not be read: it is not saved.").arg(path));
        return false;
    }
    return writeSide(side, saveCode(side), path);
}

void CompareWin::slot_saveLeftFile()
{
    saveSideFromButton(PX_LEFT);
}

void CompareWin::slot_saveRightFile()
{
    saveSideFromButton(PX_RIGHT);
}

void CompareWin::saveSideFromButton(PX_DIRECTION side)
{
    // A side without pending changes has nothing to write, except in memory mode with text in its
    // pane, which can be saved although nothing is marked.
    if (!needSave(side) && !saveCodeChanged(side)) {
        if (m_isMemoryMode == 0 || pane(side)->length() == 0)
            return;
    }
    if (pane(side)->filePath.isEmpty()) {
        const QString path = QFileDialog::getSaveFileName(
            this, tr("Save File"), QString(),
            tr("Text files (*.txt);;XML files (*.xml);;h files (*.h);;cpp file(*.cpp);;All types(*.*)"));
        if (path.isEmpty())
            return;
        (side == PX_LEFT ? ui->leftPath : ui->rightPath)->setText(path);
        // saveFile takes its path from the pane, so it must be stored there before the call.
        pane(side)->filePath = path;
    }
    // A failed save leaves the side modified, its icon as it was.
    if (!saveFile(side))
        return;
    needSave(side) = false;
    syncNeedSaveIcon();
    saveCodeChanged(side) = true;
}

void CompareWin::slot_saveAsFile()
{
    auto* from = qobject_cast<QsciDisplayWindow*>(sender());
    // The slot needs to know which side asked, so a sender other than the two panes is refused, as
    // is a window that lacks the row records of either side.
    if ((from != ui->leftSrc && from != ui->rightSrc) || !m_leftExternBlockInfo || !m_rightExternBlockInfo) {
        ui->statusBar->showMessage(tr("Can not save file !"), kRefusedMs);
        return;
    }
    const QString path =
        QFileDialog::getSaveFileName(this, tr("Save File As ..."), QString(), tr("Text files (*.txt);;All types(*.*)"));
    if (path.isEmpty())
        return;
    const PX_DIRECTION side = from->getDirection();
    runPendingRecompares();
    // The copy is in the side's text encoding, not that of its save box. The pane's path and
    // modified flag stay as they are, since the pane still belongs to its own file.
    writeSide(side, code(side), path);
}

void CompareWin::codeBoxChanged(PX_DIRECTION side, int index)
{
    QComboBox* codeBox = side == PX_LEFT ? ui->leftCodeBox : ui->rightCodeBox;
    QComboBox* saveBox = side == PX_LEFT ? ui->leftSaveCodeBox : ui->rightSaveCodeBox;
    // Puts the box back to the encoding in force. Its signals are blocked, so that this does not
    // count as another change.
    auto restore = [&] {
        const QSignalBlocker blocker(codeBox);
        codeBox->setCurrentIndex(getIndexFromCode(code(side)));
    };
    if (index > 12) {
        const QString path = (side == PX_LEFT ? ui->leftPath : ui->rightPath)->text();
        if (side == PX_LEFT)
            QMessageBox::warning(this, tr("Left Code Error"),
                                 tr("Left file %1 \n encoding detection error, please manually specify!").arg(path));
        else
            QMessageBox::warning(this, tr("Right Code Error"),
                                 tr("Right file %1 \n encoding detection error, please manually specify!").arg(path));
        restore();
        return;
    }
    const CODE_ID chosen = getCodeFromIndex(index);
    if (chosen == code(side))
        return;
    // The side is read again in the new encoding: unsaved changes are asked about first.
    if (!settleBeforeReread()) {
        restore();
        return;
    }
    // The new code must be set before slot_doCmp, which reads the side again. The save box follows
    // with its signals blocked, or the change would be taken for a request to convert on saving.
    code(side) = chosen;
    {
        const QSignalBlocker blocker(saveBox);
        saveBox->setCurrentIndex(getIndexFromCode(chosen));
    }
    slot_doCmp();
    needSave(side) = true;
    syncNeedSaveIcon();
    saveCodeChanged(side) = false;
}

void CompareWin::slot_leftCodeChange(int index)
{
    codeBoxChanged(PX_LEFT, index);
}

void CompareWin::slot_rightCodeChange(int index)
{
    codeBoxChanged(PX_RIGHT, index);
}

void CompareWin::on_leftSaveCodeChange(int index)
{
    saveCodeBoxChanged(PX_LEFT, index);
}

void CompareWin::on_rightSaveCodeChange(int index)
{
    saveCodeBoxChanged(PX_RIGHT, index);
}

void CompareWin::saveCodeBoxChanged(PX_DIRECTION side, int index)
{
    // Set back to the text encoding, the pending save is withdrawn, on both sides alike.
    if (index == (side == PX_LEFT ? ui->leftCodeBox : ui->rightCodeBox)->currentIndex()) {
        saveCodeChanged(side) = false;
        syncNeedSaveIcon();
        return;
    }
    saveCodeChanged(side) = true;
    (side == PX_LEFT ? ui->leftSaveBt : ui->rightSaveBt)->setIcon(QIcon(QStringLiteral(":/Resources/img/needsave.png")));
}

// Asks for a path and writes there; false if the dialog is cancelled, the user declines a question
// or the write fails.
bool CompareWin::saveTypedText(PX_DIRECTION side)
{
    const QString path = QFileDialog::getSaveFileName(this, tr("Save File"), QString(),
                                                      tr("Text files (*.txt);;All types(*.*)"));
    if (path.isEmpty())
        return false;
    // Typed text is UTF-8 whatever the boxes show.
    return writeSide(side, UTF8_NOBOM, path);
}
