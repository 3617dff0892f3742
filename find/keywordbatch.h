#pragma once
// Keyword lists applied to a whole text at once: counting, the positions to
// mark and replacing, with no regular expressions, whole-word tests or
// escapes. An empty keyword finds nothing. Qt Core only.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <vector>

class KeywordBatch {
public:
    // Lists are cut into at most these many pieces.
    static constexpr int kMaxPieces = 20000;
    // The separators a list may be cut at: any blank, a space, a tab, a space
    // or tab, a line break (the last two take a vertical bar too).
    enum Separator : int { SPLIT_BLANKS = 0, SPLIT_SPACE = 1, SPLIT_TAB = 2, SPLIT_SPACE_TAB = 3, SPLIT_LINES = 4 };
    // The keywords of a list: its pieces that are not blank, kept as they
    // are and in order. False (tooMany set) past kMaxPieces pieces, empty
    // ones counted, or when no keyword is left.
    static bool split(const QString& text, int separator, QStringList& keywords, bool* tooMany);

    // Occurrences that do not overlap an earlier one of the same keyword:
    // ignoring case in the text's characters, else as bytes of bytes (the
    // text as UTF-8).
    static int count(const QString& text, const QByteArray& bytes, const QString& keyword, bool ignoreCase);
    // Byte positions of the occurrences of keyword in bytes, without overlaps.
    static QVector<int> positions(const QByteArray& bytes, const QByteArray& keyword);
    // Replaces every occurrence in text; false when there was none. tracked
    // (sorted character positions) follow their text: one inside an
    // occurrence goes to the start of its replacement.
    static bool replace(QString& text, const QString& keyword, const QString& replacement, bool ignoreCase,
                        std::vector<long>* tracked);
    // Character positions of sorted UTF-8 byte positions of text, and back.
    static std::vector<long> charPositions(const QString& text, const std::vector<long>& bytePositions);
    static std::vector<long> bytePositions(const QString& text, const std::vector<long>& charPositions);
};
