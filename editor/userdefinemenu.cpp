/*
 * Lets the user build an ordered menu from a fixed set of items. The left list offers each item
 * that has a text, the right list holds the chosen ones, and m_ids mirrors the right list row by
 * row. Whatever changes the right list must change m_ids in the same step, because Ok writes m_ids
 * and not the rows. Adding, deleting, moving and resetting stay inside the dialog until then, so
 * Cancel drops them.
 */
#include "editor/userdefinemenu.h"

#include "app/ctipwin.h"
#include "app/widgethelpers.h"
#include "options/userdefinemenudata.h"
#include "ui_userdefinemenu.h"

#include <QCoreApplication>
#include <QStyle>

// Id 1 is the separator and may repeat. Id 12 has no text in kItems and adds no row, so "1:12:13"
// shows a separator followed directly by item 13.
const char* const UserDefineMenu::DEFAULT_ORDER = "2:3:1:4:5:6:1:7:1:8:1:9:1:12:13:14:15:1:17";

namespace {

constexpr int kSeparator = 1;
// Also sizes kItems, so a new item needs both a larger value here and a text at its index.
constexpr int kLastId = 17;
constexpr int kTipMs = 3000;

// Item texts by id; null for the ids without an item.
const char* const kItems[kLastId + 1] = {
    nullptr,
    QT_TRANSLATE_NOOP("UserDefineMenu", "Insert menu separator line"),
    QT_TRANSLATE_NOOP("UserDefineMenu", "Show File in Explorer"),
    QT_TRANSLATE_NOOP("UserDefineMenu", "mark with color"),
    QT_TRANSLATE_NOOP("UserDefineMenu", "Display blank chars"),
    QT_TRANSLATE_NOOP("UserDefineMenu", "Display Non Prints chars"),
    QT_TRANSLATE_NOOP("UserDefineMenu", "Space replacement tab"),
    QT_TRANSLATE_NOOP("UserDefineMenu", "Wrap by word or char"),
    QT_TRANSLATE_NOOP("UserDefineMenu", "Insert Date"),
    QT_TRANSLATE_NOOP("UserDefineMenu", "ClearAll BookMark"),
    QT_TRANSLATE_NOOP("UserDefineMenu", "Add Del Comment"),
    nullptr,
    nullptr,
    QT_TRANSLATE_NOOP("UserDefineMenu", "Text to Html"),
    QT_TRANSLATE_NOOP("UserDefineMenu", "Word Count"),
    QT_TRANSLATE_NOOP("UserDefineMenu", "Select Line or output to file"),
    QT_TRANSLATE_NOOP("UserDefineMenu", "Fold or unfold hierarchy"),
    QT_TRANSLATE_NOOP("UserDefineMenu", "show tarnis console"),
};

// The id must have a text in kItems; the callers check that. QT_TRANSLATE_NOOP only marks the
// texts, so the translation happens here. The id travels in UserRole, and the list that receives
// the row takes ownership of it.
QListWidgetItem* newRow(int id)
{
    auto* row = new QListWidgetItem(QCoreApplication::translate("UserDefineMenu", kItems[id]));
    row->setData(Qt::UserRole, id);
    return row;
}

} // namespace

UserDefineMenu::UserDefineMenu(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui_UserDefineMenuClass)
{
    ui->setupUi(this);
    ui->addToolButton->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    ui->delToolButton->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    ui->upToolButton->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    ui->downToolButton->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    m_ids.reserve(kLastId + 1);
    connect(ui->addToolButton, &QToolButton::clicked, this, &UserDefineMenu::on_add);
    connect(ui->delToolButton, &QToolButton::clicked, this, &UserDefineMenu::on_del);
    connect(ui->upToolButton, &QToolButton::clicked, this, &UserDefineMenu::on_up);
    connect(ui->downToolButton, &QToolButton::clicked, this, &UserDefineMenu::on_down);
    connect(ui->okBt, &QPushButton::clicked, this, &UserDefineMenu::on_ok);
    connect(ui->cancelBt, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->retsetBt, &QPushButton::clicked, this, &UserDefineMenu::on_reset);
    init();
}

