/*
 * Runs find, replace and mark for many keywords at once. The two text fields are cut into pieces
 * and paired row by row in the table, and the actions and the export read only the table, so a
 * changed text counts after the next refresh. The work on the documents is done by the main
 * window; this window collects the lists and reports the result. Import fills the fields and the
 * table directly from a file that holds the same two lists.
 */
#include "find/batchfindreplace.h"

#include "app/appstate.h"
#include "app/ctipwin.h"
#include "app/settingsfilewriter.h"
#include "app/vlxhost.h"
#include "app/vlxsetting.h"
#include "find/findwin.h"
#include "find/keywordbatch.h"
#include "ui_batchfindreplace.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QSettings>
#include <QTemporaryDir>

namespace {

const char kGeometryKey[] = "bfpos";
// Export writes and import reads the lists under these two keys; renaming one would leave files
// exported earlier without that list.
const char kFindKey[] = "find";
const char kReplaceKey[] = "replace";
constexpr int kTipMs = 1200;

} // namespace

// m_mainWindow can be null when no host is found for the parent, so each handler tests it before
// use.
BatchFindReplace::BatchFindReplace(QWidget* parent)
    : QMainWindow(parent)
    , ui(new Ui_BatchFindReplaceClass)
    , m_mainWindow(VlxHost::of(parent))
{
    ui->setupUi(this);
    ui->findReplaceTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Connected by hand: Qt's connection by name looks for on_object_signal, a pattern these slot
    // names do not follow.
    connect(ui->freshBt, &QPushButton::clicked, this, &BatchFindReplace::on_freshBtClick);
    connect(ui->swapBt, &QPushButton::clicked, this, &BatchFindReplace::on_swapFindReplace);
    connect(ui->findBt, &QPushButton::clicked, this, &BatchFindReplace::on_findBtClick);
    connect(ui->replaceBt, &QPushButton::clicked, this, &BatchFindReplace::on_replaceBtClick);
    connect(ui->markBt, &QPushButton::clicked, this, &BatchFindReplace::on_mark);
    connect(ui->pushButton, &QPushButton::clicked, this, &BatchFindReplace::on_clearMark);
    connect(ui->importBt, &QPushButton::clicked, this, &BatchFindReplace::on_import);
    connect(ui->exportBt, &QPushButton::clicked, this, &BatchFindReplace::on_export);
    // on_mark does not pass this box on, while find and replace do, hence the notice when it is
    // checked.
    connect(ui->ignoreCaseCb, &QCheckBox::stateChanged, this, [this](int state) {
        if (state == Qt::Checked)
            showStatus(tr("Ignoring capitalization only applies to search and replace, and is ineffective for tagging "
                          "functionality!"),
                       5000);
    });
}

BatchFindReplace::~BatchFindReplace() = default;

void BatchFindReplace::setTabWidget(QTabWidget* tabs)
{
    m_tabs = tabs;
}

// A time of 0 keeps the text until another message replaces it.
void BatchFindReplace::showStatus(const QString& text, int milliseconds)
{
    ui->statusBar->showMessage(text, milliseconds);
}

// The index of the combo box is itself the splitting mode, so reordering its entries would change
// what each of them does. The result tells whether keywords were found, and the limit is reported
// here for both fields.
bool BatchFindReplace::tranInputKeyword(QString& text, QStringList& keywords)
{
    bool tooMany = false;
    const bool found = KeywordBatch::split(text, ui->splitComboBox->currentIndex(), keywords, &tooMany);
    if (tooMany)
        showStatus(tr("Max find key word 20000 !"), 10000);
    return found;
}

// The keywords decide the number of rows; surplus replacements are dropped.
void BatchFindReplace::fillTable(const QStringList& keywords, const QStringList& replacements)
{
    QTableWidget* table = ui->findReplaceTable;
    table->clearContents();
    table->setRowCount(keywords.size());
    for (int row = 0; row < keywords.size(); ++row) {
        table->setItem(row, 0, new QTableWidgetItem(keywords.at(row)));
        // A missing replacement still gets an item with empty text, because pairs() skips rows
        // without one: 3 keywords with 1 replacement give two rows that replace their keyword by
        // nothing.
        table->setItem(row, 1, new QTableWidgetItem(row < replacements.size() ? replacements.at(row) : QString()));
    }
}

