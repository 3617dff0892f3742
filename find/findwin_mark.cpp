// Count, mark in the five mark colours, bookmark the lines of the marks,
// clear marks, and copy the texts a regular expression matches.
#include "app/appstate.h"
#include "app/vlxhost.h"
#include "bigfile/coreeditview.h"
#include "editor/docproperties.h"
#include "editor/scintillaeditview.h"
#include "find/findwin_p.h"

#include <QApplication>
#include <QClipboard>
#include <QTabWidget>

namespace {

using Sci = QsciScintillaBase;

// The smallest document that gets a bar has 500 steps: 2000001 / 4000, rounded down.
constexpr long kProgressBytes = 2000001;
constexpr long kBytesPerStep = 4000;
constexpr int kStepsPerRepaint = 5;

// Where the caret and the scroll position were, put back after a loop.
struct ViewPlace {
    explicit ViewPlace(ScintillaEditView* v)
        : view(v)
        , caret(v->execute(Sci::SCI_GETCURRENTPOS))
        , firstLine(v->execute(Sci::SCI_GETFIRSTVISIBLELINE))
        , xOffset(v->execute(Sci::SCI_GETXOFFSET))
    {
    }
    // The horizontal offset is set last because moving the caret can also scroll sideways. Without
    // withXOffset it stays wherever that move left it.
    void restore(bool withXOffset) const
    {
        view->execute(Sci::SCI_GOTOPOS, static_cast<unsigned long>(caret));
        view->execute(Sci::SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(firstLine));
        if (withXOffset)
            view->execute(Sci::SCI_SETXOFFSET, static_cast<unsigned long>(xOffset));
    }
    // A plain pointer that does not notice when the view is deleted. Where the view may close
    // during a loop, check that before calling restore.
    ScintillaEditView* view;
    long caret;
    long firstLine;
    long xOffset;
};

} // namespace

// Passes the start and end of each match to hit, as byte positions in the document, until hit
// returns false. Only the text is handed over, so the caller must have called setSearchFlags on
// the view first. The result goes to reportSearchFailure.
long FindWin::forEachMatch(QsciScintillaExt* view, const QString& text, const std::function<bool(long, long)>& hit)
{
    // The component's pass takes the matches that replace all replaces.
    return view->forEachMatchInRange(text.toUtf8(), 0, view->SendScintilla(Sci::SCI_GETLENGTH), hit);
}

// Counts without collecting records. Documents that have no ordinary editor view, and big files
// shown in blocks, are passed to their own search functions.
void FindWin::slot_findCount()
{
    if (ui->findComboBox->currentText().isEmpty()) {
        showStatus(tr("what find is null !"), 8000, true);
        return;
    }
    QWidget* target = autoAdjustCurrentEditWin();
    ScintillaEditView* view = editView(target);
    if (!view) {
        // Without a target the kind is -1, which fits neither type and ends in the message.
        const int kind = target ? getDocTypeProperty(target) : -1;
        if (kind == SUPER_BIG_TEXT_TYPE)
            findInSuperBigFile(0, target);
        else if (kind == QUICK_TEXT_TYPE)
            findCountInQuickSelfFile(qobject_cast<CoreEditView*>(target));
        else
            showStatus(tr("The mode of the current document does not allow this operation."), 8000, true);
        return;
    }
    if (view->isReadOnly()) {
        showStatus(tr("The ReadOnly document does not allow this operation."), 8000, true);
        return;
    }
    QWidget* page = m_editTabWidget ? m_editTabWidget->currentWidget() : nullptr;
    // Here the view is the editor inside a block page. Counting in it would cover just the text it
    // holds, so the page is searched instead.
    if (page && page != view && getDocTypeProperty(page) == BIG_TEXT_BLOCK_TYPE) {
        findAllInBigFile(0, page);
        return;
    }
    updateParameterFromUI();
    QString text = ui->findComboBox->currentText();
    addFindHistory(text);
    text = searchedText(text);

    const ViewPlace place(view);
    setSearchFlags(view, FIND_NEXT_TYPE_FIND);
    const long length = view->execute(Sci::SCI_GETLENGTH);
    std::unique_ptr<SearchProgress> bar;
    if (length >= kProgressBytes) {
        const int steps = static_cast<int>(length / kBytesPerStep);
        bar.reset(new SearchProgress(this, tr("count in total %1 block, please wait ...").arg(steps), steps));
    }
    int count = 0;
    QPointer<ScintillaEditView> alive(view);
    // The callback gives false on cancel or when the view is gone, which ends the pass. Progress
    // follows the start of the match: at byte 10000 it is at step 2.
    const long end = forEachMatch(view, text, [&](long r, long) {
        ++count;
        if (!bar)
            return true;
        if (bar->advance(static_cast<int>(r / kBytesPerStep), kStepsPerRepaint))
            bar->info(tr("count %1 times with '%2'").arg(count).arg(m_expr));
        return alive && !bar->isCancel();
    });
    // Handling the progress window may have let the view close. The return must come before
    // restore, which uses the plain pointer.
    if (!alive)
        return;
    place.restore(false);
    if (!reportSearchFailure(end))
        showStatus(tr("count %1 times with '%2'").arg(count).arg(m_expr), 0);
}

