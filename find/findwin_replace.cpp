// Replace one, replace all in a document, a selection or every open
// document, the blank and empty-line removals built on replace all, the
// replay of recorded replace steps and the plug-in entry.
#include "app/vlxhost.h"
#include "bigfile/coreeditview.h"
#include "editor/docproperties.h"
#include "editor/scintillaeditview.h"
#include "find/findwin_p.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>

namespace {

using Sci = QsciScintillaBase;

// The step ids go to recordMacroStep and tell a recorded replace-all from a recorded single
// replacement.
constexpr unsigned kReplaceAllStep = 5001;
constexpr unsigned kReplaceOneStep = 5002;
// Ranges of at least this many bytes show a progress window.
constexpr long kProgressBytes = 2000001;
// Progress is counted in steps of this many bytes: a range of 2000001 bytes gives 500 steps.
constexpr long kBytesPerStep = 4000;
constexpr int kStepsPerRepaint = 5;

// Find "a" and replacement "b" give "a_|_[b]". The brackets keep an empty replacement visible as
// "[]", which replaceAllByProperty turns back into an empty string. Both texts go in through one
// arg call, so a "%2" inside the find text is not taken for the second place marker.
QString stepText(const QString& find, const QString& replacement)
{
    return QStringLiteral("%1_|_[%2]").arg(find, replacement);
}

} // namespace

void FindWin::slot_replace()
{
    if (ui->replaceTextBox->currentText().isEmpty()) {
        showStatus(tr("what find is null !"), 8000, true);
        return;
    }
    QWidget* target = autoAdjustCurrentEditWin();
    ScintillaEditView* view = editView(target);
    const bool quick = target && getDocTypeProperty(target) == QUICK_TEXT_TYPE;
    if (!view && !quick) {
        showStatus(tr("The mode of the current document does not allow replacement."), 8000, true);
        return;
    }
    // This branch has to come before the first use of view, which can be null for a quick-text
    // document.
    if (quick) {
        replaceOneInQuickSelfFile(qobject_cast<CoreEditView*>(target));
        return;
    }
    if (view->isReadOnly()) {
        showStatus(tr("The ReadOnly document does not allow replacement."), 8000, true);
        return;
    }
    // The box is cleared before updateParameterFromUI runs, so the parameters are taken with it
    // unchecked.
    ui->replaceBackwardBox->setChecked(false);
    updateParameterFromUI();
    QString find = ui->replaceTextBox->currentText();
    QString replacement = ui->replaceWithBox->currentText();
    // The histories get the text as typed, before searchedText is applied for the search.
    addFindHistory(find);
    addReplaceHistory(replacement);
    find = searchedText(find);
    replacement = searchedText(replacement);
    processReplace(view, find, replacement);
    // The step holds the texts after searchedText, so a replay can search with them directly. It
    // is recorded whatever processReplace returned.
    recordMacroStep(view, kReplaceOneStep, currentSearchProperty(), stepText(find, replacement));
}

// Replaces the selection when it is itself a hit, then looks for the next one. The result tells
// whether the last search found something, not whether text was replaced: it is true when a hit
// was found elsewhere and nothing changed, and false after the last occurrence was replaced.
bool FindWin::processReplace(ScintillaEditView* view, QString find, QString replacement)
{
    // The selection is read before the search, because the hit is compared with it afterwards.
    const long s = view->execute(Sci::SCI_GETSELECTIONSTART);
    const long e = view->execute(Sci::SCI_GETSELECTIONEND);
    FindStatus status = FIND_STATUS_FOUND;
    if (!processFindNext(view, SEARCH_FROM_SEL_START, find, status, FIND_NEXT_TYPE_FIND_FOR_REPLACE, false)) {
        showStatus(tr("find status replace not found !"), 5000);
        return false;
    }
    // With 10 to 13 selected, a hit at 10 to 13 goes on to be replaced, while a hit at 20 to 23
    // ends the call here with the text unchanged.
    if (view->execute(Sci::SCI_GETTARGETSTART) != s || view->execute(Sci::SCI_GETTARGETEND) != e)
        return true;
    QByteArray bytes = replacement.toUtf8();
    const long n = m_re ? view->replaceTargetRegExMode(bytes) : view->replaceTarget(bytes);
    // The caret goes behind the inserted text, so the next search cannot hit the replacement
    // itself. Replacing "a" at 10 by "aa" gives n = 2 and the search goes on from 12.
    view->execute(Sci::SCI_SETSEL, static_cast<unsigned long>(s + n), s + n);

    const bool found = processFindNext(view, SEARCH_FROM_SEL_START, find, status, FIND_NEXT_TYPE_REPLACE_NEXT, false);
    if (status == FIND_STATUS_WRAP_TO_END && found)
        showStatus(tr("Replace: Replaced the 1st occurrence from the bottom. The begin of document has been reached."),
                   5000);
    else if (status == FIND_STATUS_WRAP_TO_START && found)
        showStatus(tr("Replace: Replaced the 1st occurrence from the top. The end of document has been reached."), 5000);
    else if (found)
        showStatus(tr("Replace: 1 occurrence was replaced. The next occurrence found."), 5000);
    else
        showStatus(tr("Replace: 1 occurrence was replaced. No more occurrences were found."), 5000);
    return found;
}

