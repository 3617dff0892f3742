#pragma once
// The document widget of a file opened in hex mode: a hex pane and a text
// pane of 16 bytes a line, scrolled together with mirrored selections, a
// column header above the hex pane and a page slider for files shown in
// 4096-byte pages. It never reads the file: the main window fills the panes
// and reloads them when the widget's signals ask for it. The byte edits of
// the hex pane's menu are written here.
#include "compare/hex/hexbytewriter.h"

#include <QWidget>
#include <memory>

class Ui_HexEdit;
class MediatorDisplay;
class ScintillaHexEditView;
struct HexSelection_;

// Kinds of the refresh signal.
enum HexRefreshMode {
    HEX_REFRESH_WRITTEN = 0,  // bytes were written in place
    HEX_REFRESH_RELEASE = 1,  // let go of the file: it is about to change
    HEX_REFRESH_REPLACED = 2, // the file got its rewritten content
    HEX_REFRESH_ZOOM = 3,     // value is the zoom step
};
// Value of a refresh 0 or 2 whose edit did not complete: the shown bytes are
// reloaded from what is on disk, with no success reported.
constexpr int kHexReloadOnly = 1;

class HexEdit : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 kWholeFileMax = 1024000;
    static constexpr int kPageSize = 4096;

    explicit HexEdit(QWidget* parent = nullptr);
    ~HexEdit() override;

    ScintillaHexEditView* getHexEdit();
    ScintillaHexEditView* getTextEdit();

    // Stores the file size and sets up the page slider: hidden for a file
    // shown whole, else one position per 4096-byte page.
    void setBlockScrollData(qint64 fileSize);
    // Moves the slider by delta pages when that stays in range.
    bool addCurScrollValue(int delta);
    void updateThemes();

signals:
    void refresh(int mode = 0, int value = 0);
    void scrollValueChanged(int value);
    void sign_changeCurrent(QWidget* widget);

public slots:
    void slot_syncCurScrollYValue(int direction);
    void on_hexSelChange();
    void on_textSelChange();
    void slot_zoomValueChange();
    void on_modifySelectHex();
    void on_cplModifySelectHex();
    void on_hexTools();
    void on_found(qint64 pos, int len);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The number of bytes the panes show.
    int shownBytes() const;
    void refuse(const QString& text);
    // The hex selection as whole shown bytes; false, after a tip, when there is none.
    bool takeSelection(HexSelection_& selection);
    // The selection's bytes become bytes of the same length.
    void writeSameLength(const HexSelection_& selection, const QByteArray& bytes);
    // The selection's bytes become bytes of another length.
    void rewriteFile(const HexSelection_& selection, const QByteArray& bytes);
    // Tells why an edit wrote nothing, or not all of it.
    void reportFailure(const QString& path, const QString& target, const HexByteWriter::Outcome_& out);
    void measureHeader();

    std::unique_ptr<Ui_HexEdit> ui;
    MediatorDisplay* m_mediator;
    int m_selectGuard = 0;
    qint64 m_fileSize = 0;
    int m_headerLeft = 0;
    int m_headerRight = 0;
    int m_zoom = 0;
};
