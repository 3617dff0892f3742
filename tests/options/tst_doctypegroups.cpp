// engine-test
// Edits of the file-type groups: custom extensions as typed, an extension
// moved into a group and exactly the one selected moved out.
#include "options/doctypegroups.h"

#include <QtTest>

// Everything under test is called as a static function on strings and lists, so no window or
// settings are needed. A group is one string with its extensions joined by colons.
class TstDocTypeGroups : public QObject {
    Q_OBJECT

private slots:
    // A part lands in exts or in refused. An empty part lands in neither: "a::b" splits into "a",
    // "" and "b" and gives just ".a" and ".b".
    void parseCustomExts_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("exts");
        QTest::addColumn<QStringList>("refused");
        QTest::newRow("the prefilled text") << ".h:.cpp" << QStringList{".h", ".cpp"} << QStringList();
        QTest::newRow("without its dot") << "md" << QStringList{".md"} << QStringList();
        QTest::newRow("blanks around") << " .a:.b " << QStringList{".a", ".b"} << QStringList();
        QTest::newRow("empty part dropped") << "a::b" << QStringList{".a", ".b"} << QStringList();
        // The refused part is reported and its neighbour is still taken: ".x|y:.z" yields ".z",
        // with ".x|y" in refused.
        QTest::newRow("bar refused") << ".x|y:.z" << QStringList{".z"} << QStringList{".x|y"};
        QTest::newRow("inner blank refused") << ".a b:c" << QStringList{".c"} << QStringList{".a b"};
        QTest::newRow("tab refused") << "a\tb" << QStringList() << QStringList{"a\tb"};
        QTest::newRow("double extension kept whole") << ".d.ts" << QStringList{".d.ts"} << QStringList();
    }

    void parseCustomExts()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, exts);
        QFETCH(QStringList, refused);
        QStringList seen;
        QCOMPARE(DocTypeGroups::parseCustomExts(typed, &seen), exts);
        QCOMPARE(seen, refused);
    }

    // The index counts the items of the entry from 0, and an index past the end leaves the entry
    // as it was.
    void removeExtAt_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("left");
        QTest::newRow("first") << ".h:.hh:.hpp" << 0 << ".hh:.hpp";
        QTest::newRow("last") << ".hh:.hpp" << 1 << ".hh";
        QTest::newRow("the only one") << ".md" << 0 << "";
        // Neither the longer ".d.ts" nor a text search for ".ts:" is touched.
        QTest::newRow("a suffix of its neighbour") << ".d.ts:.ts:.h" << 1 << ".d.ts:.h";
        // Index 2 is the second ".a". Removing by text would take the first one and leave ".b:.a".
        QTest::newRow("one of two equal items") << ".a:.b:.a" << 2 << ".a:.b";
        QTest::newRow("no such item") << ".a:.b" << 5 << ".a:.b";
        QTest::newRow("empty group") << "" << 0 << "";
    }

    void removeExtAt()
    {
        QFETCH(QString, entry);
        QFETCH(int, index);
        QFETCH(QString, left);
        QCOMPARE(DocTypeGroups::removeExtAt(entry, index), left);
    }

    void appendAndHold()
    {
        QCOMPARE(DocTypeGroups::appendExt(QString(), ".md"), QString(".md"));
        QCOMPARE(DocTypeGroups::appendExt(".txt:.log", ".md"), QString(".txt:.log:.md"));

        const QStringList groups{".txt:.log", "", ".h:.HPP"};
        QVERIFY(DocTypeGroups::holdsExt(groups, ".log"));
        QVERIFY(DocTypeGroups::holdsExt(groups, ".hpp"));
        // ".lo" is only the beginning of ".log", so items must match whole, though ".hpp" matches
        // ".HPP" whatever the case.
        QVERIFY(!DocTypeGroups::holdsExt(groups, ".lo"));
        // The second group is empty, and that must not count as holding an empty extension.
        QVERIFY(!DocTypeGroups::holdsExt(groups, ""));
    }
};

// Runs on a QCoreApplication, so no widget can be created in these tests.
QTEST_GUILESS_MAIN(TstDocTypeGroups)
#include "tst_doctypegroups.moc"
