/*
 * Shows two lists: the loaded plug-ins, copied from the records at construction, and a catalogue
 * parsed from a file in the plug-in folder. readCatalogueFile passes the bytes to
 * getPluginListByJsonFile, which fills the catalogue member and has initTables sort it and build
 * the rows. Each row stores its index into that sorted list, which a click uses to find the
 * description. Search results are raw pointers to tree rows, so on_refresh drops them together
 * with the rows.
 */
#include "plugins/vlxpluginmanager.h"

#include "app/vlxsetting.h"
#include "app/widgethelpers.h"
#include "langs/styleset.h"
#include "plugins/pluginfolder.h"
#include "ui_vlxpluginmanager.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QFile>
#include <QMenu>
#include <algorithm>

namespace {

// Smaller files hold no catalogue worth reading.
constexpr qint64 MIN_CATALOGUE_BYTES = 200;
// Position of the download address in the rows initTables builds: name, version, author, download.
constexpr int DOWNLOAD_COLUMN = 3;

} // namespace

VlxPluginManager::VlxPluginManager(const QList<vlx_proc_data>& records, QWidget* parent)
    : QMainWindow(parent)
    , ui(new Ui_VlxPluginManagerClass)
{
    ui->setupUi(this);
    VlxSetting::init();
    // Needs setupUi first, because reading the catalogue writes to the form's widgets and the
    // status bar.
    readCatalogueFile();

    ui->tabWidget->setCurrentIndex(0);
    connect(ui->pluginTreeWidget, &QTreeWidget::itemClicked, this, &VlxPluginManager::on_itemChanged);
    ui->installedTree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    init(records);
    connect(ui->pluginTreeWidget, &QTreeWidget::itemPressed, this, &VlxPluginManager::on_itemClicked);
    connect(ui->pushButton_3, &QPushButton::clicked, this, &VlxPluginManager::on_search);
    connect(ui->pluginDir, &QPushButton::clicked, this, &VlxPluginManager::on_openPluginDir);
    connect(ui->refreshBt, &QPushButton::clicked, this, &VlxPluginManager::on_refresh);
    connect(ui->closeBt, &QPushButton::clicked, this, &QWidget::close);

    // The form's blue links are hard to read on a dark skin.
    if (StyleSet::isCurrentDeepStyle())
        ui->webLabel->setText(ui->webLabel->text().replace(QStringLiteral("0000ff"), QStringLiteral("ff9500")));
    ui->webLabel->setOpenExternalLinks(true);
}

VlxPluginManager::~VlxPluginManager()
{
    // Pairs with the init() call in the constructor.
    VlxSetting::close();
}

void VlxPluginManager::readCatalogueFile()
{
    QFile file(pluginFolderPath() + QStringLiteral("/pluginlist.json"));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    // A file of exactly 200 bytes is still ignored; 201 is the least that gets parsed.
    if (bytes.size() > MIN_CATALOGUE_BYTES)
        getPluginListByJsonFile(bytes);
}

bool VlxPluginManager::getPluginListByJsonFile(const QByteArray& bytes)
{
    switch (readPluginCatalogue(bytes, catalogue)) {
    case CatalogueRead::NotJson:
        ui->descTextEdit->appendPlainText(tr("plugin list json format error !"));
        return false;
    case CatalogueRead::Ignored:
        return false;
    case CatalogueRead::Taken:
        break;
    }
    // Reached only for a catalogue that was taken. An empty one shows a total of 0 and still
    // returns true, though initTables then leaves the tree untouched.
    statusBar()->showMessage(tr("There are currently a total of %1 plugins .").arg(catalogue.size()));
    initTables(catalogue);
    return true;
}

