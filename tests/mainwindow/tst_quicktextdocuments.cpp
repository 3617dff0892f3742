// Quick-text documents in the main window: the save on close, which replaces
// the file only once the new content is complete and otherwise keeps the tab
// with its edits; the move of a text document into quick text; the reload.
#include "testfiles.h"
#include "testsupport.h"
#include "testwindows.h"

#include "app/vlxsetting.h"
#include "bigfile/coreeditmode.h"
#include "bigfile/coreeditview.h"
#include "editor/docproperties.h"
#include "editor/scintillaeditview.h"
#include "files/bigfilewriter.h"

#include <QFileDialog>
#include <QProcess>
#include <QReadWriteLock>
#include <QThread>
#include <QtTest>

#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace testsupport;

namespace {

const char kChildEnv[] = "PARIVEX_QUICK_FSIZE_CHILD";

// Lines enough for several 256 KiB blocks.
QByteArray content(int lines = 40000)
{
    QByteArray out;
    for (int i = 0; i < lines; ++i)
        out += "line " + QByteArray::number(i) + " of the quick text document\n";
    return out;
}

mode_t modeOf(const QString& path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

} // namespace

class TstQuickTextDocuments : public QObject {
    Q_OBJECT
    TestFiles m_files;

    // A window with the file open in quick text and one edit in its first block.
    CoreEditView* openEdited(MwVellox*& window, const QString& path, const QString& edit = "EDIT ")
    {
        window = makeWindow(true);
        window->resize(1000, 700);
        window->show();
        if (!window->openTextWithSelf(path, CODE_DETECT, -1))
            return nullptr;
        auto* view = qobject_cast<CoreEditView*>(tabsOf(window)->currentWidget());
        handleQueued();
        view->setCursorPositionInBlock(0, 0);
        view->addLargeTextAtCorrentPos(edit);
        handleQueued();
        return view;
    }

    // The file as it was, the tab with its edits and its modified mark.
    void checkKept(MwVellox* window, CoreEditView* view, const QString& path, const QByteArray& old)
    {
        QCOMPARE(readBytes(path), old);
        QVERIFY(tabsOf(window)->indexOf(view) >= 0);
        QVERIFY(view->getModel() && view->getModel()->modified);
        QVERIFY(getTextChangeProperty(view));
        QVERIFY(!QFileInfo::exists(BigFileWriter::newFilePathFor(QFileInfo(path).canonicalFilePath()))
                || QFileInfo(BigFileWriter::newFilePathFor(path)).isDir());
    }

private slots:
    void initTestCase()
    {
        VlxSetting::init();
        QVERIFY(m_files.isValid());
    }
    void cleanupTestCase() { VlxSetting::close(); }
    void cleanup() { deleteWindows(); }

    // Save writes exactly the document; a link stays a link, the mode stays.
    void saveThroughALink()
    {
        QDir().mkpath(m_files.path("real"));
        const QByteArray old = content();
        const QString target = m_files.make("real/linked.txt", old);
        ::chmod(QFile::encodeName(target).constData(), 0640);
        const QString link = m_files.path("link.txt");
        QVERIFY(QFile::link(target, link));
        MwVellox* window = nullptr;
        CoreEditView* view = openEdited(window, link);
        QVERIFY(view);
        ModalAnswers answers{{"Save", {}}};
        QVERIFY(window->closeFileByEditWidget(view));
        QVERIFY(answers.allAnswered());
        QCOMPARE(readBytes(link), "EDIT " + old);
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(modeOf(target), mode_t(0640));
        QVERIFY(!QFileInfo::exists(BigFileWriter::newFilePathFor(target)));
    }

    // Save As onto the document's own file is a Save.
    void saveAsOntoItself()
    {
        const QByteArray old = content();
        const QString path = m_files.make("self.txt", old);
        ::chmod(QFile::encodeName(path).constData(), 0604);
        MwVellox* window = nullptr;
        CoreEditView* view = openEdited(window, path);
        QVERIFY(view);
        ModalAnswers answers{{"Save As ...", {}}, {"Save", nameInFileDialog(path)}, {"Yes", {}}};
        QVERIFY(window->closeFileByEditWidget(view));
        QVERIFY(answers.allAnswered());
        QCOMPARE(readBytes(path), "EDIT " + old);
        QCOMPARE(modeOf(path), mode_t(0604));
    }

