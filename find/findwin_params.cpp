// The search parameters of the find window, read from the current tab.
#include "app/ctipwin.h"
#include "find/findwin_p.h"

// Gives the code below one way to reach the mode buttons and search box of a tab. An unknown tab
// gets null pointers, so valid() must be asked first unless the index is known to be one of the
// four.
FindWin::TabControls FindWin::tabControls(int tab) const
{
    switch (tab) {
    case FIND_TAB:
        // The order must follow the fields of TabControls: normal, regex, extend, box. The three
        // buttons have the same type, so a swap would compile and select the wrong mode.
        return {ui->findModeNormalBt, ui->findModeRegularBt, ui->findModeExtendBt, ui->findComboBox};
    case REPLACE_TAB:
        return {ui->replaceModeNormalBox, ui->replaceModeRegularBt, ui->replaceModeExtendBox, ui->replaceTextBox};
    case DIR_FIND_TAB:
        return {ui->dirFindModeNormalBox, ui->dirFindModeRegularBt, ui->dirFindModeExtendBox, ui->dirFindWhat};
    case MARK_TAB:
        return {ui->markModeNormalBox, ui->markModeRegularBt, ui->markModeExtendBox, ui->markTextBox};
    default:
        return {};
    }
}

namespace {

// Writes extended on each path, so the caller gets false for the other modes too. Without a
// checked button the result is TAB_MODE_NONE, which searches as plain text.
int tabModeOf(const QRadioButton* normal, const QRadioButton* regex, const QRadioButton* extend, bool* extended)
{
    *extended = false;
    if (normal->isChecked())
        return TAB_MODE_NORMAL;
    if (regex->isChecked())
        return TAB_MODE_REGEX;
    if (extend->isChecked()) {
        *extended = true;
        return TAB_MODE_EXTENDED;
    }
    return TAB_MODE_NONE;
}

// Sets the flag but does not clear it, so a run of calls with the same flag tells whether at least
// one value differed.
template <typename T>
void setChanged(T& parameter, const T& value, bool& changed)
{
    if (parameter != value) {
        parameter = value;
        changed = true;
    }
}

} // namespace

// Returns true only when a regular expression was rewritten. Whether parameters changed is told by
// m_paramsChanged. The order matters: the mode comes before the text, since it decides about
// expansion and rewriting, and the direction is worked out last.
bool FindWin::updateParameterFromUI()
{
    // In this state the parameters, m_expr and m_forward stay as the last search left them.
    if (m_isStatic)
        return false;
    const int tab = ui->findinfilesTab->currentIndex();
    const TabControls c = tabControls(tab);
    bool extended = false;
    if (c.valid()) {
        const int mode = tabModeOf(c.normal, c.regex, c.extend, &extended);
        setChanged(m_searchMode, mode, m_paramsChanged);
    }
    // The locals start with the stored values, so a tab without a case below changes none of them.
    QString text = m_expr;
    bool backward = m_dialogBackward;
    bool whole = m_dialogWholeWord;
    bool matchCase = m_dialogMatchCase;
    bool wrap = m_dialogWrap;
    bool dot = m_dotMatchNewLine;
    switch (tab) {
    case FIND_TAB:
        text = ui->findComboBox->currentText();
        backward = ui->findBackwardBox->isChecked();
        whole = ui->findMatchWholeBox->isChecked();
        matchCase = ui->findMatchCaseBox->isChecked();
        wrap = ui->findWrapBox->isChecked();
        dot = ui->findDotMatchNewLine->isChecked();
        break;
    case REPLACE_TAB:
        text = ui->replaceTextBox->currentText();
        setChanged(m_replaceWithText, ui->replaceWithBox->currentText(), m_paramsChanged);
        backward = ui->replaceBackwardBox->isChecked();
        whole = ui->replaceMatchWholeBox->isChecked();
        matchCase = ui->replaceMatchCaseBox->isChecked();
        wrap = ui->replaceWrapBox->isChecked();
        dot = ui->replaceDotMatchNewLine->isChecked();
        break;
    case DIR_FIND_TAB:
        text = ui->dirFindWhat->currentText();
        setChanged(m_replaceWithText, ui->dirReplaceWhat->currentText(), m_paramsChanged);
        // This tab and the mark tab have no direction, wrap or dot choice of their own, so fixed
        // values stand in for them.
        backward = false;
        whole = ui->dirFindMatchWholeBox->isChecked();
        matchCase = ui->dirFindMatchCaseBox->isChecked();
        dot = false;
        wrap = true;
        break;
    case MARK_TAB:
        text = ui->markTextBox->currentText();
        backward = false;
        whole = ui->markMatchWholeBox->isChecked();
        matchCase = ui->markMatchCaseBox->isChecked();
        dot = false;
        wrap = true;
        break;
    default:
        break;
    }
    setChanged(m_dialogBackward, backward, m_paramsChanged);
    setChanged(m_dialogWholeWord, whole, m_paramsChanged);
    setChanged(m_dialogMatchCase, matchCase, m_paramsChanged);
    setChanged(m_dialogWrap, wrap, m_paramsChanged);
    setChanged(m_dotMatchNewLine, dot, m_paramsChanged);

    // The searches use these copies, not the dialog values. The F3 search and
    // restoreParaByProperty overwrite the copies, and this brings them back in line with the
    // dialog.
    m_re = m_searchMode == TAB_MODE_REGEX;
    m_cs = m_dialogMatchCase;
    m_wo = m_dialogWholeWord;
    m_wrap = m_dialogWrap;
    m_extend = extended;

    // Expanded before the comparison, because m_expr holds the expanded text. Comparing the typed
    // form would report a change on each call.
    if (m_extend)
        text = expandExtended(text);
    setChanged(m_expr, text, m_paramsChanged);

    bool rewritten = false;
    if (m_searchMode == TAB_MODE_REGEX) {
        const QString copy = rewriteUnicodeEscapes(m_expr);
        if (copy != m_expr) {
            m_expr = copy;
            m_paramsChanged = true;
            // The box shows the rewritten pattern as well, so the next call reads that form
            // instead of the one typed.
            if (c.valid())
                c.findBox->setCurrentText(copy);
            const QString notice = tr("Regular syntax \\u mode automatically switches to \\x mode");
            showStatus(notice, 5000);
            CTipWin::showTipsLeftCornor(this, notice, 5000);
            rewritten = true;
        }
    }

    m_forward = !m_dialogBackward;
    // The request turns the box round rather than replacing it: box off and previous gives
    // backward, box on and previous gives forward. On the other tabs the request has no effect.
    if (tab == FIND_TAB && m_findPrevRequest)
        m_forward = !m_forward;
    return rewritten;
}

