#pragma once
// LCS of two sequences of line hashes, with cancel and progress messages.
#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <atomic>
#include <vector>

// Progress messages at most every 100 ms, however many computations send them.
class MessageThrottle {
public:
    bool due();

private:
    QElapsedTimer m_clock;
};

class LcsLine : public QObject {
    Q_OBJECT
public:
    LcsLine(QByteArray* a, QByteArray* b, int n, int m);
    // Over numbers that stand for the elements (equal numbers, equal elements; none below 0).
    LcsLine(const int* a, const int* b, int n, int m);

    // The common hashes in order, made with new[] (null when there are none); after a
    // cancel, the common part of what was done: shorter, still in order on both sides.
    QByteArray* cmp(int& length);
    QByteArray* H_LCS1(int n, int m, QByteArray* a, QByteArray* b, int& length);
    // The common numbers in order, as cmp finds them for the numbers' elements.
    std::vector<int> cmpNumbers();
    // One row of LCS lengths (m + 1 entries, new[]); backward, a and b point at the
    // last elements and both ranges are read from there towards their starts.
    int* findRow(int n, int m, QByteArray* a, QByteArray* b, bool backward);

    // Whether a computation over sequences this long sends progress messages.
    static bool reports(int n, int m);

    std::atomic<bool>* m_cancel = nullptr;  // the comparer's flag; null is never cancelled
    MessageThrottle* m_throttle = nullptr;  // null: every message is sent
    // For cmpNumbers: an entry above every number, each -1, and so left; null: one of its own.
    std::vector<int>* m_renumber = nullptr;

signals:
    void outMsg(int kind, QString text);

private:
    friend struct LcsLineHooks;
    int m_n;
    int m_m;
    QByteArray* m_a;
    QByteArray* m_b;
    const int* m_numbersA = nullptr;
    const int* m_numbersB = nullptr;
    int m_loops = 0;
    int m_pending = 0;
};
