// The super-big window: pages that tile the file, addresses that lead to
// their page, and the merge at close that gives exactly the file with the
// edited pages in place, or leaves it and the edits as they were.
#include "app/vlxsetting.h"
#include "bigfile/superbigtextedit.h"
#include "editor/scintillaeditview.h"
#include "testfiles.h"
#include "testsupport.h"

#include <QComboBox>
#include <QDir>
#include <QSlider>
#include <QStatusBar>
#include <QtTest>

#include <sys/stat.h>

using namespace testsupport;

namespace {

QByteArray numberedLines(int size)
{
    QByteArray out;
    for (int i = 0; out.size() < size; ++i)
        out += "line " + QByteArray::number(i).rightJustified(8, '0') + " of the super big fixture\n";
    return out;
}

QSlider* sliderOf(SuperBigTextEdit& w)
{
    return w.findChild<QSlider*>("verticalSlider");
}

QString statusOf(SuperBigTextEdit& w)
{
    return w.findChild<QStatusBar*>("vx_statusBar")->currentMessage();
}

unsigned modeOf(const QString& path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? unsigned(st.st_mode & 07777) : 0u;
}

} // namespace

class TstSuperBigTextEdit : public QObject {
    Q_OBJECT
    TestFiles m_files;

private slots:
    void initTestCase()
    {
        VlxSetting::init();
        QVERIFY(m_files.isValid());
    }

    void cleanupTestCase() { VlxSetting::close(); }

