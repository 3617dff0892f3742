// A lexer's styles for a theme: the user's style file, the theme's shipped
// file, a related language's, the fixed file name of the assembler, tags that
// cannot name a file, the mother language of a user language, the skin's
// paper when nothing is stored; and the writer, which gives every style back
// and leaves the old file when it cannot write.
#include "editor/scintillaeditview.h"
#include "langs/lexertagfile.h"
#include "langs/qtlangset.h"
#include "langs/styleset.h"
#include "qscilexerext.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace testsupport;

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

// Every described style of the lexer, in a form that compares whole.
QStringList styles(QsciLexer* lexer)
{
    QStringList out;
    for (int style = 0; style < 256; ++style) {
        if (!lexer->description(style).isEmpty())
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(style)
                       .arg(lexer->color(style).name(), lexer->paper(style).name(), lexer->font(style).toString());
    }
    return out;
}

// Gives every style its own colour, paper and font, none of them a default.
void paintEveryStyle(QsciLexer* lexer)
{
    for (int style = 0; style < 256; ++style) {
        if (lexer->description(style).isEmpty())
            continue;
        lexer->setColor(QColor(style, 255 - style, 7), style);
        lexer->setPaper(QColor(7, style, 255 - style), style);
        QFont font(QStringLiteral("Serif"), 5 + style % 20);
        font.setBold(style % 2);
        font.setItalic(style % 3 == 0);
        lexer->setFont(font, style);
    }
}

// A themes folder holding the cpp and txt files of one skin, each with its
// default style in the given colour.
void writeTheme(const QString& root, int skin, const QColor& cpp, const QColor& txt)
{
    const QString folder = root + "/" + StyleSet::getStyleName(skin);
    QVERIFY(QDir().mkpath(folder));
    for (auto [id, colour] : {std::pair<int, QColor>{2, cpp}, {96, txt}}) {
        auto lexer = create(id);
        lexer->setColor(colour, 0);
        QSettings file(QStringLiteral("%1/%2.ini").arg(folder, QsciLexerExt::of(lexer.get())->lexerTag()),
                       QSettings::IniFormat);
        file.setIniCodec("UTF-8");
        QsciLexerExt::of(lexer.get())->writeSettings(file, "/Scintilla");
    }
}

const char kChildEnv[] = "STYLE_WRITER_CHILD";

} // namespace

