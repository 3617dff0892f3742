#pragma once
// Positions in the two panes of a hex document and the bytes they show.
//
// A hex-pane line is 16 tokens "%02X " and CR LF (50 characters), a text-pane
// line 16 characters and CR LF (18); line n of either pane shows bytes 16n to
// 16n+15 of the shown bytes. Both texts are ASCII, so characters are bytes.
#include <QString>
#include <QStringList>

constexpr int kHexLineChars = 50;
constexpr int kTextLineChars = 18;
constexpr int kBytesPerLine = 16;

// A hex start inside a token moves to the next byte; a hex end includes a
// token only after its second digit.
void tranHexRangeToTextRange(int start, int end, int& textStart, int& textEnd);
// A text position on a line end maps to just after the line's 16th token.
void tranTextRangeToHexRange(int start, int end, int& hexStart, int& hexEnd);
// Hex-pane positions to byte indices of the shown bytes, by the rules of the first.
void tranHexRangeToFilePos(int start, int end, int& first, int& last);
void tranBytesRangeToHexRange(int start, int end, int& hexStart, int& hexEnd);

// The bytes a hex-pane selection stands for: indices first to last - 1 of the
// shown bytes and their tokens as the pane shows them. The "-- " filler of a
// partial last line is not a byte: the selection ends at the last shown byte.
struct HexSelection_ {
    int first = 0;
    int last = 0;
    QString hexText;    // whole tokens separated by single spaces
    QStringList tokens; // hexText split at its spaces
};

// selected is the pane's selected text between positions start and end;
// shownBytes the number of bytes the pane shows.
HexSelection_ cutHexSelection(const QString& selected, int start, int end, int shownBytes);