    void pageCount_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("pages");
        QTest::newRow("one window") << 1024000 << 1;
        QTest::newRow("a byte more") << 1024001 << 2;
        QTest::newRow("three and a bit") << 3 * 1024000 + 10 << 4;
    }

    void pageCount()
    {
        QFETCH(int, size);
        QFETCH(int, pages);
        QByteArray bytes = numberedLines(size);
        bytes.truncate(size - 1);
        bytes += '\n';
        const QString path = m_files.make("count.txt", bytes);
        SuperBigTextEdit window(nullptr);
        QVERIFY(window.loadFile(path));
        int low = -1;
        int high = -1;
        window.getRange(low, high);
        QCOMPARE(low, 0);
        QCOMPARE(high, pages - 1);
    }

    void pagesTileAndAddressesLead()
    {
        const QByteArray bytes = numberedLines(8 * 1024000 + 5000);
        const QString path = m_files.make("pages.txt", bytes);
        SuperBigTextEdit window(nullptr);
        QVERIFY(window.loadFile(path));
        int low = 0;
        int high = 0;
        window.getRange(low, high);
        qint64 next = 0;
        for (int page = 0; page <= high; ++page) {
            QVERIFY(window.changeToTextBlock(page) || page == 0);
            const BlockTextInfo& shown = window.currentPage();
            QCOMPARE(shown.blockAddr, next);
            QCOMPARE(window.getEditor()->text().toUtf8(), bytes.mid(int(shown.blockAddr), shown.srcSize));
            next = shown.blockAddr + shown.srcSize;
        }
        QCOMPARE(next, qint64(bytes.size()));

        QVERIFY(window.changeToTextBlock(3));
        const BlockTextInfo three = window.currentPage();
        QVERIFY(three.blockAddr <= 3073024 && 3073024 < three.blockAddr + three.srcSize);
        QVERIFY(window.changeToTextBlock(1));
        window.on_gotoAddr(5000000);
        const BlockTextInfo shown = window.currentPage();
        QVERIFY(shown.blockAddr <= 5000000 && 5000000 < shown.blockAddr + shown.srcSize);
        QVERIFY(shown.blockAddr > 4 * 1024000 - 1024);
        QCOMPARE(sliderOf(window)->value(), 1);
        window.on_nextPage();
        QCOMPARE(window.getCurBlockId(), 2);
        window.on_gotoAddr(bytes.size());
        QVERIFY(statusOf(window).contains("exceeds file size"));
        QVERIFY(!window.changeToTextBlock(high + 1));
    }

    // Edits on several pages, one page emptied, one edited three times:
    // Save gives the reference bytes, keeps the mode and leaves no page files.
    void saveMergesThePages()
    {
        const QByteArray bytes = numberedLines(8 * 1024000 + 5000);
        const QString path = m_files.make("merge.txt", bytes);
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0640) == 0);
        QMap<qint64, QPair<int, QByteArray>> edits;
        QString folder;
        {
            auto* window = new SuperBigTextEdit(nullptr);
            window->setAttribute(Qt::WA_DeleteOnClose);
            QPointer<SuperBigTextEdit> alive(window);
            QVERIFY(window->loadFile(path));
            int low = 0;
            int high = 0;
            window->getRange(low, high);
            auto edit = [&](int page, const QString& insert, bool empty) {
                window->changeToTextBlock(page);
                ScintillaEditView* editor = window->getEditor();
                if (empty)
                    editor->setText(QString());
                else
                    editor->insertAt(insert, 0, 0);
                const BlockTextInfo& shown = window->currentPage();
                edits[shown.blockAddr] = {shown.srcSize, editor->text().toUtf8()};
            };
            edit(0, "first ", false);
            edit(5, "fifth ", false);
            edit(2, "", true);
            for (int round = 0; round < 3; ++round)
                edit(4, QString("round %1 ").arg(round), false);
            edit(high, "last ", false);
            window->changeToTextBlock(1);
            folder = window->pageFolder();
            QVERIFY(QFileInfo(folder).fileName().startsWith(".tmp_merge.txt."));
            QCOMPARE(modeOf(folder), 0700u);
            for (const QString& name : QDir(folder).entryList(QDir::Files))
                QCOMPARE(modeOf(folder + "/" + name), 0600u);
            QCOMPARE(window->modifiedPages().size(), 5);

            ModalAnswer save("Save");
            window->close();
            QVERIFY(save.answered());
            QVERIFY(!alive || !alive->isVisible());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QByteArray expected;
        qint64 at = 0;
        for (auto it = edits.cbegin(); it != edits.cend(); ++it) {
            expected += bytes.mid(int(at), int(it.key() - at)) + it.value().second;
            at = it.key() + it.value().first;
        }
        expected += bytes.mid(int(at));
        QVERIFY(readBytes(path) == expected);
        QCOMPARE(modeOf(path), 0640u);
        QVERIFY(!QFileInfo::exists(folder));
        QVERIFY(!QFileInfo::exists(path + ".vlxtmp"));
    }

    void dropRemovesThePageFiles()
    {
        const QByteArray bytes = numberedLines(3 * 1024000);
        const QString path = m_files.make("drop.txt", bytes);
        // A folder planted under a likely name is neither used nor removed.
        QVERIFY(QDir().mkdir(m_files.path(".tmp_drop.txt")));
        QString folder;
        {
            auto* window = new SuperBigTextEdit(nullptr);
            window->setAttribute(Qt::WA_DeleteOnClose);
            QVERIFY(window->loadFile(path));
            window->getEditor()->insertAt(QString("dropped "), 0, 0);
            window->changeToTextBlock(1);
            folder = window->pageFolder();
            QVERIFY(!folder.isEmpty() && folder != m_files.path(".tmp_drop.txt"));
            ModalAnswer drop("Drop");
            window->close();
            QVERIFY(drop.answered());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QVERIFY(readBytes(path) == bytes);
        QVERIFY(!QFileInfo::exists(folder));
        QVERIFY(QFileInfo(m_files.path(".tmp_drop.txt")).isDir());
    }

    // A save that cannot be done keeps the window open with its edits.
    void refusedSaveKeepsTheWindow()
    {
        const QByteArray bytes = numberedLines(2 * 1024000);
        const QString path = m_files.make("changed.txt", bytes);
        SuperBigTextEdit window(nullptr);
        window.show();
        QVERIFY(window.loadFile(path));
        window.getEditor()->insertAt(QString("kept "), 0, 0);
        QVERIFY(writeBytes(path, bytes + "changed\n"));
        ModalAnswer save("Save");
        ModalAnswer cancel("Cancel");
        window.close();
        QVERIFY(save.answered() && cancel.answered());
        QVERIFY(cancel.seenText().contains("changed on disk"));
        QVERIFY(window.isVisible());
        QVERIFY(window.getEditor()->text().startsWith("kept "));
        QVERIFY(readBytes(path) == bytes + "changed\n");
        QCOMPARE(window.modifiedPages().size(), 1);
    }

    // Another encoding with edits pending asks; No changes nothing.
    void encodingChangeAsks()
    {
        const QByteArray bytes = numberedLines(2 * 1024000);
        const QString path = m_files.make("encode.txt", bytes);
        SuperBigTextEdit window(nullptr);
        QVERIFY(window.loadFile(path));
        window.getEditor()->insertAt(QString("edit "), 0, 0);
        auto* box = window.findChild<QComboBox*>("vx_combox");
        const int before = box->currentIndex();
        {
            ModalAnswer no("No");
            window.on_changeEncode(0);
            QVERIFY(no.answered());
        }
        QCOMPARE(box->currentIndex(), before);
        QVERIFY(window.getEditor()->text().startsWith("edit "));
        {
            ModalAnswer yes("Yes");
            window.on_changeEncode(0);
            QVERIFY(yes.answered());
        }
        QVERIFY(!window.getEditor()->text().startsWith("edit "));
        QVERIFY(window.modifiedPages().isEmpty());
    }
};

QTEST_MAIN(TstSuperBigTextEdit)
#include "tst_superbigtextedit.moc"
