// The universal file process's runs: the form's inputs checked and put into
// the work record, then the batch run over the listed files.
#include "tools/duvazuvu.h"

#include "app/searchregex.h"
#include "find/findparams.h"
#include "tools/lineoperations.h"
#include "ui_duvazuvu.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Counted in QString units, that is UTF-16 code units, so a character outside the basic plane
// counts as two. The message in buildRecord spells out 3000 itself and has to change together with
// this value.
constexpr int kMaxAddedText = 3000;
constexpr int kRemarkColumn = 3;

// The values are the rows of batchDelTextComboBox and also the indexes of the fixed table in
// buildRecord, so a new choice has to take the same place in all three. BackBlank is the upper
// bound of the index check there and must stay last.
enum TextMode { DeleteText, ReplaceText, FrontNumber, BackNumber, FrontBlank, BackBlank };

} // namespace

// Expects a pattern whose isValid() has failed. The offset counts from 0 in the compiled pattern's
// text, which need not be what stands in the form, since extended and fixed texts are put in place
// before compiling.
void DuvazUvu::logPatternError(const QRegularExpression& pattern)
{
    log(tr("RegularExpression Error"));
    log(tr("%1 at %2").arg(pattern.errorString()).arg(pattern.patternErrorOffset()));
}

// LineRun comes back to this window through these functions. The lambdas hold a plain this, so a
// LineRun must not outlive the window; both callers keep it as a local variable.
LineRun::Hooks DuvazUvu::runHooks()
{
    LineRun::Hooks hooks;
    hooks.log = [this](const QString& line) { log(line); };
    hooks.logOn = [this](const QString& text) { logOn(text); };
    hooks.poll = [this] { return pollCancel(); };
    hooks.processFile = [this](Work_Para& work) {
        return readFileProcessLine(work, [this](QString& text, int operation, CallBack_Para* state) {
            return dealOneLine(text, operation, state);
        });
    };
    hooks.makeBackup = [this](const QString& path) { return createBackFile(path); };
    // The row is found by comparing strings, so the path has to be spelled just as in fileList. A
    // path that is not listed leaves the tree as it is.
    hooks.remark = [this](const QString& path, const QString& text) {
        for (const fileAttriNode_& entry : qAsConst(fileList))
            if (entry.type == DIR_ENTRY_FILE && entry.relativePath == path) {
                entry.selfItem->setText(kRemarkColumn, text);
                break;
            }
    };
    return hooks;
}

