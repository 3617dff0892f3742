// The quick-text view on screen: go to line, keys across block ends, Tab,
// double-click, drag scrolling, input method, a painted selection over three
// blocks, the refusals of a read-only document, and a file cut short on disk
// under the view.
#include "quickviewfixture.h"

#include "bigfile/textmeasure.h"
#include "files/bigfilewriter.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

using namespace testsupport;
using namespace quicktext;

namespace {

// Where to click for the boundary before column `column` of a row text.
int xBefore(CoreEditView* view, const QString& row, int column)
{
    double* raw = nullptr;
    measureWidths(view->displayFont(), row, view->viewport(), raw, view->textOption());
    std::unique_ptr<double[]> s(raw);
    const double left = column == 0 ? 0 : s[column - 1];
    return int(left + (s[column] - left) / 4) - 1;
}

// The text of a 0-based file line in the view's rows of a block.
QString lineText(CoreEditView* view, int block, int line)
{
    QString out;
    for (const ManualLine_& r : *view->getBlockEverLineFromCache(block))
        if (r.fileLine == line)
            out += r.text;
    return out;
}

} // namespace

class TstCoreEditView : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    QString file(const QString& name, const QByteArray& bytes) { return writeFile(m_dir, name, bytes); }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // The line sed prints is the caret's line, shown at the top part of the
    // viewport under its own number.
    void gotoLine_data()
    {
        QTest::addColumn<int>("line");
        QTest::newRow("first") << 1;
        QTest::newRow("second") << 2;
        QTest::newRow("in a later block") << 1234;
        QTest::newRow("last") << 3000;
    }
    void gotoLine()
    {
        QFETCH(int, line);
        const QString path = file("goto.txt", lines(3000, 17).toUtf8());
        QuickView q(path, 4096);
        QVERIFY(q.opened);
        QSignalSpy moves(q.view, &CoreEditView::cursorPositionChanged);
        q.view->gotoLine(line, true);
        q.settle();
        // The status bar follows the caret's new line.
        QVERIFY(!moves.isEmpty());
        QCOMPARE(moves.last().at(0).toInt(), line - 1);
        QByteArray printed;
        QCOMPARE(run("sed", {"-n", QString("%1p").arg(line), path}, &printed), 0);
        const CharPostion_ caret = q.view->cursorPosition();
        QCOMPARE(lineText(q.view, caret.block, line - 1).toUtf8(), printed);
        QList<ManualLine_>* rows = q.view->getBlockEverLineFromCache(caret.block);
        QCOMPARE(rows->at(caret.row).fileLine, line - 1);
        // The row above it belongs to another line: the number is shown here.
        if (caret.row > 0)
            QVERIFY(rows->at(caret.row - 1).fileLine != line - 1);
        const int row = q.view->getBlockPhysicalStartLineNum(caret.block) >= 0
                            ? q.view->realLineNum2virsualLineNum(line - 1)
                            : -1;
        QCOMPARE(q.view->virsualLineNum2RealLineNum(row), line - 1);
        const int top = q.view->verticalScrollBar()->value();
        QVERIFY(row >= top && row < top + q.view->viewport()->height() / q.view->rowHeight());

        // Beyond the end: the last row.
        q.view->gotoLine(line + 100000, true);
        QCOMPARE(q.view->cursorPosition().block, q.model->getLastBlockId());
        // A found text selected far from there moves the line shown as well.
        QVERIFY(q.view->gotoAndSel(0, 0, 2));
        QCOMPARE(moves.last().at(0).toInt(), 0);
    }

    // The caret line's number is drawn bold: the margin holds the widest
    // number of the file in the bold face, up to eight digits.
    void marginHoldsTheBoldNumbers_data()
    {
        QTest::addColumn<int>("lines");
        QTest::newRow("7 digits") << 1200000;
        QTest::newRow("8 digits") << 10000001;
    }
    void marginHoldsTheBoldNumbers()
    {
        QFETCH(int, lines);
        const QString path = file("numbers.txt", QByteArray(lines, '\n'));
        QuickView q(path, 0);
        QVERIFY(q.opened);
        QFont bold = q.view->font();
        bold.setWeight(QFont::Bold);
        const QFontMetrics metrics(bold);
        const int digits = QString::number(lines + 1).size();
        int widest = 0;
        for (char d = '0'; d <= '9'; ++d)
            widest = std::max(widest, metrics.horizontalAdvance(QString(digits, QLatin1Char(d))));
        // The numbers are drawn right-aligned, two pixels short of the viewport.
        const int margin = q.view->viewport()->x() - q.view->frameWidth();
        QVERIFY2(margin - 2 >= widest, qPrintable(QString("%1 %2").arg(margin).arg(widest)));
    }

    // Keys that cross from one block into the next.
    void keysAcrossBlockEnds()
    {
        const QString path = file("keys.txt", lines(400, 23, "\r\n").toUtf8());
        QuickView q(path, 4096);
        QVERIFY(q.opened && q.model->blockNum() > 3);
        QString expected = q.text();
        QList<ManualLine_>* rows0 = q.view->getBlockEverLineFromCache(0);
        const ManualLine_& last0 = rows0->last();

        // Right from the end of block 0's last line enters block 1; typing goes there.
        q.view->setCursorCharPos({rows0->size() - 1, last0.length - 2, 0}, true);
        QTest::keyClick(q.view, Qt::Key_Right);
        QCOMPARE(q.view->cursorPosition().block, 1);
        QCOMPARE(q.view->cursorPosition().row, 0);
        QCOMPARE(q.view->cursorPosition().column, 0);
        QTest::keyClicks(q.view, "X");
        expected.insert(q.blockStart(1), "X");
        QCOMPARE(q.text(), expected);

        // Backspace at the start of block 1 (after the X goes) takes block 0's CR LF.
        QTest::keyClick(q.view, Qt::Key_Backspace);
        expected.remove(q.blockStart(1), 1);
        QCOMPARE(q.text(), expected);
        q.view->setCursorPositionInBlock(1, 0);
        const int joint = q.blockStart(1);
        QTest::keyClick(q.view, Qt::Key_Backspace);
        expected.remove(joint - 2, 2);
        QCOMPARE(q.text(), expected);

        // A CR ending block 0 and an LF beginning block 1 go together.
        const int end0 = q.model->getBlockContent(0, true)->text.load()->size();
        q.view->setCursorPositionInBlock(0, end0);
        q.view->insertTextAtCurrentCursorPos("\r");
        q.view->invalidateCacheBlock(0);
        q.view->setCursorPositionInBlock(1, 0);
        q.view->insertTextAtCurrentCursorPos("\n");
        q.view->invalidateCacheBlock(1);
        expected = q.text();
        q.view->setCursorPositionInBlock(0, end0);
        QTest::keyClick(q.view, Qt::Key_Delete);
        expected.remove(end0, 2);
        QCOMPARE(q.text(), expected);

        // Left at the very start stays; a typed character goes there.
        q.view->setCursorCharPos({0, 0, 0}, true);
        QTest::keyClick(q.view, Qt::Key_Left);
        QCOMPARE(q.view->cursorPosition().column, 0);
        QTest::keyClicks(q.view, "S");
        QVERIFY(q.text().startsWith("S"));
    }

    // Tab inserts a tab and never moves the focus away.
    void tabInserts()
    {
        const QString path = file("tab.txt", "abc\ndef\n");
        QuickView q(path, 0);
        QVERIFY(q.opened);
        QWidget other;
        auto* line = new QLineEdit(&other);
        other.show();
        Q_UNUSED(line)
        q.view->setCursorCharPos({0, 1, 0}, true);
        QTest::keyClick(q.view, Qt::Key_Tab);
        QCOMPARE(q.text(), QString("a\tbc\ndef\n"));
        QCOMPARE(q.view->cursorPosition().column, 2);
        QTest::keyClick(q.view, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(q.text(), QString("a\t\tbc\ndef\n"));
    }

    // A double-click selects the word under it, letters beyond ASCII included.
    void doubleClick_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("selected");
        QTest::newRow("word with U+00E9, underscore and digit")
            << QString::fromUtf8(u8"hello café_1 world\n") << 9 << QString::fromUtf8(u8"café_1");
        QTest::newRow("space between spaces") << "ab   cd\n" << 3 << " ";
    }
    void doubleClick()
    {
        QFETCH(QString, text);
        QFETCH(int, column);
        QFETCH(QString, selected);
        const QString path = file("word.txt", text.toUtf8());
        QuickView q(path, 0);
        QVERIFY(q.opened);
        const QString row = q.view->getBlockEverLineFromCache(0)->first().text;
        QTest::mouseDClick(q.view->viewport(), Qt::LeftButton, Qt::NoModifier,
                           QPoint(xBefore(q.view, row, column), q.view->rowHeight() / 2));
        QCOMPARE(q.view->selectedText(), selected);
        const int end = text.indexOf(selected, column - selected.size() + 1) + selected.size();
        QCOMPARE(q.view->cursorPosition().column, end);

        // Below the last row nothing is selected.
        QTest::mouseClick(q.view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 10 * q.view->rowHeight()));
        QTest::mouseDClick(q.view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 10 * q.view->rowHeight()));
        QCOMPARE(q.view->selectedText(), QString());
    }

    // Dragging beyond the viewport scrolls 4 rows per move.
    void dragScrolls()
    {
        const QString path = file("drag.txt", lines(2000, 5).toUtf8());
        QuickView q(path, 4096);
        QVERIFY(q.opened);
        QScrollBar* bar = q.view->verticalScrollBar();
        QWidget* port = q.view->viewport();
        QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, QPoint(30, 5));
        QMouseEvent below(QEvent::MouseMove, QPointF(30, port->height() + 5), Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(port, &below);
        QCOMPARE(bar->value(), 4);
        QApplication::sendEvent(port, &below);
        QCOMPARE(bar->value(), 8);
        QVERIFY(q.view->hasSelection());
        bar->setValue(3);
        QMouseEvent above(QEvent::MouseMove, QPointF(30, -5), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(port, &above);
        QCOMPARE(bar->value(), 0);
        QTest::mouseRelease(port, Qt::LeftButton);
    }

    // Committed input-method text is inserted; nothing in a read-only document.
    void inputMethod()
    {
        const QString path = file("ime.txt", "abc\n");
        QuickView q(path, 0);
        QVERIFY(q.opened);
        q.view->setCursorCharPos({0, 1, 0}, true);
        QInputMethodEvent preedit(QString::fromUtf8(u8"zhong"), {});
        QApplication::sendEvent(q.view, &preedit);
        QCOMPARE(q.text(), QString("abc\n"));
        QInputMethodEvent commit;
        commit.setCommitString(QString::fromUtf8(u8"中文"));
        QApplication::sendEvent(q.view, &commit);
        QCOMPARE(q.text(), QString::fromUtf8(u8"a中文bc\n"));
        QVERIFY(q.view->inputMethodQuery(Qt::ImEnabled).toBool());
        QVERIFY(q.view->inputMethodQuery(Qt::ImCursorRectangle).toRect().height() > 0);

        q.model->bigFile = true;
        QApplication::sendEvent(q.view, &commit);
        QCOMPARE(q.text(), QString::fromUtf8(u8"a中文bc\n"));
    }

    // A selection from block 0 to block 2, seen from block 1: every row of
    // block 1 is filled to its end with the line-end boxes on top, block 2 up
    // to the selection's end; the caret stands where the metrics put it.
    void paintedSelection()
    {
        // Every line begins with a space, so that no glyph covers a caret at column 0.
        QString text;
        for (int i = 0; i < 300; ++i)
            text += " " + lines(1, 29 + i, "\r\n", 30);
        const QString path = file("paint.txt", text.toUtf8());
        QuickView q(path, 512);
        QVERIFY(q.opened && q.model->blockNum() > 4);
        q.view->setShowBlank(2);
        QScrollBar* bar = q.view->verticalScrollBar();
        const int firstOf1 = q.view->realLineNum2virsualLineNum(q.view->getBlockPhysicalStartLineNum(1));
        bar->setValue(firstOf1);
        q.settle(200);
        QList<ManualLine_>* rows1 = q.view->getBlockEverLineFromCache(1);
        QList<ManualLine_>* rows2 = q.view->getBlockEverLineFromCache(2);
        QVERIFY(rows1 && rows2);
        q.view->setSelRange(0, 1, 2, 2, 1, 3);
        q.view->setCursorCharPos({0, 0, 1}, false);
        q.view->viewport()->update();
        q.settle(100);
        const QImage shot = q.view->viewport()->grab().toImage();
        const int h = q.view->rowHeight();
        auto isSelection = [](QRgb c) { return qBlue(c) > qRed(c) + 20; };
        auto dark = [](QRgb c) { return qGray(c) < 80; };

        // Row 1 of block 1: filled from x = 1 to its right end, CR LF boxes after the text.
        const ManualLine_& row = rows1->at(1);
        QVERIFY(row.breakKind == BREAK_CRLF);
        const QString drawn = row.text.left(row.text.size() - 2);
        const int x0 = widthText(q.view->viewport(), q.view->displayFont(), drawn, q.view->textOption());
        const QFontMetricsF exact(q.view->displayFont(), q.view->viewport());
        const int cr = int(exact.horizontalAdvance("CR")), lf = int(exact.horizontalAdvance("LF"));
        const int y = h + h / 2;
        QVERIFY(isSelection(shot.pixel(2, y - h / 3)) || isSelection(shot.pixel(3, y - h / 3)));
        int boxDark = 0, boxAll = 0;
        for (int x = x0 + 3; x < x0 + 1 + cr + lf; ++x)
            for (int yy = h + 3; yy < 2 * h - 4; ++yy, ++boxAll)
                boxDark += dark(shot.pixel(x, yy));
        QVERIFY2(boxDark * 2 > boxAll, qPrintable(QString("%1 of %2").arg(boxDark).arg(boxAll)));
        double* rowRaw = nullptr;
        measureWidths(q.view->displayFont(), row.text, q.view->viewport(), rowRaw, q.view->textOption());
        std::unique_ptr<double[]> rowS(rowRaw);
        QVERIFY(!isSelection(shot.pixel(int(rowS[row.text.size() - 1]) + 2 * cr + 3 + 6, y)));

        // The caret at column 0 of the top row: a dark line at x = 1.
        QVERIFY(dark(shot.pixel(1, h / 2)));

        // Block 2's row 1 is filled up to column 3 only.
        const int firstRow2 = rows1->size();
        const ManualLine_& end = rows2->at(1);
        double* raw = nullptr;
        measureWidths(q.view->displayFont(), end.text, q.view->viewport(), raw, q.view->textOption());
        std::unique_ptr<double[]> s(raw);
        const int y2 = (firstRow2 + 1) * h + h / 2;
        if (y2 < shot.height()) {
            QVERIFY(isSelection(shot.pixel(int(s[2]) - 2, (firstRow2 + 1) * h + 2)));
            QVERIFY(!isSelection(shot.pixel(int(s[2]) + 6, (firstRow2 + 1) * h + 2)));
        }
    }

    // A read-only document drops typing silently and refuses the commands
    // that change it, for 3000 ms; copying still works.
    void readOnly_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("refused");
        QTest::newRow("typed text") << "type" << false;
        QTest::newRow("new line") << "return" << false;
        QTest::newRow("Backspace") << "backspace" << true;
        QTest::newRow("Delete") << "delete" << true;
        QTest::newRow("cut") << "cut" << true;
        QTest::newRow("paste") << "paste" << true;
    }
    void readOnly()
    {
        QFETCH(QString, action);
        QFETCH(bool, refused);
        const QString path = file("ro.txt", "first line\nsecond line\n");
        QuickView q(path, 0);
        QVERIFY(q.opened);
        q.model->bigFile = true;
        QSignalSpy messages(q.view, &CoreEditView::s_showMsg);
        q.view->setCursorCharPos({0, 2, 0}, true);
        q.view->setSelRange(0, 0, 0, 0, 0, 5);
        QApplication::clipboard()->setText("pasted");
        if (action == "type")
            QTest::keyClicks(q.view, "xy");
        else if (action == "return")
            QTest::keyClick(q.view, Qt::Key_Return);
        else if (action == "backspace")
            QTest::keyClick(q.view, Qt::Key_Backspace);
        else if (action == "delete")
            QTest::keyClick(q.view, Qt::Key_Delete);
        else if (action == "cut")
            QTest::keyClick(q.view, Qt::Key_X, Qt::ControlModifier);
        else
            QTest::keyClick(q.view, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(q.text(), QString("first line\nsecond line\n"));
        QCOMPARE(messages.count(), refused ? 1 : 0);
        if (refused) {
            QCOMPARE(messages.first().at(0).toString(),
                     QString("The ReadOnly document does not allow this operation."));
            QCOMPARE(messages.first().at(1).toInt(), 3000);
        }
        QTest::keyClick(q.view, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QString("first"));
    }

    // Another program cuts the file short under the view: scrolling to the
    // end reads what it no longer holds. The process lives, the user is told
    // once, the typed text stays, and a save elsewhere gives it with what the
    // file still holds.
    void fileCutShortUnderTheView()
    {
        QByteArray original;
        for (int i = 0; original.size() < 200000; ++i)
            original += "line " + QByteArray::number(i) + " of a file another program cuts short\n";
        const QString path = file("cut.txt", original);
        QuickView q(path, 8192);
        QVERIFY(q.opened && q.model->blockNum() > 20);
        QSignalSpy told(q.model, &CoreEditMode::fileChanged);
        q.view->setCursorPositionInBlock(0, 0);
        q.view->addLargeTextAtCorrentPos("typed ");
        q.settle();

        const int cut = 20000;
        QVERIFY(QFile::resize(path, cut));
        QScrollBar* bar = q.view->verticalScrollBar();
        for (int i = 0; i < 3; ++i) {
            bar->setValue(bar->maximum());
            q.settle();
            bar->setValue(bar->maximum() / 2);
            q.settle();
        }
        QString text;
        QVERIFY(!q.model->textForSearch(q.model->getLastBlockId(), text));
        QVERIFY(q.model->textForSearch(0, text));
        q.settle();

        QCOMPARE(told.count(), 1);
        const QString said = told.first().first().toString();
        QVERIFY2(said.contains(path) && said.contains("cut short") && said.contains(QString::number(cut)),
                 qPrintable(said));
        int boxes = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible() && box->text() == said) {
                ++boxes;
                box->close();
            }
        QCOMPARE(boxes, 1);

        QVERIFY(q.model->modified);
        QVERIFY(q.model->getBlockContent(0, true)->text.load()->startsWith("typed line 0 "));
        const QString saved = m_dir.filePath("saved.txt");
        BigFileWriter writer(saved);
        QString error;
        int lossy = 0;
        QVERIFY2(writer.begin(q.model->fileSize(), &error) && q.model->writeTo(writer, q.model->code, nullptr, lossy, &error)
                     && writer.commit(&error),
                 qPrintable(error));
        QFile out(saved);
        QVERIFY(out.open(QIODevice::ReadOnly));
        QCOMPARE(out.readAll(), "typed " + original.left(cut));
        QFile in(path);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QCOMPARE(in.readAll(), original.left(cut));
    }
};

QTEST_MAIN(TstCoreEditView)
#include "tst_coreeditview.moc"
