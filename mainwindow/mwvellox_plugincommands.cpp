// The host callbacks of the plug-ins and the numbered host commands they
// ask a main window for.
#include "mainwindow/mwvellox.h"

#include "editor/scintillaeditview.h"
#include "files/encodeselect.h"
#include "files/filemanager.h"
#include "find/findwin.h"
#include "langs/styleset.h"
#include "mainwindow/draggabletabwidget.h"
#include "ui_mwvellox.h"

#include <QDockWidget>
#include <QVariant>

namespace {

// The languages command 2 chooses from.
constexpr LangType HTML_LANG = 7;
// Used for a choice that is neither 0 nor 2.
constexpr LangType JSON_LANG = 56;
constexpr LangType JAVASCRIPT_LANG = 57;

// A live main window, compared by address only: the pointer a plug-in
// hands back may name a window that is gone, or no window at all.
MwVellox* liveWindow(const void* window)
{
    // The list of windows may not exist yet, in which case no window can be live.
    if (!window || !MwVellox::s_velloxInstances)
        return nullptr;
    // Both sides are compared as QWidget addresses, because converting a MwVellox pointer to a
    // base class may shift it. Nothing is read through the passed pointer, so a stale one simply
    // finds no match.
    for (MwVellox* live : *MwVellox::s_velloxInstances)
        if (static_cast<const void*>(static_cast<QWidget*>(live)) == window)
            return live;
    return nullptr;
}

// The editing view a plug-in passed as an untyped pointer.
ScintillaEditView* editViewArgument(void* argument)
{
    // The casts mirror the way in: the pointer must have been a QWidget pointer when it became
    // untyped. The final cast reads the object's type information, so unlike in liveWindow the
    // widget must still exist.
    return argument ? qobject_cast<ScintillaEditView*>(static_cast<QObject*>(static_cast<QWidget*>(argument)))
                    : nullptr;
}

} // namespace

// Handed to plug-ins as a plain function by callPluginMain. A window that has since closed gives
// null.
QsciScintilla* getCurEditView(QWidget* window)
{
    MwVellox* live = liveWindow(window);
    return live ? live->getCurEditView() : nullptr;
}

// The second function plug-ins receive. False can mean that the window is gone, that the command
// was refused, or that the answer to a question is no.
bool pluginInvoke(QWidget* window, int command, void* argument)
{
    MwVellox* live = liveWindow(window);
    return live && live->pluginInvoke(command, argument);
}

