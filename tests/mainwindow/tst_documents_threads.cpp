// ctest-labels: threads
// Edits of a block page while the indexing worker is still growing the
// record's block list: the modified-state handler writes the block under the
// record's lock (the thread sanitizer judges it under make tsan).
#include "app/vlxsetting.h"
#include "bigfile/bigtextrwedit.h"
#include "editor/docproperties.h"
#include "editor/scintillaeditview.h"
#include "files/bigtexteditfilemgr.h"
#include "files/blocklocker.h"
#include "files/filemanager.h"
#include "testsupport.h"
#include "testwindows.h"

#include <QTemporaryDir>
#include <QtTest>

// One test types into a block page while the record's indexing thread is still running, then
// checks under the read lock which blocks were marked as edited. The windows are deleted once,
// after the last test.
class TstDocumentsThreads : public QObject {
    Q_OBJECT

    HeldSettings m_settings;
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
    }

    void cleanupTestCase()
    {
        deleteWindows();
    }

    void editsWhileIndexing()
    {
        QByteArray lines;
        // The size is checked before each line, so the text ends at or just past 48 MiB.
        for (int i = 0; lines.size() < 48 * 1048576; ++i)
            lines += "line " + QByteArray::number(i) + " of a big file indexed while it is edited\n";
        const QString path = m_dir.filePath("indexing.txt");
        QVERIFY(testsupport::writeBytes(path, lines));

        FileManager* fm = FileManager::getInstance();
        MwVellox* window = makeWindow(true);
        BigTextRwEdit* page = fm->newEmptyBigTextRoDoc();
        ScintillaEditView* editor = page->getTextEdit();
        for (QWidget* w : {static_cast<QWidget*>(page), static_cast<QWidget*>(editor)}) {
            setDocTypeProperty(w, BIG_TEXT_BLOCK_TYPE);
            setFilePathProperty(w, path);
        }
        tabsOf(window)->addTab(page, "indexing.txt");

        BigTextEditFileMgr* mgr = nullptr;
        QCOMPARE(fm->loadFileDataWithIndex(path, mgr, true, false), 0);
        mgr->pageView = page;
        // The thread must still be set here, or the edits below would not overlap the indexing.
        QVERIFY(mgr->loadThread);

        int edits = 0;
        // At least six edits are made even if indexing ends early, so blocks 0 to 5 each get one;
        // the seventh edit returns to block 0.
        while (mgr->loadThread || edits < 6) {
            mgr->curBlockIndex = edits % 6;
            window->enableEditTextChangeSign(editor);
            editor->insert("e");
            ++edits;
            QCoreApplication::processEvents();
        }
        {
            // The lock has its own scope, so it is released before the record is closed.
            BlockReadLocker locker(mgr->rwLock);
            QCOMPARE(mgr->loadState.load(), int(BIG_LOAD_FINISHED));
            for (int block = 0; block < 6; ++block)
                QCOMPARE(mgr->blocks[block].isEdited, short(1));
            // The last block must lie beyond block 5, so the file has to give more than six
            // blocks.
            QCOMPARE(mgr->blocks.last().isEdited, short(0));
            QCOMPARE(mgr->isModify, short(1));
        }
        fm->closeBigTextRoFileHand(path, false);
    }
};

QTEST_MAIN(TstDocumentsThreads)
#include "tst_documents_threads.moc"
