/*
 * Turns the record sets of a search into the text, fold levels and styles of the results view, and
 * keeps one row per line so that a click leads back to its match. Each search goes in above the
 * older ones, with its rows put at the same place in m_rows. The rows share path strings that
 * m_paths owns, so clearing the text, rows and paths belongs together.
 */
#include "find/findresultwin.h"

#include "app/settingkeys.h"
#include "app/vlxsetting.h"
#include "files/bigtexteditfilemgr.h"
#include "files/filemanager.h"
#include "files/textblockcachefilemgr.h"
#include "find/findresultview.h"
#include "find/findwin.h"
#include "find/resulttext.h"
#include "langs/styleset.h"
#include "ui_findresultwin.h"

#include <QReadLocker>

namespace {

using Sci = QsciScintillaBase;

} // namespace

long resultBlockFirstLine(const FindRecords& set, int blockId, bool fromDirSearch)
{
    if (set.fileMode == FIND_FILE_MODE_BIG_BLOCKS) {
        BigTextEditFileMgr* record = FileManager::getInstance()->getBigFileEditMgr(set.filePath, fromDirSearch);
        if (!record)
            return -1;
        // The indexing thread may still be extending the block list.
        std::unique_ptr<QReadLocker> lock(record->rwLock ? new QReadLocker(record->rwLock) : nullptr);
        // The lock is still held while the result is worked out, so size check and access see the
        // same list.
        return blockId >= 0 && blockId < record->blocks.size() ? long(record->blocks.at(blockId).lineNumStart) : -1;
    }
    if (set.fileMode == FIND_FILE_MODE_BLOCK_CACHE) {
        TextBlockCacheFileMgr* record = FileManager::getInstance()->getTextBlockCacheFileMgr(set.filePath);
        if (!record || blockId < 0 || blockId >= record->blocks.size())
            return -1;
        return record->blocks.at(blockId)->lineNumStart;
    }
    return 0;
}

FindResultWin::FindResultWin(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui_FindResultWin)
    , m_parent(parent)
{
    ui->setupUi(this);
    connect(ui->displayView, &FindResultView::lineDoubleClick, this, &FindResultWin::on_lineDoubleClick);
    connect(ui->displayView, &FindResultView::findInResult, this, &FindResultWin::findInResult);
}

FindResultWin::~FindResultWin()
{
    if (m_sizeChanged)
        VlxSetting::updataKeyValueFromNumSets(FRFS_KEY, m_defaultFontSize);
    qDeleteAll(m_paths);
}

FindResultView* FindResultWin::resultView() const
{
    return ui->displayView;
}

