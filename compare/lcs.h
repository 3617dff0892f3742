#pragma once
// Longest common subsequence of two byte ranges in linear memory, whole or in
// parallel blocks at equal offsets.
#include <QList>
#include <QObject>
#include <QString>

struct BinLcsResult_;

// A pending sub-problem of the divide and conquer.
struct lcs_para_ {
    int len1 = 0;
    int len2 = 0;
    const unsigned char* data1 = nullptr;
    const unsigned char* data2 = nullptr;
};

// A partial result: data points into the compared bytes unless needFree.
struct lcs_result_ {
    unsigned char* data = nullptr;
    int len = 0;
    bool needFree = false;
};

class Lcs : public QObject {
    Q_OBJECT
public:
    Lcs(const unsigned char* left, const unsigned char* right, int leftLength, int rightLength);

    // The record whose stop flag is polled; without one nothing is polled.
    void setParameter(BinLcsResult_* parameter);

    // LCS of the two whole ranges; the caller owns the buffer (null for length 0).
    unsigned char* cmp(int& length);
    // LCS of each pair of blocks at equal offsets, then of the rest: one buffer and one length per pass.
    void cmp(int blockSize, QList<unsigned char*>& buffers, QList<int>& lengths);

    unsigned char* H_LCS1(int len1, int len2, const unsigned char* data1, const unsigned char* data2, int& length);
    // Last row of the LCS table of rows bytes of data1 against columns bytes of data2; backwards
    // counts back from the given last bytes. The caller frees the row.
    int* findRow(int rows, int columns, const unsigned char* data1, const unsigned char* data2, bool backwards);

    static int getCmpTotalStep(int leftSize, int rightSize);
    static int getLcsLength(int len1, int len2, const unsigned char* data1, const unsigned char* data2);
    static bool find(const unsigned char* begin, const unsigned char* end, unsigned char byte);

signals:
    void reportStep(int code, QString text);

private:
    bool stopped() const;

    int leftLen = 0;
    int rightLen = 0;
    const unsigned char* leftData = nullptr;
    const unsigned char* rightData = nullptr;
    BinLcsResult_* parameter = nullptr;
};
