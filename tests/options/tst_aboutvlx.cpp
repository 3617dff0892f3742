// The about and donation windows: what they show (version, links in the
// skin's colour in both languages, the new-version notice), link clicks,
// their opening from the Feedback menu and from the about window's donate
// button, and Esc and Okay closing them.
#include "testwindows.h"
#include "testsupport.h"
#include "urlcatcher.h"
#include "app/vlxsetting.h"
#include "langs/styleset.h"
#include "options/aboutvlx.h"
#include "options/donate.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTranslator>
#include <QtTest>

namespace {

const QStringList kLinks = {"label_2", "label", "label1"};

QPoint besideMain(MwVellox* main)
{
    return main->mapToGlobal(QPoint(0, 0)) + QPoint(480, 100);
}

void click(QWidget* win, const char* button)
{
    QTest::mouseClick(win->findChild<QPushButton*>(button), Qt::LeftButton);
}

// Stands in for the desktop's URL handler.
} // namespace

class TestAboutVlx : public QObject {
    Q_OBJECT

    HeldSettings m_settings;

private slots:

    void cleanup()
    {
        deleteWindows();
        StyleSet::setSkin(0);
        VlxSetting::updataKeyValueFromNumSets("newver", 0);
    }

    void shownTexts_data()
    {
        QTest::addColumn<int>("skin");
        QTest::addColumn<int>("newver");
        QTest::addColumn<QString>("linkColour");
        QTest::addColumn<bool>("notice");
        QTest::newRow("light, no release") << 0 << 0 << "#0000ff" << false;
        QTest::newRow("light skin 3, this release") << 3 << 67 << "#0000ff" << false;
        QTest::newRow("dark skin 1, newer release") << 1 << 68 << "#ff9500" << true;
        QTest::newRow("dark skin 10") << 10 << 0 << "#ff9500" << false;
        QTest::newRow("light skin 11") << 11 << 0 << "#0000ff" << false;
    }

    // "About Feedback Vlx" opens a window titled with the version and build,
    // the same line closing its declaration, links coloured for the skin.
    void shownTexts()
    {
        QFETCH(int, skin);
        QFETCH(int, newver);
        QFETCH(QString, linkColour);
        QFETCH(bool, notice);
        StyleSet::setSkin(skin);
        VlxSetting::updataKeyValueFromNumSets("newver", newver);
        MwVellox* main = makeWindow(true);
        main->findChild<QAction*>("actioninfo")->trigger();
        auto* about = main->findChild<AboutVlx*>();
        QVERIFY(about);

        const QString title = about->windowTitle();
        QVERIFY2(QRegularExpression("^Vlx Version v\\d+\\.\\d+\\.\\d+ \\(date (\\d{8}) \\S+\\)$").match(title).hasMatch(),
                 qPrintable(title));
        const QString date = title.section("(date ", 1).left(8);
        QVERIFY2(QDate::fromString(date, "yyyyMMdd").isValid(), qPrintable(date));

        QStringList lines = about->findChild<QPlainTextEdit*>("vlxMsgText")->toPlainText().split('\n');
        if (notice)
            QCOMPARE(lines.takeLast(), QString("New Version Found . Click Home to download !"));
        QCOMPARE(lines.takeLast(), title);
        QCOMPARE(lines.takeLast(), QString());
        QVERIFY(!lines.join('\n').trimmed().isEmpty());
        QVERIFY(!lines.join('\n').contains("New Version"));

        const QString other = linkColour == "#0000ff" ? "ff9500" : "0000ff";
        for (const QString& name : kLinks) {
            auto* link = about->findChild<QLabel*>(name);
            QVERIFY2(link->text().contains("color:" + linkColour), qPrintable(name));
            QVERIFY2(!link->text().contains(other), qPrintable(name));
            QVERIFY(link->text().contains("<a href=\"https://"));
        }
        QCOMPARE(about->findChild<QTabWidget*>("tabWidget")->currentIndex(), 0);

        // A later skin change leaves the open window as it was.
        StyleSet::setSkin(skin == 1 ? 0 : 1);
        QVERIFY(about->findChild<QLabel*>("label")->text().contains("color:" + linkColour));
    }

    // The Chinese links keep the colour that a dark skin replaces.
    void darkLinksInChinese()
    {
        QTranslator chinese;
        QVERIFY(chinese.load(":/parivex_zh.qm"));
        QCoreApplication::installTranslator(&chinese);
        StyleSet::setSkin(2);
        AboutVlx about;
        QCoreApplication::removeTranslator(&chinese);
        QVERIFY(about.findChild<QLabel*>("label")->text().contains("主页"));
        for (const QString& name : kLinks) {
            const QString text = about.findChild<QLabel*>(name)->text();
            QVERIFY2(text.contains("color:#ff9500") && !text.contains("0000ff"), qPrintable(name));
        }
    }

