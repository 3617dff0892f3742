// Macro commands: record, end, play, run a stored or given macro text, store
// it under a name, and replay the program's own steps inside a macro.
#include "mainwindow/mwvellox.h"

#include "editor/scintillaeditview.h"
#include "find/findwin.h"
#include "langs/styleset.h"
#include "mainwindow/spacetab.h"
#include "options/macrorecordlist.h"
#include "options/runmacrowin.h"
#include "qscilexerext.h"
#include "qscimacroext.h"
#include "ui_mwvellox.h"

#include <QMenu>
#include <QMessageBox>
#include <QToolButton>

namespace {

// The program's own steps in a macro.
constexpr unsigned kFindStep = 5000;
// Both replace steps share one branch in playUserMacroRecord and differ only in the flag passed to
// replaceAllByProperty, which is true for this one.
constexpr unsigned kReplaceAllStep = 5001;
constexpr unsigned kReplaceOneStep = 5002;
// The step's first argument selects the edit: 1 to 3 convert spaces and tabs, 4 joins lines.
constexpr unsigned kEditStep = 5003;

void enable(QToolButton* button, bool on)
{
    if (button)
        button->setEnabled(on);
}

// Looks entries up by their "flag" property because their texts are translated. The result is null
// while the menu has not been filled, so callers test it.
QAction* macroMenuEntry(QMenu* menu, const char* flag)
{
    for (QAction* action : menu->actions())
        if (action->property("flag").toString() == QLatin1String(flag))
            return action;
    return nullptr;
}

// The entries "start" and "end" of a filled Macro menu for the recording state.
void syncMacroMenu(QMenu* menu, bool recording)
{
    if (QAction* start = macroMenuEntry(menu, "start")) {
        // setChecked does not emit triggered, so this update cannot start another recording.
        start->setChecked(recording);
        start->setEnabled(!recording);
    }
    if (QAction* end = macroMenuEntry(menu, "end"))
        end->setEnabled(recording);
}

// Plays a macro and says in the window's status bar how many of its steps
// (from an edited or damaged macro text) could not be played.
void play(MwVellox* window, QsciMacroExt* macro)
{
    const int skipped = macro->play();
    if (skipped > 0)
        window->showMessage(MwVellox::tr("Macro played; %1 step(s) it cannot play were skipped.").arg(skipped));
}

} // namespace

void MwVellox::on_dynamicLoadMacroMenu()
{
    // The constant is a bit position, hence the shift. The start and end commands call this method
    // too, so that the entries exist for syncMacroMenu even if the menu was never opened.
    if (m_funStatus & (1u << FUN_MACRO_MENU_LOADED))
        return;
    setFunBitStatus(FUN_MACRO_MENU_LOADED, true);
    QMenu* menu = ui->menuMacro;
    QAction* start = menu->addAction(tr("Start Macro Record"), this, &MwVellox::on_startMacroRecord);
    start->setCheckable(true);
    start->setProperty("flag", "start");
    QAction* end = menu->addAction(tr("End Macro Record"), this, &MwVellox::on_endMacroRecord);
    end->setProperty("flag", "end");
    // If it is on_startMacroRecord that fills the menu, its syncMacroMenu call enables this entry
    // straight afterwards.
    end->setEnabled(false);
    menu->addAction(tr("Play Macro Record(Alt+F5)"), this, &MwVellox::on_playMacroRecord);
    menu->addAction(tr("Run Macro By Name"), this, &MwVellox::on_runMacroByName);
    menu->addAction(tr("Save Macro Record"), this, &MwVellox::on_saveMacroRecord);
}

void MwVellox::on_startMacroRecord()
{
    QsciScintilla* edit = getCurEditView();
    auto* view = qobject_cast<ScintillaEditView*>(edit);
    if (view && !m_macroRecording) {
        m_macroRecording = true;
        enable(m_toolBarButtons[TB_START_MACRO], false);
        enable(m_toolBarButtons[TB_PLAY_MACRO], false);
        enable(m_toolBarButtons[TB_RUN_MACRO], false);
        enable(m_toolBarButtons[TB_END_MACRO], true);
        // Only the macro object goes here. Its text stays in s_marcoRecord until on_endMacroRecord
        // stores the new one.
        delete m_macro;
        // Indentation added by the editor would be recorded as typed text.
        view->setAutoIndent(false);
        // The view becomes the macro's parent. Ending and playing read parent() back to learn
        // which document the macro belongs to.
        m_macro = new QsciMacroExt(view);
        m_macro->startRecording();
    }
    // Also after a refusal: the checkable entry must not stay checked by the click.
    on_dynamicLoadMacroMenu();
    syncMacroMenu(ui->menuMacro, m_macroRecording);
}

void MwVellox::on_endMacroRecord()
{
    if (!m_macroRecording)
        return;
    enable(m_toolBarButtons[TB_END_MACRO], false);
    enable(m_toolBarButtons[TB_START_MACRO], true);
    m_macroRecording = false;
    // With no macro there is nothing to store, but the buttons and the menu below must still leave
    // the recording state.
    if (m_macro) {
        m_macro->endRecording();
        // The text is kept apart from the object, so the macro can be rebuilt for another view,
        // listed or saved after this object is deleted.
        s_marcoRecord = m_macro->save();
        if (!s_marcoRecord.isEmpty())
            enable(m_toolBarButtons[TB_SAVE_MACRO], true);
        // The recorded view is taken from the macro, not from the current tab, since the user may
        // have changed tabs while recording. It is touched only if it is still one of the tabs.
        auto* view = qobject_cast<ScintillaEditView*>(m_macro->parent());
        if (view && ui->editTabWidget->indexOf(view) >= 0 && view->lexer()) {
            const QsciLexerExt* lexer = QsciLexerExt::of(view->lexer());
            // Recording switched auto-indent off. It comes back only for a view with a language
            // lexer; plain text stays without it.
            if (lexer && lexer->lexerId() != PLAIN_TEXT_LANG)
                view->setAutoIndent(true);
        }
    }
    enable(m_toolBarButtons[TB_PLAY_MACRO], true);
    enable(m_toolBarButtons[TB_RUN_MACRO], true);
    on_dynamicLoadMacroMenu();
    syncMacroMenu(ui->menuMacro, false);
}

