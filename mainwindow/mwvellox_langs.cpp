// Languages of documents: the lexer a document gets by its extension or by
// request, the language label, the Language menu, the language windows, and
// the styles and themes they change, pushed to the documents of the window.
#include "mainwindow/mwvellox.h"

#include "bigfile/coreeditview.h"
#include "compare/hex/hexedit.h"
#include "editor/scintillaeditview.h"
#include "find/findresultwin.h"
#include "langs/langextset.h"
#include "langs/langstyledefine.h"
#include "langs/lexertagfile.h"
#include "langs/qtlangset.h"
#include "langs/styleset.h"
#include "mainwindow/draggabletabwidget.h"
#include "qscilexerext.h"
#include "ui_mwvellox.h"

#include <QAction>
#include <QActionGroup>
#include <QDockWidget>
#include <QMenu>

namespace {

// One entry of the Language menu; letter 0 stands at the menu's top level.
struct LangEntry {
    // Rows of one letter must stay together: a submenu is started whenever the letter changes, so
    // a stray row would create a second menu of the same letter.
    char letter;
    const char* text;
    // Becomes the object name of the action and is compared with the lexer's tag to find the entry
    // to check.
    const char* tag;
    // Kept as the action's data and used to create the lexer. It need not be unique: bash and
    // Shell share 25, ini and Properties share 12. The value -1 stands for no lexer.
    int id;
};

// In menu order. The letters K, Q, U, W, X, Y and Z have no submenu.
const LangEntry kLangEntries[] = {
    {'A', "APDL", "apdl", 95},
    {'A', "ASP", "asp", 15},
    {'A', "Assembly", "asm", 31},
    {'B', "bash", "bash", 25},
    {'B', "Batch", "batch", 11},
    {'C', "C", "c", 1},
    {'C', "CPP", "cpp", 2},
    {'C', "CSharp", "csharp", 3},
    {'C', "Objective C", "objc", 4},
    {'C', "Css", "css", 19},
    {'C', "CMake", "cmake", 47},
    {'C', "CoffeeScript", "coffeescript", 55},
    {'D', "D", "d", 51},
    {'D', "Diff", "diff", 32},
    {'E', "Edifact", "edifact", 85},
    {'F', "Fortran", "fortran", 24},
    {'F', "Fortran77", "fortran77", 58},
    {'G', "GCode", "gcode", 94},
    {'G', "Go", "go", 91},
    {'H', "HTML", "html", 7},
    {'I', "IDL", "idl", 90},
    {'I', "ini", "ini", 12},
    {'I', "Intel HEX", "ihex", 61},
    {'J', "Java", "java", 5},
    {'J', "JavaScript", "javascript", 57},
    {'J', "Jsp", "jsp", 54},
    {'J', "json", "json", 56},
    {'L', "Log", "log", 93},
    {'L', "Lua", "lua", 22},
    {'L', "Lisp", "lisp", 29},
    {'M', "Makefile", "makefile", 9},
    {'M', "MarkDown", "markdown", 86},
    {'M', "Matlab", "matlab", 43},
    {'N', "NSIS", "nsis", 27},
    {'O', "Octave", "octave", 87},
    {'P', "Trn", "trn", 97},
    {'P', "Pascal", "pascal", 10},
    {'P', "Perl", "perl", 20},
    {'P', "Php", "php", 0},
    {'P', "Po", "po", 88},
    {'P', "PostScript", "postscript", 34},
    {'P', "Pov", "pov", 89},
    {'P', "PowerShell", "powershell", 52},
    {'P', "Properties", "props", 12},
    {'P', "Python", "python", 21},
    {'R', "RC", "rc", 6},
    {'R', "R", "r", 53},
    {'R', "Ruby", "ruby", 35},
    {'R', "Rust", "rust", 80},
    {'S', "Shell", "shell", 25},
    {'S', "Spice", "spice", 81},
    {'S', "Sql", "sql", 16},
    {'T', "Tcl", "tcl", 28},
    {'T', "Tex", "tex", 23},
    {'T', "TypeScript", "typescript", 84},
    {'V', "VHDL", "vhdl", 37},
    {'V', "Vb", "vb", 17},
    {'V', "Verilog", "verilog", 42},
    {'V', "Visual Basic", "vb", 17},
    {0, "XML", "xml", 8},
    {0, "YAML", "yaml", 48},
    {0, "TXT", "txt", 96},
    {0, "Null", "Null", -1},
    {0, "User Define", "userdefine", 200},
};

} // namespace

