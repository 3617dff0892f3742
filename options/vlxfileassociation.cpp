/*
 * Shows file extensions as rows with a state and applies the pending ones through a
 * FileAssociation. Adding or deleting only marks a row; on_save() calls prepare() once, then add()
 * or remove() row by row, and records each success in the row's state. closeEvent() turns the
 * finished states into changes to the list file, which loadSet() reads when the window is made.
 * The number kept in column 0 drives all this, while the text in column 1 is only for the user.
 */
#include "options/vlxfileassociation.h"

#include "app/inifile.h"
#include "app/settingsfilewriter.h"
#include "options/xdgfileassociation.h"
#include "ui_vlxfileassociation.h"

#include <QCloseEvent>
#include <QInputDialog>
#include <QMessageBox>
#include <QTreeWidgetItem>

namespace {

constexpr int kStateRole = Qt::UserRole;

int stateOf(const QTreeWidgetItem* row)
{
    // A row whose state was never set reads as 0, which is no RowState. Rows from loadSet() are of
    // this kind, so on_save() and closeEvent() pass over them until they are marked.
    return row->data(0, kStateRole).toInt();
}

void setRow(QTreeWidgetItem* row, const QString& status, int state)
{
    row->setText(1, status);
    row->setData(0, kStateRole, state);
}

} // namespace

// A null association is replaced here, so m_association is set from the start and on_save() can
// use it unchecked.
VlxFileAssociation::VlxFileAssociation(QWidget* parent, std::unique_ptr<FileAssociation> association)
    : QWidget(parent)
    , ui(new Ui_VlxFileAssociationClass)
    , m_association(association ? std::move(association) : std::make_unique<XdgFileAssociation>())
{
    ui->setupUi(this);
    connect(ui->pushButton, &QPushButton::clicked, this, &VlxFileAssociation::on_add);
    connect(ui->pushButton_2, &QPushButton::clicked, this, &VlxFileAssociation::on_del);
    connect(ui->pushButton_3, &QPushButton::clicked, this, &VlxFileAssociation::on_save);
    connect(ui->clostBt, &QPushButton::clicked, this, &QWidget::close);
    loadSet();
}

// Defined here, where the types behind both unique_ptr members are complete; the header only
// declares them.
VlxFileAssociation::~VlxFileAssociation() = default;

QString VlxFileAssociation::listPath()
{
    return IniFile::userPath(QStringLiteral("vellox/fileAss"));
}

// Rows are appended without clearing the tree first, so this is meant for an empty tree, as in the
// constructor.
void VlxFileAssociation::loadSet()
{
    IniFile list(listPath());
    for (const QString& ext : list.childKeys())
        ui->treeWidget->addTopLevelItem(new QTreeWidgetItem({ext, tr("in effect")}));
}

void VlxFileAssociation::on_add()
{
    bool ok = false;
    const QString text = QInputDialog::getText(this, tr("Add New File Association"),
                                               tr("Please Input file extension (Multiple separated by :)"),
                                               QLineEdit::Normal, QStringLiteral("txt:cpp:h"), &ok);
    if (!ok || text.isEmpty())
        return;
    QStringList refused;
    // The input "txt: .cpp" splits into "txt" and " .cpp", which become ".txt" and ".cpp".
    for (QString part : text.split(QLatin1Char(':'))) {
        part = part.trimmed();
        if (!part.startsWith(QLatin1Char('.')))
            part.prepend(QLatin1Char('.'));
        // Only what a file name can end in, nothing a MIME glob would read otherwise.
        if (!FileAssociation::isValidExtension(part)) {
            refused << part;
            continue;
        }
        // An extension that already has a row reuses it. The comparison is case-sensitive, so ".H"
        // and ".h" get a row each.
        QTreeWidgetItem* found = nullptr;
        for (int i = 0; i < ui->treeWidget->topLevelItemCount() && !found; ++i)
            if (ui->treeWidget->topLevelItem(i)->text(0) == part)
                found = ui->treeWidget->topLevelItem(i);
        if (!found) {
            found = new QTreeWidgetItem({part, QString()});
            ui->treeWidget->addTopLevelItem(found);
        } else if (stateOf(found) == ToAdd) {
            continue;
        }
        // Existing rows in another state come here too: one marked for deletion, or already in
        // effect, becomes ToAdd and is handed to add() at the next on_save().
        setRow(found, tr("New Add"), ToAdd);
    }
    if (!refused.isEmpty())
        QMessageBox::warning(this, tr("Error"),
                             tr("Not added: %1. An extension is \".\" followed by letters, digits, \"_\", \"+\" or "
                                "\"-\".")
                                 .arg(refused.join(QStringLiteral(", "))));
}

void VlxFileAssociation::on_del()
{
    if (QTreeWidgetItem* row = ui->treeWidget->currentItem())
        setRow(row, tr("Will Delete"), ToDelete);
}

void VlxFileAssociation::on_save()
{
    QString reason;
    // When this fails no row has been touched, so the marks stay and Apply can be tried again.
    if (!m_association->prepare(&reason)) {
        QMessageBox::warning(this, tr("Notice"), tr("Nothing was applied: %1").arg(reason), QMessageBox::Ok);
        return;
    }
    for (int i = 0; i < ui->treeWidget->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = ui->treeWidget->topLevelItem(i);
        const QString ext = row->text(0);
        QString error;
        if (stateOf(row) == ToAdd) {
            if (m_association->add(ext, &error)) {
                setRow(row, tr("in effect"), Added);
                m_changed = true;
            } else {
                // Only the text changes. The state stays ToAdd, so the next on_save() tries this
                // row again; a failed removal below works the same way.
                row->setText(1, tr("add failed !"));
                row->setToolTip(1, error);
            }
        } else if (stateOf(row) == ToDelete) {
            if (m_association->remove(ext, &error)) {
                setRow(row, tr("Already Delete"), Deleted);
                m_changed = true;
            } else {
                row->setText(1, tr("Delete Failed"));
                row->setToolTip(1, error);
            }
        }
    }
}

void VlxFileAssociation::closeEvent(QCloseEvent* event)
{
    if (m_changed) {
        // Only finished rows are collected; a row that is still pending at this point is passed
        // over. The value 1 is a filler, since loadSet() reads the keys alone.
        QVariantMap added;
        QStringList removed;
        for (int i = 0; i < ui->treeWidget->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = ui->treeWidget->topLevelItem(i);
            if (stateOf(row) == Added)
                added.insert(row->text(0), 1);
            else if (stateOf(row) == Deleted)
                removed << row->text(0);
        }
        // m_changed is cleared only after a successful write, so closing the window again repeats
        // a failed one. The window closes in either case.
        QString error;
        if (!SettingsFileWriter::replaceEntries(listPath(), added, &error, removed))
            QMessageBox::warning(this, tr("Error"), tr("The list of associations was not stored: %1").arg(error));
        else
            m_changed = false;
    }
    event->accept();
}
