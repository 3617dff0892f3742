// ctest-labels: threads
// The hash window: digests of typed text and of files against the system's
// own tools, the forms of text that name a file, large files on the worker
// (progress, busy refusals, cancel, read failures) and its opening from the
// main window.
#include "testwindows.h"
#include "testfiles.h"
#include "testsupport.h"
#include "toolboxes.h"
#include "tools/md5hash.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace testsupport;

namespace {

constexpr qint64 kMiB = 1024 * 1024;

bool idle(Md5hash& win)
{
    return win.property("working").toInt() == 0;
}

// Keccak-256 as first submitted has no command-line tool here.
const QMap<QByteArray, QString> kKeccak = {
    {"", "c5d2460186f7233c927e7db2dcc703c0e500b653ca82273b7bfad8045d85a470"},
    {"abc", "4e03657aea45a94fc7d47ba826c8d667c0d1e6e33a64a036ec44f58fa12d6c45"},
};

// The digest the system computes over the file's bytes; empty when it cannot.
QString systemDigest(const QString& button, const QString& file)
{
    const QMap<QString, QPair<QString, QStringList>> tools = {
        {"md5RadioBt", {"md5sum", {}}},
        {"sha1RadioBt", {"sha1sum", {}}},
        {"sha256RadioBt", {"sha256sum", {}}},
        {"sha3RadioBt", {"openssl", {"dgst", "-r", "-sha3-256"}}},
        {"md4RadioBt", {"openssl", {"dgst", "-r", "-provider", "legacy", "-provider", "default", "-md4"}}},
    };
    const auto tool = tools.value(button);
    QByteArray out;
    if (run(tool.first, tool.second + QStringList{file}, &out) != 0)
        return QString();
    return QString::fromLatin1(out.split(' ').first());
}

QString makeSparse(const QString& path, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(size))
        qFatal("cannot make %s", qPrintable(path));
    return path;
}

} // namespace

class TestMd5hash : public QObject {
    Q_OBJECT

