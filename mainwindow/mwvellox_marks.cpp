// The Bookmark and Mark Color menus, marking a word in the five mark colours,
// removing marks, and turning the blocks of a block page.
#include "mainwindow/mwvellox.h"

#include "bigfile/bigtextrwedit.h"
#include "editor/scintillaeditview.h"
#include "files/bigtexteditfilemgr.h"
#include "files/filemanager.h"
#include "find/findrecords.h"
#include "find/findwin.h"
#include "langs/styleset.h"
#include "ui_mwvellox.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QPixmap>
#include <QScrollBar>

#include <iterator>

namespace {

using Sci = QsciScintillaBase;

// The editing view a document widget stands for: a text tab, a block page
// or the editing view of a block page.
ScintillaEditView* markView(QWidget* widget)
{
    if (!widget)
        return nullptr;
    // The document type decides before any cast, so a hex page or another kind of tab gives null,
    // which callers take as nothing to do.
    switch (getDocTypeProperty(widget)) {
    case TXT_TYPE:
        return qobject_cast<ScintillaEditView*>(widget);
    case BIG_TEXT_BLOCK_TYPE:
        if (auto* page = qobject_cast<BigTextRwEdit*>(widget))
            return page->getTextEdit();
        return qobject_cast<ScintillaEditView*>(widget);
    default:
        return nullptr;
    }
}

// The selected text, else the word at the caret.
QString currentWord(ScintillaEditView* view)
{
    QString text = view->hasSelectedText() ? view->selectedText() : QString();
    if (text.isEmpty()) {
        int line = 0;
        int index = 0;
        view->getCursorPosition(&line, &index);
        // No selection and no word at the caret leaves the text empty. Callers must test for that
        // before searching or marking.
        text = view->wordAtLineIndex(line, index);
    }
    return text;
}

// Takes the first mark record of the text out of the view's list and clears
// its hits; the caller owns the record. Null when the text has no record.
FindRecords* takeMarkRecord(ScintillaEditView* view, const QString& text)
{
    QList<FindRecords*>* records = view->getCurMarkRecord();
    for (int i = 0; i < records->size(); ++i) {
        // The match is exact and case-sensitive: a record for "Item" is not found by "item".
        if (records->at(i)->findText != text)
            continue;
        // Taking the record out shifts the later ones, which does no harm because the loop ends
        // with this match.
        FindRecords* record = records->takeAt(i);
        // The clear message below works on the current indicator and takes no indicator number.
        // Without this line the hits of another colour could be cleared instead. It also expects a
        // start and a length, so a hit from 10 to 14 is sent as 10 and 4.
        view->execute(Sci::SCI_SETINDICATORCURRENT, static_cast<unsigned long>(record->markIndicator));
        for (const FindRecord& hit : record->records)
            view->execute(Sci::SCI_INDICATORCLEARRANGE, static_cast<unsigned long>(hit.matchStart),
                          hit.matchEnd - hit.matchStart);
        return record;
    }
    return nullptr;
}

// A square of mark colour index (0 to 4); none before a skin is applied.
QIcon markColorIcon(int index)
{
    if (!StyleSet::s_global_style)
        return QIcon();
    QPixmap pixmap(36, 36);
    // Mark colours lie side by side in the style array, so index 2 reads the entry two places
    // after GLOBAL_STYLE_MARK_FIRST.
    pixmap.fill(StyleSet::s_global_style[GLOBAL_STYLE_MARK_FIRST + index].bgColor);
    return QIcon(pixmap);
}

// The Bookmark menu; an entry's code is its position from 1.
struct BookmarkEntry {
    // Stored untranslated, since the table is built without a translator at hand; tr() is applied
    // when the menu is filled. The context in the macro must stay the class whose tr() is called.
    const char* text;
    // Zero means no shortcut.
    int key;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*run)(ScintillaEditView*);
};

