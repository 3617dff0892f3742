/*
 * Shows the suffix groups and records each edit as a pair of kind and text in m_changes, besides
 * announcing it through s_fresh. The destructor replays those pairs, in order, over the list it
 * reads from the store at that moment. Without an edit the store is left untouched.
 */
#include "compare/dir/filtersuffixwin.h"

#include "app/settingkeys.h"
#include "app/vlxsetting.h"
#include "ui_filtersuffixwin.h"

#include <QInputDialog>
#include <QMessageBox>

FilterSuffixWin::FilterSuffixWin(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui_FilterSuffixWinClass)
{
    ui->setupUi(this);
    VlxSetting::init();
    connect(ui->pushButton, &QPushButton::clicked, this, &FilterSuffixWin::on_add);
    connect(ui->pushButton_2, &QPushButton::clicked, this, &FilterSuffixWin::on_del);
    connect(ui->pushButton_3, &QPushButton::clicked, this, &QWidget::close);
}

FilterSuffixWin::~FilterSuffixWin()
{
    if (m_changed) {
        QStringList stored;
        VlxSetting::getKeyValueStringListFromDelay(FILTERSUFFIX_KEY, stored);
        for (const auto& change : m_changes) {
            // An add followed by a delete of the same text cancels out. removeOne takes out a
            // single occurrence and does nothing when the group is already gone from the store.
            if (change.first == 0)
                stored.append(change.second);
            else
                stored.removeOne(change.second);
        }
        VlxSetting::updataKeyValueStringListFromDelay(FILTERSUFFIX_KEY, stored);
    }
    VlxSetting::close();
    delete ui;
}

void FilterSuffixWin::setInitShowList(QStringList groups)
{
    ui->listWidget->addItems(groups);
}

void FilterSuffixWin::on_add()
{
    // The message below spells out 15 itself, so a new kMaxGroups needs a new text too.
    if (ui->listWidget->count() >= kMaxGroups) {
        QMessageBox::warning(this, tr("Exceed Max"), tr("Up to 15 items, please delete them first!"));
        return;
    }
    bool ok = false;
    const QString text = QInputDialog::getText(this, tr("input suffix"), tr("file suffix list:"), QLineEdit::Normal,
                                               QStringLiteral("c|cpp|h"), &ok)
                             .trimmed();
    if (!ok || text.isEmpty())
        return;
    ui->listWidget->addItem(text);
    m_changed = true;
    m_changes.append({0, text});
    emit s_fresh(0, text);
}

void FilterSuffixWin::on_del()
{
    QListWidgetItem* item = ui->listWidget->currentItem();
    if (!item)
        return;
    // The text is copied first because it goes with the item; deleting the item also takes its row
    // out of the list.
    const QString text = item->text();
    delete item;
    m_changed = true;
    m_changes.append({1, text});
    emit s_fresh(1, text);
}