// Language id of a view's lexer; -1 without one.
static int viewLexerId(ScintillaEditView* view)
{
    // A missing lexer and one that is not a QsciLexerExt both give -1, so callers that need to
    // tell them apart test view->lexer() as well.
    const QsciLexerExt* ext = QsciLexerExt::of(view->lexer());
    return ext ? ext->lexerId() : -1;
}

// The file extension comes first. The lexerId asked for counts only when the extension leads to
// plain text, and -1 means that nothing was asked for. A .cpp file therefore gets its own lexer
// whatever the caller passes.
void MwVellox::autoSetDocLexer(ScintillaEditView* view, int lexerId)
{
    const LexerInfo byExt = getLangLexerIdByFileExt(getFilePathProperty(view));
    // A view that already has the lexer of its extension returns before lexerId is considered. A
    // view without a lexer goes on, whatever its id compares to.
    if (view->lexer() && viewLexerId(view) == byExt.id)
        return;

    QsciLexer* lexer = nullptr;
    if (lexerId != -1 && byExt.id == PLAIN_TEXT_LANG) {
        lexer = ScintillaEditView::createLexer(lexerId, QString(), false, -1);
    } else if (byExt.id == PLAIN_TEXT_LANG && s_newFileLang == -2) {
        // With s_newFileLang at -2, a document of no known language gets no lexer at all instead
        // of the plain text one.
        view->setLexer(nullptr);
        syncCurDocLexerToMenu(view);
        return;
    } else {
        lexer = ScintillaEditView::createLexer(byExt.id, byExt.tag, false, -1);
    }
    // The view frees the lexer it had.
    if (lexer)
        view->setLexer(lexer);
    else
        setTxtLexer(view);
    syncCurDocLexerToMenu(view);
}

void MwVellox::setEditLangs(ScintillaEditView* view, LangType lang, QString tag)
{
    // Unlike autoSetDocLexer, this ignores the extension and takes the language as given. A lexer
    // of the same id is kept, but the label is brought up to date in either case.
    if (!view->lexer() || viewLexerId(view) != lang)
        view->setLexer(ScintillaEditView::createLexer(lang, tag, false, -1));
    syncCurDocLexerToMenu(view);
}

void MwVellox::setTxtLexer(ScintillaEditView* view)
{
    // The common fallback when createLexer gives nothing. Passing that null on to setLexer would
    // leave the view without a lexer.
    view->setLexer(ScintillaEditView::createLexer(PLAIN_TEXT_LANG, QString(), false, -1));
}

// Sets the language label, and checks the Null entry for a view without a lexer. Other entries are
// checked in on_dynamicLoadLangMenu. Pages that are not text views show "null" as well.
void MwVellox::syncCurDocLexerToMenu(QWidget* tabWidget)
{
    if (auto* view = qobject_cast<ScintillaEditView*>(tabWidget)) {
        // Documents in the background change their lexers too, but the label speaks only for the
        // current tab.
        if (view != ui->editTabWidget->currentWidget())
            return;
        if (const QsciLexerExt* ext = QsciLexerExt::of(view->lexer())) {
            setLangsDescLable(ext->lexerTag());
            return;
        }
        // The action is missing until the Language menu has been built for the first time.
        if (m_nullLangAction)
            m_nullLangAction->setChecked(true);
    }
    setLangsDescLable("null");
}

