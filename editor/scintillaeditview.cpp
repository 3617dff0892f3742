#include "editor/scintillaeditview.h"

#include <Qsci/qscilexerbash.h>
#include <Qsci/qscilexercmake.h>
#include <Qsci/qscilexercpp.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qscilexermakefile.h>
#include <Qsci/qscilexerxml.h>

int ScintillaEditView::s_tabLens = 4;
bool ScintillaEditView::s_noUseTab = true;
int ScintillaEditView::s_bigTextSize = 200;
bool ScintillaEditView::s_txtEnabelIndent = false;

ScintillaEditView::ScintillaEditView(QWidget* parent, int textMode)
    : QsciScintillaExt(parent)
    , m_textMode(textMode)
{
}

ScintillaEditView::~ScintillaEditView()
{
    clearSuperBitLineCache();
    QsciLexer* own = lexer();
    QsciScintilla::setLexer(nullptr);
    delete own;
}

void ScintillaEditView::initForMode()
{
    if (m_textMode == 1 || m_textMode == 3) {
        execute(SCI_SETMARGINTYPEN, 0, SC_MARGIN_TEXT);
        execute(SCI_SETMARGINWIDTHN, 2, 0);
    }
}

void ScintillaEditView::setTextMode(int mode)
{
    m_textMode = mode;
}

int ScintillaEditView::getTextMode() const
{
    return m_textMode;
}

long ScintillaEditView::execute(unsigned int msg, unsigned long wParam, long lParam) const
{
    return SendScintilla(msg, wParam, lParam);
}

QsciLexer* ScintillaEditView::createLexer(int lexerId, QString tag, bool isOrigin, int styleId)
{
    Q_UNUSED(tag)
    Q_UNUSED(isOrigin)
    Q_UNUSED(styleId)
    switch (lexerId) {
    case 0:
    case 7:
        return new QsciLexerHTML();
    case 1:
    case 2:
        return new QsciLexerCPP();
    case 8:
        return new QsciLexerXML();
    case 9:
        return new QsciLexerMakefile();
    case 25:
        return new QsciLexerBash();
    case 47:
        return new QsciLexerCMake();
    default:
        return nullptr;
    }
}

void ScintillaEditView::setLexer(QsciLexer* lexer)
{
    QsciLexer* old = QsciScintilla::lexer();
    QsciScintilla::setLexer(lexer);
    if (old != lexer)
        delete old;
}
