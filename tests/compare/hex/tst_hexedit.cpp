// The hex editor widget on its own: selections and carets mirrored between
// the panes, the panes scrolled together, the page slider, the address
// margin, zoom handed to the text pane, the hex pane's menu and its copy.
#include "compare/hex/hexedit.h"
#include "compare/hex/scintillahexeditview.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QtTest>

namespace {

using Base = QsciScintillaBase;

// The panes of bytes 0, 1, 2, ... as the main window writes them.
void fill(HexEdit& edit, int bytes)
{
    QString hex;
    QString text;
    const int lines = (bytes + 15) / 16;
    for (int i = 0; i < lines * 16; ++i) {
        hex += i < bytes ? QString::asprintf("%02X ", i & 0xFF) : QString("-- ");
        if (i < bytes)
            text += (i & 0xFF) >= 0x20 && (i & 0xFF) <= 0x7E ? QChar(i & 0xFF) : QChar('.');
        if (i % 16 == 15 || i == bytes - 1) {
            if (i % 16 == 15)
                hex += "\r\n";
            text += "\r\n";
        }
    }
    edit.getHexEdit()->setText(hex);
    edit.getTextEdit()->setText(text);
    edit.getHexEdit()->showHexLineNum(0);
}

QPair<long, long> selection(ScintillaHexEditView* pane)
{
    return {pane->execute(Base::SCI_GETSELECTIONSTART), pane->execute(Base::SCI_GETSELECTIONEND)};
}

QString marginText(ScintillaHexEditView* pane, int line)
{
    QByteArray text(32, '\0');
    const long n = pane->execute(Base::SCI_MARGINGETTEXT, ulong(line), long(text.data()));
    return QString::fromLatin1(text.constData(), int(n));
}

// Entries of the menu a right-click on the pane opens; the menu is closed again.
QStringList menuEntries(ScintillaHexEditView* pane)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), pane->viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(pane->viewport(), &event);
    QStringList out;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* menu = qobject_cast<QMenu*>(top);
        if (!menu || !menu->isVisible())
            continue;
        for (QAction* a : menu->actions())
            out << (a->isSeparator() ? QString("-") : a->text());
        menu->close();
    }
    return out;
}

} // namespace

class TstHexEdit : public QObject {
    Q_OBJECT

private slots:
    void mirroring_data()
    {
        QTest::addColumn<bool>("fromHex");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("otherStart");
        QTest::addColumn<int>("otherEnd");
        QTest::newRow("hex inside two tokens") << true << 1 << 4 << 1 << 1;
        QTest::newRow("hex whole first line") << true << 0 << 50 << 0 << 18;
        QTest::newRow("text first line") << false << 0 << 16 << 0 << 48;
        QTest::newRow("hex caret on a CR") << true << 148 << 148 << 52 << 52;
        QTest::newRow("text caret") << false << 20 << 20 << 56 << 56;
    }

    // A selection or caret in one pane is the same bytes in the other.
    void mirroring()
    {
        QFETCH(bool, fromHex);
        QFETCH(int, start);
        QFETCH(int, end);
        HexEdit edit;
        fill(edit, 64);
        ScintillaHexEditView* from = fromHex ? edit.getHexEdit() : edit.getTextEdit();
        ScintillaHexEditView* other = fromHex ? edit.getTextEdit() : edit.getHexEdit();
        from->execute(Base::SCI_SETSEL, ulong(start), end);
        QFETCH(int, otherStart);
        QFETCH(int, otherEnd);
        QTRY_COMPARE(selection(other), (QPair<long, long>(otherStart, otherEnd)));
        // The mirror does not come back: the first pane keeps its own selection.
        QCOMPARE(selection(from), (QPair<long, long>(start, end)));
    }

    void scrolledTogether()
    {
        HexEdit edit;
        edit.resize(800, 300);
        edit.show();
        fill(edit, 16 * 200);
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        edit.getTextEdit()->verticalScrollBar()->setValue(40);
        QTRY_COMPARE(edit.getHexEdit()->execute(Base::SCI_GETFIRSTVISIBLELINE), 40L);
        // The hex pane shows no scroll bar, yet its own scrolling moves the text pane.
        edit.getHexEdit()->execute(Base::SCI_LINESCROLL, 0, -25);
        QTRY_COMPARE(edit.getTextEdit()->execute(Base::SCI_GETFIRSTVISIBLELINE), 15L);
        QVERIFY(!edit.getHexEdit()->verticalScrollBar()->isVisible());
    }

