#pragma once
// Cuts a quick-text block's decoded text into display rows by an estimated
// pixel width per character class, in units of the advance of the letter "M".
// No text layout is built: the wrap looks at each character once. The GUI
// thread and the preload thread both call it.
#include <QList>
#include <QString>
#include <atomic>

// Why a display row ends.
enum LINE_BREAK_TYPE : int {
    BREAK_HARD = 0, // the row is full and the line goes on; or the text ends without a line end
    BREAK_CR = 1,
    BREAK_CRLF = 2,
    BREAK_LF = 3,
    BREAK_SOFT = 4, // after a space
};

// One display row of a block.
struct ManualLine_ {
    QString text;      // line-end characters included when the row ends a line
    int start = 0;     // offset of the row's first character in the block text
    int length = 0;
    int reserved = 0;
    int breakKind = BREAK_HARD;
    int fileLine = 0;  // 0-based file line the row belongs to

    bool endsLine() const { return breakKind == BREAK_CR || breakKind == BREAK_CRLF || breakKind == BREAK_LF; }
    // Line-end characters at the end of a row of that kind.
    static int tailBreakCharNum(int kind);
};

// The end of the row beginning at start (the position after its last
// character) and its break kind. ignored is not used.
int findBreakPosition3(const QString& text, int start, int ignored, int maxWidth, int mWidth, int& breakKind);

// Appends the rows of text to rows, the first on file line firstLine; nothing
// for an empty text or a width of 0 or less. charsPerRow is not used. A set
// stop flag ends the wrap early (the rows are then incomplete).
void manualWordWrap(const QString& text, int firstLine, int charsPerRow, int maxWidth, int mWidth,
                    QList<ManualLine_>& rows, const std::atomic<bool>* stop = nullptr);
