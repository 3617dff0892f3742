// The plug-in manager: the installed plug-ins of its window, the catalogue
// read from the plugin folder (its size, architecture and order), search,
// the copied download address, texts shown as they are, and its buttons.
#include "pluginfixture.h"
#include "testsupport.h"
#include "testwindows.h"
#include "urlcatcher.h"

#include "langs/styleset.h"
#include "plugins/vlxpluginmanager.h"

#include <QAction>
#include <QClipboard>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>

using namespace pluginfixture;

namespace {

// One plug-in of a test catalogue. Empty strings are still written as keys with empty values, so
// an entry is never short of a key.
struct Entry {
    QString name;
    QString download;
    QString homepage;
    QString description;
};

// Builds the catalogue in the order of the entries given, which lets a test hand them over
// unsorted. The version is made from the name's first letter: "beta" gets "1.b".
QByteArray catalogue(const QList<Entry>& entries, const QString& arch = "x64")
{
    QJsonArray list;
    for (const Entry& e : entries)
        list.append(QJsonObject{{"display-name", e.name}, {"version", "1." + e.name.left(1)},
                                {"download", e.download}, {"author", "someone"}, {"homepage", e.homepage},
                                {"description", e.description}});
    return QJsonDocument(QJsonObject{{"arch", arch}, {"vlx-plugins", list}}).toJson(QJsonDocument::Compact);
}

// Padded with blanks after the JSON to exactly size bytes.
QByteArray sized(QByteArray json, int size)
{
    // Cutting the JSON would break it, so a catalogue already over the size ends the whole run
    // instead.
    if (json.size() > size)
        qFatal("catalogue of %d bytes is over %d", json.size(), size);
    // JSON allows blanks after the document, so the padding changes the file's size and nothing of
    // its content.
    return json + QByteArray(size - json.size(), ' ');
}

QTreeWidget* catalogueTree(QWidget* manager)
{
    return manager->findChild<QTreeWidget*>("pluginTreeWidget");
}

// The texts of one column from top to bottom, top-level rows only, so the result also shows the
// order of the rows.
QStringList column(QTreeWidget* tree, int column)
{
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts << tree->topLevelItem(i)->text(column);
    return texts;
}

// -1 when no row is current, since the tree does not find a null item.
int currentRow(QTreeWidget* tree)
{
    return tree->indexOfTopLevelItem(tree->currentItem());
}

QString description(QWidget* manager)
{
    return manager->findChild<QPlainTextEdit*>("descTextEdit")->toPlainText();
}

QString status(QMainWindow* manager)
{
    return manager->statusBar()->currentMessage();
}

} // namespace

// The manager reads the catalogue while it is constructed, so each test writes its file first and
// builds the window afterwards. init() and cleanup() run around every test function and every data
// row, giving each its own folder.
class TstPluginManager : public QObject {
    Q_OBJECT

    HeldSettings m_settings;
    QString m_folder;
    // Never reset, so no two runs share a folder name, the rows of one data table included.
    int m_run = 0;

    // A failed write marks the running test as failed, but QVERIFY returns from this helper only
    // and the caller carries on.
    void writeCatalogue(const QByteArray& bytes)
    {
        QVERIFY(testsupport::writeBytes(m_folder + "/pluginlist.json", bytes));
    }

private slots:
    void initTestCase()
    {
        turnSessionRestoreOff();
        VlxSetting::updataKeyValueFromNumSets(AUTOSAVE_KEY, 0);
    }

    void init()
    {
        m_folder = makeFolder(QString("manager-%1").arg(++m_run));
        setPluginFolderPath(m_folder);
    }

    // Runs after a failed test too. The skin is put back because helpLinks() changes it for the
    // whole program, and the folder path is pointed elsewhere before the folder itself is deleted.
    void cleanup()
    {
        deleteWindows();
        StyleSet::setSkin(0);
        setPluginFolderPath(QDir::tempPath() + "/no-plugin-folder");
        QDir(m_folder).removeRecursively();
    }

    void catalogueFile_data()
    {
        // Must come to 200 bytes or fewer, or sized() ends the run at the 200 byte row.
        const QByteArray one = catalogue({{"Only", "https://example.org/only.so", "", ""}});
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("description");
        QTest::newRow("201 bytes") << sized(one, 201) << QStringList{"Only"}
                                   << "There are currently a total of 1 plugins ." << "";
        // The same JSON as the row above with one blank less: 200 is not over the limit, so
        // nothing is listed and no message appears.
        QTest::newRow("200 bytes") << sized(one, 200) << QStringList{} << "" << "";
        // The architecture is compared with its letter case. The padding to 300 bytes puts the
        // file over the size limit, so only the architecture can keep the entry out.
        QTest::newRow("X64") << sized(catalogue({{"Only", "", "", ""}}, "X64"), 300) << QStringList{} << "" << "";
        QTest::newRow("arm64") << sized(catalogue({{"Only", "", "", ""}}, "arm64"), 300) << QStringList{} << ""
                               << "";
        // Valid JSON with an array at the top: nothing is listed, but it does not count as a
        // format error either.
        QTest::newRow("not an object") << sized("[" + one + "]", 300) << QStringList{} << "" << "";
        // After the comma a key must follow, but the next character is an opening brace, so the
        // parser fails.
        QTest::newRow("not json") << sized("{\"arch\": \"x64\", " + one, 300) << QStringList{} << ""
                                  << "plugin list json format error !";
        // Empty bytes stand for no file at all, as catalogueFile() then writes none.
        QTest::newRow("none") << QByteArray() << QStringList{} << "" << "";
    }

