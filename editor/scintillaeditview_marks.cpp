// The smart highlight of the selected word in the lines on screen, and the
// mark-colour submenu whose choices the main window carries out.
#include "editor/scintillaeditview.h"

#include "app/appstate.h"
#include "app/settingkeys.h"
#include "app/vlxhost.h"
#include "app/vlxsetting.h"
#include "langs/styleset.h"

#include <QActionGroup>
#include <QMenu>
#include <QPixmap>

namespace {

using Sci = QsciScintillaBase;

// At most this many display lines below the first visible one are searched.
constexpr long maxScanLines = 400;

// The swatch is filled with the background colour of one global style entry. The entry is not
// range-checked, so callers must pass a valid index; before the global styles are loaded an
// invalid QColor is used instead.
QPixmap markColorPixmap(int styleEntry)
{
    QPixmap pixmap(36, 36);
    pixmap.fill(StyleSet::s_global_style ? StyleSet::s_global_style[styleEntry].bgColor : QColor());
    return pixmap;
}

} // namespace

// The value -1 means the setting has not been read yet. After the first call the member answers,
// so the stored setting is not looked up at each selection.
int ScintillaEditView::wordHighlightMode()
{
    if (s_selectWordHighlightMode == -1)
        s_selectWordHighlightMode = VlxSetting::getKeyValueFromDelayNumSets(HGMWORD_KEY, 0);
    return s_selectWordHighlightMode;
}

// Marks the occurrences of word in view, one document line at a time and only for the lines on
// screen, so the cost does not grow with the document. It only adds indicators;
// slot_clearHightWord removes them.
void ScintillaEditView::highlightViewWithWord(QString& word, QsciScintilla* view)
{
    // The component's widget answers the target search; stock would not.
    auto* edit = qobject_cast<QsciScintillaExt*>(view);
    if (!edit)
        return;
    const int mode = wordHighlightMode();
    // Bit 4 switches the highlight off; the two bits below it choose the search flags further
    // down.
    if (mode & 4)
        return;
    auto send = [edit](unsigned int msg, unsigned long wParam = 0, long lParam = 0) {
        return edit->SendScintilla(msg, wParam, lParam);
    };

    // Taken from the view being searched, so that the occurrence the user has selected there is
    // left without an indicator.
    const long selectionStart = edit->getSelection().first;
    // The target search wants a length in bytes, not in characters.
    const QByteArray bytes = word.toUtf8();
    // The search target is state of the component that other searches share, so it is put back at
    // the end.
    const long savedStart = send(Sci::SCI_GETTARGETSTART);
    const long savedEnd = send(Sci::SCI_GETTARGETEND);

    const long firstDisplay = send(Sci::SCI_GETFIRSTVISIBLELINE);
    // One line more than fits covers a line cut off at the lower edge: 50 lines on screen give 51
    // rounds, 1000 give 401.
    const long scanLines = qMin(send(Sci::SCI_LINESONSCREEN), maxScanLines) + 1;
    static const unsigned long modeFlags[] = {0x08000004, 0x08000006, 0x08000000, 0x08000002};
    send(Sci::SCI_SETSEARCHFLAGS, modeFlags[mode & 3]);
    // The fill calls below paint with whichever indicator is current, so it must be chosen before
    // the loop.
    send(Sci::SCI_SETINDICATORCURRENT, SMART_HIGHLIGHT_INDICATOR);

    long previousLine = -1;
    for (long display = firstDisplay; display < firstDisplay + scanLines; ++display) {
        // Display lines and document lines differ as soon as text is wrapped or folded, and
        // positions can only be asked for document lines.
        const long line = send(Sci::SCI_DOCLINEFROMVISIBLE, static_cast<unsigned long>(display));
        // A wrapped or folded line is searched once.
        if (line == previousLine)
            continue;
        previousLine = line;
        long from = send(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
        const long end = send(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line + 1));
        if (end == -1)
            break; // empty space below the last line
        while (from < end) {
            // A successful search shrinks the target to the match, so the rest of the line has to
            // be set again in each round.
            send(Sci::SCI_SETTARGETRANGE, static_cast<unsigned long>(from), end);
            const long match = edit->SendScintilla(Sci::SCI_SEARCHINTARGET, static_cast<uintptr_t>(bytes.size()),
                                                   bytes.constData());
            if (match < 0)
                break;
            const long matchEnd = send(Sci::SCI_GETTARGETEND);
            // A match that leaves the line or does not move past from would repeat work or loop
            // forever.
            if (matchEnd > end || matchEnd <= from)
                break;
            if (matchEnd > match && match != selectionStart)
                send(Sci::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(match), matchEnd - match);
            // Matches do not overlap: the word "aa" in "aaaaa" is found at offsets 0 and 2, and
            // the search from 4 finds nothing.
            from = matchEnd;
        }
    }
    send(Sci::SCI_SETTARGETRANGE, static_cast<unsigned long>(savedStart), savedEnd);
}