// An empty find text also empties the table, so that the actions refuse to run on old rows. When
// splitting yields no keyword, the table stays as it was.
void BatchFindReplace::on_freshBtClick()
{
    QString findText = ui->findKeywordEdit->toPlainText();
    if (findText.isEmpty()) {
        showStatus(tr("Please input find keyword !"), 10000);
        fillTable({}, {});
        return;
    }
    QStringList keywords;
    if (!tranInputKeyword(findText, keywords))
        return;
    QStringList replacements;
    QString replaceText = ui->replaceKeywordEdit->toPlainText();
    // With 2 keywords and 4 replacements, those at index 2 and 3 have no row and are reported.
    if (tranInputKeyword(replaceText, replacements))
        for (int i = keywords.size(); i < replacements.size(); ++i)
            showStatus(tr("$1 has no find match work item").replace(QLatin1String("$1"), replacements.at(i)), 0);
    fillTable(keywords, replacements);
}

// The find text is saved first, since the next line overwrites it. Refreshing brings the table in
// step; if the replace field was empty, the table ends up empty too.
void BatchFindReplace::on_swapFindReplace()
{
    const QString findText = ui->findKeywordEdit->toPlainText();
    ui->findKeywordEdit->setPlainText(ui->replaceKeywordEdit->toPlainText());
    ui->replaceKeywordEdit->setPlainText(findText);
    on_freshBtClick();
}

// Counts rows only: the cells may still be empty, and the keyword list built from them too.
bool BatchFindReplace::tableFilled()
{
    if (ui->findReplaceTable->rowCount() > 0)
        return true;
    CTipWin::showTips(this, tr("Please fresh first !"), kTipMs);
    return false;
}

// item() gives null for a cell that was never set, so it is tested before its text is read.
QStringList BatchFindReplace::keywordColumn() const
{
    QStringList keywords;
    for (int row = 0; row < ui->findReplaceTable->rowCount(); ++row)
        if (QTableWidgetItem* item = ui->findReplaceTable->item(row, 0))
            if (!item->text().isEmpty())
                keywords.append(item->text());
    return keywords;
}

// Both lists grow together, so equal indexes belong to one row. Empty replacements are kept, as
// they delete the keyword. The comparison respects case: with changingOnly, "a" to "a" is left out
// but "Foo" to "foo" stays.
void BatchFindReplace::pairs(bool changingOnly, QStringList& keywords, QStringList& replacements) const
{
    for (int row = 0; row < ui->findReplaceTable->rowCount(); ++row) {
        const QTableWidgetItem* keyword = ui->findReplaceTable->item(row, 0);
        const QTableWidgetItem* replacement = ui->findReplaceTable->item(row, 1);
        if (!keyword || keyword->text().isEmpty() || !replacement
            || (changingOnly && replacement->text() == keyword->text()))
            continue;
        keywords.append(keyword->text());
        replacements.append(replacement->text());
    }
}

void BatchFindReplace::on_findBtClick()
{
    if (!m_mainWindow || !tableFilled())
        return;
    QStringList keywords = keywordColumn();
    const int total = m_mainWindow->findAtBack(keywords, ui->ignoreCaseCb->isChecked());
    showStatus(tr("Batch Find Finished! total %1 found.").arg(total), 10000);
}

void BatchFindReplace::on_replaceBtClick()
{
    if (!m_mainWindow || !tableFilled())
        return;
    QStringList keywords;
    QStringList replacements;
    pairs(true, keywords, replacements);
    m_mainWindow->replaceAtBack(keywords, replacements, ui->ignoreCaseCb->isChecked());
    showStatus(tr("Batch Replace Finished, total Replace %1 times !").arg(keywords.size()), 10000);
}

void BatchFindReplace::on_mark()
{
    if (!m_mainWindow || !tableFilled())
        return;
    QStringList keywords = keywordColumn();
    const int total = m_mainWindow->markAtBack(keywords);
    showStatus(tr("Batch Mark Finished, total Mark %1 times !").arg(total), 10000);
}