// The menu is built on the first call only, while the check mark is set on every call, so it
// follows the document that is current at that moment.
void MwVellox::on_dynamicLoadLangMenu()
{
    if (!(m_funStatus & (1u << FUN_LANG_MENU_BUILT))) {
        setFunBitStatus(FUN_LANG_MENU_BUILT, true);
        initLexerNameToIndex();
        QMenu* letterMenu = nullptr;
        char letter = 0;
        for (const LangEntry& row : kLangEntries) {
            // Rows with letter 0 start no submenu and are added to the Language menu itself. The
            // test for 0 also keeps letterMenu from being used before it is made, since the first
            // row has a letter.
            if (row.letter && row.letter != letter) {
                letter = row.letter;
                letterMenu = new QMenu(QString(QLatin1Char(row.letter)), ui->menuLanguage);
                letterMenu->setObjectName(QStringLiteral("menu") + QLatin1Char(row.letter));
                ui->menuLanguage->addMenu(letterMenu);
            }
            auto* entry = new QAction(QString::fromUtf8(row.text), this);
            entry->setCheckable(true);
            entry->setObjectName(QString::fromLatin1(row.tag));
            entry->setData(row.id);
            (row.letter ? letterMenu : ui->menuLanguage)->addAction(entry);
            m_langActionGroup->addAction(entry);
            // The table must keep its row with id -1: the code below uses this action without a
            // null test.
            if (row.id == -1)
                m_nullLangAction = entry;
        }
    }

    auto* view = qobject_cast<ScintillaEditView*>(ui->editTabWidget->currentWidget());
    if (!view)
        return;
    const QsciLexerExt* ext = QsciLexerExt::of(view->lexer());
    if (!ext) {
        m_nullLangAction->setChecked(true);
        return;
    }
    // The first entry of a shared tag wins: a vb document checks "Vb".
    for (QAction* entry : m_langActionGroup->actions()) {
        // Compared by tag, because ids are shared: a lexer with tag "shell" checks Shell and not
        // bash, though both have 25. If no tag matches, the check marks stay as they were.
        if (entry->objectName() == ext->lexerTag()) {
            entry->setChecked(true);
            return;
        }
    }
}

void MwVellox::slot_langFormat()
{
    // Stays empty when the current tab has no text view or its view has no lexer.
    QString tag;
    if (ScintillaEditView* view = textViewOf(ui->editTabWidget->currentWidget())) {
        // The assembler's empty tag is listed by its file name.
        if (const QsciLexerExt* ext = QsciLexerExt::of(view->lexer()))
            tag = lexerTagFileName(ext->lexerTag(), ext->lexerId());
    }
    // One window is kept while it is open. Closing deletes it, so the pointer has to read null by
    // the next call for a new one to be made.
    if (!m_langSet) {
        m_langSet = new QtLangSet(tag, this);
        m_langSet->setAttribute(Qt::WA_DeleteOnClose);
        connect(m_langSet, &QtLangSet::viewStyleChange, this, &MwVellox::slot_viewStyleChange);
        connect(m_langSet, &QtLangSet::viewLexerChange, this, &MwVellox::slot_viewLexerChange);
        registerEscKeyShort(m_langSet, false);
        m_langSet->adjustFont();
    }
    m_langSet->show();
    adjustWInPos(m_langSet, 0);
    // A window that was already open was built for an earlier document, so the tag is selected
    // again on each call.
    m_langSet->selectInitLangTag(tag);
}

QtLangSet* MwVellox::getLangSet()
{
    // Asking for the window also opens it and moves its selection to the language of the current
    // document.
    slot_langFormat();
    return m_langSet;
}

