// The universal file process's regular-expression tab: the next match of a
// pattern after the selection of the current document, selected in its view.
#include "tools/duvazuvu.h"

#include "app/searchregex.h"
#include "app/vlxhost.h"
#include "editor/scintillaeditview.h"
#include "find/findwin.h"
#include "ui_duvazuvu.h"

#include <QRegularExpression>

namespace {

constexpr long kMaxTestedBytes = 20971520;
// The editing component's messages: go to a position, select from an anchor to a caret.
constexpr unsigned int kGotoPos = 2025;
constexpr unsigned int kSetSel = 2160;

} // namespace

void DuvazUvu::on_reTestFindNext()
{
    const QString patternText = ui->reTestlineEdit->text();
    if (patternText.isEmpty()) {
        log(tr("keyword is null !"));
        return;
    }
    ScintillaEditView* view = mainWindow ? mainWindow->getCurEditForReTest() : nullptr;
    if (!view)
        return;
    const long length = view->length();
    if (length == 0) {
        log(tr("The current page contents is empty !"));
        return;
    }
    if (length > kMaxTestedBytes) {
        log(tr("The current page is larger than 20M. Please select a file smaller than 20M for testing to avoid "
               "slow speed!"));
        return;
    }
    const QRegularExpression pattern = searchRegex(patternText, QRegularExpression::MultilineOption);
    if (!pattern.isValid()) {
        logPatternError(pattern);
        return;
    }
    const QString text = view->text();
    const QByteArray utf8 = text.toUtf8();
    const long from = getSelection(view).second;
    const int index = QString::fromUtf8(utf8.constData(), int(qMin<long>(from, utf8.size()))).size();
    const QRegularExpressionMatch match = pattern.match(text, index);
    if (!match.hasMatch()) {
        log(tr("There are no more search results after the current cursor"));
        return;
    }
    const long start = text.leftRef(match.capturedStart()).toUtf8().size();
    if (match.capturedLength() == 0) {
        FindWin::showCallTip(view, int(start));
        return;
    }
    const long end = start + match.capturedRef().toUtf8().size();
    view->SendScintilla(kGotoPos, start);
    view->SendScintilla(kSetSel, start, end);
}
