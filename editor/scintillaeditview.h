#pragma once
// The editing view of every text document: the tabs of the main windows, the
// page views of big and super-big files, and hidden editors that load files
// for searches. The implementation is split by concern into the
// scintillaeditview*.cpp files.
//
// Numbering shared by everything that sends messages to a view: the margins
// are the _SC_MARGE_* constants below, the markers and indicators these.
#include "editor/columnmodeinfo.h"
#include "qsciscintillaext.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QVector>
#include <cstdint>
#include <vector>

// Markers: 1 bookmark, 21 to 24 change history (SC_MARKNUM_HISTORY_*), 25 to 31 folding.
enum ViewMarker : int {
    BOOKMARK_MARKER = 1,
    FOLD_MARKER_FIRST = 25,
    FOLD_MARKER_LAST = 31,
};

// Indicators.
enum ViewIndicator : int {
    URL_INDICATOR = 8,
    MARK_INDICATOR_FIRST = 21,   // the five mark colours, 21 to 25
    MARK_INDICATOR_LAST = 25,
    BOX_INDICATOR_26 = 26,       // straight boxes
    BOX_INDICATOR_27 = 27,
    SMART_HIGHLIGHT_INDICATOR = 29,
};

class BigTextEditFileMgr;
class FindRecords;
class ISorter;
class MarkdownView;
class QAction;
class QContextMenuEvent;
class QDragEnterEvent;
class QDropEvent;
class QFont;
class QKeyEvent;
class QMouseEvent;
class QWheelEvent;
class QMenu;
class QPixmap;
class QStringList;
class TextBlockCacheFileMgr;
class VlxHost;

constexpr int _SC_MARGE_CHANGEHISTORY = 2;

// Action of the line-comment operation.
enum Comment_Mode { COMMENT_ADD = 0, COMMENT_REMOVE = 1, COMMENT_TOGGLE = 2 };

// Case conversions of the selection.
enum TextCaseType {
    CASE_UPPER = 0,
    CASE_LOWER = 1,
    CASE_PROPER = 2,
    CASE_PROPER_BLEND = 3,
    CASE_SENTENCE = 4,
    CASE_SENTENCE_BLEND = 5,
    CASE_INVERT = 6,
    CASE_RANDOM = 7,
};

class ScintillaEditView : public QsciScintillaExt {
    Q_OBJECT
public:
    // Every visible editor is built in text mode 0; the page views change the
    // mode with setTextMode before initForMode.
    // Forms make it with the parent alone, in text mode 0.
    explicit ScintillaEditView(QWidget* parent, int textMode = 0);
    // A hidden editor: no parent, no margins; only the direct-call channel.
    ScintillaEditView();
    ~ScintillaEditView() override;

    // A hidden editor that records no undo history; the caller deletes it.
    static ScintillaEditView* createEditForSearch();

    // Set-up by text mode: 0 ordinary document, 1 block page of a big file,
    // 3 page of the super-big window. Once, after construction.
    void initForMode();
    // Throws std::runtime_error when the component has no direct function or pointer.
    void initScinFuncPtr();
    // Global colours of the page views (text, caret, paper).
    void initBigTextRwColor();
    void setTextMode(int mode);
    int getTextMode() const;
    void setTextBlockCacheMode(bool on);
    unsigned getBigTextBlockStartLine() const;
    void setBigTextBlockStartLine(unsigned line);
    // The record of the big file whose block a page view shows (text mode 1).
    void setBigTextFileMgr(BigTextEditFileMgr* record) { m_bigTextFileMgr = record; }
    BigTextEditFileMgr* getBigTextFileMgr() const { return m_bigTextFileMgr; }
    // The owner: a main window, or the super-big window in text mode 3.
    void setNoteWidget(QWidget* owner);

    // The fast channel for every Scintilla message; -1 without a direct function.
    intptr_t execute(unsigned int msg, unsigned long wParam = 0, long lParam = 0) const;

    void showMargin(int margin, bool show);
    void updateLineNumbersMargin(bool forcedHide);
    void autoAdjustLineWidth(int scrollValue);
    void setIndentGuide(bool on) override;
    void setAutoPrompt(bool on);
    // Hiding the bookmark margin removes every bookmark.
    void showBookmark(bool show);
    void showChangeHistoryMargin(bool show);
    bool isChangeHistoryOn();
    void startChangeHistory(bool on);
    void clearIndicator(int indicator);