void MwVellox::slot_defineLangs()
{
    // A fresh window on each call, not kept in a member. It deletes itself on closing, so nothing
    // here may hold on to the pointer.
    auto* window = new LangStyleDefine(this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    connect(window, &LangStyleDefine::viewLexerChange, this, &MwVellox::slot_viewLexerChange);
    registerEscKeyShort(window, true);
    window->show();
    adjustWInPos(window, 0);
}

void MwVellox::slot_langFileSuffix()
{
    auto* window = new LangExtSet(this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    registerEscKeyShort(window, true);
    window->show();
    adjustWInPos(window, 0);
}

// Adds each language in use once, going from the last tab to the first. The list is not cleared,
// so tags the caller already has in it stay and are not repeated.
void MwVellox::getCurUseLexerTags(QVector<QString>& tags)
{
    QTabWidget* tabs = ui->editTabWidget;
    for (int i = tabs->count() - 1; i >= 0; --i) {
        ScintillaEditView* view = textViewOf(tabs->widget(i));
        const QsciLexerExt* ext = view ? QsciLexerExt::of(view->lexer()) : nullptr;
        if (ext && !tags.contains(ext->lexerTag()))
            tags.append(ext->lexerTag());
    }
}

// Changes the existing lexers in place, in tabs whose lexer has this tag. That suits a single
// style, whereas slot_viewLexerChange replaces the whole lexer. The three flags tell which of the
// values to apply.
void MwVellox::slot_viewStyleChange(QString tag, int style, QColor& fg, QColor& bg, QFont& font, bool fgChanged,
                                    bool bgChanged, bool fontChanged)
{
    QTabWidget* tabs = ui->editTabWidget;
    for (int i = tabs->count() - 1; i >= 0; --i) {
        ScintillaEditView* view = textViewOf(tabs->widget(i));
        QsciLexer* lexer = view ? view->lexer() : nullptr;
        const QsciLexerExt* ext = QsciLexerExt::of(lexer);
        if (!ext || ext->lexerTag() != tag)
            continue;
        // An invalid colour is skipped even when it is flagged as changed.
        if (fgChanged && fg.isValid()) {
            lexer->setColor(fg, style);
            // Style 0 also supplies the lexer's default colour, so both are set together. The
            // paper below follows the same rule.
            if (style == 0)
                lexer->setDefaultColor(fg);
            view->setGlobalFgColor(1, lexer);
        }
        if (bgChanged && bg.isValid()) {
            lexer->setPaper(bg, style);
            if (style == 0)
                lexer->setDefaultPaper(bg);
            view->setGlobalBgColor(1, lexer);
        }
        if (fontChanged)
            lexer->setFont(font, style);
    }
}

// Tabs of other languages are left alone, and if no lexer can be created the view keeps the one it
// has.
void MwVellox::slot_viewLexerChange(QString tag)
{
    QTabWidget* tabs = ui->editTabWidget;
    for (int i = tabs->count() - 1; i >= 0; --i) {
        ScintillaEditView* view = textViewOf(tabs->widget(i));
        const QsciLexerExt* ext = view ? QsciLexerExt::of(view->lexer()) : nullptr;
        if (!ext || ext->lexerTag() != tag)
            continue;
        // A new lexer reads the stored styles and keywords again; the view frees the old one.
        if (QsciLexer* lexer = ScintillaEditView::createLexer(ext->lexerId(), tag, false, -1))
            view->setLexer(lexer);
        // The label is read from the view again and not through ext, which was obtained from the
        // lexer just replaced.
        syncCurDocLexerToMenu(view);
    }
}

void MwVellox::setGlobalFgColor(int index)
{
    QTabWidget* tabs = ui->editTabWidget;
    for (int i = tabs->count() - 1; i >= 0; --i) {
        if (auto* view = qobject_cast<ScintillaEditView*>(tabs->widget(i)))
            view->setGlobalFgColor(index, nullptr);
    }
    // The find marks also appear in the results window, so this one style is passed on to it,
    // provided it exists.
    if (index == GLOBAL_STYLE_FIND_MARK && m_dockFindResult && m_findResultWin)
        m_findResultWin->setFindMarkFgColor();
}

void MwVellox::setGlobalBgColor(int index)
{
    QTabWidget* tabs = ui->editTabWidget;
    for (int i = tabs->count() - 1; i >= 0; --i) {
        if (auto* view = qobject_cast<ScintillaEditView*>(tabs->widget(i)))
            view->setGlobalBgColor(index, nullptr);
    }
    if (index == GLOBAL_STYLE_FIND_MARK && m_dockFindResult && m_findResultWin)
        m_findResultWin->setFindMarkBgColor();
}

void MwVellox::setGlobalFont(int index)
{
    QTabWidget* tabs = ui->editTabWidget;
    for (int i = tabs->count() - 1; i >= 0; --i) {
        if (auto* view = qobject_cast<ScintillaEditView*>(tabs->widget(i)))
            view->setGlobalFont(index);
    }
    // The results window follows only the default style's font, and only once the table of global
    // styles exists.
    if (index == GLOBAL_STYLE_DEFAULT && m_findResultWin && StyleSet::s_global_style) {
        QFont font = StyleSet::s_global_style[GLOBAL_STYLE_DEFAULT].font;
        m_findResultWin->setFont(font);
    }
}

void MwVellox::updateEditorStyle()
{
    QTabWidget* tabs = ui->editTabWidget;
    for (int i = tabs->count() - 1; i >= 0; --i) {
        QWidget* page = tabs->widget(i);
        // Each kind of page holds its view differently: text and block pages are reached through
        // textViewOf, while hex and quick text pages update themselves. Other types are left as
        // they are.
        switch (getDocTypeProperty(page)) {
        case TXT_TYPE:
        case BIG_TEXT_BLOCK_TYPE:
            if (ScintillaEditView* view = textViewOf(page))
                view->updateThemes(nullptr);
            break;
        case HEX_TYPE:
            if (auto* hex = qobject_cast<HexEdit*>(page))
                hex->updateThemes();
            break;
        case QUICK_TEXT_TYPE:
            if (auto* quick = qobject_cast<CoreEditView*>(page))
                quick->updateThemes();
            break;
        default:
            break;
        }
    }
}

void MwVellox::updateThemes()
{
    updateEditorStyle();
    // The two arrays are read by the same index and must keep the same order and length. Since 24
    // and 36 occur twice, the index is passed along with the size: action36_1 gives choice 4 and
    // 36 pixels. With nothing checked, the result is choice 0 and 24 pixels.
    const QAction* sizes[] = {ui->action24, ui->action36, ui->action48, ui->action24_1, ui->action36_1};
    const int pixels[] = {24, 36, 48, 24, 36};
    int choice = 0;
    for (int i = 0; i < 5; ++i) {
        if (sizes[i]->isChecked()) {
            choice = i;
            break;
        }
    }
    setShoctIcon(choice, pixels[choice]);
    // The next results make a dock in the new theme.
    if (m_dockFindResult) {
        // The deletion waits for the event loop, so both pointers are cleared at once. Code such
        // as slot_find tests m_findResultWin and then uses the dock, and must not reach the one
        // about to go. The results listed so far are lost with it.
        m_dockFindResult->deleteLater();
        m_dockFindResult = nullptr;
        m_findResultWin = nullptr;
    }
}

// Gives the current document the language of the chosen entry, whatever its extension says. Only
// text views accept it; other pages get a message.
void MwVellox::slot_lexerActTrig(QAction* entry)
{
    on_dynamicLoadLangMenu();
    auto* view = qobject_cast<ScintillaEditView*>(ui->editTabWidget->currentWidget());
    if (!view) {
        showMessage(tr("The mode of the current document does not allow this operation."), 8000);
        return;
    }
    const int chosen = entry->data().toInt();
    if (const QsciLexerExt* ext = QsciLexerExt::of(view->lexer())) {
        // Choosing the language already in use changes nothing. A tag that is not in the map
        // cannot be compared, so the lexer is simply created anew.
        const auto known = m_lexerNameToIndex.constFind(ext->lexerTag());
        if (known != m_lexerNameToIndex.constEnd() && known->lexerId == chosen)
            return;
    }

    // The view frees the lexer it replaces.
    if (chosen == -1) {
        // A null lexer is set directly for the Null entry; going through createLexer would end in
        // the plain text fallback below.
        view->setLexer(nullptr);
        setLangsDescLable("null");
        // Reloading drops the colours the lexer left, but it would also drop
        // unsaved edits: a modified document keeps its text.
        if (getFileNewIndexProperty(view) == -1 && !getTextChangeProperty(view))
            slot_reopenFile();
        return;
    }
    if (QsciLexer* lexer = ScintillaEditView::createLexer(chosen, QString(), false, -1))
        view->setLexer(lexer);
    else
        setTxtLexer(view);
    // Read from the lexer the view ended up with, so after the fallback the label names plain text
    // and not the language that was asked for.
    setLangsDescLable(QsciLexerExt::of(view->lexer())->lexerTag());
}
