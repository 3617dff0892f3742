// Input events of the editing view: the wheel turns the blocks of a block
// page at its edges and scrolls sideways with Shift, mouse selections start
// the smart highlight, Esc closes the window's tool windows before the
// component sees the key, and drops open files or move a tab between windows.
#include "testwindows.h"
#include "editorviews.h"
#include "testsupport.h"

#include "app/vlxsetting.h"
#include "bigfile/bigtextrwedit.h"
#include "files/bigtexteditfilemgr.h"
#include "files/filemanager.h"

#include <QMimeData>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace {

using Sci = QsciScintillaBase;

// Sends one wheel event to the middle of the viewport and returns when it has been handled. A
// delta of 120 is one notch away from the user, -120 one towards them. The delta is vertical even
// when Shift is held; turning it sideways is up to the view.
void wheel(ScintillaEditView* view, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPoint at = view->viewport()->rect().center();
    QWheelEvent event(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &event);
}

// One pixel into the character, so that a press there puts the caret in front of it and a drag
// from 0 to 3 selects exactly three characters.
QPoint pointOf(ScintillaEditView* view, int pos)
{
    const int x = int(view->execute(Sci::SCI_POINTXFROMPOSITION, 0, pos));
    const int y = int(view->execute(Sci::SCI_POINTYFROMPOSITION, 0, pos));
    return QPoint(x + 1, y + int(view->execute(Sci::SCI_TEXTHEIGHT, 0)) / 2);
}

// Start positions of the runs of indicator 29, which the smart highlight uses.
QList<int> highlightStarts(ScintillaEditView* view)
{
    QList<int> starts;
    for (const auto& run : indicatorRuns(*view, 29))
        starts << run.first;
    return starts;
}

