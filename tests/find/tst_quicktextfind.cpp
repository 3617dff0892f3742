// The find window over a quick-text view cut in blocks of 64 bytes: find next
// and previous select hits across and at block ends, replace one undoes in
// one step, replace all and its undo history, a result file that cannot be
// written sends the hits to the dock with the reason, and a find over a file
// cut short on disk.
#include "../bigfile/quickviewfixture.h"
#include "findfixture.h"
#include "testfiles.h"

#include <QMessageBox>
#include <QSignalSpy>

using namespace testsupport;
using namespace quicktext;

namespace {

// One line without a line end: blocks of exactly 64 bytes. "abc" ends
// block 0 exactly and runs across the end of block 1.
QByteArray blocksFixture()
{
    QByteArray bytes(64 * 4, 'x');
    bytes.replace(61, 3, "abc");
    bytes.replace(127, 3, "abc");
    return bytes;
}

} // namespace

class TstQuickTextFind : public QObject {
    Q_OBJECT
    HeldSettings m_settings;
    TestFiles m_files;
    std::unique_ptr<FindWin> m_win;

    // The Find tab's search in the view.
    void search(const QString& text, bool regex = false)
    {
        m_win->setCurrentTab(FIND_TAB);
        check(m_win.get(), regex ? "findModeRegularBt" : "findModeNormalBt");
        box(m_win.get(), "findComboBox")->setCurrentText(text);
        m_win->updateParameterFromUI();
    }

    void replaceWith(const QString& text, const QString& replacement)
    {
        m_win->setCurrentTab(REPLACE_TAB);
        box(m_win.get(), "replaceTextBox")->setCurrentText(text);
        box(m_win.get(), "replaceWithBox")->setCurrentText(replacement);
    }

private slots:
    void initTestCase()
    {
        startFindTests();
        m_win = std::make_unique<FindWin>(nullptr);
    }

    void cleanupTestCase()
    {
        m_win.reset();
        VlxSetting::close();
    }

    void nextAndPreviousAcrossBlockEnds()
    {
        QuickView q(m_files.make("next.txt", blocksFixture()), 64);
        QVERIFY(q.opened && q.model->blockNum() == 4);
        search("abc");
        q.caretAt(0);
        auto selected = [&] {
            const TextSelection& s = q.view->selection();
            return QString("%1 %2-%3 %4 %5").arg(q.view->selectedText()).arg(s.startBlock).arg(s.endBlock)
                .arg(q.view->anchorPosition().block).arg(q.view->getCursorAbsolutePosition(false));
        };
        m_win->findNextInQuickSelfFile(q.view);
        // The hit that ends block 0 only; the caret at its end.
        QCOMPARE(selected(), QString("abc 0-0 0 64"));
        m_win->findNextInQuickSelfFile(q.view);
        QCOMPARE(selected(), QString("abc 1-2 2 2"));
        m_win->findNextInQuickSelfFile(q.view);
        QCOMPARE(dialogMessage(m_win.get()), QString("no more find text 'abc'"));
        QCOMPARE(selected(), QString("abc 1-2 2 2"));

        // Back: the same hit again (it starts before the caret), then the
        // first, then nothing before it.
        m_win->findPrevInQuickSelfFile(q.view);
        QCOMPARE(selected(), QString("abc 1-2 1 63"));
        m_win->findPrevInQuickSelfFile(q.view);
        QCOMPARE(selected(), QString("abc 0-0 0 61"));
        m_win->findPrevInQuickSelfFile(q.view);
        QCOMPARE(dialogMessage(m_win.get()), QString("no more find text 'abc'"));

        m_win->findCountInQuickSelfFile(q.view);
        QCOMPARE(dialogMessage(m_win.get()), QString("count 2 times with 'abc'"));
    }

    // Each hit found moves the caret the status bar shows: its line and column are told.
    void hitsTellTheCaret()
    {
        QuickView q(m_files.make("lines.txt", "one\ntwo abc\nthree\nabc\n"), 64);
        QVERIFY(q.opened);
        search("abc");
        q.caretAt(0);
        QSignalSpy moves(q.view, &CoreEditView::cursorPositionChanged);
        m_win->findNextInQuickSelfFile(q.view);
        QVERIFY(!moves.isEmpty());
        QCOMPARE(moves.last(), (QList<QVariant>{1, 7}));
        m_win->findNextInQuickSelfFile(q.view);
        QCOMPARE(moves.last(), (QList<QVariant>{3, 3}));
    }

