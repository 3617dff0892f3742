// Web addresses in the visible lines: which text the scanner marks with
// indicator 8, that a refresh clears what is no longer an address and skips
// the lines off screen, and that a double click opens a marked address
// through the desktop's URL handler.
#include "editorviews.h"
#include "urlcatcher.h"

#include "mainwindow/mwvellox.h"

#include <QUrl>
#include <QtTest>

namespace {

using Sci = QsciScintillaBase;

// The marked texts, as bytes of the document.
QList<QByteArray> markedTexts(ScintillaEditView& view)
{
    QList<QByteArray> texts;
    // A run is a start and a length, whereas rawBytes() takes a start and an end. Working in bytes
    // keeps the positions right behind multi-byte characters.
    for (const auto& run : indicatorRuns(view, 8))
        texts << view.rawBytes(run.first, run.first + run.second);
    return texts;
}

// What the window system delivers: press, release, then the second press as a double click.
void doubleClick(ScintillaEditView& view, QPoint at)
{
    QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// A point inside the character at pos: two pixels right of its left edge and half a line down, so
// that rounding does not hit the neighbour or the next line.
QPoint pointOf(ScintillaEditView& view, int pos)
{
    const int x = int(view.execute(Sci::SCI_POINTXFROMPOSITION, 0, pos));
    const int y = int(view.execute(Sci::SCI_POINTYFROMPOSITION, 0, pos));
    return QPoint(x + 2, y + int(view.execute(Sci::SCI_TEXTHEIGHT, 0)) / 2);
}

} // namespace

// The catcher takes file and javascript as well as the web schemes, so an opening that must not
// happen appears in its list instead of reaching the desktop.
class TstHotspot : public QObject {
    Q_OBJECT

    testsupport::UrlCatcher m_catcher{{"http", "https", "file", "javascript"}};

private slots:
    // Runs before each test and each data row. The option is a static shared by the whole program
    // and some tests switch it, so it is set afresh here.
    void init()
    {
        MwVellox::s_hightWebAddr = 1;
        m_catcher.opened.clear();
    }

    void scanner_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QList<QByteArray>>("marked");
        using L = QList<QByteArray>;
        // The period inside a.b belongs to the address; the one at the end of the sentence does
        // not.
        QTest::newRow("period cut") << QByteArray("see https://a.b/c. next") << L{"https://a.b/c"};
        QTest::newRow("trailing punctuation") << QByteArray("go http://a.b/c!?, now") << L{"http://a.b/c"};
        QTest::newRow("ftp") << QByteArray("ftp://a.b/c") << L{};
        // The scheme is matched in lower case only.
        QTest::newRow("upper-case scheme") << QByteArray("HTTP://a.b/c Https://a.b") << L{};
        QTest::newRow("glued scheme") << QByteArray("xhttp://a.b/c") << L{};
        // A scheme needs something behind it, and a lone period does not count, since it is cut
        // off as punctuation.
        QTest::newRow("scheme alone") << QByteArray("https:// and http://.") << L{};
        // The closing parenthesis was opened before the address and is left out. In the next row
        // the pair lies within the address and is kept.
        QTest::newRow("inside parentheses") << QByteArray("(see https://a.b/x)") << L{"https://a.b/x"};
        QTest::newRow("own parentheses") << QByteArray("https://a.b/a_(b) end") << L{"https://a.b/a_(b)"};
        QTest::newRow("html attribute") << QByteArray("<a href=\"https://a.b/p\">x</a>") << L{"https://a.b/p"};
        // The blank between the quotes does not end the address, but the one before "tail" does.
        QTest::newRow("quoted query value") << QByteArray("https://a.b/q?x=\"a b\"&y=1 tail")
                                            << L{"https://a.b/q?x=\"a b\"&y=1"};
        QTest::newRow("fragment") << QByteArray("https://a.b/p#top, z") << L{"https://a.b/p#top"};
        QTest::newRow("multi-byte before and inside") << QByteArray(u8"γ中 https://a.b/γ, z") << L{u8"https://a.b/γ"};
        // The length is given because the constructor would otherwise stop at the NUL: four bytes
        // in front and 13 for the address make 17.
        QTest::newRow("after a NUL byte") << QByteArray("a\0b https://a.b/n", 17) << L{"https://a.b/n"};
        QTest::newRow("two lines") << QByteArray("http://x.y/1\r\nhttps://x.y/2.") << L{"http://x.y/1", "https://x.y/2"};
    }

