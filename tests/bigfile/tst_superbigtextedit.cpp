// The super-big window: pages that tile the file, addresses that lead to
// their page, and the merge at close that gives exactly the file with the
// edited pages in place, or leaves it and the edits as they were.
#include "app/vlxsetting.h"
#include "bigfile/superbigtextedit.h"
#include "editor/docproperties.h"
#include "editor/scintillaeditview.h"
#include "files/bigfilewriter.h"
#include "savefault.h"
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

// Appends whole lines of 39 ASCII bytes until size is reached, so the result may run up to 38
// bytes over: 1024000 gives 26257 lines, 1024023 bytes. As the text is ASCII, byte offsets equal
// character offsets, and the number sits at offset 5 of a line, 8 digits wide; jumpToAHit() relies
// on both.
QByteArray numberedLines(int size)
{
    QByteArray out;
    for (int i = 0; out.size() < size; ++i)
        out += "line " + QByteArray::number(i).rightJustified(8, '0') + " of the super big fixture\n";
    return out;
}

// Found by object name, so renaming the slider in the window's form makes this return null.
QSlider* sliderOf(SuperBigTextEdit& w)
{
    return w.findChild<QSlider*>("verticalSlider");
}

// currentMessage() gives only the temporary message, so it has to be read right after the step
// that set it.
QString statusOf(SuperBigTextEdit& w)
{
    return w.findChild<QStatusBar*>("vx_statusBar")->currentMessage();
}

// Permission bits including set-id and sticky. A file that cannot be examined gives 0, which none
// of the expected modes equals. stat() follows links, so a link reports its target's mode.
unsigned modeOf(const QString& path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? unsigned(st.st_mode & 07777) : 0u;
}

// A window deleted when it closes, as the main window opens it, on a file
// with an edit at the start of page 0.
struct EditedWindow {
    // Becomes null by itself once the window is deleted; closed() and the destructor depend on
    // that.
    QPointer<SuperBigTextEdit> window;
    QByteArray expected;   // the file with the edit

    EditedWindow(const QString& path, const QByteArray& bytes, const QString& insert = "edited ")
    {
        auto* w = new SuperBigTextEdit(nullptr);
        w->setAttribute(Qt::WA_DeleteOnClose);
        window = w;
        if (!w->loadFile(path))
            return;
        w->getEditor()->insertAt(insert, 0, 0);
        expected = insert.toUtf8() + bytes;
    }
    // Without a close: no question, the page files go with the window.
    ~EditedWindow() { delete window; }
    // WA_DeleteOnClose only posts the deletion when a close is accepted. The posted event is
    // delivered here by hand, as the test function does not return to an event loop in between;
    // without it an accepted close would still look open.
    bool closed()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !window;
    }
};

} // namespace

// The tests drive real windows through their slots and answer the modal boxes by button. The
// answering object is created before the call that opens the box, because that call does not
// return until the box is gone. m_files is shared by all the tests, so each uses file names of its
// own.
class TstSuperBigTextEdit : public QObject {
    Q_OBJECT
    TestFiles m_files;
private slots:
    // The settings are opened once before the first window and closed again in cleanupTestCase().
    void initTestCase()
    {
        VlxSetting::init();
        QVERIFY(m_files.isValid());
    }

    void cleanupTestCase() { VlxSetting::close(); }

