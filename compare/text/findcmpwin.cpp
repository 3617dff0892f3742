/*
 * Searches one pane of the compare window for the text in the find box and selects the match. A
 * click on find next copies the controls into members, and processFindNext then takes direction,
 * wrapping and search flags from those members, so the copying must come first. The pane is handed
 * in from outside and can be exchanged when the search moves to the other side. Results and
 * failures go to the window's own status bar.
 */
#include "compare/text/findcmpwin.h"

#include "app/widgethelpers.h"
#include "compare/panes/qscidisplaywindow.h"
#include "ui_findcmpwin.h"

#include <QApplication>

namespace {

constexpr int kMessageMs = 3000;
constexpr int kInvalidRegexMs = 8000;

using Sci = QsciScintillaBase;

} // namespace

FindCmpWin::FindCmpWin(PX_DIRECTION dir, QWidget* parent)
    : QMainWindow(parent)
    , ui(new Ui_FindCmpWin)
{
    ui->setupUi(this);
    setWindowFlag(Qt::Window);
    (dir == PX_RIGHT ? ui->rightSearch : ui->leftSearch)->setChecked(true);
    // Connected after the initial side is checked, so constructing the window does not report a
    // change of side.
    connect(ui->leftSearch, &QRadioButton::toggled, this, &FindCmpWin::slot_isSearchLeft);
    connect(ui->findModeRegularBt, &QRadioButton::toggled, this, &FindCmpWin::slot_findModeRegularBtChange);
}

FindCmpWin::~FindCmpWin() = default;

void FindCmpWin::setCurrentTab(FindTabIndex index)
{
    ui->findinfilesTab->setCurrentIndex(index);
    if (index == FIND_TAB)
        ui->findComboBox->setFocus();
}

// A new pane makes the next search a first one again. With a null pane processFindNext returns
// false.
void FindCmpWin::setWorkEdit(QsciDisplayWindow* pane)
{
    m_workEdit = pane;
    m_isFindFirst = true;
}

void FindCmpWin::setFindText(QString& text)
{
    ui->findComboBox->setEditText(text);
}

// The list stays the caller's and must outlive its use here, as addFindHistory writes to it.
// Filling an empty box selects its first item, so the edit text is cleared afterwards.
void FindCmpWin::setFindHistory(QList<QString>* list)
{
    m_historyList = list;
    if (!list || list->isEmpty())
        return;
    ui->findComboBox->addItems(*list);
    ui->findComboBox->clearEditText();
}

// A new text goes to the front of both the list and the box, which keeps them in the same order. A
// text already known is not moved.
void FindCmpWin::addFindHistory(QString& text)
{
    if (!m_historyList || m_historyList->contains(text))
        return;
    m_historyList->prepend(text);
    ui->findComboBox->insertItem(0, text);
}

void FindCmpWin::slot_isSearchLeft(bool checked)
{
    emit sgin_searchDirectionChange(checked ? PX_LEFT : PX_RIGHT);
}

// Leaving the mode enables both boxes again but does not bring back their ticks.
void FindCmpWin::slot_findModeRegularBtChange(bool checked)
{
    // A regular expression is searched forwards and as it is written.
    for (QCheckBox* box : {ui->findBackwardBox, ui->findMatchWholeBox}) {
        if (checked)
            box->setChecked(false);
        box->setEnabled(!checked);
    }
    m_isFindFirst = true;
}

// The controls are read only while the find tab is shown; on another tab the values stored last
// apply again.
void FindCmpWin::updateParameterFromUI()
{
    if (ui->findinfilesTab->currentIndex() == FIND_TAB) {
        const int mode = ui->findModeNormalBt->isChecked()    ? TAB_MODE_NORMAL
                         : ui->findModeRegularBt->isChecked() ? TAB_MODE_REGEX
                                                              : TAB_MODE_NONE;
        // Stores a value only if it differs, and any difference makes the next search a first one.
        auto take = [this](auto& stored, const auto& value) {
            if (stored != value) {
                stored = value;
                m_isFindFirst = true;
            }
        };
        take(m_searchMode, mode);
        take(m_findText, ui->findComboBox->currentText());
        take(m_uiBackward, ui->findBackwardBox->isChecked());
        take(m_uiWholeWord, ui->findMatchWholeBox->isChecked());
        take(m_uiMatchCase, ui->findMatchCaseBox->isChecked());
        take(m_uiWrap, ui->findWrapBox->isChecked());
    }
    m_isRegex = m_searchMode == TAB_MODE_REGEX;
    m_caseSensitive = m_uiMatchCase;
    m_wholeWord = m_uiWholeWord;
    m_wrap = m_uiWrap;
    m_isForward = !m_uiBackward;
}

void FindCmpWin::slot_findNext()
{
    if (ui->findComboBox->currentText().isEmpty()) {
        ui->statusbar->showMessage(tr("what find is null !"), kMessageMs);
        return;
    }
    updateParameterFromUI();
    FindStatus status = FIND_STATUS_FOUND;
    processFindNext(m_workEdit, SEARCH_FROM_SEL_END, ui->findComboBox->currentText(), status, FIND_NEXT_TYPE_FIND,
                    true);
}

