// Closing main windows: the main-window role, the single-instance window id,
// the geometry and the session move with the last window; File > quit asks
// every window; a refused close leaves the window and its documents as they
// were; Esc closes tool windows one at a time.
#include "app/settingkeys.h"
#include "app/vlxsetting.h"
#include "editor/docproperties.h"
#include "editor/scintillaeditview.h"
#include "files/tempfolder.h"
#include "testsupport.h"
#include "testwindows.h"
#include "tools/columnedit.h"

#include <QAction>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QDockWidget>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QSharedMemory>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>
#include <cstring>
#include <memory>
#include <vector>

using namespace testsupport;

namespace {

// A new untitled document holding text, modified.
void addModified(MwVellox* window, const QString& text)
{
    window->slot_actionNewFile_toggle(false);
    DraggableTabWidget* tabs = tabsOf(window);
    viewAt(window, tabs->count() - 1)->setText(text);
}

QStringList texts(MwVellox* window)
{
    QStringList all;
    for (int i = 0; i < tabsOf(window)->count(); ++i)
        all << viewAt(window, i)->text();
    return all;
}

void trigger(MwVellox* window, const char* action)
{
    window->findChild<QAction*>(action)->trigger();
}

// Autosave at its default interval of three minutes.
bool autoSaveRuns(MwVellox* window)
{
    for (QTimer* timer : window->findChildren<QTimer*>())
        if (timer->interval() == 3 * 60000 && timer->isActive())
            return true;
    return false;
}

quint64 segmentId(QSharedMemory& segment)
{
    quint64 id = 0;
    segment.lock();
    memcpy(&id, segment.constData(), sizeof(id));
    segment.unlock();
    return id;
}

// Answers the coming dialogs in order, each armed once the one before it is
// answered; a dialog after the last is cancelled and counts as unexpected.
class Answers {
public:
    explicit Answers(const QStringList& buttons)
        : m_buttons(buttons)
    {
        arm();
    }
    int answered() const { return m_answered; }
    bool unexpected() const { return m_answered > m_buttons.size(); }
    QString text(int i) const { return m_texts.value(i); }

private:
    void arm()
    {
        const QString button = m_answered < m_buttons.size() ? m_buttons[m_answered] : QString("Cancel");
        // Armed from inside the answer, before its click: the next poll
        // already finds the next dialog.
        m_pending.emplace_back(new ModalAnswer(button, [this](QWidget*) {
            ++m_answered;
            m_texts << m_pending.back()->seenText();
            arm();
        }));
    }

    QStringList m_buttons;
    QStringList m_texts;
    std::vector<std::unique_ptr<ModalAnswer>> m_pending;
    int m_answered = 0;
};

} // namespace

class TstWindowClose : public QObject {
    Q_OBJECT

    HeldSettings m_settings;
    std::unique_ptr<QSharedMemory> m_segment;
    QStringList m_keyFiles;

    // The main window and a sub window sharing the window-id segment, which
    // names the main window, as at start-up.
    QPair<MwVellox*, MwVellox*> makePair(int restore)
    {
        VlxSetting::updataKeyValueFromNumSets(RESTORE_KEY, restore);
        MwVellox* main = makeWindow(true);
        MwVellox* sub = makeWindow(false);
        for (MwVellox* window : {main, sub})
            window->setShareMem(m_segment.get());
        const quint64 id = main->winId();
        m_segment->lock();
        memcpy(m_segment->data(), &id, sizeof(id));
        m_segment->unlock();
        return {main, sub};
    }

    static void resetStored()
    {
        QByteArray none("none");
        VlxSetting::updataKeyByteArrayValue(POS_KEY, none);
        VlxSetting::updataKeyByteArrayValue(WINSTATUS_KEY, none);
        VlxSetting::updataKeyValueFromDelaySets(LASTDIR_KEY, "none");
        VlxSetting::updataKeyValueFromNumSets(STATUS_KEY, 0);
    }

private slots:
    void initTestCase()
    {
        VlxSetting::updataKeyValueFromNumSets(AUTOSAVE_KEY, 0);
        // System V keys come from ftok() over a key file's inode number, so a
        // key can meet a segment another test holds. Each try makes its key
        // file first and keeps it until the end, so that the next try cannot
        // get the same inode back.
        for (int attempt = 0; attempt < 16; ++attempt) {
            m_segment.reset(new QSharedMemory(
                QString("winclose-%1-%2").arg(QCoreApplication::applicationPid()).arg(attempt)));
            QFile keyFile(m_segment->nativeKey());
            QVERIFY(keyFile.open(QIODevice::WriteOnly));
            m_keyFiles << keyFile.fileName();
            if (m_segment->create(32) || m_segment->error() != QSharedMemory::AlreadyExists)
                break;
        }
        QVERIFY2(m_segment->isAttached(), qPrintable(m_segment->errorString()));
        QDir::setCurrent(QDir::tempPath());
    }