    void slider_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("ticks");
        QTest::newRow("shown whole") << qint64(1024000) << false << 0 << 0;
        QTest::newRow("one byte more") << qint64(1024001) << true << 250 << 0;
        QTest::newRow("2000 pages") << qint64(2000) * 4096 << true << 1999 << 10;
        QTest::newRow("4500 pages") << qint64(4500) * 4096 - 1 << true << 4499 << 20;
    }

    void slider()
    {
        QFETCH(qint64, size);
        HexEdit edit;
        edit.show();
        edit.setBlockScrollData(size);
        auto* slider = edit.findChild<QSlider*>("verticalSlider");
        QTEST(slider->isVisible(), "visible");
        QTEST(slider->maximum(), "maximum");
        QTEST(slider->tickInterval(), "ticks");
        // Pages move within the range only, and each move asks for its page.
        QSignalSpy pages(&edit, &HexEdit::scrollValueChanged);
        QVERIFY(!edit.addCurScrollValue(-1));
        QCOMPARE(edit.addCurScrollValue(1), slider->maximum() > 0);
        QCOMPARE(pages.count(), slider->maximum() > 0 ? 1 : 0);
        slider->setValue(slider->maximum());
        QVERIFY(!edit.addCurScrollValue(1));
        // Set up again, the slider is connected once.
        edit.setBlockScrollData(size);
        pages.clear();
        slider->setValue(0);
        QCOMPARE(pages.count(), slider->maximum() > 0 ? 1 : 0);
    }

    void margin_data()
    {
        QTest::addColumn<qint64>("start");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<int>("digits");
        QTest::addColumn<QStringList>("labels"); // first, second and last line
        QTest::newRow("20 bytes") << qint64(0) << 20 << 8 << QStringList{"00000000 ", "00000010 ", "00000020 "};
        QTest::newRow("last page below 4 GiB")
            << qint64(0xFFFFF000LL) << 4096 << 8 << QStringList{"FFFFF000 ", "FFFFF010 ", "000100000000 "};
        QTest::newRow("4 GiB") << qint64(0x100000000LL) << 4096 << 12
                               << QStringList{"000100000000 ", "000100000010 ", "000100001000 "};
    }

    void margin()
    {
        QFETCH(qint64, start);
        QFETCH(int, bytes);
        QFETCH(int, digits);
        QFETCH(QStringList, labels);
        HexEdit edit;
        fill(edit, bytes);
        ScintillaHexEditView* hex = edit.getHexEdit();
        hex->showHexLineNum(start);
        QCOMPARE(hex->getCurBlockStartFilePos(), start);
        const int lines = hex->lines();
        QCOMPARE(QStringList({marginText(hex, 0), marginText(hex, 1), marginText(hex, lines - 1)}), labels);
        const long digit = hex->execute(Base::SCI_TEXTWIDTH, Base::STYLE_LINENUMBER, long("8"));
        QCOMPARE(long(hex->marginWidth(0)), digit * digits + 6);
    }

    // Zooming the hex pane zooms the text pane and tells the main window.
    void zoom()
    {
        HexEdit edit;
        fill(edit, 64);
        QSignalSpy refresh(&edit, &HexEdit::refresh);
        edit.getHexEdit()->zoomTo(4);
        QCOMPARE(edit.getTextEdit()->execute(Base::SCI_GETZOOM), 4L);
        QCOMPARE(refresh.count(), 1);
        QCOMPARE(refresh.at(0), (QVariantList{HEX_REFRESH_ZOOM, 4}));
        // The text pane zooms alone.
        edit.getTextEdit()->zoomTo(1);
        QCOMPARE(edit.getHexEdit()->execute(Base::SCI_GETZOOM), 4L);
        QCOMPARE(refresh.count(), 1);
    }

    void menus()
    {
        HexEdit edit;
        edit.show();
        fill(edit, 40);
        const QStringList hex = menuEntries(edit.getHexEdit());
        QCOMPARE(hex.mid(hex.size() - 6), (QStringList{"Copy", "Modify", "Complex Modify", "-", "hex finds", "hex tools"}));
        QCOMPARE(hex.count("Copy"), 1);
        const QStringList text = menuEntries(edit.getTextEdit());
        QVERIFY(!text.isEmpty());
        for (const char* entry : {"Modify", "Complex Modify", "hex finds", "hex tools"})
            QVERIFY2(!text.contains(entry), qPrintable(text.join('|')));
    }

    // Copy of a selection over a line end: the tokens without CR or LF.
    void copyDropsLineEnds()
    {
        HexEdit edit;
        fill(edit, 40);
        edit.getHexEdit()->execute(Base::SCI_SETSEL, 42, 56);
        edit.getHexEdit()->on_copyHex();
        QCOMPARE(QApplication::clipboard()->text(), QString("0E 0F 10 11 "));
    }
};

QTEST_MAIN(TstHexEdit)
#include "tst_hexedit.moc"
