#pragma once
// A pane of a hex document (minimal until the hex editor lands): 16 bytes a
// line, three columns a byte, and the file offset of the page it shows.
#include "qsciscintillaext.h"

class ScintillaHexEditView : public QsciScintillaExt {
    Q_OBJECT
public:
    explicit ScintillaHexEditView(QWidget* parent);

    // Remembers start as the file offset of the shown page.
    void showHexLineNum(qint64 start);
    qint64 getCurBlockStartFilePos() const;
    // The hex search window with text, and its next (0) or previous search
    // of the selection; nothing until the hex editor lands.
    void hexFind(QString text);
    void hexFindShortCut(int direction);

private:
    qint64 m_curBlockStart = 0;
};
