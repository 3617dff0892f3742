// The block page view relays its scroll bar: queued, once per value, and not
// at all for a quiet move.
#include "bigfile/bigtextrwedit.h"
#include "editor/scintillaeditview.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

class TstBigTextRwEdit : public QObject {
    Q_OBJECT
private slots:
    void dragRelaysEachValueQueued()
    {
        BigTextRwEdit view(nullptr);
        view.setRange(0, 20);
        QCOMPARE(view.getTextEdit()->getTextMode(), 1);
        auto* bar = view.findChild<QScrollBar*>("verticalSlider");
        QVERIFY(bar);
        QSignalSpy relayed(&view, &BigTextRwEdit::valueChanged);

        // A drag moves the bar through several values within one event.
        bar->setSliderDown(true);
        for (int v : {3, 4, 5, 9})
            bar->setSliderPosition(v);
        bar->setSliderDown(false);
        QCOMPARE(relayed.count(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(relayed.count(), 4);
        QList<int> values;
        for (const QList<QVariant>& args : relayed)
            values << args.at(0).toInt();
        QCOMPARE(values, (QList<int>{3, 4, 5, 9}));
    }

    void quietMoveAndSameValue()
    {
        BigTextRwEdit view(nullptr);
        view.setRange(0, 10);
        QSignalSpy relayed(&view, &BigTextRwEdit::valueChanged);
        view.syncSetSliderValue(6);
        view.syncSetSliderValue(6);
        view.setSliderValue(6);
        QCoreApplication::processEvents();
        QCOMPARE(relayed.count(), 0);
        QCOMPARE(view.getCurValue(), 6);
        int low = -1;
        int high = -1;
        view.getRange(low, high);
        QCOMPARE(low, 0);
        QCOMPARE(high, 10);

        // The relay works again after a quiet move.
        view.setSliderValue(2);
        QVERIFY(QTest::qWaitFor([&] { return relayed.count() == 1; }));
        QCOMPARE(relayed.at(0).at(0).toInt(), 2);
        QCOMPARE(view.blockCacheMode, 0);
    }
};

QTEST_MAIN(TstBigTextRwEdit)
#include "tst_bigtextrwedit.moc"