class TestStyleReaders : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { StyleSet::setSkin(0); }
    void cleanup()
    {
        StyleSet::m_curStyleId = 0;
        QtLangSet::setThemesDirPath(QString());
    }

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
        QTemporaryDir noThemes;
        QtLangSet::setThemesDirPath(noThemes.path());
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

    // Shipped themes in a folder of the test: the theme's own file, go
    // reading the "C++" section of cpp's, user languages on their mother
    // language's shipped styles, the skin's paper for the rest (never for
    // the global lexer), and a user file over all of them.
    void fallbacksOverShippedThemes_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("userFile");
        QTest::addColumn<QString>("source");
        QTest::newRow("theme file") << 2 << "" << false << "cpp";
        QTest::newRow("user file over theme file") << 2 << "" << true << "user";
        QTest::newRow("go borrows C++") << 91 << "" << false << "cpp";
        QTest::newRow("javascript borrows C++") << 57 << "" << false << "cpp";
        QTest::newRow("user language on txt") << 201 << "mylang" << false << "txt";
        QTest::newRow("user language on cpp") << 202 << "mylang" << false << "cpp";
        QTest::newRow("user language named txt") << 201 << "txt" << false << "txt";
    }

    void fallbacksOverShippedThemes()
    {
        QFETCH(int, id);
        QFETCH(QString, name);
        QFETCH(bool, userFile);
        QFETCH(QString, source);
        QTemporaryDir themes;
        const QColor cpp(1, 2, 3), txt(4, 5, 6);
        writeTheme(themes.path(), 8, cpp, txt);
        QtLangSet::setThemesDirPath(themes.path());
        StyleSet::m_curStyleId = 8;
        const QColor paper(70, 71, 72);
        GLOBAL_STYLE_OPS& text = StyleSet::s_global_style[1];
        const QColor savedPaper = text.bgColor;
        text.bgColor = paper;
        const QString userPath = userFile ? writeUserStyle(id, "Monokai", "cpp") : QString();

        auto lexer = create(id, name);
        text.bgColor = savedPaper;
        QtLangSet::setThemesDirPath(QString());
        if (userFile)
            QVERIFY(QFile::remove(userPath));
        QVERIFY(lexer);
        QCOMPARE(lexer->color(0), source == "user" ? stored : source == "cpp" ? cpp : txt);
        QVERIFY(lexer->paper(0) != paper);
        // The lexer keeps its own tag whatever it borrowed.
        QCOMPARE(QsciLexerExt::of(lexer.get())->lexerTag(), name.isEmpty() ? ScintillaEditView::getTagByLexerId(id) : name);
    }

    // Every built-in lexer, the assembler (empty tag) included, gets every
    // style back from the file it wrote; the global lexer too.
    void savedStylesComeBack()
    {
        for (int skin : {0, 8}) {
            StyleSet::m_curStyleId = skin;
            for (int id = 0; id <= 97; ++id) {
                auto lexer = create(id);
                if (!lexer)
                    continue;
                paintEveryStyle(lexer.get());
                QString error;
                QVERIFY2(QtLangSet::saveLangeSet(lexer.get(), -1, &error), qPrintable(error));
                auto again = create(id);
                QCOMPARE(styles(again.get()), styles(lexer.get()));
            }
            QVERIFY(QDir(QFileInfo(QtLangSet::userStyleFilePath("cpp", 2, skin)).absolutePath()).removeRecursively());
        }
    }

    // Entries the lexer does not write stay in the file.
    void saveKeepsOtherEntries()
    {
        const QString path = QtLangSet::userStyleFilePath("cpp", 2, 0);
        {
            QSettings file(path, QSettings::IniFormat);
            file.setValue("mine/kept", "yes");
        }
        auto lexer = create(2);
        lexer->setColor(stored, 3);
        QVERIFY(QtLangSet::saveLangeSet(lexer.get(), 0));
        QSettings file(path, QSettings::IniFormat);
        QCOMPARE(file.value("mine/kept").toString(), QStringLiteral("yes"));
        QCOMPARE(create(2)->color(3), stored);
        QVERIFY(QFile::remove(path));
        QVERIFY(QtLangSet::saveLangeSet(nullptr, 0));
    }

    // A folder that may not be written: false with the reason, the old file as it was.
    void saveIntoReadOnlyFolder()
    {
        PermissionsBind permissions;
        if (!permissions.bound())
            QSKIP("permissions cannot be made to bind root here");
        auto lexer = create(2);
        QVERIFY(QtLangSet::saveLangeSet(lexer.get(), 0));
        const QString path = QtLangSet::userStyleFilePath("cpp", 2, 0);
        const QByteArray old = readBytes(path);
        const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
        QVERIFY(::chmod(folder.constData(), 0500) == 0);
        lexer->setColor(stored, 0);
        QString error;
        const bool saved = QtLangSet::saveLangeSet(lexer.get(), 0, &error);
        ::chmod(folder.constData(), 0700);
        QVERIFY(!saved);
        QVERIFY2(error.contains("Permission denied"), qPrintable(error));
        QCOMPARE(readBytes(path), old);
        QVERIFY(QFile::remove(path));
    }

    // A full disk, in a child whose files may not grow past a few KiB.
    void saveOnFullDisk()
    {
        const QString path = QtLangSet::userStyleFilePath("html", 7, 0);
        if (qEnvironmentVariableIsEmpty(kChildEnv)) {
            QVERIFY(writeBytes(path, "[Scintilla]\nold=1\n"));
            const QByteArray old = readBytes(path);
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(kChildEnv, "1");
            child.setProcessEnvironment(env);
            child.setProcessChannelMode(QProcess::MergedChannels);
            child.start(QCoreApplication::applicationFilePath(), {"saveOnFullDisk"});
            QVERIFY(child.waitForFinished(120000));
            QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, child.readAll().constData());
            QCOMPARE(readBytes(path), old);
            QVERIFY(QFile::remove(path));
            return;
        }
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = {4096, RLIM_INFINITY};
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &limit) == 0);
        auto lexer = create(7);
        QString error;
        QVERIFY(!QtLangSet::saveLangeSet(lexer.get(), 0, &error));
        QVERIFY2(!error.isEmpty(), "no reason given");
    }
};

QTEST_MAIN(TestStyleReaders)
#include "tst_stylereaders.moc"
