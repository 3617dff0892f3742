#pragma once
// The editing widget of the component: stock QsciScintilla with what the
// program expects beyond it. Views derive from it and override its virtuals.
//
// The component's own messages (change history 2780/2781, the recording query
// 3003, the forced text mode 6005, 33 and 2999) and the messages whose meaning
// it changes (target search 2197 and the regular-expression replacement 2195 on
// PCRE2, paste 2179, recording 3001/3002, emptying undo 2175) are answered
// through this class's SendScintilla and through the direct function that
// SendScintillaPtrResult(SCI_GETDIRECTFUNCTION) hands out; a message sent
// through a plain QsciScintillaBase pointer reaches stock Scintilla only.
#include "changehistory.h"
#include "rangereplace.h"
#include "searchengine.h"

#include <Qsci/qsciscintilla.h>

#include <QByteArray>
#include <QFuture>
#include <QPair>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class PrefaultedBlocks;
class QMenu;
class QContextMenuEvent;

class QsciScintillaExt : public QsciScintilla
{
    Q_OBJECT

public:
    enum ComponentMessage : unsigned int {
        SCI_SETCHANGEHISTORY = 2780,
        SCI_GETCHANGEHISTORY = 2781,
        SCI_ISRECORDINGMACRO = 3003, // 1 while a macro is being recorded
        SCI_FORCETEXTMODE = 6005,    // the document stays in text mode whatever its line lengths
        SCI_COMPAREPANESETUP = 33,   // accepted from the compare panes; nothing to do over stock
        SCI_COMPAREMARKERSETUP = 2999, // accepted from the compare panes; nothing to do over stock
    };
    enum ChangeHistoryFlag {
        SC_CHANGE_HISTORY_DISABLED = ChangeHistory::Disabled,
        SC_CHANGE_HISTORY_ENABLED = ChangeHistory::Enabled,
        SC_CHANGE_HISTORY_MARKERS = ChangeHistory::Markers,
        SC_CHANGE_HISTORY_INDICATORS = ChangeHistory::Indicators,
    };
    enum ChangeHistoryMarker {
        SC_MARKNUM_HISTORY_REVERTED_TO_ORIGIN = 21,
        SC_MARKNUM_HISTORY_SAVED = 22,
        SC_MARKNUM_HISTORY_MODIFIED = 23,
        SC_MARKNUM_HISTORY_REVERTED_TO_MODIFIED = 24,
    };
    // A document line longer than this (bytes) makes the widget ask for the
    // quick-text view through changeOpenWithQuickMode().
    static constexpr long longLineLimit = 2 * 1024 * 1024;

    using DirectFunction = std::intptr_t (*)(std::intptr_t, unsigned int, std::uintptr_t, std::intptr_t);

    explicit QsciScintillaExt(QWidget* parent = nullptr);
    ~QsciScintillaExt() override;

    using QsciScintillaBase::SendScintilla;
    long SendScintilla(unsigned int msg, unsigned long wParam = 0, long lParam = 0) const;
    long SendScintilla(unsigned int msg, unsigned long wParam, void* lParam) const;
    long SendScintilla(unsigned int msg, uintptr_t wParam, const char* lParam) const;
    long SendScintilla(unsigned int msg, const char* lParam) const;
    long SendScintilla(unsigned int msg, long wParam) const;
    long SendScintilla(unsigned int msg, int wParam) const;
    // SCI_GETDIRECTFUNCTION and SCI_GETDIRECTPOINTER give the component's own
    // pair, which answers the component's messages and passes the rest on.
    void* SendScintillaPtrResult(unsigned int msg) const;

