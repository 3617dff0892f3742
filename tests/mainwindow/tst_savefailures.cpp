// Saves that cannot complete: something else at the swap path, a read-only
// folder, a full disk. After each the file is byte-identical to before (or
// the swap file holds the complete new text), the edits are still in the
// editor and the tab is marked modified.
#include "app/vlxhelpers.h"
#include "app/vlxsetting.h"
#include "editor/docproperties.h"
#include "editor/scintillaeditview.h"
#include "testfiles.h"
#include "testsupport.h"
#include "testwindows.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QtTest>

#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace testsupport;

namespace {

const char kChildEnv[] = "PARIVEX_FSIZE_CHILD";
constexpr rlim_t kFileSizeLimit = 64 * 1024;

QByteArray oldContent()
{
    return QByteArray("the old content of the file\n").repeated(8);
}

// A new text of the given size, all ASCII so bytes and characters agree.
QString newText(int bytes)
{
    QString line = "an edited line of the new text\n";
    QString text;
    while (text.size() < bytes)
        text += line;
    return text.left(bytes);
}

bool showsModifiedIcon(MwVellox* window, int tab)
{
    const QIcon shown = tabsOf(window)->tabIcon(tab);
    return shown.pixmap(16).toImage() == QIcon(":/vellox/needsave.png").pixmap(16).toImage();
}

// Opens path, replaces its text and saves it with the questions answered in
// order; the document must end as it began, modified with the new text.
void failToSave(const QString& path, const QString& text, const QStringList& answers, const QString& reason)
{
    MwVellox* window = makeWindow(true);
    QVERIFY(window->openFile(path, -1, -1, -1));
    auto* view = qobject_cast<ScintillaEditView*>(tabsOf(window)->currentWidget());
    const qint64 stamp = getFileLastChangeTimeProperty(view);
    view->setText(text);

    // The boxes come one after the other and have different buttons.
    QList<std::shared_ptr<ModalAnswer>> boxes;
    for (const QString& answer : answers)
        boxes << std::make_shared<ModalAnswer>(answer);
    window->slot_actionSaveFile_toggle(false);
    QString seen;
    for (const auto& box : boxes) {
        QVERIFY(box->answered());
        seen += box->seenText();
    }
    QVERIFY2(seen.contains(reason), qPrintable(seen));

    QCOMPARE(view->text(), text);
    QCOMPARE(getTextChangeProperty(view), true);
    QVERIFY(showsModifiedIcon(window, tabsOf(window)->currentIndex()));
    QCOMPARE(getFileLastChangeTimeProperty(view), stamp);
    QVERIFY(!statusMessage(window).contains("save finish"));
}

} // namespace

class TstSaveFailures : public QObject {
    Q_OBJECT

    HeldSettings m_settings;
    TestFiles m_files;
    std::unique_ptr<TinyTmpfs> m_mount;