    // A replacement of a hit across a block end (three commands in two
    // blocks) undoes in one step.
    void replaceOneUndoesInOneStep()
    {
        QuickView q(m_files.make("one.txt", blocksFixture()), 64);
        QVERIFY(q.opened);
        const QString before = q.text();
        replaceWith("abc", "[ABC]");
        q.caretAt(100);
        m_win->updateParameterFromUI();
        m_win->findNextInQuickSelfFile(q.view);
        QCOMPARE(q.view->selectedText(), QString("abc"));
        QVERIFY(m_win->replaceOneInQuickSelfFile(q.view));
        QString expected = before;
        expected.replace(127, 3, "[ABC]");
        QCOMPARE(q.text(), expected);
        QVERIFY(q.model->modified);
        q.view->undo();
        QCOMPARE(q.text(), before);

        // From inside the first hit: block 0 has none left, and the block the walk
        // looked ahead into is the one searched next.
        q.caretAt(62);
        QVERIFY(m_win->replaceOneInQuickSelfFile(q.view));
        QCOMPARE(q.text(), expected);
        q.view->undo();
        QCOMPARE(q.text(), before);

        // Nothing after the caret: not found, nothing changed.
        q.caretAt(200);
        QVERIFY(!m_win->replaceOneInQuickSelfFile(q.view));
        QCOMPARE(dialogMessage(m_win.get()), QString("Text 'abc' not found."));
        QCOMPARE(q.text(), before);
    }

    void replaceAllAndTheUndoHistory()
    {
        QuickView q(m_files.make("all.txt", blocksFixture()), 64);
        QVERIFY(q.opened);
        q.caretAt(10);
        q.view->insertTextAtCurrentCursorPos("y");
        QVERIFY(q.view->canUndo());
        const bool modified = q.model->modified;

        // Nothing replaced: the document and its undo steps stay.
        replaceWith("zzz", "-");
        m_win->replaceAllInQuickSelfFile(q.view);
        QCOMPARE(dialogMessage(m_win.get()), QString("Replace all completed. Total replaced: 0"));
        QVERIFY(q.view->canUndo());
        QCOMPARE(q.model->modified, modified);

        replaceWith("abc", "-");
        m_win->replaceAllInQuickSelfFile(q.view);
        QCOMPARE(dialogMessage(m_win.get()), QString("Replace all completed. Total replaced: 2"));
        QVERIFY(!q.view->canUndo());
        QVERIFY(q.model->modified);
        QVERIFY(!q.text().contains("abc"));
    }

    // Past 100000 hits the hits go to the file chosen; when it cannot be
    // written the reason is shown and the hits go to the dock instead.
    void unwritableResultFile()
    {
        QByteArray bytes;
        for (int i = 0; i < 100010; ++i)
            bytes += "a\n";
        QuickView q(m_files.make("many.txt", bytes), 65536);
        QVERIFY(q.opened);
        search("a");
        int handed = -1;
        connect(m_win.get(), &FindWin::sign_findAllInOpenDoc, this,
                [&](QVector<FindRecords*>* results, int hits, QString, bool, int, int) {
                    handed = hits;
                    QCOMPARE(results->first()->fileMode, int(FIND_FILE_MODE_QUICK_TEXT));
                    QCOMPARE(results->first()->records.last().lineNum, 100009);
                },
                Qt::DirectConnection);
        const QString unwritable = m_files.path("no-such-folder/result.txt");
        ModalAnswers answers{{"Output To File"}, {"Save", nameInFileDialog(unwritable)}, {"OK"}};
        m_win->findAllInQuickSelfFile(q.view);
        disconnect(m_win.get(), &FindWin::sign_findAllInOpenDoc, this, nullptr);
        QVERIFY(answers.allAnswered());
        QVERIFY(answers.seenText().contains(QString("Write result to file %1 failed").arg(unwritable)));
        QCOMPARE(handed, 100010);
        QVERIFY(!QFileInfo::exists(unwritable));
    }

    // Another program cuts the file short: find next and count of a text
    // that is not there read the blocks it no longer holds. The process
    // lives, the user is told once, and the typed text stays.
    void findInAFileCutShort()
    {
        QByteArray original;
        for (int i = 0; original.size() < 100000; ++i)
            original += "line " + QByteArray::number(i) + " without the word looked for\n";
        const QString path = m_files.make("cut.txt", original);
        QuickView q(path, 4096);
        QVERIFY(q.opened && q.model->blockNum() > 20);
        QSignalSpy told(q.model, &CoreEditMode::fileChanged);
        q.view->setCursorPositionInBlock(0, 0);
        q.view->addLargeTextAtCorrentPos("typed ");
        QVERIFY(QFile::resize(path, 10000));

        search("absent");
        q.caretAt(0);
        m_win->findNextInQuickSelfFile(q.view);
        QCOMPARE(dialogMessage(m_win.get()), QString("no more find text 'absent'"));
        m_win->findCountInQuickSelfFile(q.view);
        q.settle();
        QCOMPARE(told.count(), 1);
        QVERIFY(told.first().first().toString().contains("cut short"));
        QVERIFY(q.model->modified);
        QVERIFY(q.text().startsWith("typed line 0 "));
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QMessageBox*>(w))
                w->close();
    }
};

QTEST_MAIN(TstQuickTextFind)
#include "tst_quicktextfind.moc"
