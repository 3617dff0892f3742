// The Language menu: its first fill, the entry that follows the current
// document, and choosing a language for the current document.
#include "app/settingkeys.h"
#include "app/vlxsetting.h"
#include "bigfile/bigtextrwedit.h"
#include "bigfile/coreeditmode.h"
#include "bigfile/coreeditview.h"
#include "compare/hex/hexedit.h"
#include "editor/docproperties.h"
#include "editor/scintillaeditview.h"
#include "qscilexerext.h"
#include "testfiles.h"
#include "testwindows.h"

#include <QActionGroup>
#include <QMenu>
#include <QtTest>

namespace {

QMenu* languageMenu(MwVellox* window)
{
    return window->findChild<QMenu*>("menuLanguage");
}

void openLanguageMenu(MwVellox* window)
{
    emit languageMenu(window)->aboutToShow();
}

// Every entry of the menu, its submenus' entries included, in menu order.
QList<QAction*> languageEntries(MwVellox* window)
{
    QList<QAction*> entries;
    for (QAction* action : languageMenu(window)->actions()) {
        if (QMenu* sub = action->menu())
            entries << sub->actions();
        else
            entries << action;
    }
    return entries;
}

QAction* languageEntry(MwVellox* window, const QString& text)
{
    for (QAction* entry : languageEntries(window))
        if (entry->text() == text)
            return entry;
    qFatal("no Language entry %s", qPrintable(text));
    return nullptr;
}

QStringList checkedEntries(MwVellox* window)
{
    QStringList texts;
    for (QAction* entry : languageEntries(window))
        if (entry->isChecked())
            texts << entry->text();
    return texts;
}

// The menu opened and the entry chosen, as the user does it.
void chooseLanguage(MwVellox* window, const QString& text)
{
    openLanguageMenu(window);
    languageEntry(window, text)->trigger();
}

QString languageField(MwVellox* window)
{
    return statusFields(window).at(1);
}

QString lexerTag(QsciScintilla* view)
{
    const QsciLexerExt* ext = QsciLexerExt::of(view->lexer());
    return ext ? ext->lexerTag() : QString("(none)");
}

} // namespace

class TstLangMenu : public QObject {
    Q_OBJECT

    HeldSettings m_settings;
    TestFiles m_files;

private slots:
    void initTestCase()
    {
        turnSessionRestoreOff();
        QVERIFY(m_files.isValid());
    }

    void cleanup()
    {
        deleteWindows();
    }

    void firstFill()
    {
        MwVellox* window = makeWindow(true);
        QVERIFY(languageMenu(window)->actions().isEmpty());
        openLanguageMenu(window);

        QStringList topLevel;
        for (QAction* action : languageMenu(window)->actions()) {
            if (QMenu* sub = action->menu())
                topLevel << QString("%1|%2").arg(sub->objectName(), sub->title());
            else
                topLevel << action->text();
        }
        QCOMPARE(topLevel, QStringList({"menuA|A", "menuB|B", "menuC|C", "menuD|D", "menuE|E", "menuF|F", "menuG|G",
                                        "menuH|H", "menuI|I", "menuJ|J", "menuL|L", "menuM|M", "menuN|N", "menuO|O",
                                        "menuP|P", "menuR|R", "menuS|S", "menuT|T", "menuV|V", "XML", "YAML", "TXT",
                                        "Null", "User Define"}));

        // Entries name their lexer tag and carry the language id; shared ids
        // and tags stand as they are, and "Trn" heads the P submenu.
        auto describe = [window](const char* menu) {
            QStringList entries;
            for (QAction* entry : window->findChild<QMenu*>(menu)->actions())
                entries << QString("%1|%2|%3").arg(entry->text(), entry->objectName(), entry->data().toString());
            return entries;
        };
        QCOMPARE(describe("menuP"),
                 QStringList({"Trn|trn|97", "Pascal|pascal|10", "Perl|perl|20", "Php|php|0", "Po|po|88",
                              "PostScript|postscript|34", "Pov|pov|89", "PowerShell|powershell|52",
                              "Properties|props|12", "Python|python|21"}));
        QCOMPARE(describe("menuV"),
                 QStringList({"VHDL|vhdl|37", "Vb|vb|17", "Verilog|verilog|42", "Visual Basic|vb|17"}));
        QCOMPARE(languageEntry(window, "Null")->objectName(), QString("Null"));
        QCOMPARE(languageEntry(window, "Null")->data().toInt(), -1);
        QCOMPARE(languageEntry(window, "User Define")->objectName(), QString("userdefine"));
        QCOMPARE(languageEntry(window, "User Define")->data().toInt(), 200);

        // All of them checkable, in one exclusive group.
        const QList<QAction*> entries = languageEntries(window);
        QCOMPARE(entries.size(), 64);
        QActionGroup* group = entries.first()->actionGroup();
        QVERIFY(group && group->isExclusive());
        for (QAction* entry : entries) {
            QVERIFY2(entry->isCheckable(), qPrintable(entry->text()));
            QCOMPARE(entry->actionGroup(), group);
        }

        // Built once.
        openLanguageMenu(window);
        QCOMPARE(languageEntries(window), entries);
        QCOMPARE(languageMenu(window)->actions().size(), topLevel.size());
    }

