// The current document shown around it: the window title, the permanent
// status-bar fields (zoom, language, cursor, line end, encoding), the checked
// entries of the encoding, line-end and whitespace menus, and Undo and Redo.
#include "mainwindow/mwvellox.h"

#include "bigfile/coreeditmode.h"
#include "bigfile/coreeditview.h"
#include "compare/hex/scintillahexeditview.h"
#include "editor/scintillaeditview.h"
#include "mainwindow/draggabletabwidget.h"
#include "ui_mwvellox.h"

#include <QComboBox>
#include <QLabel>
#include <QToolButton>

// Characters selected in a view, every selection of a multiple or
// rectangular one counted; the text itself is not copied.
static long selectedChars(QsciScintillaBase* view)
{
    // Summing per selection makes a rectangular one count in full: three rows of four characters
    // give 3 * 4 = 12. The editor counts characters between two positions, not bytes, so an
    // accented letter that takes two bytes in UTF-8 adds 1. A bare caret starts and ends at the
    // same position and adds 0.
    long count = 0;
    const long selections = view->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONS);
    for (long i = 0; i < selections; ++i) {
        const long start = view->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONNSTART, i);
        const long end = view->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONNEND, i);
        count += view->SendScintilla(QsciScintillaBase::SCI_COUNTCHARACTERS, start, end);
    }
    return count;
}

void MwVellox::setWindowTitleMode(QString path, OpenAttr mode)
{
    // Both values go into one arg() call, which replaces the two places in a single pass. With two
    // chained calls, a path that contains "%2" would have the mode written into it.
    setWindowTitle(QString("%1 [%2]").arg(path, OpenAttrToString(mode)));
}

void MwVellox::updateTitleToCurDocFilePath()
{
    // With no tab open there is no path to show, and the title stays as it was.
    if (QWidget* current = ui->editTabWidget->currentWidget())
        setWindowTitle(getFilePathProperty(current));
}

void MwVellox::setZoomLabelValue(int percent)
{
    // The label may not exist yet when a value arrives. Such a call is dropped and not remembered,
    // so the text has to be set again once the label is there.
    if (m_zoomLabel)
        m_zoomLabel->setText(tr("Zoom: %1%").arg(percent));
}

void MwVellox::setCodeBarLabel(CODE_ID code)
{
    if (m_codeStatusLabel)
        m_codeStatusLabel->setText(Encode::getCodeCommentNameById(code));
}

void MwVellox::setLangsDescLable(const QString& name)
{
    if (m_langDescLabel)
        m_langDescLabel->setText(tr("Language: %1").arg(name));
}

void MwVellox::setLineEndBarLabel(PX_LINE_FORM form)
{
    if (!m_lineEndLabel)
        return;
    // The box is matched by the displayed name, not by the number of the form. If the name is
    // already shown, nothing is touched and the connection below stays as it is.
    const QString name = Encode::getLineEndById(form);
    if (m_lineEndLabel->currentText() == name)
        return;
    // Showing a document's line ends never converts it; only a choice does.
    const int item = m_lineEndLabel->findText(name);
    // A name the box does not hold leaves the earlier entry showing; setting index -1 instead
    // would blank the box.
    if (item < 0)
        return;
    // setCurrentIndex() emits currentIndexChanged just as a user's choice does, so the slot is cut
    // off around it. The same slot must be connected again directly afterwards, or later choices
    // in the box would do nothing.
    disconnect(m_lineEndLabel, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
               &MwVellox::on_lineEndChange);
    m_lineEndLabel->setCurrentIndex(item);
    connect(m_lineEndLabel, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &MwVellox::on_lineEndChange);
}

void MwVellox::syncCurDocEncodeToMenu(QWidget* document)
{
    if (!document)
        return;
    // Checking one entry is enough: initToolBar() puts these actions in an exclusive group, which
    // unchecks the one checked before.
    QAction* entry = nullptr;
    switch (getCodeTypeProperty(document)) {
    case UTF8_NOBOM:
        entry = ui->actionencode_in_uft8;
        break;
    case UTF8_BOM:
        entry = ui->actionencode_in_UTF8_BOM;
        break;
    case UNICODE_LE:
        entry = ui->actionencode_in_UCS_2_LE_BOM;
        break;
    case UNICODE_BE:
        entry = ui->actionencode_in_UCS_BE_BOM;
        break;
    case GBK:
        entry = ui->actionencode_in_GBK;
        break;
    case SHIFT_JIS:
        entry = ui->actionShift_JIS;
        break;
    case BIG5:
        entry = ui->actionBig5;
        break;
    default: // no entry of its own: the checked one stays
        return;
    }
    entry->setChecked(true);
}