void ScintillaEditView::slot_delayWork()
{
    if (!hasSelectedText())
        return;
    QString word = selectedText();
    if (word.isEmpty())
        return;
    highlightViewWithWord(word, this);
    // Set whatever the search found; at worst the next clearing finds nothing to remove.
    m_hasHighlightWord = true;
}

void ScintillaEditView::slot_clearHightWord()
{
    // The flag spares a pass over the indicators when no highlight has been made since the last
    // clearing.
    if (!m_hasHighlightWord)
        return;
    m_hasHighlightWord = false;
    clearIndicator(SMART_HIGHLIGHT_INDICATOR);
}

// Builds the menu on the first call and does nothing later, so callers may call it each time they
// need the menu.
void ScintillaEditView::initStyleColorMenu()
{
    if (m_styleColorMenu)
        return;
    m_styleColorMenu = new QMenu(this);
    m_styleColorMenu->setObjectName("vx_tabmenu");
    auto* group = new QActionGroup(this);
    group->setExclusive(true);
    connect(group, &QActionGroup::triggered, this, &ScintillaEditView::slot_markColorGroup);
    // Entry k pairs a style entry, which gives the icon, with an indicator number, which is what
    // slot_markColorGroup reads back. Both ranges must therefore stay in the same order.
    for (int k = 0; k <= MARK_INDICATOR_LAST - MARK_INDICATOR_FIRST; ++k) {
        auto* action = new QAction(QIcon(markColorPixmap(GLOBAL_STYLE_MARK_FIRST + k)), QString(), m_styleColorMenu);
        action->setCheckable(true);
        action->setData(MARK_INDICATOR_FIRST + k);
        m_styleColorMenu->addAction(action);
        group->addAction(action);
        m_styleMarkActList.append(action);
    }
    m_styleColorMenu->addSeparator();
    // These two stay outside the group, so choosing them neither changes the checked colour nor
    // reaches slot_markColorGroup.
    addClearMarkActions();
    retranslateStyleColorMenu();
}

// The menu is kept for the view's life, so it takes the texts of the language
// in force each time it is shown.
void ScintillaEditView::retranslateStyleColorMenu()
{
    m_styleColorMenu->setTitle(tr("mark with color"));
    for (int k = 0; k < m_styleMarkActList.size(); ++k)
        m_styleMarkActList.at(k)->setText(tr("Color %1").arg(k + 1));
    // The lookup gives null when the menu was built without a host, since addClearMarkActions adds
    // nothing then.
    if (auto* clearSelect = m_styleColorMenu->findChild<QAction*>("vx_clearSelect", Qt::FindDirectChildrenOnly))
        clearSelect->setText(tr("Clear Select"));
    if (auto* clearAll = m_styleColorMenu->findChild<QAction*>("vx_clearAll", Qt::FindDirectChildrenOnly))
        clearAll->setText(tr("Clear All"));
}

void ScintillaEditView::addClearMarkActions()
{
    static const char* const clearSelectName = "vx_clearSelect";
    // The object name doubles as the sign that the entries are already there, so a second call
    // adds no duplicates.
    if (!m_styleColorMenu || !host()
        || m_styleColorMenu->findChild<QAction*>(clearSelectName, Qt::FindDirectChildrenOnly))
        return;
    QAction* clearSelect = m_styleColorMenu->addAction(tr("Clear Select"), this,
                                                       &ScintillaEditView::on_clearWordHighlight, QKeySequence());
    clearSelect->setObjectName(clearSelectName);
    m_styleColorMenu->addAction(tr("Clear All"), this, &ScintillaEditView::on_clearMark, QKeySequence())
        ->setObjectName("vx_clearAll");
}

void ScintillaEditView::changeStyleColor(int index)
{
    // The action list is empty until the menu exists, so it is built before the list is indexed.
    initStyleColorMenu();
    if (index < 0 || index > 4)
        return;
    // The icon is drawn anew from the global style, which must hold the new colour before this
    // call.
    m_styleMarkActList.at(index)->setIcon(QIcon(markColorPixmap(GLOBAL_STYLE_MARK_FIRST + index)));
    if (VlxHost* window = host())
        window->changeMarkColor(index);
}

void ScintillaEditView::slot_markColorGroup(QAction* action)
{
    // Stored before the host is called, because wordHighlight receives only the view and not the
    // colour. The value is an indicator number, not an index from 0.
    AppState::s_curMarkColorId = action->data().toInt();
    if (VlxHost* window = host())
        window->wordHighlight(this);
}

void ScintillaEditView::on_clearWordHighlight()
{
    if (VlxHost* window = host())
        window->clearWordHighlight(this);
}

void ScintillaEditView::on_clearMark()
{
    if (VlxHost* window = host())
        window->clearMark(this);
}