    // A tiny tmpfs of the given size in KiB; empty when none can be mounted.
    QString mountTmpfs(int kib)
    {
        m_mount = std::make_unique<TinyTmpfs>(m_files.path("tmpfs"), kib);
        return m_mount->path();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_files.isValid());
    }

    void cleanup()
    {
        deleteWindows();
        m_mount.reset();
    }

    void strangerAtSwapPath_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder") << "folder";
        QTest::newRow("symbolic link") << "link";
        QTest::newRow("file of another user") << "foreign";
    }

    // The save reports the stranger and writes nothing through it.
    void strangerAtSwapPath()
    {
        QFETCH(QString, kind);
        const QString path = m_files.make(kind + ".txt", oldContent());
        const QString swap = getSwapFilePath(path);
        const QString victim = m_files.make(kind + "-victim.txt", "not to be touched\n");
        QString reason;
        if (kind == "folder") {
            QVERIFY(QDir().mkdir(swap));
            reason = "is not a regular file";
        } else if (kind == "link") {
            QVERIFY(QFile::link(victim, swap));
            reason = "is a symbolic link";
        } else {
            if (!isRoot())
                QSKIP("only root can make a file of another user");
            QVERIFY(writeBytes(swap, "not to be touched\n"));
            QVERIFY(::chown(QFile::encodeName(swap).constData(), 65534, 65534) == 0);
            reason = "belongs to another user";
        }

        failToSave(path, newText(500), {"No"}, reason);
        QCOMPARE(readBytes(path), oldContent());
        QCOMPARE(readBytes(victim), QByteArray("not to be touched\n"));
        if (kind == "folder")
            QVERIFY(QFileInfo(swap).isDir());
        else if (kind == "link")
            QVERIFY(QFileInfo(swap).isSymLink());
        else
            QCOMPARE(readBytes(swap), QByteArray("not to be touched\n"));
    }

    // "Write the target file directly" past a folder at the swap path writes
    // the file and leaves the folder alone.
    void directWritePastFolder()
    {
        const QString path = m_files.make("direct.txt", oldContent());
        QVERIFY(QDir().mkdir(getSwapFilePath(path)));
        MwVellox* window = makeWindow(true);
        QVERIFY(window->openFile(path, -1, -1, -1));
        auto* view = qobject_cast<ScintillaEditView*>(tabsOf(window)->currentWidget());
        view->setText("direct\n");
        {
            ModalAnswer yes("Yes");
            window->slot_actionSaveFile_toggle(false);
            QVERIFY(yes.answered());
        }
        QCOMPARE(readBytes(path), QByteArray("direct\n"));
        QCOMPARE(getTextChangeProperty(view), false);
        QVERIFY(QFileInfo(getSwapFilePath(path)).isDir());
    }

    void readOnlyFolder()
    {
        PermissionsBind permissions;
        if (!permissions.bound())
            QSKIP("permissions cannot be made to bind root here");
        QDir(m_files.folder()).mkdir("locked");
        const QString path = m_files.path("locked/file.txt");
        QVERIFY(writeBytes(path, oldContent()));
        QVERIFY(::chmod(QFile::encodeName(m_files.path("locked")).constData(), 0555) == 0);
        failToSave(path, newText(500), {"No"}, "Permission denied");
        ::chmod(QFile::encodeName(m_files.path("locked")).constData(), 0755);
        QCOMPARE(readBytes(path), oldContent());
        QVERIFY(!QFileInfo::exists(getSwapFilePath(path)));
    }

    // The disk fills while the swap file is written: nothing of it is left,
    // the file is untouched, and writing the file directly instead finds no
    // room before it changes a byte.
    void fullDiskAtSwapFile()
    {
        const QString folder = mountTmpfs(128);
        if (folder.isEmpty())
            QSKIP("no tmpfs can be mounted here; the file-size limit case covers a full disk");
        const QString path = folder + "/full.txt";
        QVERIFY(writeBytes(path, oldContent()));
        failToSave(path, newText(200 * 1024), {"Yes", "OK"}, "No space left on device");
        QCOMPARE(readBytes(path), oldContent());
        QVERIFY(!QFileInfo::exists(getSwapFilePath(path)));
    }

    // The swap file fits but the larger file does not: the file is untouched
    // and the swap file holds the complete new text for the recovery.
    void fullDiskAtTarget()
    {
        const QString folder = mountTmpfs(192);
        if (folder.isEmpty())
            QSKIP("no tmpfs can be mounted here");
        const QString path = folder + "/grows.txt";
        const QByteArray old = QByteArray("x").repeated(40 * 1024);
        QVERIFY(writeBytes(path, old));
        const QString text = newText(110 * 1024);
        failToSave(path, text, {"OK"}, "No space left on device");
        QCOMPARE(readBytes(path), old);
        QCOMPARE(readBytes(getSwapFilePath(path)), text.toUtf8());
    }

    // The same in a child process whose files may not grow past 64 KiB.
    void fileSizeLimit()
    {
        const QByteArray target = qgetenv(kChildEnv);
        if (target.isEmpty()) {
            const QString path = m_files.make("limited.txt", oldContent());
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(kChildEnv, path);
            child.setProcessEnvironment(env);
            child.setProcessChannelMode(QProcess::MergedChannels);
            child.start(QCoreApplication::applicationFilePath(), {"fileSizeLimit"});
            QVERIFY(child.waitForFinished(120000));
            QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                     child.readAll().constData());
            QCOMPARE(readBytes(path), oldContent());
            QVERIFY(!QFileInfo::exists(getSwapFilePath(path)));
            return;
        }
        // Writes past the limit fail with EFBIG instead of ending the process.
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = {kFileSizeLimit, RLIM_INFINITY};
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &limit) == 0);
        failToSave(QString::fromLocal8Bit(target), newText(100 * 1024), {"No"}, "File too large");
        QCOMPARE(readBytes(QString::fromLocal8Bit(target)), oldContent());
    }
};

QTEST_MAIN(TstSaveFailures)
#include "tst_savefailures.moc"