void FindWin::slot_replaceAll()
{
    replaceAll(REPLACE_RANGE_DOCUMENT);
}

void FindWin::on_replaceSelectRange()
{
    replaceAll(REPLACE_RANGE_SELECTION);
}

// Checks the document and the form, then leaves the work to doReplaceAll. Returns the number of
// replacements, 0 when the request is refused, and 1 for a quick-text document however many hits
// were replaced there.
int FindWin::replaceAll(int rangeType)
{
    if (ui->replaceTextBox->currentText().isEmpty()) {
        showStatus(tr("what find is null !"), 8000);
        return 0;
    }
    QWidget* target = autoAdjustCurrentEditWin();
    if (!target)
        return 0;
    if (getDocTypeProperty(target) == QUICK_TEXT_TYPE) {
        if (rangeType != REPLACE_RANGE_DOCUMENT) {
            showStatus(tr("The document does not allow replacement in select range."), 8000);
            return 0;
        }
        replaceAllInQuickSelfFile(qobject_cast<CoreEditView*>(target));
        return 1;
    }
    ScintillaEditView* view = editView(target);
    if (!view)
        return 0;
    if (view->isReadOnly()) {
        showStatus(tr("The ReadOnly document does not allow replacement."), 8000, true);
        return 0;
    }
    updateParameterFromUI();
    QString find = ui->replaceTextBox->currentText();
    QString replacement = ui->replaceWithBox->currentText();
    addFindHistory(find);
    addReplaceHistory(replacement);
    find = searchedText(find);
    replacement = searchedText(replacement);
    // In this text mode a replacement over the whole document is refused, while one limited to the
    // selection goes ahead.
    if (rangeType == REPLACE_RANGE_DOCUMENT && view->getTextMode() == 1) {
        QApplication::beep();
        QMessageBox::warning(this, tr("Can't replace"), tr("Please use tools -> Big File Processor !"), QMessageBox::Ok);
        return 0;
    }
    const int count = doReplaceAll(view, find, replacement, true, true, rangeType, false, true, true);
    // A negative count means that nothing was selected. doReplaceAll has already shown that
    // message, and returning here keeps the total from overwriting it.
    if (count < 0)
        return 0;
    if (!reportSearchFailure(m_replaceFailure))
        showStatus(tr("replace finished, total %1 replaced!").arg(count), 10000);
    return count;
}