    void changeOpenWithQuickMode() override;
    // Steps 5000 to 5003 of a macro replay go to the owner main window.
    void playUserMacroRecord(unsigned int msg, unsigned long wParam, void* lParam) override;
    // Records a step of the program's own while a macro is being recorded.
    void addMacroRecord(unsigned int msg, unsigned long wParam, void* lParam);

    // Lexers and style application (scintillaeditview_lexer.cpp); the two
    // statics are LexerFactory's (langs/lexerfactory.h).
    static QsciLexer* createLexer(int lexerId, QString name, bool isOrigin, int styleId);
    static QString getTagByLexerId(int lexerId);
    // The view takes a lexer without parent as its own and frees it when it is replaced.
    void setLexer(QsciLexer* lexer = nullptr) override;
    void updateThemes(QsciLexer* lexer);
    // One entry (1 to 25) of the global style table.
    void setGlobalFgColor(int index, QsciLexer* lexer);
    void setGlobalBgColor(int index, QsciLexer* lexer);
    void setGlobalFont(int index);
    // flags: 8 family, 1 bold, 2 italic, 4 underline, 16 size.
    void setStylesFont(const QFont& font, int style, int flags);

    // Line-address margins of block and super-big pages (scintillaeditviewlineaddr.cpp).
    void showBigTextRoLineNum(BigTextEditFileMgr* mgr, int blockIndex);
    void showBigTextLineAddr(qint64 start, qint64 end, short code, qint64 gotoOffset);
    int getLineNumBySuperFilePos(qint64 pos);
    void clearSuperBitLineCache();
    // A new text drops the margin texts still to be set for the old one.
    void setRawText(const QByteArray& bytes) override;

    // Bookmarks (scintillaeditview_bookmarks.cpp); line -1 is the caret line.
    bool bookmarkPresent(long line = -1) const;
    void bookmarkAdd(long line = -1) const;
    void bookmarkDelete(unsigned long line = static_cast<unsigned long>(-1)) const;
    void bookmarkToggle(long line = -1) const;
    void bookmarkAdd(QSet<int>& lines);
    void bookmarkClearAll() const;
    void bookmarkNext(bool forward);
    void inverseMarks();

    // The bookmarked lines as a selection of whole lines. Each operation that
    // changes text is one undo action.
    QString getMarkedLine(int line);
    void deleteMarkedline(int line);
    void replaceMarkedline(int line, QByteArray& text);
    void cutMarkedLines();
    void copyMarkedLines();
    void pasteToMarkedLines();
    void deleteMarkedLines(bool marked);

    // Every byte of the range, NUL bytes too, decoded as UTF-8.
    QString getGenericTextAsQString(unsigned long start, unsigned long end) const;
    // Start and end both -1 keep the current target.
    long replaceTarget(QByteArray& text, long start = -1, long end = -1) const;
    long replaceTargetRegExMode(QByteArray& text, long start = -1, long end = -1) const;

    // Mark records of the find window; the view owns them.
    void appendMarkRecord(FindRecords* record);
    QList<FindRecords*>* getCurMarkRecord();
    void releaseAllMark();

    // Caret position history; true when the caret moved.
    bool gotoPrePos();
    bool gotoNextPos();

    // Smart highlight and mark colours (scintillaeditview_marks.cpp).
    static void highlightViewWithWord(QString& word, QsciScintilla* view);
    // s_selectWordHighlightMode, read from the delayed store on first use.
    static int wordHighlightMode();
    void initStyleColorMenu();
    void changeStyleColor(int index);

    // URL hot spots of the visible lines (scintillaeditview_hotspot.cpp).
    void addHotSpot() override;
    void beforeRangeReplace() override;
    void getVisibleStartAndEndPosition(int* start, int* end);

