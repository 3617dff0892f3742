/*
 * Shows languages and their suffixes in a two-column table and carries edits to the tag_ext file,
 * then to the extension registry. An edit marks its cell and sets m_modified; slot_save collects
 * the marked rows, writes them in one call and, only if that succeeds, exchanges the old suffixes
 * for the new ones in the registry. loadExtRelevanceToMagr takes the way back, from the file into
 * the registry.
 */
#include "langs/langextset.h"

#include "app/inifile.h"
#include "app/settingsfilewriter.h"
#include "langs/extlexermanager.h"
#include "langs/lexerfactory.h"
#include "langs/lexertagfile.h"
#include "qscilexerext.h"
#include "ui_langextset.h"

#include <QCloseEvent>
#include <QFile>
#include <QMessageBox>

#include <memory>

namespace {

// The file holds two keys per language: the tag with the suffix list, and the tag plus this ending
// with the language id.
const char kIdSuffix[] = "_lexId";
constexpr int kMessageMs = 10000;

// The suffixes of a cell: parts between commas, trimmed, empty ones dropped.
QStringList suffixesOf(const QString& text)
{
    QStringList out;
    // "h, cpp,," gives "h" and "cpp". A space does not split, so "h cpp" stays one suffix.
    for (const QString& part : text.split(QLatin1Char(','))) {
        const QString suffix = part.trimmed();
        if (!suffix.isEmpty())
            out.append(suffix);
    }
    return out;
}

} // namespace

QString LangExtSet::tagExtFilePath()
{
    return IniFile::userPath(QStringLiteral("vellox/tag_ext"));
}

LangExtSet::LangExtSet(QWidget* parent)
    : QMainWindow(parent)
    , ui(new Ui_LangExtSetClass)
{
    ui->setupUi(this);
    setWindowFlag(Qt::Tool);

    QMap<QString, QStringList> extsByTag;
    ExtLexerManager::getInstance()->getExtlistByLangTag(extsByTag);
    QTableWidget* table = ui->langTableWidget;
    for (int id = 0; id <= PLAIN_TEXT_LANG; ++id) {
        if (id == GLOBAL_STYLES_LANG)
            continue;
        // This lexer is made only to learn its tag and is freed at the end of each pass; an id
        // without a lexer gets no row.
        std::unique_ptr<QsciLexer> lexer(LexerFactory::createLexer(id, QString(), false, -1));
        if (!lexer)
            continue;
        // The tag must equal the one used in the registry, or the row would start without its
        // suffixes.
        const QString tag = lexerTagFileName(QsciLexerExt::of(lexer.get())->lexerTag(), id);
        const QStringList exts = extsByTag.value(tag);
        const int row = table->rowCount();
        table->insertRow(row);
        auto* language = new QTableWidgetItem(tag);
        language->setFlags(language->flags() & ~Qt::ItemIsEditable);
        // The id travels with the item, because sorting moves the rows and the row number says
        // nothing about the language.
        language->setData(ITEM_LEX_ID, id);
        table->setItem(row, 0, language);
        auto* suffixes = new QTableWidgetItem(exts.join(QLatin1Char(',')));
        suffixes->setData(ITEM_CHANGED, false);
        suffixes->setData(ITEM_LEX_EXT_OLD_VALUE, exts);
        table->setItem(row, 1, suffixes);
    }
    table->sortItems(0, Qt::AscendingOrder);
    // Only now: filling the table is no edit.
    connect(table, &QTableWidget::itemChanged, this, &LangExtSet::slot_itemChanged);
    connect(table, &QTableWidget::currentItemChanged, this, &LangExtSet::slot_currentItemChanged);
}

LangExtSet::~LangExtSet() = default;

void LangExtSet::setCurLangs(int id)
{
    QTableWidget* table = ui->langTableWidget;
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, 0)->data(ITEM_LEX_ID).toInt() == id) {
            // This also fires currentItemChanged, so the description below the table follows.
            table->setCurrentCell(row, 1);
            return;
        }
    }
}

void LangExtSet::describeRow(int row)
{
    QTableWidget* table = ui->langTableWidget;
    ui->plainTextEdit->setPlainText(
        tr("current lang: %1 \next file suffix is : %2\nDouble-click a column item to modify the syntax association file.")
            .arg(table->item(row, 0)->text(), table->item(row, 1)->text()));
}

