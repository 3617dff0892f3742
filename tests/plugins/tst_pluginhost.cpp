// Plug-ins loaded into main windows from a plugin folder the test fills:
// menu entries in name order, the refusals named on the error output while
// the good plug-ins still load, the main entries of every window, the
// rebuild of a language switch, and the plug-ins' docks.
#include "pluginfixture.h"
#include "testsupport.h"
#include "testwindows.h"

#include <QAction>
#include <QDockWidget>
#include <QLabel>
#include <QMenu>
#include <QTranslator>
#include <QtTest>
#include <unistd.h>

using namespace pluginfixture;

namespace {

QMenu* pluginMenu(MwVellox* window)
{
    return window->findChild<QMenu*>("menuPlugin");
}

QStringList menuTitles(QMenu* menu)
{
    QStringList titles;
    for (QAction* action : menu->actions())
        titles << action->text();
    return titles;
}

QAction* pluginAction(MwVellox* window, const QString& path)
{
    for (QAction* action : pluginMenu(window)->actions())
        if (action->data().toString() == path)
            return action;
    return nullptr;
}

QDockWidget* dockTitled(MwVellox* window, const QString& title)
{
    for (QDockWidget* dock : window->findChildren<QDockWidget*>())
        if (dock->windowTitle() == title)
            return dock;
    return nullptr;
}

QString loadedMessage(const QString& folder, int count)
{
    return QString("load plugin in dir %1 success, plugin num %2").arg(folder).arg(count);
}

// Records the "quit" property a widget holds when it is closed.
class CloseWatch : public QObject {
public:
    QVariant quitAtClose;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close)
            quitAtClose = watched->property("quit");
        return false;
    }
};

} // namespace

class TstPluginHost : public QObject {
    Q_OBJECT

    HeldSettings m_settings;
    QString m_folder;
    int m_run = 0;

private slots:
    void initTestCase()
    {
        turnSessionRestoreOff();
        // Its notice would take the status bar from the plug-ins' message.
        VlxSetting::updataKeyValueFromNumSets(AUTOSAVE_KEY, 0);
    }

    // A folder of its own for every test: a path once loaded keeps its library.
    void init()
    {
        m_folder = makeFolder(QString("plugin-%1").arg(++m_run));
        setPluginFolderPath(m_folder);
        clearPluginCalls();
    }

    void cleanup()
    {
        deleteWindows();
        setPluginFolderPath(QDir::tempPath() + "/no-plugin-folder");
        QDir(m_folder).removeRecursively();
        clearPluginCalls();
    }

    // "lib*.so" in any letter case, capitals first; each plug-in is
    // identified, given its entry and called before the next; a menu type
    // the host does not know is counted without entry or main call.
    void loadsInNameOrder()
    {
        const QString submenu = copySample(m_folder, "submenu", "LIBX.SO");
        const QString a = copySample(m_folder, "menuaction", "liba.so");
        const QString b = copySample(m_folder, "menuaction", "libb.so");
        copySample(m_folder, "hiddenmenu", "libh.so");
        copySample(m_folder, "menuaction", "plugin.so");
        QVERIFY(QDir(m_folder).mkdir("libx.so"));

        MwVellox* window = makeWindow(true);
        QCOMPARE(pluginCalls(), QStringList({"LIBX.SO identify", "LIBX.SO main", "liba.so identify", "liba.so main",
                                             "libb.so identify", "libb.so main", "libh.so identify"}));
        QCOMPARE(menuTitles(pluginMenu(window)), QStringList({"Plugin Manager", "Submenu Sample",
                                                              "Menu Action Sample", "Menu Action Sample"}));
        QVERIFY(pluginAction(window, a) && pluginAction(window, b));
        QCOMPARE(statusMessage(window), loadedMessage(m_folder, 4));

        QCOMPARE(window->pluginRecords.size(), 3);
        const vlx_proc_data& first = window->pluginRecords.first();
        QCOMPARE(first.libPath, submenu);
        QVERIFY(first.rootMenu && !first.menuAction);
        QCOMPARE(menuTitles(first.rootMenu), QStringList({"First Step", "Second Step"}));
        QCOMPARE(window->pluginRecords.at(1).menuAction, pluginAction(window, a));
        QCOMPARE(window->pluginRecords.at(2).libPath, b);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("reported");
        QTest::newRow("plain text") << "junk" << 1 << "Cannot load library";
        QTest::newRow("group-writable") << "group" << 1 << "writable by group or others";
        QTest::newRow("link to a plug-in") << "link" << 1 << "symbolic link";
        QTest::newRow("another owner") << "owner" << 1 << "belongs to another user";
        QTest::newRow("no identify entry") << "noidentify" << 1 << "no entry point VLX_PROC_IDENTIFY";
        QTest::newRow("throwing identify") << "throwingidentify" << 1 << "threw";
        QTest::newRow("throwing main") << "throwingmain" << 2 << "threw";
        QTest::newRow("identify false") << "identifyfalse" << 1 << "";
        QTest::newRow("folder writable by others") << "folder" << 0 << "writable by group or others";
    }

