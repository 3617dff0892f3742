// The find options shared by every find window, the search histories and
// their file, and the selection that a find command puts into the window.
#include "app/settingkeys.h"
#include "app/settingsfilewriter.h"
#include "app/vlxsetting.h"
#include "bigfile/bigtextrwedit.h"
#include "bigfile/coreeditview.h"
#include "compare/hex/hexedit.h"
#include "compare/hex/scintillahexeditview.h"
#include "editor/docproperties.h"
#include "editor/scintillaeditview.h"
#include "files/filemanager.h"
#include "find/findwin_p.h"

#include <QSettings>

// These starting values equal the defaults that initFindWinOptions passes, so a missing setting
// changes nothing. Keep the two places in step.
int FindWin::s_maxHistoryRecordsNum = 15;
int FindWin::s_findLineMode = 0;
int FindWin::s_partialLength = 260;
int FindWin::s_f3workMode = 0;
int FindWin::s_f3findPropery = 3;
int FindWin::s_autoFoldResult = 1;
bool FindWin::s_forceSearchErrCode = false;
bool FindWin::s_findOptionsInitd = false;
// The lists are static and shared, with the newest text at index 0. The rows of the combo boxes
// follow the same order.
QStringList FindWin::s_findHistroy;
QStringList FindWin::s_replaceHistroy;
QStringList FindWin::s_findDirHistroy;
QStringList FindWin::s_findDirFileTypeHistroy;
QStringList FindWin::s_findFileNameReHistroy;
QStringList FindWin::s_findDirSkipDirHistroy;

namespace {

// Given to QSettings as the organisation with an empty application name, which makes the last part
// the file name, with the ini extension added.
const QString kHistoryFile = QStringLiteral("vellox/searchHistory");
const QString kDefaultFileType = QStringLiteral("*.c|*.cpp|*.h");
// Texts this long or longer stay out of the find and replace histories.
constexpr int kHistoryTextLimit = 120;
// Folder paths get more room than search texts: a path of 1023 characters is kept and one of 1024
// is refused.
constexpr int kFolderTextLimit = 1024;
// A selection longer than this is not taken into the find window.
constexpr int kSelectionLimit = 240;

// saveSearchHistory writes under these keys and loadFindHistory reads them back. Entries stored
// under a key that is renamed here are no longer found.
const char* const kKeys = "keys";
const char* const kReplace = "replace";
const char* const kFindDir = "finddir";
const char* const kFileType = "filetype";
const char* const kFileRe = "filere";
const char* const kSkipDir = "skipdir";
const char* const kMode = "mode";

// Lets QSettings work out the place for the platform, so that SettingsFileWriter writes to the
// same file that loadFindHistory reads.
QString historyFilePath()
{
    QSettings file(QSettings::IniFormat, QSettings::UserScope, kHistoryFile, QString());
    return file.fileName();
}

QStringList firstEntries(const QStringList& list)
{
    return list.mid(0, FindWin::s_maxHistoryRecordsNum);
}

} // namespace

// Reads the settings once for the whole process; further windows return at the flag and use the
// shared values.
void FindWin::initFindWinOptions()
{
    if (s_findOptionsInitd)
        return;
    s_findOptionsInitd = true;
    s_maxHistoryRecordsNum = VlxSetting::getKeyValueFromDelayNumSets(FHISNUM_KEY, 15);
    s_findLineMode = VlxSetting::getKeyValueFromDelayNumSets(FRESMODE_KEY, 0);
    s_partialLength = VlxSetting::getKeyValueFromDelayNumSets(FRLEN_KEY, 260);
    s_f3workMode = VlxSetting::getKeyValueFromDelayNumSets(F3MODE_KEY, 0);
    s_f3findPropery = VlxSetting::getKeyValueFromDelayNumSets(F3PRO_KEY, 3);
    s_autoFoldResult = VlxSetting::getKeyValueFromDelayNumSets(FAUTOFOLD_KEY, 1);
    // Stored as a number, where everything but 0 counts as true.
    s_forceSearchErrCode = VlxSetting::getKeyValueFromDelayNumSets(FSEARCHE_KEY, 0) != 0;
}

// Puts a text at the front of a list and repeats the change in the boxes that show it. A
// refusedLength of 0 means no limit; with 120, a text of 119 characters is taken and one of 120 is
// not.
void FindWin::addToHistory(QStringList& list, const QList<QComboBox*>& boxes, const QString& text, int refusedLength)
{
    if (text.isEmpty() || (refusedLength > 0 && text.size() >= refusedLength))
        return;
    const int found = list.indexOf(text);
    // The text is already the newest, so neither the list nor the boxes need a change.
    if (found == 0)
        return;
    if (found > 0) {
        list.removeAt(found);
        list.prepend(text);
        for (QComboBox* box : boxes) {
            // The index found in the list is used for the box as well, so rows and list entries
            // must agree up to that point. With a, b, c and the text b, found is 1 and both become
            // b, a, c.
            box->removeItem(found);
            box->insertItem(0, text);
            // Removing a row can change the current one, so the moved text is selected again. This
            // applies to all boxes passed in, also those on other tabs.
            box->setCurrentIndex(0);
        }
    } else {
        list.prepend(text);
        for (QComboBox* box : boxes)
            box->insertItem(0, text);
    }
    if (list.size() >= s_maxHistoryRecordsNum)
        list.removeLast();
}

