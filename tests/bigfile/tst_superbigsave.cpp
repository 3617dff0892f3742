// engine-test
// The merge of a super-big file's edited pages into a new file: stretches and
// pages of any length copied whole, pages that do not fit refused before
// anything is written, and a writer stopped by a cancel or by its death
// leaving the old file or the complete new one under the file's name.
#include "bigfile/superbigpagefiles.h"
#include "bigfile/superbigsave.h"
#include "files/bigfilewriter.h"
#include "testsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

using namespace testsupport;

namespace {

// The piece the merge copies between two looks at the progress.
constexpr qint64 kPiece = 52428800;

const char kChildEnv[] = "PARIVEX_SUPERBIG_SAVE_CHILD";
const char kKillEnv[] = "PARIVEX_SUPERBIG_SAVE_KILL_AT";

struct Page {
    qint64 addr;
    int srcSize;
    QByteArray bytes;   // what the page file holds
};

} // namespace

Q_DECLARE_METATYPE(Page)
Q_DECLARE_METATYPE(BlockTextInfo)

namespace {

QByteArray sourceBytes(qint64 size)
{
    QByteArray line = "a line of the source file, numbered ";
    QByteArray out;
    out.reserve(int(size) + 64);
    for (int i = 0; out.size() < size; ++i)
        out += line + QByteArray::number(i) + '\n';
    out.truncate(int(size));
    return out;
}

QByteArray merged(const QByteArray& source, const QList<Page>& pages)
{
    QByteArray out;
    qint64 at = 0;
    for (const Page& page : pages) {
        out += source.mid(int(at), int(page.addr - at)) + page.bytes;
        at = page.addr + page.srcSize;
    }
    return out + source.mid(int(at));
}

// Writes the pages' files, then the merge, stepping through step; false with
// the reason in error (empty on cancel).
bool merge(const QString& path, const QList<Page>& pages, const SuperBigSave::Step& step, QString* error,
           const std::function<void()>& beforeCommit = {})
{
    SuperBigPageFiles files(path);
    if (!files.ensureFolder(error))
        return false;
    ModifiedBlocks map;
    int id = 0;
    for (const Page& page : pages) {
        BlockTextInfo info;
        info.blockAddr = page.addr;
        info.srcSize = page.srcSize;
        info.curSize = page.bytes.size();
        info.tmpFileId = id++;
        if (!files.write(info.tmpFileId, page.bytes, error))
            return false;
        map.insert(info.blockAddr, info);
    }
    const int source = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (source < 0)
        return false;
    const qint64 size = ::lseek(source, 0, SEEK_END);
    BigFileWriter writer(path);
    bool ok = SuperBigSave::check(map, size).isEmpty() && writer.begin(SuperBigSave::newSize(map, size), error)
              && SuperBigSave::write(writer, source, size, map, files, step, error);
    if (ok && beforeCommit)
        beforeCommit();
    ok = ok && writer.commit(error);
    ::close(source);
    return ok;
}

QByteArray killOld()
{
    return sourceBytes(3 * 1024000 + 777);
}

QList<Page> killPages()
{
    return {{0, 1024000, "the first page, edited\n"}, {2 * 1024000, 1024000, "the third page, edited\n"}};
}

// Steps: one per piece copied, then before and after the commit.
int mergeDying(const QString& path, int killAt)
{
    int step = 0;
    auto maybeDie = [&] {
        if (step++ == killAt)
            ::raise(SIGKILL);
    };
    QString error;
    return merge(path, killPages(), [&](qint64) { maybeDie(); return true; }, &error, maybeDie) ? 0 : 3;
}

} // namespace

