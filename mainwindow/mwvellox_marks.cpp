// Marking a word in the five mark colours, removing marks, the icons of the
// Mark Color menu, and turning the blocks of a block page.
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
#include <QMenu>
#include <QPixmap>
#include <QScrollBar>

namespace {

using Sci = QsciScintillaBase;

// The editing view a document widget stands for: a text tab, a block page
// or the editing view of a block page.
ScintillaEditView* markView(QWidget* widget)
{
    if (!widget)
        return nullptr;
    switch (widget->property("type").toInt()) {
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
        if (records->at(i)->findText != text)
            continue;
        FindRecords* record = records->takeAt(i);
        view->execute(Sci::SCI_SETINDICATORCURRENT, static_cast<unsigned long>(record->markIndicator));
        for (const FindRecord& hit : record->records)
            view->execute(Sci::SCI_INDICATORCLEARRANGE, static_cast<unsigned long>(hit.matchStart),
                          hit.matchEnd - hit.matchStart);
        return record;
    }
    return nullptr;
}

} // namespace

void MwVellox::wordHighlight(QWidget* widget)
{
    ScintillaEditView* view = markView(widget);
    if (!view)
        return;
    QString text = currentWord(view);
    if (text.isEmpty())
        return;
    if (FindRecords* record = takeMarkRecord(view, text)) {
        const bool sameColour = record->markIndicator == s_curMarkColorId;
        delete record;
        if (sameColour)
            return;
    }
    auto* findWin = findChild<FindWin*>(QString(), Qt::FindDirectChildrenOnly);
    if (!findWin)
        findWin = new FindWin(this);
    findWin->markAllWord(text, view, true);
}

void MwVellox::clearHighlightWord(QString text, ScintillaEditView* view)
{
    if (!view) {
        QWidget* current = ui->editTabWidget->currentWidget();
        if (!current || current->property("type").toInt() == HEX_TYPE)
            return;
        view = qobject_cast<ScintillaEditView*>(current);
        if (!view)
            return;
    }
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
    for (int indicator = 21; indicator <= 25; ++indicator)
        view->clearIndicator(indicator);
    view->releaseAllMark();
}

void MwVellox::changeMarkColor(int index)
{
    if (index < 0 || index > 4 || !StyleSet::s_global_style)
        return;
    for (QAction* action : ui->menuMark_Color->actions()) {
        if (action->data().toInt() != 21 + index)
            continue;
        QPixmap pixmap(36, 36);
        pixmap.fill(StyleSet::s_global_style[17 + index].bgColor);
        action->setIcon(QIcon(pixmap));
    }
}

void MwVellox::trunbigFilePageNum(QWidget*, int direction, bool cacheMode)
{
    if (cacheMode)
        return;
    auto* page = qobject_cast<BigTextRwEdit*>(ui->editTabWidget->currentWidget());
    if (!page)
        return;
    BigTextEditFileMgr* record = FileManager::getInstance()->getBigFileEditMgr(page->property("filePath").toString());
    if (!record)
        return;
    const int target = record->curBlockIndex + (direction == 1 ? 1 : -1);
    if (target < 0)
        return;
    ScintillaEditView* editor = page->getTextEdit();
    const bool shown = showBigTextFile(editor, record, target);
    if (direction == 0 && shown) {
        // The end of the previous block comes into view.
        QScrollBar* bar = editor->verticalScrollBar();
        bar->setValue(bar->maximum() - 1);
    }
    page->syncSetSliderValue(target);
}