// Menu order, codes and dispatch all follow from the row positions, so a row can be added or moved
// here without changing the two slots that use the table.
const BookmarkEntry kBookmarkEntries[] = {
    {QT_TRANSLATE_NOOP("MwVellox", "Set/Remove BookMark"), Qt::CTRL | Qt::Key_F2,
     [](ScintillaEditView* view) { view->bookmarkToggle(-1); }},
    {QT_TRANSLATE_NOOP("MwVellox", "Next BookMark"), Qt::Key_F2,
     [](ScintillaEditView* view) { view->bookmarkNext(true); }},
    {QT_TRANSLATE_NOOP("MwVellox", "Prev BookMark"), Qt::SHIFT | Qt::Key_F2,
     [](ScintillaEditView* view) { view->bookmarkNext(false); }},
    {QT_TRANSLATE_NOOP("MwVellox", "ClearAll BookMark"), 0, [](ScintillaEditView* view) { view->bookmarkClearAll(); }},
    {QT_TRANSLATE_NOOP("MwVellox", "Cut BookMark Lines"), 0, [](ScintillaEditView* view) { view->cutMarkedLines(); }},
    {QT_TRANSLATE_NOOP("MwVellox", "Copy BookMark Lines"), 0,
     [](ScintillaEditView* view) { view->copyMarkedLines(); }},
    {QT_TRANSLATE_NOOP("MwVellox", "Paste BookMark Lines"), 0,
     [](ScintillaEditView* view) { view->pasteToMarkedLines(); }},
    {QT_TRANSLATE_NOOP("MwVellox", "Delete BookMark Lines"), 0,
     [](ScintillaEditView* view) { view->deleteMarkedLines(true); }},
    {QT_TRANSLATE_NOOP("MwVellox", "Delete UnBookMark Lines"), 0,
     [](ScintillaEditView* view) { view->deleteMarkedLines(false); }},
    {QT_TRANSLATE_NOOP("MwVellox", "Clip BookMark"), 0, [](ScintillaEditView* view) { view->inverseMarks(); }},
};

} // namespace

void MwVellox::slot_loadBookMarkMenu()
{
    if (m_funStatus & (1u << FUN_BOOKMARK_MENU_LOADED))
        return;
    setFunBitStatus(FUN_BOOKMARK_MENU_LOADED, true);
    for (int i = 0; i < int(std::size(kBookmarkEntries)); ++i) {
        const BookmarkEntry& entry = kBookmarkEntries[i];
        QAction* action = ui->menuBook_Mark->addAction(tr(entry.text), this, &MwVellox::slot_bookMarkAction,
                                                        QKeySequence(entry.key));
        // Counting from 1 keeps 0 free: an action without data reads as 0 and runs nothing. Code 1
        // runs row 0.
        action->setData(i + 1);
    }
}

void MwVellox::slot_bookMarkAction()
{
    auto* entry = qobject_cast<QAction*>(sender());
    // sender() is null when the slot is called directly. The menu check keeps the number of an
    // unrelated action from being read as a bookmark code.
    if (!entry || !ui->menuBook_Mark->actions().contains(entry))
        return;
    QWidget* page = ui->editTabWidget->currentWidget();
    auto* view = qobject_cast<ScintillaEditView*>(page);
    // Bookmarks work in ordinary text tabs only; block pages, which the mark commands accept, are
    // turned away here.
    if (!view || getDocTypeProperty(page) != TXT_TYPE)
        return;
    const int code = entry->data().toInt();
    if (code >= 1 && code <= int(std::size(kBookmarkEntries)))
        kBookmarkEntries[code - 1].run(view);
}

void MwVellox::slot_loadMarkColor()
{
    // The list of actions also serves as the sign that the menu has been filled.
    if (!m_markColorActions.isEmpty())
        return;
    auto* group = new QActionGroup(this);
    // One connection on the group serves every colour; the handler tells them apart by the
    // action's data.
    connect(group, &QActionGroup::triggered, this, &MwVellox::slot_markColorGroup);
    for (int index = 0; index <= MARK_INDICATOR_LAST - MARK_INDICATOR_FIRST; ++index) {
        auto* entry = new QAction(markColorIcon(index), tr("Color %1").arg(index + 1), this);
        // The data is the indicator number, ready to become s_curMarkColorId, while the place in
        // m_markColorActions is the index from 0 that changeMarkColor expects.
        entry->setData(MARK_INDICATOR_FIRST + index);
        ui->menuMark_Color->addAction(entry);
        group->addAction(entry);
        m_markColorActions.append(entry);
    }
}