    // Beside a good plug-in: each library kept out is named with the reason
    // on the error output, the window goes on, and the count takes only
    // the plug-ins that identified.
    void refusals()
    {
        QFETCH(QString, kind);
        QFETCH(int, count);
        QFETCH(QString, reported);
        const QString good = copySample(m_folder, "menuaction", "liba.so");
        QString named = m_folder + "/libz.so";
        if (kind == "junk") {
            QVERIFY(testsupport::writeBytes(named, "this is text, not a library\n"));
        } else if (kind == "group") {
            copySample(m_folder, "menuaction", "libz.so", 0664);
        } else if (kind == "link") {
            QVERIFY(QFile::link(good, named));
        } else if (kind == "owner") {
            if (!testsupport::isRoot())
                QSKIP("only root can give a file to another user");
            copySample(m_folder, "menuaction", "libz.so");
            QCOMPARE(::chown(QFile::encodeName(named).constData(), 65534, 65534), 0);
        } else if (kind == "folder") {
            QCOMPARE(::chmod(QFile::encodeName(m_folder).constData(), 0757), 0);
            named = m_folder;
        } else {
            copySample(m_folder, kind, "libz.so");
        }

        ErrorOutput errors;
        MwVellox* window = makeWindow(true);
        QVERIFY(window->isEnabled());
        if (reported.isEmpty()) {
            QVERIFY2(errors.lines().isEmpty(), qPrintable(errors.lines().join('\n')));
        } else {
            const QStringList lines = errors.naming(named);
            QVERIFY2(lines.size() == 1 && lines.first().contains(reported), qPrintable(errors.lines().join('\n')));
        }
        QCOMPARE(statusMessage(window), count ? loadedMessage(m_folder, count) : QString());
        QCOMPARE(pluginAction(window, good) != nullptr, count > 0);
    }

    // The texts once given only in Chinese keep those words as their translation.
    void chineseTexts()
    {
        QTranslator chinese;
        QVERIFY(chinese.load(":/parivex_zh.qm"));
        QCOMPARE(chinese.translate("MwVellox", "Cannot Close"), QString::fromUtf8("不能关闭"));
        QCOMPARE(chinese.translate("MwVellox", "The Tarnis script is still running. Please stop it first!"),
                 QString::fromUtf8("当前Tarnis 脚本还在运行，请先中断脚本执行！"));
        QCOMPARE(chinese.translate("MwVellox", "Only the main window can show the Tarnis console"),
                 QString::fromUtf8("只有主窗口才能显示tarnis控制台"));
    }

    // A plug-in whose main entry is missing or throws keeps its entry and
    // record; running it from its entry names it in the status bar.
    void failingMainEntries()
    {
        const QString noMain = copySample(m_folder, "nomain", "liba.so");
        const QString thrower = copySample(m_folder, "throwingmain", "libb.so");
        ErrorOutput errors;
        MwVellox* window = makeWindow(true);
        QCOMPARE(window->pluginRecords.size(), 2);
        QCOMPARE(errors.naming(thrower).size(), 1);

        for (const QString& path : {noMain, thrower}) {
            QAction* action = pluginAction(window, path);
            QVERIFY(action);
            // As a plug-in holding its action would connect it.
            connect(action, SIGNAL(triggered(bool)), window, SLOT(onPlugWork(bool)));
            window->showMessage("before");
            action->trigger();
            QCOMPARE(statusMessage(window), QString("plugin %1 load failed !").arg(path));
        }
        QCOMPARE(errors.naming(thrower).size(), 2);
        QCOMPARE(pluginCalls().filter("libb.so main").size(), 2);
    }

    // An identify entry that throws is named in the status bar when no
    // plug-in's load message replaces it.
    void throwingIdentifyShown()
    {
        const QString thrower = copySample(m_folder, "throwingidentify", "liba.so");
        ErrorOutput errors;
        MwVellox* window = makeWindow(true);
        QCOMPARE(statusMessage(window), QString("plugin %1 load failed !").arg(thrower));
        QCOMPARE(errors.naming(thrower).size(), 1);
        QCOMPARE(menuTitles(pluginMenu(window)), QStringList{"Plugin Manager"});
    }

    // The menu action sample, chosen from the Plugin menu, writes into a new
    // document through the host callbacks.
    void menuActionRuns()
    {
        const QString path = copySample(m_folder, "menuaction", "liba.so");
        MwVellox* window = makeWindow(true);
        const int tabs = tabsOf(window)->count();
        pluginAction(window, path)->trigger();
        QCOMPARE(tabsOf(window)->count(), tabs + 1);
        const QString name = getFilePathProperty(currentView(window));
        QCOMPARE(currentView(window)->text(), QString("Written by the menu action sample into %1.\n").arg(name));
        QCOMPARE(pluginCalls().last(), "liba.so run " + name);
    }