void VlxPluginManager::initTables(QList<OnePluginMsgSt_>& entries)
{
    if (entries.isEmpty())
        return;
    // By code unit, so capitals come first.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const OnePluginMsgSt_& a, const OnePluginMsgSt_& b) { return a.displayName < b.displayName; });
    ui->pluginTreeWidget->clear();
    for (int i = 0; i < entries.size(); ++i) {
        const OnePluginMsgSt_& entry = entries.at(i);
        auto* row = new QTreeWidgetItem(ui->pluginTreeWidget,
                                        {entry.displayName, entry.version, entry.author, entry.download});
        // The index is valid only because the list was sorted in place first; reordering entries
        // after this would make rows show another plug-in's description.
        row->setData(0, Qt::UserRole, i);
    }
}

void VlxPluginManager::init(const QList<vlx_proc_data>& records)
{
    ui->installedTree->clear();
    for (const vlx_proc_data& record : records)
        new QTreeWidgetItem(ui->installedTree, {record.name, record.version});
}

// Despite its name this runs on a click, and on_itemClicked runs on the press before it.
void VlxPluginManager::on_itemChanged(QTreeWidgetItem* item, int)
{
    const int index = item->data(0, Qt::UserRole).toInt();
    if (index < 0 || index >= catalogue.size())
        return;
    const OnePluginMsgSt_& entry = catalogue.at(index);
    // The two-argument arg() replaces both markers in one pass, so a "%2" inside the homepage text
    // stays as it is.
    ui->descTextEdit->setPlainText(tr("homepage: %1\n%2").arg(entry.homepage, entry.description));
}

void VlxPluginManager::on_itemClicked(QTreeWidgetItem*, int)
{
    // The signal carries no button, so the current state is asked for. If the button is already up
    // again, the press counts as a right click and opens the menu.
    const Qt::MouseButtons buttons = QApplication::mouseButtons();
    if ((buttons & Qt::RightButton) || buttons == Qt::NoButton) {
        // Built on first use and then reused; the window owns it. Its action reads the current row
        // when triggered, not when the menu was made.
        if (!copyMenu) {
            copyMenu = new QMenu(this);
            copyMenu->addAction(tr("Copy Download Addr"), this, [this] {
                if (QTreeWidgetItem* current = ui->pluginTreeWidget->currentItem())
                    QApplication::clipboard()->setText(current->text(DOWNLOAD_COLUMN));
            });
        }
        // popup() returns at once, so the copy happens later from the event loop.
        copyMenu->popup(QCursor::pos());
        return;
    }
    if (QTreeWidgetItem* current = ui->pluginTreeWidget->currentItem())
        statusBar()->showMessage(current->text(DOWNLOAD_COLUMN));
}

void VlxPluginManager::on_search()
{
    const QString text = ui->lineEdit->text();
    if (text.isEmpty())
        return;
    // New text starts a new search over the name column, ignoring case; the same text again steps
    // through the matches already found. With three matches, repeated searches select rows 0, 1, 2
    // and then 0 again.
    if (text != lastSearchText) {
        lastSearchText = text;
        searchPos = 0;
        foundItems = ui->pluginTreeWidget->findItems(text, Qt::MatchContains, 0);
        if (!foundItems.isEmpty())
            ui->pluginTreeWidget->setCurrentItem(foundItems.first());
        // The first match is already selected, so the next step starts at index 1. With a single
        // match, repeats therefore fall outside the list and leave the selection alone.
        ++searchPos;
        return;
    }
    if (searchPos < foundItems.size()) {
        ui->pluginTreeWidget->setCurrentItem(foundItems.at(searchPos));
        if (++searchPos == foundItems.size())
            searchPos = 0;
    }
}

void VlxPluginManager::on_openPluginDir()
{
    showFileInExplorer(pluginFolderPath());
}

void VlxPluginManager::on_refresh()
{
    catalogue.clear();
    // These pointers would dangle once the tree is cleared below. Emptying lastSearchText as well
    // makes the same text search the new rows instead of stepping through old results.
    foundItems.clear();
    lastSearchText.clear();
    searchPos = 0;
    ui->pluginTreeWidget->clear();
    ui->descTextEdit->clear();
    statusBar()->clearMessage();
    // If the file is gone or too small, this returns early and the tree stays empty.
    readCatalogueFile();
}
