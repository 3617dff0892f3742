// ctest-labels: threads
// engine-test
// Compare jobs on the thread pool: results taken on the GUI thread, messages
// arriving queued, cancel from the GUI thread in the middle of a long job, and
// several jobs at once.
#include "comparefixture.h"
#include "compare/threadfilecmpparameter.h"
#include "testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QTest>
#include <QThread>

using namespace comparefixture;

namespace {

QByteArray numbered(int lines, const char* tag)
{
    QByteArray b;
    for (int i = 0; i < lines; ++i)
        b += "line " + QByteArray::number(i) + " " + tag + "\n";
    return b;
}

// The file task as the compare window runs it.
std::function<ThreadFileCmpParameter_*(ThreadFileCmpParameter_*)> fileTask(BlockCompare* cmp, QObject* receiver,
                                                                           QStringList* messages)
{
    return [=](ThreadFileCmpParameter_* record) {
        auto* engine = new CmpareMode(record->leftPath, record->rightPath);
        if (receiver)
            QObject::connect(engine, &CmpareMode::outputMsg, receiver,
                             [messages](int, const QString& text) { messages->append(text); });
        engine->setCmpMode(0);
        engine->setCmpTextCode(CODE_DETECT, CODE_DETECT);
        record->engine = engine;
        engine->work(cmp);
        return record;
    };
}

using Task = std::function<ThreadFileCmpParameter_*(ThreadFileCmpParameter_*)>;

// The task, and then a count of finished tasks. The test takes results after that
// count: the future's own hand-over goes through locks the thread checker cannot see.
Task counted(Task task, std::atomic<int>& done)
{
    return [task, &done](ThreadFileCmpParameter_* record) {
        ThreadFileCmpParameter_* result = task(record);
        done.fetch_add(1);
        return result;
    };
}

bool openFileNamed(const QString& path)
{
    const QString target = QFileInfo(path).canonicalFilePath();
    for (const QFileInfo& fd : QDir("/proc/self/fd").entryInfoList(QDir::Files | QDir::System))
        if (fd.symLinkTarget() == target)
            return true;
    return false;
}

} // namespace

class TestCompareJob : public QObject {
    Q_OBJECT
private slots:
    void fileJobOnThePool();
    void memoryJobOnThePool();
    void cancelInTheMiddle();
    void severalJobsAtOnce();
};

void TestCompareJob::fileJobOnThePool()
{
    const QString l = fixture("l.txt", "a\nb\nc\n"), r = fixture("r.txt", "a\nx\nc\n");
    BlockCompare cmp;
    QObject receiver;
    QStringList messages;
    auto* record = new ThreadFileCmpParameter_(l, r);
    std::atomic<int> done{0};
    QFutureWatcher<ThreadFileCmpParameter_*> watcher;
    watcher.setFuture(CmpareMode::commitAsyncTask(counted(fileTask(&cmp, &receiver, &messages), done), record));
    QVERIFY(testsupport::waitFor([&] { return done == 1 && watcher.isFinished() && !messages.isEmpty(); }));
    QCOMPARE(messages, QStringList{"File Compare Finished !"});
    QCOMPARE(cmp.m_result.load(), 0);

    CmpareMode* engine = record->engine;
    delete record;
    QStringList *left, *right;
    engine->getResult(left, right);
    // The engine works on copies: no file stays open behind the results.
    QVERIFY(!openFileNamed(l) && !openFileNamed(r));
    engine->releaseFile();
    QCOMPARE(left->join(QString()), QString("a\nb\nc\n"));
    QCOMPARE(right->join(QString()), QString("a\nx\nc\n"));
    delete engine;
}

void TestCompareJob::memoryJobOnThePool()
{
    BlockCompare cmp;
    auto* record = new ThreadFileCmpParameter_(QString(), QString());
    const QByteArray l = "x\ny\n", r = "x\n";
    record->leftBytes = new unsigned char[size_t(l.size()) + 1];
    record->rightBytes = new unsigned char[size_t(r.size()) + 1];
    memcpy(record->leftBytes, l.constData(), size_t(l.size()));
    memcpy(record->rightBytes, r.constData(), size_t(r.size()));
    record->leftLength = l.size();
    record->rightLength = r.size();
    std::atomic<int> done{0};
    QFuture<ThreadFileCmpParameter_*> future = CmpareMode::commitAsyncTask(
        counted([&cmp](ThreadFileCmpParameter_* p) {
            p->engine = new CmpareMode(p->leftBytes, p->leftLength, p->rightBytes, p->rightLength);
            p->engine->work(&cmp);
            return p;
        }, done), record);
    future.waitForFinished();
    QCOMPARE(done.load(), 1);
    CmpareMode* engine = record->engine;
    engine->releaseFile();
    delete[] record->leftBytes;
    delete[] record->rightBytes;
    delete record;
    QList<BlockUserData*>*left, *right;
    engine->getLinesExternInfo(left, right);
    QCOMPARE(left->size(), 2);
    QCOMPARE(right->at(1)->m_status, 3);
    // A record the window takes out is its own; the rest go with the engine.
    delete left->takeAt(1);
    delete engine;
}

