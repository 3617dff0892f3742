// The numbers behind a search: extended escapes, the search property of
// recorded steps, the search flags and the \u rewrite of regular expressions.
// engine-test
#include "find/findparams.h"

#include <QtTest>

// Checks free functions that turn text and switches into other text or numbers, mostly from data
// tables. No window or view is needed, and the tests share no state.
class TstFindParams : public QObject {
    Q_OBJECT

private slots:
    void escapes_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("hex") << "\\x41" << "A";
        // An escape with too few or wrong digits is kept as typed, backslash included, instead of
        // being converted in part.
        QTest::newRow("hex cut at the end") << "\\x4" << "\\x4";
        QTest::newRow("hex with a non-digit") << "\\xG1" << "\\xG1";
        QTest::newRow("hex lower and upper") << "\\x4a\\x4A" << "JJ";
        QTest::newRow("unicode") << "\\u00e9" << QString(QChar(0xE9));
        QTest::newRow("unicode cut at the end") << "\\u12" << "\\u12";
        // Decimal and octal escapes take three digits and binary ones eight: 065, 101 in octal and
        // 01000001 are all 65, "A".
        QTest::newRow("decimal") << "\\d065" << "A";
        // The value is not cut to a byte: 999 gives the character 0x3E7.
        QTest::newRow("decimal above 255") << "\\d999" << QString(QChar(0x3E7));
        QTest::newRow("octal") << "\\o101" << "A";
        QTest::newRow("binary") << "\\b01000001" << "A";
        QTest::newRow("binary with a 2") << "\\b01200001" << "\\b01200001";
        QTest::newRow("line ends and tab") << "a\\r\\nb\\tc" << "a\r\nb\tc";
        // The expected text is put together from parts because a plain literal would end at the
        // NUL.
        QTest::newRow("NUL inside") << "a\\0b" << QString("a") + QChar(0) + "b";
        // The two backslashes are taken as a pair and give one, so the "n" after them is a plain
        // letter and not a line end.
        QTest::newRow("two backslashes") << "a\\\\nb" << "a\\nb";
        QTest::newRow("unknown escape") << "\\q" << "\\q";
        QTest::newRow("upper case letter is no escape") << "\\N\\X41" << "\\N\\X41";
        QTest::newRow("trailing backslash after escapes") << "\\x41\\" << "A\\";
        QTest::newRow("character above U+00FF") << QString("\\") + QChar(0x4E2D) << QString("\\") + QChar(0x4E2D);
    }

    void escapes()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QString result;
        // The return value is the length of the result, not of the input; a NUL inside counts, so
        // "a\0b" gives 3.
        QCOMPARE(convertExtendedToString(in, result), out.size());
        QCOMPARE(result, out);
    }

    void readBase_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<int>("base");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("value");
        QTest::newRow("hex") << "fF" << 16 << true << 255;
        // On a bad digit the value is 0, not the 7 read before it. An empty run of digits also
        // gives 0 but succeeds, so only the return value tells the two apart.
        QTest::newRow("octal rejects 8") << "78" << 8 << false << 0;
        QTest::newRow("no digits") << "" << 10 << true << 0;
    }

    void readBase()
    {
        QFETCH(QString, digits);
        QFETCH(int, base);
        QFETCH(bool, ok);
        QFETCH(int, value);
        // Starts at -1 so that a value of 0 is known to have been written by the call.
        int got = -1;
        // The leading :: is needed because the test method of the same name hides the free
        // function inside this class.
        QCOMPARE(::readBase(digits.constData(), &got, base, digits.size()), ok);
        QCOMPARE(got, value);
    }

    void property_data()
    {
        QTest::addColumn<bool>("regex");
        QTest::addColumn<bool>("extended");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<int>("property");
        // The bits add up: regex 0x10, match case 0x04 and wrap 0x08 make 0x1C. Backward adds
        // 0x01, and extended 0x20 with whole word 0x02 makes 0x22.
        QTest::newRow("regex, case, wrap, forward") << true << false << true << false << true << true << 0x1C;
        QTest::newRow("the same backward") << true << false << true << false << true << false << 0x1D;
        QTest::newRow("extended whole word") << false << true << false << true << false << true << 0x22;
        QTest::newRow("nothing, forward") << false << false << false << false << false << true << 0;
    }

    void property()
    {
        QFETCH(bool, regex);
        QFETCH(bool, extended);
        QFETCH(bool, matchCase);
        QFETCH(bool, wholeWord);
        QFETCH(bool, wrap);
        QFETCH(bool, forward);
        QFETCH(int, property);
        QCOMPARE(buildSearchProperty(regex, extended, matchCase, wholeWord, wrap, forward), property);
    }

    void modeOfProperty()
    {
        // 0x30 has both the regex and the extended bit set, and extended wins. The low four bits
        // have no say in the mode, so 0x0F is normal.
        QCOMPARE(searchMode(0x30), int(PROPERTY_MODE_EXTENDED));
        QCOMPARE(searchMode(0x10), int(PROPERTY_MODE_REGEX));
        QCOMPARE(searchMode(0x0F), int(PROPERTY_MODE_NORMAL));
    }

    void flagsFromProperty_data()
    {
        QTest::addColumn<int>("property");
        QTest::addColumn<int>("type");
        QTest::addColumn<qint64>("flags");
        // Whole word and match case keep their values 2 and 4, and regex adds 0x600000. The type
        // supplies the high part: 0x48000000 for 0, 0x28000000 for 1, 0xC8000000 for 2 and nothing
        // for 3.
        QTest::newRow("regex, whole word, case") << 0x16 << 0 << qint64(0x48600006);
        QTest::newRow("backward and extended bits ignored") << 0x21 << 1 << qint64(0x28000000);
        QTest::newRow("find for replace") << 0x04 << 2 << qint64(0xC8000004);
        QTest::newRow("other type adds nothing") << 0x10 << 3 << qint64(0x600000);
    }

    void flagsFromProperty()
    {
        QFETCH(int, property);
        QFETCH(int, type);
        QFETCH(qint64, flags);
        // 0xC8000004 has its top bit set. Casting both sides to quint32 compares the same 32 bits,
        // whatever a sign extension would have made of them.
        QCOMPARE(quint32(buildSearchFlags(property, FindNextType(type))), quint32(flags));
    }

    void flagsFromSwitches_data()
    {
        QTest::addColumn<bool>("regex");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("dot");
        QTest::addColumn<qint64>("flags");
        QTest::newRow("no dot bit without regex") << false << false << true << 1 << true << qint64(0x28000002);
        // The dot switch adds 0x10000000 to the 0x48000000 of type 0; regex and match case bring
        // 0x600004. Without regex, as in the row above, the switch has no effect.
        QTest::newRow("dot with regex") << true << true << false << 0 << true << qint64(0x58600004);
        QTest::newRow("type 3") << false << false << false << 3 << false << qint64(0);
    }

    void flagsFromSwitches()
    {
        QFETCH(bool, regex);
        QFETCH(bool, matchCase);
        QFETCH(bool, wholeWord);
        QFETCH(int, type);
        QFETCH(bool, dot);
        QFETCH(qint64, flags);
        QCOMPARE(quint32(buildSearchFlags(regex, matchCase, wholeWord, FindNextType(type), false, false, dot)),
                 quint32(flags));
    }

    void unicodeRewrite_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("one") << "caf\\u00e9" << "caf\\x{00e9}";
        QTest::newRow("digits kept as typed") << "\\u00E9|\\u4e2D" << "\\x{00E9}|\\x{4e2D}";
        // Four hex digits are required; with only "12" before the "g" the text stays as it is.
        QTest::newRow("too few digits") << "\\u12g" << "\\u12g";
        QTest::newRow("already rewritten") << "\\x{00e9}" << "\\x{00e9}";
    }

    void unicodeRewrite()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(rewriteUnicodeEscapes(in), out);
    }
};

// A core application is enough here, as no widgets are created.
QTEST_GUILESS_MAIN(TstFindParams)
#include "tst_findparams.moc"
