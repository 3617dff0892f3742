/*
 * Builds the command table from built-in defaults, lays the user's stored keys over it and lets
 * the manager window edit single keys. An edit runs in a fixed order: the dialog records a
 * sequence, both tables and the main window's menu entries are searched for a conflict, the change
 * is stored or handed to the host, and only then does the cell change. The row number ties the
 * parts together, being at once the index in shortCutTable, the row in the view and the id given
 * to the host. The table and its name map are static and shared by the whole process, so they must
 * be built before a lookup can find a key.
 */
#include "options/shortcutkeymgr.h"

#include "app/diskwriter.h"
#include "app/inifile.h"
#include "app/settingsfilewriter.h"
#include "app/vlxhost.h"
#include "langs/styleset.h"
#include "options/shortcutkeyeditwin.h"
#include "qsciscintillaext.h"
#include "ui_shortcutkeymgr.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QtGlobal>

// Empty until initShortcutKeysMap fills it; from then on rows change their key but not their
// place.
QVector<ShortcutKeySt> shortCutTable;
QMap<QString, int>* ShortcutKeyMgr::s_shortcutKeysMap = nullptr;

namespace {

const char SHORTCUT_FILE[] = "vellox/shortcuttab";
const char COMPONENT_STORE[] = "vellox/scishortcut";

// Plain pointers, so the array needs no running application. The name is the untranslated source
// text, and an empty seq means the command starts without a shortcut.
struct DefaultRow {
    const char* name;
    const char* key;
    const char* seq;
    bool canModify;
};

// Rows 0 to 26; the fold and unfold rows follow a pattern and are made in a loop.
const DefaultRow kRows[] = {
    {QT_TRANSLATE_NOOP("ShortcutKeyMgr", "New File"), "newfile", "Ctrl+N", true},
    {QT_TRANSLATE_NOOP("ShortcutKeyMgr", "Open File"), "openfile", "Ctrl+O", true},
    {QT_TRANSLATE_NOOP("ShortcutKeyMgr", "Save File"), "savefile", "Ctrl+S", false},
    {QT_TRANSLATE_NOOP("ShortcutKeyMgr", "Save All File"), "saveall", "", true},
    {QT_TRANSLATE_NOOP("ShortcutKeyMgr", "Close"), "close", "Ctrl+W", true},
    {QT_TRANSLATE_NOOP("ShortcutKeyMgr", "Close All"), "closeall", "Ctrl+Shift+W", true},
    {QT_TRANSLATE_NOOP("ShortcutKeyMgr", "Find"), "find", "Ctrl+F", false},
    {QT_TRANSLATE_NOOP("ShortcutKeyMgr", "Replace"), "replace", "Ctrl+H", true},
    {QT_TRANSLATE_NOOP("ShortcutKeyMgr", "Dir Find"), "dirfind", "Ctrl+Shift+D", true},
    {QT_TRANSLATE_NOOP("ShortcutKeyMgr", "Mark"), "mark", "", true},
    {QT_TRANSLATE_NOOP("ShortcutKeyMgr", "word highlight(F8)"), "wordlight", "F8", true},
    {QT_TRANSLATE_NOOP("ShortcutKeyMgr", "clear all highlight(F7)"), "clearwordlight", "F7", true},
    {QT_TRANSLATE_NOOP("ShortcutKeyMgr", "Zoom In"), "zoomin", "", true},
    {QT_TRANSLATE_NOOP("ShortcutKeyMgr", "Zoom Out"), "zoomout", "", true},
    {QT_TRANSLATE_NOOP("ShortcutKeyMgr", "Word Wrap"), "wordwrap", "", true},
    {QT_TRANSLATE_NOOP("ShortcutKeyMgr", "Show Blank"), "showblank", "", true},
    {QT_TRANSLATE_NOOP("ShortcutKeyMgr", "Indent Guide"), "indentguide", "", true},
    {QT_TRANSLATE_NOOP("ShortcutKeyMgr", "Pre Hex Page"), "prepage", "", true},
    {QT_TRANSLATE_NOOP("ShortcutKeyMgr", "Next Hex Page"), "nextpage", "", true},
    {QT_TRANSLATE_NOOP("ShortcutKeyMgr", "Goto Hex Page"), "goto", "Ctrl+G", true},
    {QT_TRANSLATE_NOOP("ShortcutKeyMgr", "File Compare"), "filecmp", "", true},
    {QT_TRANSLATE_NOOP("ShortcutKeyMgr", "Dir Compare"), "dircmp", "", true},
    {QT_TRANSLATE_NOOP("ShortcutKeyMgr", "Bin Compare"), "bincmp", "", true},
    {QT_TRANSLATE_NOOP("ShortcutKeyMgr", "reload file"), "reloadfile", "F5", true},
    {QT_TRANSLATE_NOOP("ShortcutKeyMgr", "Add/Del Line Comment"), "linecom", "Ctrl+Q", true},
    {QT_TRANSLATE_NOOP("ShortcutKeyMgr", "Add Block Comment"), "bkcom", "Ctrl+K", true},
    {QT_TRANSLATE_NOOP("ShortcutKeyMgr", "Del Block Comment"), "cbkcom", "Ctrl+Shift+K", true},
};

// The context must equal the one in the QT_TRANSLATE_NOOP marks, or the lookup finds no
// translation and gives the source text back.
QString translated(const char* text)
{
    return QCoreApplication::translate("ShortcutKeyMgr", text);
}

QString storePath(const char* organisation)
{
    return IniFile::userPath(organisation);
}

// A text the parser could not read gives Qt::Key_unknown.
bool isSequenceText(const QKeySequence& seq)
{
    // Each chord is a key combined with modifier bits, which are masked off so that the key alone
    // is compared. An empty sequence has no chords and passes, so an empty stored text can clear a
    // default key.
    for (int i = 0; i < seq.count(); ++i)
        if ((seq[i] & ~Qt::KeyboardModifierMask) == Qt::Key_unknown)
            return false;
    return true;
}

bool storeEntry(const QString& key, const QString& value, QString* error)
{
    return SettingsFileWriter::replaceEntries(storePath(SHORTCUT_FILE), {{key, value}}, error);
}

} // namespace

