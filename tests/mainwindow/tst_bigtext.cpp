// Block-mode documents: a big file paged block by block in its tab, edits
// kept per block while other blocks are shown, and the one write at close
// that gives exactly the file with those edits, or leaves it as it was; a
// file cut short on disk under its blocks.
#include "app/vlxsetting.h"
#include "bigfile/bigtextrwedit.h"
#include "editor/docproperties.h"
#include "editor/scintillaeditview.h"
#include "files/bigfileloaddata.h"
#include "files/bigfilewriter.h"
#include "files/bigtexteditfilemgr.h"
#include "files/blocklocker.h"
#include "files/filemanager.h"
#include "savefault.h"
#include "testfiles.h"
#include "testsupport.h"
#include "testwindows.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QtTest>

#include <atomic>
#include <sys/stat.h>
#include <unistd.h>

using namespace testsupport;

namespace {

// Numbered lines of about size bytes.
QByteArray numberedLines(int size, const QByteArray& words = "some words")
{
    QByteArray out;
    out.reserve(size + 64);
    for (int i = 0; out.size() < size; ++i)
        out += "line " + QByteArray::number(i).rightJustified(8, '0') + " of the block fixture, " + words + "\n";
    return out;
}

BigTextRwEdit* currentPage(MwVellox* window)
{
    return qobject_cast<BigTextRwEdit*>(tabsOf(window)->currentWidget());
}

BigTextEditFileMgr* recordOf(const QString& path)
{
    return FileManager::getInstance()->getBigFileEditMgr(path, false);
}

BlockIndex blockOf(BigTextEditFileMgr* record, int block)
{
    BlockReadLocker locker(record->rwLock);
    return record->blocks.at(block);
}

// Shows a block through the slider, as a user's drag would.
bool turnTo(MwVellox* window, int block)
{
    currentPage(window)->setSliderValue(block);
    return waitFor([&] { return statusMessage(window).startsWith(QString("Current Block id %1,").arg(block)); });
}

// An edit at the start of the block shown, as typed.
QString editShownBlock(BigTextRwEdit* page, const QString& insert)
{
    ScintillaEditView* editor = page->getTextEdit();
    const QString edited = insert + editor->text();
    editor->insertAt(insert, 0, 0);
    return edited;
}

unsigned modeOf(const QString& path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? unsigned(st.st_mode & 07777) : 0u;
}

bool showsModifiedIcon(MwVellox* window)
{
    const QIcon shown = tabsOf(window)->tabIcon(tabsOf(window)->currentIndex());
    return shown.pixmap(16).toImage() == QIcon(":/vellox/needsave.png").pixmap(16).toImage();
}

// Holds the indexer of the next block-mode record opened at its first
// progress report, until a close stops it (or the wait times out), whatever
// the machine's load: the report waits for a slot on a thread of its own.
class IndexerHold : public QObject {
public:
    IndexerHold()
    {
        m_thread.start();
        m_waiter.moveToThread(&m_thread);
        qApp->installEventFilter(this);
    }
    ~IndexerHold() override
    {
        qApp->removeEventFilter(this);
        m_leaving = true;
        m_thread.quit();
        m_thread.wait();
    }
    // The record whose stop lets the indexer go.
    void watch(BigTextEditFileMgr* record) { m_record = record; }
    // The indexer has reached its first report and waits there.
    bool holds() const
    {
        return QTest::qWaitFor([this] { return m_holding.load(); }, testsupport::workTimeout(10000));
    }
    // It went on because the record's stop was asked for, not after the timeout.
    bool stopped() const { return m_stopped; }

protected:
    // The worker is moved to its thread before the thread starts: the hold
    // is in place before it can index a block.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::ThreadChange)
            if (auto* worker = qobject_cast<BigFileLoadData*>(object))
                connect(worker, &BigFileLoadData::s_msg, &m_waiter, [this] { hold(); }, Qt::BlockingQueuedConnection);
        return false;
    }

private:
    // On the waiter's thread, while the indexer waits for it.
    void hold()
    {
        if (m_held.exchange(true))
            return;
        m_holding = true;
        QElapsedTimer waited;
        waited.start();
        const int timeout = testsupport::workTimeout(30000);
        for (;;) {
            BigTextEditFileMgr* record = m_record.load();
            if (record && record->loadState == BIG_LOAD_CANCELLED) {
                m_stopped = true;
                break;
            }
            if (m_leaving || waited.hasExpired(timeout))
                break;
            QThread::msleep(1);
        }
        m_holding = false;
    }

