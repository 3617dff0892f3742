// A lexer's styles for a theme: the user's style file, the fixed file name of
// the assembler, tags that cannot name a file, the mother language of a user
// language, and the skin's paper when nothing is stored.
#include "editor/scintillaeditview.h"
#include "langs/lexertagfile.h"
#include "langs/qtlangset.h"
#include "langs/styleset.h"
#include "qscilexerext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QtTest>

#include <memory>

namespace {

const QColor stored(12, 34, 56);

std::unique_ptr<QsciLexer> create(int id, const QString& name = QString())
{
    return std::unique_ptr<QsciLexer>(ScintillaEditView::createLexer(id, name, false, -1));
}

// Writes the styles of a lexer of the id, with its default style in the
// stored colour, to a user style file of the theme.
QString writeUserStyle(int id, const QString& theme, const QString& fileName)
{
    auto lexer = create(id, QStringLiteral("writer"));
    lexer->setColor(stored, 0);
    QSettings file(QSettings::IniFormat, QSettings::UserScope,
                   QStringLiteral("vellox/userstyle/%1/%2").arg(theme, fileName), QString());
    file.setIniCodec("UTF-8");
    lexer->writeSettings(file, "/Scintilla");
    file.sync();
    return file.fileName();
}

} // namespace

class TestStyleReaders : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { StyleSet::setSkin(0); }
    void cleanup() { StyleSet::m_curStyleId = 0; }

    void tagFileNames_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("tag") << "cpp" << 2 << "cpp";
        QTest::newRow("assembler") << "" << 31 << "asm";
        QTest::newRow("empty tag of another id") << "" << 201 << "";
        QTest::newRow("dot inside") << "my.lang" << 201 << "my.lang";
        QTest::newRow("parent") << "../cpp" << 201 << "";
        QTest::newRow("dots") << ".." << 201 << "";
        QTest::newRow("slash") << "a/b" << 202 << "";
        QTest::newRow("backslash") << "a\\b" << 202 << "";
        QTest::newRow("NUL") << QString::fromUtf8("cpp\0x", 5) << 2 << "";
    }

    void tagFileNames()
    {
        QFETCH(QString, tag);
        QFETCH(int, id);
        QFETCH(QString, fileName);
        QCOMPARE(lexerTagFileName(tag, id), fileName);
    }

    void userStyleFiles_data()
    {
        QTest::addColumn<int>("skin");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("cpp") << 0 << 2 << "" << "cpp";
        QTest::newRow("cpp, dark skin") << 8 << 2 << "" << "cpp";
        QTest::newRow("assembler under its fixed name") << 0 << 31 << "" << "asm";
        QTest::newRow("user language") << 0 << 201 << "mylang" << "mylang";
        // The Default theme is the component's own styles; others fall back to the mother language.
        QTest::newRow("user language on txt's styles") << 8 << 201 << "mylang" << "txt";
        QTest::newRow("user language on cpp's styles") << 8 << 202 << "mylang" << "cpp";
    }

    void userStyleFiles()
    {
        QFETCH(int, skin);
        QFETCH(int, id);
        QFETCH(QString, name);
        QFETCH(QString, fileName);
        const QString path = writeUserStyle(id, StyleSet::getStyleName(skin), fileName);
        StyleSet::m_curStyleId = skin;
        auto lexer = create(id, name);
        QVERIFY(QFile::remove(path));
        QVERIFY(lexer);
        QCOMPARE(lexer->color(0), stored);
    }

    void tagOutsideTheThemeFolderIsNotRead()
    {
        // "vellox/userstyle/Default/../evil" would be this file.
        QSettings evil(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("vellox/userstyle/evil"), QString());
        QVERIFY(QDir().mkpath(QFileInfo(evil.fileName()).absolutePath() + QStringLiteral("/Default")));
        auto writer = create(2);
        writer->setColor(stored, 0);
        writer->writeSettings(evil, "/Scintilla");
        evil.sync();

        auto lexer = create(2);
        const QColor before = lexer->color(0);
        QtLangSet::readLangSettings(lexer.get(), QStringLiteral("../evil"), -1, 0);
        QCOMPARE(lexer->color(0), before);
        QVERIFY(QFile::remove(evil.fileName()));
    }

    void defaultThemeNeedsNoFile()
    {
        auto lexer = create(2);
        QVERIFY(QtLangSet::readLangOriginSettings(lexer.get(), QStringLiteral("cpp"), -1, false, nullptr));
        QVERIFY(QtLangSet::readLangOriginSettings(lexer.get(), QStringLiteral("cpp"), 0, false, nullptr));
        QVERIFY(!QtLangSet::readLangOriginSettings(lexer.get(), QStringLiteral("cpp"), 0, true, nullptr));
        QVERIFY(!QtLangSet::readLangOriginSettingsFromOtherLang(lexer.get(), QStringLiteral("rust"), 8, false));
        QVERIFY(QtLangSet::readLangSettings(lexer.get(), QStringLiteral("cpp"), -1, 0));
    }

    // Under another skin a lexer without stored styles takes the skin's paper;
    // the global lexer keeps its own.
    void skinPaperWhenNothingIsStored()
    {
        StyleSet::m_curStyleId = 8;
        const QColor paper(70, 71, 72);
        GLOBAL_STYLE_OPS& text = StyleSet::s_global_style[1];
        const QColor saved = text.bgColor;
        text.bgColor = paper;
        auto cpp = create(2);
        auto global = create(92);
        StyleSet::m_curStyleId = 0;
        auto plain = create(2);
        text.bgColor = saved;

        QCOMPARE(cpp->paper(5), paper);
        QCOMPARE(cpp->defaultPaper(), paper);
        QVERIFY(global->paper(1) != paper);
        QVERIFY(plain->paper(5) != paper);
    }
};

QTEST_MAIN(TestStyleReaders)
#include "tst_stylereaders.moc"