    // Comments and folding (scintillaeditview_comments.cpp), with the comment
    // symbols of the lexer. Each comment operation returns false and changes
    // nothing in a read-only view or one without a lexer.
    // Commands 24 toggle line comments, 25 add and 26 remove a block comment.
    bool comment(int id);
    bool doBlockComment(Comment_Mode mode);
    bool doStreamComment();
    bool undoStreamComment(bool tryLineComment = true);
    // Folds (expand false) or unfolds every fold header of a level (0 top).
    void collapse(int level, bool expand);
    void collapseFoldIndentBased(int level, bool expand);
    void fold(unsigned long line, bool expand);
    bool isFoldIndentBased() const;
    bool isFolded(unsigned long line);
    void setFoldColor(int marker, QColor fore, QColor back, QColor backSelected);

    // Case, duplicate-line, blank-line and sort operations (scintillaeditview_lines.cpp).
    void convertSelectedTextTo(const TextCaseType& type);
    void changeCase(const TextCaseType& type, QString& text) const;
    // First and last line of a selection (-1: the main one); a last line the
    // selection only touches at its start is left out.
    QPair<quint64, quint64> getSelectionLinesRange(long selection = -1) const;
    QString getEOLString() const;
    void removeAnyDuplicateLines();
    void bookmarkDuplicateLines();
    void insertNewLineAboveCurrentLine(bool);
    void insertNewLineBelowCurrentLine(bool);
    // Lines fromLine to toLine in the sorter's order, as one replacement.
    void sortLines(unsigned long fromLine, unsigned long toLine, ISorter* sorter);
    void replaceSelWith(const char* text);
    // The bytes of [start, end), NUL-terminated: the buffer holds end - start + 1.
    void getText(char* buffer, unsigned long start, unsigned long end) const;
    void insertCharsFrom(unsigned long position, const QByteArray& text) const;
    void appandGenericText(const QByteArray& text) const;

    // Column editing (scintillaeditview_column.cpp). One record per selection
    // when there are at least two; the replacements expect the records in
    // position order and leave each covering its new text.
    std::vector<ColumnModeInfo> getColumnModeSelectInfo();
    void columnReplace(std::vector<ColumnModeInfo>& records, QByteArray& text);
    void columnReplace(std::vector<ColumnModeInfo>& records, int initial, int increment, int repeat, int base,
                       bool capital, QByteArray& prefix, QByteArray& suffix, int alignment, bool zeroPad);
    void setMultiSelections(const std::vector<ColumnModeInfo>& records);

    // Right-click menu and its actions (scintillaeditview_menu.cpp): the
    // component's menu, then the items of the stored order ("menudef").
    void contextUserDefineMenuEvent(QMenu* menu, QContextMenuEvent* event) override;
    // Characters, lines and spaces of the selection or of the whole text.
    void showWordNums();

    static int s_tabLens;
    static bool s_noUseTab;
    static int s_bigTextSize;
    static bool s_txtEnabelIndent;
    static int s_selectWordHighlightMode;

    static const int _SC_MARGE_LINENUMBER = 0;
    static const int _SC_MARGE_SYMBOL = 1;
    static const int _SC_MARGE_FOLDER = 3;

signals:
    void delayWork();

protected:
    // Input events (scintillaeditview_events.cpp).
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

public slots:
    void on_showNonPrintChars();
    void on_insertData(QAction* action);
    void on_textToHtml();
    void on_outputLineFile();
    void on_rightMenuDef();
    void on_updataMarkdown();
    void updateLineNumberWidth(int lineNumberMarginDynamicWidth) override;
    void updateLineNumberWidth();
    void slot_scrollYValueChange(int value);
    void slot_linePosChanged(int line, int pos);

private slots:
    void slot_delayWork();
    void slot_clearHightWord();
    void slot_bookMarkClicked(int margin, int line, Qt::KeyboardModifiers state);
    void on_clearWordHighlight();
    void on_clearMark();
    void slot_markColorGroup(QAction* action);

private:
    // The editor window of m_noteWin while it lives; null during its tear-down.
    VlxHost* host() const;
    // The widget that carries this view's document properties (VlxHost::documentOf).
    QWidget* documentWidget();
    void init();
    void initMargins();
    void initChangeHistoryMargin();
    void initSelectionsAndIndicators();
    void setFoldMarkerColors();
    // Colour as the message's second argument (style, marker, indicator...).
    void setStyleColor(unsigned int msg, unsigned long wParam, const QColor& color);
    // Colour as the message's only argument (caret, caret line, edge).
    void setColorMessage(unsigned int msg, const QColor& color);
    int lineNumberCharWidth() const;