    QThread m_thread;
    QObject m_waiter;
    std::atomic<BigTextEditFileMgr*> m_record{nullptr};
    std::atomic<bool> m_held{false};
    std::atomic<bool> m_holding{false};
    std::atomic<bool> m_stopped{false};
    std::atomic<bool> m_leaving{false};
};

// Counts the paints a widget gets.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

class TstBigText : public QObject {
    Q_OBJECT

    TestFiles m_files;

    // Closes the current tab answering the save question and what follows.
    void closeAnswering(MwVellox* window, const QStringList& answers)
    {
        QList<std::shared_ptr<ModalAnswer>> boxes;
        for (const QString& answer : answers)
            boxes << std::make_shared<ModalAnswer>(answer);
        window->tabClose(tabsOf(window)->currentWidget(), -1, false, true, false, nullptr, false);
        for (const auto& box : boxes)
            QVERIFY2(box->answered(), qPrintable(answers.join(',')));
    }

private slots:
    void initTestCase()
    {
        VlxSetting::init();
        QVERIFY(m_files.isValid());
    }

    void cleanupTestCase() { VlxSetting::close(); }

    void cleanup()
    {
        deleteWindows();
        // A test that failed midway leaves its record.
        for (const char* name : {"blocks.txt", "tmpfs/blocks.txt", "folder/blocks.txt", "link/blocks.txt",
                                    "changed/blocks.txt", "readonly/blocks.txt"})
            FileManager::getInstance()->closeBigTextRoFileHand(m_files.path(name), false);
    }

    void pagingByEveryWay()
    {
        const QByteArray bytes = numberedLines(30 * 1048576);
        const QString path = m_files.make("blocks.txt", bytes);
        MwVellox* window = makeWindow(true);
        QVERIFY(window->openBigTextRwFile(path, false));
        BigTextRwEdit* page = currentPage(window);
        QVERIFY(page);
        BigTextEditFileMgr* record = recordOf(path);
        QVERIFY(record->blocks.size() >= 29);
        QVERIFY(statusMessage(window).startsWith("Current Block id 0, file offset is 0, line nums is 1 - "));
        QCOMPARE(getFileOpenAttrIdProperty(page), BIG_TEXT_READWRITE_MODE);
        // It opens at the first line, not a line below it.
        QCoreApplication::processEvents();
        QCOMPARE(page->getTextEdit()->execute(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE), 0L);

        // A second open of the same file is refused.
        QVERIFY(!window->openBigTextRwFile(path, true));
        QVERIFY(statusMessage(window).contains("was already open in the editor !"));
        QCOMPARE(tabsOf(window)->count(), 1);

        QVERIFY(turnTo(window, 7));
        const BlockIndex seven = blockOf(record, 7);
        QCOMPARE(page->getTextEdit()->text().toUtf8(), bytes.mid(seven.fileOffset, int(seven.fileSize)));
        QVERIFY(statusMessage(window).contains(QString("file offset is %1, line nums is %2 - ")
                                                   .arg(seven.fileOffset)
                                                   .arg(seven.lineNumStart + 1)));
        QCOMPARE(page->getTextEdit()->getBigTextBlockStartLine(), seven.lineNumStart);

        // The wheel past the end of a block turns to its neighbours; the slider follows quietly.
        window->trunbigFilePageNum(page, 1, false);
        QCOMPARE(record->curBlockIndex, 8);
        QCOMPARE(page->getCurValue(), 8);
        window->trunbigFilePageNum(page, 0, false);
        QCOMPARE(record->curBlockIndex, 7);

        // Finding a block moves the slider without a second load.
        QVERIFY(window->changeBigTextBlock(page, 2));
        QCOMPARE(page->getCurValue(), 2);
        const int last = record->blocks.size() - 1;
        QVERIFY(!window->changeBigTextBlock(page, last + 1));
        QVERIFY(!window->changeBigTextBlock(page, 0, true));

        QVERIFY(turnTo(window, last));
        // A short last block still has room for the file's line numbers.
        const QByteArray lastLine = QByteArray::number(blockOf(record, last).lineNumStart + 1);
        QVERIFY(page->getTextEdit()->execute(QsciScintillaBase::SCI_GETMARGINWIDTHN, 0)
                > page->getTextEdit()->execute(QsciScintillaBase::SCI_TEXTWIDTH, 33,
                                               reinterpret_cast<long>(lastLine.constData())));
        QVERIFY(!window->showBigTextFile(page->getTextEdit(), record, last + 1));
        QVERIFY(statusMessage(window).startsWith(QString("The Last Page ! Current Block id %1,").arg(last)));
        QVERIFY(turnTo(window, 0));
        const QString shown = statusMessage(window);
        window->trunbigFilePageNum(page, 0, false);
        QCOMPARE(record->curBlockIndex, 0);
        QCOMPARE(statusMessage(window), shown);
        // The previous-page command on block 0 tells the user.
        window->slot_preHexPage();
        QCOMPARE(record->curBlockIndex, 0);
        QVERIFY(statusMessage(window).startsWith("The First Page ! Current Block id 0,"));
        window->showMessage(shown);
        QVERIFY(!window->showBigTextFile(page->getTextEdit(), record, -1));
        QVERIFY(statusMessage(window).startsWith("The First Page ! Current Block id 0,"));
    }

