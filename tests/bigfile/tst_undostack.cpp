// engine-test
// The undo stack of the quick-text view: commands on block texts, groups that
// undo and redo together, the redo tail and the limit of 10,000 commands.
#include "quicktextfixtures.h"

#include "bigfile/coreeditmode.h"
#include "bigfile/undostack.h"

#include <QtTest>

using namespace quicktext;

// QtTest calls init() before each test function and each data row, so every test starts on a
// freshly opened model with nothing to undo and does not see another test's edits.
class TstUndoStack : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QScopedPointer<CoreEditMode> m_model;

    // The text pointer is dereferenced unchecked, so the block must have text. The string comes
    // back by value and keeps its content through later edits.
    QString text(int block) { return *m_model->getBlockContent(block, true)->text.load(); }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_model.reset(openModel(writeFile(m_dir, "undo.txt", lines(1000, 21).toUtf8()), 4096));
        QVERIFY(m_model && m_model->blockNum() > 7);
        // Texts are loaded up front because a command on a block without text changes nothing, as
        // blockWithoutText() shows.
        for (int i = 0; i < m_model->blockNum(); ++i)
            m_model->getBlockContent(i, true);
    }

    // Each push applies its command; undo and redo give the text back and
    // put the cursor where the table says.
    void commandsApplyAndRevert_data()
    {
        QTest::addColumn<bool>("insert");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("afterUndo");
        QTest::addColumn<int>("afterRedo");
        // The cursor lands after text that appears and at the start of text that vanishes: WXYZ
        // put in at 3 gives 7 on redo and 3 on undo, a delete at 3 the reverse.
        QTest::newRow("insert") << true << 3 << 3 << 3 + 4;
        QTest::newRow("delete") << false << 3 << 3 + 4 << 3;
    }
    void commandsApplyAndRevert()
    {
        QFETCH(bool, insert);
        QFETCH(int, position);
        QFETCH(int, afterUndo);
        QFETCH(int, afterRedo);
        const QString before = text(2);
        const QString piece = insert ? QString("WXYZ") : before.mid(position, 4);
        const QString after = insert ? QString(before).insert(position, piece) : QString(before).remove(position, 4);
        m_model->startNewGroup();
        CoreEditMode* model = m_model.data();
        UndoCommand* command = insert ? static_cast<UndoCommand*>(new InsertTextCommand(model, 2, position, piece))
                                      : new DeleteTextCommand(model, 2, position, piece);
        m_model->pushUndoCommand(command);
        QCOMPARE(text(2), after);
        QVERIFY(m_model->modified && m_model->blocks.at(2)->isModified());
        UndoCursor c = m_model->undo();
        QCOMPARE(text(2), before);
        QCOMPARE(c.block, 2);
        QCOMPARE(c.position, afterUndo);
        c = m_model->redo();
        QCOMPARE(text(2), after);
        QCOMPARE(c.position, afterRedo);
        QCOMPARE(m_model->redo().block, -1);
    }

    void limitAndRedoTail()
    {
        UndoStack* stack = m_model->getUndoStack();
        const QString before = text(0);
        // The bound is inclusive: 10,001 pushes, one more than fits, so the oldest command drops
        // out. Each push has its own group, as one undo would otherwise take back several.
        for (int i = 0; i <= UndoStack::kMaxCommands; ++i) {
            m_model->startNewGroup();
            m_model->insertTextWithUndo(0, 0, "x");
        }
        QCOMPARE(stack->count(), UndoStack::kMaxCommands);
        QVERIFY(stack->canUndo() && !stack->canRedo());
        m_model->undo();
        m_model->undo();
        QVERIFY(stack->canRedo());
        m_model->startNewGroup();
        m_model->insertTextWithUndo(0, 0, "y");
        // The two undos leave 9,998 applied commands. The new push discards the two that waited
        // for redo and adds itself, which gives 9,999.
        QCOMPARE(stack->count(), UndoStack::kMaxCommands - 1);
        QVERIFY(!stack->canRedo());
        // The 10,000 commands left all undo; the first push's is gone.
        int undone = 0;
        while (m_model->undo().block >= 0)
            ++undone;
        QCOMPARE(undone, UndoStack::kMaxCommands - 1);
        QCOMPARE(text(0), "x" + before);
    }

    // One group over blocks 5, 5 and 6 undoes in one call and gives the cursor
    // of its first command; each block is listed once.
    void groupOverBlocks()
    {
        const QString five = text(5), six = text(6);
        m_model->startNewGroup();
        m_model->insertTextWithUndo(5, 1, "a");
        // Position 4 counts the "a" already inserted at 1. Undo must therefore run backwards: with
        // "a" removed first, "b" would sit at 3.
        m_model->insertTextWithUndo(5, 4, "b");
        m_model->insertTextWithUndo(6, 0, "c");
        m_model->startNewGroup();
        m_model->insertTextWithUndo(0, 0, "later");
        m_model->undo();
        UndoCursor c = m_model->undo();
        QCOMPARE(c.block, 5);
        QCOMPARE(c.position, 1);
        QCOMPARE(text(5), five);
        QCOMPARE(text(6), six);
        // Ids stand in the order in which undo reaches them: 0 from the later group, then 6 and 5
        // as the first group runs backwards. The redo below repeats none of them.
        QCOMPARE(m_model->getModifiedBlockId(), QList<int>({0, 6, 5}));
        c = m_model->redo();
        QCOMPARE(c.block, 6);
        QCOMPARE(c.position, 1);
        QCOMPARE(m_model->getModifiedBlockId(), QList<int>({0, 6, 5}));
        m_model->clearUndoStack();
        QVERIFY(!m_model->canUndo());
        // Clearing the history leaves the list of modified blocks alone; that list has its own
        // reset.
        QCOMPARE(m_model->getModifiedBlockId().size(), 3);
        m_model->resetModifyedBlockId();
        QVERIFY(m_model->getModifiedBlockId().isEmpty());
    }

    void emptyStack()
    {
        const UndoCursor c = m_model->undo();
        QCOMPARE(c.block, -1);
        QCOMPARE(c.position, -1);
        QVERIFY(m_model->getModifiedBlockId().isEmpty());
    }

    // A command whose block has no text changes nothing.
    void blockWithoutText()
    {
        QVERIFY(m_model->unloadBlockCache(3));
        m_model->startNewGroup();
        m_model->pushUndoCommand(new InsertTextCommand(m_model.data(), 3, 0, "lost"));
        QVERIFY(!m_model->blocks.at(3)->text.load());
        // The command went on the stack all the same, so undo finds it and names its block.
        QCOMPARE(m_model->undo().block, 3);
    }
};

QTEST_GUILESS_MAIN(TstUndoStack)
#include "tst_undostack.moc"