    void scanner()
    {
        QFETCH(QByteArray, text);
        QFETCH(QList<QByteArray>, marked);
        auto view = shownView(text, QSize(700, 300));
        QVERIFY(view);
        view->addHotSpot();
        QCOMPARE(markedTexts(*view), marked);
    }

    void refreshCoversTheVisibleLines()
    {
        QByteArray text = "https://top.example/a\n";
        for (int i = 0; i < 400; ++i)
            text += "plain line\n";
        text += "https://bottom.example/b\n";
        auto view = shownView(text, QSize(700, 300));
        QVERIFY(view);
        view->addHotSpot();
        QCOMPARE(markedTexts(*view), QList<QByteArray>{"https://top.example/a"});

        view->execute(Sci::SCI_GOTOLINE, 401);
        // repaint() draws at once instead of waiting for the event loop, so the refresh below
        // works on the view as scrolled.
        view->viewport()->repaint();
        view->addHotSpot();
        // The first address is off screen now and keeps its mark, because the refresh clears only
        // the lines it scans.
        QCOMPARE(markedTexts(*view), (QList<QByteArray>{"https://top.example/a", "https://bottom.example/b"}));

        // Edited away: the mark stays while the option is off and goes with the next refresh.
        const long bottom = long(view->execute(Sci::SCI_POSITIONFROMLINE, 401));
        view->execute(Sci::SCI_SETTARGETRANGE, bottom, bottom + 8);
        view->execute(Sci::SCI_REPLACETARGET, 6, reinterpret_cast<long>("plain "));
        MwVellox::s_hightWebAddr = 0;
        view->addHotSpot();
        QCOMPARE(markedTexts(*view).size(), 2);
        MwVellox::s_hightWebAddr = 1;
        view->addHotSpot();
        QCOMPARE(markedTexts(*view), QList<QByteArray>{"https://top.example/a"});
    }

    void doubleClickOpens_data()
    {
        QTest::addColumn<int>("option");
        // The address is 13 characters long, so 0 and 12 are its two ends and both have to react.
        QTest::addColumn<int>("offset"); // into "https://a.b/c"
        QTest::addColumn<bool>("opens");
        QTest::newRow("first character") << 1 << 0 << true;
        QTest::newRow("middle") << 1 << 9 << true;
        QTest::newRow("last character") << 1 << 12 << true;
        QTest::newRow("option off") << 0 << 9 << false;
    }

    void doubleClickOpens()
    {
        QFETCH(int, option);
        QFETCH(int, offset);
        QFETCH(bool, opens);
        auto view = shownView("see https://a.b/c. next", QSize(700, 300));
        QVERIFY(view);
        view->addHotSpot();
        // Set after the marking, so that in the last row a marked address is clicked while the
        // option is off.
        MwVellox::s_hightWebAddr = option;
        doubleClick(*view, pointOf(*view, 4 + offset));
        QCOMPARE(m_catcher.opened, opens ? QList<QUrl>{QUrl("https://a.b/c")} : QList<QUrl>{});
        // Opening leaves no selection; otherwise the double click selected a word.
        QCOMPARE(view->hasSelectedText(), !opens);
    }

    void markGrownOverOtherTextDoesNotOpen()
    {
        // A range that typing has stretched over text that is no web address.
        auto view = shownView("file:///tmp/x javascript:alert(1)", QSize(700, 300));
        QVERIFY(view);
        view->execute(Sci::SCI_SETINDICATORCURRENT, 8);
        // Marked by hand, since the scanner would not mark these: 13 characters from 0 are the
        // file address, 19 from 14 the script. Clicks at 3 and 20 fall inside the marks, so the
        // text under a mark must be checked again before it is opened.
        view->execute(Sci::SCI_INDICATORFILLRANGE, 0, 13);
        view->execute(Sci::SCI_INDICATORFILLRANGE, 14, 19);
        doubleClick(*view, pointOf(*view, 3));
        doubleClick(*view, pointOf(*view, 20));
        QCOMPARE(m_catcher.opened, QList<QUrl>{});
    }
};

QTEST_MAIN(TstHotspot)
#include "tst_hotspot.moc"
