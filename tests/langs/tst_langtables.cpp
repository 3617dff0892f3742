// The language of a file path: default extensions, user-defined languages
// and suffix associations filled into the registry in that order, lookups
// whatever the case; the default and the language-name tables against the
// lexer factory.
#include "editor/scintillaeditview.h"
#include "langs/extlexermanager.h"
#include "mainwindow/langtables.h"
#include "mainwindow/mwvellox.h"

#include <Qsci/qscilexer.h>

#include <QSet>
#include <QSettings>
#include <QtTest>

#include <memory>

namespace {

// The path goes in as the QSettings organization name, so its slash makes a folder under the
// user's settings location. The object goes out of scope at the end of the call, which flushes the
// key to disk before the registry fill reads it.
void store(const QString& path, const QString& key, const QVariant& value)
{
    QSettings file(QSettings::IniFormat, QSettings::UserScope, path, QString());
    file.setIniCodec("UTF-8");
    file.setValue(key, value);
}

} // namespace

// The slots run in declaration order in one process and share the one registry, so what a test
// adds to it stays for the tests after it.
class TestLangTables : public QObject {
    Q_OBJECT

private slots:
    // The files have to be written before the map is filled, because the fill reads them once and
    // a second call adds nothing. The size of 0 shows that nothing filled the registry earlier.
    void initTestCase()
    {
        const QString userLangs = QStringLiteral("vellox/userlang/ext_tag");
        // The last element is the language id and the ones before it are suffixes, so a.myx gives
        // 201. The suffix py is claimed again by ruby below.
        store(userLangs, "mylang", QStringList{"py", "MYX", "201"});
        // The last element is no number, so the whole entry is passed over and b.abc falls back to
        // 96, txt.
        store(userLangs, "broken", QStringList{"abc", "two hundred"});
        // An empty list has no last element to take an id from, and the fill has to get past it.
        store(userLangs, "nothing", QStringList{});
        const QString associations = QStringLiteral("vellox/tag_ext");
        store(associations, "ruby", QStringList{"py", "RBX"});
        store(associations, "ruby_lexId", 35);
        // There is no noid_lexId key beside this one, so q.nid is found with its tag but with id
        // 0.
        store(associations, "noid", QStringList{"nid"});
        QCOMPARE(ExtLexerManager::getInstance()->size(), 0);
        initFileTypeLangMap();
    }

