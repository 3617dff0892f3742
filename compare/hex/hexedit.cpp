/*
 * Keeps a hex pane and a text pane showing the same bytes in step, and turns edits of the hex
 * selection into writes to the file. Scrolling, selection and zoom pass from one pane to the other
 * through the slots here, while page changes leave as scrollValueChanged for a receiver that loads
 * the bytes. An edit goes from the selection through a dialog to HexByteWriter, and a refresh
 * signal then asks for the shown bytes to be reloaded. Positions in the selection count from the
 * first shown byte, so the block's start in the file is added before each write.
 */
#include "compare/hex/hexedit.h"
#include "ui_hexedit.h"

#include "app/ctipwin.h"
#include "app/progresswin.h"
#include "compare/hex/hexbytetext.h"
#include "compare/hex/hexbytewriter.h"
#include "compare/hex/hexcomplexmodifyedit.h"
#include "compare/hex/hexmodifyedit.h"
#include "compare/hex/hexranges.h"
#include "compare/hex/hextexttools.h"
#include "compare/hex/scintillahexeditview.h"
#include "compare/panes/mediatordisplay.h"
#include "editor/docproperties.h"
#include "langs/styleset.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPainter>

namespace {

constexpr int kTipMs = 3000;
const char kHeaderLabels[] = "00 01 02 03 04 05 06 07 08 09 10 11 12 13 14 15";

} // namespace

HexEdit::HexEdit(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui_HexEdit)
{
    ui->setupUi(this);
    ui->hexEdit->setDirection(PX_LEFT);
    ui->textEdit->setDirection(PX_RIGHT);
    m_mediator = new MediatorDisplay(this);
    ui->hexEdit->setMediator(m_mediator);
    ui->textEdit->setMediator(m_mediator);

    connect(m_mediator, &MediatorDisplay::syncCurScrollValue, this, &HexEdit::slot_syncCurScrollYValue);
    connect(ui->hexEdit, &QsciScintilla::selectionChanged, this, &HexEdit::on_hexSelChange);
    connect(ui->textEdit, &QsciScintilla::selectionChanged, this, &HexEdit::on_textSelChange);
    // Only the hex pane's zoom is listened to; slot_zoomValueChange passes it on to the text pane.
    connect(ui->hexEdit, &QsciScintillaBase::SCN_ZOOM, this, &HexEdit::slot_zoomValueChange);
    connect(ui->hexEdit, &ScintillaHexEditView::on_modifyHex, this, &HexEdit::on_modifySelectHex);
    connect(ui->hexEdit, &ScintillaHexEditView::on_cplModifyHex, this, &HexEdit::on_cplModifySelectHex);
    connect(ui->hexEdit, &ScintillaHexEditView::on_hexTools, this, &HexEdit::on_hexTools);
    connect(ui->hexEdit, &ScintillaHexEditView::sign_found, this, &HexEdit::on_found);

    // The text pane's scroll bar moves both panes.
    ui->hexEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui->hexEdit->execute(QsciScintillaBase::SCI_SETMARGINWIDTHN, 1, 0);
    ui->textEdit->execute(QsciScintillaBase::SCI_SETMARGINWIDTHN, 1, 0);
    ui->verticalSlider->setSingleStep(1);
}

HexEdit::~HexEdit() = default;

ScintillaHexEditView* HexEdit::getHexEdit()
{
    return ui->hexEdit;
}

ScintillaHexEditView* HexEdit::getTextEdit()
{
    return ui->textEdit;
}

void HexEdit::setBlockScrollData(qint64 fileSize)
{
    m_fileSize = fileSize;
    QSlider* slider = ui->verticalSlider;
    // A new range never loads a page by itself.
    const QSignalBlocker quiet(slider);
    if (fileSize <= kWholeFileMax) {
        // The whole file is shown: no pages to move to.
        slider->hide();
        // With the range 0 to 0, addCurScrollValue refuses every step forward or back.
        slider->setRange(0, 0);
        // The widget may have shown a paged file before, so a connection made then is taken away.
        disconnect(slider, &QSlider::valueChanged, this, &HexEdit::scrollValueChanged);
        return;
    }
    // Rounds up, so a last page that is only partly filled gets its own position: 1024001 bytes
    // give 251 pages, at positions 0 to 250.
    const int pages = int(qMax<qint64>(1, (fileSize + kPageSize - 1) / kPageSize));
    slider->setRange(0, pages - 1);
    // This can run again for the same widget. Without the unique connection each slider move would
    // then emit scrollValueChanged more than once and load the page again.
    connect(slider, &QSlider::valueChanged, this, &HexEdit::scrollValueChanged, Qt::UniqueConnection);
    slider->setTickInterval(pages > 200 ? (pages / 2000) * 10 : 0);
    slider->show();
}

