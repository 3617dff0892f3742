// The language style window offscreen: its lists, what each edit sends in
// each mode, the "Save Change" question on every move away from edits, the
// use-global pass and its restore over every built-in language, the files
// each reset deletes, and a style file that cannot be written.
#include "editor/scintillaeditview.h"
#include "langs/langtype.h"
#include "langs/qtlangset.h"
#include "langs/styleset.h"
#include "langs/userlexdef.h"
#include "qscilexerext.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStatusBar>
#include <QToolButton>
#include <QtTest>

#include <memory>
#include <sys/stat.h>

using namespace testsupport;

namespace {

// The tests recognise an edit by this colour, so it must differ from the shipped colours they
// compare it with.
const QColor chosen(11, 22, 33);

// The root above the theme folders. The cleanup deletes it with everything in it, so it must point
// into the test's own settings location.
QString styleFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/vellox/userstyle";
}

// The user style files of every theme, as "<theme>/<file>".
QStringList storedStyleFiles()
{
    QStringList files;
    QDirIterator it(styleFolder(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(styleFolder()).relativeFilePath(it.next());
    // The directory iterator promises no order, while the tests compare the result with lists
    // written in sorted order.
    files.sort();
    return files;
}

// With shipped set, the lexer has the built-in styles and not the user's stored ones, which lets a
// test compare the two. The caller owns the result, and it is null for an id that has no lexer.
std::unique_ptr<QsciLexer> create(int id, const QString& name = QString(), bool shipped = false)
{
    return std::unique_ptr<QsciLexer>(ScintillaEditView::createLexer(id, name, shipped, -1));
}

// Stores a minimal definition with one suffix and one keyword, enough for the name to be listed as
// a user language. A failed QVERIFY in here leaves only this helper and the calling test goes on,
// though it is marked as failed.
void makeUserLanguage(const QString& name)
{
    UserLexDef definition;
    definition.setMotherLang(MOTHER_NONE);
    definition.setExtFileTypes("x");
    definition.setKeyword("alpha", 0);
    QVERIFY(definition.writeUserSettings(name));
}

// Shows the window and reaches its widgets by object name, so renaming a widget in the form makes
// findChild return null here. The tests write user languages and style files before they construct
// it.
struct StyleWindow {
    StyleWindow()
        : window(QString(), nullptr)
    {
        window.show();
    }
    QListWidget* list(const char* name) { return window.findChild<QListWidget*>(name); }
    QCheckBox* box(const char* name) { return window.findChild<QCheckBox*>(name); }
    QString status() { return window.findChild<QStatusBar*>("statusBar")->currentMessage(); }
    void showStyle(int row) { list("styleListWidget")->setCurrentRow(row); }
    // The colour dialog of the named button, answered with the colour (Cancel for an invalid one).
    void chooseColour(const char* button, const QColor& colour)
    {
        // The answer has to be set up before the click, since the click does not return until the
        // modal dialog is closed. The callback sets the colour in the dialog first, then the named
        // button ends it.
        ModalAnswer answer(colour.isValid() ? "OK" : "Cancel", [colour](QWidget* dialog) {
            if (colour.isValid())
                static_cast<QColorDialog*>(dialog)->setCurrentColor(colour);
        });
        window.findChild<QToolButton*>(button)->click();
        // This fails if the button opened no dialog, so a test cannot pass on an edit that never
        // took place.
        QVERIFY(answer.answered());
    }

    // Destroying a widget sends no close event, so a test that ends with unsaved edits is not held
    // up by a question.
    QtLangSet window;
};

} // namespace

class TestQtLangSet : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { StyleSet::setSkin(0); }

    // Runs after each data row, also after a failed one. Style files or user languages left behind
    // would change the colours, lists and file sets the next row expects.
    void cleanup()
    {
        QDir(styleFolder()).removeRecursively();
        // The name x is only needed to get a path; its folder is the one that holds all user
        // language definitions.
        QDir(QFileInfo(UserLexDef::langFilePath("x")).absolutePath()).removeRecursively();
        StyleSet::setSkin(0);
    }

    void lists()
    {
        makeUserLanguage("mylang");
        // Python gets a stored colour in style 0, so the swatch check below can tell its values
        // from those of cpp, which is shown just before.
        auto python = create(21);
        python->setColor(chosen, 0);
        QVERIFY(QtLangSet::saveLangeSet(python.get(), -1));
        StyleWindow w;
        QListWidget* languages = w.list("langListWidget");
        QCOMPARE(languages->item(0)->text(), QStringLiteral("AllGlobal"));
        QCOMPARE(languages->item(0)->data(Qt::UserRole).toInt(), GLOBAL_STYLES_LANG);
        QVERIFY(!languages->findItems("asm", Qt::MatchExactly).isEmpty());
        QCOMPARE(w.list("userLangListWidget")->count(), 1);
        QCOMPARE(w.list("userLangListWidget")->item(0)->text(), QStringLiteral("mylang"));
        auto* themes = w.window.findChild<QComboBox*>("mainThemesCbox");
        QVERIFY(!themes->isEnabled());
        QCOMPARE(themes->currentIndex(), 0);

        // No tag: the first language and its second style.
        w.window.selectInitLangTag(QString());
        QCOMPARE(languages->currentRow(), 0);
        QCOMPARE(w.list("styleListWidget")->currentRow(), 1);

        // The values shown are the new language's, style 0 again.
        w.window.selectInitLangTag("cpp");
        w.window.selectInitLangTag("python");
        QCOMPARE(w.list("styleListWidget")->currentRow(), 0);
        // The swatch is read one pixel in from the corner, away from the outermost row and column.
        const QImage swatch = w.window.findChild<QLabel*>("label_fc")->pixmap(Qt::ReturnByValue).toImage();
        QCOMPARE(QColor(swatch.pixel(1, 1)), chosen);

        w.window.selectInitLangTag("mylang");
        QCOMPARE(w.list("userLangListWidget")->currentItem()->text(), QStringLiteral("mylang"));
        // The two lists share one selection: choosing a user language leaves the built-in list
        // without a current item.
        QCOMPARE(languages->currentItem(), nullptr);
    }

    // What each edit sends, in each mode, and what it writes at once.
    void editsPerMode_data()
    {
        QTest::addColumn<QString>("language"); // "AllGlobal" for the global styles
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("allBox");   // checked "Set Current Lang All" box, or none
        QTest::addColumn<QString>("edit");     // fg, bg, same-fg, size, bold, cancel
        QTest::addColumn<int>("sentStyle");    // -2 nothing sent
        QTest::addColumn<QString>("flags");    // fg, bg or font
        QTest::addColumn<bool>("written");
        QTest::newRow("one style, foreground") << "cpp" << 0 << "" << "fg" << 0 << "fg" << false;
        QTest::newRow("one style, background") << "cpp" << 3 << "" << "bg" << 3 << "bg" << false;
        // With the box checked the signal carries style -1, meaning all styles, and the file is
        // written at once. Without it the edit stays pending until it is saved.
        QTest::newRow("all styles, foreground") << "cpp" << 3 << "setAllStyleColor" << "fg" << -1 << "fg" << true;
        // Picking the colour that style 3 already has must still be sent, because the other styles
        // may have different ones.
        QTest::newRow("all styles, same colour again") << "cpp" << 3 << "setAllStyleColor" << "same-fg" << -1 << "fg" << true;
        QTest::newRow("all styles, size") << "cpp" << 2 << "setAllStyleFont" << "size" << -1 << "font" << true;
        // The box applies to the size but not to bold, so style 2 alone is sent and nothing is
        // written.
        QTest::newRow("bold ignores all styles") << "cpp" << 2 << "setAllStyleFont" << "bold" << 2 << "font" << false;
        QTest::newRow("user language") << "mylang" << 0 << "" << "fg" << 0 << "fg" << false;
        QTest::newRow("cancelled dialog") << "cpp" << 0 << "" << "cancel" << -2 << "" << false;
        QTest::newRow("first global row, box off") << "AllGlobal" << 0 << "" << "fg" << -2 << "" << false;
        // A global style goes into the shared table and sends no viewStyleChange. The caret colour
        // waits for a save, while the line number size in the next row is written at once.
        QTest::newRow("caret colour") << "AllGlobal" << int(GLOBAL_STYLE_CARET) << "" << "fg" << -2 << "" << false;
        QTest::newRow("line number size") << "AllGlobal" << int(GLOBAL_STYLE_LINE_NUMBER) << "" << "size" << -2 << "" << true;
    }

    void editsPerMode()
    {
        QFETCH(QString, language);
        QFETCH(int, row);
        QFETCH(QString, allBox);
        QFETCH(QString, edit);
        QFETCH(int, sentStyle);
        QFETCH(QString, flags);
        QFETCH(bool, written);
        makeUserLanguage("mylang");
        // A copy, not a reference, because the edit may change the table in place. For cpp and
        // mylang the same index is compared later, which shows that a language edit does not reach
        // the global styles.
        const GLOBAL_STYLE_OPS entryBefore = StyleSet::s_global_style[row];
        StyleWindow w;
        w.window.selectInitLangTag(language);
        w.showStyle(row);
        if (!allBox.isEmpty())
            w.box(allBox.toLatin1())->setChecked(true);
        struct Sent {
            QString tag;
            int style;
            bool fg, bg, font;
        };
        QList<Sent> sent;
        // The signal hands over colours and font by non-const reference, so a lambda receives them
        // directly and keeps just the tag, the style and the three flags.
        connect(&w.window, &QtLangSet::viewStyleChange,
                [&sent](QString tag, int style, QColor&, QColor&, QFont&, bool fg, bool bg, bool font) {
                    sent.append({tag, style, fg, bg, font});
                });

        // An invalid colour makes the helper press Cancel, so this branch serves both the edit and
        // the cancelled dialog.
        if (edit == "fg" || edit == "cancel")
            w.chooseColour("toolButton", edit == "fg" ? chosen : QColor());
        else if (edit == "bg")
            w.chooseColour("toolButton1", chosen);
        else if (edit == "same-fg")
            w.chooseColour("toolButton", create(2)->color(row));
        else if (edit == "size")
            w.window.findChild<QSpinBox*>("fontSpinBox")->setValue(23);
        else
            w.box("boldCheckBox")->click();

        if (sentStyle == -2) {
            QCOMPARE(sent.count(), 0);
        } else {
            QCOMPARE(sent.count(), 1);
            const Sent& one = sent.first();
            QCOMPARE(one.tag, language);
            QCOMPARE(one.style, sentStyle);
            QCOMPARE(one.fg, flags == "fg");
            QCOMPARE(one.bg, flags == "bg");
            QCOMPARE(one.font, flags == "font");
        }
        // The file path depends on tag and id together, and user languages share one id, so their
        // tag tells them apart.
        const int id = language == "AllGlobal" ? GLOBAL_STYLES_LANG : language == "mylang" ? USER_TEXT_LANG : CPP_LANG;
        const QString tag = language == "AllGlobal" ? "AllGlobal" : language;
        QCOMPARE(QFileInfo::exists(QtLangSet::userStyleFilePath(tag, id, -1)), written);
        if (written && language != "AllGlobal")
            QCOMPARE(w.status(), QStringLiteral("Save Finished !"));

        // This reference reads the table after the edit. Only the two global rows that are meant
        // to change it are exempt from the comparison with the earlier copy.
        const GLOBAL_STYLE_OPS& entry = StyleSet::s_global_style[row];
        if (row == GLOBAL_STYLE_CARET && language == "AllGlobal")
            QCOMPARE(entry.fgColor, chosen);
        else if (row == GLOBAL_STYLE_LINE_NUMBER && language == "AllGlobal")
            QCOMPARE(entry.font.pointSize(), 23);
        else
            QVERIFY(entry.fgColor == entryBefore.fgColor && entry.font == entryBefore.font);
        // The global table is static and outlives the window, so it is loaded again to keep an
        // unsaved caret colour out of the next row.
        StyleSet::loadGolbalStyle();
    }

    // Every move away from unsaved edits asks, whatever the two languages.
    void saveChangeOnEveryMove_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("answer");
        const QStringList languages{"cpp", "mylang", "AllGlobal"};
        for (const QString& from : languages) {
            // The two extra targets add moves from one built-in language to another and from one
            // user language to another. Each start has four targets and two answers, which makes
            // 24 rows.
            for (const QString& to : languages + QStringList{"python", "other"}) {
                if (to == from)
                    continue;
                for (const char* answer : {"Yes", "No"})
                    QTest::addRow("%s to %s, %s", qPrintable(from), qPrintable(to), answer) << from << to << answer;
            }
        }
    }

    void saveChangeOnEveryMove()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, answer);
        makeUserLanguage("mylang");
        makeUserLanguage("other");
        StyleWindow w;
        w.window.selectInitLangTag(from);
        // The first global row takes no edit while its box is off, so the caret row is used to get
        // a pending change there.
        w.showStyle(from == "AllGlobal" ? GLOBAL_STYLE_CARET : 1);
        w.chooseColour("toolButton", chosen);
        // The question runs inside selectInitLangTag, so its answer must be waiting before that
        // call.
        ModalAnswer question(answer);
        w.window.selectInitLangTag(to);
        QVERIFY(question.answered());
        // The question has to name the language being left, not the one being opened.
        QVERIFY2(question.seenText().contains(QStringLiteral("%1 style configuration has been modified").arg(from)),
                 qPrintable(question.seenText()));
        const int id = from == "AllGlobal" ? GLOBAL_STYLES_LANG : from == "mylang" ? USER_TEXT_LANG : CPP_LANG;
        // Yes writes the file of the language left and No writes none, but the move to the new
        // language goes through either way.
        QCOMPARE(QFileInfo::exists(QtLangSet::userStyleFilePath(from, id, -1)), answer == "Yes");
        QCOMPARE(w.window.findChild<QListWidget*>(to == "mylang" || to == "other" ? "userLangListWidget" : "langListWidget")
                     ->currentItem()->text(),
                 to);
        StyleSet::loadGolbalStyle();
    }

    // No edits, or the shown language again: no question.
    void noQuestionWithoutEdits()
    {
        StyleWindow w;
        w.window.selectInitLangTag("cpp");
        w.window.selectInitLangTag("python");
        w.chooseColour("toolButton", chosen);
        QListWidget* languages = w.list("langListWidget");
        // Setting the same current item again would emit no signal from the list, so the slot is
        // called directly. No answer is prepared, as no question may come up although an edit is
        // pending.
        w.window.slot_itemSelect(languages->currentItem());
        QCOMPARE(w.list("styleListWidget")->currentRow(), 0);
        QCOMPARE(create(21)->color(0) == chosen, false); // nothing written by the repeat
    }

    // "Use Global Foreground Color": every style of every built-in language
    // and styles 0 and 1 of the global styles take the shown colour; user
    // languages keep theirs. Unchecked, every colour is the shipped one again.
    void useGlobalForeground()
    {
        makeUserLanguage("mylang");
        auto mine = create(USER_TEXT_LANG, "mylang");
        // Style -1 sets the colour for all styles of the lexer, so any one of them, here style 3,
        // can show later that the pass left the user language alone.
        mine->setColor(QColor(7, 7, 7), -1);
        QVERIFY(QtLangSet::saveLangeSet(mine.get(), -1));

        StyleWindow w;
        w.window.selectInitLangTag("AllGlobal");
        w.chooseColour("toolButton", chosen);
        w.box("useGbFc")->click();
        // Not every id in the range has a lexer, and those without one are skipped. A new built-in
        // language is covered once it lies within LAST_BUILTIN_LANG.
        for (int id = 0; id <= LAST_BUILTIN_LANG; ++id) {
            auto lexer = create(id);
            if (!lexer)
                continue;
            // The global styles are the exception: only styles 0 and 1 follow the shown colour,
            // and the caret must keep its own.
            if (id == GLOBAL_STYLES_LANG) {
                QCOMPARE(lexer->color(0), chosen);
                QCOMPARE(lexer->color(1), chosen);
                QVERIFY(lexer->color(GLOBAL_STYLE_CARET) != chosen);
                continue;
            }
            QCOMPARE(lexer->defaultColor(), chosen);
            for (int style = 0; style < 256; ++style) {
                // An empty description marks a style number the lexer does not use, so its colour
                // says nothing about the pass.
                if (!lexer->description(style).isEmpty())
                    QVERIFY2(lexer->color(style) == chosen, qPrintable(QStringLiteral("%1 %2").arg(id).arg(style)));
            }
        }
        QCOMPARE(create(USER_TEXT_LANG, "mylang")->color(3), QColor(7, 7, 7));
        QCOMPARE(StyleSet::s_global_style[GLOBAL_STYLE_DEFAULT].fgColor, chosen);

        w.box("useGbFc")->click();
        // The second click unchecks the box. Each lexer is then built twice, once with the user's
        // files and once as shipped, and the two must agree in every described style.
        for (int id : {CPP_LANG, 21, PLAIN_TEXT_LANG, GLOBAL_STYLES_LANG}) {
            auto lexer = create(id);
            auto shipped = create(id, QString(), true);
            for (int style = 0; style < 256; ++style) {
                if (!lexer->description(style).isEmpty())
                    QCOMPARE(lexer->color(style), shipped->color(style));
            }
        }
        QCOMPARE(create(USER_TEXT_LANG, "mylang")->color(3), QColor(7, 7, 7));
    }

    // The reset deletes the files of what is shown: one language, the
    // global styles, or every built-in language of the theme.
    void resets_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("answer"); // empty: no question
        QTest::addColumn<QStringList>("left");
        // Kept in the order storedStyleFiles sorts them, capitals first, because the lists are
        // compared element by element.
        const QStringList all{"Default/AllGlobal.ini", "Default/cpp.ini", "Default/mylang.ini", "Default/python.ini",
                              "Monokai/cpp.ini"};
        // The negative lookahead drops just the matching path: Default/cpp.ini goes, while
        // Monokai/cpp.ini stays because the reset is limited to the current theme.
        QTest::newRow("one language") << "cpp" << 2 << "Yes" << QStringList(all).filter(QRegularExpression("^(?!Default/cpp)"));
        QTest::newRow("one language, No") << "cpp" << 2 << "No" << all;
        QTest::newRow("user language") << "mylang" << 0 << "Yes" << QStringList(all).filter(QRegularExpression("^(?!Default/mylang)"));
        QTest::newRow("global styles, later row") << "AllGlobal" << 5 << "" << QStringList(all).filter(QRegularExpression("^(?!Default/AllGlobal)"));
        // Row 0 of the global styles stands for all built-in languages, so AllGlobal, cpp and
        // python go together. The user language and the other theme stay.
        QTest::newRow("all languages") << "AllGlobal" << 0 << "Yes" << QStringList{"Default/mylang.ini", "Monokai/cpp.ini"};
        QTest::newRow("all languages, No") << "AllGlobal" << 0 << "No" << all;
    }

    void resets()
    {
        QFETCH(QString, language);
        QFETCH(int, row);
        QFETCH(QString, answer);
        QFETCH(QStringList, left);
        makeUserLanguage("mylang");
        // Saving unchanged lexers is enough, since the test looks at which files exist and not at
        // their contents.
        for (int id : {CPP_LANG, 21, GLOBAL_STYLES_LANG})
            QVERIFY(QtLangSet::saveLangeSet(create(id).get(), -1));
        QVERIFY(QtLangSet::saveLangeSet(create(USER_TEXT_LANG, "mylang").get(), -1));
        QVERIFY(QtLangSet::saveLangeSet(create(CPP_LANG).get(), SKIN_MONOKAI));

        StyleWindow w;
        w.window.selectInitLangTag(language);
        w.showStyle(row);
        // Created after the language and row are chosen, so that only signals from the reset are
        // counted.
        QSignalSpy reloaded(&w.window, &QtLangSet::viewLexerChange);
        // Stays null for the row that expects no question, so the reset there has to finish
        // without any answer.
        std::unique_ptr<ModalAnswer> question(answer.isEmpty() ? nullptr : new ModalAnswer(answer));
        w.window.slot_reset();
        if (question)
            QVERIFY(question->answered());
        QCOMPARE(storedStyleFiles(), left);
        QCOMPARE(w.list("styleListWidget")->currentRow(), row);
        if (answer == "Yes" && language != "AllGlobal")
            QCOMPARE(reloaded.count(), 1);
    }

    // A folder that may not be written: no success, the old file, still edited.
    void unwritableStyleFile()
    {
        // Root may write whatever the mode bits say, and the failure could not be produced that
        // way, so the test is skipped.
        PermissionsBind permissions;
        if (!permissions.bound())
            QSKIP("permissions cannot be made to bind root here");
        QVERIFY(QtLangSet::saveLangeSet(create(CPP_LANG).get(), -1));
        const QString path = QtLangSet::userStyleFilePath("cpp", CPP_LANG, -1);
        const QByteArray old = readBytes(path);
        const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
        StyleWindow w;
        w.window.selectInitLangTag("cpp");
        w.chooseColour("toolButton", chosen);
        // Mode 0500 still lets the old file be read but allows no file to be created or replaced
        // in the folder. It is set after the first save and the edit, which need the folder as it
        // was.
        QVERIFY(::chmod(folder.constData(), 0500) == 0);
        // The result and the status text are kept in locals and checked after the folder is
        // writable again, because a failed check returns at once and the cleanup needs that
        // permission to delete the folder.
        const bool saved = w.window.saveCurLangSettings();
        const QString status = w.status();
        bool closed = true;
        {
            // Close asks because the edit is still pending, and with No the window is expected to
            // stay open.
            ModalAnswer keep("No");
            closed = w.window.close();
            QVERIFY(keep.answered());
        }
        {
            // The move to another language asks too, which shows that the failed save did not
            // clear the modified state.
            ModalAnswer drop("No");
            w.window.selectInitLangTag("AllGlobal");
            QVERIFY(drop.answered());
        }
        // A pass stops at the first file it cannot write, with one warning.
        int warnings = 0;
        {
            ModalAnswer first("OK");
            // A second answer stands ready in case the pass goes on to another file and warns
            // again. The sum would then be 2, where exactly 1 is expected.
            ModalAnswer second("OK");
            w.box("useGbFc")->click();
            warnings = int(first.answered()) + int(second.answered());
        }
        ::chmod(folder.constData(), 0700);
        QVERIFY(!saved);
        QVERIFY2(status.contains("Permission denied") && !status.contains("Save Finished"), qPrintable(status));
        QVERIFY(!closed);
        QCOMPARE(warnings, 1);
        QCOMPARE(readBytes(path), old);
    }
};

QTEST_MAIN(TestQtLangSet)
#include "tst_qtlangset.moc"
