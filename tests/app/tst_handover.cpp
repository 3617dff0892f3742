// The single-instance hand-over with real processes: a running instance of
// the launcher receives the paths of second starts. What it opens is seen
// through inotify on the folder of the files. Each test gets its own TMPDIR,
// so the segment keys are its own.
#include "app/settingkeys.h"
#include "app/singleinstance.h"
#include "app/vlxsetting.h"
#include "testsupport.h"

#include <QDir>
#include <QProcess>
#include <QSharedMemory>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstring>
#include <memory>
#include <sys/inotify.h>
#include <sys/ipc.h>
#include <sys/sem.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

static const QString LAUNCHER = QStringLiteral(PARIVEX_BIN_DIR "/parivex");

// Names of the files in one folder that were opened for reading, and closed,
// since the watch began (the test itself only writes them).
class OpenWatch {
public:
    explicit OpenWatch(const QString& folder)
        : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_CLOSE_NOWRITE);
    }
    ~OpenWatch() { ::close(m_fd); }

    bool sawOpened(const QString& name)
    {
        return testsupport::waitFor([&] {
            read();
            return m_opened.contains(name);
        }, 20000);
    }

    int timesOpened(const QString& name)
    {
        read();
        return m_opened.count(name);
    }

private:
    void read()
    {
        alignas(inotify_event) char buffer[8192];
        ssize_t n;
        while ((n = ::read(m_fd, buffer, sizeof(buffer))) > 0) {
            for (char* p = buffer; p < buffer + n;) {
                auto* event = reinterpret_cast<inotify_event*>(p);
                if (event->len)
                    m_opened << QFile::decodeName(event->name);
                p += sizeof(inotify_event) + event->len;
            }
        }
    }

    int m_fd;
    QStringList m_opened;
};

class TstHandOver : public QObject {
    Q_OBJECT

    QTemporaryDir m_files;
    QList<std::shared_ptr<QProcess>> m_processes;

    std::shared_ptr<QProcess> launch(const QString& program, const QStringList& args, const QString& cwd)
    {
        auto process = std::make_shared<QProcess>();
        process->setProgram(program);
        process->setArguments(args);
        process->setWorkingDirectory(cwd);
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        process->start();
        m_processes << process;
        return process;
    }

    // A second start run to its end; its exit code, -1 when it did not end.
    int secondStart(const QStringList& args, const QString& cwd)
    {
        auto process = launch(LAUNCHER, args, cwd);
        if (!process->waitForFinished(30000) || process->exitStatus() != QProcess::NormalExit)
            return -1;
        return process->exitCode();
    }

    // Process id recorded in the argument segment (the segment has a live owner).
    static qint32 ownerPid()
    {
        QSharedMemory args("vellox");
        qint32 pid = 0;
        if (args.attach()) {
            args.lock();
            memcpy(&pid, args.constData(), sizeof(pid));
            args.unlock();
        }
        return pid;
    }

    // A start given a file has published itself once it opened the file. The
    // segments are looked at only then: a segment object that makes a lock
    // semaphore removes it again when it goes, under the feet of the owner.
    std::shared_ptr<QProcess> startOwner(OpenWatch& watch, const QString& name)
    {
        const QString path = makeFile(name);
        auto owner = launch(LAUNCHER, {path}, QDir::tempPath());
        if (path.isEmpty() || !watch.sawOpened(name) || ownerPid() != qint32(owner->processId()))
            return nullptr;
        return owner;
    }

    QString makeFile(const QString& name)
    {
        const QString path = m_files.filePath(name);
        return testsupport::writeBytes(path, "text\n") ? path : QString();
    }

    // Writes raw bytes as the path field, as another writer would, and wakes the owner.
    static bool writeField(const QByteArray& bytes)
    {
        QSharedMemory args("vellox");
        if (!args.attach())
            return false;
        args.lock();
        char* data = static_cast<char*>(args.data());
        memset(data + 4, 'z', SingleInstance::ARGUMENT_SEGMENT_SIZE - 4);
        memcpy(data + 4, bytes.constData(), size_t(qMin(bytes.size(), SingleInstance::PATH_FIELD_SIZE)));
        if (bytes.size() < SingleInstance::PATH_FIELD_SIZE)
            data[4 + bytes.size()] = '\0';
        qint32 pid;
        memcpy(&pid, data, sizeof(pid));
        args.unlock();
        return kill(pid, SIGUSR1) == 0;
    }

    static bool fieldIsClear()
    {
        QSharedMemory args("vellox");
        if (!args.attach())
            return false;
        args.lock();
        bool clear = static_cast<const char*>(args.constData())[4] == '\0';
        args.unlock();
        return clear;
    }

    // A hand-over of a fresh file arrives: the owner still takes hand-overs.
    bool stillReceives(OpenWatch& watch, const QString& name)
    {
        return !makeFile(name).isEmpty() && secondStart({m_files.filePath(name)}, QDir::tempPath()) == 0
            && watch.sawOpened(name);
    }

