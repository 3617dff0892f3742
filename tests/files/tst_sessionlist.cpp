// engine-test
// Entries of the session list: what each kind tag restores, where its text
// copy is looked for, entries that give no tab or a bare one, and the entries
// the session writes read back as they were written.
#include "files/sessionlist.h"
#include "files/tempfolder.h"

#include <QtTest>

// An entry is a line of fields split by "|" whose last field is a one-digit tag. The tag decides
// which fields come before it and whether a text copy belongs to the entry.
class TstSessionList : public QObject {
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("use");
        QTest::addColumn<bool>("untitled");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("pos");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("lexer");
        QTest::addColumn<QString>("copy"); // "key", "name" or empty

        const int R = SESSION_ENTRY_RECORD;
        // The form is path, line, position, tag. It has no encoding or language, so these read as
        // -2 and 96.
        QTest::newRow("2 unchanged, old form") << "/d/a.txt|3|40|2" << R << false << 3 << 40 << -2 << 96 << "";
        // With too few fields the line falls back to -1 and the position to 0, but the file is
        // still restored.
        QTest::newRow("2 without line and pos") << "/d/a.txt|2" << R << false << -1 << 0 << -2 << 96 << "";
        QTest::newRow("6 unchanged") << "/d/a.c|3|40|1|6" << R << false << 3 << 40 << -2 << 1 << "";
        QTest::newRow("a changed, copy by name") << "/d/a.c|3|40|1|a" << R << false << 3 << 40 << -2 << 1 << "name";
        QTest::newRow("7 changed, copy by key") << "/d/a.c|3|40|1|7" << R << false << 3 << 40 << -2 << 1 << "key";
        QTest::newRow("4 changed, no language") << "/d/a.c|3|40|4" << R << false << 3 << 40 << -2 << 96 << "key";
        QTest::newRow("8 untitled") << "new 1|3|40|4|8" << R << true << 3 << 40 << 4 << 96 << "name";
        QTest::newRow("3 untitled by key") << "new 1|3|40|4|3" << R << true << 3 << 40 << 4 << 96 << "key";
        // The language comes right after the name here, ahead of line and position: 2 is the
        // lexer, 3 the line, 40 the position and 4 the encoding.
        QTest::newRow("9 untitled with language") << "new 1|2|3|40|4|9" << R << true << 3 << 40 << 4 << 2 << "name";
        QTest::newRow("5 untitled with language by key")
            << "new 1|2|3|40|4|5" << R << true << 3 << 40 << 4 << 2 << "key";
        QTest::newRow("9 language not a number: bare") << "new 1|x|3|40|4|9" << int(SESSION_ENTRY_BARE) << false << -1
                                                        << 0 << -2 << 96 << "";
        QTest::newRow("b unknown tag: bare") << "/d/a.txt|3|b" << int(SESSION_ENTRY_BARE) << false << -1 << 0 << -2
                                             << 96 << "";
        // These give no tab: an empty entry, a tag that is no hex digit, the tag 1, and a tag with
        // no path before it.
        for (const char* skipped : {"", "/d/a.txt|3|x", "/d/a.txt|3|1", "6"})
            QTest::newRow(qPrintable(QString("skipped: \"%1\"").arg(skipped)))
                << skipped << int(SESSION_ENTRY_SKIP) << false << -1 << 0 << -2 << 96 << "";
    }

    void parse()
    {
        QFETCH(QString, value);
        QFETCH(int, use);
        QFETCH(bool, untitled);
        QFETCH(int, line);
        QFETCH(int, pos);
        QFETCH(int, code);
        QFETCH(int, lexer);
        QFETCH(QString, copy);

        FileRestoreInfo_ record;
        // Starts as the opposite of what is expected, so a parser that never sets it fails the
        // row.
        bool isUntitled = !untitled;
        // 12 is the entry's key, and a copy kept by key is found under that number: /tmp/t/12.
        QCOMPARE(int(parseSessionEntry(value, 12, "/tmp/t", record, isUntitled)), use);
        // Only a full record has its fields compared; for skipped and bare entries the return
        // value is the whole check.
        if (use != SESSION_ENTRY_RECORD)
            return;
        QCOMPARE(isUntitled, untitled);
        // The tag is read as a hex digit, so "a" is 10.
        QCOMPARE(record.tag, value.right(1).toInt(nullptr, 16));
        QCOMPARE(record.path, value.section('|', 0, 0));
        QCOMPARE(record.line, line);
        QCOMPARE(record.pos, pos);
        QCOMPARE(record.code, code);
        QCOMPARE(record.lexer, lexer);
        const QString expected = copy == "key"    ? QString("/tmp/t/12")
                                 : copy == "name" ? "/tmp/t/" + getDirtyTempFileName(record.path, 0)
                                                  : QString();
        QCOMPARE(record.copy, expected);
    }

    // Backslashes become slashes in the path; the copy is named after that
    // path, as the session names the copies it writes.
    void backslashPath()
    {
        FileRestoreInfo_ record;
        bool untitled = true;
        QCOMPARE(parseSessionEntry("C:\\d\\a.c|3|40|1|a", 0, "/tmp/t", record, untitled), SESSION_ENTRY_RECORD);
        QCOMPARE(record.path, QString("C:/d/a.c"));
        QCOMPARE(record.copy, "/tmp/t/" + getDirtyTempFileName("C:/d/a.c", 0));
    }

    // A path holding "|" makes more fields than its tag's form: the leading
    // ones are the path's. Entries with the form's count or fewer read as before.
    void pathsWithBars_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("lexer");
        // The entry is /d/a|b.c|3|40|1|6, six fields where tag 6 has five. The one field too many
        // goes to the front, and the path becomes /d/a|b.c.
        QTest::newRow("6") << sessionFileEntry("/d/a|b.c", 3, 40, 1, SESSION_TAG_FILE) << "/d/a|b.c" << 3 << 1;
        QTest::newRow("a, two bars") << sessionFileEntry("/x|y|z", 3, 40, 1, SESSION_TAG_CHANGED) << "/x|y|z" << 3 << 1;
        QTest::newRow("9") << sessionUntitledEntry("n|1", 3, 40, 2, 4) << "n|1" << 3 << 2;
        QTest::newRow("2, old form") << "/p|q|3|40|2" << "/p|q" << 3 << 96;
        QTest::newRow("7, old form") << "/p|q|3|40|1|7" << "/p|q" << 3 << 1;
        // Three fields are fewer than the form has, so the 3 is not taken for a line number and
        // the line stays -1.
        QTest::newRow("6 with fewer fields") << "/p|3|6" << "/p" << -1 << 96;
    }

    void pathsWithBars()
    {
        QFETCH(QString, value);
        QFETCH(QString, path);
        QFETCH(int, line);
        QFETCH(int, lexer);
        FileRestoreInfo_ record;
        bool untitled = false;
        QCOMPARE(parseSessionEntry(value, 12, "/tmp/t", record, untitled), SESSION_ENTRY_RECORD);
        QCOMPARE(record.path, path);
        QCOMPARE(record.line, line);
        QCOMPARE(record.lexer, lexer);
        // The copy's name comes from the whole path with its bars; a path cut at the first bar
        // would lead to another file.
        if (record.tag == SESSION_TAG_CHANGED)
            QCOMPARE(record.copy, "/tmp/t/" + getDirtyTempFileName(path, 0));
    }

    // Lists of older versions named the copy of a path the readable way.
    void formerCopies()
    {
        FileRestoreInfo_ record;
        bool untitled = false;
        QCOMPARE(parseSessionEntry("/d/A b.c|3|40|1|a", 12, "/tmp/t", record, untitled), SESSION_ENTRY_RECORD);
        // In the former name the letters are small, and the slash and the space inside the path
        // have become "-".
        QCOMPARE(formerSessionCopy(record, "/tmp/t"), QString("/tmp/t/cache_d-a-b.c"));
        QCOMPARE(parseSessionEntry("/d/A b.c|3|40|1|7", 12, "/tmp/t", record, untitled), SESSION_ENTRY_RECORD);
        // A copy kept by key was never named after its path, so there is no former name to try.
        QCOMPARE(formerSessionCopy(record, "/tmp/t"), QString());
    }

    // What the session writes reads back as written, a '%' or '|' free name included.
    void writtenEntriesReadBack()
    {
        // The names hold "%" because entries put together with QString::arg could take a "%1" in a
        // name for a place to fill in.
        struct {
            QString entry;
            bool untitled;
            int lexer;
            int code;
        } cases[] = {
            {sessionFileEntry("/d/100%.c", 7, 123, 1, SESSION_TAG_FILE), false, 1, -2},
            {sessionFileEntry("/d/100%.c", 7, 123, 1, SESSION_TAG_CHANGED), false, 1, -2},
            {sessionUntitledEntry("new %1", 7, 123, PLAIN_TEXT_LANG, 4), true, PLAIN_TEXT_LANG, 4},
            {sessionUntitledEntry("new %1", 7, 123, 2, 4), true, 2, 4},
        };
        for (const auto& c : cases) {
            FileRestoreInfo_ record;
            bool untitled = !c.untitled;
            QCOMPARE(parseSessionEntry(c.entry, 0, "/tmp/t", record, untitled), SESSION_ENTRY_RECORD);
            QCOMPARE(untitled, c.untitled);
            // Taking the first field as the path works only because no name in these cases holds a
            // bar.
            QCOMPARE(record.path, c.entry.section('|', 0, 0));
            QCOMPARE(record.line, 7);
            QCOMPARE(record.pos, 123);
            QCOMPARE(record.lexer, c.lexer);
            QCOMPARE(record.code, c.code);
        }
        // The exact text is fixed as well: writer and parser changed together would still agree
        // with each other, but no longer with lists already saved.
        QCOMPARE(sessionFileEntry("/d/a.c", 7, 123, 1, SESSION_TAG_CHANGED), QString("/d/a.c|7|123|1|a"));
        QCOMPARE(sessionUntitledEntry("new 1", 7, 123, 2, 4), QString("new 1|2|7|123|4|9"));
    }
};

QTEST_GUILESS_MAIN(TstSessionList)
#include "tst_sessionlist.moc"