    // Every window gets entries of its own and its own main-entry calls,
    // made for that window.
    void secondWindow()
    {
        const QString host = copySample(m_folder, "hostcommands", "liba.so");
        MwVellox* main = makeWindow(true);
        MwVellox* sub = makeWindow(false);
        QAction* mainEntry = pluginAction(main, host);
        QAction* subEntry = pluginAction(sub, host);
        QVERIFY(mainEntry && subEntry && mainEntry != subEntry);
        QCOMPARE(pluginCalls(), QStringList({"liba.so identify", "liba.so main main-window=1 docked=1 shown=1",
                                             "liba.so identify", "liba.so main main-window=0 docked=1 shown=1"}));
        for (MwVellox* window : {main, sub}) {
            QDockWidget* dock = dockTitled(window, "Vlx Ftp");
            QVERIFY(dock && dock->parent() == window);
            QCOMPARE(dock->widget()->objectName(), QString("vlxplg"));
        }
    }

    // A language switch deletes the plug-ins' widgets, scans the folder
    // again and calls every entry again; the FTP plug-in's new widget is
    // docked where the old one was.
    void languageSwitch()
    {
        const QString host = copySample(m_folder, "hostcommands", "liba.so");
        MwVellox* window = makeWindow(true);
        QDockWidget* dock = dockTitled(window, "Vlx Ftp");
        QPointer<QWidget> before = dock->widget();
        QVERIFY(before);

        window->slot_changeChinese();
        QTRY_VERIFY(before.isNull());
        QCOMPARE(pluginCalls().size(), 4);
        QCOMPARE(pluginCalls().mid(2), QStringList({"liba.so identify", "liba.so main main-window=1 docked=1 shown=1"}));
        QCOMPARE(window->pluginRecords.size(), 1);
        QCOMPARE(pluginMenu(window)->actions().size(), 2);
        QVERIFY(pluginAction(window, host));
        QVERIFY(dock->widget() && dock->widget()->objectName() == "vlxplg");
        QVERIFY(dock->isVisibleTo(window));
        int ftpDocks = 0;
        for (QDockWidget* each : window->findChildren<QDockWidget*>())
            ftpDocks += each->windowTitle() == "Vlx Ftp";
        QCOMPARE(ftpDocks, 1);
        window->slot_changeEnglish();
    }

    // Command 15 makes the dock with the application font as it stands and
    // later only shows it; command 14 shows a closed dock again; closing the
    // window tells the widget to quit before it is closed.
    void ftpDock()
    {
        MwVellox* window = makeWindow(true);
        int holds = -1;
        QVERIFY(pluginInvoke(window, HOST_CMD_SHOW_FTP_DOCK, &holds));
        QCOMPARE(holds, 0);

        const QString former = MwVellox::s_appFont;
        MwVellox::s_appFont = QFont("DejaVu Sans", 17).toString();
        auto* first = new QWidget(window);
        auto* label = new QLabel("first", first);
        QWidget second;
        QVERIFY(pluginInvoke(window, HOST_CMD_INIT_FTP_DOCK, first));
        QVERIFY(pluginInvoke(window, HOST_CMD_INIT_FTP_DOCK, &second));
        MwVellox::s_appFont = former;
        QDockWidget* dock = dockTitled(window, "Vlx Ftp");
        QVERIFY(dock);
        QCOMPARE(dock->widget(), first);
        QCOMPARE(label->font().pointSize(), 17);
        QVERIFY(second.parent() == nullptr);

        dock->close();
        QVERIFY(dock->isHidden());
        QVERIFY(pluginInvoke(window, HOST_CMD_SHOW_FTP_DOCK, &holds));
        QCOMPARE(holds, 1);
        QVERIFY(!dock->isHidden());

        CloseWatch watch;
        first->installEventFilter(&watch);
        QPointer<QWidget> guard(first);
        QVERIFY(window->close());
        QCOMPARE(watch.quitAtClose, QVariant(true));
    }

    // The console of "Tarnis Script" in a bottom dock of the main window
    // until the console asks to close; a sub window only says it cannot.
    void tarnisConsole()
    {
        copySample(m_folder, "tarnisscript", "liba.so");
        MwVellox* main = makeWindow(true);
        MwVellox* sub = makeWindow(false);
        clearPluginCalls();

        sub->showTarnisConsole();
        QCOMPARE(statusMessage(sub), QString("Only the main window can show the Tarnis console"));
        QVERIFY(!dockTitled(sub, "Tarnis"));

        main->showTarnisConsole();
        main->showTarnisConsole();
        QCOMPARE(pluginCalls(), QStringList{"liba.so console"});
        QPointer<QDockWidget> dock = dockTitled(main, "Tarnis");
        QVERIFY(dock);
        QCOMPARE(main->dockWidgetArea(dock), Qt::BottomDockWidgetArea);
        QVERIFY(!(dock->features() & QDockWidget::DockWidgetClosable));
        QWidget* console = dock->widget();
        QCOMPARE(console->objectName(), QString("sampleConsole"));
        QVERIFY(QMetaObject::invokeMethod(console, "closeLibrary", Q_ARG(int, 0)));
        QTRY_VERIFY(dock.isNull());
    }
};

QTEST_MAIN(TstPluginHost)
#include "tst_pluginhost.moc"
