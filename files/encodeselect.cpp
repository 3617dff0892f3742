/*
 * Fills a tree with one row per encoding and ends the dialog with a number made from the chosen
 * row. Each row carries its CODE_ID as item data, which both the preselection and the result read,
 * so the visible texts can change freely. The rows must exist before the constructor looks for the
 * one to preselect.
 */
#include "files/encodeselect.h"

#include "files/encode.h"
#include "ui_encodeselect.h"

#include <QHeaderView>

EncodeSelect::EncodeSelect(QWidget* parent, int code)
    : QDialog(parent)
    , ui(new Ui_EncodeSelectClass)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->treeWidget->setAlternatingRowColors(true);
    ui->treeWidget->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    connect(ui->treeWidget, &QTreeWidget::itemDoubleClicked, this, &EncodeSelect::on_itemDoubleClick);
    initEncodeList();

    // A code that has no row, such as TSCII, selects nothing here.
    if (code != -1) {
        for (QTreeWidgetItem* item : qAsConst(m_items)) {
            if (item->data(1, Qt::UserRole).toInt() == code) {
                ui->treeWidget->setCurrentItem(item);
                break;
            }
        }
    }
}

// Defined here because unique_ptr needs the complete Ui_EncodeSelectClass to delete it.
EncodeSelect::~EncodeSelect() = default;

void EncodeSelect::initEncodeList()
{
    struct Row {
        const char* name;
        CODE_ID code;
        bool comment;
    };
    static const Row rows[] = {
        {"GBK", GBK, true},
        {"UTF8", UTF8_NOBOM, false},
        {"UTF8-BOM", UTF8_BOM, false},
        {"UTF16-BE", UNICODE_BE, false},
        {"UTF16-LE", UNICODE_LE, false},
        {"Big5", BIG5, true},
        {"KOI8-R", KOI8_R, true},
        {"EUC-KR", EUC_KR, true},
        {"EUC-JP", EUC_JP, true},
        {"Shift-JIS", SHIFT_JIS, true},
        {"WINDOWS1250", WINDOWS_1250, true},
        {"IBM866", IBM_866, true},
    };
    for (const Row& row : rows) {
        // The tree owns the item; m_items only points to it.
        auto* item = new QTreeWidgetItem(ui->treeWidget);
        item->setText(0, QString::fromLatin1(row.name));
        if (row.comment)
            item->setText(1, Encode::getCodeCommentNameById(row.code));
        item->setData(1, Qt::UserRole, int(row.code));
        m_items.append(item);
    }
}

void EncodeSelect::on_ok()
{
    QTreeWidgetItem* item = ui->treeWidget->currentItem();
    // UTF8 (0) gives 1 and GBK (4) gives 5, so no choice collides with QDialog::Rejected, which is
    // 0.
    done(item ? item->data(1, Qt::UserRole).toInt() + 1 : -1);
}

void EncodeSelect::on_cancel()
{
    done(-1);
}

void EncodeSelect::on_itemDoubleClick(QTreeWidgetItem* item, int)
{
    done(item->data(1, Qt::UserRole).toInt() + 1);
}
