#pragma once
// LCS of two sequences of line hashes, with cancel and progress messages.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <atomic>

class LcsLine : public QObject {
    Q_OBJECT
public:
    LcsLine(QByteArray* a, QByteArray* b, int n, int m);

    // The common hashes in order, made with new[] (null when there are none); after a
    // cancel, the common part of what was done: shorter, still in order on both sides.
    QByteArray* cmp(int& length);
    QByteArray* H_LCS1(int n, int m, QByteArray* a, QByteArray* b, int& length);

    std::atomic<bool>* m_cancel = nullptr;  // the comparer's flag; null is never cancelled

signals:
    void outMsg(int kind, QString text);

private:
    friend struct LcsLineHooks;
    int m_n;
    int m_m;
    QByteArray* m_a;
    QByteArray* m_b;
    int m_loops = 0;
    int m_pending = 0;
};