ShortcutKeySt::ShortcutKeySt(QString name, QString key, QString seqText, bool canModify)
    : key(std::move(key))
    , name(std::move(name))
    , keySeq(QKeySequence::fromString(seqText, QKeySequence::NativeText))
    , canModify(canModify)
{
}

namespace {

const char* const kLightHeaderSheet =
    "QHeaderView::section{border-top:0px solid #E5E5E5;border-left:0px solid #E5E5E5;border-right:0.5px solid "
    "#E5E5E5;border-bottom: 0.5px solid #E5E5E5;background-color:white;padding:4px;}";
// The item carries the component's command id under this role, so an edit names the command by its
// id and not by its row.
constexpr int kCommandIdRole = Qt::UserRole;

// The one text form for cells, comparisons and messages. Conflicts are found by comparing strings,
// so a key written in another form, such as the native one, could be missed.
QString portable(const QKeySequence& seq)
{
    return seq.toString(QKeySequence::PortableText);
}

// Drops just the edit flag; the cell can still be selected and double-clicked.
QTableWidgetItem* fixedItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

} // namespace

ShortcutKeyMgr::ShortcutKeyMgr(QWidget* parent)
    : QMainWindow(parent)
    , ui(new Ui_ShortcutKeyMgrClass)
{
    ui->setupUi(this);
    // Has to come before the rows are shown. If the table was already built elsewhere in the
    // process, this returns at once and the window shows the current keys.
    initShortcutKeysMap();
    initVlxShortcutTable();
    mainWin = parent;
    initQscintShortcutTable();
    // A double click on any filled cell starts an edit, since the slots take just the row from the
    // item.
    connect(ui->tableWidget, &QTableWidget::itemDoubleClicked, this, &ShortcutKeyMgr::slot_edit);
    connect(ui->qscintTableWidget, &QTableWidget::itemDoubleClicked, this, &ShortcutKeyMgr::on_qsciEdit);
    connect(ui->pushButton, &QPushButton::clicked, this, &ShortcutKeyMgr::on_reset);
    connect(ui->pushButton_2, &QPushButton::clicked, this, &QWidget::close);
    for (QTableWidget* table : {ui->tableWidget, ui->qscintTableWidget}) {
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        // The sheet paints the headers white, so it is kept away from the deep style.
        if (!StyleSet::isCurrentDeepStyle()) {
            table->horizontalHeader()->setStyleSheet(kLightHeaderSheet);
            table->verticalHeader()->setStyleSheet(kLightHeaderSheet);
        }
    }
}

ShortcutKeyMgr::~ShortcutKeyMgr() = default;