// Fills only the part of work that the current operation needs and returns whether the run may
// start. On false the record can be half filled, with its mode already set, so the caller has to
// drop it. Patterns are compiled here, so an invalid one stops the run before a LineRun exists.
bool DuvazUvu::buildRecord(Work_Para& work)
{
    work.mode = operationCode;
    switch (operationCode) {
    case LINE_DEL_RANGE:
        work.range.from = ui->delFromLine->value();
        work.range.to = ui->delToLine->value();
        // Equal numbers pass: 5 to 5 names one line, while 6 to 5 stops here.
        if (work.range.from > work.range.to) {
            log(tr("Delete file lines from %1 to %2: the first line comes after the last !")
                    .arg(work.range.from)
                    .arg(work.range.to));
            return false;
        }
        return true;
    case LINE_DEL_KEYWORD:
        work.keyword.usePattern = ui->delLineReCheckBox->isChecked();
        work.keyword.keyword = ui->delLineRelineEdit->text();
        if (work.keyword.keyword.isEmpty()) {
            log(tr("keyword is null !"));
            return false;
        }
        if (work.keyword.usePattern) {
            work.keyword.pattern = searchRegex(work.keyword.keyword);
            if (!work.keyword.pattern.isValid()) {
                logPatternError(work.keyword.pattern);
                return false;
            }
        }
        return true;
    case LINE_DEL_BACK_NUM:
    case LINE_DEL_BACK_BLANK:
    case LINE_TEXT: {
        // The two back operations run as LINE_TEXT too. From here on only operationCode tells them
        // apart, and the choice of pattern options below depends on it.
        work.mode = LINE_TEXT;
        work.text.usePattern = ui->delTextReRadioButton->isChecked();
        work.text.find = ui->batchDelTextWhat->text();
        // A hidden radio button keeps its checked state, so visibility is asked as well; otherwise
        // a choice the user cannot see would expand the text.
        const bool extend = !ui->delTextExtendRadioButton->isHidden() && ui->delTextExtendRadioButton->isChecked();
        if (extend)
            work.text.find = expandExtended(work.text.find);
        struct Fixed {
            int subMode;
            const char* pattern;
        };
        // A null pattern keeps the text typed in the form. The patterns for a line's end include
        // the line break: in "ab12 \n" the fourth one matches "12 \n", and the same text without
        // its break gives no match.
        static const Fixed fixed[] = {{TEXT_DELETE, nullptr},
                                      {TEXT_REPLACE, nullptr},
                                      {TEXT_DEL_FRONT_NUM, "^\\d*"},
                                      {LINE_DEL_BACK_NUM, "\\d+\\s*\\r?\\n"},
                                      {TEXT_DEL_FRONT_BLANK, "^\\s+"},
                                      {LINE_DEL_BACK_BLANK, "\\s+\\r?\\n"}};
        const int index = ui->batchDelTextComboBox->currentIndex();
        // An index outside 0 to 5, such as -1 for no selection, leaves the typed text alone. A
        // fixed pattern goes in before the emptiness test below, so these choices work with an
        // empty field, and it forces usePattern whatever the radio button says.
        if (index >= 0 && index <= BackBlank) {
            work.text.subMode = fixed[index].subMode;
            if (fixed[index].pattern) {
                work.text.find = QString::fromLatin1(fixed[index].pattern);
                work.text.usePattern = true;
            }
        }
        if (index == ReplaceText) {
            work.text.replacement = ui->batchDelTextReplace->text();
            if (extend)
                work.text.replacement = expandExtended(work.text.replacement);
        }
        if (work.text.find.isEmpty()) {
            log(tr("delete text is null !"));
            return false;
        }
        if (work.text.usePattern) {
            // With MultilineOption ^ also matches after each line break; without it, only at the
            // very start, so in "1a\n2b" a search for ^\d+ finds the 1 but not the 2. work.mode is
            // already LINE_TEXT here, so the test has to ask operationCode.
            work.text.pattern = searchRegex(work.text.find, operationCode == LINE_TEXT
                                                                 ? QRegularExpression::MultilineOption
                                                                 : QRegularExpression::NoPatternOption);
            if (!work.text.pattern.isValid()) {
                logPatternError(work.text.pattern);
                return false;
            }
            work.scanner.setPattern(work.text.pattern);
        } else {
            work.scanner.setText(work.text.find);
        }
        return true;
    }
    case LINE_MERGE:
        work.mode = ui->mergeFileComboBox->currentIndex() == 1 ? MERGE_ADD_TEXT : MERGE_PLAIN;
        if (work.mode == MERGE_ADD_TEXT) {
            work.merge.between = ui->mergeAddTextEdit->toPlainText();
            work.merge.addFileNames = ui->mergeFileAddFileName->isChecked();
        }
        work.merge.addLineBreak = ui->mergeFileAddLineBreak->isChecked();
        return true;
    case LINE_SPLIT_PARTS:
    case LINE_SPLIT_TEXT:
    case LINE_SPLIT_LINES: {
        const int index = ui->splitFileComboBox->currentIndex();
        // Relies on the split modes following LINE_SPLIT_PARTS in the order of the combo box rows:
        // row 1 gives LINE_SPLIT_PARTS + 1. The row decides which split runs, whichever of the
        // three operation codes came in.
        work.mode = LINE_SPLIT_PARTS + index;
        if (index == 0) {
            work.splitParts.parts = ui->splitNum->value();
        } else if (index == 1) {
            work.splitText.text = ui->splitByChars->text();
            work.splitText.usePattern = ui->splitFileRe->isChecked();
            if (work.splitText.usePattern) {
                work.splitText.pattern = searchRegex(work.splitText.text, QRegularExpression::MultilineOption);
                if (!work.splitText.pattern.isValid()) {
                    logPatternError(work.splitText.pattern);
                    return false;
                }
                work.scanner.setPattern(work.splitText.pattern);
            } else {
                work.scanner.setText(work.splitText.text);
            }
        } else {
            const QString numbers = ui->splitByChars->text().trimmed();
            if (numbers.isEmpty()) {
                log(tr("Enter the line numbers to be divided into: numbers."));
                return false;
            }
            // Pieces that are not whole numbers are dropped without a message: "10: 25:x" gives 10
            // and 25. The typed order is kept, and so are duplicates, zero and negative numbers.
            for (const QString& piece : numbers.split(QLatin1Char(':'))) {
                bool ok = false;
                const qint64 line = piece.trimmed().toLongLong(&ok);
                if (ok)
                    work.splitLines.lines.append(line);
            }
        }
        return true;
    }
    case LINE_ADD_FILE:
        work.addFile.atStart = ui->addFileBeginCheckBox->isChecked();
        work.addFile.atEnd = ui->addFileTailCheckBox->isChecked();
        work.addFile.skipIfPresent = ui->skipExistCheckBox->isChecked();
        work.addFile.text = ui->addExTracPlainTextEdit->toPlainText();
        if (!work.addFile.atStart && !work.addFile.atEnd)
            return false;
        if (work.addFile.text.isEmpty()) {
            log(tr("Add file begin or tail text is null !"));
            return false;
        }
        if (work.addFile.text.size() > kMaxAddedText) {
            log(tr("Add file begin or tail text len max be <= 3000 !"));
            return false;
        }
        return true;
    case LINE_ADD_LINE:
        work.addLine.atStart = ui->addLineBegin->isChecked();
        work.addLine.atEnd = ui->addLineTail->isChecked();
        work.addLine.startText = ui->lineBeginText->text();
        work.addLine.startNumber = ui->startNum->value();
        work.addLine.numbered = ui->incNum->isChecked();
        work.addLine.endText = ui->lineTailText->text();
        if (!work.addLine.atStart && !work.addLine.atEnd) {
            log(tr("Add line begin or tail must select one  !"));
            return false;
        }
        if (work.addLine.atStart && work.addLine.startText.isEmpty()) {
            log(tr("Add line begin text is empty !"));
            return false;
        }
        if (work.addLine.atEnd && work.addLine.endText.isEmpty()) {
            log(tr("Add line tail text is empty !"));
            return false;
        }
        return true;
    case LINE_EXTRACT: {
        const QString user = ui->extractRe->isChecked() ? ui->ExtracRe->text() : QString();
        const QString pattern = LineOperations::extractionPattern(
            ui->extractEmail->isChecked(), ui->extractIdNum->isChecked(), ui->extractQQ->isChecked(),
            ui->extractLink->isChecked(), ui->extractPhoneNum->isChecked(), user);
        if (pattern.isEmpty()) {
            log(tr("No extraction criteria selected !"));
            return false;
        }
        work.extractPattern = searchRegex(pattern, QRegularExpression::MultilineOption);
        if (!work.extractPattern.isValid()) {
            logPatternError(work.extractPattern);
            return false;
        }
        if (ui->resultFilePath->text().isEmpty()) {
            log(tr("Please select the result file path"));
            return false;
        }
        // A relative path is taken from the process's current directory, and "out/../r.txt"
        // becomes the same resultPath as "r.txt".
        work.resultPath = QDir::cleanPath(QFileInfo(ui->resultFilePath->text()).absoluteFilePath());
        work.scanner.setPattern(work.extractPattern);
        return true;
    }
    default:
        return true;
    }
}