    void byPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("tag");
        QTest::newRow("upper-case suffix") << "/docs/README.MD" << 86 << "markdown";
        QTest::newRow("header is c") << "src/x.h" << 1 << "c";
        QTest::newRow("upper-case cpp") << "X.CPP" << 2 << "cpp";
        QTest::newRow("last suffix only") << "a.tar.gz" << 96 << "txt";
        QTest::newRow("no dot") << "Makefile" << 96 << "txt";
        QTest::newRow("dot in a folder only") << "/src.d/Makefile" << 96 << "txt";
        QTest::newRow("leading dot") << "/home/u/.bashrc" << 96 << "txt";
        QTest::newRow("assembler, by its file name") << "boot.asm" << 31 << "asm";
        QTest::newRow("user language") << "a.myx" << 201 << "mylang";
        QTest::newRow("user language, upper case on both sides") << "A.MYX" << 201 << "mylang";
        // Three sources claim py: the default table, mylang with 201 and ruby with 35. The one
        // filled last wins.
        QTest::newRow("association over user language over default") << "s.py" << 35 << "ruby";
        QTest::newRow("association, upper case stored") << "r.rbx" << 35 << "ruby";
        QTest::newRow("association without an id") << "q.nid" << 0 << "noid";
        QTest::newRow("user entry without a number is skipped") << "b.abc" << 96 << "txt";
    }

    void byPath()
    {
        QFETCH(QString, path);
        QFETCH(int, id);
        QFETCH(QString, tag);
        const LexerInfo info = MwVellox::getLangLexerIdByFileExt(path);
        QCOMPARE(info.id, id);
        QCOMPARE(info.tag, tag);
    }

    // A suffix stored after the first fill must stay unknown: x.late still gives 96 and the size
    // does not grow, though the file now holds it.
    void filledOncePerProcess()
    {
        ExtLexerManager* registry = ExtLexerManager::getInstance();
        const int size = registry->size();
        store(QStringLiteral("vellox/tag_ext"), "perl", QStringList{"late"});
        initFileTypeLangMap();
        QCOMPARE(registry->size(), size);
        QCOMPARE(MwVellox::getLangLexerIdByFileExt("x.late").id, 96);
    }

    void registry()
    {
        ExtLexerManager* registry = ExtLexerManager::getInstance();
        // The odd values show that a failed lookup returns false and leaves the caller's struct
        // untouched.
        LexerInfo out{-7, QStringLiteral("kept")};
        QVERIFY(!registry->getLexerTypeByExt(QStringLiteral("unknownext"), out));
        QCOMPARE(out.id, -7);
        QCOMPARE(out.tag, QStringLiteral("kept"));
        registry->addNewExtType(QStringLiteral("Zz"), 5, QStringLiteral("java"));
        // Zz and zZ are one key, so the second call replaces java with sql instead of adding an
        // entry.
        registry->addNewExtType(QStringLiteral("zZ"), 16, QStringLiteral("sql"));
        QVERIFY(registry->getLexerTypeByExt(QStringLiteral("ZZ"), out));
        QCOMPARE(out.id, 16);
        QCOMPARE(out.tag, QStringLiteral("sql"));
    }

    void defaultTable()
    {
        QSet<int> seen;
        for (int i = 0; i < 42; ++i) {
            const FileExtLexer& entry = s_fileExtMapLexerId[i];
            QVERIFY(!entry.ext.isEmpty());
            // Lookups ignore case, so the table keeps its keys in lower case.
            QCOMPARE(entry.ext, entry.ext.toLower());
            std::unique_ptr<QsciLexer> lexer(ScintillaEditView::createLexer(entry.id, QString(), false, -1));
            QVERIFY2(lexer, qPrintable(entry.ext));
            seen.insert(entry.id);
        }
        // Entry 42 is the end marker after the 42 real rows, 0 to 41. A new extension moves it,
        // and the bounds in this test have to move along.
        QCOMPARE(s_fileExtMapLexerId[42].ext, QStringLiteral("NULL"));
        QCOMPARE(s_fileExtMapLexerId[42].id, 100);
        for (int i = 43; i < 100; ++i) {
            QVERIFY(s_fileExtMapLexerId[i].ext.isEmpty());
            QCOMPARE(s_fileExtMapLexerId[i].id, 0);
        }
        // The preferred extension of a language is its first entry.
        QCOMPARE(s_fileExtMapLexerId[0].ext, QStringLiteral("h"));
        QCOMPARE(s_fileExtMapLexerId[0].id, 1);
    }

    // Names are the lexer tags of their ids, except these five.
    void languageNames()
    {
        // For these names getTagByLexerId is not compared, and the id is checked against this map
        // instead.
        const QMap<QString, int> special{
            {"props", 12}, {"shell", 25}, {"asm", 31}, {"postscript", 34}, {"UserDefine", 200}};
        QSet<QString> names;
        for (const LexerNameId& entry : s_lexerNameIds) {
            const QString name = QString::fromLatin1(entry.name);
            QVERIFY2(!names.contains(name), entry.name);
            names.insert(name);
            if (special.contains(name))
                QCOMPARE(entry.lexerId, special.value(name));
            else
                QCOMPARE(ScintillaEditView::getTagByLexerId(entry.lexerId), name);
        }
        // Duplicates are refused in the loop, so this is also the number of table rows. A new
        // language changes it.
        QCOMPARE(names.size(), 56);
        QVERIFY(!names.contains(QStringLiteral("flash")));
    }
};

QTEST_MAIN(TestLangTables)
#include "tst_langtables.moc"