    int marginCharWidth() const;
    void setMarginLineText(int line, const QByteArray& text);
    QVector<qint64> encodedLineLengths(int code) const;
    // A page has some 17,000 lines: their margin texts are set as they come
    // into view, and all at once before the first edit, which moves them with
    // their lines as ever.
    enum class PageMargin { Off, Numbers, Addresses };
    void startPageMargin(PageMargin kind, qint64 first, const char* format, QVector<qint64> lineOffsets);
    void fillPageMargin(int from, int to);
    void fillVisiblePageMargin();
    void fillWholePageMargin();
    void stopPageMargin();
    int positionInLine(int line, qint64 byteOffset, int code) const;
    // "Clear Select" and "Clear All" of the mark-colour menu, once, when an owner is bound.
    void addClearMarkActions();
    void retranslateStyleColorMenu();
    // Double click on a marked web address: true when it was opened.
    bool openUrlAtCaret();

    QsciScintillaExt::DirectFunction m_directFunction = nullptr;
    void* m_directPointer = nullptr;
    // The editor window the view belongs to; none for a view of its own.
    QPointer<QWidget> m_noteWin;
    int m_lastAdjustScrollValue = 0;
    QList<FindRecords*> m_curMarkList;
    int m_lastJumpPos = 0;
    QList<int> m_prePosRecord;
    QList<int> m_nextPosRecord;
    QPixmap* m_bookmarkPng = nullptr;
    QMenu* m_styleColorMenu = nullptr;
    QMenu* m_insertMenu = nullptr;
    QMenu* m_foldMenu = nullptr;
    QList<QAction*> m_styleMarkActList;
    int m_textMode;
    quint32 m_bigTextBlockStartLine = 0;
    QMap<qint64, quint32> m_addrLineNumMap;
    PageMargin m_pageMargin = PageMargin::Off;
    qint64 m_pageMarginFirst = 0;          // number or file offset of line 0
    const char* m_pageMarginFormat = nullptr;
    QVector<qint64> m_pageMarginOffsets;   // line starts in the file's bytes; empty: the UTF-8 text's own
    std::vector<bool> m_pageMarginSet;
    long m_pageMarginEventMask = 0;        // the mask before the page's margin asked for edits to come
    QPointer<MarkdownView> m_markdownWin;
    int m_addrDigits = 8;
    BigTextEditFileMgr* m_bigTextFileMgr = nullptr;
    TextBlockCacheFileMgr* m_blockCacheFileMgr = nullptr;
    qint16 m_wheelUpCount = 0;
    qint16 m_wheelDownCount = 0;
    int m_curScrollValue = 100;
    bool m_isShowNonPrintChars = false;
    bool m_hasHighlightWord = false;
    bool m_isBlockCacheMode = false;
};

// Removes every line equal to an earlier one, keeping the first and the
// order; returns the new count.
int vecRemoveDuplicates(QList<QString>& lines);

// Digits of a non-negative number in a base, at least 1; base 16 counts in
// whole bytes (an even number of digits).
int getNbDigits(int number, int base);

// Up to 10 distinct words of the document that begin with the prefix, for
// suggestions while `word` is typed.
void getWordArray(ScintillaEditView* view, QStringList& words, QString& prefix, QString& word);

// Shows a found range centred and selected, caret at its end; downwards picks
// the end (else the start) as the point to centre.
void displaySectionCentered(QsciScintilla* view, int start, int end, bool downwards);

void str2Cliboard(QString& text);

// The web-address scanner of the hot spots, over UTF-16 code units of text
// from index start (len: the number of units scanned).
// A segment from start: a URL (true) or plain text; its length in *length.
bool isUrl(QString& text, int len, int start, int* length);
// The first scheme (letters and a colon) at or after start.
bool scanToUrlStart(QString& text, int len, int start, int* distance, int* schemeLength);
// The length of the part after a scheme.
void scanToUrlEnd(QString& text, int len, int start, int* length);
// Cuts punctuation and unmatched closing brackets off the end; true when it cut.
bool removeUnwantedTrailingCharFromUrl(const QChar* text, int* length);
bool isUrlSchemeStartChar(QChar c);
bool isUrlSchemeDelimiter(QChar c);
bool isUrlTextChar(QChar c);
bool isUrlQueryDelimiter(QChar c);
