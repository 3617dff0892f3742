// engine-test
// ctest-labels: threads
// The per-file comparator of the directory compare: which pairs the deep mode
// and each rule of the fast mode call equal, that unreadable and cancelled
// pairs are different, the digest rule's size limit, and the pool tasks
// handing every record back with its id, through the futures or collected.
#include "compare/dir/comparedirmode.h"
#include "testsupport.h"

#include <QDateTime>
#include <QFile>
#include <QFutureWatcher>
#include <QTemporaryDir>
#include <QTest>
#include <QSet>
#include <QThreadPool>

using namespace testsupport;

namespace {

// A fixed modification time in the past, so no answer depends on when a file was written. Tests
// shift it by whole seconds to set two files apart: 60 in rulesTable, 1 in hashRuleLimit.
const QDateTime kOldTime(QDate(2020, 5, 17), QTime(8, 30, 0));

QByteArray lines(int count, const QByteArray& line)
{
    QByteArray b;
    for (int i = 0; i < count; ++i)
        b += line + QByteArray::number(i % 10) + "\n";
    return b;
}

// Bytes that no MIME sniffing takes for text.
QByteArray binary(int size, int seed)
{
    // The array starts uninitialized, which is fine because the loop below writes all of its
    // bytes.
    QByteArray b(size, Qt::Uninitialized);
    // The seed shifts the whole pattern: binary(4000, 1) starts with byte 1 and binary(4000, 2)
    // with byte 2, and they differ at each position while the sizes match. Equal seeds give equal
    // bytes.
    for (int i = 0; i < size; ++i)
        b[i] = char((i * 31 + seed) & 0xff);
    return b;
}

} // namespace

// All tests share one temporary folder for the life of the object. A name used again, such as
// "left.txt" in the next data row, overwrites the earlier file, so a test must make its files
// before it compares them.
class TstCompareDirMode : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Writes the bytes over whatever stood under that name and returns the full path. A failed or
    // short write ends the whole program, since the comparisons after it would mean nothing.
    QString make(const QString& name, const QByteArray& bytes, const QDateTime& time = QDateTime())
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        // The bytes have to reach the file before its time is set. Left in the buffer they would
        // go out when the file closes and move the modification time to now.
        f.flush();
        // Setting the time needs the file still open. Without a valid time the file keeps the
        // moment it was written.
        if (time.isValid())
            f.setFileTime(time, QFileDevice::FileModificationTime);
        return path;
    }