// Needs no filled table, as clearing does not depend on the keywords.
void BatchFindReplace::on_clearMark()
{
    if (m_mainWindow)
        m_mainWindow->slot_clearMark();
}

void BatchFindReplace::on_export()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("Save File As ..."), QString(),
                                                      tr("Text files (*.txt);;All types(*.*)"));
    if (path.isEmpty())
        return;
    QStringList keywords;
    QStringList replacements;
    // Pairs that change nothing are exported as well, since they are still keywords to find or
    // mark.
    pairs(false, keywords, replacements);
    if (keywords.isEmpty()) {
        showStatus(tr("No Content to Export !"), 10000);
        return;
    }
    // A file of only the two lists, made by the settings writer in a folder
    // of ours, then written over the chosen file by the saving rules.
    QString error;
    QTemporaryDir folder;
    const QString draft = folder.filePath("keywords.ini");
    QFile made(draft);
    // Each step runs only if the one before succeeded, and the draft is opened only after it has
    // been written. The temporary folder goes away on return, so the draft must be read in full
    // here.
    const bool written = folder.isValid()
                         && SettingsFileWriter::replaceEntries(draft, {{kFindKey, keywords}, {kReplaceKey, replacements}},
                                                               &error)
                         && made.open(QIODevice::ReadOnly) && writeUserFile(path, made.readAll(), &error);
    if (!written) {
        // When the temporary folder could not be made, no later step ran to fill error, so the
        // folder's own reason is shown.
        showStatus(tr("Export File %1 failed: %2").arg(path, error.isEmpty() ? folder.errorString() : error), 10000);
        return;
    }
    showStatus(tr("Export File finished !"), 10000);
}

void BatchFindReplace::on_import()
{
    const QString path = QFileDialog::getOpenFileName(this, QString(), AppState::s_lastOpenDirPath);
    if (path.isEmpty())
        return;
    // Read from a copy under a new name: the settings class keeps what it
    // parsed of a path for the whole process.
    QTemporaryDir folder;
    const QString copy = folder.filePath("keywords.ini");
    if (!folder.isValid() || !QFile::copy(path, copy)) {
        showStatus(tr("Open File %1 failed").arg(path), 10000);
        return;
    }
    QSettings file(copy, QSettings::IniFormat);
    // Set before the first value is read; otherwise UTF-8 bytes would be decoded as Latin-1 and
    // keywords outside ASCII garbled.
    file.setIniCodec("UTF-8");
    const QStringList keywords = file.value(kFindKey).toStringList();
    const QStringList replacements = file.value(kReplaceKey).toStringList();
    // Checked before the fields and the table are touched, so a list that is too long changes
    // nothing.
    if (keywords.size() > KeywordBatch::kMaxPieces) {
        showStatus(tr("Max find key word 20000 !"), 10000);
        return;
    }
    ui->findKeywordEdit->setPlainText(keywords.join(QLatin1Char(' ')));
    ui->replaceKeywordEdit->setPlainText(replacements.join(QLatin1Char(' ')));
    // The table straight from the lists: keywords with blanks and empty
    // replacements would not survive cutting the joined texts again.
    QStringList kept;
    QStringList keptReplacements;
    // An empty keyword is dropped together with its replacement to keep the rows aligned: "a", "",
    // "b" with "1", "2", "3" become "a" to "1" and "b" to "3".
    for (int i = 0; i < keywords.size(); ++i) {
        if (keywords.at(i).isEmpty())
            continue;
        kept.append(keywords.at(i));
        keptReplacements.append(i < replacements.size() ? replacements.at(i) : QString());
    }
    fillTable(kept, keptReplacements);
}

// Stores only the window geometry; texts and table are not saved on closing.
void BatchFindReplace::closeEvent(QCloseEvent* event)
{
    QByteArray geometry = saveGeometry();
    VlxSetting::updataWinPos(kGeometryKey, geometry);
    QMainWindow::closeEvent(event);
}
