// engine-test
// The writer of big files: the new content is exactly the copied ranges and
// the written pieces, it replaces the file only when complete, keeps the mode,
// the group and links, and refuses files a rename would change for the user.
#include "testsupport.h"

#include "files/bigfilewriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace testsupport;

namespace {

const char kChildEnv[] = "PARIVEX_WRITER_CHILD";

QByteArray numbered(int lines)
{
    QByteArray out;
    for (int i = 0; i < lines; ++i)
        out += "line " + QByteArray::number(i) + "\n";
    return out;
}

mode_t modeOf(const QString& path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Copies [offset, offset + length) of source and writes the pieces between.
struct Piece {
    qint64 offset; // -1: write bytes
    qint64 length;
    QByteArray bytes;
};

bool writeAll(BigFileWriter& writer, const QString& source, const QList<Piece>& pieces, QString* error)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    if (!writer.begin(in.size(), error))
        return false;
    for (const Piece& p : pieces) {
        const bool ok = p.offset < 0 ? writer.write(p.bytes.constData(), p.bytes.size(), error)
                                     : writer.copy(in.handle(), p.offset, p.length, error);
        if (!ok)
            return false;
    }
    return writer.commit(error);
}

} // namespace

class TstBigFileWriter : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    QString make(const QString& name, const QByteArray& bytes, mode_t mode = 0640)
    {
        const QString path = m_dir.filePath(name);
        QFile::remove(path);
        if (!writeBytes(path, bytes))
            qFatal("cannot write %s", qPrintable(path));
        ::chmod(QFile::encodeName(path).constData(), mode);
        return path;
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Ranges and pieces in any order make exactly the expected bytes; the
    // mode stays and nothing is left beside the file.
    void contentIsCopiedAndWritten()
    {
        const QByteArray old = numbered(300000);
        const QString path = make("big.txt", old, 0604);
        const qint64 half = old.size() / 2;
        QList<Piece> pieces = {{0, 10, {}}, {-1, 0, "EDIT\r\n"}, {20, half - 20, {}}, {-1, 0, {}},
                               {half, old.size() - half, {}}};
        BigFileWriter writer(path);
        QString error;
        QVERIFY2(writeAll(writer, path, pieces, &error), qPrintable(error));
        QCOMPARE(readBytes(path), old.left(10) + "EDIT\r\n" + old.mid(20));
        QCOMPARE(writer.written(), qint64(old.size() - 10 + 6));
        QCOMPARE(modeOf(path), mode_t(0604));
        QVERIFY(!QFileInfo::exists(BigFileWriter::newFilePathFor(path)));
    }

    // Through a link the link's target is replaced and the link stays a link.
    void linkKeepsPointingAtTheFile()
    {
        QDir(m_dir.path()).mkpath("real");
        const QString target = make("real/data.txt", "old\n", 0600);
        const QString link = m_dir.filePath("link.txt");
        QFile::remove(link);
        QVERIFY(QFile::link(target, link));
        BigFileWriter writer(link);
        QString error;
        QVERIFY2(writeAll(writer, target, {{-1, 0, "new\n"}, {0, 4, {}}}, &error), qPrintable(error));
        QCOMPARE(writer.targetPath(), QFileInfo(target).canonicalFilePath());
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(readBytes(link), QByteArray("new\nold\n"));
        QCOMPARE(modeOf(target), mode_t(0600));
    }

    // A file that does not exist yet is created with the usual mode.
    void newFileGetsTheUsualMode()
    {
        const QString path = m_dir.filePath("fresh.txt");
        const mode_t mask = ::umask(022);
        BigFileWriter writer(path);
        QString error;
        const bool ok = writer.begin(0, &error) && writer.write("abc", 3, &error) && writer.commit(&error);
        ::umask(mask);
        QVERIFY2(ok, qPrintable(error));
        QCOMPARE(readBytes(path), QByteArray("abc"));
        QCOMPARE(modeOf(path), mode_t(0644));
    }

    // What stands at the new file's path: a stale file of ours goes, anything
    // else stops the save before the file changes.
    void inTheWayOfTheNewFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("saves");
        QTest::newRow("stale file of ours") << "stale" << true;
        QTest::newRow("folder") << "folder" << false;
        QTest::newRow("link") << "link" << false;
    }
    void inTheWayOfTheNewFile()
    {
        QFETCH(QString, kind);
        QFETCH(bool, saves);
        const QString path = make("inway.txt", "old\n");
        const QString temp = BigFileWriter::newFilePathFor(path);
        QFile::remove(temp);
        QDir(temp).removeRecursively();
        if (kind == "stale")
            QVERIFY(writeBytes(temp, "half a save"));
        else if (kind == "folder")
            QVERIFY(QDir().mkpath(temp + "/inner"));
        else
            QVERIFY(QFile::link(m_dir.filePath("elsewhere"), temp));

        BigFileWriter writer(path);
        QString error;
        QCOMPARE(writeAll(writer, path, {{-1, 0, "new\n"}}, &error), saves);
        QCOMPARE(readBytes(path), saves ? QByteArray("new\n") : QByteArray("old\n"));
        if (!saves) {
            QVERIFY(error.contains(temp));
            QVERIFY(QFileInfo(temp).isDir() || QFileInfo(temp).isSymLink());
        }
        QFile::remove(temp);
        QDir(temp).removeRecursively();
    }

    // Giving up before the commit leaves the old file and no new one.
    void abortAndDestructionRemoveTheNewFile()
    {
        const QString path = make("abort.txt", "old\n");
        const QString temp = BigFileWriter::newFilePathFor(path);
        {
            BigFileWriter writer(path);
            QString error;
            QVERIFY(writer.begin(100, &error) && writer.write("partial", 7, &error));
            QVERIFY(QFileInfo::exists(temp));
            writer.abort();
            QVERIFY(!QFileInfo::exists(temp));
        }
        {
            BigFileWriter writer(path);
            QVERIFY(writer.begin(0, nullptr) && writer.write("partial", 7, nullptr));
        }
        QVERIFY(!QFileInfo::exists(temp));
        QCOMPARE(readBytes(path), QByteArray("old\n"));
    }

    // Files a new inode would change for the user are refused.
    void refusals_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("hard link") << "hardlink";
        QTest::newRow("not writable") << "readonly";
        QTest::newRow("folder not writable") << "readonlyfolder";
        QTest::newRow("not a file") << "folder";
    }
    void refusals()
    {
        QFETCH(QString, kind);
        QDir(m_dir.path()).mkpath("refusals");
        const QString folder = m_dir.filePath("refusals");
        QString path = folder + "/file.txt";
        QFile::remove(path);
        QFile::remove(folder + "/second.txt");
        QVERIFY(writeBytes(path, "old\n"));
        QVERIFY(BigFileWriter::refusal(path).isEmpty());
        PermissionsBind bind;
        if ((kind == "readonly" || kind == "readonlyfolder") && !bind.bound())
            QSKIP("permissions cannot be made to bind here");
        if (kind == "hardlink")
            QVERIFY(::link(QFile::encodeName(path).constData(), QFile::encodeName(folder + "/second.txt").constData())
                    == 0);
        else if (kind == "readonly")
            ::chmod(QFile::encodeName(path).constData(), 0444);
        else if (kind == "readonlyfolder")
            ::chmod(QFile::encodeName(folder).constData(), 0555);
        else
            path = folder;
        const QString why = BigFileWriter::refusal(path);
        ::chmod(QFile::encodeName(folder).constData(), 0755);
        ::chmod(QFile::encodeName(folder + "/file.txt").constData(), 0644);
        QVERIFY(!why.isEmpty());
        QVERIFY2(why.contains(path), qPrintable(why));
    }

    // Stamps tell the same file from a changed or replaced one.
    void stamps()
    {
        const QString path = make("stamp.txt", "old\n");
        const BigFileWriter::Stamp before = BigFileWriter::Stamp::ofPath(path);
        QVERIFY(before.unchanged(BigFileWriter::Stamp::ofPath(path)));
        QVERIFY(!before.sameFile(BigFileWriter::Stamp::ofPath(m_dir.filePath("none"))));
        QFile f(path);
        QVERIFY(f.open(QIODevice::Append) && f.write("more\n") == 5);
        f.close();
        const BigFileWriter::Stamp after = BigFileWriter::Stamp::ofPath(path);
        QVERIFY(before.sameFile(after) && !before.unchanged(after));
    }

    // A write that the disk refuses part-way (here a file-size limit in a
    // child process) fails and leaves the file and no new one.
    void fullDiskLeavesTheFile()
    {
        const QByteArray child = qgetenv(kChildEnv);
        if (child.isEmpty()) {
            const QString path = make("limited.txt", numbered(40000));
            const QByteArray old = readBytes(path);
            QProcess process;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(kChildEnv, path);
            process.setProcessEnvironment(env);
            process.setProcessChannelMode(QProcess::MergedChannels);
            process.start(QCoreApplication::applicationFilePath(), {"fullDiskLeavesTheFile"});
            QVERIFY(process.waitForFinished(120000));
            QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
                     process.readAll().constData());
            QCOMPARE(readBytes(path), old);
            QVERIFY(!QFileInfo::exists(BigFileWriter::newFilePathFor(path)));
            return;
        }
        const QString path = QString::fromLocal8Bit(child);
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = {64 * 1024, RLIM_INFINITY};
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &limit) == 0);
        BigFileWriter writer(path);
        QString error;
        const qint64 size = QFileInfo(path).size();
        // Without the room taken first, the copy itself runs into the limit.
        QVERIFY(writer.begin(0, &error));
        QFile in(path);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QVERIFY(!writer.copy(in.handle(), 0, size, &error));
        QVERIFY2(error.contains("room"), qPrintable(error));
        writer.abort();
        BigFileWriter reserving(path);
        QVERIFY(!reserving.begin(size, &error));
        QVERIFY2(error.contains("room"), qPrintable(error));
    }
};

QTEST_GUILESS_MAIN(TstBigFileWriter)
#include "tst_bigfilewriter.moc"