    // A turn paints the page once, also when the line-number margin changes
    // width on the way: a second full paint would cost as much again.
    void turnPaintsThePageOnce()
    {
        const QString path = m_files.make("blocks.txt", numberedLines(3 * 1048576));
        MwVellox* window = makeWindow(true);
        QVERIFY(window->openBigTextRwFile(path, false));
        ScintillaEditView* editor = currentPage(window)->getTextEdit();
        // Caret blinks and the background wrap paint too.
        editor->execute(QsciScintillaBase::SCI_SETCARETPERIOD, 0);
        editor->setWrapMode(QsciScintilla::WrapNone);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        PaintCount count(editor->viewport());
        for (int block : {1, 0, 2}) {
            count.paints = 0;
            QVERIFY(turnTo(window, block));
            // What the turn left pending, painted as the event loop would.
            for (int pass = 0; pass < 3; ++pass)
                QCoreApplication::sendPostedEvents();
            QCOMPARE(count.paints, 1);
        }
    }

    // Slider turns keep the user's wrap mode on the page shown, also when
    // turns come faster than the blocks load.
    void turnsKeepTheWrapMode()
    {
        const QByteArray bytes = numberedLines(4 * 1048576, QByteArray("wrapped words ").repeated(40));
        const QString path = m_files.make("blocks.txt", bytes);
        MwVellox* window = makeWindow(true);
        QVERIFY(window->openBigTextRwFile(path, false));
        BigTextRwEdit* page = currentPage(window);
        ScintillaEditView* editor = page->getTextEdit();
        const long wrap = long(editor->execute(QsciScintillaBase::SCI_GETWRAPMODE));
        QVERIFY(wrap != QsciScintillaBase::SC_WRAP_NONE);

        page->setSliderValue(2);
        page->setSliderValue(1);
        QVERIFY(turnTo(window, 3));
        QCOMPARE(recordOf(path)->curBlockIndex, 3);
        QCOMPARE(long(editor->execute(QsciScintillaBase::SCI_GETWRAPMODE)), wrap);
        QVERIFY(editor->updatesEnabled());
        QTRY_VERIFY(editor->execute(QsciScintillaBase::SCI_WRAPCOUNT, 0) > 1);
        const BlockIndex three = blockOf(recordOf(path), 3);
        QCOMPARE(editor->text().toUtf8(), bytes.mid(three.fileOffset, int(three.fileSize)));
    }