// A step outside the range returns false and moves nothing. A step that changes the slider emits
// scrollValueChanged through the connection made in setBlockScrollData.
bool HexEdit::addCurScrollValue(int delta)
{
    const int page = ui->verticalSlider->value() + delta;
    if (page < 0 || page > ui->verticalSlider->maximum())
        return false;
    ui->verticalSlider->setValue(page);
    return true;
}

void HexEdit::updateThemes()
{
    ui->hexEdit->updateThemes();
    ui->textEdit->updateThemes();
    update();
}

// The direction names the pane that was scrolled. Its first visible line is applied to the other
// pane, and the other side's stored value is set to match, so that the mediator holds the same
// line for both.
void HexEdit::slot_syncCurScrollYValue(int direction)
{
    if (direction == PX_RIGHT) {
        const int line = m_mediator->getRightScrollValue();
        ui->hexEdit->execute(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, ulong(line));
        m_mediator->setLeftScrollValue(line);
    } else {
        const int line = m_mediator->getLeftScrollValue();
        ui->textEdit->execute(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, ulong(line));
        m_mediator->setRightScrollValue(line);
    }
}

void HexEdit::on_hexSelChange()
{
    // Setting the selection in one pane can raise that pane's own selectionChanged. The guard,
    // shared with on_textSelChange, drops such a signal; otherwise the two slots would keep
    // answering each other and could alter the selection the user is making.
    if (m_selectGuard != 0)
        return;
    m_selectGuard = 1;
    ScintillaHexEditView* hex = ui->hexEdit;
    int start = 0;
    int end = 0;
    if (hex->hasSelectedText()) {
        tranHexRangeToTextRange(int(hex->execute(QsciScintillaBase::SCI_GETSELECTIONSTART)),
                                int(hex->execute(QsciScintillaBase::SCI_GETSELECTIONEND)), start, end);
        ui->textEdit->execute(QsciScintillaBase::SCI_SETSEL, ulong(start), end);
    } else {
        // Without a selection the caret is converted as an empty range, and only its start is used
        // to place the other caret.
        const int caret = int(hex->execute(QsciScintillaBase::SCI_GETCURRENTPOS));
        tranHexRangeToTextRange(caret, caret, start, end);
        ui->textEdit->execute(QsciScintillaBase::SCI_GOTOPOS, ulong(start));
    }
    m_selectGuard = 0;
}

// The mirror image of on_hexSelChange: it converts text positions to hex positions and holds the
// same guard while it moves the hex pane.
void HexEdit::on_textSelChange()
{
    if (m_selectGuard != 0)
        return;
    m_selectGuard = 2;
    ScintillaHexEditView* text = ui->textEdit;
    int start = 0;
    int end = 0;
    if (text->hasSelectedText()) {
        tranTextRangeToHexRange(int(text->execute(QsciScintillaBase::SCI_GETSELECTIONSTART)),
                                int(text->execute(QsciScintillaBase::SCI_GETSELECTIONEND)), start, end);
        ui->hexEdit->execute(QsciScintillaBase::SCI_SETSEL, ulong(start), end);
    } else {
        const int caret = int(text->execute(QsciScintillaBase::SCI_GETCURRENTPOS));
        tranTextRangeToHexRange(caret, caret, start, end);
        ui->hexEdit->execute(QsciScintillaBase::SCI_GOTOPOS, ulong(start));
    }
    m_selectGuard = 0;
}

void HexEdit::measureHeader()
{
    ui->hexEdit->getCurOneLineDisplayWidth(m_headerLeft, m_headerRight);
}