void FindWin::addFindHistory(QString& text)
{
    // Four boxes share this one history, so a text searched on one tab is offered on the others
    // too.
    addToHistory(s_findHistroy, {ui->findComboBox, ui->replaceTextBox, ui->dirFindWhat, ui->markTextBox}, text,
                 kHistoryTextLimit);
}

void FindWin::addReplaceHistory(QString& text)
{
    if (m_addReplaceHistory)
        addToHistory(s_replaceHistroy, {ui->replaceWithBox, ui->dirReplaceWhat}, text, kHistoryTextLimit);
}

void FindWin::addFindDirPathHistory(QString& text)
{
    addToHistory(s_findDirHistroy, {ui->destFindDir}, text, kFolderTextLimit);
}

// The file filters, the name expressions and the skipped folders pass 0, so their length is not
// limited.
void FindWin::addFindDirFileTypeHistory(QString& text)
{
    addToHistory(s_findDirFileTypeHistroy, {ui->fileType}, text, 0);
}

void FindWin::addFindDirFileNameReHistory(QString& text)
{
    addToHistory(s_findFileNameReHistroy, {ui->fileRe}, text, 0);
}

void FindWin::addFindDirSkipDirHistory(QString& text)
{
    addToHistory(s_findDirSkipDirHistroy, {ui->skipDirNames}, text, 0);
}

void FindWin::setFindHistory()
{
    if (s_findHistroy.isEmpty())
        return;
    for (QComboBox* box : {ui->findComboBox, ui->replaceTextBox, ui->dirFindWhat, ui->markTextBox}) {
        box->addItems(s_findHistroy);
        // Adding rows to an empty combo box selects the first one, so the edit text is cleared to
        // let the window open without an old search in it.
        box->clearEditText();
    }
}

void FindWin::setReplaceHistory()
{
    if (s_replaceHistroy.isEmpty())
        return;
    for (QComboBox* box : {ui->replaceWithBox, ui->dirReplaceWhat}) {
        box->addItems(s_replaceHistroy);
        box->clearEditText();
    }
}

void FindWin::setFindDirHistory()
{
    if (s_findDirHistroy.isEmpty())
        return;
    ui->destFindDir->addItems(s_findDirHistroy);
    ui->destFindDir->clearEditText();
}

// Unlike the search texts, the latest filters are selected and shown, so a folder search starts
// with the ones used last.
void FindWin::setDirFindHistory()
{
    const struct {
        QComboBox* box;
        const QStringList& list;
    } boxes[] = {{ui->fileType, s_findDirFileTypeHistroy},
                 {ui->fileRe, s_findFileNameReHistroy},
                 {ui->skipDirNames, s_findDirSkipDirHistroy}};
    for (const auto& b : boxes) {
        if (b.list.isEmpty())
            continue;
        b.box->addItems(b.list);
        b.box->setCurrentIndex(0);
    }
}

// The rows are appended to what the boxes hold, so a second call on the same window would show the
// entries twice.
void FindWin::restoryHistory()
{
    setFindHistory();
    setReplaceHistory();
    setFindDirHistory();
    setDirFindHistory();
}

bool FindWin::saveSearchHistory()
{
    QStringList fileTypes = firstEntries(s_findDirFileTypeHistroy);
    // Keeps the default filter at the end of the saved list, which is therefore not empty even if
    // no filter was used. A list of "*.py" is saved as "*.py" followed by the default.
    if (fileTypes.isEmpty() || fileTypes.last() != kDefaultFileType)
        fileTypes.append(kDefaultFileType);
    int find = 0;
    int replace = 0;
    int dirFind = 0;
    int mark = 0;
    getCurSearchMode(find, replace, dirFind, mark);
    // The four modes are joined by colons in the order find, replace, folder search, mark.
    // loadFindHistory splits them in the same order, so both must change together.
    const QVariantMap changes{
        {kKeys, firstEntries(s_findHistroy)},
        {kReplace, firstEntries(s_replaceHistroy)},
        {kFindDir, firstEntries(s_findDirHistroy)},
        {kFileType, fileTypes},
        {kFileRe, firstEntries(s_findFileNameReHistroy)},
        {kSkipDir, firstEntries(s_findDirSkipDirHistroy)},
        {kMode, QStringLiteral("%1:%2:%3:%4").arg(find).arg(replace).arg(dirFind).arg(mark)},
    };
    QString error;
    if (SettingsFileWriter::replaceEntries(historyFilePath(), changes, &error))
        return true;
    qWarning("search history not saved: %s", qPrintable(error));
    return false;
}

