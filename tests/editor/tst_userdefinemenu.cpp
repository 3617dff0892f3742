// The editor of the right-click menu's order: what it shows of a stored
// "menudef", what its buttons do to the chosen items, and what Ok stores
// (Cancel nothing).
#include "app/vlxsetting.h"
#include "editor/userdefinemenu.h"
#include "options/userdefinemenudata.h"
#include "testwindows.h"

#include <QListWidget>
#include <QtTest>

namespace {

// Reads each row's id from Qt::UserRole in row order, so checks compare ids and not the displayed
// text. A row without that data would count as 0.
QList<int> ids(QListWidget* list)
{
    QList<int> shown;
    for (int i = 0; i < list->count(); ++i)
        shown << list->item(i)->data(Qt::UserRole).toInt();
    return shown;
}

// Empty parts are skipped, so an empty order gives an empty list, which matches a list widget with
// no rows.
QList<int> idsOf(const QString& order)
{
    QList<int> parsed;
    for (const QString& part : order.split(':', Qt::SkipEmptyParts))
        parsed << part.toInt();
    return parsed;
}

// When several rows hold the id, the last one ends up current. When none does, the current row
// stays as it was, and a following on_add() would act on that one.
void selectId(QListWidget* list, int id)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::UserRole).toInt() == id)
            list->setCurrentRow(i);
}

} // namespace

// Each data row is one session: store an order, open the dialog, run the steps through its slots,
// compare the chosen list, then close it and compare what is stored.
class TstUserDefineMenu : public QObject {
    Q_OBJECT

    HeldSettings m_settings;

private slots:
    void orders_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("steps"); // "add N", "del R", "up R", "down R", "reset"; R a row, -1 none
        QTest::addColumn<QString>("shown"); // the chosen rows after the steps, by id
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("after");
        const QString defaults = "2:3:1:4:5:6:1:7:1:8:1:9:1:13:14:15:1:17";
        QTest::newRow("nothing stored: the default order") << "" << "" << defaults << "Ok" << defaults;
        QTest::newRow("an item chosen already is not added") << "2:3" << "add 3" << "2:3" << "Ok" << "2:3";
        QTest::newRow("a separator as often as added") << "2" << "add 1;add 1" << "2:1:1" << "Ok" << "2:1:1";
        // Row 0 is already first, row 2 is the last of three, and -1 leaves no current row, so
        // none of the steps moves anything.
        QTest::newRow("the ends stay") << "2:3:4" << "up 0;down 2;up -1" << "2:3:4" << "Ok" << "2:3:4";
        // "up 2" turns 2:3:4:5 into 2:4:3:5, then "down 0" swaps 2 and 4 to give 4:2:3:5.
        QTest::newRow("moved up and down") << "2:3:4:5" << "up 2;down 0" << "4:2:3:5" << "Ok" << "4:2:3:5";
        // After the first removal 3 slides into row 0, so "del 0" is repeated; the last step runs
        // on an empty list.
        QTest::newRow("every row removed") << "2:3" << "del 0;del 0;del -1" << "" << "Ok" << "";
        QTest::newRow("only numbers of an item") << "2:x::99:-1:0:11:3" << "" << "2:3" << "Ok" << "2:3";
        // Row 3 is the second separator; the one at row 1 must survive, so removal has to go by
        // row and not by id.
        QTest::newRow("one separator of two removed") << "2:1:3:1" << "del 3" << "2:1:3" << "Ok" << "2:1:3";
        QTest::newRow("reset, then cancel") << "5:6" << "reset" << defaults << "Cancel" << "5:6";
        QTest::newRow("item 17 is stored") << "2" << "add 17" << "2:17" << "Ok" << "2:17";
    }

    void orders()
    {
        QFETCH(QString, stored);
        QFETCH(QString, steps);
        QFETCH(QString, shown);
        QFETCH(QString, button);
        QFETCH(QString, after);
        UserDefineMenuData::setRightMenuSet(stored);
        UserDefineMenu dialog;
        auto* all = dialog.findChild<QListWidget*>("allFunListWidget");
        auto* chosen = dialog.findChild<QListWidget*>("selectListWidget");
        QCOMPARE(ids(all), QList<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 15, 16, 17}));
        for (const QString& step : steps.split(';', Qt::SkipEmptyParts)) {
            const QString verb = step.section(' ', 0, 0);
            const int value = step.section(' ', 1).toInt();
            if (verb == "add") {
                // Taken before on_add(), since afterwards a newly added id would look chosen
                // already. Id 1 is left out because separators may repeat.
                const bool wasChosen = value != 1 && ids(chosen).contains(value);
                selectId(all, value);
                dialog.on_add();
                if (wasChosen)
                    QCOMPARE(chosen->currentItem()->data(Qt::UserRole).toInt(), value);
            } else if (verb == "reset") {
                dialog.on_reset();
            } else {
                // Row -1 clears the current item, so the slot is also tried with nothing chosen.
                chosen->setCurrentRow(value);
                if (verb == "del")
                    dialog.on_del();
                else if (verb == "up")
                    dialog.on_up();
                else
                    dialog.on_down();
            }
        }
        QCOMPARE(ids(chosen), idsOf(shown));
        if (button == "Ok")
            dialog.on_ok();
        else
            dialog.reject();
        QCOMPARE(UserDefineMenuData::getRightMenuSet(), after);
        if (after.isEmpty()) {
            // Stored empty, the next opening shows the default order again.
            UserDefineMenu next;
            QCOMPARE(ids(next.findChild<QListWidget*>("selectListWidget")),
                     idsOf("2:3:1:4:5:6:1:7:1:8:1:9:1:13:14:15:1:17"));
        }
    }
};

QTEST_MAIN(TstUserDefineMenu)
#include "tst_userdefinemenu.moc"