    void cleanupTestCase()
    {
        m_segment.reset();
        for (const QString& path : m_keyFiles)
            QFile::remove(path);
    }

    void init()
    {
        resetStored();
        MwVellox::s_lastOpenDirPath.clear();
        QDir(getGlboalTempSaveDir()).removeRecursively();
    }

    void cleanup() { deleteWindows(); }

    void closeOneOfTwo_data()
    {
        QTest::addColumn<bool>("closeMain");
        QTest::newRow("sub window") << false;
        QTest::newRow("main window, sub window hidden") << true;
    }

    // File > Exit closes one window of two; the one left holds or takes the
    // main-window role and is named in the segment. Only a main window stores
    // its geometry, and only the last window writes the session (without a
    // question) and the clean exit.
    void closeOneOfTwo()
    {
        QFETCH(bool, closeMain);
        auto [main, sub] = makePair(1);
        addModified(main, "main text\n");
        addModified(sub, "sub text\n");
        MwVellox* closing = closeMain ? main : sub;
        MwVellox* staying = closeMain ? sub : main;
        if (closeMain)
            sub->hide();
        handleQueued(); // the layout settles first
        const QByteArray geometry = closing->saveGeometry();
        const QByteArray state = closing->saveState(0);
        MwVellox::s_lastOpenDirPath = "/srv/last";
        QPointer<MwVellox> closed(closing);

        {
            // Others stay open: nothing is kept for the next start, so it asks.
            Answers answers({"No"});
            trigger(closing, "actionExit");
            QCOMPARE(answers.answered(), 1);
        }
        QTRY_VERIFY(!closed);
        QCOMPARE(*MwVellox::s_velloxInstances, QList<MwVellox*>{staying});
        QVERIFY(staying->isVisible());
        QCOMPARE(segmentId(*m_segment), quint64(staying->winId()));
        QCOMPARE(VlxSetting::getKeyByteArrayValue(POS_KEY), closeMain ? geometry : QByteArray("none"));
        QCOMPARE(VlxSetting::getKeyByteArrayValue(WINSTATUS_KEY), closeMain ? state : QByteArray("none"));
        QCOMPARE(VlxSetting::getKeyValueFromDelaySets(LASTDIR_KEY), QString(closeMain ? "/srv/last" : "none"));
        QCOMPARE(VlxSetting::getKeyValueFromNumSets(STATUS_KEY), 0);
        std::unique_ptr<QSettings> list(getTempIniQSetting());
        QVERIFY(list->childKeys().isEmpty());

        // The window left is the main window now, however it started.
        resetStored();
        const QString name = getFilePathProperty(viewAt(staying, 0));
        const QByteArray stayingGeometry = staying->saveGeometry();
        {
            Answers none({});
            QVERIFY(staying->close());
            QVERIFY(!none.unexpected());
        }
        QCOMPARE(VlxSetting::getKeyByteArrayValue(POS_KEY), stayingGeometry);
        QCOMPARE(VlxSetting::getKeyValueFromNumSets(STATUS_KEY), 1);
        list.reset(getTempIniQSetting());
        QCOMPARE(list->childKeys(), QStringList{"0"});
        QVERIFY2(list->value("0").toString().startsWith(name + "|"), qPrintable(list->value("0").toString()));
    }

