/*
 * Binds one dialog to an editing view and turns the typed number into a caret move.
 * on_currentEditChange attaches the view and its caret signal, then on_modeChange fills the limit
 * and the current place for the chosen mode. on_goto reads the fields and moves by line or by
 * position. The limits in m_lineNums and m_textLength are only copies, so they are read again from
 * the view before each jump.
 */
#include "tools/gotowin.h"

#include "app/ctipwin.h"
#include "editor/scintillaeditview.h"
#include "ui_gotowin.h"

using B = QsciScintillaBase;

GotoWin* GotoWin::s_obj = nullptr;
int GotoWin::s_lastMode = 0;

GotoWin* GotoWin::getInstance(QWidget* parent)
{
    if (s_obj)
        return nullptr;
    // The pointer is cleared by the destructor, so a new dialog can be made once this one has been
    // destroyed, whoever deletes it.
    s_obj = new GotoWin(parent);
    return s_obj;
}

GotoWin::GotoWin(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui_GotoWinClass>())
{
    ui->setupUi(this);
    // The signals are not connected yet, so checking the button does not run on_modeChange and the
    // column field has to be disabled here.
    if (s_lastMode == 1) {
        ui->offsetMode->setChecked(true);
        ui->columnLe->setEnabled(false);
    }
    connect(ui->goBt, &QPushButton::clicked, this, &GotoWin::on_goto);
    connect(ui->cancelBt, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->lineMode, &QRadioButton::toggled, this, &GotoWin::on_modeChange);
}

GotoWin::~GotoWin()
{
    s_obj = nullptr;
}

void GotoWin::on_currentEditChange(ScintillaEditView* view)
{
    if (view == m_view)
        return;
    // Without this the caret of the view left behind would go on refreshing the numbers shown for
    // the new one.
    if (m_view)
        disconnect(m_view, &QsciScintilla::cursorPositionChanged, this, &GotoWin::on_currentPosChange);
    m_view = view;
    if (view) {
        connect(view, &QsciScintilla::cursorPositionChanged, this, &GotoWin::on_currentPosChange,
                Qt::UniqueConnection);
        m_lineNums = view->lines();
        m_textLength = view->length();
        on_modeChange(ui->lineMode->isChecked());
    }
    ui->dstLe->setFocus();
    ui->dstLe->selectAll();
}

void GotoWin::on_modeChange(bool lineMode)
{
    ui->columnLe->setEnabled(lineMode);
    if (!m_view)
        return;
    s_lastMode = lineMode ? 0 : 1;
    showMaxValue();
    showCurrentPos();
}

void GotoWin::showMaxValue()
{
    ui->maxValue->setText(QString::number(ui->lineMode->isChecked() ? m_lineNums : m_textLength));
}

// The column shown is the display column (tabs expanded), the one the column
// field takes, also while the caret moves.
void GotoWin::showCurrentPos()
{
    const long pos = long(m_view->execute(B::SCI_GETCURRENTPOS));
    if (!ui->lineMode->isChecked()) {
        ui->curValue->setText(QString::number(pos));
        return;
    }
    const long line = long(m_view->execute(B::SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos)));
    const long column = long(m_view->execute(B::SCI_GETCOLUMN, static_cast<unsigned long>(pos)));
    // Lines are shown from 1 and columns from 0, matching what gotoLine accepts. With a tab width
    // of 4, the caret just after a leading tab shows column 4.
    ui->curValue->setText(tr("line %1 column %2").arg(line + 1).arg(column));
}

void GotoWin::on_currentPosChange(int, int)
{
    if (m_view)
        showCurrentPos();
}

void GotoWin::on_goto()
{
    if (!m_view)
        return;
    const int number = ui->dstLe->text().toInt();
    if (ui->lineMode->isChecked()) {
        gotoLine(number);
    } else {
        m_textLength = m_view->length();
        showMaxValue();
        // Text that is not a number reads as 0. For a three-byte character at 10 to 12, a typed 11
        // asks for the position before 12 and gets 10; a typed 10 asks before 11 and stays at 10.
        long pos = qBound(0, number, m_textLength);
        // The component would leave the caret inside a multi-byte character,
        // where typing splits it: the caret goes to that character's start.
        if (pos < m_textLength)
            pos = long(m_view->execute(B::SCI_POSITIONBEFORE, static_cast<unsigned long>(pos + 1)));
        m_view->execute(B::SCI_GOTOPOS, static_cast<unsigned long>(pos));
    }
    if (ui->manyTime->isChecked())
        m_view->setFocus();
    else
        close();
}

void GotoWin::gotoLine(int number)
{
    // The document may have grown or shrunk since the dialog bound to it.
    m_lineNums = m_view->lines();
    showMaxValue();
    // The typed number counts from 1 and is held inside the document: in one of 100 lines, 500
    // becomes index 99, and 0 or 1 becomes index 0.
    const int line = number < 2 ? 0 : qMin(number - 1, m_lineNums - 1);
    m_view->execute(B::SCI_GOTOLINE, static_cast<unsigned long>(line));
    const QString columnText = ui->columnLe->text();
    // The caret already stands on the line, so an empty or unusable column simply leaves it there.
    if (columnText.isEmpty())
        return;
    bool ok = false;
    const int column = columnText.toInt(&ok);
    if (!ok || column < 0)
        return;
    const long pos = long(m_view->execute(B::SCI_FINDCOLUMN, static_cast<unsigned long>(line), column));
    const long lineEnd = long(m_view->execute(B::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line)));
    if (pos < lineEnd) {
        m_view->execute(B::SCI_GOTOPOS, static_cast<unsigned long>(pos));
        return;
    }
    m_view->execute(B::SCI_GOTOPOS, static_cast<unsigned long>(lineEnd));
    CTipWin::showTips(this, tr("column pos %1 is out of line end !").arg(column), 3000, true, QPoint(),
                      QColor(255, 242, 157));
}
