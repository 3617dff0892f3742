/*
 * Lets the user move extensions between a custom list and the selected file-type group. Selecting
 * a group fills its list from DocTypeData; the add and remove buttons move one row across and
 * write the changed groups straight back to DocTypeData. The settings are written later, by
 * save(), which the destructor calls. Extensions typed into the dialog go to the custom list only
 * and join a group when added from there.
 */
#include "options/doctypelistview.h"

#include "app/settingkeys.h"
#include "app/vlxsetting.h"
#include "files/doctypedata.h"
#include "options/doctypegroups.h"
#include "ui_doctypelistview.h"

#include <QCursor>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>

// The position of a name is the index of its group in DocTypeData::extBindFileType(), so a name
// inserted or moved here would stand for another group's extensions.
QStringList DocTypeListView::s_supportFileExt = {
    QStringLiteral("common"),         QStringLiteral("ms int/inf"),     QStringLiteral("c,c++,objc,go"),
    QStringLiteral("java,c#,pascal"), QStringLiteral("web script"),     QStringLiteral("public script"),
    QStringLiteral("property script"), QStringLiteral("fortran,Tex,SQL"), QStringLiteral("misc"),
    QStringLiteral("Qt"),             QStringLiteral("customize")};

DocTypeListView::DocTypeListView(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui_DocTypeListView)
{
    ui->setupUi(this);
    // Comes before any slot can run, since they all work on the groups held by DocTypeData.
    DocTypeData::initSupportFileTypes();
    ui->extListWidget->addItems(s_supportFileExt);

    setContextMenuPolicy(Qt::CustomContextMenu);
    m_menu = new QMenu(this);
    m_menu->addAction(tr("add Custom extension"), this, &DocTypeListView::slot_addCustomType);

    connect(ui->extListWidget, &QListWidget::currentRowChanged, this, &DocTypeListView::slot_curRowChanged);
    connect(this, &QWidget::customContextMenuRequested, this, &DocTypeListView::slot_customContextMenuRequested);
    connect(ui->addToolButton, &QToolButton::clicked, this, &DocTypeListView::slot_add);
    connect(ui->subToolButton, &QToolButton::clicked, this, &DocTypeListView::slot_sub);
    connect(ui->customListWidget, &QListWidget::itemClicked, this, &DocTypeListView::slot_customListItemClicked);
    connect(ui->typListWidget, &QListWidget::itemClicked, this, &DocTypeListView::slot_typListItemClicked);
}

DocTypeListView::~DocTypeListView()
{
    save();
}

void DocTypeListView::save()
{
    // Nothing is written unless a group was changed since the last save.
    if (!m_changed)
        return;
    VlxSetting::updataKeyValueFromDelaySets(TYPELIST_KEY, DocTypeData::extBindFileType().join(QLatin1Char('|')));
    m_changed = false;
}

void DocTypeListView::slot_curRowChanged(int row)
{
    ui->typListWidget->clear();
    const QStringList groups = DocTypeData::extBindFileType();
    // The row is -1 when no group is selected. An empty group is skipped because splitting it
    // would add one blank row.
    if (row >= 0 && row < groups.size() && !groups.at(row).isEmpty())
        ui->typListWidget->addItems(groups.at(row).split(QLatin1Char(':')));
}

void DocTypeListView::slot_customContextMenuRequested(const QPoint&)
{
    // The cursor gives screen coordinates, which popup needs; the position passed by the signal is
    // relative to the widget.
    m_menu->popup(QCursor::pos());
}

void DocTypeListView::slot_addCustomType()
{
    bool ok = false;
    const QString text = QInputDialog::getText(this, tr("input file ext()"), tr("ext (Split With :)"),
                                               QLineEdit::Normal, QStringLiteral(".h:.cpp"), &ok,
                                               Qt::WindowCloseButtonHint);
    if (!ok || text.isEmpty())
        return;
    // Collects the parts left out, so the valid ones are still added and the rest are named in a
    // single message.
    QStringList refused;
    ui->customListWidget->addItems(DocTypeGroups::parseCustomExts(text, &refused));
    // They would break the stored table, which "|" and ":" divide.
    if (!refused.isEmpty())
        QMessageBox::warning(this, tr("Error"),
                             tr("Not added: %1. A file extension may not hold \"|\" or a blank.")
                                 .arg(refused.join(QStringLiteral(", "))));
}

void DocTypeListView::slot_add()
{
    const int row = ui->customListWidget->currentRow();
    if (!ui->customListWidget->currentItem())
        return;
    // takeItem gives up ownership and addItem passes it to the other list, so the item is neither
    // copied nor deleted.
    QListWidgetItem* item = ui->customListWidget->takeItem(row);
    ui->typListWidget->addItem(item);
    const QString ext = item->text();

    QStringList groups = DocTypeData::extBindFileType();
    const int group = ui->extListWidget->currentRow();
    if (group < 0 || group >= groups.size())
        return;
    // Appended at the end, just as addItem did in the list: slot_sub relies on row n of the list
    // being item n of the group.
    groups[group] = DocTypeGroups::appendExt(groups.at(group), ext);
    DocTypeData::setExtBindFileType(groups);
    if (!ext.isEmpty()) {
        // The set of supported extensions is given the name without its leading dot: ".cpp" goes
        // in as "cpp".
        DocTypeData::addSupportExt(ext.mid(1));
        m_changed = true;
    }
}

void DocTypeListView::slot_sub()
{
    // Read before takeItem, which changes the current row; the same number later picks the item to
    // remove from the group.
    const int row = ui->typListWidget->currentRow();
    if (!ui->typListWidget->currentItem())
        return;
    QListWidgetItem* item = ui->typListWidget->takeItem(row);
    ui->customListWidget->addItem(item);
    const QString ext = item->text();

    QStringList groups = DocTypeData::extBindFileType();
    const int group = ui->extListWidget->currentRow();
    if (group < 0 || group >= groups.size())
        return;
    // The rows of the list are the group's items in order: exactly the one selected goes.
    groups[group] = DocTypeGroups::removeExtAt(groups.at(group), row);
    // The reduced groups are stored first, and the same list is then searched for another use of
    // the extension. If ".h" stood in two groups and leaves one, it stays supported.
    DocTypeData::setExtBindFileType(groups);
    if (!ext.isEmpty()) {
        // Still supported while another group lists it, as after a restart.
        if (!DocTypeGroups::holdsExt(groups, ext))
            DocTypeData::removeSupportExt(ext.mid(1));
        m_changed = true;
    }
}

void DocTypeListView::slot_customListItemClicked(QListWidgetItem*)
{
    // Clicking a custom row leaves only adding possible, and clicking a row of the group only
    // removing, so the enabled button matches the list clicked last.
    ui->subToolButton->setEnabled(false);
    ui->addToolButton->setEnabled(true);
}

void DocTypeListView::slot_typListItemClicked(QListWidgetItem*)
{
    ui->subToolButton->setEnabled(true);
    ui->addToolButton->setEnabled(false);
}