    TestFiles m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
    }

    void cleanup()
    {
        deleteWindows();
    }

    // Text as UTF-8 and files as their bytes, with every algorithm; the
    // algorithm is chosen after the text, which hashes it again.
    void digests_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("asFile");
        QByteArray binary;
        for (int i = 0; i < 256; ++i)
            binary.append(char(i));
        const QList<QPair<const char*, QByteArray>> inputs = {
            {"empty", QByteArray()},
            {"abc", "abc"},
            {"non-ASCII", "h\xc3\xa9llo w\xc3\xb6rld \xe4\xb8\x96\xe7\x95\x8c \xf0\x9f\x98\x80"},
            {"no-break space and line separator", "a\xc2\xa0" "b\xe2\x80\xa8" "c"},
            {"lines", "line one\nline two\n\n"},
            {"binary", binary},
        };
        for (const char* button :
             {"md4RadioBt", "md5RadioBt", "sha1RadioBt", "sha256RadioBt", "kec256RadioBt", "sha3RadioBt"}) {
            for (const auto& input : inputs) {
                if (QByteArray(button) == "kec256RadioBt" && !kKeccak.contains(input.second))
                    continue;
                QTest::addRow("%s %s file", button, input.first) << button << input.second << true;
                // Typed text is never empty and never holds a NUL.
                if (!input.second.isEmpty() && !input.second.contains('\0'))
                    QTest::addRow("%s %s text", button, input.first) << button << input.second << false;
            }
        }
    }

    void digests()
    {
        QFETCH(QString, button);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, asFile);
        const QString path = m_dir.make("input", bytes);
        const QString expected = button == "kec256RadioBt" ? kKeccak.value(bytes) : systemDigest(button, path);
        QVERIFY2(!expected.isEmpty(), "no system digest");

        Md5hash win;
        source(win)->setPlainText(asFile ? path : QString::fromUtf8(bytes));
        click(win, button.toLatin1());
        const QString name = win.findChild<QRadioButton*>(button)->text();
        // A file is hashed again by the click: one more line.
        if (asFile)
            QVERIFY(result(win).endsWith(QString("\n\nFile %1 %2 hash is \n%3\n").arg(path, name, expected)));
        else
            QCOMPARE(result(win), expected + " \n");
        QVERIFY(idle(win));
    }

    // Which texts name a file: a file URL (its last line), an absolute path;
    // anything else is text.
    void targets_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hashedFile"); // empty: the text is hashed
        QTest::addColumn<bool>("lineAdded");
        const QString a = m_dir.path("a.bin");
        const QString b = m_dir.path("b.bin");
        QTest::newRow("url") << "file://" + a << a << true;
        QTest::newRow("two urls") << "file://" + b + "\nfile://" + a + "\n" << a << true;
        QTest::newRow("url of nothing") << "file://" + a + ".gone" << QString() << true;
        QTest::newRow("path") << a << a << false;
        QTest::newRow("relative name") << "a.bin" << QString() << false;
        QTest::newRow("path of nothing") << a + ".gone" << QString() << false;
    }

    void targets()
    {
        QFETCH(QString, text);
        QFETCH(QString, hashedFile);
        QFETCH(bool, lineAdded);
        m_dir.make("a.bin", "first file");
        m_dir.make("b.bin", "second file");
        // A relative name is not looked up in the current folder.
        const QString cwd = QDir::currentPath();
        QDir::setCurrent(m_dir.folder());

        Md5hash win;
        source(win)->setPlainText(text);
        QDir::setCurrent(cwd);
        QCOMPARE(source(win)->toPlainText(), lineAdded ? text + "\n" : text);
        if (hashedFile.isEmpty()) {
            QCOMPARE(result(win), QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex()) + " \n");
        } else {
            QCOMPARE(result(win), QString("File %1 MD5 hash is \n%2\n").arg(hashedFile, systemDigest("md5RadioBt", hashedFile)));
            // Another algorithm hashes the same file again.
            click(win, "sha1RadioBt");
            QVERIFY(result(win).endsWith(QString("File %1 SHA1 hash is \n%2\n").arg(hashedFile, systemDigest("sha1RadioBt", hashedFile))));
        }
    }

    void textEditing()
    {
        Md5hash win;
        source(win)->setPlainText("abc");
        const QString digest = result(win);
        source(win)->clear();
        QCOMPARE(result(win), digest);

        QApplication::clipboard()->setText("untouched");
        click(win, "clear");
        QCOMPARE(result(win), QString());
        click(win, "pushButton");
        QCOMPARE(QApplication::clipboard()->text(), QString("untouched"));
        source(win)->setPlainText("abc");
        click(win, "pushButton");
        QCOMPARE(QApplication::clipboard()->text(), digest);
    }

    // Up to 100 MiB in one call; above on the worker, with progress, and the
    // same digest as the system's.
    void largeFiles_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("worker");
        QTest::newRow("100 MiB") << 100 * kMiB << false;
        QTest::newRow("100 MiB + 1") << 100 * kMiB + 1 << true;
    }

    void largeFiles()
    {
        QFETCH(qint64, size);
        QFETCH(bool, worker);
        const QString path = makeSparse(m_dir.path("large.img"), size);
        Md5hash win;
        source(win)->setPlainText(path);
        QCOMPARE(idle(win), !worker);
        QVERIFY(waitFor([&] { return idle(win); }, 60000));
        const QString text = result(win);
        QVERIFY(text.endsWith(QString("File %1 MD5 hash is \n%2\n").arg(path, systemDigest("md5RadioBt", path))));
        QCOMPARE(text.contains(QString("Deal large file size %1 filepath %2 , please wait ...").arg(size).arg(path)), worker);
        QCOMPARE(text.contains(QString("Cmp large file %1 finish !").arg(path)), worker);
        QCOMPARE(text.contains("File large hash integrity rate 99% ..."), worker);
        QFile::remove(path);
    }

    // While the worker runs: other passes, Clear and closing are refused, the
    // window stays open for Esc, and Cancel Task ends the pass without a result.
    void busyAndCancel()
    {
        const QString path = makeSparse(m_dir.path("huge.img"), 4096 * kMiB);
        const QString busy = "Busy, please wait to complete or cancel the task";
        MwVellox* main = makeWindow(true);
        main->on_md5hash();
        QPointer<Md5hash> win = main->findChild<Md5hash*>();
        source(*win)->setPlainText(path);
        QVERIFY(!idle(*win));

        click(*win, "sha1RadioBt");
        click(*win, "clear");
        QVERIFY(!win->close());
        main->on_quitActiveWindow();
        QVERIFY(win && win->isVisible());
        QCOMPARE(source(*win)->toPlainText(), path);
        QCOMPARE(result(*win).count(busy), 3);

        click(*win, "cancalBt");
        QVERIFY(waitFor([&] { return idle(*win); }, 60000));
        const QString text = result(*win);
        QVERIFY(text.contains(QString("Cmp large file %1 cancel !").arg(path)));
        QVERIFY(!text.contains("hash is"));
        QVERIFY(!text.contains("finish !"));

        // Cancel while idle changes nothing; the next pass runs.
        click(*win, "cancalBt");
        source(*win)->setPlainText("abc");
        QCOMPARE(result(*win), QString("a9993e364706816aba3e25717850c26c9cd0d89d \n"));
        QVERIFY(win->close());
        QVERIFY(waitFor([&] { return win.isNull(); }));
        QFile::remove(path);
    }

    // The owner may go away while a large file is read: the worker is
    // stopped and joined, and nothing runs on the destroyed window.
    void destroyedWhileHashing()
    {
        const QString path = makeSparse(m_dir.path("huge.img"), 4096 * kMiB);
        MwVellox* main = makeWindow(true);
        main->on_md5hash();
        QPointer<Md5hash> win = main->findChild<Md5hash*>();
        source(*win)->setPlainText(path);
        QVERIFY(!idle(*win));
        delete main;
        QVERIFY(win.isNull());
        handleQueued();
        QFile::remove(path);
    }

    // Files that cannot be read: a small one gives "Error Null", a large one
    // the failure message and no result line.
    void unreadable()
    {
        const QString small = m_dir.make("small.bin", "secret");
        const QString large = makeSparse(m_dir.path("large.bin"), 100 * kMiB + 1);
        QFile::setPermissions(small, QFileDevice::WriteOwner);
        QFile::setPermissions(large, QFileDevice::WriteOwner);
        PermissionsBind permissions;
        if (!permissions.bound())
            QSKIP("permissions cannot be made to bind root here");

        Md5hash win;
        source(win)->setPlainText(small);
        QCOMPARE(result(win), QString("File %1 MD5 hash is \nError Null\n").arg(small));

        click(win, "clear");
        source(win)->setPlainText(large);
        QVERIFY(waitFor([&] { return idle(win); }, 60000));
        QVERIFY(result(win).contains(QString("Read large file %1 failed ... ").arg(large)));
        QVERIFY(!result(win).contains("hash is"));

        // A folder is no file to read.
        click(win, "clear");
        source(win)->setPlainText(m_dir.folder());
        QCOMPARE(result(win), QString("File %1 MD5 hash is \nError Null\n").arg(m_dir.folder()));
        QFile::remove(large);
    }

    // Every command opens one more window of its own, placed beside the main window.
    void openedFromMainWindow()
    {
        MwVellox* main = makeWindow(true);
        main->on_md5hash();
        main->on_md5hash();
        const QList<Md5hash*> wins = main->findChildren<Md5hash*>();
        QCOMPARE(wins.size(), 2);
        for (Md5hash* win : wins) {
            QVERIFY(win->isWindow() && win->isVisible());
            QVERIFY(win->testAttribute(Qt::WA_DeleteOnClose));
            QCOMPARE(win->pos(), main->mapToGlobal(QPoint(0, 0)) + QPoint(480, 100));
            QCOMPARE(win->windowTitle(), QString("MD5 Hash"));
        }
        QVERIFY(wins[1]->findChild<QRadioButton*>("md5RadioBt")->isChecked());
        QPointer<Md5hash> last = wins[1];
        main->on_quitActiveWindow();
        QVERIFY(waitFor([&] { return last.isNull(); }));
    }
};

QTEST_MAIN(TestMd5hash)
#include "tst_md5hash.moc"
