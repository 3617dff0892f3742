// Closing documents: the answers of the save question for file and untitled
// documents in a single close and in Close All, a failed save that keeps the
// tab and the window, the window close path, and the clean-up of the copies
// a document leaves.
#include "app/settingkeys.h"
#include "app/vlxhelpers.h"
#include "app/vlxsetting.h"
#include "editor/docproperties.h"
#include "editor/scintillaeditview.h"
#include "files/tempfolder.h"
#include "testfiles.h"
#include "testsupport.h"
#include "testwindows.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QTimer>
#include <QtTest>

using namespace testsupport;

namespace {

// Closes the next modal dialog from its title bar.
class TitleBarClose {
public:
    explicit TitleBarClose(std::function<void(QWidget*)> before = {})
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this, before] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                m_timer.stop();
                m_closed = true;
                if (before)
                    before(modal);
                modal->close();
            }
        });
        m_timer.start();
    }
    bool closed() const { return m_closed; }

private:
    QTimer m_timer;
    bool m_closed = false;
};

// Answers the coming dialogs one after the other, each step armed when the
// one before it is answered; a dialog after the last step is closed from its
// title bar (a Cancel) and counts as unexpected.
class AnswerChain {
public:
    // A button text, or "title bar".
    void add(const QString& button, std::function<void(QWidget*)> before = {})
    {
        m_steps.append({button, std::move(before)});
    }
    void start() { arm(0); }
    int answered() const { return m_answered; }
    int steps() const { return m_steps.size(); }
    bool unexpected() const { return m_sentinel && m_sentinel->closed(); }

private:
    struct Step {
        QString button;
        std::function<void(QWidget*)> before;
    };

    void arm(int i)
    {
        if (i == m_steps.size()) {
            m_sentinel.reset(new TitleBarClose);
            return;
        }
        const Step step = m_steps[i];
        auto next = [this, i, step](QWidget* modal) {
            if (step.before)
                step.before(modal);
            ++m_answered;
            arm(i + 1);
        };
        if (step.button == "title bar")
            m_closers.emplace_back(new TitleBarClose(next));
        else
            m_answers.emplace_back(new ModalAnswer(step.button, next));
    }

    QList<Step> m_steps;
    std::vector<std::unique_ptr<ModalAnswer>> m_answers;
    std::vector<std::unique_ptr<TitleBarClose>> m_closers;
    std::unique_ptr<TitleBarClose> m_sentinel;
    int m_answered = 0;
};

} // namespace

class TstClose : public QObject {
    Q_OBJECT

    HeldSettings m_settings;
    TestFiles m_files;
    int m_serial = 0;

private slots:
    void initTestCase()
    {
        // The window close asks about every document only without the session.
        VlxSetting::updataKeyValueFromNumSets(RESTORE_KEY, 0);
        QVERIFY(m_files.isValid());
        // Untitled names are relative: their would-be copies land here.
        QDir::setCurrent(m_files.folder());
    }

    void cleanup()
    {
        deleteWindows();
    }

