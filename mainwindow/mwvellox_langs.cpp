// Languages of documents: the lexer a document gets by its extension or by
// request, the language label, the Language menu and the language windows.
#include "mainwindow/mwvellox.h"

#include "editor/scintillaeditview.h"
#include "mainwindow/draggabletabwidget.h"
#include "qscilexerext.h"
#include "ui_mwvellox.h"

constexpr LangType kPlainText = 96;

// Language id of a view's lexer; -1 without one.
static int viewLexerId(ScintillaEditView* view)
{
    const QsciLexerExt* ext = view->lexer() ? QsciLexerExt::of(view->lexer()) : nullptr;
    return ext ? ext->lexerId() : -1;
}

void MwVellox::autoSetDocLexer(ScintillaEditView* view, int lexerId)
{
    const LexerInfo byExt = getLangLexerIdByFileExt(getFilePathProperty(view));
    if (view->lexer() && viewLexerId(view) == byExt.id)
        return;

    QsciLexer* lexer = nullptr;
    if (lexerId != -1 && byExt.id == kPlainText) {
        lexer = ScintillaEditView::createLexer(lexerId, QString(), false, -1);
    } else if (byExt.id == kPlainText && s_newFileLang == -2) {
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
    if (!view->lexer() || viewLexerId(view) != lang)
        view->setLexer(ScintillaEditView::createLexer(lang, tag, false, -1));
    syncCurDocLexerToMenu(view);
}

void MwVellox::setTxtLexer(ScintillaEditView* view)
{
    view->setLexer(ScintillaEditView::createLexer(kPlainText, QString(), false, -1));
}

void MwVellox::syncCurDocLexerToMenu(QWidget* tabWidget)
{
    if (auto* view = qobject_cast<ScintillaEditView*>(tabWidget)) {
        if (view != ui->editTabWidget->currentWidget())
            return;
        const QsciLexerExt* ext = view->lexer() ? QsciLexerExt::of(view->lexer()) : nullptr;
        setLangsDescLable(ext ? ext->lexerTag() : QString("null"));
        return;
    }
    setLangsDescLable("null");
}

void MwVellox::on_dynamicLoadLangMenu()
{
}

void MwVellox::slot_langFormat()
{
}

void MwVellox::slot_defineLangs()
{
}

void MwVellox::slot_langFileSuffix()
{
}