void MwVellox::on_playMacroRecord()
{
    if (m_macroRecording || !m_macro) {
        showMessage(tr("Can not play ! Current macro is recording or no macro exist ! "), 0);
        return;
    }
    auto* view = qobject_cast<ScintillaEditView*>(getCurEditView());
    if (!view)
        return;
    // A macro acts on the view it was built for. In the same view the object is replayed; in
    // another one it is deleted and built again from s_marcoRecord.
    if (m_macro->parent() == view) {
        play(this, m_macro);
        return;
    }
    // The macro follows the document it plays in.
    delete m_macro;
    if (s_marcoRecord.isEmpty())
        return;
    m_macro = new QsciMacroExt(s_marcoRecord, view);
    play(this, m_macro);
}

void MwVellox::on_runMacro(QString text)
{
    // The current text takes the path of the play command, which can reuse the existing macro
    // object. Any other text replaces both the object and s_marcoRecord.
    if (text == s_marcoRecord) {
        if (!m_macro)
            m_macro = new QsciMacroExt(text, qobject_cast<ScintillaEditView*>(getCurEditView()));
        // Built without a view, the macro has no owner, so the window takes it. As the window is
        // never the current view, on_playMacroRecord then rebuilds the macro when there is a view
        // to play in.
        if (!m_macro->parent())
            m_macro->setParent(this);
        on_playMacroRecord();
        return;
    }
    delete m_macro;
    auto* view = qobject_cast<ScintillaEditView*>(getCurEditView());
    m_macro = new QsciMacroExt(text, view);
    // Without a view it plays nothing, and the window owns it.
    if (!view)
        m_macro->setParent(this);
    // From here on the play and save commands work with this text as the current macro.
    s_marcoRecord = text;
    play(this, m_macro);
}

void MwVellox::on_runMacroByName()
{
    auto* win = new RunMacroWin(s_marcoRecord, this);
    // show() returns at once, so the chosen macro arrives later through this signal, possibly with
    // another tab in front. on_runMacro therefore asks for the current view itself.
    connect(win, &RunMacroWin::s_runMacro, this, &MwVellox::on_runMacro);
    win->setWindowFlag(Qt::Window);
    win->setAttribute(Qt::WA_DeleteOnClose);
    registerEscKeyShort(win, true);
    win->show();
}

void MwVellox::on_saveMacroRecord()
{
    if (s_marcoRecord.isEmpty()) {
        enable(m_toolBarButtons[TB_SAVE_MACRO], false);
        QMessageBox::warning(this, "Error", "Current Macro is Null, please record a macro first !", QMessageBox::Ok);
        return;
    }
    auto* dialog = new MacroRecordList(s_marcoRecord, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    StyleSet::setToolWinStyle(dialog);
    // A result of 1 is the accepted dialog. With any other result the button stays enabled and
    // saving can be tried again. The dialog deletes itself on closing and must not be used after
    // this line.
    if (dialog->exec() == 1)
        enable(m_toolBarButtons[TB_SAVE_MACRO], false);
}

// Replays one step of the program. The message number picks the step; for find and replace, first
// holds the search properties and second the text, while for an edit step first is the number of
// the edit and the text is not used.
void MwVellox::playUserMacroRecord(unsigned int message, unsigned long first, void* second)
{
    // The text must be UTF-8 ending in a zero byte, as no length is passed. A null pointer becomes
    // an empty string.
    const QString text = second ? QString::fromUtf8(static_cast<const char*>(second)) : QString();
    const int property = static_cast<int>(first);
    switch (message) {
    case kFindStep:
        // Must precede the use of m_pFindWin, because a macro can be played before the find window
        // was ever opened.
        initFindWindow(FIND_TAB, nullptr, false);
        m_pFindWin->findNextByProperty(property, text);
        return;
    case kReplaceAllStep:
    case kReplaceOneStep: {
        initFindWindow(REPLACE_TAB, nullptr, false);
        // A text or replacement holding the separator itself is not replayed.
        const QStringList parts = text.split("_|_");
        // "cat_|_dog" gives the two parts "cat" and "dog". An empty text gives one part and
        // "a_|_b_|_c" gives three, so neither runs a replacement.
        if (parts.size() == 2)
            m_pFindWin->replaceAllByProperty(property, parts, message == kReplaceAllStep);
        return;
    }
    // Only this step goes on to the second switch; the others have returned by then.
    case kEditStep:
        break;
    default:
        return;
    }
    switch (first) {
    case 1:
        spaceTabConvert(TAB_TO_SPACE);
        break;
    case 2:
        spaceTabConvert(LEADING_SPACE_TO_TAB);
        break;
    case 3:
        spaceTabConvert(ALL_SPACE_TO_TAB);
        break;
    case 4:
        slot_joinLines();
        break;
    default:
        break;
    }
}