// Works in two passes, first building text and rows, then styling the inserted lines. Both must
// skip the same empty sets, or the line counter drifts from the text. The sets are only read and
// stay the caller's.
void FindResultWin::appendResultsToShow(QVector<FindRecords*>* results, int hits, QString findText,
                                        bool fromDirSearch, int skippedBigFiles, int skippedCodeFiles)
{
    if (!results)
        return;
    if (isHidden())
        show();
    FindResultView* view = ui->displayView;
    const QString header = resultHeaderText(findText, hits, results->size(), skippedBigFiles, skippedCodeFiles);
    // Folding comes before the insertion, so only older searches close and the new one stays open.
    if (FindWin::s_autoFoldResult == 1)
        view->on_foldAll();
    view->insertAt(header.toUtf8(), 0, 0);
    m_rows.prepend(ResultLineInfo());
    view->SendScintilla(Sci::SCI_SETFOLDLEVEL, 0UL, static_cast<long>(RESULT_FOLD_HEADER));
    if (results->isEmpty())
        return;

    const bool dark = StyleSet::isCurrentDeepStyle();
    QStringList lines;
    QVector<int> prefixLengths;
    QList<ResultLineInfo> added;
    for (const FindRecords* set : *results) {
        if (set->records.isEmpty())
            continue;
        lines.append(resultFileText(set->filePath, set->records.size()));
        // One string serves the file row and all its hit rows, so it must live as long as any of
        // them.
        auto* path = new QString(set->filePath);
        m_paths.append(path);
        ResultLineInfo fileRow;
        fileRow.rowKind = RESULT_ROW_FILE;
        fileRow.path = path;
        added.append(fileRow);

        const bool paged = set->fileMode == FIND_FILE_MODE_BIG_BLOCKS || set->fileMode == FIND_FILE_MODE_BLOCK_CACHE;
        const int width = resultNumberWidth(*set);
        int block = -1;
        long firstLine = 0;
        for (const FindRecord& hit : set->records) {
            // The block's first line is looked up again only when the block changes, not for each
            // hit.
            if (paged && hit.blockId != block) {
                block = hit.blockId;
                firstLine = resultBlockFirstLine(*set, block, fromDirSearch);
                if (firstLine < 0)
                    return; // no rows for lines that are not shown
            }
            const QString prefix = resultHitPrefix(firstLine + hit.lineNum + 1, width);
            lines.append(prefix + hit.lineContents + QLatin1Char('\n'));
            // Measured in UTF-8 bytes, as Scintilla's positions are; a translated prefix can have
            // more bytes than characters.
            prefixLengths.append(prefix.toUtf8().size());
            ResultLineInfo row;
            row.rowKind = RESULT_ROW_HIT;
            row.lineNum = hit.lineNum;
            row.matchStart = hit.matchStart;
            row.matchEnd = hit.matchEnd;
            row.blockId = hit.blockId;
            row.fileMode = set->fileMode;
            row.lineCut = hit.lineCut;
            row.path = path;
            added.append(row);
        }
    }
    view->insertAt(lines.join(QString()).toUtf8(), 1, 0);
    // The new rows go between the new header and the older rows, just as their lines did: with 3
    // added, the old row 1 becomes row 4.
    m_rows = m_rows.mid(0, 1) + added + m_rows.mid(1);

    view->setLineBackColorStyle(0, dark ? STYLE_DEEP_COLOUR_KEYWORD_HIGH : STYLE_COLOUR_TITLE);
    // Has to be the same translated lead-in that the hit prefix starts with, or the number style
    // lands beside the number.
    const int numberStart = QCoreApplication::translate("FindResultWin", "    Line ").toUtf8().size();
    int hitIndex = 0;
    int line = 1;
    for (const FindRecords* set : *results) {
        if (set->records.isEmpty())
            continue;
        view->SendScintilla(Sci::SCI_SETFOLDLEVEL, static_cast<unsigned long>(line), static_cast<long>(RESULT_FOLD_FILE));
        view->setLineBackColorStyle(line, dark ? STYLE_DEEP_COLOUR_DEST_FILE : STYLE_COLOUR_DEST_FILE);
        ++line;
        for (const FindRecord& hit : set->records) {
            view->SendScintilla(Sci::SCI_SETFOLDLEVEL, static_cast<unsigned long>(line), static_cast<long>(RESULT_FOLD_HIT));
            const int n = prefixLengths.at(hitIndex++);
            // The 2 leaves out the ": " after the number: a prefix of 13 bytes and a lead-in of 9
            // style 2 bytes.
            view->setLineColorStyle(line, numberStart, n - 2 - numberStart, STYLE_COLOUR_LINE_NUM);
            // Match positions count from the same origin as lineStartPos: 100, 104 and 107 give
            // start 4 and length 3.
            int start = hit.matchStart - hit.lineStartPos;
            int length = hit.matchEnd - hit.matchStart;
            // For "é=x" with the match on x, characters 2 to 3 become bytes 3 to 4, since é takes
            // two bytes.
            if (set->fileMode == FIND_FILE_MODE_QUICK_TEXT) {
                // Character positions of the shown text.
                const int b1 = hit.lineContents.left(start).toUtf8().size();
                const int b2 = hit.lineContents.left(hit.matchEnd - hit.lineStartPos).toUtf8().size();
                start = b1;
                length = b2 - b1;
            }
            view->setLineColorStyle(line, n + start, length,
                                    dark ? STYLE_DEEP_COLOUR_KEYWORD_HIGH : STYLE_COLOUR_KEYWORD_BACK_HIGH);
            ++line;
        }
    }
    view->SendScintilla(Sci::SCI_GOTOLINE, 0UL);
}

// Leaves the text alone, so callers pair it with clearText(). The rows must go too, as their path
// pointers dangle once the strings are deleted.
void FindResultWin::clear()
{
    qDeleteAll(m_paths);
    m_paths.clear();
    m_rows.clear();
}

void FindResultWin::slot_clearAllContents()
{
    clear();
    ui->displayView->clearText();
}

void FindResultWin::setFont(QFont& font)
{
    ui->displayView->setFont(font);
}

void FindResultWin::setFindMarkFgColor()
{
    ui->displayView->setFindMarkFgColor();
}

void FindResultWin::setFindMarkBgColor()
{
    ui->displayView->setFindMarkBgColor();
}

bool FindResultWin::hasEditFocus()
{
    return ui->displayView->hasFocus();
}

void FindResultWin::find()
{
    ui->displayView->on_find();
}

int FindResultWin::getDefaultFontSize()
{
    return m_defaultFontSize;
}

void FindResultWin::setDefaultFontSize(int size)
{
    m_defaultFontSize = size;
}

// The path pointer sent belongs to m_paths and is good only until clear(), so a receiver that
// keeps it needs a copy. Header and file lines open or close their fold instead.
void FindResultWin::on_lineDoubleClick(int line)
{
    if (line < 0 || line >= m_rows.size())
        return;
    const ResultLineInfo& row = m_rows.at(line);
    if (row.rowKind == RESULT_ROW_HIT)
        emit lineDoubleClicked(row.path, row.matchStart, row.matchEnd, row.blockId, row.fileMode);
    else
        ui->displayView->SendScintilla(Sci::SCI_TOGGLEFOLD, static_cast<unsigned long>(line));
}
