#pragma once
// The byte search of a hex document through its whole file: chunks of 512000
// bytes read from a cursor, consecutive chunks overlapping by the pattern's
// length minus one so that no occurrence is lost at a chunk edge.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <functional>

class HexSearchScan {
public:
    static constexpr int kChunkSize = 512000;
    // Scans of more than this report their progress.
    static constexpr qint64 kProgressAbove = 209715200;

    // Results of findNext and findPrev besides a hit offset.
    enum : qint64 {
        NOT_FOUND_NEXT = -1,
        NOT_FOUND_PREV = -2,
        REFUSED = -3, // a search was already running
    };
    // Outcome of the last search.
    enum Outcome { OUTCOME_NONE = -1, OUTCOME_FOUND = 1, OUTCOME_NOT_FOUND = 2 };

    // Told at every chunk without a hit once progress applies: the total and
    // the current step. Returning false cancels the search.
    using Progress = std::function<bool(int total, int step)>;

    // Opens path read-only; a file that does not open leaves the scan without one.
    explicit HexSearchScan(const QString& path);

    bool hasFile() const { return m_file.isOpen(); }
    // Closes the file (it is about to be replaced); the next search opens it again.
    void dropFile();

    // A new pattern starts at startPos; the same pattern keeps the cursor.
    void setWhatFind(const QByteArray& pattern, qint64 startPos);
    void setCursor(qint64 pos) { m_cursor = pos; }
    qint64 cursor() const { return m_cursor; }
    Outcome outcome() const { return m_outcome; }
    bool isBusy() const { return m_busy; }

    // The offset of the next hit at or after the cursor; the cursor moves one
    // byte past the hit's start. NOT_FOUND_NEXT at the end, on a failed read
    // and when cancelled.
    qint64 findNext(const Progress& progress = {});
    // The offset of the last hit that ends at or before the cursor; the cursor
    // moves to the hit's last byte. NOT_FOUND_PREV at the start, on a failed
    // read and when cancelled.
    qint64 findPrev(const Progress& progress = {});

private:
    // Opens a dropped file again and keeps the cursor inside it.
    bool prepare();
    int readAt(qint64 offset, int length);
    // Index of the first occurrence of the pattern in data, -1 for none.
    int findFirst(const char* data, int length) const;
    qint64 scanForward(const Progress& progress);
    qint64 scanBackward(const Progress& progress);

    QString m_path;
    QFile m_file;
    bool m_dropped = false;
    QByteArray m_buffer;
    qint64 m_cursor = 0;
    QByteArray m_pattern;
    int m_rareIndex = 0; // the pattern's byte that the search looks for first
    Outcome m_outcome = OUTCOME_NONE;
    bool m_busy = false;
};
