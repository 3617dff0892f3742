#include "editor/scintillaeditview.h"

int ScintillaEditView::s_tabLens = 4;
bool ScintillaEditView::s_noUseTab = true;
int ScintillaEditView::s_bigTextSize = 200;
bool ScintillaEditView::s_txtEnabelIndent = false;

ScintillaEditView::ScintillaEditView(QWidget* parent, int textMode)
    : QsciScintillaExt(parent)
    , m_textMode(textMode)
{
}

void ScintillaEditView::setTextMode(int mode)
{
    m_textMode = mode;
}

int ScintillaEditView::getTextMode() const
{
    return m_textMode;
}
