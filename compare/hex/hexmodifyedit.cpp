/*
 * Shows the selected bytes twice, in a read-only source table and an editable target table with
 * matching positions. setHexCharList must fill both before the user can modify anything; on_modify
 * then compares them cell by cell, collects the new tokens and accepts the dialog only if
 * something changed and each changed cell is a byte. The caller fetches the tokens with
 * getNewModifyChars; nothing here writes to the file.
 */
#include "compare/hex/hexmodifyedit.h"
#include "ui_hexmodifyedit.h"

#include "app/ctipwin.h"

#include <QApplication>
#include <QScrollBar>

namespace {

constexpr int kColumns = 16;
const QColor kHighlight(120, 215, 240);

// Two hexadecimal digits.
bool isByteText(const QString& text)
{
    const auto isDigit = [](QChar c) {
        const QChar u = c.toUpper();
        return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'F');
    };
    return text.size() == 2 && isDigit(text.at(0)) && isDigit(text.at(1));
}

} // namespace

HexModifyEdit::HexModifyEdit(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui_HexModifyEdit)
{
    ui->setupUi(this);
    ui->infoTextEdit->setPlainText(
        tr("Note: Binary files are modified. Once modified, they are written directly to the file.\nThe undo "
           "operation is not supported. Double click on the table item below to begin modifying binary values."));
    connect(ui->dstTableWidget, &QTableWidget::itemClicked, this, &HexModifyEdit::on_dstItemClick);
    // Scrolling is tied one way: the source table follows the target table, not the reverse.
    connect(ui->dstTableWidget->verticalScrollBar(), &QScrollBar::valueChanged,
            ui->srcTableWidget->verticalScrollBar(), &QScrollBar::setValue);
    connect(ui->pushButton, &QPushButton::clicked, this, &HexModifyEdit::on_modify);
    connect(ui->pushButton_2, &QPushButton::clicked, this, &QDialog::reject);
}

HexModifyEdit::~HexModifyEdit() = default;

void HexModifyEdit::setHexCharList(int startColumn, QStringList& tokens)
{
    m_startColumn = startColumn;
    m_count = tokens.size();
    // Rounds up to whole rows: 5 tokens from column 14 give (5 + 14 + 15) / 16 = 2 rows, two
    // tokens ending the first row and three opening the second.
    const int rows = (m_count + startColumn + kColumns - 1) / kColumns;
    ui->srcTableWidget->setRowCount(rows);
    ui->dstTableWidget->setRowCount(rows);
    for (int i = 0; i < m_count; ++i) {
        const int at = startColumn + i;
        auto* source = new QTableWidgetItem(tokens.at(i));
        source->setFlags(Qt::ItemIsEnabled);
        ui->srcTableWidget->setItem(at / kColumns, at % kColumns, source);
        ui->dstTableWidget->setItem(at / kColumns, at % kColumns, new QTableWidgetItem(tokens.at(i)));
    }
    // Cells outside the selection cannot be edited.
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const int at = row * kColumns + column;
            if (at >= startColumn && at < startColumn + m_count)
                continue;
            QTableWidgetItem* cell = ui->dstTableWidget->item(row, column);
            if (!cell) {
                cell = new QTableWidgetItem();
                ui->dstTableWidget->setItem(row, column, cell);
            }
            cell->setFlags(Qt::ItemIsEnabled);
        }
    }
}

void HexModifyEdit::getNewModifyChars(QStringList& out)
{
    out = m_newTokens;
}

void HexModifyEdit::on_dstItemClick(QTableWidgetItem* item)
{
    // Positions outside the selection have no source item, so a click there leaves the highlight
    // where it was.
    QTableWidgetItem* source = ui->srcTableWidget->item(item->row(), item->column());
    if (!source)
        return;
    if (m_highlighted)
        m_highlighted->setBackground(Qt::white);
    source->setBackground(kHighlight);
    m_highlighted = source;
}

void HexModifyEdit::refuse(const QString& message)
{
    // The dialog stays open after a refusal, so the entries can be corrected and Modify pressed
    // again.
    QApplication::beep();
    ui->infoTextEdit->setPlainText(message);
    CTipWin::showTips(this, message, 3000, true);
}

void HexModifyEdit::on_modify()
{
    // Rebuilt on each attempt, since a refused one leaves the list filled only up to the bad cell.
    m_newTokens.clear();
    bool changed = false;
    for (int i = 0; i < m_count; ++i) {
        const int at = m_startColumn + i;
        const int row = at / kColumns;
        const int column = at % kColumns;
        // Both items exist at each position visited, because setHexCharList filled the same range.
        const QString before = ui->srcTableWidget->item(row, column)->text().trimmed();
        const QString after = ui->dstTableWidget->item(row, column)->text().trimmed();
        m_newTokens << after.toUpper();
        // Case is no change: 0a against 0A passes, and its token is still handed over in upper
        // case. An unchanged cell skips the byte check.
        if (before.compare(after, Qt::CaseInsensitive) == 0)
            continue;
        if (!isByteText(after)) {
            refuse(tr("Error: Item row %1 column %2 value is inlegal '%3' !").arg(row + 1).arg(column).arg(after));
            return;
        }
        changed = true;
    }
    if (changed)
        accept();
    else
        refuse(tr("No change, no need to modify !"));
}