// A drop reaches only a widget that accepted the drag's entry.
bool drop(QWidget* target, QMimeData* data)
{
    QDragEnterEvent enter(QPoint(10, 10), Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent event(QPointF(10, 10), Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
    // The data belongs to this function and is gone when it returns. A handler that puts work off
    // must have copied what it needs by then.
    delete data;
    return event.isAccepted();
}

// A tab drag as the tab bar would send it, with the window's identity and the tab index written as
// decimal text.
QMimeData* tabDrag(const QByteArray& identity, const QByteArray& index)
{
    auto* data = new QMimeData;
    data->setData(DraggableTabWidget::TAB_INDEX_FORMAT, index);
    data->setData(DraggableTabWidget::TAB_WIDGET_FORMAT, identity);
    data->setText("tab");
    return data;
}

// Relies on the new tab becoming the current one. The result is null if that tab does not hold an
// editor directly.
ScintillaEditView* newDocument(MwVellox* window)
{
    window->slot_actionNewFile_toggle(false);
    return qobject_cast<ScintillaEditView*>(tabsOf(window)->currentWidget());
}

} // namespace

class TstInputEvents : public QObject {
    Q_OBJECT

    HeldSettings m_settings;
    QTemporaryDir m_dir;
    QString m_bigPath;
    // The file manager's record of the big file, filled in by blockPage(). Null in tests that open
    // no such file, which is how cleanup() knows whether there is one to close.
    BigTextEditFileMgr* m_record = nullptr;

    // A block page of a four-block file as the current tab of a shown window.
    BigTextRwEdit* blockPage(int block)
    {
        MwVellox* window = makeWindow(true);
        window->resize(900, 600);
        // Shown before the page is filled, so that the scroll bars get their ranges from a real
        // layout.
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            return nullptr;
        if (FileManager::getInstance()->loadFileDataWithIndex(m_bigPath, m_record, false, false) != 0)
            return nullptr;
        BigTextRwEdit* page = FileManager::getInstance()->newEmptyBigTextRoDoc();
        m_record->pageView = page;
        // The page covers all the blocks; the one to show first is chosen by showBigTextFile()
        // below.
        page->setRange(0, m_record->blocks.size() - 1);
        ScintillaEditView* editor = page->getTextEdit();
        editor->setNoteWidget(window);
        for (QWidget* w : {static_cast<QWidget*>(page), static_cast<QWidget*>(editor)}) {
            w->setProperty("type", 2);
            w->setProperty("filePath", m_bigPath);
        }
        tabsOf(window)->setCurrentIndex(tabsOf(window)->addTab(page, "big"));
        window->showBigTextFile(editor, m_record, block, true);
        QCoreApplication::processEvents();
        return page;
    }

    QString firstLine(ScintillaEditView* view) { return view->text(0).trimmed(); }

    QString lineAtBlockStart(int block)
    {
        return QString("line %1").arg(m_record->blocks.at(block).lineNumStart);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QByteArray bytes;
        // A little over 3.6 million bytes, which the wheel test expects to be cut into four
        // blocks.
        for (int i = 0; bytes.size() < 3 * 1048576 + 500000; ++i)
            bytes += "line " + QByteArray::number(i) + "\n";
        m_bigPath = m_dir.filePath("big.txt");
        QVERIFY(testsupport::writeBytes(m_bigPath, bytes));
    }

    // Runs after each data row, also after a failed one. The windows go first, because their pages
    // show the file that is closed next.
    void cleanup()
    {
        deleteWindows();
        if (m_record) {
            FileManager::getInstance()->closeBigTextRoFileHand(m_bigPath, false);
            m_record = nullptr;
        }
    }

    // Script: m middle, t top, a one above the bottom, b bottom (scroll bar
    // values); d and u one wheel notch down or up. After each notch, the block shown.
    void wheelTurnsBlocksAtTheEdges_data()
    {
        // In the rows, blocks has one digit for each d or u of the script; the other letters only
        // place the scroll bar.
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("blocks");
        QTest::addColumn<bool>("endInView");
        // The first notch at the bottom is just noted and the second turns the page, hence 0 and
        // then 1.
        QTest::newRow("two notches at the bottom") << 0 << "bdd" << "01" << false;
        // Started one above the bottom, the first notch still scrolls and does not count. It takes
        // two more at the edge, so the block turns with the third.
        QTest::newRow("the notch that reaches the bottom only records") << 0 << "addd" << "001" << false;
        // After the first d the u resets the count. Back at the bottom two notches are needed
        // again: 0, 0, 0, 1.
        QTest::newRow("a notch up starts the count again") << 0 << "bdubdd" << "0001" << false;
        // The m makes the following t a real move: a scroll bar set to the value it already has
        // sends no signal.
        QTest::newRow("back at the top shows the end of the previous block") << 2 << "mtuu" << "21" << true;
        // At either end of the file further notches leave the block as it is.
        QTest::newRow("nothing before the first block") << 0 << "mtuuuu" << "0000" << false;
        QTest::newRow("nothing past the last block") << 3 << "mbddd" << "333" << false;
    }

    void wheelTurnsBlocksAtTheEdges()
    {
        QFETCH(int, start);
        QFETCH(QString, script);
        QFETCH(QString, blocks);
        QFETCH(bool, endInView);
        BigTextRwEdit* page = blockPage(start);
        QVERIFY(page);
        QCOMPARE(m_record->blocks.size(), 4);
        ScintillaEditView* editor = page->getTextEdit();
        QScrollBar* bar = editor->verticalScrollBar();
        // The middle, the top and the bottom have to lie further apart than one notch scrolls,
        // otherwise the scripts would mean something else.
        QVERIFY(bar->maximum() > 100);

        QString seen;
        for (QChar step : script) {
            switch (step.toLatin1()) {
            case 'm': bar->setValue(bar->maximum() / 2); break;
            case 't': bar->setValue(bar->minimum()); break;
            case 'a': bar->setValue(bar->maximum() - 1); break;
            case 'b': bar->setValue(bar->maximum()); break;
            default:
                wheel(editor, step == 'd' ? -120 : 120);
                // Lets pending events run before the block index is read.
                QCoreApplication::processEvents();
                seen += QString::number(m_record->curBlockIndex);
            }
        }
        QCOMPARE(seen, blocks);
        QCOMPARE(firstLine(editor), lineAtBlockStart(m_record->curBlockIndex));
        // Turned backwards, the view stops one above the bottom. A notch down from there first has
        // to reach the edge, as in the row that starts with a, and so does not count towards
        // turning forward again.
        if (endInView)
            QCOMPARE(bar->value(), bar->maximum() - 1);
    }

    void shiftWheelScrollsSideways_data()
    {
        QTest::addColumn<int>("pageStep");
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("moved");
        // A notch moves a quarter of the page step, against the sign of the delta: 400 / 4 = 100.
        // It is a whole-number division, so a page step of 3 moves nothing.
        QTest::newRow("away from the user: left") << 400 << 120 << -100;
        QTest::newRow("towards the user: right") << 400 << -120 << 100;
        QTest::newRow("a quarter of 3 is 0") << 3 << -120 << 0;
    }

    void shiftWheelScrollsSideways()
    {
        QFETCH(int, pageStep);
        QFETCH(int, delta);
        QFETCH(int, moved);
        // At the bottom of a block page, where plain notches would turn the block.
        BigTextRwEdit* page = blockPage(1);
        QVERIFY(page);
        ScintillaEditView* editor = page->getTextEdit();
        // With tracking off, the width set by hand stays and does not depend on the longest line
        // drawn. 5000 pixels leave room for the moves on both sides of 1000.
        editor->execute(Sci::SCI_SETSCROLLWIDTHTRACKING, 0);
        editor->execute(Sci::SCI_SETSCROLLWIDTH, 5000);
        QCoreApplication::processEvents();
        QScrollBar* across = editor->horizontalScrollBar();
        QScrollBar* down = editor->verticalScrollBar();
        down->setValue(down->maximum());
        across->setPageStep(pageStep);
        across->setValue(1000);
        // Three notches, one more than it takes to turn a block at the edge, so the unchanged
        // block index below shows that Shift keeps them out of that count.
        for (int i = 0; i < 3; ++i) {
            wheel(editor, delta, Qt::ShiftModifier);
            QCOMPARE(across->value(), 1000 + (i + 1) * moved);
        }
        // The view must still be at the bottom: sideways scrolling does not move it up or down.
        QCOMPARE(down->value(), down->maximum());
        QCOMPARE(m_record->curBlockIndex, 1);
    }

    void mouseSelectionsHighlight()
    {
        MwVellox* window = makeWindow(true);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        ScintillaEditView* view = newDocument(window);
        view->setText("foo bar foo bar\n");
        QCoreApplication::processEvents();

        // A drag over "foo" and the release.
        QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, pointOf(view, 0));
        // Built by hand so that it carries the held left button, which makes the move a drag.
        QMouseEvent move(QEvent::MouseMove, pointOf(view, 3), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, pointOf(view, 3));
        QCOMPARE(view->selectedText(), QString("foo"));
        // The second "foo" starts at 8. The selected one at 0 is not marked itself, and the marks
        // may come some time after the release.
        QVERIFY(testsupport::waitFor([&] { return highlightStarts(view) == QList<int>{8}; }));

        // A double click on "bar" selects it and highlights the other one.
        const QPoint onBar = pointOf(view, 5);
        QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, onBar);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, onBar);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, onBar);
        QCOMPARE(view->selectedText(), QString("bar"));
        QVERIFY(testsupport::waitFor([&] { return highlightStarts(view) == QList<int>{12}; }));
    }

    void escClosesToolWindowsAndReachesTheComponent()
    {
        MwVellox* window = makeWindow(true);
        ScintillaEditView* view = newDocument(window);
        view->setText("one two three\n");
        auto* tool = new QWidget;
        // Closing the window also deletes it, so the guarded pointer below turns null and shows
        // that it was closed.
        tool->setAttribute(Qt::WA_DeleteOnClose);
        tool->show();
        QPointer<QWidget> alive(tool);
        window->addDynamicCreateWin(tool);
        // Two selections, "one" and "two": a state that the component's own Esc handling visibly
        // changes.
        view->execute(Sci::SCI_SETSELECTION, 0, 3);
        view->execute(Sci::SCI_ADDSELECTION, 4, 7);
        QCOMPARE(view->execute(Sci::SCI_GETSELECTIONS), 2);

        QTest::keyClick(view, Qt::Key_Escape);
        // Deletion on close is deferred to the event loop, so it has to be waited for.
        QVERIFY(testsupport::waitFor([&] { return alive.isNull(); }));
        // The component's own Esc drops the additional selection.
        QCOMPARE(view->execute(Sci::SCI_GETSELECTIONS), 1);
    }

    void dropsOpenFilesAndMoveTabs()
    {
        MwVellox* target = makeWindow(true);
        MwVellox* source = makeWindow(false);
        ScintillaEditView* view = newDocument(target);
        view->setProperty("change", true); // not replaced by the first file opened
        newDocument(source);
        // The second tab of the source window, index 1. The pointer is kept to recognise the
        // widget after the move.
        QWidget* moving = newDocument(source);
        QCOMPARE(tabsOf(source)->count(), 2);

        // Files go to the window's own drop handling.
        const QString file = m_dir.filePath("dropped.txt");
        QVERIFY(testsupport::writeBytes(file, "dropped\n"));
        auto* files = new QMimeData;
        files->setUrls({QUrl::fromLocalFile(file)});
        drop(view->viewport(), files);
        QCOMPARE(tabsOf(target)->count(), 2);
        QCOMPARE(tabsOf(target)->tabText(1), QString("dropped.txt"));

        // A tab of this window, of no live window and with no tab index: accepted, nothing moves.
        tabsOf(target)->setCurrentIndex(0);
        QVERIFY(drop(view->viewport(), tabDrag(QByteArray::number(target->dragIdentity()), "1")));
        QVERIFY(drop(view->viewport(), tabDrag("12345", "0")));
        // The source window has two tabs, so index 7 names none.
        QVERIFY(drop(view->viewport(), tabDrag(QByteArray::number(source->dragIdentity()), "7")));
        // Runs what the drops may have queued, so that a wrong move would have happened before the
        // tabs are counted.
        handleQueued();
        QCOMPARE(tabsOf(target)->count(), 2);
        QCOMPARE(tabsOf(source)->count(), 2);

        // A tab of another window moves to the current tab's place, after the drop has returned.
        QVERIFY(drop(view->viewport(), tabDrag(QByteArray::number(source->dragIdentity()), "1")));
        // Nothing has moved yet: the drop only queues the move.
        QCOMPARE(tabsOf(source)->count(), 2);
        handleQueued();
        QCOMPARE(tabsOf(source)->count(), 1);
        QCOMPARE(tabsOf(target)->count(), 3);
        // The very same widget is now in front, so the tab was moved with its document and not
        // opened anew.
        QCOMPARE(tabsOf(target)->widget(0), moving);
    }
};

QTEST_MAIN(TstInputEvents)
#include "tst_inputevents.moc"