    // A link goes to the desktop's URL handler when it is clicked, and only then.
    void linkClicked()
    {
        testsupport::UrlCatcher catcher({"https"});
        MwVellox* main = makeWindow(true);
        main->slot_aboutVlx();
        auto* home = main->findChild<AboutVlx*>()->findChild<QLabel*>("label");
        QVERIFY(QTest::qWaitForWindowExposed(home->window()));
        QVERIFY(catcher.opened.isEmpty());
        const QString href = QRegularExpression("href=\"([^\"]+)\"").match(home->text()).captured(1);
        const int x = home->contentsRect().left() + home->fontMetrics().horizontalAdvance("Home: ") + 8;
        QTest::mouseClick(home, Qt::LeftButton, Qt::NoModifier, QPoint(x, home->height() / 2));
        QCOMPARE(catcher.opened, QList<QUrl>{QUrl(href)});
    }

    // Each command opens one more window beside the main window, its own
    // top-level window without minimise and maximise buttons, deleted when closed.
    void openedFromFeedbackMenu()
    {
        MwVellox* main = makeWindow(true);
        main->findChild<QAction*>("actioninfo")->trigger();
        main->findChild<QAction*>("actioninfo")->trigger();
        main->findChild<QAction*>("actionDonate")->trigger();
        QList<QWidget*> wins;
        for (AboutVlx* about : main->findChildren<AboutVlx*>())
            wins << about;
        QCOMPARE(wins.size(), 2);
        QCOMPARE(wins[0]->windowTitle(), wins[1]->windowTitle());
        for (QWidget* about : wins)
            QVERIFY(!(about->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        const QList<Donate*> donations = main->findChildren<Donate*>();
        QCOMPARE(donations.size(), 1);
        QCOMPARE(donations[0]->windowTitle(), QString("Donate Me"));
        for (const char* picture : {"label", "label_2"})
            QVERIFY2(!donations[0]->findChild<QLabel*>(picture)->pixmap(Qt::ReturnByValue).isNull(), picture);
        QVERIFY(!wins[0]->findChild<QLabel*>("label_3")->pixmap(Qt::ReturnByValue).isNull());
        wins << donations[0];
        for (QWidget* win : wins) {
            QVERIFY(win->isWindow() && win->isVisible());
            QVERIFY(win->testAttribute(Qt::WA_DeleteOnClose));
            QCOMPARE(win->pos(), besideMain(main));
        }
        // Kinds other than 0 open nothing.
        main->slot_donate(1);
        QCOMPARE(main->findChildren<Donate*>().size(), 1);
    }

    // The donate button asks the main window, after the click has returned,
    // for one more donation window each time; the about window stays.
    void donateButton()
    {
        MwVellox* main = makeWindow(true);
        main->slot_aboutVlx();
        QPointer<AboutVlx> about = main->findChild<AboutVlx*>();
        QSignalSpy asked(about.data(), &AboutVlx::s_donate);
        click(about, "donate");
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0][0].toInt(), 0);
        QVERIFY(main->findChildren<Donate*>().isEmpty());
        handleQueued();
        click(about, "donate");
        handleQueued();
        const QList<Donate*> donations = main->findChildren<Donate*>();
        QCOMPARE(donations.size(), 2);
        for (Donate* donate : donations)
            QCOMPARE(donate->pos(), besideMain(main));
        QVERIFY(about && about->isVisible());
    }

    // Esc closes either window, opened by the main window or on its own; Okay
    // closes the about window.
    void closing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("fromMain");
        QTest::addColumn<bool>("byOkay");
        QTest::newRow("about, Esc") << "about" << true << false;
        QTest::newRow("about, Okay") << "about" << true << true;
        QTest::newRow("donate, Esc") << "donate" << true << false;
        QTest::newRow("donate alone, Esc") << "donate" << false << false;
    }

    void closing()
    {
        QFETCH(QString, kind);
        QFETCH(bool, fromMain);
        QFETCH(bool, byOkay);
        QPointer<QWidget> win;
        if (fromMain) {
            MwVellox* main = makeWindow(true);
            if (kind == "about") {
                main->slot_aboutVlx();
                win = main->findChild<AboutVlx*>();
            } else {
                main->slot_donate(0);
                win = main->findChild<Donate*>();
            }
        } else {
            win = new Donate;
            win->setAttribute(Qt::WA_DeleteOnClose);
            win->show();
        }
        QVERIFY(win);
        QApplication::setActiveWindow(win);
        QVERIFY(testsupport::waitFor([&] { return QApplication::activeWindow() == win; }));
        if (byOkay)
            click(win, "aboutPushButton");
        else
            QTest::keyClick(win, Qt::Key_Escape);
        QVERIFY(testsupport::waitFor([&] { return win.isNull(); }));
    }
};

QTEST_MAIN(TestAboutVlx)
#include "tst_aboutvlx.moc"