void FindWin::getCurSearchMode(int& find, int& replace, int& dirFind, int& mark)
{
    // The tab constants serve as indexes here and in setCurSearchMode, so the four must run from 0
    // to 3 in the order find, replace, directory, mark. A tab with no button checked is reported
    // as regex.
    int* codes[] = {&find, &replace, &dirFind, &mark};
    for (int tab = FIND_TAB; tab <= MARK_TAB; ++tab) {
        const TabControls c = tabControls(tab);
        *codes[tab] = c.normal->isChecked() ? HISTORY_MODE_NORMAL
                      : c.extend->isChecked() ? HISTORY_MODE_EXTENDED
                                              : HISTORY_MODE_REGEX;
    }
}

void FindWin::setCurSearchMode(int find, int replace, int dirFind, int mark)
{
    const int codes[] = {find, replace, dirFind, mark};
    for (int tab = FIND_TAB; tab <= MARK_TAB; ++tab) {
        const TabControls c = tabControls(tab);
        // An unknown code leaves the buttons of that tab as they are.
        switch (codes[tab]) {
        case HISTORY_MODE_REGEX:
            c.regex->setChecked(true);
            break;
        case HISTORY_MODE_EXTENDED:
            c.extend->setChecked(true);
            break;
        case HISTORY_MODE_NORMAL:
            c.normal->setChecked(true);
            break;
        default:
            break;
        }
    }
}

int FindWin::getLastSearchMode()
{
    // Asks the recorded tab, which need not be the one now shown. The result is -1 for an unknown
    // tab as well as for one with no button checked.
    const TabControls c = tabControls(m_recordTab);
    if (!c.valid())
        return -1;
    if (c.normal->isChecked())
        return TAB_MODE_NORMAL;
    if (c.regex->isChecked())
        return TAB_MODE_REGEX;
    if (c.extend->isChecked())
        return TAB_MODE_EXTENDED;
    return -1;
}

// Packs the parameters of the last search, not the present state of the dialog.
// restoreParaByProperty is the way back.
int FindWin::currentSearchProperty() const
{
    return buildSearchProperty(m_re, m_extend, m_cs, m_wo, m_wrap, m_forward);
}

// Depends on m_extend, so the parameters must have been read before the box text is passed in.
QString FindWin::searchedText(const QString& boxText) const
{
    return m_extend ? expandExtended(boxText) : boxText;
}
