// engine-test
// Entries of the session list read back into restore records: the forms
// written now, the older ones, and paths that hold "|" themselves.
#include "files/sessionlist.h"
#include "files/tempfolder.h"

#include <QtTest>

namespace {

const QString kFolder = "/t";

} // namespace

class TstSessionList : public QObject {
    Q_OBJECT
private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("use");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("pos");
        QTest::addColumn<int>("lexer");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("copy"); // "name", "key" or none
        QTest::addColumn<bool>("untitled");
        const int R = SESSION_ENTRY_RECORD;
        QTest::newRow("file") << sessionFileEntry("/a/b.txt", 3, 4, 2, SESSION_TAG_FILE) << R << "/a/b.txt" << 3 << 4
                              << 2 << -2 << "" << false;
        QTest::newRow("file with |") << sessionFileEntry("/a|b.txt", 3, 4, 2, SESSION_TAG_FILE) << R << "/a|b.txt" << 3
                                     << 4 << 2 << -2 << "" << false;
        QTest::newRow("changed file with two |")
            << sessionFileEntry("/x|y|z.txt", 1, 2, 96, SESSION_TAG_CHANGED) << R << "/x|y|z.txt" << 1 << 2 << 96 << -2
            << "name" << false;
        QTest::newRow("untitled") << sessionUntitledEntry("New 2", 5, 6, 96, 1) << R << "New 2" << 5 << 6 << 96 << 1
                                  << "name" << true;
        QTest::newRow("untitled with language") << sessionUntitledEntry("New 2", 5, 6, 2, 1) << R << "New 2" << 5 << 6
                                                << 2 << 1 << "name" << true;
        QTest::newRow("no line stored") << sessionFileEntry("/n", quint32(-1), 0, 96, SESSION_TAG_FILE) << R << "/n"
                                        << -1 << 0 << 96 << -2 << "" << false;
        // Older forms, and fewer fields than the form: the defaults stay.
        QTest::newRow("tag 2") << "d:\\x|1|2|2" << R << "d:/x" << 1 << 2 << 96 << -2 << "" << false;
        QTest::newRow("tag 2 with |") << "/p|q|1|2|2" << R << "/p|q" << 1 << 2 << 96 << -2 << "" << false;
        QTest::newRow("tag 6, short") << "/p|6" << R << "/p" << -1 << 0 << 96 << -2 << "" << false;
        QTest::newRow("tag 3") << "New 4|7|8|13|3" << R << "New 4" << 7 << 8 << 96 << 13 << "key" << true;
        QTest::newRow("tag 4") << "/f|7|8|4" << R << "/f" << 7 << 8 << 96 << -2 << "key" << false;
        QTest::newRow("tag 5") << "New 4|2|7|8|13|5" << R << "New 4" << 7 << 8 << 2 << 13 << "key" << true;
        QTest::newRow("tag 7 with |") << "/f|g|7|8|2|7" << R << "/f|g" << 7 << 8 << 2 << -2 << "key" << false;
        QTest::newRow("language not a number") << "New 9|x|0|0|0|9" << int(SESSION_ENTRY_BARE) << "New 9" << -1 << 0
                                               << 96 << -2 << "" << false;
        QTest::newRow("unknown tag") << "/u|0|0|96|b" << int(SESSION_ENTRY_BARE) << "/u" << -1 << 0 << 96 << -2 << ""
                                     << false;
        QTest::newRow("skipped") << "/s|0|0|96|1" << int(SESSION_ENTRY_SKIP) << "" << -1 << 0 << 96 << -2 << ""
                                 << false;
        QTest::newRow("one field") << "abc6" << int(SESSION_ENTRY_SKIP) << "" << -1 << 0 << 96 << -2 << "" << false;
        QTest::newRow("no tag") << "/g|0|0|96|g" << int(SESSION_ENTRY_SKIP) << "" << -1 << 0 << 96 << -2 << ""
                                << false;
    }

    void parse()
    {
        QFETCH(QString, value);
        QFETCH(int, use);
        QFETCH(QString, path);
        QFETCH(int, line);
        QFETCH(int, pos);
        QFETCH(int, lexer);
        QFETCH(int, code);
        QFETCH(QString, copy);
        QFETCH(bool, untitled);
        FileRestoreInfo_ record;
        bool isUntitled = false;
        QCOMPARE(int(parseSessionEntry(value, 12, kFolder, record, isUntitled)), use);
        if (use == SESSION_ENTRY_SKIP)
            return;
        QCOMPARE(record.path, path);
        if (use == SESSION_ENTRY_BARE)
            return;
        QCOMPARE(record.line, line);
        QCOMPARE(record.pos, pos);
        QCOMPARE(record.lexer, lexer);
        QCOMPARE(record.code, code);
        QCOMPARE(isUntitled, untitled);
        const QString expected = copy == "name"  ? kFolder + "/" + getDirtyTempFileName(path, 0)
                                 : copy == "key" ? kFolder + "/12"
                                                 : QString();
        QCOMPARE(record.copy, expected);
        // Older versions named the copy of a name-keyed entry the readable way.
        QCOMPARE(formerSessionCopy(record, kFolder),
                 copy == "name" ? kFolder + "/" + getFormerDirtyTempFileName(path, 0) : QString());
    }
};

QTEST_GUILESS_MAIN(TstSessionList)
#include "tst_sessionlist.moc"
