// Find all in the current document or in every open document: the hit
// records with their shown text, the question when the hits pass the
// threshold, the results sent to the dock or written to a file.
#include "app/diskwriter.h"
#include "app/filenamecodec.h"
#include "app/vlxhelpers.h"
#include "app/vlxhost.h"
#include "bigfile/coreeditview.h"
#include "editor/docproperties.h"
#include "editor/scintillaeditview.h"
#include "find/findresultwin.h"
#include "find/findwin_p.h"
#include "find/hittext.h"
#include "find/resulttext.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>

namespace {

using Sci = QsciScintillaBase;

// Copying matched texts asks whether to go on after these many.
constexpr int kCopyQuestionFirst = 2000;
// Both thresholds are compared with the count before the current hit, so a question comes one hit
// after the number given here.
constexpr int kCopyQuestionSecond = 4000;
// Find all in open documents stops in file mode after these many.
constexpr int kHardStop = 500000;
// Measured on the length of the document, not on its hits. A document of exactly 150000 bytes gets
// a bar of 3 steps.
constexpr long kFileModeProgressBytes = 150000;
constexpr long kBytesPerStep = 50000;
constexpr int kStepsPerRepaint = 2;

// A search starts as OUTPUT_DOCK and changes at most once, to one of the other two, when the user
// answers the question.
enum OutputMode { OUTPUT_DOCK, OUTPUT_FILE, OUTPUT_ABORT };

// Cuts the text at its first NUL byte: the bytes "ab", NUL, "cd" give "ab". Without a NUL the
// whole array is decoded.
QString decodeUpToNul(const QByteArray& bytes)
{
    const int nul = bytes.indexOf('\0');
    return QString::fromUtf8(bytes.constData(), nul < 0 ? bytes.size() : nul);
}

} // namespace

// Needs record.lineNum set by the caller, since the start of the line is looked up from it. The
// line is not copied here: fillHitLine gets a callback and fetches the byte ranges it wants from
// the view.
void collectLargeLineRecord(ScintillaEditView* view, FindRecord& record, int lineLength, int window)
{
    const long lineStart = view->execute(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(record.lineNum));
    fillHitLine(record, lineStart, lineLength, window, FindWin::s_findLineMode != 0, FindWin::s_partialLength,
                [view](long start, long end) { return view->rawBytes(start, end); });
}

// Turns one hit into a record in the given set and returns the matched text if the caller asked
// for it. With markOnly the record holds just the two positions and the line number, which is all
// that markAll reads back.
QString FindWin::addCurFindRecord(ScintillaEditView* view, FindRecords& set, int matchStart, int matchEnd,
                                  bool markOnly, bool wantText)
{
    FindRecord record;
    record.matchStart = matchStart;
    record.matchEnd = matchEnd;
    record.lineNum = static_cast<int>(view->execute(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(matchStart)));
    if (markOnly) {
        set.records.append(record);
        return QString();
    }
    // The length includes the line end characters, so it is below 1 just for an empty last line. A
    // hit there gets no record, as there is no text to show.
    const int lineLength = static_cast<int>(view->execute(Sci::SCI_LINELENGTH, static_cast<unsigned long>(record.lineNum)));
    if (lineLength < 1)
        return QString();
    collectLargeLineRecord(view, record, lineLength, -1);
    QString text;
    // An empty match, such as a lookahead can give, returns an empty string, which findAllInCurDoc
    // still appends to its list.
    if (wantText && matchEnd > matchStart)
        text = decodeUpToNul(view->rawBytes(matchStart, matchEnd));
    set.records.append(record);
    return text;
}