void LangExtSet::slot_itemChanged(QTableWidgetItem* item)
{
    if (!item || item->column() != 1)
        return;
    // Setting the mark fires itemChanged and enters this slot once more; there the value is
    // already true, setData emits nothing and the recursion ends.
    item->setData(ITEM_CHANGED, true);
    describeRow(item->row());
    m_modified = true;
}

void LangExtSet::slot_currentItemChanged(QTableWidgetItem* current, QTableWidgetItem*)
{
    if (current)
        describeRow(current->row());
}

bool LangExtSet::slot_save()
{
    if (!m_modified) {
        ui->statusBar->showMessage(tr("Not change, no need save !"), kMessageMs);
        return true;
    }
    QTableWidget* table = ui->langTableWidget;
    QVariantMap entries;
    QList<int> rows;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem* suffixes = table->item(row, 1);
        if (!suffixes->data(ITEM_CHANGED).toBool())
            continue;
        const QString tag = table->item(row, 0)->text();
        entries.insert(tag, suffixesOf(suffixes->text()));
        entries.insert(tag + QLatin1String(kIdSuffix), table->item(row, 0)->data(ITEM_LEX_ID).toInt());
        rows.append(row);
    }
    QString error;
    // On failure the marks, the old values and m_modified are untouched, so the next save sends
    // the same rows again.
    if (!SettingsFileWriter::replaceEntries(tagExtFilePath(), entries, &error)) {
        ui->statusBar->showMessage(tr("The suffixes were not saved: %1").arg(error));
        return false;
    }

    // The file holds them: now the registry follows.
    ExtLexerManager* registry = ExtLexerManager::getInstance();
    // Storing the new old-value below would otherwise fire itemChanged and pass for an edit by the
    // user.
    table->blockSignals(true);
    for (int row : rows) {
        QTableWidgetItem* suffixes = table->item(row, 1);
        const QString tag = table->item(row, 0)->text();
        const int id = table->item(row, 0)->data(ITEM_LEX_ID).toInt();
        // Within a row the old suffixes go before the new ones come: when "h,c" becomes "h,cpp", h
        // is removed and added again, c is gone and cpp is new. In the other order h would be
        // lost.
        for (const QString& old : suffixes->data(ITEM_LEX_EXT_OLD_VALUE).toStringList())
            registry->remove(old);
        const QStringList now = entries.value(tag).toStringList();
        for (const QString& suffix : now)
            registry->addNewExtType(suffix, id, tag);
        // Changed rows stay changed: a later save in this window writes them again.
        suffixes->setData(ITEM_LEX_EXT_OLD_VALUE, now);
    }
    table->blockSignals(false);
    m_modified = false;
    ui->statusBar->showMessage(tr("Save Finished !"), kMessageMs);
    // Sent after the registry is updated, so receivers already find the new associations there.
    emit s_changed();
    return true;
}

void LangExtSet::closeEvent(QCloseEvent* event)
{
    // The order of the tests matters: the question comes only with unsaved edits, and the save
    // runs only after Yes. No closes the window and drops the edits.
    if (m_modified
        && QMessageBox::question(this, tr("Save Change"), tr("Configuration has been modified. Do you want to save it?"),
                                 QMessageBox::Yes | QMessageBox::No)
               == QMessageBox::Yes
        && !slot_save()) {
        // The edits are kept for another try; the status bar says why.
        event->ignore();
        return;
    }
    event->accept();
}

void LangExtSet::loadExtRelevanceToMagr()
{
    const QString path = tagExtFilePath();
    if (!QFile::exists(path))
        return;
    IniFile file(path);
    ExtLexerManager* registry = ExtLexerManager::getInstance();
    for (const QString& tag : file.childKeys()) {
        if (tag.endsWith(QLatin1String(kIdSuffix)))
            continue;
        // A tag stored without its id key gets id 0.
        const int id = file.value(tag + QLatin1String(kIdSuffix), 0).toInt();
        // An extension that is already registered is overwritten, so the stored association wins
        // over one added earlier.
        for (const QString& extension : file.value(tag).toStringList())
            registry->addNewExtType(extension, id, tag);
    }
}