void ShortcutKeyMgr::initVlxShortcutTable()
{
    QTableWidget* table = ui->tableWidget;
    // View row i shows table entry i, and slot_edit turns the clicked row straight back into an
    // index. Sorting or filtering the view would make edits reach the wrong command.
    for (int i = 0; i < shortCutTable.size(); ++i) {
        const ShortcutKeySt& row = shortCutTable.at(i);
        table->insertRow(i);
        table->setItem(i, 0, fixedItem(row.name));
        table->setItem(i, 1, new QTableWidgetItem(portable(row.keySeq)));
        table->setItem(i, 2, new QTableWidgetItem(row.canModify ? tr("Double Click To Modify") : tr("Can't Modify")));
    }
}

void ShortcutKeyMgr::initQscintShortcutTable()
{
    QTableWidget* table = ui->qscintTableWidget;
    // A new editor carries the keys the user stored for the component.
    QsciScintillaExt editor;
    // The commands belong to the local editor and go away with it, so the items take copies of the
    // text and the id and keep no pointer.
    const QList<QsciCommand*> commands = editor.standardCommands()->commands();
    for (int i = 0; i < commands.size(); ++i) {
        QsciCommand* command = commands.at(i);
        table->insertRow(i);
        QTableWidgetItem* name = fixedItem(command->description());
        name->setData(kCommandIdRole, int(command->command()));
        table->setItem(i, 0, name);
        // A key of 0 means the command has none and is shown as an empty cell.
        table->setItem(i, 1, new QTableWidgetItem(command->key() ? portable(QKeySequence(command->key())) : QString()));
        table->setItem(i, 2, new QTableWidgetItem(tr("Double Click To Modify")));
    }
}

int ShortcutKeyMgr::isKeySeqExist(int row, QString text, int& table)
{
    // table is both input and output: 0 is the program's table, 1 the component's. It is saved
    // first because a hit overwrites it; without a hit it stays as passed. With the default keys,
    // a search for F5 from row 3 of table 0 returns 23 and leaves table at 0.
    const int edited = table;
    const QTableWidget* tables[] = {ui->tableWidget, ui->qscintTableWidget};
    for (int t = 0; t < 2; ++t) {
        for (int r = 0; r < tables[t]->rowCount(); ++r) {
            if (t == edited && r == row)
                continue;
            const QTableWidgetItem* key = tables[t]->item(r, 1);
            // Commands without a key have empty cells, so an empty text would match the first of
            // them. Callers search only for a recorded sequence.
            if (key && key->text() == text) {
                table = t;
                return r;
            }
        }
    }
    return -1;
}

void ShortcutKeyMgr::showMessage(const QString& text)
{
    ui->plainTextEdit->setPlainText(text);
}

QString ShortcutKeyMgr::menuEntryHolding(const QString& text, const QString& ownKey) const
{
    // The edited command's own key is held by its own entry.
    if (!mainWin || text == ownKey)
        return QString();
    // The search goes through all levels below the main window, and an action may carry several
    // shortcuts, each of which counts. The ampersand that marks the mnemonic is removed for the
    // message.
    for (const QAction* action : mainWin->findChildren<QAction*>()) {
        for (const QKeySequence& key : action->shortcuts())
            if (portable(key) == text)
                return action->text().remove(QLatin1Char('&'));
    }
    return QString();
}

void ShortcutKeyMgr::slot_edit(QTableWidgetItem* item)
{
    const int r = item->row();
    if (r < 0 || r >= shortCutTable.size())
        return;
    // A copy, because ModifyShortCutKey below changes the table entry while the name and key are
    // still in use here.
    const ShortcutKeySt row = shortCutTable.at(r);
    if (!row.canModify) {
        // Messages count rows from 1: a double click on index 2, the save command, reports row 3
        // with Ctrl+S under the default keys.
        showMessage(tr("row %1 shortcut key '%2' can't modify !").arg(r + 1).arg(portable(row.keySeq)));
        return;
    }
    ShortcutKeyEditWin dialog(this);
    dialog.setTitle(row.name);
    dialog.setCurKeyDesc(portable(row.keySeq));
    const int result = dialog.exec();
    if (result != ShortcutKeyEditWin::Accepted && result != ShortcutKeyEditWin::Deleted) {
        showMessage(tr("modify canceled !"));
        return;
    }
    // Delete becomes an empty text, which is stored like any other value and means no shortcut.
    const QString text = result == ShortcutKeyEditWin::Accepted ? portable(dialog.getNewKeySeq()) : QString();
    const QString shown = text.isEmpty() ? QStringLiteral("NULL") : text;
    // Removing a key cannot cause a conflict, and an empty text would match the blank cells, so
    // the searches are skipped.
    if (!text.isEmpty()) {
        int table = 0;
        const int hit = isKeySeqExist(r, text, table);
        if (hit != -1) {
            showMessage(table == 0 ? tr("conflict error! '%1' Already exist at row %2").arg(text).arg(hit + 1)
                                   : tr("conflict error! '%1' Already exist at qscint row %2").arg(text).arg(hit + 1));
            return;
        }
        const QString entry = menuEntryHolding(text, ui->tableWidget->item(r, 1)->text());
        if (!entry.isEmpty()) {
            showMessage(tr("conflict error! '%1' Already exist at menu '%2'").arg(text, entry));
            return;
        }
    }
    // The store comes first: if it fails, the table, the bound key and the cell all stay as they
    // were.
    if (!ModifyShortCutKey(row.key, text)) {
        showMessage(tr("error:modify row %1 to '%2' shortcut key failed !").arg(r + 1).arg(shown));
        return;
    }
    // The host is given only the row number, so the table must already hold the new key at this
    // point.
    if (VlxHost* host = VlxHost::of(mainWin))
        host->setUserDefShortcutKey(r);
    ui->tableWidget->item(r, 1)->setText(text);
    showMessage(tr("modify row %1 to '%2' shortcut key success!").arg(r + 1).arg(shown));
}