// The common core of the replace-all commands and the replay. Returns the number of replacements,
// -1 when REPLACE_RANGE_SELECTION finds an empty selection, or 0 when the view was destroyed
// during the run. Why a search failed is left in m_replaceFailure for the caller.
int FindWin::doReplaceAll(ScintillaEditView* view, QString& find, QString& replacement, bool oneUndoStep, bool record,
                          int rangeType, bool quiet, bool, bool progress)
{
    // Reset first, so that a caller reading it after an early return does not see the failure of a
    // previous run.
    m_replaceFailure = 0;
    const long length = view->execute(Sci::SCI_GETLENGTH);
    long from = 0;
    long to = length;
    if (rangeType != REPLACE_RANGE_DOCUMENT) {
        from = view->execute(Sci::SCI_GETSELECTIONSTART);
        to = view->execute(Sci::SCI_GETSELECTIONEND);
        if (from == to) {
            if (rangeType == REPLACE_RANGE_SELECTION) {
                showStatus(tr("No Select Text Range To Replace !"), 10000, true);
                return -1;
            }
            // Without a selection this range type falls back to the whole document.
            if (rangeType == REPLACE_RANGE_SELECTION_OR_ALL) {
                from = 0;
                to = length;
            }
        }
    }

    std::unique_ptr<SearchProgress> bar;
    const int wrap = view->wrapMode();
    if (progress && !quiet && to - from >= kProgressBytes) {
        const int steps = static_cast<int>((to - from) / kBytesPerStep);
        bar.reset(new SearchProgress(this, tr("replace in total %1 block, please wait ...").arg(steps), steps));
        // Wrapping is switched off during a long run, since each change could otherwise make the
        // editor lay out its lines again. The old mode is kept in wrap and set back at the end.
        if (wrap != QsciScintilla::WrapNone)
            view->setWrapMode(QsciScintilla::WrapNone);
    }
    // The view can be destroyed while the replacement runs. The guarded pointer then turns null,
    // which the callback and the code after the run both test.
    QPointer<ScintillaEditView> alive(view);
    // The undo group makes one undo take back the whole run. It needs the matching
    // SCI_ENDUNDOACTION below.
    if (oneUndoStep)
        view->execute(Sci::SCI_BEGINUNDOACTION);
    setSearchFlags(view, FIND_NEXT_TYPE_REPLACE_NEXT);
    // The callback turns a position into a progress step: with from at 1000, position 41000 is
    // step 10. It returns false once the user cancels or the view is gone.
    const auto result = view->replaceAllInRange(find.toUtf8(), replacement.toUtf8(), m_re, from, to, [&](long r) {
        if (!bar)
            return true;
        bar->advance(static_cast<int>((r - from) / kBytesPerStep), kStepsPerRepaint);
        return alive && !bar->isCancel();
    });
    // Nothing below may run without the view, not even the end of the undo group.
    if (!alive)
        return 0;
    if (oneUndoStep)
        view->execute(Sci::SCI_ENDUNDOACTION);
    m_replaceFailure = result.status;
    // Replacements change the length of the range, so it is selected again up to its new end.
    if (rangeType != REPLACE_RANGE_DOCUMENT)
        view->execute(Sci::SCI_SETSEL, static_cast<unsigned long>(from), result.newEnd);
    if (record)
        recordMacroStep(view, kReplaceAllStep, currentSearchProperty(), stepText(find, replacement));
    // A progress bar exists exactly when wrapping may have been switched off, so this mirrors the
    // condition above.
    if (bar && wrap != QsciScintilla::WrapNone)
        view->setWrapMode(static_cast<QsciScintilla::WrapMode>(wrap));
    return static_cast<int>(result.count);
}

void FindWin::slot_replaceAllInOpenDoc()
{
    if (ui->replaceTextBox->currentText().isEmpty()) {
        showStatus(tr("what find is null !"), 8000, true);
        return;
    }
    QMessageBox question(QMessageBox::Question, tr("Replace All Open Doc"),
                         tr("Are you sure replace all occurrences in all open documents?"), QMessageBox::NoButton, this);
    QPushButton* yes = question.addButton(tr("Yes [Replace]"), QMessageBox::AcceptRole);
    question.addButton(tr("No [Cancel]"), QMessageBox::RejectRole);
    question.exec();
    // The message box runs its own event loop, so the tab widget is tested after it has closed.
    if (question.clickedButton() != yes || !m_editTabWidget)
        return;

    updateParameterFromUI();
    QString find = searchedText(ui->replaceTextBox->currentText());
    QString replacement = searchedText(m_replaceWithText);
    auto* window = VlxHost::of(m_pMainPad);
    long total = 0;
    long failure = 0;
    // The tab widget and its count are read again on each pass, so a tab closed in the meantime
    // cannot leave an outdated bound.
    for (int i = 0; m_editTabWidget && i < m_editTabWidget->count(); ++i) {
        auto* view = qobject_cast<ScintillaEditView*>(m_editTabWidget->widget(i));
        if (!view || view->isReadOnly())
            continue;
        // A restored tab that cannot be loaded has no text to replace in.
        if (getLazyLoadProperty(view) == 1 && (!window || !window->loadRestoryFile(view)))
            continue;
        // Each document gets an undo step of its own, and no macro step is recorded.
        const int count = doReplaceAll(view, find, replacement, true, false, REPLACE_RANGE_DOCUMENT, false, true, true);
        total += std::max(count, 0);
        // A failure in one document is kept even when later ones succeed, and its message then
        // takes the place of the total.
        if (m_replaceFailure)
            failure = m_replaceFailure;
    }
    if (!reportSearchFailure(failure))
        showStatus(tr("Replace in Opened Files: %1 occurrences were replaced.").arg(total), 10000);
}

