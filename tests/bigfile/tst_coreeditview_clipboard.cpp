// Copy, cut and line export of a quick-text view: a selection over many
// blocks is collected in order and releases the blocks it passed; cut puts
// the same text on the clipboard as copy; lines go to a file as sed prints
// them; what cannot be done is refused.
#include "quickviewfixture.h"

#include "editor/outputselectlines.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace testsupport;
using namespace quicktext;

class TstCoreEditViewClipboard : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_source;

    // From the middle of block 10 to the middle of block 14.
    Range_ middleTenToFourteen(QuickView& q, int& from, int& to)
    {
        QList<ManualLine_>* rows10 = q.view->getBlockEverLineFromCache(10);
        QList<ManualLine_>* rows14 = q.view->getBlockEverLineFromCache(14);
        const int r10 = rows10->size() / 2, r14 = rows14->size() / 2;
        from = q.blockStart(10) + rows10->at(r10).start + 3;
        to = q.blockStart(14) + rows14->at(r14).start + 2;
        return {r10, 3, 10, r14, 2, 14};
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_source = lines(3000, 61, "\r\n");
    }
    // The tips of an export close themselves after 5 s; the test does not wait for them.
    void cleanup()
    {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->inherits("CTipWin"))
                delete top;
    }

    void copyAcrossBlocks()
    {
        QuickView q(writeFile(m_dir, "copy.txt", m_source.toUtf8()), 4096);
        QVERIFY(q.opened && q.model->blockNum() > 20);
        int from = 0, to = 0;
        const Range_ range = middleTenToFourteen(q, from, to);
        q.view->setSelRange(range);
        QSignalSpy messages(q.view, &CoreEditView::s_showMsg);
        q.view->onCopy();
        QCOMPARE(QApplication::clipboard()->text().toUtf8(), m_source.mid(from, to - from).toUtf8());
        QStringList seen;
        for (const QList<QVariant>& m : messages)
            seen << m.first().toString();
        QCOMPARE(seen, QStringList({"Copy content block 1, with 3 blocks remaining .",
                                    "Copy content block 2, with 2 blocks remaining .",
                                    "Copy content block 3, with 1 blocks remaining .", "Copy finished ..."}));
        // The blocks passed over are released again; they are not shown.
        for (int b = 11; b <= 13; ++b)
            QVERIFY(!q.model->blocks.at(b)->text.load());

        // Within one block no message is shown.
        messages.clear();
        q.view->setSelRange(2, 0, 0, 2, 0, 5);
        q.view->onCopy();
        QCOMPARE(QApplication::clipboard()->text(), m_source.mid(q.blockStart(2), 5));
        QVERIFY(messages.isEmpty());
    }

    // Cut puts on the clipboard what copy would, in document order, and takes it out.
    void cutEqualsCopy()
    {
        QuickView q(writeFile(m_dir, "cut.txt", m_source.toUtf8()), 4096);
        QVERIFY(q.opened);
        int from = 0, to = 0;
        const Range_ range = middleTenToFourteen(q, from, to);
        q.view->setSelRange(range);
        q.view->onCopy();
        const QByteArray copied = QApplication::clipboard()->text().toUtf8();
        QApplication::clipboard()->clear();
        q.view->setSelRange(range);
        q.view->onCut();
        QCOMPARE(QApplication::clipboard()->text().toUtf8(), copied);
        QCOMPARE(q.text(), QString(m_source).remove(from, to - from));
        QVERIFY(!q.view->hasSelection());
    }

    // Lines 5 to 10 to a file: exactly what sed prints; also to the clipboard.
    void exportLines()
    {
        const QString path = writeFile(m_dir, "export.txt", m_source.toUtf8());
        QuickView q(path, 4096);
        QVERIFY(q.opened);
        const QString out = m_dir.filePath("export-out.txt");
        q.view->on_outputLineFile();
        auto* dialog = q.view->findChild<OutputSelectLines*>();
        QVERIFY(dialog);
        dialog->findChild<QLineEdit*>("startLineNumLe")->setText("5");
        dialog->findChild<QLineEdit*>("endLineNumLe")->setText("10");
        dialog->findChild<QLineEdit*>("outputFilePath")->setText(out);
        dialog->findChild<QPushButton*>("okBt")->click();
        QByteArray printed;
        QCOMPARE(run("sed", {"-n", "5,10p", path}, &printed), 0);
        QCOMPARE(readBytes(out), printed);

        dialog->findChild<QPushButton*>("copyToClipBt")->click();
        QCOMPARE(QApplication::clipboard()->text().toUtf8(), printed);

        // From 0 to the last line: the whole document.
        dialog->findChild<QLineEdit*>("startLineNumLe")->setText("0");
        dialog->findChild<QLineEdit*>("endLineNumLe")->setText("3000");
        dialog->findChild<QPushButton*>("okBt")->click();
        QCOMPARE(readBytes(out), m_source.toUtf8());
        dialog->close();
    }

    // The document's own file, or a folder that is not there, is no target.
    void exportRefused_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("the document's file") << "self";
        QTest::newRow("missing folder") << "missing";
    }
    void exportRefused()
    {
        QFETCH(QString, target);
        const QString path = writeFile(m_dir, "refused.txt", m_source.toUtf8());
        QuickView q(path, 4096);
        QVERIFY(q.opened);
        const QString out = target == "self" ? path : m_dir.filePath("none/out.txt");
        q.view->on_outputLineFile();
        auto* dialog = q.view->findChild<OutputSelectLines*>();
        dialog->findChild<QLineEdit*>("startLineNumLe")->setText("1");
        dialog->findChild<QLineEdit*>("endLineNumLe")->setText("2");
        dialog->findChild<QLineEdit*>("outputFilePath")->setText(out);
        ModalAnswer ok("OK");
        dialog->findChild<QPushButton*>("okBt")->click();
        QVERIFY(ok.answered());
        QVERIFY2(ok.seenText().startsWith(QString("Create output File %1 failed !").arg(out)),
                 qPrintable(ok.seenText()));
        QCOMPARE(readBytes(path), m_source.toUtf8());
        dialog->close();
    }

    // A selection longer than a string can hold is not copied, nor cut.
    void hugeSelectionRefused()
    {
        const QString path = m_dir.filePath("huge.txt");
        QVERIFY(writeBytes(path, "head\n"));
        QVERIFY(QFile::resize(path, 3LL * 1024 * 1024 * 1024));
        QuickView q(path, 0);
        QVERIFY(q.opened);
        const int last = q.model->getLastBlockId();
        q.view->setSelRange(0, 0, 0, last, 0, 0);
        QSignalSpy messages(q.view, &CoreEditView::s_showMsg);
        QApplication::clipboard()->setText("before");
        q.view->onCopy();
        q.view->onCut();
        QCOMPARE(QApplication::clipboard()->text(), QString("before"));
        QCOMPARE(messages.count(), 2);
        QVERIFY(messages.first().first().toString().startsWith("The selection is too large"));
        QCOMPARE(q.model->blockNum(), last + 1);
    }

    // The menu offers what the selection allows.
    void contextMenu()
    {
        QuickView q(writeFile(m_dir, "menu.txt", "one\ntwo\n"), 0);
        QVERIFY(q.opened);
        QContextMenuEvent none(QContextMenuEvent::Mouse, QPoint(10, 10), q.view->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(q.view->viewport(), &none);
        auto* menu = q.view->findChild<QMenu*>();
        QVERIFY(menu);
        QStringList enabled;
        for (QAction* a : menu->actions())
            if (!a->isSeparator() && a->isEnabled())
                enabled << a->text();
        QCOMPARE(enabled, QStringList({"Paste (&P)", "Select Line or output to file"}));
        menu->hide();
        q.view->setSelRange(0, 0, 0, 0, 2, 0);
        QApplication::sendEvent(q.view->viewport(), &none);
        enabled.clear();
        for (QAction* a : menu->actions())
            if (!a->isSeparator() && a->isEnabled())
                enabled << a->text();
        QCOMPARE(enabled, QStringList({"Cut (&T)", "Copy (&C)", "Delete", "Select Line or output to file"}));
        menu->hide();
    }
};

QTEST_MAIN(TstCoreEditViewClipboard)
#include "tst_coreeditview_clipboard.moc"