// Searches the one current view and returns the number of hits. The copy commands pass a list for
// the matched texts, which is filled only in regular expression mode.
int FindWin::findAllInCurDoc(QStringList* texts)
{
    if (ui->findComboBox->currentText().isEmpty()) {
        showStatus(tr("what find is null !"), 8000, true);
        return 0;
    }
    ScintillaEditView* view = editView(autoAdjustCurrentEditWin());
    if (!view) {
        // In quiet mode the caller learns of the missing view only from the result 0.
        if (!m_quiet)
            showStatus(tr("The mode of the current document does not allow this operation."), 8000, true);
        return 0;
    }
    FindRecords set;
    set.filePath = getFilePathProperty(view);
    set.findText = ui->findComboBox->currentText();
    set.editView = view;
    // Must come before searchedText and before m_re is tested below, because both depend on the
    // current options.
    updateParameterFromUI();
    const long caret = view->execute(Sci::SCI_GETCURRENTPOS);
    const long firstLine = view->execute(Sci::SCI_GETFIRSTVISIBLELINE);
    // The history and set.findText keep the text as typed, while the search uses what searchedText
    // makes of it. That is why the history call comes before the conversion.
    QString text = ui->findComboBox->currentText();
    addFindHistory(text);
    text = searchedText(text);
    setSearchFlags(view, FIND_NEXT_TYPE_FIND);

    const bool wantText = texts && m_re;
    int count = 0;
    int questions = 0;
    const long end = forEachMatch(view, text, [&](long r, long t) {
        const QString matched = addCurFindRecord(view, set, static_cast<int>(r), static_cast<int>(t), false, wantText);
        if (wantText)
            texts->append(matched);
        const int before = count++;
        // Hit 2001 has before = 2000 and brings the first question, and hit 4001 brings the
        // second. After that questions is 2 and the search runs on without asking. The hit itself
        // is already recorded when the question appears.
        if ((before >= kCopyQuestionFirst && questions == 0) || (before >= kCopyQuestionSecond && questions == 1)) {
            ++questions;
            QMessageBox question(QMessageBox::Question, tr("Continue Find ?"),
                                 tr("The search results have been greater than %1 times in %2 files, and more may be "
                                    "slow. Continue to search?")
                                     .arg(count)
                                     .arg(1),
                                 QMessageBox::NoButton, this);
            question.addButton(tr("Yes"), QMessageBox::YesRole);
            // As the single button with NoRole, Abort is also what the Escape key or closing the
            // box chooses. Hits found so far are kept and reported.
            QPushButton* abort = question.addButton(tr("Abort"), QMessageBox::NoRole);
            question.exec();
            if (question.clickedButton() == abort)
                return false;
        }
        return true;
    });
    view->execute(Sci::SCI_GOTOPOS, static_cast<unsigned long>(caret));
    // Comes after SCI_GOTOPOS because that call scrolls the caret into view and would undo the
    // restored first line.
    view->execute(Sci::SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(firstLine));
    if (!reportSearchFailure(end))
        showStatus(wantText ? tr("find finished, total %1 found! Result in clipboard.").arg(count)
                            : tr("find finished, total %1 found!").arg(count),
                   10000);
    // The set is a local variable, so a receiver must finish with the pointer, or copy what it
    // needs, before the signal returns.
    emit sign_findAllInCurDoc(&set);
    return count;
}

// Chooses the search by the kind of document. The super big mode is tested first because it works
// on its own bound window and not on a tab.
void FindWin::slot_findAllInCurDoc()
{
    if (m_isInSuperBigMode) {
        // The 1 asks for the hits themselves; slot_findCount passes 0 to the same function to get
        // a count.
        findInSuperBigFile(1, m_bindSuperBigWin);
        return;
    }
    QWidget* page = m_editTabWidget ? m_editTabWidget->currentWidget() : nullptr;
    if (!page)
        return;
    switch (getDocTypeProperty(page)) {
    case QUICK_TEXT_TYPE:
        findAllInQuickSelfFile(qobject_cast<CoreEditView*>(page));
        break;
    case BIG_TEXT_BLOCK_TYPE:
        findAllInBigFile(1, page);
        break;
    case TXT_TYPE:
        // A plain text page goes through the multi-document search with a range of one tab, so it
        // also gets the threshold question and the file output.
        findAllInOpenDoc(m_editTabWidget->currentIndex());
        break;
    default:
        break;
    }
}