    // Drop leaves the file as it was.
    void dropWritesNothing()
    {
        const QByteArray old = content(100);
        const QString path = m_files.make("drop.txt", old);
        MwVellox* window = nullptr;
        CoreEditView* view = openEdited(window, path);
        ModalAnswers answers{{"Drop", {}}};
        QVERIFY(window->closeFileByEditWidget(view));
        QCOMPARE(readBytes(path), old);
    }

    // Whatever stops the save, the file stays as it was and the tab keeps its edits.
    void saveFails_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder at the new file's path") << "folder" << "is in the way";
        QTest::newRow("full disk") << "tmpfs" << "no room";
        QTest::newRow("block that will not load") << "block" << "could not be read";
        QTest::newRow("cancel") << "cancel" << "Are you sure to cancel?";
        QTest::newRow("no write permission") << "readonly" << "You may not write";
        QTest::newRow("changed on disk") << "changed" << "changed on disk";
    }
    void saveFails()
    {
        QFETCH(QString, fault);
        QFETCH(QString, reason);
        PermissionsBind permissions;
        if (fault == "readonly" && !permissions.bound())
            QSKIP("permissions cannot be made to bind root here");
        QString folder = m_files.folder();
        // Long enough a save for the Cancel to come in the middle.
        QByteArray old = content(fault == "cancel" ? 600000 : 40000);
        std::unique_ptr<TinyTmpfs> disk;
        if (fault == "tmpfs") {
            disk = std::make_unique<TinyTmpfs>(m_files.path("tmpfs"), 1500);
            if (disk->path().isEmpty())
                QSKIP("no tmpfs can be mounted here");
            folder = disk->path();
        }
        const QString path = folder + "/" + fault + ".txt";
        QVERIFY(writeBytes(path, old));
        MwVellox* window = nullptr;
        CoreEditView* view = openEdited(window, path);
        QVERIFY(view);
        CoreEditMode* model = view->getModel();

        QList<ModalAnswers::Step> steps{{"Save", {}}};
        std::unique_ptr<QThread> holder;
        if (fault == "folder") {
            QVERIFY(QDir().mkpath(BigFileWriter::newFilePathFor(path) + "/inner"));
            steps << ModalAnswers::Step{"OK", {}};
        } else if (fault == "tmpfs") {
            steps << ModalAnswers::Step{"OK", {}};
        } else if (fault == "block") {
            // Every block is written anew in another encoding; one of them
            // cannot be decoded while another thread holds the model.
            window->transDocToEncord(UTF8_BOM);
            QReadWriteLock* lock = model->lock;
            holder.reset(QThread::create([lock] {
                lock->lockForWrite();
                QThread::msleep(2500);
                lock->unlock();
            }));
            holder->start();
            QThread::msleep(50);
            steps << ModalAnswers::Step{"OK", {}};
        } else if (fault == "cancel") {
            window->transDocToEncord(UTF8_BOM);
            steps << ModalAnswers::Step{"Cancel", {}} << ModalAnswers::Step{"Yes", {}};
        } else if (fault == "readonly") {
            ::chmod(QFile::encodeName(path).constData(), 0444);
            steps << ModalAnswers::Step{"Cancel", {}};
        } else {
            old = content(10);
            QVERIFY(replaceBytes(path, old));
            steps << ModalAnswers::Step{"Cancel", {}};
        }
        ModalAnswers answers(steps);
        QVERIFY(!window->closeFileByEditWidget(view));
        if (holder)
            holder->wait();
        QVERIFY2(answers.allAnswered(), qPrintable(answers.seenText()));
        QVERIFY2(answers.seenText().contains(reason), qPrintable(answers.seenText()));
        checkKept(window, view, path, old);
        ::chmod(QFile::encodeName(path).constData(), 0644);
        QDir(BigFileWriter::newFilePathFor(path)).removeRecursively();

        // The window does not close over the kept edits either.
        if (fault == "folder" || fault == "readonly" || fault == "changed")
            return;
        ModalAnswers drop{{"Drop", {}}};
        QVERIFY(window->close());
    }