void ShortcutKeyMgr::on_qsciEdit(QTableWidgetItem* item)
{
    const int r = item->row();
    QTableWidgetItem* name = ui->qscintTableWidget->item(r, 0);
    QTableWidgetItem* keyText = ui->qscintTableWidget->item(r, 1);
    if (!name || !keyText)
        return;
    ShortcutKeyEditWin dialog(this);
    dialog.setTitle(name->text());
    dialog.setCurKeyDesc(keyText->text());
    const int result = dialog.exec();
    if (result != ShortcutKeyEditWin::Accepted && result != ShortcutKeyEditWin::Deleted) {
        showMessage(tr("modify canceled !"));
        return;
    }

    // The component keeps one key per command: the first chord of the sequence.
    int key = 0;
    if (result == ShortcutKeyEditWin::Accepted) {
        const QKeySequence seq = dialog.getNewKeySeq();
        // Names the component's table as the edited one, so that its row r is the one left out of
        // the search.
        int table = 1;
        const int hit = isKeySeqExist(r, portable(seq), table);
        if (hit != -1) {
            showMessage(table == 0
                            ? tr("conflict error! '%1' Already exist at row %2").arg(portable(seq)).arg(hit + 1)
                            : tr("conflict error! '%1' Already exist at qscint row %2").arg(portable(seq)).arg(hit + 1));
            return;
        }
        // What the component gets is weighed against the menu entries.
        const QString chord = portable(QKeySequence(seq[0]));
        const QString entry = menuEntryHolding(chord, keyText->text());
        if (!entry.isEmpty()) {
            showMessage(tr("conflict error! '%1' Already exist at menu '%2'").arg(chord, entry));
            return;
        }
        // Delete skips this whole block and leaves key at 0, the component's value for no key.
        key = seq[0];
    }
    // Made from key and not from the recorded sequence, so the cell shows what the component was
    // given: Ctrl+K, Ctrl+C appears as Ctrl+K.
    const QString shown = key ? portable(QKeySequence(key)) : QString();
    const QString told = key ? shown : QStringLiteral("NULL");
    VlxHost* host = VlxHost::of(mainWin);
    // 0 is let through without the test because it stands for removal. A key the component cannot
    // bind ends in the error message and is not passed to the host.
    const bool taken = key == 0 || QsciCommand::validKey(key);
    if (!taken || (host && !host->modifyQsciEditShutkey(name->data(kCommandIdRole).toInt(), key))) {
        showMessage(tr("error:modify row %1 to '%2' shortcut key failed !").arg(r + 1).arg(told));
        return;
    }
    keyText->setText(shown);
    showMessage(tr("modify row %1 to '%2' shortcut key success!").arg(r + 1).arg(told));
}