void FindWin::slot_findAllInOpenDoc()
{
    findAllInOpenDoc(-1);
}

// Returns 0 to go on into a file and 1 to abort, so the caller must test for 0 and not for true.
int FindWin::questionExeedMaxFoundTimes(int hits)
{
    QMessageBox question(QMessageBox::Question, tr("Continue Find ?"),
                         tr("The search results times %1 have been greater than %2 in files, and more may be slow. "
                            "How to search?")
                             .arg(hits)
                             .arg(max_fount_times),
                         QMessageBox::NoButton, this);
    // Neither is an escape: one of the two must be chosen.
    QPushButton* toFile = question.addButton(tr("Output To File"), QMessageBox::ActionRole);
    question.addButton(tr("Abort"), QMessageBox::ActionRole);
    question.setDefaultButton(toFile);
    question.exec();
    return question.clickedButton() == toFile ? 0 : 1;
}

// Searches one tab, or all tabs when tab is -1. The total, the output mode and the stop flag are
// shared by all documents of the run, so the threshold applies to their sum and the question comes
// once.
void FindWin::findAllInOpenDoc(int tab)
{
    if (ui->findComboBox->currentText().isEmpty()) {
        showStatus(tr("what find is null !"), 8000, true);
        return;
    }
    QString boxText = ui->findComboBox->currentText();
    addFindHistory(boxText);
    updateParameterFromUI();
    const QString text = searchedText(boxText);
    auto* window = VlxHost::of(m_pMainPad);
    FindResults results(new QVector<FindRecords*>);
    OutputMode output = OUTPUT_DOCK;
    QString outputPath;
    int total = 0;
    bool stop = false;
    // Holds the latest failure of the loop; a later document that is searched without trouble does
    // not reset it.
    long failure = 0;

    const int first = tab == -1 ? 0 : tab;
    const int last = tab == -1 ? (m_editTabWidget ? m_editTabWidget->count() - 1 : -1) : tab;
    // The tab count is read again on each turn, since the dialogs below run the event loop and a
    // tab may close meanwhile. For tab 2 both bounds are 2 and the loop makes one turn.
    for (int i = first; !stop && m_editTabWidget && i <= last && i < m_editTabWidget->count(); ++i) {
        auto* view = qobject_cast<ScintillaEditView*>(m_editTabWidget->widget(i));
        if (!view)
            continue;
        // A page whose loading was put off must be loaded before it can be searched. It is skipped
        // if there is no main window or the load fails.
        if (getLazyLoadProperty(view) == 1 && (!window || !window->loadRestoryFile(view)))
            continue;
        auto* set = new FindRecords;
        set->filePath = getFilePathProperty(view);
        set->findText = boxText;
        set->editView = view;
        // Added before the search, so a document without hits is also present in the results, with
        // an empty record list.
        results->append(set);
        setSearchFlags(view, FIND_NEXT_TYPE_FIND);
        const long length = view->execute(Sci::SCI_GETLENGTH);
        std::unique_ptr<SearchProgress> bar;
        QPointer<ScintillaEditView> alive(view);
        const long end = forEachMatch(view, text, [&](long r, long t) {
            // The bar is made inside the callback because file mode can begin in the middle of a
            // document. It then appears at the next hit. A document of 400000 bytes gets 8 steps.
            if (output == OUTPUT_FILE && !bar && length >= kFileModeProgressBytes) {
                const int steps = static_cast<int>(length / kBytesPerStep);
                bar.reset(new SearchProgress(this, tr("find all in file %1, please wait ...").arg(FileNameCodec::shown(set->filePath)),
                                             steps));
            }
            addCurFindRecord(view, *set, static_cast<int>(r), static_cast<int>(t), false, false);
            const int before = total++;
            // A hit that touches the end of the document ends this pass before the question and
            // the limit are looked at. The remaining tabs are still searched.
            if (t == length)
                return false;
            if (bar) {
                // Cancelling, or closing the view under search, ends the whole run and not just
                // this document.
                if (!alive || bar->isCancel()) {
                    stop = true;
                    return false;
                }
                if (bar->advance(static_cast<int>(t / kBytesPerStep), kStepsPerRepaint))
                    bar->info(tr("found %1 times ...").arg(total));
            }
            if (output == OUTPUT_DOCK && before >= max_fount_times) {
                if (questionExeedMaxFoundTimes(total) == 0) {
                    const QFileInfo info(set->filePath);
                    // baseName stops at the first dot, so "a.tar.gz" suggests "a-result.txt" in
                    // the same folder.
                    const QString suggested = QStringLiteral("%1/%2-result.txt").arg(info.absolutePath(), info.baseName());
                    outputPath = QFileDialog::getSaveFileName(
                        this, tr("Save Result To File ..."), suggested,
                        tr("Text files (*.txt);;XML files (*.xml);;h files (*.h);;cpp file(*.cpp);;All types(*.*)"));
                    // An empty path means the file dialog was cancelled. It counts as an abort,
                    // and the hits found so far go to the dock.
                    output = outputPath.isEmpty() ? OUTPUT_ABORT : OUTPUT_FILE;
                } else {
                    output = OUTPUT_ABORT;
                }
                if (output == OUTPUT_ABORT) {
                    stop = true;
                    return false;
                }
            } else if (output == OUTPUT_FILE && before >= kHardStop) {
                QMessageBox::warning(this, tr("Abort"),
                                     tr("The result exceeds %1, no further search will be conducted.").arg(kHardStop));
                stop = true;
                return false;
            }
            // The question and the file dialog may have let the tab close, in which case the pass
            // must not touch the view again.
            return !alive.isNull();
        });
        if (end < SearchEngine::NoMatch)
            failure = end;
        if (bar)
            bar->moveStep();
        // The second test catches hit 500001 when it ended its document and so left the callback
        // before the limit check.
        if (output == OUTPUT_ABORT || total > kHardStop)
            stop = true;
    }

    if (!reportSearchFailure(failure))
        showStatus(tr("find finished, total %1 found!").arg(total), 10000);
    // A successful write returns before the signal, so the dock stays as it is. After a failed
    // write the results still reach the dock and are not lost.
    if (output == OUTPUT_FILE) {
        QString error;
        if (saveResultToFile(results.get(), outputPath, &error)) {
            QMessageBox::warning(this, tr("Write finished"), tr("Write result to file %1 success !").arg(outputPath));
            return;
        }
        QMessageBox::warning(this, tr("Error"), tr("Write result to file %1 failed: %2").arg(outputPath, error));
    }
    emit sign_findAllInOpenDoc(results.get(), total, text, false, 0, 0);
}