    // Only a file over 200 bytes is read, and only a catalogue of this
    // build's architecture is listed; broken JSON says so in the text box.
    void catalogueFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, names);
        QFETCH(QString, status);
        QFETCH(QString, description);
        if (!bytes.isEmpty())
            writeCatalogue(bytes);
        VlxPluginManager manager({});
        QCOMPARE(column(catalogueTree(&manager), 0), names);
        // The fetched variables hide the helpers of the same name, hence the leading colons.
        QCOMPARE(::status(&manager), status);
        QCOMPARE(::description(&manager), description);
    }

    // By 16-bit code, capitals first; each row keeps its own entry.
    void sortedByCode()
    {
        writeCatalogue(sized(catalogue({{"beta", "d-beta", "h-beta", "about beta"},
                                        {"Alpha", "d-Alpha", "h-Alpha", "about Alpha"},
                                        {"alpha", "d-alpha", "h-alpha", "about alpha"}}), 800));
        VlxPluginManager manager({});
        QTreeWidget* tree = catalogueTree(&manager);
        QCOMPARE(column(tree, 0), QStringList({"Alpha", "alpha", "beta"}));
        QCOMPARE(column(tree, 3), QStringList({"d-Alpha", "d-alpha", "d-beta"}));
        // Row 1 of the tree is "alpha", but entry 1 of the file is "Alpha". A lookup by row number
        // in the unsorted list would show "about Alpha" here.
        emit tree->itemClicked(tree->topLevelItem(1), 0);
        QCOMPARE(::description(&manager), QString("homepage: h-alpha\nabout alpha"));
    }

    // Each press selects the next row whose name holds the text, in any
    // case, round again after the last; a new text starts at its first.
    void search()
    {
        writeCatalogue(sized(catalogue({{"plug one", "", "", ""}, {"Plug two", "", "", ""},
                                        {"other", "", "", ""}, {"PLUG three", "", "", ""}}), 800));
        VlxPluginManager manager({});
        QTreeWidget* tree = catalogueTree(&manager);
        // Capitals sort before small letters at each place: "PLUG three" precedes "Plug two"
        // because L comes before l, and both precede "other".
        QCOMPARE(column(tree, 0), QStringList({"PLUG three", "Plug two", "other", "plug one"}));
        auto* field = manager.findChild<QLineEdit*>("lineEdit");
        auto* press = manager.findChild<QPushButton*>("pushButton_3");
        // The text is set again before every press, so setting the same word must not restart the
        // search.
        auto pressFor = [&](const QString& text) {
            field->setText(text);
            press->click();
            return currentRow(tree);
        };
        QList<int> rows;
        for (int i = 0; i < 4; ++i)
            rows << pressFor("plug");
        // Row 2 is "other" and is passed over; the fourth press wraps from row 3 to row 0.
        QCOMPARE(rows, QList<int>({0, 1, 3, 0}));
        QCOMPARE(pressFor("other"), 2);
        // With a single hit the search comes round to the same row.
        QCOMPARE(pressFor("other"), 2);
        // From row 2 the next hit would be row 3; landing on row 0 shows that the changed text
        // starts over, even though it differs from "plug" in case only.
        QCOMPARE(pressFor("PLUG"), 0);
        QCOMPARE(pressFor("PLUG"), 1);
        // Without a hit the current row stays where the last press left it.
        QCOMPARE(pressFor("missing"), 1);
    }

    // A press without the left button offers "Copy Download Addr", which
    // copies the current row's address; a left press shows it.
    void downloadAddress()
    {
        writeCatalogue(sized(catalogue({{"first", "https://example.org/first.so", "", ""},
                                        {"second", "https://example.org/second.so", "", ""}}), 800));
        VlxPluginManager manager({});
        manager.show();
        QTreeWidget* tree = catalogueTree(&manager);
        QApplication::clipboard()->clear();
        // Emitting the signal below does not move the current row, and the action copies from that
        // row, so it is set by hand.
        tree->setCurrentItem(tree->topLevelItem(1));
        // Only the signal is sent, without a mouse event, so no button counts as held and the menu
        // opens.
        emit tree->itemPressed(tree->topLevelItem(1), 0);
        QMenu* menu = manager.findChild<QMenu*>();
        QVERIFY(menu && menu->isVisible());
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(menu->actions().first()->text(), QString("Copy Download Addr"));
        menu->actions().first()->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QString("https://example.org/second.so"));
        // An open popup grabs the mouse, so it is closed before the real press on the tree.
        menu->hide();

        // The rectangle is in viewport coordinates, which is why the press goes to the viewport
        // and not to the tree.
        const QRect row = tree->visualItemRect(tree->topLevelItem(0));
        QTest::mousePress(tree->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
        QCOMPARE(::status(&manager), QString("https://example.org/first.so"));
        // Sent after the check, so the press alone must have shown the address; it also leaves no
        // button down for later tests.
        QTest::mouseRelease(tree->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    }

    // Texts of the catalogue are shown as they are, never as markup.
    void markupShownLiterally()
    {
        const Entry marked{"<b>Bold</b>", "<a href=\"x\">get</a>", "<u>home</u>", "<i>really</i><br>"};
        writeCatalogue(sized(catalogue({marked}), 800));
        VlxPluginManager manager({});
        QTreeWidget* tree = catalogueTree(&manager);
        QCOMPARE(tree->topLevelItem(0)->text(0), marked.name);
        emit tree->itemClicked(tree->topLevelItem(0), 0);
        QCOMPARE(::description(&manager), QString("homepage: <u>home</u>\n<i>really</i><br>"));
        QVERIFY(manager.findChild<QPlainTextEdit*>("descTextEdit"));
    }

    // "Plugin Dir" opens the plugin folder in the desktop's file manager.
    void pluginDir()
    {
        // In place before the click, so the opened folder is recorded here.
        testsupport::UrlCatcher catcher({"file"});
        VlxPluginManager manager({});
        manager.findChild<QPushButton*>("pluginDir")->click();
        QCOMPARE(catcher.opened.size(), 1);
        QCOMPARE(catcher.opened.first().toLocalFile(), m_folder);
    }

    void helpLinks_data()
    {
        QTest::addColumn<int>("skin");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("other");
        QTest::newRow("light") << 0 << "0000ff" << "ff9500";
        QTest::newRow("dark") << 1 << "ff9500" << "0000ff";
    }

    // The help page's links to the project's pages, readable on a dark skin.
    void helpLinks()
    {
        QFETCH(int, skin);
        QFETCH(QString, colour);
        QFETCH(QString, other);
        // Set before the window is built, as the help text is checked without any later change of
        // skin.
        StyleSet::setSkin(skin);
        VlxPluginManager manager({});
        auto* help = manager.findChild<QLabel*>("webLabel");
        // Two coloured links against two addresses below, so neither link is left in a default
        // colour.
        QCOMPARE(help->text().count("color:#" + colour), 2);
        QVERIFY(!help->text().contains(other));
        QCOMPARE(help->text().count("href=\"https://"), 2);
        QVERIFY(help->openExternalLinks());
    }

    // Refresh reads the catalogue file again.
    void refresh()
    {
        writeCatalogue(sized(catalogue({{"old", "", "", ""}}), 300));
        VlxPluginManager manager({});
        QTreeWidget* tree = catalogueTree(&manager);
        QCOMPARE(column(tree, 0), QStringList{"old"});
        auto* refresh = manager.findChild<QPushButton*>("refreshBt");
        writeCatalogue(sized(catalogue({{"new", "", "", ""}, {"newer", "", "", ""}}), 300));
        refresh->click();
        QCOMPARE(column(tree, 0), QStringList({"new", "newer"}));
        QCOMPARE(::status(&manager), QString("There are currently a total of 2 plugins ."));
        QVERIFY(QFile::remove(m_folder + "/pluginlist.json"));
        // With the file gone, a refresh must empty the tree and not keep the rows of the last
        // reading.
        refresh->click();
        QCOMPARE(tree->topLevelItemCount(), 0);
    }

    // The main window's "Plugin Manager" lists its plug-ins, beside the
    // window; a new window each time, deleted when closed.
    void fromTheMainWindow()
    {
        copySample(m_folder, "menuaction", "liba.so");
        copySample(m_folder, "hiddenmenu", "libb.so");
        MwVellox* window = makeWindow(true);
        QAction* entry = window->findChild<QAction*>("actionPlugin_Manager");
        entry->trigger();
        entry->trigger();
        const QList<VlxPluginManager*> managers = window->findChildren<VlxPluginManager*>();
        // Two triggers leave two windows, so the first is neither reused nor replaced.
        QCOMPARE(managers.size(), 2);
        VlxPluginManager* manager = managers.first();
        QVERIFY(manager->isVisible() && manager->testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(manager->pos(), window->mapToGlobal(QPoint(0, 0)) + QPoint(480, 100));
        auto* tabs = manager->findChild<QTabWidget*>("tabWidget");
        QCOMPARE(tabs->currentIndex(), 0);
        auto* installed = manager->findChild<QTreeWidget*>("installedTree");
        // Two libraries lie in the folder, but only the one from "menuaction" is expected in the
        // list.
        QCOMPARE(column(installed, 0), QStringList{"Menu Action Sample"});
        QCOMPARE(column(installed, 1), QStringList{"1.0"});

        // Turns null when the window is destroyed. Deletion on close waits for the event loop, so
        // the check below keeps retrying while events run.
        QPointer<VlxPluginManager> guard(manager);
        manager->findChild<QPushButton*>("closeBt")->click();
        QTRY_VERIFY(guard.isNull());
    }
};

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TstPluginManager)
#include "tst_pluginmanager.moc"