// Defined here because the header only declares the form class, and unique_ptr needs the full type
// to delete it.
UserDefineMenu::~UserDefineMenu() = default;

// Appends without clearing, so it expects both lists to be empty, as they are when the constructor
// calls it.
void UserDefineMenu::init()
{
    for (int id = 1; id <= kLastId; ++id)
        if (kItems[id])
            ui->allFunListWidget->addItem(newRow(id));
    const QString stored = UserDefineMenuData::getRightMenuSet();
    addOrder(stored.isEmpty() ? QString::fromLatin1(DEFAULT_ORDER) : stored);
}

// Parts that are no number are skipped, and addItem() drops ids without a text: "2:x:1:11" gives
// the rows 2 and 1.
void UserDefineMenu::addOrder(const QString& order)
{
    for (const QString& part : order.split(QLatin1Char(':'))) {
        bool isNumber = false;
        const int id = part.toInt(&isNumber);
        if (isNumber && id >= 0 && id <= kLastId)
            addItem(id);
    }
}

void UserDefineMenu::addItem(int id)
{
    if (id < 0 || id > kLastId || !kItems[id])
        return;
    ui->selectListWidget->addItem(newRow(id));
    m_ids.append(id);
}

// Choosing an item that is already on the right selects its row instead of adding it twice.
// Separators skip that search and are added each time.
void UserDefineMenu::on_add()
{
    const QListWidgetItem* current = ui->allFunListWidget->currentItem();
    if (!current) {
        CTipWin::showTipsLeftCornor(this, tr("Please select an left item !"), kTipMs);
        return;
    }
    const int id = current->data(Qt::UserRole).toInt();
    const int chosen = id == kSeparator ? -1 : m_ids.indexOf(id);
    if (chosen >= 0)
        ui->selectListWidget->setCurrentRow(chosen);
    else
        addItem(id);
}

void UserDefineMenu::on_del()
{
    const int row = ui->selectListWidget->currentRow();
    if (!ui->selectListWidget->currentItem()) {
        CTipWin::showTipsLeftCornor(this, tr("Please select an right item !"), kTipMs);
        return;
    }
    // Separators share one id, so theirs is found by row: with ids 2, 1, 3, 1, deleting row 3 must
    // drop the last entry, not the first 1.
    const int id = ui->selectListWidget->currentItem()->data(Qt::UserRole).toInt();
    // Every other id is chosen once, so its first entry is its row's.
    const int at = id == kSeparator ? row : m_ids.indexOf(id);
    if (at >= 0 && at < m_ids.size())
        m_ids.removeAt(at);
    // takeItem() hands the row over to the caller, so it has to be deleted here.
    delete ui->selectListWidget->takeItem(row);
}

void UserDefineMenu::moveCurrent(int by)
{
    // Read before the move, which may change the current row. The swap relies on the helper
    // returning true only when row + by exists.
    const int row = ui->selectListWidget->currentRow();
    if (moveCurrentListRow(ui->selectListWidget, by))
        std::swap(m_ids[row], m_ids[row + by]);
}

void UserDefineMenu::on_up()
{
    moveCurrent(-1);
}

void UserDefineMenu::on_down()
{
    moveCurrent(1);
}

// Rows 2, separator and 3 are stored as "2:1:3". With no rows the string is empty, which init()
// answers with the default order.
void UserDefineMenu::on_ok()
{
    QStringList parts;
    for (int id : m_ids)
        parts << QString::number(id);
    QString order = parts.join(QLatin1Char(':'));
    UserDefineMenuData::setRightMenuSet(order);
    accept();
}

// Refills the dialog only; the stored order stays until Ok is pressed.
void UserDefineMenu::on_reset()
{
    m_ids.clear();
    ui->selectListWidget->clear();
    addOrder(QString::fromLatin1(DEFAULT_ORDER));
}