// Builds the complete text in memory first, so nothing is written until all of it is ready.
bool saveResultToFile(QVector<FindRecords*>* results, QString path, QString* error)
{
    const QByteArray bytes = findAllFileText(*results, [](const FindRecords& set, int block) {
        return resultBlockFirstLine(set, block, false);
    });
    return writeUserFile(path, bytes, error);
}

// Returns whether the content was written, and sets error only on failure. The caller may pass
// null for error.
bool writeUserFile(const QString& path, const QByteArray& bytes, QString* error)
{
    QString reason;
    bool written = false;
    if (QFileInfo::exists(path)) {
        // The complete new content is on disk before the old one is replaced.
        const QString swap = getSwapFilePath(path);
        // If the swap file cannot be written, the existing file is left untouched.
        if (DiskWriter::writeOwnFile(swap, bytes, true, &reason)) {
            written = DiskWriter::writeInPlace(path, bytes, &reason);
            // The swap file is removed only after the target was written. When that write fails,
            // it stays as the complete copy of the new content.
            if (written)
                DiskWriter::removeOwnFile(swap);
        }
    } else {
        // There is no old content to protect here, so no swap file is needed.
        written = DiskWriter::writeInPlace(path, bytes, &reason);
    }
    if (!written && error)
        *error = reason;
    return written;
}
