/*
 * Dialog that takes a line range and either selects it in the editor or asks its owner, through
 * outResult, to act on it: 1 for a file, 2 for the clipboard, 3 for a selection in mode 1. The
 * signal carries only that number; getOutputfilePara gives the receiver the lines and the path.
 * Output requests pass the checks in output first. Once the dialog has made a selection itself, OK
 * just closes it.
 */
#include "editor/outputselectlines.h"

#include "editor/scintillaeditview.h"
#include "ui_outputselectlines.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <algorithm>

namespace {

constexpr int maxLines = 30000;

} // namespace

OutputSelectLines::OutputSelectLines(QString filePath, int lineNum, QWidget* parent, int mode)
    : QDialog(parent, Qt::Tool)
    , ui(std::make_unique<Ui_OutputSelectLinesClass>())
    , m_filePath(std::move(filePath))
    , m_mode(mode)
{
    ui->setupUi(this);
    if (lineNum > 0)
        ui->startLineNumLe->setText(QString::number(lineNum));
    // Only mode 0 works on a view directly; with any other parent type the cast gives null and
    // on_selectLines does nothing.
    if (mode == 0)
        m_view = qobject_cast<ScintillaEditView*>(parent);
    connect(ui->selectLinesBt, &QPushButton::clicked, this, &OutputSelectLines::on_selectLines);
    connect(ui->copyToClipBt, &QPushButton::clicked, this, &OutputSelectLines::on_toClipboard);
    connect(ui->okBt, &QPushButton::clicked, this, &OutputSelectLines::on_ok);
    connect(ui->selectFile, &QToolButton::clicked, this, &OutputSelectLines::on_select);
}

OutputSelectLines::~OutputSelectLines() = default;

// Gives the fields as they stand: text that is not a number reads as 0, and the start is not
// raised to 1 as in output.
void OutputSelectLines::getOutputfilePara(int& startLine, int& endLine, QString& filePath)
{
    startLine = ui->startLineNumLe->text().toInt();
    endLine = ui->endLineNumLe->text().toInt();
    filePath = ui->outputFilePath->text();
}

void OutputSelectLines::output(int type)
{
    bool ok = false;
    const int start = ui->startLineNumLe->text().toInt(&ok);
    if (!ok) {
        QMessageBox::warning(this, tr("Error"), tr("start line num error (num must be >=1)"));
        return;
    }
    const int first = std::max(start, 1);
    const int end = ui->endLineNumLe->text().toInt(&ok);
    if (!ok || end < 1 || end < first) {
        QMessageBox::warning(this, tr("Error"), tr("end line num error"));
        return;
    }
    if (type == 2) {
        if (m_mode == 0 && qint64(end) - first + 1 > maxLines) {
            QMessageBox::warning(this, tr("Error"), tr("the maximum number of lines to the clipboard is 30000 !"));
            return;
        }
        emit outResult(2);
        return;
    }
    if (ui->outputFilePath->text().isEmpty()) {
        QMessageBox::warning(this, tr("Error"), tr("please select output filepath !"));
        return;
    }
    emit outResult(1);
}

void OutputSelectLines::on_ok()
{
    if (m_linesSelected) {
        close();
        return;
    }
    output(1);
}

void OutputSelectLines::on_toClipboard()
{
    output(2);
}

void OutputSelectLines::on_select()
{
    const QFileInfo info(m_filePath);
    const QString proposed = QString("%1/%2-line%3-%4")
                                 .arg(info.absolutePath(), info.baseName())
                                 .arg(ui->startLineNumLe->text().toInt())
                                 .arg(ui->endLineNumLe->text().toInt());
    const QString chosen = QFileDialog::getSaveFileName(this, tr("Save Result As New File ..."), proposed,
                                                        tr("Text files (*.txt);;All types(*.*)"));
    // A cancelled dialog returns an empty string, and the path chosen before stays.
    if (!chosen.isEmpty())
        ui->outputFilePath->setText(chosen);
}

void OutputSelectLines::on_selectLines()
{
    bool startOk = false;
    bool endOk = false;
    const int start = ui->startLineNumLe->text().toInt(&startOk);
    const int end = ui->endLineNumLe->text().toInt(&endOk);
    // In this mode the owner makes the selection, so only the numbers' form is checked here, not
    // their order or size.
    if (m_mode == 1) {
        if (startOk && endOk)
            emit outResult(3);
        return;
    }
    if (!m_view)
        return;
    // Refused like an output request rather than handing the component
    // nonsense positions.
    const int first = std::max(start, 1);
    if (!endOk || end < 1 || end < first) {
        QMessageBox::warning(this, tr("Error"), tr("end line num error"));
        return;
    }
    const int lines = m_view->lines();
    // An end past the document is cut to its line count before the limit is tested, so 1 to 99999
    // in a document of 100 lines counts as 100.
    const bool toEnd = end >= lines;
    const int last = toEnd ? lines : end;
    if (qint64(last) - first + 1 > maxLines) {
        QMessageBox::warning(this, tr("exceed max"), tr("The maximum limit is 30000 lines!"));
        return;
    }
    if (toEnd)
        m_view->setSelection(first - 1, 0, lines, m_view->lineLength(lines));
    else
        m_view->setSelection(first - 1, 0, end - 1, m_view->lineLength(end - 1) - 1);
    // Reached only after a selection; refused ranges return earlier, so OK still asks for file
    // output.
    m_linesSelected = true;
}
