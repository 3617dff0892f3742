#pragma once
// The read-only view of the find-results dock: searches fold under their
// header lines and files under their file lines, header, file, number and
// match have styles of their own, and its menu finds, folds, copies, deletes,
// clears and saves. What a line is comes from the dock's row list.
#include "qsciscintillaext.h"

#include <QPointer>

class FindInResultWin;
class FindResultWin;
class QMenu;
class QContextMenuEvent;

class FindResultView : public QsciScintillaExt {
    Q_OBJECT
public:
    explicit FindResultView(QWidget* parent);

    void setFont(QFont& font);
    void setFindMarkFgColor();
    void setFindMarkBgColor();
    // Styles a whole line with its line end, or length bytes (-1 the rest of
    // the line) from byte start of the line.
    void setLineBackColorStyle(int line, int style);
    void setLineColorStyle(int line, int start, int length, int style);
    // Deletes a hit line (any line with force), keeping the folds below.
    void delLine(int line, bool force);
    // mode 0: the search at the caret; 1: the file section at the caret.
    void on_delSecOrResult(int mode);
    // excludeInfo 0: the whole text; 1: the hit lines only.
    void saveResultTofile(int excludeInfo);
    void setFoldColor(int marker, QColor fore, QColor back, QColor backSelected);
    void clearIndicator(int indicator);
    void adjustfindWinPos();
    // Empties the text although the view is read-only.
    void clearText();

    void contextUserDefineMenuEvent(QMenu* menu, QContextMenuEvent* event) override;

signals:
    void lineDoubleClick(int line);
    void findInResult(QsciScintilla* view, QString text, int direction);
    void delayWork();

public slots:
    void on_find();
    void on_selectSection();
    void on_foldAll();
    void on_expandAll();
    void on_copySelectLine();
    void on_copyFilePath();
    void on_warp();
    void on_delLine();
    void on_delSection();
    void on_delResult();
    void on_clear();
    void on_close();
    void on_savefile();
    void on_savefileNoInfo();
    void on_del();
    void on_findInResult(QString text, int direction);
    void on_delayWork();
    void on_clearHightWord();
    void on_zoomValueChange();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int caretLine() const;
    // The row kind of a line, -1 without a row.
    int rowKind(int line) const;
    // Runs a change of the text although the view is read-only.
    template <typename Change>
    void writable(Change change);

    FindResultWin* m_owner;
    bool m_highlighted = false;
    int m_zoom = 0;
    QPointer<FindInResultWin> m_findBar;
};