    // Match start of the UTF-8 text between from and to (backward when to < from)
    // with the search flags last set (SCI_SETSEARCHFLAGS); the match becomes the
    // target. -1 no match, -2 invalid regular expression, -3 the search failed.
    long searchInTarget(QByteArray& text, unsigned long from, unsigned long to);
    // Every match of pattern within [from, to] in turn (search flags as last
    // set), the very matches replaceAllInRange replaces; hit gets each one's
    // start and end and returns false to stop. The text stays read-only while
    // hit runs. Returns SearchEngine::NoMatch at the end of the range, 0 when
    // hit stopped (also when it deleted the widget), InvalidPattern, or
    // SearchFailed (also when the text changed meanwhile).
    using MatchHit = std::function<bool(long start, long end)>;
    long forEachMatchInRange(const QByteArray& pattern, long from, long to, const MatchHit& hit);
    // Replace all in one pass: every match of pattern within [from, to) (search
    // flags as last set) is replaced by replacement, with the groups of each
    // match expanded when expand is set, and the range is written back as one
    // replacement, so the whole run is one change and one undo step; markers,
    // indicators, folds, the selection and the first visible line stay with
    // their text. progress as in RangeReplace. Nothing is written when nothing
    // matched, or when the document changed while progress let events run
    // (status SearchEngine::SearchFailed then).
    struct ReplaceAllResult {
        long count = 0;   // replacements written
        long status = 0;  // 0, SearchEngine::InvalidPattern or SearchEngine::SearchFailed
        bool stopped = false;
        long newEnd = 0;  // the end of the range after the replacement
    };
    ReplaceAllResult replaceAllInRange(const QByteArray& pattern, const QByteArray& replacement, bool expand, long from,
                                       long to, const RangeReplace::Progress& progress);
    // Replaces [from, to) as one change by the text that make builds; make
    // also gets the old positions inside the range that markers, indicators,
    // folds and the selection are bound to (sorted) and gives their new places
    // in the same order. When make returns false nothing is written.
    using RangeMaker = std::function<bool(const std::vector<long>& positions, QByteArray* text, std::vector<long>* mapped)>;
    bool replaceRange(long from, long to, const RangeMaker& make);
    // Milliseconds one search may run before it fails with -3 (0: no budget).
    void setSearchTimeBudget(int milliseconds) { m_search.setTimeBudget(milliseconds); }
    int searchTimeBudget() const { return m_search.timeBudget(); }
    // Selection start and end in byte positions.
    QPair<long, long> getSelection() const;
    using QsciScintilla::getSelection;
    // Replaces [from, to) with text as the user's typing would, the caret
    // after it, each change announced as the widget announces it
    // (SCN_MODIFIED, textChanged, linesChanged), but as fast far into a large
    // document as at its start.
    void editAsTyped(long from, long to, const QByteArray& text);
    // Inserts the bytes at a line and index, also into a read-only document.
    void insertAt(const QByteArray& bytes, int line, int index);
    using QsciScintilla::insertAt;
    // The selected bytes as the document holds them.
    QByteArray selectedRawBytes() const;
    // Stock text access stops at the first NUL byte; these carry every byte.
    void setText(const QString& text) override;
    // setText of bytes in the document's encoding, taken as they are, in one call.
    virtual void setRawText(const QByteArray& bytes);
    // The room a text of this many bytes is given when it goes in whole: a
    // little more than it needs, so that the first edits after it find room
    // and stock does not copy the whole text and its styles into bigger buffers.
    static long roomForText(long bytes);
    // Touches, off the GUI thread, the memory that the next setRawText or
    // reserveText of a big text of about this many bytes will take, so that
    // it does not stall on page faults; meanwhile the caller reads the text.
    // Either of them ends the preparation, taking the memory if it fits.
    void prepareText(long bytes);
    // No preparation runs: setRawText and reserveText would not wait for one.
    bool textPrepared() const { return !m_prepared.isRunning(); }
    // Frees the memory of a preparation no text took.
    void dropPreparedText();
    // Empties the document and its undo history and gives it room for a text
    // of this many bytes, so that appending it piece by piece copies nothing again.
    void reserveText(long bytes);
    // Puts the bytes after the text, as setRawText puts a text: nothing of it
    // goes to the undo buffer, also into a read-only document.
    void appendRawText(const QByteArray& bytes);
    // Runs work, which sets markers, margin texts, styles or indicators of many
    // lines but never changes the text, without a notification or a repaint per
    // line: the view repaints once after it.
    void batchDecorations(const std::function<void()>& work);
    QString text() const;
    QString text(int line) const;
    QString text(int start, int end) const;
    QString selectedText() const;
    // The bytes between two document positions.
    QByteArray rawBytes(long start, long end) const;
    // UTF-8 bytes of a document as text: every byte, and a U+FEFF at the
    // start kept as a character (QString::fromUtf8 drops it).
    static QString utf8ToText(const char* bytes, int length);
    // True while the widget performs a paste (its deletion of the selection and its insertion).
    bool isInPasteStatus() const { return m_inPaste; }
    // Insertions and deletions of text since the widget was made; whoever
    // keeps a copy of the text compares it to see whether the copy is behind.
    quint64 textChangeCount() const { return m_textChanges; }