    // Killed instances leave their segments and lock semaphores behind.
    static void removeSegments()
    {
        for (const char* key : {"MwVellox", "vellox"}) {
            QSharedMemory segment(key);
            const QByteArray shmFile = QFile::encodeName(segment.nativeKey());
            const QByteArray semFile = QByteArray(shmFile).replace("qipc_sharedmemory_", "qipc_systemsem_");
            int shm = shmget(ftok(shmFile.constData(), 'Q'), 0, 0);
            if (shm != -1)
                shmctl(shm, IPC_RMID, nullptr);
            int sem = semget(ftok(semFile.constData(), 'Q'), 1, 0);
            if (sem != -1)
                semctl(sem, 0, IPC_RMID);
        }
    }

private slots:
    void initTestCase()
    {
        // The owners are killed, never closed: restoring their sessions would
        // ask about an abnormal exit at every later start.
        VlxSetting::init();
        VlxSetting::updataKeyValueFromNumSets(RESTORE_KEY, 0);
        VlxSetting::close();
    }

    void cleanup()
    {
        for (auto& process : m_processes) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(10000);
            }
        }
        m_processes.clear();
        removeSegments();
    }

    void garbledText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("garbled");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("plain") << QString("/home/a.txt") << false;
        QTest::newRow("chinese") << QString::fromUtf8("/home/中文.txt") << false;
        QTest::newRow("replacement") << QString::fromUtf8("/home/a\xEF\xBF\xBD.txt") << true;
        QTest::newRow("emoji") << QString::fromUtf8("/home/\xF0\x9F\x98\x80.txt") << true;
    }

    void garbledText()
    {
        QFETCH(QString, text);
        QFETCH(bool, garbled);
        QCOMPARE(isGarbled(text), garbled);
    }

    void pathField_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("path");
        QTest::newRow("emoji stays") << QByteArray("/t/\xF0\x9F\x98\x80.txt") << QString::fromUtf8("/t/\xF0\x9F\x98\x80.txt");
        QTest::newRow("utf-8 chinese") << QByteArray("/t/\xE4\xB8\xAD.txt") << QString::fromUtf8("/t/中.txt");
        QTest::newRow("gbk") << testsupport::iconv("/t/中文.txt", "UTF-8", "GBK") << QString::fromUtf8("/t/中文.txt");
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("no NUL in the field") << QByteArray(SingleInstance::PATH_FIELD_SIZE, 'a')
                                             << QString(SingleInstance::PATH_FIELD_SIZE, 'a');
    }

    void pathField()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, path);
        // Exactly the field's size, so that a read past its end is a fault.
        std::unique_ptr<char[]> field(new char[SingleInstance::PATH_FIELD_SIZE]);
        memset(field.get(), 0, SingleInstance::PATH_FIELD_SIZE);
        memcpy(field.get(), bytes.constData(), size_t(bytes.size()));
        QCOMPARE(SingleInstance::takePathField(field.get()), path);
        QCOMPARE(QByteArray(field.get(), SingleInstance::PATH_FIELD_SIZE), QByteArray(SingleInstance::PATH_FIELD_SIZE, '\0'));
    }

    void secondStartHandsOver_data()
    {
        QTest::addColumn<QString>("name");     // file made for the row, empty for none
        QTest::addColumn<QStringList>("args"); // %1 stands for the file's name
        QTest::addColumn<bool>("inFolder");    // run in the files' folder
        QTest::addColumn<bool>("opens");
        QTest::newRow("relative path") << "relative.txt" << QStringList{"%1"} << true << true;
        QTest::newRow("line request") << "line.txt" << QStringList{"%1", "-n", "12"} << true << true;
        QTest::newRow("outside the plane") << QString::fromUtf8("notes \xF0\x9F\x98\x80.txt") << QStringList{"%1"}
                                           << true << true;
        QTest::newRow("no arguments") << QString() << QStringList{} << false << false;
        QTest::newRow("too long") << QString() << QStringList{QString(1100, 'x')} << false << false;
    }

    void secondStartHandsOver()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, args);
        QFETCH(bool, inFolder);
        QFETCH(bool, opens);
        OpenWatch watch(m_files.path());
        auto first = startOwner(watch, "first.txt");
        QVERIFY(first);
        if (!name.isEmpty())
            QVERIFY(!makeFile(name).isEmpty());
        for (QString& arg : args)
            arg = arg.arg(name);

        QCOMPARE(secondStart(args, inFolder ? m_files.path() : QDir::tempPath()), 0);
        if (opens)
            QVERIFY(watch.sawOpened(name));
        QVERIFY(stillReceives(watch, "probe.txt"));
        QCOMPARE(first->state(), QProcess::Running);
    }

    // A second start that names an open file another way ("./name" in its
    // folder) brings up the file's tab: the file is not read into a second one.
    void openFileNamedAnotherWay()
    {
        OpenWatch watch(m_files.path());
        auto first = startOwner(watch, "first.txt");
        QVERIFY(first);
        QVERIFY(stillReceives(watch, "before.txt"));
        const int reads = watch.timesOpened("first.txt");
        QCOMPARE(secondStart({"./first.txt"}, m_files.path()), 0);
        QVERIFY(stillReceives(watch, "after.txt"));
        QCOMPARE(watch.timesOpened("first.txt"), reads);
    }

    void fiveQuickStartsAllOpen()
    {
        OpenWatch watch(m_files.path());
        auto first = startOwner(watch, "first.txt");
        QVERIFY(first);
        QList<std::shared_ptr<QProcess>> starts;
        for (int i = 0; i < 5; ++i) {
            const QString path = makeFile(QString("quick%1.txt").arg(i));
            QVERIFY(!path.isEmpty());
            starts << launch(LAUNCHER, {path}, QDir::tempPath());
        }
        for (auto& start : starts) {
            QVERIFY(start->waitForFinished(30000));
            QCOMPARE(start->exitCode(), 0);
        }
        for (int i = 0; i < 5; ++i)
            QVERIFY(watch.sawOpened(QString("quick%1.txt").arg(i)));
    }

    void otherWritersOfTheField()
    {
        OpenWatch watch(m_files.path());
        auto first = startOwner(watch, "first.txt");
        QVERIFY(first);
        // GBK bytes (not UTF-8) name the file whose name is the same text.
        const QString name = QString::fromUtf8("中文名.txt");
        QVERIFY(!makeFile(name).isEmpty());
        QVERIFY(writeField(testsupport::iconv(QFile::encodeName(m_files.filePath(name)), "UTF-8", "GBK")));
        QVERIFY(watch.sawOpened(name));
        // A writer that left no NUL: the owner reads its 1020 bytes and no further.
        QVERIFY(writeField(QByteArray(SingleInstance::PATH_FIELD_SIZE, 'q')));
        QVERIFY(testsupport::waitFor(fieldIsClear, 20000));
        QVERIFY(stillReceives(watch, "after.txt"));
        QCOMPARE(first->state(), QProcess::Running);
    }

    void staleSegmentIsTakenOver_data()
    {
        QTest::addColumn<bool>("idOfAnotherProgram");
        QTest::newRow("owner killed") << false;
        QTest::newRow("id now runs another program") << true;
    }

    void staleSegmentIsTakenOver()
    {
        QFETCH(bool, idOfAnotherProgram);
        OpenWatch watch(m_files.path());
        auto killed = startOwner(watch, "first.txt");
        QVERIFY(killed);
        killed->kill();
        QVERIFY(killed->waitForFinished(10000));

        // The test stays attached to the argument segment, so that it outlives the kill.
        QSharedMemory args("vellox");
        std::shared_ptr<QProcess> other;
        if (idOfAnotherProgram) {
            other = launch("sleep", {"60"}, QDir::tempPath());
            QVERIFY(other->waitForStarted());
            QVERIFY(args.attach());
            args.lock();
            qint32 pid = qint32(other->processId());
            memcpy(args.data(), &pid, sizeof(pid));
            args.unlock();
        }

        auto next = startOwner(watch, "own.txt");
        QVERIFY(next);
        QVERIFY(stillReceives(watch, "handed.txt"));
        QCOMPARE(next->state(), QProcess::Running);
        if (other)
            QCOMPARE(other->state(), QProcess::Running); // never signalled
    }

    void foreignSegmentIsNotTrusted()
    {
        if (!testsupport::isRoot())
            QSKIP("making a segment of another user needs root");
        // A segment under our key made by another user, as if it were an instance.
        QFile keyFile(QSharedMemory("MwVellox").nativeKey());
        QVERIFY(keyFile.open(QIODevice::WriteOnly));
        const key_t key = ftok(QFile::encodeName(keyFile.fileName()).constData(), 'Q');
        QVERIFY(key != -1);
        pid_t child = fork();
        if (child == 0) {
            if (setuid(65534) != 0)
                _exit(2);
            _exit(shmget(key, SingleInstance::WINDOW_SEGMENT_SIZE, IPC_CREAT | IPC_EXCL | 0666) == -1 ? 1 : 0);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QCOMPARE(WEXITSTATUS(status), 0);

        OpenWatch watch(m_files.path());
        const QString path = makeFile("alone.txt");
        auto start = launch(LAUNCHER, {path}, QDir::tempPath());
        QVERIFY(watch.sawOpened("alone.txt")); // it opened the file as an instance of its own
        QCOMPARE(start->state(), QProcess::Running);
        struct shmid_ds info;
        QVERIFY(shmctl(shmget(key, 0, 0), IPC_STAT, &info) == 0);
        QCOMPARE(info.shm_perm.cuid, uid_t(65534));
    }
};

QTEST_MAIN(TstHandOver)
#include "tst_handover.moc"
