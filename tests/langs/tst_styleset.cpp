// Skins: the application sheet each one installs with the colours of its
// default style put in, the palette, the dark-skin test, the global style
// table filled from the theme, and the shipped theme files of every skin.
#include "editor/scintillaeditview.h"
#include "langs/qtlangset.h"
#include "langs/styleset.h"
#include "qscilexerext.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPalette>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<QsciLexer> create(int id)
{
    return std::unique_ptr<QsciLexer>(ScintillaEditView::createLexer(id, QString(), false, -1));
}

// The sheet with its two placeholders taken in one pass, done another way:
// every text between the first placeholders takes the second one's colour.
QString expectedSheet(const char* resource, const QString& first, const QString& second)
{
    const GLOBAL_STYLE_OPS& text = StyleSet::s_global_style[1];
    QStringList parts = StyleSet::styleSheetResource(resource).split(first);
    for (QString& part : parts)
        part.replace(second, text.bgColor.name());
    return parts.join(text.fgColor.name());
}

// A theme folder with only the global styles of one skin.
void writeGlobalTheme(const QString& root, int skin, const QColor& text, const QColor& paper)
{
    QVERIFY(QDir().mkpath(root + "/" + StyleSet::getStyleName(skin)));
    auto global = create(92);
    global->setColor(text, 1);
    global->setPaper(paper, 1);
    QSettings file(QStringLiteral("%1/%2/AllGlobal.ini").arg(root, StyleSet::getStyleName(skin)), QSettings::IniFormat);
    file.setIniCodec("UTF-8");
    QsciLexerExt::of(global.get())->writeSettings(file, "/Scintilla");
}

} // namespace

class TestStyleSet : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        QtLangSet::setThemesDirPath(QString());
        StyleSet::setSkin(0);
    }

    void skins_data()
    {
        QTest::addColumn<int>("skin");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<bool>("dark");
        QTest::newRow("Default") << 0 << "mystyle" << false;
        QTest::newRow("Blue light") << 3 << "common" << false;
        QTest::newRow("Deep Black") << 6 << "tpblack" << true;
        QTest::newRow("Monokai") << 8 << "tpblack" << true;
        QTest::newRow("yellow rice") << 11 << "common" << false;
    }

    void skins()
    {
        QFETCH(int, skin);
        QFETCH(QString, sheet);
        QFETCH(bool, dark);
        StyleSet::setSkin(skin);
        QCOMPARE(StyleSet::m_curStyleId, skin);
        QCOMPARE(StyleSet::isCurrentDeepStyle(), dark);
        const QByteArray name = sheet.toLatin1();
        QVERIFY(!StyleSet::styleSheetResource(name).isEmpty());
        if (skin == 0)
            QCOMPARE(qApp->styleSheet(), StyleSet::styleSheetResource(name));
        else if (dark)
            QCOMPARE(qApp->styleSheet(), expectedSheet(name, "#ffffff", "#000000"));
        else
            QCOMPARE(qApp->styleSheet(), expectedSheet(name, "#ffffff", "#444444"));
        const QPalette palette = QApplication::palette();
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            QCOMPARE(palette.color(group, QPalette::Window), QColor(240, 240, 240));
            QCOMPARE(palette.color(group, QPalette::Base), QColor(255, 255, 255));
            QCOMPARE(palette.color(group, QPalette::Button), QColor(240, 240, 240));
        }

        QWidget tool;
        StyleSet::setToolWinStyle(&tool);
        QCOMPARE(tool.styleSheet(), StyleSet::styleSheetResource(dark ? "toolWinDeepStyle" : "toolWinStyle"));
    }

    // Black text: the white placeholders turn black and the black ones take
    // the paper, not the text that the first replacement put in.
    void blackTextKeepsReadableSheet()
    {
        QTemporaryDir themes;
        writeGlobalTheme(themes.path(), 6, QColor("#000000"), QColor("#123456"));
        QtLangSet::setThemesDirPath(themes.path());
        StyleSet::setSkin(6);
        QCOMPARE(StyleSet::s_global_style[1].fgColor, QColor("#000000"));
        QCOMPARE(StyleSet::s_global_style[1].bgColor, QColor("#123456"));
        const QString resource = StyleSet::styleSheetResource("tpblack");
        const QString applied = qApp->styleSheet();
        QCOMPARE(applied.count("#000000"), resource.count("#ffffff"));
        QCOMPARE(applied.count("#123456"), resource.count("#000000"));
        QVERIFY(resource.count("#ffffff") > 0 && resource.count("#000000") > 0);
    }

    // A light skin whose paper is the grey placeholder itself.
    void commonSheetIsOnePassToo()
    {
        QTemporaryDir themes;
        writeGlobalTheme(themes.path(), 12, QColor("#444444"), QColor("#fafafa"));
        QtLangSet::setThemesDirPath(themes.path());
        StyleSet::setSkin(12);
        const QString resource = StyleSet::styleSheetResource("common");
        QCOMPARE(qApp->styleSheet().count("#444444"), resource.count("#ffffff"));
        QCOMPARE(qApp->styleSheet().count("#fafafa"), resource.count("#444444"));
    }

    // Stored global styles reach the table again; the sheet stays.
    void reloadFromStoredGlobalStyles()
    {
        StyleSet::setSkin(8);
        const QString sheet = qApp->styleSheet();
        auto global = create(92);
        global->setColor(QColor(1, 2, 3), 5);
        QString error;
        QVERIFY2(QtLangSet::saveLangeSet(global.get(), -1, &error), qPrintable(error));
        StyleSet::reloadGolbalStyleFromSetFile();
        QCOMPARE(StyleSet::s_global_style[5].fgColor, QColor(1, 2, 3));
        QCOMPARE(qApp->styleSheet(), sheet);
        QVERIFY(QFile::remove(QtLangSet::userStyleFilePath("AllGlobal", 92, 8)));
    }

    // Every skin but Default ships every built-in language and the global
    // styles; otherwise stock colours would give dark text on dark paper.
    void shippedThemesCoverEveryLanguage()
    {
        for (int skin = 1; skin <= 12; ++skin) {
            StyleSet::setSkin(skin);
            const QColor paper = StyleSet::s_global_style[1].bgColor;
            for (int id = 0; id <= 97; ++id) {
                std::unique_ptr<QsciLexer> shipped(ScintillaEditView::createLexer(id, QString(), true, -1));
                if (!shipped)
                    continue;
                const QString what = QStringLiteral("%1 %2").arg(StyleSet::getStyleName(skin)).arg(id);
                QVERIFY2(QtLangSet::readLangOriginSettings(shipped.get(), QsciLexerExt::of(shipped.get())->lexerTag(),
                                                           -1, true, nullptr),
                         qPrintable(what));
                QCOMPARE(shipped->defaultPaper(), paper);
                if (id == 92)
                    continue;
                for (int style = 0; style < 256; ++style) {
                    if (shipped->description(style).isEmpty())
                        continue;
                    QCOMPARE(shipped->paper(style), paper);
                    const int contrast = std::abs(shipped->color(style).lightness() - paper.lightness());
                    QVERIFY2(contrast >= 60, qPrintable(QStringLiteral("%1 style %2").arg(what).arg(style)));
                }
            }
        }
    }
};

QTEST_MAIN(TestStyleSet)
#include "tst_styleset.moc"
