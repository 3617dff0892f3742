#pragma once
// A pane of a hex document: the hex pane (direction 0) with 16 tokens
// "%02X " a line and the file address of every line in its margin, or the
// text pane (direction 1) with the same bytes as characters. It relays its
// scrolling to the shared mediator, offers the hex commands in its menu, owns
// the hex search window and hands dropped files to the main window.
#include "compare/cmparemode.h"
#include "qsciscintillaext.h"

#include <QPointer>

class HexFindWin;
class MediatorDisplay;
class VlxHost;

class ScintillaHexEditView : public QsciScintillaExt {
    Q_OBJECT
public:
    explicit ScintillaHexEditView(QWidget* parent = nullptr);
    ~ScintillaHexEditView() override;

    // The message through the component's direct function; -1 without one.
    long execute(unsigned int msg, unsigned long wParam = 0, long lParam = 0) const;

    // Remembers window when it is a main window.
    void setNoteWidget(QWidget* window);
    void setDirection(PX_DIRECTION side) { m_direction = side; }
    void setMediator(MediatorDisplay* relay) { m_mediator = relay; }

    // File offset of the first shown byte.
    qint64 getCurBlockStartFilePos() const { return m_pageStart; }
    // Remembers start as the page start and labels every line with its address.
    void showHexLineNum(qint64 start);
    void updateThemes();
    // Pixel x of the first hex digit of line 0 and of the position after its last.
    void getCurOneLineDisplayWidth(int& left, int& right);

    // Opens the hex search window from the page start; text plays no part.
    void hexFind(QString text);
    // Find next (0) or previous (other values) with the selection as the pattern.
    void hexFindShortCut(int direction);
    // The search window's searcher lets go of the file, which is about to change.
    void releaseFindFile();

signals:
    void on_modifyHex();
    void on_cplModifyHex();
    void on_hexTools();
    // A hit at file offset pos of len bytes; pos -1 when nothing was found.
    void sign_found(qint64 pos, int len);

public slots:
    void slot_zoomValueChange();
    void slot_scrollYValueChange(int value);
    void on_hexFind();
    void on_copyHex();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextUserDefineMenuEvent(QMenu* menu, QContextMenuEvent* event) override;

private:
    void init();
    // Tells the mediator where this pane's view starts.
    void relayScroll(int value);
    // Width of the address margin for the current page start.
    int addressMarginWidth() const;

    DirectFunction m_directFunction = nullptr;
    void* m_directPointer = nullptr;
    VlxHost* m_mainWindow = nullptr;
    PX_DIRECTION m_direction = PX_DIRECTION(-1);
    MediatorDisplay* m_mediator = nullptr;
    QPointer<HexFindWin> m_findWin;
    int m_marginWidth = 0;
    qint64 m_pageStart = 0;
};