    void quitAll_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<bool>("subStays");
        QTest::addColumn<bool>("mainStays");
        // The sub window is asked first, then the main window's documents
        // from the last tab.
        QTest::newRow("Cancel in the main window") << QStringList{"No", "No", "Cancel"} << false << true;
        QTest::newRow("Cancel in the sub window") << QStringList{"Cancel", "No", "No"} << true << false;
    }

    // File > quit asks every window, the last first; one that refuses keeps
    // every document as it was, even one answered No before the Cancel, and
    // the others close anyway.
    void quitAll()
    {
        QFETCH(QStringList, answers);
        QFETCH(bool, subStays);
        QFETCH(bool, mainStays);
        auto [main, sub] = makePair(0);
        addModified(main, "main one\n");
        addModified(main, "main two\n");
        addModified(sub, "sub one\n");
        QPointer<MwVellox> mainGuard(main);
        QPointer<MwVellox> subGuard(sub);

        {
            Answers chain(answers);
            trigger(main, "actionquit");
            QCOMPARE(chain.answered(), answers.size());
            QTRY_COMPARE(bool(subGuard), subStays);
            QTRY_COMPARE(bool(mainGuard), mainStays);
            QVERIFY(!chain.unexpected());
        }
        MwVellox* left = mainStays ? main : sub;
        QCOMPARE(*MwVellox::s_velloxInstances, QList<MwVellox*>{left});
        QCOMPARE(texts(left), mainStays ? QStringList({"main one\n", "main two\n"}) : QStringList{"sub one\n"});
        for (int i = 0; i < tabsOf(left)->count(); ++i)
            QVERIFY(getTextChangeProperty(viewAt(left, i)));
        QCOMPARE(segmentId(*m_segment), quint64(left->winId()));
        QCOMPARE(VlxSetting::getKeyValueFromNumSets(STATUS_KEY), 0);
    }

    void refusedClose_data()
    {
        QTest::addColumn<bool>("busy");
        QTest::addColumn<QStringList>("answers");
        QTest::newRow("plug-in busy") << true << QStringList{"OK"};
        QTest::newRow("Cancel in the second question") << false << QStringList{"No", "Cancel"};
    }

    // A refused close changes nothing: documents, docks, tool windows, the
    // autosave timer and the stored settings stay as they were.
    void refusedClose()
    {
        QFETCH(bool, busy);
        QFETCH(QStringList, answers);
        VlxSetting::updataKeyValueFromNumSets(RESTORE_KEY, 0);
        MwVellox* window = makeWindow(true);
        addModified(window, "first\n");
        addModified(window, "second\n");
        window->initFileListDockWin();
        auto* dock = window->findChild<QDockWidget*>();
        QVERIFY(dock && dock->isVisible());
        window->slot_columnBlockEdit();
        QPointer<ColumnEdit> column = window->findChild<ColumnEdit*>();
        QVERIFY(column && column->isVisible());
        window->slot_autoSaveFile(true);
        window->setFunBitStatus(FUN_PLUGIN_BUSY, busy);

        {
            Answers chain(answers);
            QVERIFY(!window->close());
            QCOMPARE(chain.answered(), answers.size());
            QVERIFY(!chain.unexpected());
            if (busy)
                QVERIFY2(chain.text(0).contains("The Tarnis script is still running"), qPrintable(chain.text(0)));
        }
        handleQueued();
        QCOMPARE(texts(window), QStringList({"first\n", "second\n"}));
        QVERIFY(getTextChangeProperty(viewAt(window, 0)) && getTextChangeProperty(viewAt(window, 1)));
        QVERIFY(MwVellox::s_velloxInstances->contains(window));
        QCOMPARE(window->findChild<QDockWidget*>(), dock);
        QVERIFY(dock->isVisible());
        QVERIFY(column->isVisible());
        QVERIFY(autoSaveRuns(window));
        QCOMPARE(VlxSetting::getKeyValueFromNumSets(STATUS_KEY), 0);
        QCOMPARE(VlxSetting::getKeyByteArrayValue(POS_KEY), QByteArray("none"));

        // Once free and answered, the same close goes through.
        window->setFunBitStatus(FUN_PLUGIN_BUSY, false);
        QPointer<MwVellox> guard(window);
        Answers chain({"Do not save all"});
        QVERIFY(window->close());
        QTRY_VERIFY(!guard);
        QVERIFY(!column);
        QCOMPARE(VlxSetting::getKeyValueFromNumSets(SHOWFILELIST_KEY), 1);
        QCOMPARE(VlxSetting::getKeyValueFromNumSets(STATUS_KEY), 1);
    }

    // Esc in a tool window closes that one; Esc in an editing view closes the
    // column editor and the most recent visible tracked window, none while
    // that one is working, and reaches earlier ones once later ones are gone.
    void escape()
    {
        MwVellox* window = makeWindow(true);
        window->slot_actionNewFile_toggle(false);
        ScintillaEditView* editor = viewAt(window, 0);
        QList<QPointer<QWidget>> tools;
        for (int i = 0; i < 3; ++i) {
            auto* tool = new QWidget(window, Qt::Window);
            tool->setAttribute(Qt::WA_DeleteOnClose);
            new QLineEdit(tool);
            window->registerEscKeyShort(tool, true);
            tool->show();
            tools << tool;
        }
        auto visible = [&tools] {
            QList<bool> shown;
            for (const QPointer<QWidget>& tool : tools)
                shown << bool(tool && tool->isVisible());
            return shown;
        };
        // Keys go where the focus is, as a user's do.
        auto activate = [](QWidget* w, QWidget* focus) {
            QApplication::setActiveWindow(w);
            focus->setFocus();
            return QApplication::activeWindow() == w && focus->hasFocus();
        };
        auto* field = tools[1]->findChild<QLineEdit*>();
        QVERIFY(activate(tools[1], field));
        QTest::keyClick(field, Qt::Key_Escape);
        QCOMPARE(visible(), QList<bool>({true, false, true}));

        window->slot_columnBlockEdit();
        QPointer<ColumnEdit> column = window->findChild<ColumnEdit*>();
        tools[2]->setProperty("working", 1);
        QVERIFY(activate(window, editor));
        QTest::keyClick(editor, Qt::Key_Escape);
        QVERIFY(!column || !column->isVisible());
        QCOMPARE(visible(), QList<bool>({true, false, true}));

        tools[2]->setProperty("working", 0);
        QTest::keyClick(editor, Qt::Key_Escape);
        QCOMPARE(visible(), QList<bool>({true, false, false}));
        QTest::keyClick(editor, Qt::Key_Escape);
        QCOMPARE(visible(), QList<bool>({false, false, false}));
        QTRY_VERIFY(!tools[0] && !tools[1] && !tools[2]);
        QTest::keyClick(editor, Qt::Key_Escape);
        // The editor has its focus back once the windows are gone.
        QTRY_COMPARE(QApplication::focusWidget(), editor);
    }

    // Esc while a popup of a tool window is open is the popup's: it closes
    // the popup alone, and the next Esc closes the window.
    void escapeClosesPopupFirst_data()
    {
        QTest::addColumn<QString>("popup");
        QTest::newRow("combo list") << "combo";
        QTest::newRow("menu") << "menu";
        QTest::newRow("completer") << "completer";
    }

    void escapeClosesPopupFirst()
    {
        QFETCH(QString, popup);
        MwVellox* window = makeWindow(true);
        QPointer<QWidget> tool = new QWidget(window, Qt::Window);
        tool->setAttribute(Qt::WA_DeleteOnClose);
        auto* layout = new QVBoxLayout(tool);
        auto* combo = new QComboBox(tool);
        combo->addItems({"one", "two", "three"});
        auto* edit = new QLineEdit(tool);
        edit->setCompleter(new QCompleter(QStringList{"alpha", "alpine"}, edit));
        layout->addWidget(combo);
        layout->addWidget(edit);
        auto* menu = new QMenu(tool);
        menu->addAction("entry");
        window->registerEscKeyShort(tool, true);
        tool->show();
        QApplication::setActiveWindow(tool);

        if (popup == "combo") {
            combo->setFocus();
            combo->showPopup();
        } else if (popup == "menu") {
            menu->popup(tool->mapToGlobal(QPoint(10, 10)));
        } else {
            edit->setFocus();
            QTest::keyClicks(edit, "al");
        }
        QTRY_VERIFY(QApplication::activePopupWidget());
        QPointer<QWidget> open = QApplication::activePopupWidget();
        // A key goes to the popup while it is open, as a user's does.
        QTest::keyClick(open->focusWidget() ? open->focusWidget() : open.data(), Qt::Key_Escape);
        QTRY_VERIFY(!open || !open->isVisible());
        QVERIFY(!QApplication::activePopupWidget());
        QVERIFY(tool && tool->isVisible());

        QApplication::setActiveWindow(tool);
        QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == tool);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!tool);
    }
};

QTEST_MAIN(TstWindowClose)
#include "tst_windowclose.moc"