    void answers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("untitled");
        QTest::addColumn<bool>("closeAll");
        for (const char* answer : {"Yes", "No", "Cancel", "title bar", "Do not save all"})
            for (bool untitled : {false, true})
                for (bool closeAll : {false, true})
                    QTest::addRow("%s, %s, %s", answer, untitled ? "untitled" : "file",
                                  closeAll ? "Close All" : "close tab")
                        << QString(answer) << untitled << closeAll;
    }

    // Two modified documents; the close goes from the last tab to the first.
    void answers()
    {
        QFETCH(QString, answer);
        QFETCH(bool, untitled);
        QFETCH(bool, closeAll);
        const int serial = ++m_serial;
        MwVellox* window = makeWindow(true);
        DraggableTabWidget* tabs = tabsOf(window);
        QStringList files;
        for (int i = 0; i < 2; ++i) {
            if (untitled) {
                window->slot_actionNewFile_toggle(false);
            } else {
                files << m_files.make(QString("doc-%1-%2.txt").arg(serial).arg(i), "old\n");
                QVERIFY(window->openFile(files.last(), -1, -1, -1));
            }
            viewAt(window, i)->setText(QString("new %1\n").arg(i));
        }
        QCOMPARE(tabs->count(), 2);
        QPointer<QWidget> first = tabs->widget(0);
        QPointer<QWidget> second = tabs->widget(1);

        const bool saves = answer == "Yes";
        const bool closes = answer == "Yes" || answer == "No" || answer == "Do not save all";
        // Yes and No are asked for every document Close All reaches; Cancel,
        // the title bar and "Do not save all" end the asking.
        const int asked = closeAll && (answer == "Yes" || answer == "No") ? 2 : 1;
        QStringList chosen;
        auto chain = std::make_unique<AnswerChain>();
        for (int i = 0; i < asked; ++i) {
            chain->add(answer);
            if (saves && untitled) {
                chosen << m_files.path(QString("named-%1-%2.txt").arg(serial).arg(i));
                const QString path = chosen.last();
                chain->add("Save", [path](QWidget* d) { static_cast<QFileDialog*>(d)->selectFile(path); });
            }
        }
        chain->start();
        if (closeAll)
            window->slot_closeAllFile(false);
        else
            window->slot_tabClose(1);
        QCOMPARE(chain->answered(), chain->steps());
        handleQueued();
        QVERIFY(!chain->unexpected());

        const int closed = !closes ? 0 : closeAll ? 2 : 1;
        const bool firstOpen = tabs->indexOf(first) != -1;
        QCOMPARE(tabs->indexOf(second) != -1, closed == 0);
        QCOMPARE(firstOpen, closed < 2);
        if (closed == 0) {
            QCOMPARE(tabs->currentWidget(), second.data());
            QCOMPARE(getTextChangeProperty(second), true);
        }
        // What reached the disk: the last tab is closed first.
        for (int i = 0; i < closed; ++i) {
            const QString text = QString("new %1\n").arg(1 - i);
            if (!untitled)
                QCOMPARE(QString::fromUtf8(readBytes(files[1 - i])), saves ? text : QString("old\n"));
            else if (saves)
                QCOMPARE(QString::fromUtf8(readBytes(chosen[i])), text);
        }
        if (!untitled && !saves)
            for (const QString& file : files)
                QCOMPARE(readBytes(file), QByteArray("old\n"));

        // "Do not save all" lasted for that close only: the next one asks again.
        if (answer == "Do not save all" && firstOpen) {
            chain.reset();
            ModalAnswer no("No");
            // As the closes of other commands do, outside any close operation.
            window->tabClose(first, -1, true, false, false, nullptr, false);
            QVERIFY(no.answered());
        }
    }

    // A save that fails at close keeps the tab, stops Close All and keeps
    // the window open.
    void failedSaveKeepsDocument()
    {
        const QString other = m_files.make("kept-other.txt", "other\n");
        const QString path = m_files.make("kept.txt", "old\n");
        QVERIFY(QDir().mkdir(getSwapFilePath(path)));
        MwVellox* window = makeWindow(true);
        QVERIFY(window->openFile(other, -1, -1, -1));
        QVERIFY(window->openFile(path, -1, -1, -1));
        viewAt(window, 0)->setText("other edited\n");
        viewAt(window, 1)->setText("new\n");
        DraggableTabWidget* tabs = tabsOf(window);

        for (bool closeWindow : {false, true}) {
            AnswerChain chain;
            chain.add("Yes");
            chain.add("No"); // to writing the file without its swap file
            chain.start();
            if (closeWindow)
                QVERIFY(!window->close());
            else
                window->slot_closeAllFile(false);
            QCOMPARE(chain.answered(), 2);
            handleQueued();
            QVERIFY(!chain.unexpected());
            QCOMPARE(tabs->count(), 2);
            QCOMPARE(getTextChangeProperty(viewAt(window, 1)), true);
            QCOMPARE(readBytes(path), QByteArray("old\n"));
        }
        QVERIFY(MwVellox::s_velloxInstances->contains(window));
    }

    // Closing the window asks about every document; Cancel keeps it open,
    // No lets it close.
    void windowClose()
    {
        MwVellox* window = makeWindow(true);
        window->slot_actionNewFile_toggle(false);
        viewAt(window, 0)->setText("unsaved\n");
        QPointer<MwVellox> guard(window);
        {
            ModalAnswer cancel("Cancel");
            QVERIFY(!window->close());
            QVERIFY(cancel.answered());
        }
        QCOMPARE(tabsOf(window)->count(), 1);
        {
            ModalAnswer no("No");
            QVERIFY(window->close());
            QVERIFY(no.answered());
        }
        QTRY_VERIFY(!guard);
    }

    // An unchanged document closes without a question and takes its swap
    // file and its copies in the temporary folder with it; an untitled name
    // is no path and touches nothing.
    void copiesRemoved()
    {
        const QString path = m_files.make("Copies Doc.txt", "text\n");
        MwVellox* window = makeWindow(true);
        QVERIFY(window->openFile(path, -1, -1, -1));
        window->slot_actionNewFile_toggle(false);
        const QString folder = getGlboalTempSaveDir();
        QVERIFY(QDir().mkpath(folder));
        const QStringList copies = {getSwapFilePath(path), folder + "/" + getDirtyTempFileName(path, 0),
                                    folder + "/tmp_" + getDirtyTempFileName(path, 1)};
        const QString untitledSwap = getSwapFilePath(getFilePathProperty(viewAt(window, 1)));
        for (const QString& copy : copies + QStringList{untitledSwap})
            QVERIFY(writeBytes(copy, "copy\n"));

        window->slot_tabClose(1);
        QVERIFY(QFileInfo::exists(untitledSwap));
        window->slot_tabClose(0);
        for (const QString& copy : copies)
            QVERIFY2(!QFileInfo::exists(copy), qPrintable(copy));
        QTRY_COMPARE(tabsOf(window)->count(), 1); // a new untitled document
    }

    void closeTxtTypeEdit_data()
    {
        QTest::addColumn<bool>("modified");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("result");
        QTest::newRow("unchanged") << false << QString() << 0;
        QTest::newRow("No") << true << "No" << 0;
        QTest::newRow("Cancel") << true << "Cancel" << 2;
        QTest::newRow("title bar") << true << "title bar" << 2;
    }

    void closeTxtTypeEdit()
    {
        QFETCH(bool, modified);
        QFETCH(QString, answer);
        QFETCH(int, result);
        ScintillaEditView* view = FileManager::getInstance()->newEmptyDocument(0);
        setFilePathProperty(view, m_files.path("split.txt"));
        view->setProperty("newfile", -1);
        setTextChangeProperty(view, modified);
        AnswerChain chain;
        if (!answer.isEmpty())
            chain.add(answer);
        chain.start();
        QCOMPARE(MwVellox::closeTxtTypeEdit(view, nullptr), result);
        QCOMPARE(chain.answered(), chain.steps());
        QVERIFY(!QFileInfo::exists(m_files.path("split.txt")));
        delete view;
    }
};

QTEST_MAIN(TstClose)
#include "tst_close.moc"