void ShortcutKeyMgr::on_reset()
{
    if (QMessageBox::question(this, tr("Reset"), tr("Are you sure reset shortcut key ? (Need to restart Vlx)"),
                              QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    QString error;
    if (!resetShortcutStores(&error)) {
        QMessageBox::warning(this, tr("Error"), tr("Reset shortcut key failed: %1").arg(error), QMessageBox::Ok);
        return;
    }
    QMessageBox::information(this, tr("Info"), tr("Reset shortcut key success , please restart Vlx !"),
                             QMessageBox::Ok);
}

QString ShortcutKeyMgr::shortcutFilePath()
{
    return storePath(SHORTCUT_FILE);
}

void ShortcutKeyMgr::initShortcutKeysMap()
{
    // The map doubles as the built flag; a second pass would append every command again and shift
    // the rows away from their ids.
    if (s_shortcutKeysMap)
        return;
    s_shortcutKeysMap = new QMap<QString, int>();

    // Names are translated here and stored, so a translator must be installed before the first
    // call; one installed later does not change them.
    for (const DefaultRow& row : kRows)
        shortCutTable.append(ShortcutKeySt(translated(row.name), row.key, row.seq, row.canModify));
    // These take rows 27 to 34 and are modifiable by the constructor's default. For n = 3 the row
    // is 29, with key fold_3 and Alt+3.
    for (int n = 1; n <= 8; ++n)
        shortCutTable.append(ShortcutKeySt(translated(QT_TRANSLATE_NOOP("ShortcutKeyMgr", "Fold Level %1")).arg(n),
                                           QString("fold_%1").arg(n), QString("Alt+%1").arg(n)));
    // Rows 35 to 42, made the same way: n = 3 gives row 37 with unfold_3 and Alt+Shift+3.
    for (int n = 1; n <= 8; ++n)
        shortCutTable.append(ShortcutKeySt(translated(QT_TRANSLATE_NOOP("ShortcutKeyMgr", "UNFold Level %1")).arg(n),
                                           QString("unfold_%1").arg(n), QString("Alt+Shift+%1").arg(n)));

    // Holds indices and not pointers, so it stays valid if the vector moves its storage. It must
    // be complete before loadUserDefSet, which finds rows by name through it.
    for (int i = 0; i < shortCutTable.size(); ++i)
        s_shortcutKeysMap->insert(shortCutTable.at(i).key, i);

    loadUserDefSet();
}

void ShortcutKeyMgr::loadUserDefSet()
{
    if (!s_shortcutKeysMap)
        return;
    IniFile file(shortcutFilePath());
    for (const QString& name : file.allKeys()) {
        const auto row = s_shortcutKeysMap->constFind(name);
        if (row == s_shortcutKeysMap->constEnd())
            continue;
        // An unquoted value with commas reads as a list: damaged, like any
        // text that is no sequence. The row keeps its key then.
        const QVariant value = file.value(name);
        if (value.userType() != QMetaType::QString)
            continue;
        const QKeySequence seq = QKeySequence::fromString(value.toString(), QKeySequence::NativeText);
        if (isSequenceText(seq))
            shortCutTable[*row].keySeq = seq;
    }
}

// Does not build the table itself: before initShortcutKeysMap has run, every name gives an empty
// sequence, just like an unknown one.
QKeySequence ShortcutKeyMgr::getUserDefShortcutKey(QString key)
{
    if (!s_shortcutKeysMap)
        return QKeySequence();
    const auto row = s_shortcutKeysMap->constFind(key);
    return row == s_shortcutKeysMap->constEnd() ? QKeySequence() : shortCutTable.at(*row).keySeq;
}

bool ShortcutKeyMgr::ModifyShortCutKey(QString key, QString seqText)
{
    // Builds the table if needed, so a key can be changed without the window ever having been
    // opened.
    initShortcutKeysMap();
    const auto row = s_shortcutKeysMap->constFind(key);
    if (row == s_shortcutKeysMap->constEnd() || !shortCutTable.at(*row).canModify)
        return false;

    QString error;
    // The reason for a failed write goes to the log only; the caller learns just that it failed.
    if (!storeEntry(key, seqText, &error)) {
        qWarning("shortcut key not stored: %s", qPrintable(error));
        return false;
    }
    // Changed only once stored, so the table never shows a key the next start would not have.
    shortCutTable[*row].keySeq = QKeySequence::fromString(seqText, QKeySequence::NativeText);
    return true;
}

bool ShortcutKeyMgr::resetShortcutStores(QString* error)
{
    // Stops at the first failure, so when the second store cannot be emptied the first may already
    // be.
    for (const char* store : {SHORTCUT_FILE, COMPONENT_STORE}) {
        const QFileInfo file(storePath(store));
        // A store that is absent needs no work. A link whose target is missing does not count as
        // existing, hence the separate test for links.
        if ((file.exists() || file.isSymLink()) && !DiskWriter::replaceOwnFile(file.filePath(), QByteArray(), error))
            return false;
    }
    return true;
}
