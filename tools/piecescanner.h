#pragma once
// Finds the matches of a pattern or of a plain text in a file that arrives in
// pieces cut after line ends, so that every match is found once and as it is
// found in the whole text, for matches that cross at most one line end: the
// last line of a piece (and any match that reaches the piece's end, which may
// not be the text's end) waits for the next piece. What waits is kept with
// the start of its line in front, already given out, so that "^", "\b" and
// look-behinds see the text before it and "^" never matches inside a line.
//
// Use per piece: begin(), then next() until it gives false, taking the text
// from from() up to each match, then end() with the offset taken up to.
#include <QRegularExpression>
#include <QString>

class PieceScanner {
public:
    struct Match {
        int start = 0;
        int length = 0;
        QRegularExpressionMatch re; // pattern matches only
    };

    // What to find; the held text of an earlier file or pass is dropped.
    void setPattern(const QRegularExpression& pattern);
    void setText(const QString& text, Qt::CaseSensitivity cs = Qt::CaseSensitive);
    void reset();

    // The held text and the piece, to work on until end().
    const QString& begin(const QString& piece, bool last);
    const QString& text() const { return m_text; }
    // Where the piece's text not yet given out begins.
    int from() const { return m_from; }
    // The next match that is final, left to right and not overlapping (the
    // toolkit's global matching); false when no more is.
    bool next(Match& match);
    // The same, each search starting one character after the last match's start.
    bool nextOverlapping(Match& match);
    // Ends the piece: the caller took the text up to taken (the end of its last
    // match, or from()). Returns where the final text ends; the rest is held.
    int end(int taken);

    // The whole of one piece at once: its final text with every match
    // replaced (groups filled in for a pattern), or removed when replacement
    // is null; count grows by the matches.
    QString replace(const QString& piece, bool last, const QString* replacement, qint64* count = nullptr);

    // A replacement text with \1 to \99 filled from the match's groups, as
    // the toolkit's regular-expression replace fills them.
    static QString expand(const QString& replacement, const QRegularExpressionMatch& match);

private:
    bool accept(int start, int end);
    bool findAt(int position, Match& match);

    QRegularExpression m_pattern;
    bool m_usePattern = false;
    QString m_find;
    Qt::CaseSensitivity m_cs = Qt::CaseSensitive;

    QString m_held;
    int m_heldGiven = 0; // how much of m_held was given out already
    QString m_text;
    bool m_last = false;
    int m_from = 0;
    int m_limit = 0; // matches must start before it
    int m_stop = 0;  // where the final text ends when no match is taken beyond it
    int m_next = 0;  // where the next search begins
    QRegularExpressionMatchIterator m_matches;
    bool m_overlapStarted = false;
};