    // The same save in a child process whose files may not grow past 64 KiB.
    void fileSizeLimit()
    {
        const QByteArray child = qgetenv(kChildEnv);
        if (child.isEmpty()) {
            const QByteArray old = content(4000);
            const QString path = m_files.make("limited.txt", old);
            QProcess process;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(kChildEnv, path);
            process.setProcessEnvironment(env);
            process.setProcessChannelMode(QProcess::MergedChannels);
            process.start(QCoreApplication::applicationFilePath(), {"fileSizeLimit"});
            QVERIFY(process.waitForFinished(120000));
            QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
                     process.readAll().constData());
            QCOMPARE(readBytes(path), old);
            return;
        }
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = {64 * 1024, RLIM_INFINITY};
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &limit) == 0);
        const QString path = QString::fromLocal8Bit(child);
        const QByteArray old = readBytes(path);
        MwVellox* window = nullptr;
        CoreEditView* view = openEdited(window, path);
        QVERIFY(view);
        ModalAnswers answers{{"Save", {}}, {"OK", {}}};
        QVERIFY(!window->closeFileByEditWidget(view));
        QVERIFY(answers.allAnswered());
        QVERIFY2(answers.seenText().contains("no room"), qPrintable(answers.seenText()));
        checkKept(window, view, path, old);
    }

    // A text document that got lines too long for the editor goes to quick
    // text at its place: after the close question for a file, after a save
    // (or not at all) for an untitled document.
    void reopenInQuickText_data()
    {
        QTest::addColumn<bool>("untitled");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<bool>("quick");
        QTest::newRow("modified file, not saved") << false << QStringList{"No"} << true;
        QTest::newRow("untitled, answered No") << true << QStringList{"No"} << false;
        QTest::newRow("untitled, Yes and then Cancel") << true << QStringList{"Yes", "Cancel"} << false;
    }
    void reopenInQuickText()
    {
        QFETCH(bool, untitled);
        QFETCH(QStringList, answers);
        QFETCH(bool, quick);
        MwVellox* window = makeWindow(true);
        window->show();
        const QByteArray old = "short line\nanother\n";
        const QString first = m_files.make("first.txt", "first\n");
        const QString path = m_files.make("long.txt", old);
        QVERIFY(window->openFile(first, -1, -1, -1));
        if (untitled)
            window->slot_actionNewFile_toggle(false);
        else
            QVERIFY(window->openFile(path, -1, -1, -1));
        DraggableTabWidget* tabs = tabsOf(window);
        const int index = tabs->currentIndex();
        auto* editor = qobject_cast<ScintillaEditView*>(tabs->currentWidget());
        QVERIFY(editor);
        const QString text = QString(3 * 1024 * 1024, 'x') + "\n";

        QList<ModalAnswers::Step> steps;
        for (const QString& a : answers)
            steps << ModalAnswers::Step{a, {}};
        ModalAnswers given(steps);
        editor->setText(text);
        QVERIFY(waitFor([&] { return given.allAnswered(); }));
        handleQueued();
        QWidget* page = tabs->widget(index);
        if (quick) {
            QCOMPARE(getDocTypeProperty(page), int(QUICK_TEXT_TYPE));
            auto* view = qobject_cast<CoreEditView*>(page);
            QCOMPARE(view->getModel()->fileSize(), qint64(old.size()));
            QCOMPARE(getFilePathProperty(page), path);
        } else {
            QCOMPARE(page, static_cast<QWidget*>(editor));
            QCOMPARE(editor->text(), text);
            QVERIFY(getTextChangeProperty(editor));
        }
    }

    // Reload asks first over edits; it drops them and their undo only when told.
    void reloadAsksFirst()
    {
        const QByteArray old = content(2000);
        const QString path = m_files.make("reload.txt", old);
        MwVellox* window = nullptr;
        CoreEditView* view = openEdited(window, path);
        QVERIFY(view && view->canUndo());
        {
            ModalAnswers no{{"No", {}}};
            window->slot_reopenFile();
            QVERIFY(no.allAnswered());
        }
        QVERIFY(view->getModel()->modified && view->canUndo());
        {
            ModalAnswers yes{{"Yes", {}}};
            QVERIFY(window->reloadTextFileWithCode(GBK));
            QVERIFY(yes.allAnswered());
        }
        QVERIFY(!view->getModel()->modified && !view->canUndo());
        QVERIFY(!getTextChangeProperty(view));
        QCOMPARE(view->getModel()->code, GBK);
        QCOMPARE(getCodeTypeProperty(view), int(GBK));

        // A reload that cannot read the file closes the tab and says why.
        QVERIFY(QFile::remove(path));
        ModalAnswers ok{{"OK", {}}};
        window->slot_reopenFile();
        QVERIFY(ok.allAnswered());
        QVERIFY(ok.seenText().contains(path));
        QCOMPARE(window->findFileIsOpenAtVellox(path), -1);
    }
};

QTEST_MAIN(TstQuickTextDocuments)
#include "tst_quicktextdocuments.moc"
