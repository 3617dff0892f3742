#pragma once
// The content of the find-results dock: renders every find-all result set as
// a block of text at the top of its results view, and knows what each line
// of the view is.
#include "find/findrecords.h"

#include <QModelIndex>
#include <QVector>
#include <QWidget>
#include <memory>

class FindResultView;
class QsciScintilla;
class Ui_FindResultWin;

// What a line of the results view is.
enum ResultRowKind : int { RESULT_ROW_HEADER = 0, RESULT_ROW_FILE = 1, RESULT_ROW_HIT = 2 };

// Styles of the results view.
enum ResultStyle : int {
    STYLE_COLOUR_TITLE = 1,
    STYLE_COLOUR_DEST_FILE = 2,
    STYLE_COLOUR_LINE_NUM = 3,
    STYLE_COLOUR_KEYWORD_BACK_HIGH = 4,
    STYLE_DEEP_COLOUR_KEYWORD_HIGH = 5,
    STYLE_DEEP_COLOUR_DEST_FILE = 6,
};

// Fold levels of the three kinds of line.
enum ResultFoldLevel : int { RESULT_FOLD_HEADER = 0x2000, RESULT_FOLD_FILE = 0x2001, RESULT_FOLD_HIT = 0x402 };

struct ResultLineInfo {
    int rowKind = RESULT_ROW_HEADER;
    int lineNum = 0;
    int matchStart = 0;
    int matchEnd = 0;
    int blockId = -1;
    int fileMode = FIND_FILE_MODE_TEXT;
    bool lineCut = false;
    QString* path = nullptr; // in the path list of the dock
};

// First line (0-based, in the whole file) of a block of a set's file: 0 for a
// set that is not paged in blocks, -1 when the block record cannot be found.
// fromDirSearch looks among the files a search in folders opened.
long resultBlockFirstLine(const FindRecords& set, int blockId, bool fromDirSearch);

class FindResultWin : public QWidget {
    Q_OBJECT
public:
    explicit FindResultWin(QWidget* parent);
    ~FindResultWin() override;

    // Renders one result set in front of the earlier ones; only reads it.
    void appendResultsToShow(QVector<FindRecords*>* results, int hits, QString findText, bool fromDirSearch = false,
                             int skippedBigFiles = 0, int skippedCodeFiles = 0);
    // Frees the paths and empties the rows; the text stays.
    void clear();
    void setFont(QFont& font);
    void setFindMarkFgColor();
    void setFindMarkBgColor();
    bool hasEditFocus();
    // Opens the find bar of the results view.
    void find();
    int getDefaultFontSize();
    void setDefaultFontSize(int size);

    // One row per text line of the results view.
    QList<ResultLineInfo>& rows() { return m_rows; }
    FindResultView* resultView() const;
    // The dock the content sits in: its Esc and "close" close it.
    QWidget* dock() const { return m_parent; }

signals:
    void lineDoubleClicked(QString* path, int matchStart, int matchEnd, int blockId = -1, int fileMode = 0);
    void findInResult(QsciScintilla* view, QString text, int direction);
    void itemDoubleClicked(const QModelIndex& index);
    void showMsg(QString& text);

public slots:
    void slot_clearAllContents();
    void on_lineDoubleClick(int line);

private:
    std::unique_ptr<Ui_FindResultWin> ui;
    QWidget* m_parent;
    QList<ResultLineInfo> m_rows;
    QList<QString*> m_paths;
    int m_defaultFontSize = 14;
    bool m_sizeChanged = false;
};
