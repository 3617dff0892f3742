#pragma once
// Editing view of a text document (minimal): the component widget with its
// text mode and the option statics the main window sets.
#include "qsciscintillaext.h"

class ScintillaEditView : public QsciScintillaExt {
    Q_OBJECT
public:
    ScintillaEditView(QWidget* parent, int textMode);

    void setTextMode(int mode);
    int getTextMode() const;

    static int s_tabLens;
    static bool s_noUseTab;
    static int s_bigTextSize;
    static bool s_txtEnabelIndent;

private:
    int m_textMode;
};