    // Called by the component; the defaults do what stock does or nothing.
    virtual void changeOpenWithQuickMode();
    virtual void contextUserDefineMenuEvent(QMenu* menu, QContextMenuEvent* event);
    virtual void addHotSpot();
    virtual void playUserMacroRecord(unsigned int msg, unsigned long wParam, void* lParam);
    // Shows or hides the indentation guides, keeping a mode the caller chose.
    virtual void setIndentGuide(bool on);
    // Called before replaceAllInRange and replaceRange write their range, of
    // which stock tells nothing beforehand; does nothing by default.
    virtual void beforeRangeReplace();

public slots:
    // Called when the number of lines or the zoom changes.
    virtual void updateLineNumberWidth(int lineNumberMarginDynamicWidth);
    void paste() override;

signals:
    // The caret moved: its line and its document position.
    void cursorPosChange(int line, int pos);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static std::intptr_t directFunction(std::intptr_t ptr, unsigned int msg, std::uintptr_t wParam,
                                        std::intptr_t lParam);
    long message(unsigned int msg, unsigned long wParam, long lParam);
    long forward(unsigned int msg, unsigned long wParam, long lParam) const;
    long searchTarget(const char* text, long length);
    long replaceTargetRegEx(const char* text, long length);
    // SCI_ADDTEXT and SCI_APPENDTEXT without stock's per-byte announcement.
    long addText(unsigned int msg, long length, const char* text);
    // Tells listening assistive tools of a change made past stock's
    // announcements: at position, removed gave way to inserted.
    void announceChange(long position, const QByteArray& removed, const QByteArray& inserted);
    void onModified(int position, int type, const char* text, int length, int linesAdded);
    void checkLongLines(long position, long length, const char* text);
    // Stock's SCI_ALLOCATE of roomForText(bytes), in the prepared memory when it fits.
    void allocateText(long bytes);
    void convertEols(int eolMode);
    // Moving selected lines up or down (qsciscintillaext_linecommands.cpp):
    // a rectangular or multiple selection moves the whole lines it covers.
    static bool isSelectedLinesMove(unsigned int msg);
    bool selectionIsOrdinary() const;
    long moveSelectedLines(unsigned int msg);
    // What is bound to the positions of a range, kept across a replacement of
    // the range (qsciscintillaext_bulkedit.cpp).
    struct CarryOver;
    CarryOver takeCarryOver(long from, long to) const;
    // Replaces [from, to) by text and puts back what c holds, its positions
    // taken through map (an old position of the range to its new one);
    // changes (null: the whole range) are what the change history marks.
    void replaceCarrying(long from, long to, const QByteArray& text, const CarryOver& c,
                         const std::function<long(long)>& map, const std::vector<RangeReplace::Change>* changes);
    QMenu* buildContextMenu();
    QString decode(const QByteArray& bytes) const;

    DirectFunction m_stockFunction = nullptr;
    std::intptr_t m_stockPointer = 0;
    ChangeHistory m_changeHistory;
    SearchEngine m_search;
    QPointer<QMenu> m_contextMenu;  // the last right-click menu, kept until the next
    bool m_inPaste = false;
    quint64 m_textChanges = 0;
    bool m_recording = false;
    bool m_forcedTextMode = false;
    bool m_quickModeAsked = false;
    // The memory prepareText touches, while it has not been taken.
    QFuture<std::shared_ptr<PrefaultedBlocks>> m_prepared;
    bool m_preparing = false;
};
