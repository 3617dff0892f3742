// engine-test
// The regular expressions of the searches outside the editing component
// (huge-file search, batch line tools, the expression test): patterns that
// open with a look-around, beside what Python's re finds in the same text,
// and the error of an invalid one pointing into the pattern as typed.
#include "app/searchregex.h"

#include <QtTest>

// Runs searchRegex() on short texts and writes each match as "start-end", joined by spaces, to
// compare with the row's expected string. The same spans then drive a replacement done by hand,
// which has to agree with the one QString makes from the expression. An invalid pattern is checked
// apart, by its error offset.
class TstSearchRegex : public QObject {
    Q_OBJECT

private slots:
    void lookAroundsAtTheStart_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<QString>("hits");
        QTest::newRow("optional x") << "b" << "(?=b)x?b" << true << "0-1";
        QTest::newRow("optional x, any case") << "b" << "(?=b)x?b" << false << "0-1";
        // The look-ahead fails on "a" at 0. It holds on "B" at 1, where x? takes nothing and b
        // matches without regard to case, then again at 2.
        QTest::newRow("twice, any case") << "aBb" << "(?=b)x?b" << false << "1-2 2-3";
        // Offsets count UTF-16 units, not bytes: the two characters end at 2.
        QTest::newRow("lazy x, any case") << QString::fromUtf8("b\xC3\xA9") << QString::fromUtf8("(?=b)x*?b\xC3\xA9")
                                          << false << "0-2";
        QTest::newRow("spelled out") << "bb" << "(*pla:b)x?b" << false << "0-1 1-2";
        QTest::newRow("look-behind") << "abAb" << "(?<=a)b" << true << "1-2";
        // The b at 1 follows an a and is refused; the one at 4 follows c.
        QTest::newRow("negative look-behind") << "ab cb" << "(?<!a)b" << false << "4-5";
        QTest::newRow("no look-around") << "b ab" << "x?b" << false << "0-1 3-4";
    }

    void lookAroundsAtTheStart()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(bool, matchCase);
        const QRegularExpression re = searchRegex(
            pattern, QRegularExpression::MultilineOption
                         | (matchCase ? QRegularExpression::NoPatternOption : QRegularExpression::CaseInsensitiveOption));
        QVERIFY2(re.isValid(), qPrintable(re.errorString()));
        QStringList hits;
        for (auto it = re.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            hits << QString("%1-%2").arg(m.capturedStart()).arg(m.capturedEnd());
        }
        QTEST(hits.join(' '), "hits");
        QCOMPARE(QString(text).replace(re, "-"), replaced(text, hits));
    }

    void invalidPatternTellsWhere()
    {
        const QRegularExpression re = searchRegex("(?=b)(x");
        QVERIFY(!re.isValid());
        // Whatever searchRegex() does to the pattern, the offset must equal that of the same text
        // compiled directly.
        QCOMPARE(re.patternErrorOffset(), QRegularExpression("(?=b)(x").patternErrorOffset());
    }

private:
    static QString replaced(QString text, const QStringList& hits)
    {
        // Last hit first: a replacement that changes the length would shift the offsets of the
        // hits after it.
        for (int i = hits.size() - 1; i >= 0; --i) {
            const QStringList span = hits[i].split('-');
            text.replace(span[0].toInt(), span[1].toInt() - span[0].toInt(), "-");
        }
        return text;
    }
};

QTEST_GUILESS_MAIN(TstSearchRegex)
#include "tst_searchregex.moc"