void MwVellox::slot_markColorGroup(QAction* entry)
{
    // The choice outlasts this call: later marking through slot_wordHighlight uses the same colour
    // until another is picked.
    s_curMarkColorId = entry->data().toInt();
    wordHighlight(ui->editTabWidget->currentWidget());
}

// Works as a switch for each text. An unmarked word is marked in the current colour; a word
// already marked in that colour loses its mark; one marked in another colour is cleared and marked
// again in the current one.
void MwVellox::wordHighlight(QWidget* widget)
{
    ScintillaEditView* view = markView(widget);
    if (!view)
        return;
    QString text = currentWord(view);
    if (text.isEmpty())
        return;
    if (FindRecords* record = takeMarkRecord(view, text)) {
        // Compared before the delete, as the record is gone afterwards.
        const bool sameColour = record->markIndicator == s_curMarkColorId;
        delete record;
        if (sameColour)
            return;
    }
    // Makes sure m_pFindWin exists, since the search and the marking are done there.
    initFindWindow(FIND_TAB, widget, true);
    m_pFindWin->markAllWord(text, view, true);
}

void MwVellox::clearHighlightWord(QString text, ScintillaEditView* view)
{
    // A null view stands for the current tab, and hex pages are left out.
    if (!view) {
        QWidget* current = ui->editTabWidget->currentWidget();
        if (!current || getDocTypeProperty(current) == HEX_TYPE)
            return;
        view = qobject_cast<ScintillaEditView*>(current);
        if (!view)
            return;
    }
    // The record is owned here once taken from the list. With no record for the text this deletes
    // null, which does nothing.
    delete takeMarkRecord(view, text);
}

void MwVellox::clearWordHighlight(QWidget* widget)
{
    ScintillaEditView* view = markView(widget);
    if (!view)
        return;
    const QString text = currentWord(view);
    if (!text.isEmpty())
        clearHighlightWord(text, view);
}

void MwVellox::clearMark(QWidget* widget)
{
    ScintillaEditView* view = markView(widget);
    if (!view)
        return;
    // Clears the painted marks in every colour; releaseAllMark then drops the records. Both are
    // needed: a record left behind would make wordHighlight treat the word as still marked.
    for (int indicator = MARK_INDICATOR_FIRST; indicator <= MARK_INDICATOR_LAST; ++indicator)
        view->clearIndicator(indicator);
    view->releaseAllMark();
}

void MwVellox::changeMarkColor(int index)
{
    // Before slot_loadMarkColor has run, the list is empty and every index is refused. Nothing is
    // lost, because the icons are drawn from the current style when the menu is built.
    if (index < 0 || index >= m_markColorActions.size())
        return;
    m_markColorActions.at(index)->setIcon(markColorIcon(index));
}

void MwVellox::trunbigFilePageNum(QWidget*, int direction, bool cacheMode)
{
    if (cacheMode)
        return;
    auto* page = qobject_cast<BigTextRwEdit*>(ui->editTabWidget->currentWidget());
    if (!page)
        return;
    BigTextEditFileMgr* record = FileManager::getInstance()->getBigFileEditMgr(getFilePathProperty(page));
    if (!record)
        return;
    // Direction 1 goes forward and any other value goes back: from block 3 to 4 or to 2. Going
    // back from block 0 gives -1 and stops at the next test.
    const int target = record->curBlockIndex + (direction == 1 ? 1 : -1);
    if (target < 0)
        return;
    ScintillaEditView* editor = page->getTextEdit();
    const bool shown = showBigTextFile(editor, record, target);
    // Only direction 0 scrolls to the end, so that reading upwards continues where the later block
    // began.
    if (direction == 0 && shown) {
        // The end of the previous block comes into view.
        QScrollBar* bar = editor->verticalScrollBar();
        bar->setValue(bar->maximum() - 1);
    }
    page->syncSetSliderValue(target);
}

void MwVellox::slot_wordHighlight()
{
    wordHighlight(ui->editTabWidget->currentWidget());
}

void MwVellox::slot_clearMark()
{
    // Removes the marks of all words in the tab, while clearWordHighlight removes those of one
    // word.
    clearMark(ui->editTabWidget->currentWidget());
}