// A hidden window drops the message unless always is set, as it is for failed searches.
void FindCmpWin::showMessage(const QString& text, int ms, bool always)
{
    if (always || isVisible())
        ui->statusbar->showMessage(text, ms);
}

// Returns true only when a match was selected; status adds whether the search had to wrap or found
// nothing.
bool FindCmpWin::processFindNext(QsciScintilla* edit, SearchIncrementalType startType, QString text,
                                 FindStatus& status, FindNextType next, bool ensureVisible)
{
    status = FIND_STATUS_FOUND;
    auto* view = qobject_cast<QsciScintillaExt*>(edit);
    if (!view)
        return false;
    view->SendScintilla(Sci::SCI_CALLTIPCANCEL);
    const long length = view->SendScintilla(Sci::SCI_GETLENGTH);
    const QPair<long, long> selection = view->getSelection();
    const long s = selection.first;
    const long e = selection.second;
    long from = 0;
    // With 10 to 15 selected, a forward search starts at 15, 10 or 11 in the order of the cases, a
    // backward one at 10, 15 or 14. Starting past the old match keeps find next from finding it
    // again.
    switch (startType) {
    case SEARCH_FROM_SEL_END:
        from = m_isForward ? e : s;
        break;
    case SEARCH_FROM_SEL_START:
        from = m_isForward ? s : e;
        break;
    case SEARCH_INSIDE_SEL:
        from = m_isForward ? s + 1 : e - 1;
        break;
    }
    // One step inside the selection can leave the text: with the caret at 0, e - 1 is -1.
    from = qBound(0L, from, length);
    int flags = buildSearchFlags(m_isRegex, m_caseSensitive, m_wholeWord, next, false, false, false);
    // Between the CR and the LF of a line end no empty match is taken.
    if (from > 0 && view->SendScintilla(Sci::SCI_GETCHARAT, static_cast<unsigned long>(from - 1)) == '\r'
        && view->SendScintilla(Sci::SCI_GETCHARAT, static_cast<unsigned long>(from)) == '\n')
        flags &= SEARCH_FLAG_KEEP_AT_CR_LF;
    view->SendScintilla(Sci::SCI_SETSEARCHFLAGS, static_cast<unsigned long>(flags));

    QByteArray bytes = text.toUtf8();
    // A target whose end lies before its start is searched backwards.
    long r = view->searchInTarget(bytes, static_cast<unsigned long>(from),
                                  static_cast<unsigned long>(m_isForward ? length : 0));
    if (r == -1) {
        if (m_wrap) {
            status = m_isForward ? FIND_STATUS_WRAP_TO_START : FIND_STATUS_WRAP_TO_END;
            QApplication::beep();
            showMessage(tr("start wrap find text '%1'").arg(m_findText), kMessageMs);
            // The second try covers the whole text from the opposite end, so it also finds a match
            // that lies across the first starting point.
            r = view->searchInTarget(bytes, static_cast<unsigned long>(m_isForward ? 0 : length),
                                     static_cast<unsigned long>(m_isForward ? length : 0));
        }
        if (r == -1) {
            status = FIND_STATUS_NOT_FOUND;
            // Other start types fail without the not-found message; the caller learns of it from
            // status.
            if (startType != SEARCH_FROM_SEL_END)
                return false;
            showMessage(m_isForward ? tr("cant't find next text '%1'").arg(m_findText)
                                    : tr("cant't find prev text '%1'").arg(m_findText),
                        kMessageMs);
            QApplication::beep();
            return false;
        }
    }
    // Results below -1 are errors of the search itself, not a missing match, and -2 stands for an
    // expression that cannot be used.
    if (r == -2) {
        showMessage(tr("Find: Invalid regular expression '%1' or regular search failed").arg(m_findText),
                    kInvalidRegexMs, true);
        QApplication::beep();
        return false;
    }
    if (r < -2) {
        showMessage(tr("Find: Search failed"), kMessageMs, true);
        QApplication::beep();
        return false;
    }

    // The search has moved the target onto the match, so its end is the match's end. An expression
    // such as ^ can match nothing but a place; there is no text to select then, and a tip shows
    // where it is.
    const long t = view->SendScintilla(Sci::SCI_GETTARGETEND);
    if (r == t)
        showEmptyMatchTip(view, int(r));
    if (ensureVisible) {
        const long line = view->SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(r));
        // A match inside a closed fold would be selected unseen, so its fold is opened first.
        if (!view->SendScintilla(Sci::SCI_GETLINEVISIBLE, static_cast<unsigned long>(line))) {
            view->SendScintilla(Sci::SCI_TOGGLEFOLD,
                                static_cast<unsigned long>(view->SendScintilla(Sci::SCI_GETFOLDPARENT,
                                                                               static_cast<unsigned long>(line))));
            view->SendScintilla(Sci::SCI_SHOWLINES, static_cast<unsigned long>(line), line);
        }
    }
    // Moving the caret drops the selection and scrolls to the match, so it has to come before the
    // match is selected.
    view->SendScintilla(Sci::SCI_GOTOPOS, static_cast<unsigned long>(r));
    view->SendScintilla(Sci::SCI_SETSEL, static_cast<unsigned long>(r), t);
    return true;
}