class TstSuperBigSave : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Lengths at and past the copy piece: nothing is lost or doubled at its seams.
    void mergeGivesTheEditedFile_data()
    {
        QTest::addColumn<qint64>("fileSize");
        QTest::addColumn<QList<Page>>("pages");
        const QByteArray grown(int(kPiece + 4097), 'g');
        QTest::newRow("a piece exactly after the last page")
            << kPiece + 1024000 << QList<Page>{{0, 1024000, "page 0, edited\n"}};
        QTest::newRow("a piece exactly before the first page")
            << kPiece + 5000 << QList<Page>{{kPiece, 1000, "at the piece's end\n"}};
        QTest::newRow("a page grown past a piece") << qint64(3000000) << QList<Page>{{1024000, 1024000, grown}};
        QTest::newRow("pages at both ends, one emptied")
            << qint64(3000000) << QList<Page>{{0, 1024000, QByteArray()}, {2048000, 952000, "the last page\n"}};
    }

    void mergeGivesTheEditedFile()
    {
        QFETCH(qint64, fileSize);
        QFETCH(QList<Page>, pages);
        const QString path = m_dir.filePath("merge.txt");
        const QByteArray source = sourceBytes(fileSize);
        QVERIFY(writeBytes(path, source));
        QList<qint64> steps;
        QString error;
        QVERIFY2(merge(path, pages, [&](qint64 done) { steps << done; return true; }, &error), qPrintable(error));
        QVERIFY(readBytes(path) == merged(source, pages));
        // The progress only grows, and ends at the file's size.
        QVERIFY(!steps.isEmpty());
        QCOMPARE(steps.last(), fileSize);
        QVERIFY(std::is_sorted(steps.cbegin(), steps.cend()));
        QVERIFY(!QFileInfo::exists(BigFileWriter::newFilePathFor(path)));
        const QStringList left = QDir(m_dir.path()).entryList({".tmp_merge.txt.*"}, QDir::Dirs | QDir::Hidden);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(',')));
    }

    void pagesThatDoNotFitAreRefused_data()
    {
        QTest::addColumn<QList<BlockTextInfo>>("pages");
        auto page = [](qint64 addr, int size, int id) {
            BlockTextInfo info;
            info.blockAddr = addr;
            info.srcSize = size;
            info.tmpFileId = id;
            return info;
        };
        QTest::newRow("overlapping") << QList<BlockTextInfo>{page(0, 2000, 0), page(1000, 1000, 1)};
        QTest::newRow("past the end") << QList<BlockTextInfo>{page(9000, 2000, 0)};
        QTest::newRow("without a page file") << QList<BlockTextInfo>{page(0, 1000, -1)};
    }

    void pagesThatDoNotFitAreRefused()
    {
        QFETCH(QList<BlockTextInfo>, pages);
        ModifiedBlocks map;
        for (const BlockTextInfo& info : pages)
            map.insert(info.blockAddr, info);
        QVERIFY(!SuperBigSave::check(map, 10000).isEmpty());
        // A copy: remove() would read the key from the node it frees.
        const qint64 last = map.lastKey();
        map.remove(last);
        if (!map.isEmpty())
            QVERIFY(SuperBigSave::check(map, 10000).isEmpty());
    }

    void cancelLeavesTheFile()
    {
        const QString path = m_dir.filePath("cancel.txt");
        QVERIFY(writeBytes(path, killOld()));
        QString error = "not cleared";
        QVERIFY(!merge(path, killPages(), [](qint64) { return false; }, &error));
        QVERIFY(error.isEmpty());
        QVERIFY(readBytes(path) == killOld());
        QVERIFY(!QFileInfo::exists(BigFileWriter::newFilePathFor(path)));
    }

    void killedAtEveryStep()
    {
        const QString path = m_dir.filePath("killed.txt");
        const QByteArray expected = merged(killOld(), killPages());
        bool completed = false;
        int killAt = 0;
        for (; !completed && killAt < 20; ++killAt) {
            QVERIFY(writeBytes(path, killOld()));
            int code = -1;
            completed = runSelf({QString("%1=%2").arg(kChildEnv, path), QString("%1=%2").arg(kKillEnv).arg(killAt)},
                                &code);
            const QByteArray now = readBytes(path);
            QVERIFY2(now == killOld() || now == expected, qPrintable(QString("killed at step %1").arg(killAt)));
            if (completed) {
                QCOMPARE(code, 0);
                QVERIFY(now == expected);
            }
        }
        QVERIFY(completed);
        // The child did die inside the merge, not only before it.
        QVERIFY(killAt > 5);
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QByteArray child = qgetenv(kChildEnv);
    if (!child.isEmpty())
        return mergeDying(QString::fromLocal8Bit(child), qEnvironmentVariableIntValue(kKillEnv));
    TstSuperBigSave test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_superbigsave.moc"