// Clears the search texts, the replace texts and the folders, in memory, in the boxes and in the
// file. The file filters, name expressions and skipped folders are left alone.
void FindWin::on_clearHistory()
{
    s_findHistroy.clear();
    s_replaceHistroy.clear();
    s_findDirHistroy.clear();
    for (QComboBox* box : {ui->findComboBox, ui->replaceTextBox, ui->dirFindWhat, ui->markTextBox, ui->destFindDir,
                           ui->replaceWithBox, ui->dirReplaceWhat})
        box->clear();
    QString error;
    if (!SettingsFileWriter::replaceEntries(
            historyFilePath(), {{kKeys, QStringList()}, {kReplace, QStringList()}, {kFindDir, QStringList()}}, &error))
        showStatus(error, 8000, true);
}

void loadFindHistory(FindWin* dialog)
{
    const QByteArray geometry = VlxSetting::getKeyByteArrayValueFromDelay(FINDWINSIZE_KEY);
    if (!geometry.isEmpty())
        dialog->restoreGeometry(geometry);
    // The file is read while the shared find history is still empty, normally for the first
    // window. Later windows take the lists from memory, which may be newer than the file. The
    // search modes are restored in the same case only.
    if (FindWin::s_findHistroy.isEmpty()) {
        QSettings file(QSettings::IniFormat, QSettings::UserScope, kHistoryFile, QString());
        // Must be set before the first value is read, or texts outside Latin-1 would be decoded
        // wrongly.
        file.setIniCodec("UTF-8");
        const struct {
            const char* key;
            QStringList& list;
        } lists[] = {{kKeys, FindWin::s_findHistroy},
                     {kReplace, FindWin::s_replaceHistroy},
                     {kFindDir, FindWin::s_findDirHistroy},
                     {kFileType, FindWin::s_findDirFileTypeHistroy},
                     {kFileRe, FindWin::s_findFileNameReHistroy},
                     {kSkipDir, FindWin::s_findDirSkipDirHistroy}};
        // A list whose key is missing from the file keeps its present content.
        for (const auto& l : lists)
            if (file.contains(l.key))
                l.list = file.value(l.key).toStringList();
        if (file.contains(kMode)) {
            const QStringList parts = file.value(kMode).toString().split(':');
            // "1:0:2:0" is passed on as 1, 0, 2, 0. A value without exactly four parts is ignored,
            // and a part that is not a number counts as 0.
            if (parts.size() == 4)
                dialog->setCurSearchMode(parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt());
        }
    }
    dialog->restoryHistory();
}

// Carries the selection of the view into the box of the given tab and focuses it. Returns 1 when
// there is no view or no usable selection, and 0 otherwise, also for document types it does not
// handle.
int setfindWinForceAndSel(FindWin* dialog, FindTabIndex tab, QWidget* view)
{
    if (!view)
        return 1;
    QString text;
    switch (getDocTypeProperty(view)) {
    case TXT_TYPE:
    case BIG_TEXT_BLOCK_TYPE: {
        auto* editor = qobject_cast<ScintillaEditView*>(view);
        // A block page is not an editor itself, so its inner editor supplies the selection.
        if (!editor)
            if (auto* page = qobject_cast<BigTextRwEdit*>(view))
                editor = page->getTextEdit();
        if (!editor)
            return 1;
        if (editor->hasSelectedText())
            text = editor->selectedText();
        break;
    }
    case QUICK_TEXT_TYPE:
        if (auto* quick = qobject_cast<CoreEditView*>(view))
            text = quick->selectedText();
        break;
    case HEX_TYPE: {
        auto* hex = qobject_cast<HexEdit*>(view);
        ScintillaHexEditView* pane = hex ? hex->getHexEdit() : nullptr;
        if (!pane || !pane->hasSelectedText())
            return 1;
        // A hex selection is handled completely here and skips the 240 limit below. It is used on
        // the find and replace tabs; on the others nothing changes and the result is still 0.
        text = pane->selectedText().trimmed();
        if ((tab == FIND_TAB || tab == REPLACE_TAB) && text.size() <= kHistoryTextLimit) {
            if (tab == FIND_TAB) {
                dialog->setFindText(text);
                dialog->setReplaceFindText(text);
            } else {
                dialog->setReplaceFindText(text);
                dialog->setFindText(text);
            }
        }
        if (tab == FIND_TAB || tab == REPLACE_TAB)
            dialog->keywordWinGetFouse(tab);
        return 0;
    }
    default:
        return 0;
    }
    if (text.isEmpty() || text.size() > kSelectionLimit)
        return 1;
    switch (tab) {
    case FIND_TAB:
        // Both boxes get the text, so it is still there when the user changes between find and
        // replace. A selection of 121 to 240 characters leaves the boxes as they are, but the
        // focus still moves and the result is 0.
        if (text.size() <= kHistoryTextLimit) {
            dialog->setFindText(text);
            dialog->setReplaceFindText(text);
        }
        break;
    case REPLACE_TAB:
        if (text.size() <= kHistoryTextLimit) {
            dialog->setReplaceFindText(text);
            dialog->setFindText(text);
        }
        break;
    // The folder and mark tabs have no limit of 120, so they take a selection of up to 240
    // characters.
    case DIR_FIND_TAB:
        dialog->setDirFindText(text);
        break;
    case MARK_TAB:
        dialog->setMarkFindText(text);
        break;
    }
    dialog->keywordWinGetFouse(tab);
    return 0;
}