void HexEdit::slot_zoomValueChange()
{
    ui->hexEdit->slot_zoomValueChange();
    // The zoom is read back from the hex pane, so the text pane gets the value really in force.
    // The header is measured again afterwards because the character width has changed.
    const int zoom = int(ui->hexEdit->execute(QsciScintillaBase::SCI_GETZOOM));
    ui->textEdit->execute(QsciScintillaBase::SCI_SETZOOM, ulong(zoom));
    measureHeader();
    m_zoom = zoom;
    emit refresh(HEX_REFRESH_ZOOM, zoom);
    update();
}

void HexEdit::paintEvent(QPaintEvent* event)
{
    // Zero means not measured yet. The first paint does it, when the panes have their fonts and
    // layout; later only a zoom change measures again.
    if (m_headerLeft == 0)
        measureHeader();
    QPainter painter(this);
    painter.setPen(StyleSet::isCurrentDeepStyle() ? Qt::yellow : Qt::blue);
    QFont font = painter.font();
    font.setWeight(QFont::Bold);
    if (m_zoom >= 4)
        font.setPointSizeF(font.pointSizeF() * 1.5);
    painter.setFont(font);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pane's pixel positions start at its viewport.
    const int origin = ui->hexEdit->viewport()->mapTo(this, QPoint(0, 0)).x();
    // A full hex line is 47 characters wide: 16 pairs of digits and 15 spaces between them. If it
    // spans pixels 10 to 479, a character is 470 / 47 = 10 pixels wide, so the labels stand 30
    // pixels apart, one above each byte.
    const int unit = (m_headerRight - m_headerLeft + 1) / 47;
    double x = origin + m_headerLeft + 2.0 * unit / 3;
    const QString labels = QString::fromLatin1(kHeaderLabels);
    for (int i = 0; i < 16; ++i) {
        // Each label takes three characters, digits and space; the last one has only its two
        // digits left, which mid accepts.
        painter.drawText(QPointF(x, 20.0), labels.mid(3 * i, 3));
        x += 3 * unit;
    }
    QWidget::paintEvent(event);
}

int HexEdit::shownBytes() const
{
    // Every text-pane line holds its bytes and CR LF; the last line is empty.
    const ScintillaHexEditView* text = ui->textEdit;
    // For 20 bytes the pane has lines of 16 and 4 bytes and an empty third one. Its length is 20 +
    // 2 * 2 = 24, and 24 - 2 * (3 - 1) gives 20 again.
    return int(text->execute(QsciScintillaBase::SCI_GETLENGTH)) - 2 * (text->lines() - 1);
}

// Selects a search hit in the hex pane, after bringing its page into view if needed; the text pane
// follows through on_hexSelChange. A negative position means there is no hit, and then only
// sign_changeCurrent is emitted.
void HexEdit::on_found(qint64 pos, int len)
{
    emit sign_changeCurrent(this);
    if (pos < 0)
        return;
    auto holds = [this](qint64 at) {
        const qint64 start = ui->hexEdit->getCurBlockStartFilePos();
        return at >= start && at < start + shownBytes();
    };
    // A hit at offset 10000 lies on page 2, which covers offsets 8192 to 12287.
    const int page = int(pos / kPageSize);
    // The slider follows every hit, also one on the bytes shown already: the
    // next page is counted from it. Moving it shows the hit's page before
    // returning, with its offset in the status bar.
    if (m_fileSize > kWholeFileMax && ui->verticalSlider->value() != page) {
        ui->verticalSlider->setValue(page);
        QCoreApplication::processEvents();
    } else if (!holds(pos)) {
        // The slider stands on this page already, or the file has no pages, so setValue would emit
        // nothing. The signal is sent directly to ask for the page.
        emit scrollValueChanged(page);
        QCoreApplication::processEvents();
    }
    // The receiver may not have loaded the page. Selecting anyway would mark bytes that are not
    // the hit.
    if (!holds(pos))
        return;
    const int start = int(pos - ui->hexEdit->getCurBlockStartFilePos());
    // A hit that runs over the end of the shown bytes is cut there: 10 bytes at offset 4090 of
    // page 0 select only 4090 to 4095. The sum is made in 64 bits so that a large length can't
    // overflow.
    const int end = int(qMin<qint64>(start + qint64(len), shownBytes()));
    int hexStart = 0;
    int hexEnd = 0;
    tranBytesRangeToHexRange(start, end, hexStart, hexEnd);
    ui->hexEdit->execute(QsciScintillaBase::SCI_SETSEL, ulong(hexStart), hexEnd);
}