// Runs one host command. The type behind the untyped argument depends on the command and is not
// checked, so caller and case must agree on it: a QVariant, int, bool, QString, widget or
// parameter block. Most cases refuse null before touching anything, and several write their answer
// back through the same pointer.
bool MwVellox::pluginInvoke(int command, void* argument)
{
    DraggableTabWidget* tabs = ui->editTabWidget;
    switch (command) {
    case HOST_CMD_NEW_FILE: {
        slot_actionNewFile_toggle(false);
        // The argument is optional here: given one, it receives the path of the editor that is
        // current once the new document exists.
        if (argument)
            if (QsciScintilla* editor = getCurEditView())
                *static_cast<QVariant*>(argument) = getFilePathProperty(editor);
        return true;
    }
    case HOST_CMD_SET_LANGUAGE: {
        if (!argument)
            return false;
        const int choice = *static_cast<int*>(argument);
        // Choice 0 gives JavaScript, 2 gives HTML and any other number JSON. If the current page
        // is not an editing view nothing is set, but the command still counts as handled.
        if (auto* view = qobject_cast<ScintillaEditView*>(getCurEditView()))
            setEditLangs(view, choice == 0 ? JAVASCRIPT_LANG : choice == 2 ? HTML_LANG : JSON_LANG, QString());
        return true;
    }
    case HOST_CMD_MARK_ALL:
        if (!argument)
            return false;
        // This has to come first, since the next line uses the find window without a check.
        initFindWindow(MARK_TAB, nullptr, true);
        m_pFindWin->markAllReWord(*static_cast<QString*>(argument));
        return true;
    // The variant carries just the pointer to the new editor: destroying the variant does not
    // destroy the editor.
    case HOST_CMD_HIDDEN_EDITOR:
        if (!argument)
            return false;
        *static_cast<QVariant*>(argument) = QVariant::fromValue(ScintillaEditView::createEditForSearch());
        return true;
    case HOST_CMD_LOAD_EDITOR: {
        ScintillaEditView* view = editViewArgument(argument);
        if (!view)
            return false;
        // The old text goes before the path is looked at, so the editor is left empty even when
        // the command fails for lack of a "filepath" property.
        view->clear();
        const QVariant path = view->property("filepath");
        if (!path.isValid())
            return false;
        // A file whose bytes do not decode cleanly is refused, whatever the find window's option.
        return FileManager::getInstance()->loadFileForSearch(view, path.toString(), false) == 0;
    }
    case HOST_CMD_SAVE_EDITOR: {
        ScintillaEditView* view = editViewArgument(argument);
        if (!view)
            return false;
        const QString path = view->property("filepath").toString();
        // An empty path stops the expression before saveFile is called.
        return !path.isEmpty() && saveFile(this, path, view, true, true);
    }
    case HOST_CMD_READ_FILE: {
        auto* para = static_cast<HostCmdPara_*>(argument);
        if (!para || !para->textOut)
            return false;
        // textOut is both input and output. Loading works on a copy, so a failed read leaves the
        // caller's string and the other fields as they were.
        QString text = *para->textOut;
        CODE_ID code = CODE_ID(-2);
        const int result = FileManager::getInstance()->loadFileDataInText(para->textArg, text, code);
        // Results 0 and 6 both count as read; any other leaves through the false return.
        if (result != 0 && result != 6)
            return false;
        *para->textOut = text;
        para->intResult = code;
        para->textArg2 = Encode::getCodeNameById(code);
        return true;
    }
    case HOST_CMD_CURRENT_PATH: {
        if (!argument)
            return false;
        auto* text = static_cast<QString*>(argument);
        *text = s_lastOpenDirPath;
        // The last used directory is the fallback. It is replaced when the current tab has a
        // new-file index of -1, which marks a document that is not a new, unnamed one.
        QWidget* current = tabs->currentWidget();
        if (current && getFileNewIndexProperty(current) == -1)
            *text = getFilePathProperty(current);
        return true;
    }
    case HOST_CMD_SET_LAST_DIR:
        if (!argument)
            return false;
        s_lastOpenDirPath = *static_cast<QString*>(argument);
        return true;
    case HOST_CMD_PICK_ENCODING: {
        auto* para = static_cast<EncodeSelectPara_*>(argument);
        if (!para)
            return false;
        auto* picker = new EncodeSelect(para->parent, para->code);
        picker->setAttribute(Qt::WA_DeleteOnClose);
        registerEscKeyShort(picker, true);
        const int chosen = picker->exec();
        // The dialog's result is shifted by one so that 0, a cancelled dialog, stays apart from
        // the first entry: 1 becomes 0, 3 becomes 2, and 0 becomes -1. The picker may already be
        // deleted here and is not used again.
        para->result = chosen >= 1 ? chosen - 1 : -1;
        return chosen >= 1;
    }
    case HOST_CMD_CURRENT_FILE: {
        if (!argument)
            return false;
        auto* text = static_cast<QString*>(argument);
        QWidget* current = tabs->currentWidget();
        // Stricter than HOST_CMD_CURRENT_PATH: without a file behind the current tab the text is
        // emptied and the command fails, with no directory in its place.
        if (current && getFileNewIndexProperty(current) == -1) {
            *text = getFilePathProperty(current);
            return true;
        }
        *text = QString();
        return false;
    }
    case HOST_CMD_OPEN_FILE:
        if (!argument)
            return false;
        // True says that the command was carried out; the result of openFile is not passed on.
        openFile(*static_cast<QString*>(argument), -1, -1, -1);
        return true;
    case HOST_CMD_SHOW_FTP_DOCK: {
        if (!argument)
            return false;
        // A dock emptied by destroyAllPluginModule counts as absent: it stays hidden and the
        // plug-in gets 0, after which HOST_CMD_INIT_FTP_DOCK can fill it again.
        const bool holds = ftpDock && ftpDock->widget();
        if (holds && ftpDock->isHidden())
            ftpDock->show();
        *static_cast<int*>(argument) = holds ? 1 : 0;
        return true;
    }
    case HOST_CMD_INIT_FTP_DOCK:
        if (!argument)
            return false;
        initFtpDockWin(static_cast<QWidget*>(argument));
        return true;
    case HOST_CMD_IS_MAIN_WINDOW: {
        // The question is about the window in the argument, not about the one running the command,
        // so the pointer goes through the address check first.
        MwVellox* window = liveWindow(argument);
        return window && window->m_isMainWindow;
    }
    case HOST_CMD_SCRIPT_RUNNING:
        if (!argument)
            return false;
        setFunBitStatus(FUN_PLUGIN_BUSY, *static_cast<bool*>(argument));
        return true;
    case HOST_CMD_TAB_EDITOR: {
        auto* para = static_cast<HostCmdPara_*>(argument);
        // The index comes from the plug-in and is valid from 0 to one less than the number of
        // tabs.
        if (!para || para->intArg < 0 || para->intArg >= tabs->count())
            return false;
        QWidget* page = tabs->widget(para->intArg);
        if (!page) {
            para->editor = nullptr;
            return false;
        }
        // A page of another document type fails without touching para->editor, so the caller must
        // look at the return value before using that field.
        if (getDocTypeProperty(page) != TXT_TYPE)
            return false;
        para->editor = qobject_cast<QsciScintilla*>(page);
        return true;
    }
    case HOST_CMD_IS_DARK_SKIN:
        return StyleSet::isCurrentDeepStyle();
    case HOST_CMD_REPLACE_ALL: {
        auto* para = static_cast<HostCmdPara_*>(argument);
        // Only an editor of this window's tabs: the pointer is matched before it is used.
        if (!para || !para->editor || tabs->indexOf(static_cast<QWidget*>(para->editor)) < 0)
            return false;
        auto* view = qobject_cast<ScintillaEditView*>(para->editor);
        if (!view)
            return false;
        // A find window that already exists is reused as it stands, keeping the tab it shows.
        if (!m_pFindWin)
            initFindWindow(FIND_TAB, nullptr, true);
        para->intResult =
            m_pFindWin->replaceAllInTarnis(view, para->textArg, para->textArg2, para->intArg, para->flagArg != 0);
        return true;
    }
    default:
        return false;
    }
}