private slots:
    // Each row: the expected answer of the deep mode and of fast rules 1 to 4.
    void rulesTable_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QByteArray>("left");
        QTest::addColumn<QByteArray>("right");
        QTest::addColumn<bool>("sameTime");
        QTest::addColumn<bool>("deep");
        // The list is read by rule number less one: entry 0 answers rule 1, entry 3 answers rule
        // 4.
        QTest::addColumn<QList<bool>>("fast");

        const QByteArray text = lines(100, "some line ");
        QByteArray otherText = text;
        // Index 5 is the l of the first "line", so the text begins "some Xine 0" and keeps its
        // 1200 bytes.
        otherText[5] = 'X';
        const QByteArray spaced = QByteArray(text).replace(" line", "  line").replace("\n", " \n\n");
        // 200000 lines of 24 bytes make 4,800,000 bytes, well past 1 MiB.
        const QByteArray big = lines(200000, "a longer line of text ");
        QByteArray bigOther = big;
        bigOther[big.size() / 2] = 'Z';

        // Two empty files are equal under all four rules although their times are 60 seconds
        // apart.
        QTest::newRow("empty pair") << "txt" << QByteArray() << QByteArray() << false << true
                                    << QList<bool>{true, true, true, true};
        QTest::newRow("5000 against 15001 bytes") << "txt" << QByteArray(5000, 'a') << QByteArray(15001, 'b') << false
                                                  << false << QList<bool>{false, false, false, false};
        // The deep mode ignores blank lines however many there are; the fast rules already stop at
        // the sizes.
        QTest::newRow("10001 more blank lines") << "txt" << text << text + QByteArray(10001, '\n') << false << true
                                                << QList<bool>{false, false, false, false};
        QTest::newRow("white space only") << "txt" << text << spaced << false << true
                                          << QList<bool>{false, false, false, false};
        // Both files are 1200 bytes, yet rule 1 is expected to see the changed letter. Compare the
        // large text below, where the same rule answers equal.
        QTest::newRow("same size, other text") << "txt" << text << otherText << false << false
                                               << QList<bool>{false, false, false, false};
        // The same two texts as the row before, now with one time: matching size and time are
        // enough for all fast rules, and the deep mode alone finds the changed letter.
        QTest::newRow("same size, other text, same time") << "txt" << text << otherText << true << false
                                                          << QList<bool>{true, true, true, true};
        QTest::newRow("same size, other bytes") << "bin" << binary(4000, 1) << binary(4000, 2) << false << false
                                                << QList<bool>{true, false, false, false};
        // This row tells the rules apart: rule 1 goes by the equal sizes and rule 4 by the equal
        // digests, while 2 and 3 answer different because of the 60 seconds.
        QTest::newRow("same bytes, other times") << "bin" << binary(4000, 1) << binary(4000, 1) << false << true
                                                 << QList<bool>{true, false, false, true};
        // One letter in the middle of 4,800,000 bytes. Past 1 MiB rule 1 calls the pair equal by
        // size, unlike the 1200 byte text above.
        QTest::newRow("over 1 MiB, same size, other text") << "txt" << big << bigOther << false << false
                                                           << QList<bool>{true, false, false, false};
        QTest::newRow("sizes 3 apart") << "txt" << text << text + "abc" << false << false
                                       << QList<bool>{false, false, false, false};
    }

    void rulesTable()
    {
        QFETCH(QString, suffix);
        QFETCH(QByteArray, left);
        QFETCH(QByteArray, right);
        QFETCH(bool, sameTime);
        QFETCH(bool, deep);
        QFETCH(QList<bool>, fast);

        const QString l = make("left." + suffix, left, kOldTime);
        // Unless the row asks for the same time, the right file is 60 seconds younger.
        const QString r = make("right." + suffix, right, sameTime ? kOldTime : kOldTime.addSecs(60));
        // A comparator for this row alone, because the cancel flag set at the end stays on it.
        CompareDirMode cmp;
        QCOMPARE(cmp.cmpFilePair(l, r, DIR_CMP_DEEP, FAST_RULE_MODIFY_TIME), deep);
        // The message names the failing rule, which a plain check inside the loop would not show.
        for (int rule = 1; rule <= 4; ++rule)
            QVERIFY2(cmp.cmpFilePair(l, r, DIR_CMP_FAST, rule) == fast.at(rule - 1), qPrintable(QString("rule %1").arg(rule)));
        // A stored mode other than the two is the fast one; a rule out of range compares sizes.
        QCOMPARE(cmp.cmpFilePair(l, r, 2, FAST_RULE_SIZE), fast.at(0));
        QCOMPARE(cmp.cmpFilePair(l, r, DIR_CMP_FAST, 0), fast.at(0));
        // Cancelled, nothing is equal.
        cmp.setCompareCancel(true);
        // Cancelled must win over content: this also has to hold for the row of two empty files,
        // which both modes call equal otherwise.
        QVERIFY(!cmp.cmpFilePair(l, r, DIR_CMP_DEEP, FAST_RULE_SIZE));
        QVERIFY(!cmp.cmpFilePair(l, r, DIR_CMP_FAST, FAST_RULE_SIZE));
    }

    // Bytes that do not decode all read as one replacement character: the
    // deep mode must still tell them apart, and keep its white space rules
    // for the text around them.
    void undecodableBytes_data()
    {
        QTest::addColumn<QByteArray>("left");
        QTest::addColumn<QByteArray>("right");
        QTest::addColumn<bool>("deep");

        // 60 lines of 12 bytes go before and after the bad byte in the "deep in a text" row, so it
        // stands at offset 724 and not near the start.
        const QByteArray text = lines(60, "some line ");
        const struct {
            const char* name;
            QByteArray left, right;
            bool deep;
        } cases[] = {
            {"one byte apart", "caf\xe9\n", "caf\xe8\n", false},
            {"same bytes", "caf\xe9\n", "caf\xe9\n", true},
            {"two bytes swapped", "a\xff\xfe b\n", "a\xfe\xff b\n", false},
            {"against its UTF-8 twin", "caf\xe9\n", "caf\xc3\xa9\n", false},
            {"against the replacement character", "caf\xe9\n", "caf\xef\xbf\xbd\n", false},
            {"deep in a text", text + "end \xe9\n" + text, text + "end \xe8\n" + text, false},
            {"white space beside it", "x \xe9  y\n", "x \xe9 y\n\n", true},
            {"white space on other lines", "\xe9\n a b \n", "\xe9\na  b\n", true},
            {"UTF-8 text, white space only", "caf\xc3\xa9  au lait\n", "caf\xc3\xa9 au lait\n\n", true},
        };
        // Nine cases times three suffixes make 27 rows, so the answer must not hang on the file's
        // extension; the empty suffix makes files named plain "left" and "right". The case names
        // must hold no dot, as the test cuts the suffix out of the row's name.
        for (const char* suffix : {".txt", ".bin", ""})
            for (const auto& c : cases)
                QTest::newRow(qPrintable(QString("%1%2").arg(c.name, suffix))) << c.left << c.right << c.deep;
    }

    void undecodableBytes()
    {
        QFETCH(QByteArray, left);
        QFETCH(QByteArray, right);
        QFETCH(bool, deep);

        // From the row "one byte apart.txt" this takes "txt"; a row without a dot gives an empty
        // string, and then no dot is added to the file names either.
        const QString suffix = QString(QTest::currentDataTag()).section('.', 1);
        const QString dot = suffix.isEmpty() ? QString() : "." + suffix;
        CompareDirMode cmp;
        QCOMPARE(cmp.cmpFilePair(make("left" + dot, left), make("right" + dot, right), DIR_CMP_DEEP, FAST_RULE_SIZE),
                 deep);
    }

    // A file that cannot be read is different from its twin in every mode,
    // also where the fast mode's size and time would call it equal.
    void unreadablePair()
    {
        PermissionsBind permissions;
        if (!permissions.bound())
            QSKIP("permissions cannot be made to bind root here");
        const QByteArray text = lines(50, "same ");
        // Same bytes and same time on both files, so nothing but the missing read permission can
        // make an answer false.
        const QString l = make("readable.txt", text, kOldTime);
        const QString r = make("unreadable.txt", text, kOldTime);
        QVERIFY(QFile::setPermissions(r, QFileDevice::WriteOwner));
        CompareDirMode cmp;
        QVERIFY(!cmp.cmpFilePair(l, r, DIR_CMP_DEEP, FAST_RULE_SIZE));
        for (int rule = 1; rule <= 4; ++rule)
            QVERIFY(!cmp.cmpFilePair(l, r, DIR_CMP_FAST, rule));
        // The control: the readable file equals itself, so the answers above came from the other
        // file.
        QVERIFY(cmp.cmpFilePair(l, l, DIR_CMP_DEEP, FAST_RULE_SIZE));
        QFile::setPermissions(r, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    // At 200 MiB the digest rule gives way to the times; below it the digest decides.
    void hashRuleLimit_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("equal");
        // The minus binds tighter than the stream operator, so the row holds 209,715,199.
        QTest::newRow("209,715,199 bytes: digests") << CompareDirMode::kHashLimit - 1 << true;
        QTest::newRow("209,715,200 bytes: times") << CompareDirMode::kHashLimit << false;
    }

    void hashRuleLimit()
    {
        QFETCH(qint64, size);
        QFETCH(bool, equal);
        const QString l = m_dir.filePath("sparse-l.dat");
        const QString r = m_dir.filePath("sparse-r.dat");
        // The left file gets kOldTime and the right one a second later. The times therefore say
        // different while the equal content says equal, and the answer shows which of the two was
        // used.
        int seconds = 0;
        for (const QString& path : {l, r}) {
            QFile f(path);
            // Growing an empty file by resize fills it with zeros without writing 200 MiB from
            // here; both files have the same content.
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.resize(size));
            // The time comes after the resize, which would otherwise move it to now.
            QVERIFY(f.setFileTime(kOldTime.addSecs(seconds++), QFileDevice::FileModificationTime));
        }
        CompareDirMode cmp;
        QString a = l, b = r;
        // The rule is asked directly and then through cmpFilePair; both ways must agree at the
        // limit.
        QCOMPARE(cmp.quickCmpFile(a, b, FAST_RULE_HASH), equal);
        QCOMPARE(cmp.cmpFilePair(l, r, DIR_CMP_FAST, FAST_RULE_HASH), equal);
        // The deep mode looks at content on both sides of the limit, so a second between the files
        // changes nothing.
        QVERIFY(cmp.cmpFilePair(l, r, DIR_CMP_DEEP, FAST_RULE_HASH));
        // Removed here so that files of this size do not stay until the shared folder goes.
        QFile::remove(l);
        QFile::remove(r);
    }

    // Chunked byte compare and digests: a difference in the last chunk, a
    // read that fails, and a cancel before the first chunk.
    void bytesAndDigests()
    {
        // 204,807 bytes. The odd size means no even chunk size divides it, so the last read comes
        // up short.
        const QByteArray bytes = binary(200 * 1024 + 7, 3);
        QByteArray tail = bytes;
        // Flipping one bit makes the last byte differ whatever it was; size and all earlier bytes
        // stay the same.
        tail[tail.size() - 1] = char(tail.at(tail.size() - 1) ^ 1);
        const QString a = make("a.bin", bytes);
        const QString b = make("b.bin", bytes);
        const QString c = make("c.bin", tail);
        auto bytesOf = [](const QString& x, const QString& y, const std::atomic<bool>* cancel = nullptr) {
            QFile fx(x), fy(y);
            if (!fx.open(QIODevice::ReadOnly) || !fy.open(QIODevice::ReadOnly))
                return BYTES_UNREADABLE;
            return byteCmp(&fx, &fy, cancel);
        };
        // False can also mean that a file did not open. The true answer for a and b shows that
        // opening works, so the false ones after it are about content and cancelling.
        auto digestOf = [](const QString& x, const QString& y, const std::atomic<bool>* cancel = nullptr) {
            QFile fx(x), fy(y);
            return fx.open(QIODevice::ReadOnly) && fy.open(QIODevice::ReadOnly) && hashCmp(&fx, &fy, cancel);
        };
        QCOMPARE(bytesOf(a, b), BYTES_EQUAL);
        QCOMPARE(bytesOf(a, c), BYTES_DIFFERENT);
        QVERIFY(digestOf(a, b));
        QVERIFY(!digestOf(a, c));
        // Set before the call and tried on the equal pair: byteCmp has a result of its own for
        // this, while hashCmp can merely answer false.
        const std::atomic<bool> cancel{true};
        QCOMPARE(bytesOf(a, b, &cancel), BYTES_CANCELLED);
        QVERIFY(!digestOf(a, b, &cancel));
        // A file open only for writing gives no bytes.
        QFile writeOnly(c);
        QFile file(a);
        // Append keeps the bytes of c.bin; opening for writing alone would empty it, and then the
        // sizes could already settle the answer. Here both files have 204,807 bytes and the failed
        // read must decide.
        QVERIFY(writeOnly.open(QIODevice::WriteOnly | QIODevice::Append) && file.open(QIODevice::ReadOnly));
        QCOMPARE(byteCmp(&file, &writeOnly), BYTES_UNREADABLE);
    }

    // Tasks of the pool: one record per request with its id and paths; once
    // the cancel flag is set, every task answers different at once.
    void poolTasks()
    {
        const QByteArray text = lines(30, "pool ");
        QList<QString> left, right;
        for (int i = 0; i < 40; ++i) {
            left << make(QString("pl%1.txt").arg(i), text);
            // Even pairs are equal and odd ones have a line more, so a record's right answer
            // follows from its id.
            right << make(QString("pr%1.txt").arg(i), i % 2 ? text + "odd\n" : text);
        }
        CompareDirMode cmp;
        cmp.setFastRule(FAST_RULE_SIZE);
        QCOMPARE(cmp.fastRule(), int(FAST_RULE_SIZE));
        QList<QFuture<ThreadParameter_*>> futures;
        // The ids start at 100, so a record that carried a bare position would show.
        for (int i = 0; i < left.size(); ++i)
            futures << cmp.compareFile(left[i], right[i], DIR_CMP_DEEP, 100 + i);
        for (int i = 0; i < futures.size(); ++i) {
            // result() waits until this task is done. The record then belongs to the caller, which
            // deletes it.
            ThreadParameter_* record = futures[i].result();
            QCOMPARE(record->id, 100 + i);
            QCOMPARE(record->leftPath, left[i]);
            QCOMPARE(record->rightPath, right[i]);
            QCOMPARE(record->result, i % 2 == 0);
            delete record;
        }

        // Collected: every record once through takeResults, told of in batches.
        cmp.setCollecting(true);
        std::atomic<int> told{0};
        // A direct connection runs the counter in the thread that emits and needs no event loop,
        // which this test does not turn while it waits. That is why the counter is atomic.
        connect(&cmp, &CompareDirMode::resultsReady, &cmp, [&] { ++told; }, Qt::DirectConnection);
        for (int i = 0; i < left.size(); ++i)
            cmp.compareFile(left[i], right[i], DIR_CMP_DEEP, i);
        // The records are taken after all tasks have ended; taken sooner, the list could be short
        // of some.
        cmp.waitForTasks();
        QList<ThreadParameter_*> records = cmp.takeResults();
        QCOMPARE(records.size(), left.size());
        // One signal may tell of several records, so any count from 1 to 40 is right.
        QVERIFY(told >= 1 && told <= left.size());
        // 40 records with 40 different ids means that none came twice and none is missing.
        QSet<int> ids;
        for (ThreadParameter_* record : records) {
            ids.insert(record->id);
            QCOMPARE(record->result, record->id % 2 == 0);
        }
        QCOMPARE(ids.size(), left.size());
        qDeleteAll(records);
        // Taking the records empties the store, so they are handed over once and the test owns
        // them.
        QVERIFY(cmp.takeResults().isEmpty());
        // Back to futures, as the last step reads its record with result().
        cmp.setCollecting(false);

        cmp.setCompareCancel(true);
        QVERIFY(cmp.isCompareCancel());
        // Pair 0 has equal content, so a false result can come from the cancel flag alone. The
        // record still carries its id and still has to be deleted.
        ThreadParameter_* cancelled = cmp.compareFile(left[0], right[0], DIR_CMP_DEEP, 7).result();
        QCOMPARE(cancelled->id, 7);
        QVERIFY(!cancelled->result);
        delete cancelled;
    }
};

// The comparator needs no windows, so the tests run on a plain core application.
QTEST_GUILESS_MAIN(TstCompareDirMode)
#include "tst_comparedirmode.moc"
