// engine-test
// The desktop side of file associations: which extensions are taken, how the
// program's path is written into its desktop entry, and which defaults of
// the user's mimeapps.list a removal touches.
#include "options/xdgfileassociation.h"

#include <QtTest>

// Each test calls a function of the class under test directly and compares its result with a
// written-out value, so no desktop entry or mimeapps.list has to be set up.
class TstXdgFileAssociation : public QObject {
    Q_OBJECT

private slots:
    void validExtensions_data()
    {
        QTest::addColumn<QString>("ext");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << ".txt" << true;
        QTest::newRow("plus, minus, underscore, digits") << ".c++-x_9" << true;
        // Letters are not limited to a to z; a check on ASCII ranges would refuse this one.
        QTest::newRow("letters beyond ASCII") << ".tëxt" << true;
        QTest::newRow("dot alone") << "." << false;
        QTest::newRow("no dot") << "txt" << false;
        QTest::newRow("two dots") << ".tar.gz" << false;
        QTest::newRow("glob") << ".*" << false;
        QTest::newRow("blank") << ".t xt" << false;
        QTest::newRow("path") << "./x" << false;
        // A regular expression that ends in "$" also matches before a final line break, so it
        // would let this one through.
        QTest::newRow("line break") << ".txt\n" << false;
    }

    void validExtensions()
    {
        QFETCH(QString, ext);
        QFETCH(bool, valid);
        QCOMPARE(FileAssociation::isValidExtension(ext), valid);
    }

    void execValues_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("exec");
        // "%f" is the desktop entry's field code for a single file and stays outside the quotes.
        QTest::newRow("plain path bare") << "/opt/vlx/parivex" << "/opt/vlx/parivex %f";
        QTest::newRow("blank quoted") << "/opt/my vlx/parivex" << "\"/opt/my vlx/parivex\" %f";
        // Escaped in two layers: quoting puts one backslash before the sign, and the entry's
        // string format doubles it. The file thus holds two backslashes before each of the three
        // signs.
        QTest::newRow("quote, dollar, backtick escaped") << "/a\"b$c`d/p" << "\"/a\\\\\"b\\\\$c\\\\`d/p\" %f";
        // The same two layers turn one backslash into two and then four.
        QTest::newRow("backslash twice escaped") << "/a\\b/p" << "\"/a\\\\\\\\b/p\" %f";
        // A single percent sign would start a field code. Doubling it needs no quotes.
        QTest::newRow("percent doubled") << "/100%/p" << "/100%%/p %f";
        // An empty result means refusal; a raw line break would end the Exec line early.
        QTest::newRow("control character refused") << "/a\nb/p" << "";
    }

    void execValues()
    {
        QFETCH(QString, program);
        QFETCH(QString, exec);
        QCOMPARE(XdgFileAssociation::execValue(program), exec);
    }

    void removingOurDefault_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("left");
        // The same program listed under another group is no default, so this content must come
        // back byte for byte.
        const QByteArray other = "[Added Associations]\ntext/plain=parivex.desktop;\n";
        // The whole line goes, not just the value, so no "text/plain=" is left behind.
        QTest::newRow("ours alone goes with its line")
            << QByteArray("[Default Applications]\ntext/plain=parivex.desktop\ntext/x-csrc=other.desktop\n")
            << QByteArray("[Default Applications]\ntext/x-csrc=other.desktop\n");
        QTest::newRow("ours first, the rest stays")
            << QByteArray("[Default Applications]\ntext/plain=parivex.desktop;gedit.desktop;\n")
            << QByteArray("[Default Applications]\ntext/plain=gedit.desktop;\n");
        // The first program listed is the preferred one, so here ours is not the default and
        // nothing is removed.
        QTest::newRow("another program first: untouched")
            << QByteArray("[Default Applications]\ntext/plain=gedit.desktop;parivex.desktop;\n")
            << QByteArray("[Default Applications]\ntext/plain=gedit.desktop;parivex.desktop;\n");
        QTest::newRow("outside the defaults: untouched") << other << other;
        // "text/plainer" begins with "text/plain", so a match on the beginning of the line would
        // hit it.
        QTest::newRow("another type: untouched")
            << QByteArray("[Default Applications]\ntext/plainer=parivex.desktop\n")
            << QByteArray("[Default Applications]\ntext/plainer=parivex.desktop\n");
    }

    void removingOurDefault()
    {
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, left);
        QCOMPARE(XdgFileAssociation::withoutOurDefault(content, "text/plain"), left);
    }

    void mimeTypes()
    {
        QCOMPARE(XdgFileAssociation::mimeTypeOf(".txt"), QString("text/plain"));
        QCOMPARE(XdgFileAssociation::mimeTypeOf(".c"), QString("text/x-csrc"));
        // An unknown extension gives an empty string, not some general type.
        QCOMPARE(XdgFileAssociation::mimeTypeOf(".nosuchextensionatall"), QString());
    }
};

// None of these tests needs a display, so a plain QCoreApplication is enough.
QTEST_GUILESS_MAIN(TstXdgFileAssociation)
#include "tst_xdgfileassociation.moc"