void MwVellox::syncCurDocLineEndStatusToMenu(QWidget* document)
{
    int form = 0;
    if (auto* view = qobject_cast<ScintillaEditView*>(document)) {
        // A text view is asked for the mode the editor uses now, not for a stored property; a
        // quick-text view keeps the form in its model.
        switch (view->execute(QsciScintillaBase::SCI_GETEOLMODE)) {
        case QsciScintillaBase::SC_EOL_CRLF:
            form = DOS_LINE;
            break;
        case QsciScintillaBase::SC_EOL_CR:
            form = MAC_LINE;
            break;
        case QsciScintillaBase::SC_EOL_LF:
            form = UNIX_LINE;
            break;
        default:
            break;
        }
    } else if (auto* quick = qobject_cast<CoreEditView*>(document)) {
        form = quick->getModel()->lineEndForm;
    }
    switch (form) {
    case UNIX_LINE:
        ui->actionconvert_Unix_LF->setChecked(true);
        break;
    case DOS_LINE:
        ui->actionconver_windows_CR_LF->setChecked(true);
        break;
    case MAC_LINE:
        ui->actionconvert_Mac_CR->setChecked(true);
        break;
    default:
        break;
    }
}

void MwVellox::syncBlankShowStatus()
{
    // s_showblank is a pair of bits: 1 for spaces, 2 for line ends. The value 2 checks just the
    // line-end entry, while 3 checks both and "show all" as well.
    ui->actionShowSpaces->setChecked(s_showblank & 1);
    ui->actionshow_end_of_line->setChecked(s_showblank & 2);
    ui->actionShowAll->setChecked(s_showblank == 3);
}

void MwVellox::checkUnRedoStatus(ScintillaEditView* view)
{
    // Only ever enables: the tab switch and the undo command disable.
    if (m_undo && !m_undo->isEnabled() && view->isUndoAvailable())
        m_undo->setEnabled(true);
}

void MwVellox::slot_LineNumIndexChange(int line, int index)
{
    // sender() is valid only while a slot runs for a signal, so it is read here and handed on as a
    // plain argument.
    showCaretPosition(sender(), line, index);
}

void MwVellox::showCaretPosition(QObject* document, int line, int index)
{
    if (!m_lineNumLabel)
        return;
    const QString format = tr("Ln: %1 Col: %2 Sel: %3");
    if (auto* view = qobject_cast<ScintillaEditView*>(document)) {
        // The count is skipped for a bare caret, which spares the editor calls on every cursor
        // step without a selection.
        const long sel = view->hasSelectedText() ? selectedChars(view) : 0;
        switch (getDocTypeProperty(view)) {
        case TXT_TYPE:
            checkUnRedoStatus(view);
            m_lineNumLabel->setText(format.arg(line + 1).arg(index).arg(sel));
            break;
        case BIG_TEXT_BLOCK_TYPE:
            m_lineNumLabel->setText(
                format.arg(qint64(view->getBigTextBlockStartLine()) + line + 1).arg(index).arg(sel));
            break;
        case 4:
        case HEX_TYPE:
            // Where no line number can be given, the word takes its place and the column and
            // selection are still shown.
            m_lineNumLabel->setText(format.arg(tr("unknown")).arg(index).arg(sel));
            break;
        default:
            m_lineNumLabel->clear();
            break;
        }
    } else if (auto* quick = qobject_cast<CoreEditView*>(document)) {
        m_lineNumLabel->setText(tr("Ln: %1 Col: %2").arg(line + 1).arg(index));
        // Undo is only switched on here, as in checkUnRedoStatus(), but Redo follows the view both
        // ways, because typing after an undo discards what could be redone.
        if (m_undo && !m_undo->isEnabled() && quick->canUndo())
            m_undo->setEnabled(true);
        if (m_redo)
            m_redo->setEnabled(quick->canRedo());
    }
}

void MwVellox::slot_selectionChange()
{
    auto* view = qobject_cast<QsciScintilla*>(sender());
    if (!view)
        return;
    // The selection signal carries no position, so the caret is read from the view to reuse the
    // path of a cursor move. This also refreshes the selection count when the caret itself did not
    // move.
    int line = 0;
    int index = 0;
    view->getCursorPosition(&line, &index);
    slot_LineNumIndexChange(line, index); // still sees the view as the sender
}

void MwVellox::slot_hexFileLineNumIndexChange(int line, int index)
{
    auto* pane = qobject_cast<ScintillaHexEditView*>(sender());
    if (!pane || !m_lineNumLabel)
        return;
    const long sel = pane->hasSelectedText() ? selectedChars(pane) : 0;
    // 16 bytes a line, three columns a byte; a column inside a byte counts the next.
    const qint64 offset = pane->getCurBlockStartFilePos() + qint64(line) * 16 + index / 3 + (index % 3 ? 1 : 0);
    m_lineNumLabel->setText(tr("Pos: 0x%1 Col: %2 Sel: %3").arg(offset, 0, 16).arg(index).arg(sel));
}