// The form is read inside the busy span, and buildRecord reports a refusal by its return value, so
// both outcomes reach setBusy(false). A return added in between would leave the window busy.
void DuvazUvu::batchProcessLine()
{
    if (busy) {
        log(tr("busying ..."));
        return;
    }
    setBusy(true);
    Work_Para work;
    if (buildRecord(work)) {
        LineRun run(runHooks());
        // operationCode goes along beside work because buildRecord may have set another mode, as
        // for LINE_DEL_BACK_NUM, which becomes LINE_TEXT.
        run.processAll(work, operationCode, runEntries(), ui->isCreateBackup->isChecked(), runCount);
    }
    setBusy(false);
}

// Needs no buildRecord, since each pass takes one number from a spin box and nothing is refused.
// The front and back counts go into separate records, each with its own mode, and LineRun gets
// both in one call.
void DuvazUvu::batchDelFrontBackLine()
{
    if (busy)
        return;
    setBusy(true);
    Work_Para front;
    front.mode = LINE_FRONT_PASS;
    front.frontBack.frontCount = ui->fileFrontLineNumSpinBox->value();
    Work_Para back;
    back.mode = LINE_BACK_PASS;
    back.frontBack.backCount = ui->fileBackLineNumSpinBox->value();
    LineRun run(runHooks());
    run.deleteFrontBack(front, back, runEntries(), ui->isCreateBackup->isChecked());
    setBusy(false);
}
