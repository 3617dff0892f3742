/*
 * Turns one run of the compare engine into plain values that a test can check. Both entry
 * functions build an engine, on paths or on bytes in memory, and hand it with a fresh BlockCompare
 * to collect(), which sets the rules, runs the comparison and only then reads the results. The
 * values are copied into an Outcome, so they remain after the engine is gone. Index 0 is the left
 * side and index 1 the right.
 */
#pragma once
// Runs the text compare engine on two files or two texts and keeps what it gave.
#include "compare/blockcompare.h"
#include "compare/cmparemode.h"
#include "testsupport.h"

#include <QDir>
#include <QStringList>

namespace comparefixture {

struct Outcome {
    int work = -1;
    int result = 0;
    QStringList rows[2];
    QList<int> status[2];
    QList<int> lineEnd[2];
    QStringList ranges[2];  // "start:length"
    CODE_ID code[2] = {CODE_NONE, CODE_NONE};
    QStringList messages;
};

struct Rules {
    int mode = 0;
    bool blankMatch = true;
    int level = 50;
    CODE_ID left = CODE_DETECT;
    CODE_ID right = CODE_DETECT;
};

inline QString fixture(const QString& name, const QByteArray& bytes)
{
    const QString path = QDir::tempPath() + "/" + name;
    if (!testsupport::writeBytes(path, bytes))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Lines spelt with 13 letters from `first` on: two such files in different
// letters have no character in common.
inline QByteArray spelt(int lines, char first)
{
    QByteArray b;
    for (int i = 0; i < lines; ++i) {
        QByteArray line(10, first);
        for (int n = i, k = 0; n > 0; n /= 13, ++k)
            line[k] = char(first + n % 13);
        b += line + "\n";
    }
    return b;
}

inline Outcome collect(CmpareMode& engine, BlockCompare& cmp, const Rules& rules)
{
    Outcome o;
    // Connected ahead of work() so that messages sent during the run are kept.
    QObject::connect(&engine, &CmpareMode::outputMsg, [&o](int, const QString& text) { o.messages << text; });
    engine.setCmpMode(rules.mode);
    engine.setCmpTextCode(rules.left, rules.right);
    cmp.m_blankLineMatch = rules.blankMatch;
    cmp.m_level = rules.level;
    o.work = engine.work(&cmp);
    o.result = cmp.m_result;
    QStringList *rows[2];
    QList<BlockUserData*>* records[2];
    QVector<UnequalCharsPosInfo_>* ranges[2];
    engine.getResult(rows[0], rows[1]);
    engine.getLinesExternInfo(records[0], records[1]);
    engine.getUnqealPosList(ranges[0], ranges[1]);
    int skip[2];
    engine.getCodeSkip(o.code[0], o.code[1], skip[0], skip[1]);
    for (int i = 0; i < 2; ++i) {
        o.rows[i] = *rows[i];
        for (int k = 0; k < records[i]->size(); ++k) {
            const BlockUserData* r = records[i]->at(k);
            // The status and line end lists are read by row number, which holds only if record k
            // belongs to row k.
            if (r->m_row != k)
                qFatal("record %d of side %d has row %d", k, i, r->m_row);
            o.status[i] << r->m_status;
            o.lineEnd[i] << r->m_lineEnd;
        }
        for (const UnequalCharsPosInfo_& r : *ranges[i])
            o.ranges[i] << QString("%1:%2").arg(r.start).arg(r.length);
    }
    return o;
}

inline Outcome compareTexts(const QByteArray& left, const QByteArray& right, const Rules& rules = {})
{
    // The engine takes pointers to writable bytes, so it gets copies and the caller's arrays stay
    // as they were. Declared before the engine, the copies outlive it.
    QByteArray l = left, r = right;
    CmpareMode engine(reinterpret_cast<unsigned char*>(l.data()), l.size(), reinterpret_cast<unsigned char*>(r.data()),
                      r.size());
    BlockCompare cmp;
    return collect(engine, cmp, rules);
}

inline Outcome compareFiles(const QString& left, const QString& right, const Rules& rules = {})
{
    CmpareMode engine(left, right);
    BlockCompare cmp;
    return collect(engine, cmp, rules);
}

} // namespace comparefixture