    void choose_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("checkedAfter");

        QTest::newRow("txt to CPP") << "a.txt" << "CPP" << "cpp" << "CPP";
        QTest::newRow("cpp to Python") << "a.cpp" << "Python" << "python" << "Python";
        // The first entry of a shared tag is the one checked.
        QTest::newRow("Visual Basic") << "a.txt" << "Visual Basic" << "vb" << "Vb";
        QTest::newRow("Shell") << "a.txt" << "Shell" << "bash" << "bash";
        QTest::newRow("Properties") << "a.txt" << "Properties" << "ini" << "ini";
        // Ids without a lexer of their own fall back to plain text.
        for (const char* entry : {"User Define", "D", "Edifact", "Octave", "Po", "PostScript", "Pov"})
            QTest::newRow(entry) << "a.cpp" << entry << "txt" << "TXT";
    }

    // The chosen language becomes the document's lexer and label; the next
    // opening of the menu checks its entry.
    void choose()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, entry);
        QFETCH(QString, label);
        QFETCH(QString, checkedAfter);
        MwVellox* window = makeWindow(true);
        QVERIFY(window->openFile(m_files.make(fileName, "int main() { return 0; }\n"), -1, -1, -1));
        ScintillaEditView* view = currentView(window);

        chooseLanguage(window, entry);
        QCOMPARE(lexerTag(view), label);
        QCOMPARE(languageField(window), QString("Language: %1").arg(label));
        QCOMPARE(view->text(), QString("int main() { return 0; }\n"));
        openLanguageMenu(window);
        QCOMPARE(checkedEntries(window), QStringList({checkedAfter}));
    }

    // Choosing the document's own language keeps its lexer object.
    void sameLanguageKeepsLexer_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("entry");
        QTest::newRow("cpp") << "same.cpp" << "CPP";
        QTest::newRow("bash as Shell") << "same.sh" << "Shell";
        QTest::newRow("txt") << "same.txt" << "TXT";
    }

    void sameLanguageKeepsLexer()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, entry);
        MwVellox* window = makeWindow(true);
        QVERIFY(window->openFile(m_files.make(fileName, "x\n"), -1, -1, -1));
        ScintillaEditView* view = currentView(window);
        QPointer<QsciLexer> before = view->lexer();
        QVERIFY(before);
        chooseLanguage(window, entry);
        QVERIFY(before);
        QCOMPARE(view->lexer(), before.data());
    }

    // Another lexer replaces the old one, which goes.
    void replacedLexerIsFreed()
    {
        MwVellox* window = makeWindow(true);
        QVERIFY(window->openFile(m_files.make("free.cpp", "x\n"), -1, -1, -1));
        QPointer<QsciLexer> before = currentView(window)->lexer();
        chooseLanguage(window, "Java");
        QVERIFY(!before);
        chooseLanguage(window, "Null");
        QVERIFY(!currentView(window)->lexer());
    }

    // A user language's tag is its name, which the menu does not know: the
    // check mark stays, and a chosen language replaces it as any other.
    void userLanguageDocument()
    {
        MwVellox* window = makeWindow(true);
        QVERIFY(window->openFile(m_files.make("mine.py", "x\n"), -1, -1, -1));
        openLanguageMenu(window);
        QCOMPARE(checkedEntries(window), QStringList({"Python"}));
        ScintillaEditView* view = currentView(window);
        view->setLexer(ScintillaEditView::createLexer(201, "mylang", false, -1));
        openLanguageMenu(window);
        QCOMPARE(checkedEntries(window), QStringList({"Python"}));

        chooseLanguage(window, "CPP");
        QCOMPARE(lexerTag(view), QString("cpp"));
    }

    void nullForUntitled()
    {
        MwVellox* window = makeWindow(true);
        window->slot_actionNewFile_toggle(false);
        ScintillaEditView* view = currentView(window);
        QVERIFY(view && view->lexer());
        view->setText("kept");
        chooseLanguage(window, "Null");
        QVERIFY(!view->lexer());
        QCOMPARE(languageField(window), QString("Language: null"));
        QCOMPARE(view->text(), QString("kept"));
        openLanguageMenu(window);
        QCOMPARE(checkedEntries(window), QStringList({"Null"}));
    }

    // Removing the language of a file with unsaved edits must not reload the
    // file over them.
    void nullKeepsUnsavedEdits()
    {
        MwVellox* window = makeWindow(true);
        const QString path = m_files.make("edited.cpp", "on disk\n");
        QVERIFY(window->openFile(path, -1, -1, -1));
        ScintillaEditView* view = currentView(window);
        view->setText("edited, not saved\n");
        QVERIFY(getTextChangeProperty(view));

        chooseLanguage(window, "Null");
        QVERIFY(!view->lexer());
        QCOMPARE(languageField(window), QString("Language: null"));
        QCOMPARE(view->text(), QString("edited, not saved\n"));
        QVERIFY(getTextChangeProperty(view));
    }

    void refusedOnOtherDocuments_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("hex") << int(HEX_TYPE);
        QTest::newRow("block mode") << int(BIG_TEXT_BLOCK_TYPE);
        QTest::newRow("quick text") << int(QUICK_TEXT_TYPE);
    }

    // The menu builds and checks nothing; a choice is refused and changes nothing.
    void refusedOnOtherDocuments()
    {
        QFETCH(int, type);
        MwVellox* window = makeWindow(true);
        QWidget* page = nullptr;
        ScintillaEditView* inner = nullptr;
        if (type == HEX_TYPE) {
            page = new HexEdit(nullptr);
        } else if (type == BIG_TEXT_BLOCK_TYPE) {
            auto* blocks = new BigTextRwEdit(nullptr);
            inner = blocks->getTextEdit();
            inner->setLexer(ScintillaEditView::createLexer(96, QString(), false, -1));
            page = blocks;
        } else {
            page = new CoreEditView(new CoreEditMode(window), nullptr);
        }
        setDocTypeProperty(page, VlxDocType(type));
        tabsOf(window)->addTab(page, "other");

        openLanguageMenu(window);
        QVERIFY(!languageEntries(window).isEmpty());
        QCOMPARE(checkedEntries(window), QStringList());

        languageEntry(window, "CPP")->trigger();
        QCOMPARE(statusMessage(window), QString("The mode of the current document does not allow this operation."));
        if (inner)
            QCOMPARE(lexerTag(inner), QString("txt"));
    }

    // The label follows every tab switch; the check marks follow when the
    // menu opens, and other kinds of documents leave them as they were.
    void followsTabSwitches()
    {
        MwVellox* window = makeWindow(true);
        window->asyncRestoreLastFiles();
        QVERIFY(window->openFile(m_files.make("one.cpp", "x\n"), -1, -1, -1));
        QVERIFY(window->openFile(m_files.make("two.py", "x\n"), -1, -1, -1));
        window->slot_actionNewFile_toggle(false);
        currentView(window)->setLexer(nullptr);
        auto* hex = new HexEdit(nullptr);
        setDocTypeProperty(hex, HEX_TYPE);
        tabsOf(window)->addTab(hex, "hex");
        auto* quick = new CoreEditView(new CoreEditMode(window), nullptr);
        setDocTypeProperty(quick, QUICK_TEXT_TYPE);
        tabsOf(window)->addTab(quick, "quick");

        // The hex tab's label is the tab switch's business.
        struct Step {
            int tab;
            const char* label;
            QStringList checked;
        };
        const Step steps[] = {
            {0, "cpp", {"CPP"}}, {1, "python", {"Python"}}, {2, "null", {"Null"}}, {0, "cpp", {"CPP"}},
            {3, nullptr, {"CPP"}}, {4, "null", {"CPP"}}, {1, "python", {"Python"}},
        };
        for (const Step& step : steps) {
            tabsOf(window)->setCurrentIndex(step.tab);
            if (step.label)
                QCOMPARE(languageField(window), QString("Language: %1").arg(step.label));
            openLanguageMenu(window);
            QCOMPARE(checkedEntries(window), step.checked);
        }
    }

    // A tab switch to a document without a lexer checks "Null" at once when
    // the menu exists; before that there is nothing to check.
    void switchToNoLexerChecksNull()
    {
        MwVellox* window = makeWindow(true);
        window->asyncRestoreLastFiles();
        QVERIFY(window->openFile(m_files.make("bare.txt", "x\n"), -1, -1, -1));
        currentView(window)->setLexer(nullptr);
        QVERIFY(window->openFile(m_files.make("three.cpp", "x\n"), -1, -1, -1));
        tabsOf(window)->setCurrentIndex(0);
        QCOMPARE(languageField(window), QString("Language: null"));
        QVERIFY(languageEntries(window).isEmpty());

        tabsOf(window)->setCurrentIndex(1);
        openLanguageMenu(window);
        QCOMPARE(checkedEntries(window), QStringList({"CPP"}));
        tabsOf(window)->setCurrentIndex(0);
        QCOMPARE(checkedEntries(window), QStringList({"Null"}));
    }
};

QTEST_MAIN(TstLangMenu)
#include "tst_langmenu.moc"