// Runs with settings from the caller instead of the form. They are written to the search members
// and stay there after the call. Extended text is expanded here, because searchedText is not used
// on this path.
int FindWin::replaceAllInTarnis(ScintillaEditView* view, QString find, QString replacement, int mode, bool matchCase)
{
    m_re = mode == PROPERTY_MODE_REGEX;
    if (mode == PROPERTY_MODE_EXTENDED) {
        find = expandExtended(find);
        replacement = expandExtended(replacement);
    }
    m_cs = matchCase;
    m_wo = false;
    return std::max(0, doReplaceAll(view, find, replacement, true, false, REPLACE_RANGE_DOCUMENT, false, true, true));
}

// Replays a recorded step. parts holds the find text and the bracketed replacement as stepText
// wrote them; a list of another size is ignored. Nothing is recorded again.
void FindWin::replaceAllByProperty(int property, QStringList parts, bool isReplaceAll)
{
    if (parts.size() != 2)
        return;
    restoreParaByProperty(property);
    ScintillaEditView* view = editView(autoAdjustCurrentEditWin());
    if (!view)
        return;
    QString find = parts[0];
    // "[abc]" has five characters, so mid(1, 3) gives "abc".
    QString replacement = parts[1] == QLatin1String("[]") ? QString() : parts[1].mid(1, parts[1].size() - 2);
    if (isReplaceAll)
        doReplaceAll(view, find, replacement, true, false, REPLACE_RANGE_DOCUMENT, false, true, true);
    else
        processReplace(view, find, replacement);
}

// 1 strips tabs and spaces at line starts, 2 those at line ends, within the selection or, without
// one, in the whole document.
void FindWin::removeLineHeadEndBlank(int which)
{
    QString expression;
    if (which == 1)
        expression = QStringLiteral("^[\t ]+");
    else if (which == 2)
        expression = QStringLiteral("[\t ]+$");
    replaceWithRegexQuietly(expression, REPLACE_RANGE_SELECTION_OR_ALL);
}

// The line end is part of the match, so the line itself disappears: "a\n\nb" becomes "a\nb". An
// empty last line has no line end and stays. "\r\n" is tried first so that the pair goes as one.
void FindWin::removeEmptyLine(bool withBlankLines)
{
    replaceWithRegexQuietly(withBlankLines ? QStringLiteral("^[\\t ]*$(\\r\\n|\\r|\\n)")
                                           : QStringLiteral("^$(\\r\\n|\\r|\\n)"),
                            REPLACE_RANGE_DOCUMENT);
}

// Works through the form, because replaceAll takes its texts and mode from there: the controls are
// set, replaceAll runs, and the search mode is put back.
void FindWin::replaceWithRegexQuietly(const QString& expression, int rangeType)
{
    ScintillaEditView* view = editView(autoAdjustCurrentEditWin());
    if (!view)
        return;
    if (view->isReadOnly()) {
        showStatus(tr("The ReadOnly document does not allow this operation."), 8000, true);
        return;
    }
    ui->findinfilesTab->setCurrentIndex(REPLACE_TAB);
    if (!expression.isEmpty())
        ui->replaceTextBox->setCurrentText(expression);
    ui->replaceWithBox->setCurrentText(QString());
    // Stays null when regular expressions were already chosen, as there is then no mode to
    // restore.
    QRadioButton* mode = ui->replaceModeNormalBox->isChecked()   ? ui->replaceModeNormalBox
                         : ui->replaceModeExtendBox->isChecked() ? ui->replaceModeExtendBox
                                                                 : nullptr;
    ui->replaceModeRegularBt->setChecked(true);
    // Both flags are meant for this one call and have to be set back right after it, or later
    // replacements would run with them too.
    m_addReplaceHistory = false;
    m_quiet = true;
    replaceAll(rangeType);
    m_quiet = false;
    m_addReplaceHistory = true;
    if (mode)
        mode->setChecked(true);
    // The built-in expression is not left behind as the next find text.
    ui->replaceTextBox->setCurrentText(QString());
}
