// The free helpers: sizes as text, path separators, whole-buffer reads and
// writes over short transfers, fonts of a widget tree, showing a folder.
#include "app/vlxhelpers.h"
#include "app/widgethelpers.h"
#include "testsupport.h"
#include "urlcatcher.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <thread>
#include <unistd.h>

// Receives what the desktop would be asked to open.
class TstVlxHelpers : public QObject {
    Q_OBJECT
private slots:
    // The rows sit on both sides of the unit limits. 1024 still prints as plain bytes and 1025 is
    // the first size in KB, while 1048576 itself already changes to MB. One byte below that,
    // 1048575 / 1024 = 1023.999, which rounds to 1024.00 but keeps the KB unit.
    void sizeAsText_data()
    {
        QTest::addColumn<qlonglong>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("negative") << -5LL << "-5";
        QTest::newRow("zero") << 0LL << "0";
        QTest::newRow("1024") << 1024LL << "1024";
        QTest::newRow("1025") << 1025LL << "1.00 KB";
        QTest::newRow("1536") << 1536LL << "1.50 KB";
        QTest::newRow("1048575") << 1048575LL << "1024.00 KB";
        QTest::newRow("1 MiB") << 1048576LL << "1.00 MB";
        QTest::newRow("1 GiB") << 1073741824LL << "1.00 GB";
        QTest::newRow("5 GiB") << 5LL * 1073741824LL << "5.00 GB";
    }

    void sizeAsText()
    {
        QFETCH(qlonglong, bytes);
        QFETCH(QString, text);
        QCOMPARE(tranFileSize(bytes), text);
    }

    void separatorsBecomeSlashes()
    {
        // The helper changes the string it is given and also returns it, so both the result and
        // the variable are checked.
        QString path = "C:\\work\\notes\\a.txt";
        QCOMPARE(getRegularFilePath(path), QString("C:/work/notes/a.txt"));
        QCOMPARE(path, QString("C:/work/notes/a.txt"));
        QString plain = "/home/u/a.txt";
        QCOMPARE(getRegularFilePath(plain), QString("/home/u/a.txt"));
    }

    void userLanguageFolder()
    {
        // The expected path comes from QStandardPaths as well, so the test holds for any
        // configured location.
        QCOMPARE(getUserLangDirPath(),
                 QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/vellox/userlang");
    }

    void readGoesOnAfterShortReads()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("data.bin");
        QByteArray bytes(140, 'x');
        QVERIFY(testsupport::writeBytes(path, bytes));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // From offset 100 of 140 bytes only 40 are left: asking for 100 returns 40, and the end of
        // the file is not an error.
        QVERIFY(file.seek(100));
        char buffer[100];
        QCOMPARE(readfile(file, buffer, 100), 40);

        // A pipe hands out at most what it holds: the reads come back short.
        int fds[2];
        QVERIFY(pipe(fds) == 0);
        // 300 KB is more than a pipe holds by default, so the writer blocks until the reader
        // drains it. That is why the writing needs a thread of its own.
        QByteArray sent(300 * 1024, '\0');
        // The pattern repeats only after 256 bytes, so a lost or doubled piece shifts it unless
        // its length is a multiple of 256.
        for (int i = 0; i < sent.size(); ++i)
            sent[i] = char(i * 7);
        std::thread writer([&] {
            QFile out;
            // The write end must close when the lambda returns; otherwise the reader, which asks
            // for more than was sent, would wait forever for the end of the data.
            out.open(fds[1], QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle);
            writefile(out, sent.data(), sent.size());
        });
        QFile in;
        QVERIFY(in.open(fds[0], QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle));
        // Ten bytes of spare room make the read stop at the end of the data and not at a full
        // buffer.
        QByteArray received(sent.size() + 10, '\0');
        int got = readfile(in, received.data(), received.size());
        writer.join();
        QCOMPARE(got, sent.size());
        QCOMPARE(received.left(got), sent);
    }

    void writeStopsWhenTheDeviceFails()
    {
        // Every write to this device fails with "no space left". Unbuffered mode makes the failure
        // show in the write itself and not in a later flush.
        QFile full("/dev/full");
        if (!full.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            QSKIP("/dev/full is not available");
        char buffer[64] = {};
        QCOMPARE(writefile(full, buffer, sizeof(buffer)), 0);
    }

    void fontReachesEveryChild()
    {
        QDialog dialog;
        auto* combo = new QComboBox(&dialog);
        // The label is a grandchild of the dialog, so a walk over direct children alone would miss
        // it.
        auto* label = new QLabel("text", new QWidget(&dialog));
        QFont font("DejaVu Sans", 13);
        setWidgetFont(&dialog, font);
        setWidgetFont(nullptr, font);
        for (QWidget* w : {static_cast<QWidget*>(&dialog), static_cast<QWidget*>(label), static_cast<QWidget*>(combo)})
            QCOMPARE(qMakePair(w->font().family(), w->font().pointSize()), qMakePair(font.family(), 13));
        // The combo box gets a style sheet besides the font; the label gets the font only.
        QCOMPARE(combo->styleSheet(), QString("font-family: \"DejaVu Sans\"; font-size: 13pt;"));
        QCOMPARE(label->styleSheet(), QString());
    }

    void folderIsShown()
    {
        testsupport::UrlCatcher catcher({"file"});
        QTemporaryDir dir;
        const QString file = dir.filePath("a.txt");
        QVERIFY(testsupport::writeBytes(file, "a"));
        showFileInExplorer(file);
        showFileInExplorer(dir.path());
        // A file leads to its folder and a folder to itself, so both calls give the same address.
        QCOMPARE(catcher.opened, (QList<QUrl>{QUrl::fromLocalFile(dir.path()), QUrl::fromLocalFile(dir.path())}));
    }
};

QTEST_MAIN(TstVlxHelpers)
#include "tst_vlxhelpers.moc"