    // A page spans nominally 1024000 bytes, and a remainder of even one byte gets a page of its
    // own: 3 * 1024000 + 10 needs four.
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
        // numberedLines() overshoots, so the text is cut to the exact size, with a line end as its
        // last byte. The one-window row would otherwise have 1024023 bytes and need a second page.
        bytes.truncate(size - 1);
        bytes += '\n';
        const QString path = m_files.make("count.txt", bytes);
        SuperBigTextEdit window(nullptr);
        QVERIFY(window.loadFile(path));
        // Both start at -1, so a getRange() that leaves them alone fails the test. The range is
        // inclusive: one page gives 0 and 0.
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
            // Page 0 is already shown after loading, so a false answer is accepted for it alone;
            // every other page must really be turned to.
            QVERIFY(window.changeToTextBlock(page) || page == 0);
            const BlockTextInfo& shown = window.currentPage();
            // No fixed page length is assumed. Each page has to begin exactly where the one before
            // it ended, so a gap or an overlap between pages shows up here.
            QCOMPARE(shown.blockAddr, next);
            QCOMPARE(window.getEditor()->text().toUtf8(), bytes.mid(int(shown.blockAddr), shown.srcSize));
            next = shown.blockAddr + shown.srcSize;
        }
        // The last page ends at the file's size, so together with the address checks in the loop
        // no byte is left out.
        QCOMPARE(next, qint64(bytes.size()));

        QVERIFY(window.changeToTextBlock(3));
        const BlockTextInfo three = window.currentPage();
        // 3073024 is 3 * 1024000 + 1024: page 3 may start a little off its nominal address, but
        // has to hold the address 1024 bytes past it.
        QVERIFY(three.blockAddr <= 3073024 && 3073024 < three.blockAddr + three.srcSize);
        QVERIFY(window.changeToTextBlock(1));
        // 5000000 / 1024000 is 4.88, so the page starting near 4 * 1024000 must be shown. The
        // check below allows its start to lie less than 1024 bytes before that multiple.
        window.on_gotoAddr(5000000);
        const BlockTextInfo shown = window.currentPage();
        QVERIFY(shown.blockAddr <= 5000000 && 5000000 < shown.blockAddr + shown.srcSize);
        QVERIFY(shown.blockAddr > 4 * 1024000 - 1024);
        // Going to an address leaves the slider at page 1, and the next page is counted from
        // there: on_nextPage() leads to 2, not to the page after the address.
        QCOMPARE(sliderOf(window)->value(), 1);
        window.on_nextPage();
        QCOMPARE(window.getCurBlockId(), 2);
        // The size itself is one past the last byte, hence the smallest address that must be
        // refused.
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
        // Keyed by page address, with the page's length in the source and its new bytes. QMap
        // sorts by key, so the expected file can be put together in file order although the pages
        // are edited as 0, 5, 2, 4 and last.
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
            // Edits a page and notes what it should be saved as. The text is read back after the
            // edit, so the later rounds on page 4 contain the earlier insertions and replace the
            // entry in the map instead of adding one.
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
            // Turning away sends the last page's edit to its page file, so the mode checks below
            // see that file too.
            window->changeToTextBlock(1);
            // Fetched before the close, since the window is deleted by the time the folder's
            // removal is checked.
            folder = window->pageFolder();
            QVERIFY(QFileInfo(folder).fileName().startsWith(".tmp_merge.txt."));
            // The source is readable by its group, but the page files hold unsaved text and stay
            // with the owner alone.
            QCOMPARE(modeOf(folder), 0700u);
            for (const QString& name : QDir(folder).entryList(QDir::Files))
                QCOMPARE(modeOf(folder + "/" + name), 0600u);
            // Seven edits on five pages: the three rounds on page 4 count as one modified page.
            QCOMPARE(window->modifiedPages().size(), 5);

            ModalAnswer save("Save");
            window->close();
            QVERIFY(save.answered());
            QVERIFY(!alive || !alive->isVisible());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QByteArray expected;
        qint64 at = 0;
        // Copies the untouched stretch up to each edited page, adds the page's new bytes, then
        // skips the length it had in the source. The emptied page adds nothing but its old length
        // is still skipped, so it vanishes from the result.
        for (auto it = edits.cbegin(); it != edits.cend(); ++it) {
            expected += bytes.mid(int(at), int(it.key() - at)) + it.value().second;
            at = it.key() + it.value().first;
        }
        expected += bytes.mid(int(at));
        QVERIFY(readBytes(path) == expected);
        // The save puts a new file under the name, so the mode set at the start has to be carried
        // over to it.
        QCOMPARE(modeOf(path), 0640u);
        QVERIFY(!QFileInfo::exists(folder));
        QVERIFY(!QFileInfo::exists(path + ".vlxtmp"));
    }

    // The file keeps its start through edits of page 0 and a later page:
    // a mark once when it had one, none when it had none.
    void marksStayAtTheStart_data()
    {
        // The entry is the index in the window's encoding box, handed to on_changeEncode().
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<QByteArray>("mark");
        QTest::addColumn<int>("entry");
        QTest::newRow("UTF-16LE mark") << QByteArray("UTF-16LE") << QByteArray("\xFF\xFE") << 4;
        QTest::newRow("UTF-16LE bare") << QByteArray("UTF-16LE") << QByteArray() << 4;
        QTest::newRow("UTF-8 mark") << QByteArray("UTF-8") << QByteArray("\xEF\xBB\xBF") << 2;
    }

    void marksStayAtTheStart()
    {
        QFETCH(QByteArray, encoding);
        QFETCH(QByteArray, mark);
        QFETCH(int, entry);
        // Each ASCII character takes two bytes in UTF-16, so half the text gives a file of about
        // the same three pages' length.
        const QByteArray text = numberedLines(3 * 1024000 / (encoding == "UTF-8" ? 1 : 2));
        const QByteArray original = mark + (encoding == "UTF-8" ? text : iconv(text, "UTF-8", encoding.constData()));
        const QString path = m_files.make(QString("marks %1.txt").arg(QTest::currentDataTag()), original);
        QMap<qint64, QPair<int, QByteArray>> edits;
        {
            auto* window = new SuperBigTextEdit(nullptr);
            window->setAttribute(Qt::WA_DeleteOnClose);
            QVERIFY(window->loadFile(path));
            // A file without a mark may be read as something else first.
            window->on_changeEncode(entry);
            QCOMPARE(window->findChild<QComboBox*>("vx_combox")->currentIndex(), entry);
            // Page 0 is visited twice: after page 2 its text comes back with the first edit in it,
            // and the second edit goes in front. A mark added or dropped on either pass would show
            // in the saved file.
            for (int page : {0, 2, 0}) {
                QVERIFY(window->changeToTextBlock(page) || page == 0);
                ScintillaEditView* editor = window->getEditor();
                // The mark is kept out of the editor's text, so an insertion at the very start
                // cannot land before it.
                QVERIFY(!editor->text().startsWith(QChar(0xFEFF)));
                editor->insertAt(QString("edit %1 中文 ").arg(page), 0, 0);
                const BlockTextInfo& shown = window->currentPage();
                const QByteArray utf8 = editor->text().toUtf8();
                // The text is noted in the file's encoding and without a mark. The second visit to
                // page 0 overwrites the entry of the first.
                edits[shown.blockAddr] = {shown.srcSize,
                                          encoding == "UTF-8" ? utf8 : iconv(utf8, "UTF-8", encoding.constData())};
            }
            ModalAnswer save("Save");
            window->close();
            QVERIFY(save.answered());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QByteArray expected = mark;
        qint64 at = mark.size();
        for (auto it = edits.cbegin(); it != edits.cend(); ++it) {
            // Page 0 has address 0, but the mark is already in expected. With a two-byte mark, at
            // and text are both 2, so nothing is copied before the page's new text. The next
            // position is then address plus source length, which counts the mark as part of page
            // 0.
            const qint64 text = it.key() == 0 ? mark.size() : it.key();
            expected += original.mid(int(at), int(text - at)) + it.value().second;
            at = it.key() + it.value().first;
        }
        expected += original.mid(int(at));
        QVERIFY(readBytes(path) == expected);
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
            // The turn writes page 0 to its page file, which creates the folder; before the first
            // such write there is none to check.
            window->changeToTextBlock(1);
            folder = window->pageFolder();
            QVERIFY(!folder.isEmpty() && folder != m_files.path(".tmp_drop.txt"));
            ModalAnswer drop("Drop");
            window->close();
            QVERIFY(drop.answered());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // Dropping leaves the source byte for byte and removes the window's own folder, while the
        // planted one stays.
        QVERIFY(readBytes(path) == bytes);
        QVERIFY(!QFileInfo::exists(folder));
        QVERIFY(QFileInfo(m_files.path(".tmp_drop.txt")).isDir());
    }

    // A save that cannot be done keeps the window open with its edits.
    void refusedSaveKeepsTheWindow()
    {
        const QByteArray bytes = numberedLines(2 * 1024000);
        const QString path = m_files.make("changed.txt", bytes);
        // On the stack and without WA_DeleteOnClose, so the window can still be examined after the
        // close. It is shown first, as isVisible() would otherwise be false whatever close() did.
        SuperBigTextEdit window(nullptr);
        window.show();
        QVERIFY(window.loadFile(path));
        window.getEditor()->insertAt(QString("kept "), 0, 0);
        // Another writer changes the file after it was loaded. Merging the pages into it would now
        // mix two states of the file, so the save must be refused.
        QVERIFY(writeBytes(path, bytes + "changed\n"));
        // Two boxes follow each other: the question at close, then the refusal, where Cancel
        // returns to the window.
        ModalAnswer save("Save");
        ModalAnswer cancel("Cancel");
        window.close();
        QVERIFY(save.answered() && cancel.answered());
        QVERIFY(cancel.seenText().contains("changed on disk"));
        QVERIFY(window.isVisible());
        QVERIFY(window.getEditor()->text().startsWith("kept "));
        // The other writer's content is left as it is; the refused save has not put the older text
        // over it.
        QVERIFY(readBytes(path) == bytes + "changed\n");
        // The page shown counts as modified although no page turn has written it to a page file.
        QCOMPARE(window.modifiedPages().size(), 1);
    }

    // Saves that cannot be done: the file keeps its content under its name,
    // and the window stays open with its edits and page files.
    void failedSaveKeepsTheWindow_data()
    {
        // The answers are the buttons for the successive boxes, and the reason is a part of the
        // text those boxes must show. An unwritable file is answered with Cancel where the other
        // faults end in a plain OK.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("reason");
        QTest::newRow("full disk in the merge") << "tmpfs" << QStringList{"Save", "OK"} << "No space left";
        QTest::newRow("link at the new file") << "link" << QStringList{"Save", "OK"} << "not one of ours";
        QTest::newRow("folder at the new file") << "folder" << QStringList{"Save", "OK"} << "not one of ours";
        QTest::newRow("not writable") << "readonly" << QStringList{"Save", "Cancel"} << "You may not write";
    }

    void failedSaveKeepsTheWindow()
    {
        QFETCH(QString, fault);
        QFETCH(QStringList, answers);
        QFETCH(QString, reason);
        const QByteArray bytes = numberedLines(3 * 1024000);
        // Room for the file and its page files, not for the new copy.
        SaveFault place(m_files, fault, "big.txt", bytes, 4600);
        // The fault cannot be set up on every machine, so the row is skipped with its reason
        // instead of failing.
        if (!place.skip().isEmpty())
            QSKIP(qPrintable(place.skip()));
        const QString path = place.path();

        EditedWindow edited(path, bytes, "kept ");
        QVERIFY(edited.window);
        SuperBigTextEdit* window = edited.window;
        // Moves the edit from the editor into a page file, so the failed save has something on
        // disk that it must not remove.
        QVERIFY(window->changeToTextBlock(1));
        const QString pages = window->pageFolder();
        // Made read-only only now, after the window has loaded the file and written its page.
        if (fault == "readonly")
            QVERIFY(::chmod(QFile::encodeName(path).constData(), 0444) == 0);
        QList<ModalAnswers::Step> steps;
        for (const QString& answer : answers)
            steps << ModalAnswers::Step{answer};
        {
            ModalAnswers boxes(steps);
            window->close();
            QVERIFY2(boxes.allAnswered(), qPrintable(boxes.seenText()));
            QVERIFY2(boxes.seenText().contains(reason), qPrintable(boxes.seenText()));
        }
        // closed() delivers pending deletions first, so a false answer means the window really
        // survived and may be used below.
        QVERIFY(!edited.closed());
        QVERIFY(readBytes(path) == bytes);
        QVERIFY(place.elsewhereUntouched());
        QCOMPARE(window->modifiedPages().size(), 1);
        QVERIFY(QFileInfo(pages).isDir());
        // In the link and folder rows something was planted at this path before the save and has
        // to stay, so only the other two can demand that nothing is there.
        if (fault == "tmpfs" || fault == "readonly")
            QVERIFY(!QFileInfo::exists(BigFileWriter::newFilePathFor(path)));
        // Back on page 0 the edit is still there.
        QVERIFY(window->changeToTextBlock(0));
        QVERIFY(window->getEditor()->text().startsWith("kept "));
    }

    // A page that cannot go to its page file stays shown with its edits, and
    // the turn that needed the write does not happen; nothing outside the
    // window's own files is written through or removed.
    void pageWriteFailureKeepsThePage_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("reason");
        QTest::newRow("full disk") << "tmpfs" << "No space left";
        QTest::newRow("link at the page file") << "link" << "File exists";
    }

    // The full disk stops the first page written, page 0. For the link that page must go through
    // first, so the failure falls on page 1; shown holds 0 or 1 accordingly, and the checks after
    // it serve both rows.
    void pageWriteFailureKeepsThePage()
    {
        QFETCH(QString, fault);
        QFETCH(QString, reason);
        const QByteArray bytes = numberedLines(3 * 1024000);
        // Room for the file and a folder, not for a page.
        SaveFault place(m_files, fault, "big.txt", bytes, 3500);
        if (!place.skip().isEmpty())
            QSKIP(qPrintable(place.skip()));
        const QString path = place.path();

        EditedWindow edited(path, bytes, "page zero ");
        QVERIFY(edited.window);
        SuperBigTextEdit* window = edited.window;
        QString link;
        if (fault == "link") {
            // The folder is made by the first page written; the link takes the next page's name.
            QVERIFY(window->changeToTextBlock(1));
            window->getEditor()->insertAt(QString("page one "), 0, 0);
            // A page file is named by its id inside the page folder, and the edited page already
            // has its id before it is written. The planted link leads to a file elsewhere, which a
            // write following the link would change.
            link = QString("%1/%2").arg(window->pageFolder()).arg(window->currentPage().tmpFileId);
            QVERIFY(QFile::link(place.elsewhere(), link));
        }
        const int shown = window->getCurBlockId();
        const QString text = window->getEditor()->text();
        {
            ModalAnswer ok("OK");
            QVERIFY(!window->changeToTextBlock(shown + 1));
            QVERIFY(ok.answered());
            QVERIFY2(ok.seenText().contains(reason), qPrintable(ok.seenText()));
        }
        // The turn is undone as a whole: page id, slider and text all stay with the page whose
        // edits could not be stored.
        QCOMPARE(window->getCurBlockId(), shown);
        QCOMPARE(sliderOf(*window)->value(), shown);
        QCOMPARE(window->getEditor()->text(), text);
        QVERIFY(place.elsewhereUntouched());

        if (fault == "tmpfs") {
            // Closing cannot save the page either: it offers to drop every edit, or to stay.
            for (const QString answer : {"No", "Yes"}) {
                // The first box reports the failed write, the second asks whether to give up the
                // edits. No keeps the window for the next round, Yes closes it.
                ModalAnswers boxes({{"OK"}, {answer}});
                window->close();
                QVERIFY2(boxes.allAnswered(), qPrintable(boxes.seenText()));
                QCOMPARE(edited.closed(), answer == "Yes");
            }
            QVERIFY(readBytes(path) == bytes);
        }
        if (fault == "link") {
            // The next try takes another name and goes through.
            QVERIFY(window->changeToTextBlock(shown + 1));
            QVERIFY(window->changeToTextBlock(shown));
            QCOMPARE(window->getEditor()->text(), text);
            const QString pages = window->pageFolder();
            ModalAnswer drop("Drop");
            window->close();
            QVERIFY(drop.answered());
            QVERIFY(edited.closed());
            // The link is not the window's own file, so dropping the edits leaves it. The folder
            // therefore remains too, with the link as its only entry.
            QVERIFY(QFileInfo(link).isSymLink());
            QCOMPARE(QDir(pages).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                     QStringList{QFileInfo(link).fileName()});
            QVERIFY(place.elsewhereUntouched());
            QVERIFY(readBytes(path) == bytes);
        }
    }

    // Save As writes the chosen file and leaves the edited one; onto the
    // edited file itself, also through a link, it is a Save.
    void saveAs_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("replacing");
        QTest::newRow("a new file") << "new.txt" << false;
        QTest::newRow("a longer file") << "longer.txt" << false;
        QTest::newRow("the file itself") << "saveas.txt" << true;
        QTest::newRow("a link to the file") << "link.txt" << true;
    }

    void saveAs()
    {
        QFETCH(QString, target);
        QFETCH(bool, replacing);
        const QByteArray bytes = numberedLines(2 * 1024000);
        const QString path = m_files.make("saveas.txt", bytes);
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0640) == 0);
        const QString chosen = m_files.path(target);
        // Clears what an earlier run of the test may have left under the chosen name. When the
        // target is the edited file itself, removing it would destroy the source.
        if (chosen != path)
            QFile::remove(chosen);
        // Twice the source's length, so old bytes left behind the shorter new content would be
        // noticed.
        if (target == "longer.txt")
            QVERIFY(writeBytes(chosen, bytes + bytes));
        if (target == "link.txt")
            QVERIFY(QFile::link(path, chosen));

        EditedWindow edited(path, bytes);
        QVERIFY(edited.window);
        QList<ModalAnswers::Step> steps{{"Save As ..."}, {"Save", nameInFileDialog(chosen)}};
        // An existing target brings a third box asking about the replacement. exists() follows
        // links, so the link row counts as existing too; only the new file does without the
        // question.
        if (QFileInfo::exists(chosen))
            steps << ModalAnswers::Step{"Yes"};
        {
            ModalAnswers boxes(steps);
            edited.window->close();
            QVERIFY2(boxes.allAnswered(), qPrintable(boxes.seenText()));
        }
        QVERIFY(edited.closed());
        QVERIFY(readBytes(chosen) == edited.expected);
        // When the target is the edited file or a link to it, the source receives the edits;
        // otherwise it must keep its old bytes.
        QVERIFY(readBytes(path) == (replacing ? edited.expected : bytes));
        QCOMPARE(modeOf(path), 0640u);
        // The save went through the link to its target and did not put a plain file in the link's
        // place.
        if (target == "link.txt")
            QVERIFY(QFileInfo(chosen).isSymLink());
        QVERIFY(!QFileInfo::exists(BigFileWriter::newFilePathFor(path)));
        QVERIFY(!QFileInfo::exists(BigFileWriter::newFilePathFor(chosen)));
    }

    // A hit of page 7 while page 2 is shown loads page 7 and selects it; a hit
    // of the page shown inside a folded region is unfolded, and the page is
    // not loaded again.
    void jumpToAHit()
    {
        const QByteArray bytes = numberedLines(9 * 1024000);
        const QString path = m_files.make("jump.txt", bytes);
        SuperBigTextEdit window(nullptr);
        window.show();
        QVERIFY(window.loadFile(path));
        ScintillaEditView* editor = window.getEditor();
        QVERIFY(window.changeToTextBlock(7));
        const qint64 seven = window.currentPage().blockAddr;
        const QString pageSeven = editor->text();
        auto hitOf = [&](int line) {
            const QString needle = QString("line %1 ").arg(line, 8, 10, QChar('0'));
            const int at = pageSeven.indexOf(needle);
            return qMakePair(at, at + needle.size());
        };
        // A page begins at a line start, so characters 5 to 12 are the number of its first line.
        const int firstLine = pageSeven.mid(5, 8).toInt();
        const auto hit = hitOf(firstLine + 100);
        // indexOf() gives -1 for a missing line; the check keeps a bad offset from being used as a
        // hit.
        QVERIFY(hit.first > 0);
        // Leaves page 7, so that the jump has to load it and not merely select in the page shown.
        QVERIFY(window.changeToTextBlock(2));

        QString file = path;
        window.on_findResultlineDoubleClick(&file, hit.first, hit.second, 7, 1);
        QCOMPARE(window.getCurBlockId(), 7);
        QCOMPARE(window.currentPage().blockAddr, seven);
        QCOMPARE(editor->selectedText(), pageSeven.mid(hit.first, hit.second - hit.first));

        using Sci = QsciScintillaBase;
        const int header = 200;
        editor->execute(Sci::SCI_SETFOLDLEVEL, header, Sci::SC_FOLDLEVELBASE | Sci::SC_FOLDLEVELHEADERFLAG);
        for (int line = header + 1; line <= header + 5; ++line)
            editor->execute(Sci::SCI_SETFOLDLEVEL, line, Sci::SC_FOLDLEVELBASE + 1);
        editor->execute(Sci::SCI_FOLDLINE, header, Sci::SC_FOLDACTION_CONTRACT);
        QVERIFY(!editor->execute(Sci::SCI_GETLINEVISIBLE, header + 3));
        const auto folded = hitOf(firstLine + header + 3);
        window.on_findResultlineDoubleClick(&file, folded.first, folded.second, 7, 1);
        QVERIFY(editor->execute(Sci::SCI_GETLINEVISIBLE, header + 3));
        QCOMPARE(editor->selectedText(), pageSeven.mid(folded.first, folded.second - folded.first));
        // The header flag was set only in the editor's present text, so finding it again shows
        // that the second jump did not load the page anew.
        QVERIFY(editor->execute(Sci::SCI_GETFOLDLEVEL, header) & Sci::SC_FOLDLEVELHEADERFLAG);

        // Another file's hit, or one without a page, is refused.
        QString other = m_files.path("other.txt");
        window.on_findResultlineDoubleClick(&other, 0, 4, 1, 1);
        QVERIFY(statusOf(window).contains("was not exists"));
        QCOMPARE(window.getCurBlockId(), 7);
    }

    // Another encoding with edits pending asks; No changes nothing. "More ..."
    // and then Cancel asks nothing and changes nothing either.
    void encodingChangeAsks()
    {
        const QByteArray bytes = numberedLines(2 * 1024000);
        const QString path = m_files.make("encode.txt", bytes);
        SuperBigTextEdit window(nullptr);
        QVERIFY(window.loadFile(path));
        window.getEditor()->insertAt(QString("edit "), 0, 0);
        auto* box = window.findChild<QComboBox*>("vx_combox");
        // Index, code and text are noted before the first attempt, so that each refused change can
        // be compared with them.
        const int before = box->currentIndex();
        const int code = getCodeTypeProperty(window.getEditor());
        const QString text = window.getEditor()->text();
        {
            ModalAnswer cancel("cancelBt");
            // Entry 5 opens the list of further encodings. Cancelling there ends the change before
            // the question about pending edits comes up, so one answer is enough.
            window.on_changeEncode(5);
            QVERIFY(cancel.answered());
        }
        // The box has to go back to its former entry, or it would name an encoding the page is not
        // read in.
        QCOMPARE(box->currentIndex(), before);
        QCOMPARE(getCodeTypeProperty(window.getEditor()), code);
        QCOMPARE(window.getEditor()->text(), text);
        {
            ModalAnswer no("No");
            window.on_changeEncode(0);
            QVERIFY(no.answered());
        }
        QCOMPARE(box->currentIndex(), before);
        QVERIFY(window.getEditor()->text().startsWith("edit "));
        {
            ModalAnswer yes("Yes");
            // Agreeing reads the page again from the file, so the insertion is gone and no page
            // counts as modified any more.
            window.on_changeEncode(0);
            QVERIFY(yes.answered());
        }
        QVERIFY(!window.getEditor()->text().startsWith("edit "));
        QVERIFY(window.modifiedPages().isEmpty());
    }
};

// The windows are widgets and need a QApplication, which the guiless variant of this macro would
// not create.
QTEST_MAIN(TstSuperBigTextEdit)
#include "tst_superbigtextedit.moc"