void HexEdit::on_hexTools()
{
    auto* tools = new HexTextTools(this);
    tools->setWindowFlag(Qt::Window);
    tools->setAttribute(Qt::WA_DeleteOnClose);
    tools->show();
}

void HexEdit::refuse(const QString& text)
{
    QApplication::beep();
    CTipWin::showTips(this, text, kTipMs, true);
}

bool HexEdit::takeSelection(HexSelection_& selection)
{
    ScintillaHexEditView* hex = ui->hexEdit;
    if (!hex->hasSelectedText()) {
        refuse(tr("Error: Please select text first !"));
        return false;
    }
    // An edit replaces one unbroken run of bytes, which a rectangle or several selections can't
    // describe.
    if (hex->execute(QsciScintillaBase::SCI_SELECTIONISRECTANGLE) != 0
        || hex->execute(QsciScintillaBase::SCI_GETSELECTIONS) > 1) {
        refuse(tr("Error: Column editing mode is not supported !"));
        return false;
    }
    const int start = int(hex->execute(QsciScintillaBase::SCI_GETSELECTIONSTART));
    const int end = int(hex->execute(QsciScintillaBase::SCI_GETSELECTIONEND));
    // The raw positions may begin or end inside a byte's digits or reach past the data, so the
    // number of shown bytes goes along as the limit. An empty hexText in the result means no byte
    // was selected.
    selection = cutHexSelection(hex->selectedText(), start, end, shownBytes());
    if (selection.hexText.isEmpty()) {
        refuse(tr("Error: Please select text first !"));
        return false;
    }
    return true;
}

void HexEdit::on_modifySelectHex()
{
    HexSelection_ selection;
    if (!takeSelection(selection))
        return;
    HexModifyEdit dialog(this);
    // The remainder is the column of the first byte in its line: byte 35 of the shown block stands
    // in column 3.
    dialog.setHexCharList(selection.first % 16, selection.tokens);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QStringList tokens;
    dialog.getNewModifyChars(tokens);
    const QByteArray bytes = hexTokensToBytes(tokens);
    // writeInPlace replaces bytes one for one, so tokens that give another number of bytes are
    // refused before the file is touched.
    if (bytes.size() != selection.last - selection.first) {
        refuse(tr("Error: modify len error !"));
        return;
    }
    writeSameLength(selection, bytes);
}

void HexEdit::on_cplModifySelectHex()
{
    HexSelection_ selection;
    if (!takeSelection(selection))
        return;
    HexComplexModifyEdit dialog(this);
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setSrcHexText(selection.hexText);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QByteArray bytes = hexTextToBytes(dialog.getModifyText());
    // An edit that keeps the length is written in place; any other length moves the bytes after
    // it, so the file has to be rewritten.
    if (bytes.size() == selection.last - selection.first)
        writeSameLength(selection, bytes);
    else
        rewriteFile(selection, bytes);
}

void HexEdit::reportFailure(const QString& path, const QString& target, const HexByteWriter::Outcome_& out)
{
    // Callers must sort out WRITE_DONE and WRITE_CANCELLED first, since the default branch would
    // report them as a failed write. The target is named only when the new file is the trouble;
    // the other messages name the document or the copy.
    switch (out.result) {
    case HexByteWriter::WRITE_OPEN_FAILED:
        refuse(tr("Error: open file %1 to modify failed !").arg(path) + ' ' + out.error);
        break;
    case HexByteWriter::WRITE_FILE_CHANGED:
        refuse(tr("Error: the file %1 was changed on disk, nothing was written !").arg(path));
        break;
    case HexByteWriter::WRITE_CREATE_FAILED:
        refuse(tr("Error:create temp file %1 to write failed !").arg(target) + ' ' + out.error);
        break;
    case HexByteWriter::WRITE_SAME_FILE:
        refuse(tr("Error: %1 is the file being edited, choose another file !").arg(target));
        break;
    case HexByteWriter::WRITE_COPY_LEFT:
        // The file may be damaged; the copy holds the complete edit.
        QApplication::beep();
        QMessageBox::information(this, tr("Modify Finish"),
                                 tr("The modified file is %1").arg(out.copyPath) + "\n" + out.error);
        break;
    default:
        refuse(tr("Error: modify file %1 failed: %2 !").arg(path, out.error));
        break;
    }
}