void TestCompareJob::cancelInTheMiddle()
{
    // Not one character in common: without the cancel, the pairing would measure
    // every line of one side against every line of the other for many minutes.
    const QString l = fixture("big-l.txt", spelt(8000, 'a')), r = fixture("big-r.txt", spelt(8000, 'n'));
    std::atomic<bool> cancel{false};
    BlockCompare cmp;
    cmp.m_cancel = &cancel;
    QObject receiver;
    QStringList messages;
    auto* record = new ThreadFileCmpParameter_(l, r);
    auto task = [&](ThreadFileCmpParameter_* p) {
        p->engine = new CmpareMode(p->leftPath, p->rightPath);
        QObject::connect(p->engine, &CmpareMode::outputMsg, &receiver, [&](int, const QString& text) {
            messages << text;
            if (text.startsWith("Compare loop"))
                cancel = true;  // on the GUI thread, as the window's cancel does
        });
        p->engine->work(&cmp);
        return p;
    };
    std::atomic<int> done{0};
    QFuture<ThreadFileCmpParameter_*> future = CmpareMode::commitAsyncTask(counted(task, done), record);
    QVERIFY(testsupport::waitFor([&] { return done == 1; }, 120000));
    future.waitForFinished();
    QVERIFY(testsupport::waitFor([&] { return messages.contains("File Compare Finished !"); }));
    QVERIFY(cancel);
    QCOMPARE(messages.first(), QString("BigFile Compare, left linenum 8000 , right lineNum 8000, Please Waiting !"));
    // Stopped in the line matching, the job shows nothing; stopped later in the
    // pairing, it shows every line of both files, the rest unpaired.
    CmpareMode* engine = record->engine;
    QStringList *left, *right;
    engine->getResult(left, right);
    QList<BlockUserData*>*lr, *rr;
    engine->getLinesExternInfo(lr, rr);
    QCOMPARE(left->size(), right->size());
    QCOMPARE(lr->size(), left->size());
    QCOMPARE(rr->size(), right->size());
    if (!left->isEmpty()) {
        QString shown[2];
        for (int k = 0; k < left->size(); ++k) {
            if (lr->at(k)->m_status != 3)
                shown[0] += left->at(k);
            if (rr->at(k)->m_status != 3)
                shown[1] += right->at(k);
        }
        QCOMPARE(shown[0], QString::fromLatin1(testsupport::readBytes(l)));
        QCOMPARE(shown[1], QString::fromLatin1(testsupport::readBytes(r)));
    }
    delete engine;
    delete record;
}

void TestCompareJob::severalJobsAtOnce()
{
    const int jobs = 8;
    QStringList expected[jobs];
    QList<QFuture<ThreadFileCmpParameter_*>> futures;
    QList<ThreadFileCmpParameter_*> records;
    std::atomic<int> done{0};
    BlockCompare cmp;  // one comparer serves every job
    for (int i = 0; i < jobs; ++i) {
        QByteArray a = numbered(400 + i * 10, "x"), b = a;
        b.replace("line 7" + QByteArray::number(i), "changed");
        const QString l = fixture(QString("j%1-l.txt").arg(i), a), r = fixture(QString("j%1-r.txt").arg(i), b);
        CmpareMode alone(l, r);
        BlockCompare own;
        alone.work(&own);
        QStringList *al, *ar;
        alone.getResult(al, ar);
        expected[i] = *al + *ar;
        records << new ThreadFileCmpParameter_(l, r);
        futures << CmpareMode::commitAsyncTask(counted(fileTask(&cmp, nullptr, nullptr), done), records.last());
    }
    QVERIFY(testsupport::waitFor([&] { return done == jobs; }, 120000));
    for (int i = 0; i < jobs; ++i) {
        futures[i].waitForFinished();
        ThreadFileCmpParameter_* record = records[i];
        QStringList *l, *r;
        record->engine->getResult(l, r);
        QCOMPARE(*l + *r, expected[i]);
        delete record->engine;
        delete record;
    }
}

QTEST_GUILESS_MAIN(TestCompareJob)
#include "tst_comparejob.moc"
