// The find window's tabs at the window's own size and at its minimum size, in
// English and in Chinese: every control whole, inside its tab and its group,
// and clear of every other control.
#include "findfixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QLayout>

namespace {

// The controls of a page: its visible widgets that are not parts of another
// control (a combo box's line edit, a spin box's field). Widgets with a layout
// hold controls; a group box is both.
QList<QWidget*> controlsOf(QWidget* page)
{
    QList<QWidget*> controls;
    QList<QWidget*> holders{page};
    while (!holders.isEmpty()) {
        QWidget* holder = holders.takeFirst();
        for (QWidget* child : holder->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!child->isVisibleTo(page) || child->isWindow())
                continue;
            if (child->layout())
                holders << child;
            if (!child->layout() || qobject_cast<QGroupBox*>(child))
                controls << child;
        }
    }
    return controls;
}

QString nameOf(QWidget* w)
{
    return QString("%1 %2").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
}

QRect rectIn(QWidget* w, QWidget* page)
{
    return QRect(w->mapTo(page, QPoint(0, 0)), w->size());
}

// Everything wrong with the page as it is laid out now, one line each.
QStringList faultsOf(QWidget* page)
{
    QStringList faults;
    const QList<QWidget*> controls = controlsOf(page);
    for (QWidget* w : controls) {
        // What the layouts hold to: a minimum set on the control (the
        // style sheet's) or else the least its content needs.
        const QSize least(w->minimumWidth() > 0 ? w->minimumWidth() : w->minimumSizeHint().width(),
                          w->minimumHeight() > 0 ? w->minimumHeight() : w->minimumSizeHint().height());
        if (w->width() < least.width() || w->height() < least.height())
            faults << QString("%1 cut: %2x%3 below %4x%5")
                          .arg(nameOf(w))
                          .arg(w->width())
                          .arg(w->height())
                          .arg(least.width())
                          .arg(least.height());
        QWidget* holder = w->parentWidget();
        if (!QRect(QPoint(0, 0), holder->size()).contains(w->geometry()))
            faults << QString("%1 leaves %2").arg(nameOf(w), nameOf(holder));
    }
    for (int i = 0; i < controls.size(); ++i)
        for (int j = i + 1; j < controls.size(); ++j) {
            QWidget* a = controls[i];
            QWidget* b = controls[j];
            if (a->isAncestorOf(b) || b->isAncestorOf(a))
                continue;
            if (rectIn(a, page).intersects(rectIn(b, page)))
                faults << QString("%1 overlaps %2").arg(nameOf(a), nameOf(b));
        }
    return faults;
}

} // namespace

class TstFindWinLayout : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { startFindTests(); }

    void cleanupTestCase() { VlxSetting::close(); }

    void cleanup() { deleteWindows(); }

    void tabsWholeAndApart_data()
    {
        QTest::addColumn<bool>("chinese");
        QTest::addColumn<bool>("least");
        QTest::newRow("English, own size") << false << false;
        QTest::newRow("English, minimum size") << false << true;
        QTest::newRow("Chinese, own size") << true << false;
        QTest::newRow("Chinese, minimum size") << true << true;
    }

    void tabsWholeAndApart()
    {
        QFETCH(bool, chinese);
        QFETCH(bool, least);
        MwVellox* window = makeWindow(true);
        window->slot_changeEnglish();
        FindWin* win = findWindowOf(window, DIR_FIND_TAB);
        win->show();
        QVERIFY(QTest::qWaitForWindowExposed(win));
        // Switched with the window open, as a user does from the menu.
        auto* historyLabel = control<QWidget>(win, "findSets")->findChild<QLabel*>("label");
        const QString english = historyLabel->text();
        if (chinese)
            window->slot_changeChinese();
        QTRY_COMPARE(historyLabel->text() != english, chinese);
        const QSize own(691, 432);
        // The layouts set the window's minimum, which its own size holds.
        QVERIFY(win->minimumWidth() <= own.width() && win->minimumHeight() <= own.height());
        const QSize size = least ? win->minimumSize() : own;
        win->resize(size);
        QTRY_COMPARE(win->size(), size);

        auto* tabs = control<QTabWidget>(win, "findinfilesTab");
        QStringList faults;
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QWidget* page = tabs->widget(i);
            QTRY_VERIFY(page->isVisible());
            QCoreApplication::processEvents();
            for (const QString& fault : faultsOf(page))
                faults << page->objectName() + ": " + fault;
        }
        for (const QString& fault : faults)
            qWarning("%s", qPrintable(fault));
        QVERIFY2(faults.isEmpty(), "controls cut, outside their holder or overlapping (listed above)");
        if (chinese)
            window->slot_changeEnglish();
    }
};

QTEST_MAIN(TstFindWinLayout)
#include "tst_findwinlayout.moc"