// Collects the hits first and colours them after the search has ended. lines, if given, receives
// the line numbers. A given view takes the shared current colour, otherwise the colour chosen in
// the dialog is used.
int FindWin::markAll(QSet<int>* lines, QWidget* given, bool fromDialog)
{
    if (ui->markTextBox->currentText().isEmpty()) {
        showStatus(tr("what mark is null !"), 8000, true);
        return 0;
    }
    ScintillaEditView* view = editView(given ? given : autoAdjustCurrentEditWin());
    if (!view) {
        showStatus(tr("The mode of the current document does not allow mark."), 8000, true);
        return 0;
    }
    auto* set = new FindRecords;
    set->filePath = getFilePathProperty(view);
    set->findText = ui->markTextBox->currentText();
    set->markIndicator = given ? AppState::s_curMarkColorId : getCurSelMarkColor();
    set->editView = view;

    QString text;
    if (fromDialog) {
        const bool rewritten = updateParameterFromUI();
        text = rewritten ? m_expr : searchedText(ui->markTextBox->currentText());
    } else {
        // With fromDialog false, the word highlight mode replaces the dialog options. Mode 3 sets
        // m_wo and clears m_cs, and mode 0 does the opposite. The members keep these values after
        // the call.
        const int mode = ScintillaEditView::wordHighlightMode();
        m_extend = false;
        m_re = false;
        m_wrap = true;
        m_dotMatchNewLine = false;
        m_wo = mode & 1;
        m_cs = !(mode & 2);
        m_expr = ui->markTextBox->currentText();
        text = m_expr;
    }

    const ViewPlace place(view);
    setSearchFlags(view, FIND_NEXT_TYPE_FIND);
    const long end = forEachMatch(view, text, [&](long r, long t) {
        addCurFindRecord(view, *set, static_cast<int>(r), static_cast<int>(t), true, false);
        return true;
    });
    for (const FindRecord& hit : set->records) {
        // An empty match has no range to colour, but it is still counted and its line still goes
        // into lines.
        if (hit.matchEnd > hit.matchStart) {
            view->execute(Sci::SCI_SETINDICATORCURRENT, static_cast<unsigned long>(set->markIndicator));
            view->execute(Sci::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(hit.matchStart),
                          hit.matchEnd - hit.matchStart);
        }
        if (lines)
            lines->insert(hit.lineNum);
    }
    // Read before the set is handed over or deleted, as it must not be used after that.
    const int count = set->records.size();
    // With hits, the view receives the set as a mark record; without hits it is deleted here, so
    // no empty record is added.
    if (count > 0)
        view->appendMarkRecord(set);
    else
        delete set;
    place.restore(true);
    if (!reportSearchFailure(end))
        showStatus(tr("mark finished, total %1 found!").arg(count), 10000);
    return count;
}

void FindWin::slot_markAll()
{
    markAll(nullptr, nullptr, true);
}

// Fills the mark tab first because markAll takes its text from there. In normal mode markAll is
// told to ignore the dialog options, so the word highlight mode decides and not the boxes set
// here.
void FindWin::markAllWord(QString& word, QWidget* view, bool normalMode)
{
    ui->markTextBox->setCurrentText(word);
    ui->findinfilesTab->setCurrentIndex(MARK_TAB);
    ui->markMatchWholeBox->setChecked(false);
    ui->markMatchCaseBox->setChecked(true);
    if (normalMode)
        ui->markModeNormalBox->setChecked(true);
    markAll(nullptr, view, !normalMode);
}

int FindWin::markAllReWord(QString& expression)
{
    ui->markTextBox->setCurrentText(expression);
    ui->findinfilesTab->setCurrentIndex(MARK_TAB);
    ui->markMatchWholeBox->setChecked(false);
    ui->markMatchCaseBox->setChecked(true);
    ui->markModeRegularBt->setChecked(true);
    const int count = markAll(nullptr, nullptr, true);
    // Empties the box once the marks are made, so the expression does not stay behind in the
    // dialog.
    ui->markTextBox->setCurrentText(QString());
    return count;
}

// The marks are made even when the bookmark bar is hidden; just the bookmarks are left out. The
// lines are a set, so several hits on one line give one bookmark.
void FindWin::on_markAndBook()
{
    QSet<int> lines;
    markAll(&lines, nullptr, true);
    if (!AppState::s_showBookmark) {
        showStatus(tr("Please first display the bookmark bar in the view."), 10000);
        return;
    }
    if (ScintillaEditView* view = editView(autoAdjustCurrentEditWin()))
        view->bookmarkAdd(lines);
}

void FindWin::slot_clearMark()
{
    const QString text = ui->markTextBox->currentText();
    if (text.isEmpty()) {
        showStatus(tr("what mark is null !"), 8000, true);
        return;
    }
    if (auto* window = VlxHost::of(m_pMainPad))
        window->clearHighlightWord(text, nullptr);
}

void FindWin::slot_clearAllMark()
{
    if (auto* window = VlxHost::of(m_pMainPad))
        window->slot_clearMark();
}

// Needs the regular expression mode because findAllInCurDoc fills the list only then. The texts
// are joined by line feeds, and without a hit the clipboard keeps its content.
void FindWin::on_copyReFindResult()
{
    if (!ui->findModeRegularBt->isChecked()) {
        showStatus(tr("Only regular lookup mode can be used!"), 10000);
        return;
    }
    QStringList texts;
    findAllInCurDoc(&texts);
    if (!texts.isEmpty())
        QApplication::clipboard()->setText(texts.join('\n'));
}

void FindWin::on_copyReMarkResult()
{
    if (!ui->markModeRegularBt->isChecked()) {
        showStatus(tr("Only regular lookup mode can be used!"), 10000);
        return;
    }
    // findAllInCurDoc reads its text from the find box, so the mark text is copied there and
    // replaces what it held.
    ui->findComboBox->setCurrentText(ui->markTextBox->currentText());
    updateParameterFromUI();
    QStringList texts;
    // Raised for this one call and lowered right after it, so that later searches do not run with
    // it. findAllInCurDoc reads the options again while it is set.
    m_isStatic = true;
    findAllInCurDoc(&texts);
    m_isStatic = false;
    if (!texts.isEmpty())
        QApplication::clipboard()->setText(texts.join('\n'));
}