    // Edits in several blocks, turned away from and back to, written at
    // close: the file is the original with exactly those blocks re-encoded,
    // its mark once at the start as it had one, and its mode kept.
    void closeWithSaveGivesTheEdits_data()
    {
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<QByteArray>("mark");
        QTest::addColumn<QList<int>>("edited");
        QTest::newRow("UTF-8") << QByteArray("UTF-8") << QByteArray() << QList<int>{3, 1, 3};
        QTest::newRow("UTF-8 mark") << QByteArray("UTF-8") << QByteArray("\xEF\xBB\xBF") << QList<int>{0};
        QTest::newRow("UTF-16LE mark") << QByteArray("UTF-16LE") << QByteArray("\xFF\xFE") << QList<int>{0, 2};
        QTest::newRow("UTF-16LE bare") << QByteArray("UTF-16LE") << QByteArray() << QList<int>{0};
        QTest::newRow("GB18030") << QByteArray("GB18030") << QByteArray() << QList<int>{1};
    }

    void closeWithSaveGivesTheEdits()
    {
        QFETCH(QByteArray, encoding);
        QFETCH(QByteArray, mark);
        QFETCH(QList<int>, edited);
        const bool wide = encoding == "UTF-16LE";
        const QByteArray text =
            numberedLines((wide ? 3 : 5) * 1048576, encoding == "GB18030" ? "文字的行" : "some words");
        const QByteArray original = mark + (encoding == "UTF-8" ? text : iconv(text, "UTF-8", encoding.constData()));
        const QString path = m_files.make("blocks.txt", original);
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0640) == 0);

        MwVellox* window = makeWindow(true);
        QVERIFY(window->openBigTextRwFile(path, true));
        BigTextRwEdit* page = currentPage(window);
        BigTextEditFileMgr* record = recordOf(path);
        QMap<int, QString> edits;
        for (int block : edited) {
            QVERIFY(turnTo(window, block));
            edits[block] = editShownBlock(page, QString("edit %1 中文 ").arg(block));
        }
        // Turned away and back, a block shows its edits.
        QVERIFY(turnTo(window, edited.last() == 0 ? 1 : 0));
        QVERIFY(turnTo(window, edited.first()));
        QCOMPARE(page->getTextEdit()->text(), edits.value(edited.first()));
        QVERIFY(showsModifiedIcon(window));

        QByteArray expected;
        qint64 at = 0;
        for (auto it = edits.cbegin(); it != edits.cend(); ++it) {
            const BlockIndex b = blockOf(record, it.key());
            expected += original.mid(int(at), int(b.fileOffset - at));
            if (b.fileOffset == 0)
                expected += mark;
            const QByteArray utf8 = it.value().toUtf8();
            expected += encoding == "UTF-8" ? utf8 : iconv(utf8, "UTF-8", encoding.constData());
            at = b.fileOffset + b.fileSize;
        }
        expected += original.mid(int(at));
        const QString reference = m_files.make("expected.bin", expected);

        QVERIFY(toolButton(window, "Save All File")->isEnabled());
        closeAnswering(window, {"Save"});
        QCOMPARE(tabsOf(window)->count(), 0);
        QVERIFY(!toolButton(window, "Save All File")->isEnabled());
        QCOMPARE(run("cmp", {path, reference}), 0);
        QCOMPARE(modeOf(path), 0640u);
        QVERIFY(!QFileInfo::exists(path + ".vlxtmp"));
    }

    // Another program cuts the file short: turning to a block it no longer
    // holds fails with one warning, the edit stays, Save over the file is
    // refused and Save As writes the edit with what the file still holds.
    void cutShortBehindTheBlocks()
    {
        const QByteArray original = numberedLines(5 * 1048576);
        const QString path = m_files.make("blocks.txt", original);
        MwVellox* window = makeWindow(true);
        QVERIFY(window->openBigTextRwFile(path, true));
        BigTextRwEdit* page = currentPage(window);
        BigTextEditFileMgr* record = recordOf(path);
        const QString edited = editShownBlock(page, "typed ");
        // Not the watcher's reload question: the reads are the point here.
        const int notify = MwVellox::s_notifyOutsideMidy;
        MwVellox::s_notifyOutsideMidy = 0;
        const qint64 cut = 1048576 + 300000;
        QVERIFY(QFile::resize(path, cut));

        {
            ModalAnswer warning("OK");
            page->setSliderValue(4);
            QVERIFY(waitFor([&] { return warning.answered(); }));
            QVERIFY2(warning.seenText().contains("was cut short") && warning.seenText().contains(QString::number(cut)),
                     qPrintable(warning.seenText()));
        }
        ModalAnswer again("OK");
        page->setSliderValue(2);
        handleQueued();
        QVERIFY(!again.answered());
        QCOMPARE(record->curBlockIndex, 0);
        QCOMPARE(page->getTextEdit()->text(), edited);

        const QString target = m_files.path("saved.txt");
        const qint64 first = blockOf(record, 0).fileSize;
        ModalAnswers answers{{"Save", {}}, {"Save As ...", {}}, {"Save", nameInFileDialog(target)}};
        window->tabClose(tabsOf(window)->currentWidget(), -1, false, true, false, nullptr, false);
        QVERIFY(answers.allAnswered());
        QVERIFY2(answers.seenText().contains("changed on disk"), qPrintable(answers.seenText()));
        QCOMPARE(tabsOf(window)->count(), 0);
        QCOMPARE(readBytes(target), edited.toUtf8() + original.mid(int(first), int(cut - first)));
        QCOMPARE(readBytes(path), original.left(int(cut)));
        MwVellox::s_notifyOutsideMidy = notify;
    }

    void dropKeepsTheFile()
    {
        const QByteArray bytes = numberedLines(4 * 1048576);
        const QString path = m_files.make("blocks.txt", bytes);
        const QByteArray sum = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
        MwVellox* window = makeWindow(true);
        QVERIFY(window->openBigTextRwFile(path, true));
        QVERIFY(turnTo(window, 2));
        editShownBlock(currentPage(window), "dropped ");
        closeAnswering(window, {"Drop"});
        QCOMPARE(tabsOf(window)->count(), 0);
        QCOMPARE(QCryptographicHash::hash(readBytes(path), QCryptographicHash::Sha256), sum);
    }

    // Reload and Reload with encoding of an edited document ask first: No
    // keeps the edits, Yes shows the file as it is on disk, with nothing to save.
    void reloadAsksFirst_data()
    {
        QTest::addColumn<bool>("withEncoding");
        QTest::addColumn<QString>("answer");
        QTest::newRow("reload, No") << false << "No";
        QTest::newRow("reload, Yes") << false << "Yes";
        QTest::newRow("with encoding, No") << true << "No";
        QTest::newRow("with encoding, Yes") << true << "Yes";
    }

    void reloadAsksFirst()
    {
        QFETCH(bool, withEncoding);
        QFETCH(QString, answer);
        const QByteArray bytes = numberedLines(3 * 1048576);
        const QString path = m_files.make("blocks.txt", bytes);
        MwVellox* window = makeWindow(true);
        QVERIFY(window->openBigTextRwFile(path, false));
        QVERIFY(turnTo(window, 1));
        const QString edited = editShownBlock(currentPage(window), "reloaded ");
        {
            ModalAnswer box(answer);
            if (withEncoding)
                window->reloadTextFileWithCode(UTF8_NOBOM);
            else
                window->slot_reopenFile();
            QVERIFY(box.answered());
        }
        BigTextRwEdit* page = currentPage(window);
        BigTextEditFileMgr* record = recordOf(path);
        if (answer == "No") {
            QCOMPARE(page->getTextEdit()->text(), edited);
            QCOMPARE(record->isModify, short(1));
            QVERIFY(showsModifiedIcon(window));
        } else {
            const BlockIndex shown = blockOf(record, record->curBlockIndex);
            QCOMPARE(page->getTextEdit()->text().toUtf8(), bytes.mid(int(shown.fileOffset), int(shown.fileSize)));
            QVERIFY(record->isModify != 1);
            QVERIFY(!showsModifiedIcon(window));
        }
        // Closed without a question when nothing is left to save.
        if (answer == "Yes")
            window->tabClose(page, -1, false, true, false, nullptr, false);
        else
            closeAnswering(window, {"Drop"});
        QCOMPARE(tabsOf(window)->count(), 0);
        QVERIFY(readBytes(path) == bytes);
    }

    // Saves that cannot be completed: the file under its name keeps its old
    // content, and the tab stays with its edits, still modified.
    void failedSaveKeepsFileAndEdits_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("reason");
        QTest::newRow("full disk") << "tmpfs" << QStringList{"Save", "OK"} << "no room";
        QTest::newRow("folder at the new file") << "folder" << QStringList{"Save", "OK"} << "not one of ours";
        QTest::newRow("link at the new file") << "link" << QStringList{"Save", "OK"} << "not one of ours";
        QTest::newRow("changed on disk") << "changed" << QStringList{"Save", "Cancel"} << "changed on disk";
        QTest::newRow("not writable") << "readonly" << QStringList{"Save", "Cancel"} << "You may not write";
    }

    void failedSaveKeepsFileAndEdits()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, answers);
        QFETCH(QString, reason);
        const QByteArray bytes = numberedLines(2 * 1048576 + 1000);
        SaveFault fault(m_files, kind, "blocks.txt", bytes, 3 * 1024);
        if (!fault.skip().isEmpty())
            QSKIP(qPrintable(fault.skip()));
        const QString path = fault.path();

        MwVellox* window = makeWindow(true);
        QVERIFY(window->openBigTextRwFile(path, false));
        QVERIFY(turnTo(window, 1));
        const QString edited = editShownBlock(currentPage(window), "kept ");
        QByteArray now = bytes;
        if (kind == "changed") {
            now += "more\n";
            QVERIFY(replaceBytes(path, now));
        }
        if (kind == "readonly")
            QVERIFY(::chmod(QFile::encodeName(path).constData(), 0444) == 0);

        QList<std::shared_ptr<ModalAnswer>> boxes;
        for (const QString& answer : answers)
            boxes << std::make_shared<ModalAnswer>(answer);
        window->tabClose(tabsOf(window)->currentWidget(), -1, false, true, false, nullptr, false);
        QString seen;
        for (const auto& box : boxes) {
            QVERIFY(box->answered());
            seen += box->seenText();
        }
        QVERIFY2(seen.contains(reason), qPrintable(seen));

        QVERIFY(readBytes(path) == now);
        QVERIFY(fault.elsewhereUntouched());
        QCOMPARE(tabsOf(window)->count(), 1);
        QCOMPARE(currentPage(window)->getTextEdit()->text(), edited);
        QCOMPARE(recordOf(path)->isModify, short(1));
        QVERIFY(showsModifiedIcon(window));
        if (kind != "folder" && kind != "link")
            QVERIFY(!QFileInfo::exists(path + ".vlxtmp"));
        ::chmod(QFile::encodeName(path).constData(), 0644);
    }

    // Closed while the indexer still runs: it is stopped, the edit of an
    // indexed block is written and the blocks it never reached are copied.
    void closeWhileIndexing()
    {
        const QByteArray bytes = numberedLines(60 * 1048576);
        const QString path = m_files.make("blocks.txt", bytes);
        IndexerHold hold;
        MwVellox* window = makeWindow(true);
        QVERIFY(window->openBigTextRwFile(path, true));

        BigTextEditFileMgr* record = recordOf(path);
        hold.watch(record);
        QVERIFY(hold.holds());
        editShownBlock(currentPage(window), "indexing ");
        QCOMPARE(record->loadState.load(), int(BIG_LOAD_RUNNING));
        int indexed;
        {
            BlockReadLocker locker(record->rwLock);
            indexed = record->blocks.size();
        }
        closeAnswering(window, {"Save"});
        QVERIFY(hold.stopped());
        QVERIFY2(indexed < 60, qPrintable(QString::number(indexed)));
        QCOMPARE(tabsOf(window)->count(), 0);
        QVERIFY(readBytes(path) == "indexing " + bytes);
    }
};

QTEST_MAIN(TstBigText)
#include "tst_bigtext.moc"