void HexEdit::writeSameLength(const HexSelection_& selection, const QByteArray& bytes)
{
    const QString path = getFilePathProperty(this);
    // The selection counts from the first shown byte: with a block starting at 8192, byte 35 is at
    // file offset 8227.
    const qint64 offset = ui->hexEdit->getCurBlockStartFilePos() + selection.first;
    // The bytes shown before the edit go along, so the writer can refuse when the file no longer
    // holds them.
    const HexByteWriter::Outcome_ out =
        HexByteWriter::writeInPlace(path, offset, hexTokensToBytes(selection.tokens), bytes);
    if (out.result == HexByteWriter::WRITE_DONE) {
        emit refresh(HEX_REFRESH_WRITTEN, 0);
        return;
    }
    reportFailure(path, path, out);
    // The view shows what is on disk now.
    if (out.result != HexByteWriter::WRITE_OPEN_FAILED)
        emit refresh(HEX_REFRESH_WRITTEN, kHexReloadOnly);
}

void HexEdit::rewriteFile(const HexSelection_& selection, const QByteArray& bytes)
{
    const QString path = getFilePathProperty(this);
    const qint64 offset = ui->hexEdit->getCurBlockStartFilePos() + selection.first;
    const QByteArray shown = hexTokensToBytes(selection.tokens);
    // The size is read from disk now, not taken from m_fileSize, because the file may have changed
    // since it was loaded.
    const qint64 size = QFileInfo(path).size();

    if (size <= HexByteWriter::kRewriteLimit) {
        // The receiver and the hex pane's search are told to let go of the file before the rewrite
        // starts. The order matters: a handle or mapping still held could block the rewrite or go
        // on showing old content.
        emit refresh(HEX_REFRESH_RELEASE, 0);
        ui->hexEdit->releaseFindFile();
        const HexByteWriter::Outcome_ out = HexByteWriter::rewriteInPlace(path, offset, shown, bytes);
        if (out.result != HexByteWriter::WRITE_DONE)
            reportFailure(path, path, out);
        // Whatever happened, the view shows what is on disk.
        emit refresh(HEX_REFRESH_REPLACED, out.result == HexByteWriter::WRITE_DONE ? 0 : kHexReloadOnly);
        return;
    }

    QString target = QFileDialog::getSaveFileName(this, tr("Save Modifyed File '%1' As New").arg(QFileInfo(path).fileName()),
                                                  path + "_tmp", tr("Text files (*.txt);;All types(*.*)"));
    if (target.isEmpty())
        return;
    // The path is made absolute and tidy, so the writer and the messages use the same full name.
    target = QDir::cleanPath(QFileInfo(target).absoluteFilePath());
    ProgressWin progress(this);
    progress.setWindowModality(Qt::WindowModal);
    progress.info(tr("Now save modfiy to file %1, please wait ...").arg(path));
    // One step for each chunk plus one for the remainder: 12000000 bytes give 2 + 1 = 3 steps.
    progress.setTotalSteps(int(size / HexByteWriter::kRewriteLimit + 1));
    progress.show();
    // The writer calls this after each chunk. It returns false once the user has cancelled, which
    // ends the rewrite.
    const HexByteWriter::Outcome_ out = HexByteWriter::rewriteToNewFile(path, offset, shown, bytes, target, [&] {
        if (progress.isCancel())
            return false;
        progress.moveStep(true);
        return true;
    });
    // Hidden, not closed: closing a bar that is not full asks to cancel.
    progress.hide();
    if (out.result == HexByteWriter::WRITE_DONE)
        QMessageBox::information(this, tr("Modify Finish"), tr("The modified file is %1").arg(target));
    else if (out.result != HexByteWriter::WRITE_CANCELLED)
        reportFailure(path, target, out);
    // The document itself isn't written on this path, so its view is reloaded only when its bytes
    // turned out to differ from those shown.
    if (out.result == HexByteWriter::WRITE_FILE_CHANGED)
        emit refresh(HEX_REFRESH_WRITTEN, kHexReloadOnly);
}
