// Macro recording and replay with the program's own steps, through the
// saved text form.
#include "qscimacroext.h"
#include "qsciscintillaext.h"

#include <QtTest>

namespace {

// A view that logs the program steps handed back during a replay.
class StepView : public QsciScintillaExt
{
public:
    QStringList steps;
    void playUserMacroRecord(unsigned int msg, unsigned long wParam, void* lParam) override
    {
        steps << QStringLiteral("%1 %2 %3").arg(msg).arg(wParam).arg(lParam ? QString::fromUtf8(static_cast<const char*>(lParam)) : QStringLiteral("-"));
    }
};

// What the program does to add a step: only while the component records.
void addStep(QsciScintillaExt& view, unsigned int msg, unsigned long wParam, const char* text)
{
    if (view.SendScintilla(QsciScintillaExt::SCI_ISRECORDINGMACRO) == 1)
        emit view.SCN_MACRORECORD(msg, wParam, const_cast<char*>(text));
}

} // namespace

class TestMacro : public QObject
{
    Q_OBJECT

private slots:
    void recordSaveLoadPlay()
    {
        QsciScintillaExt source;
        auto* macro = new QsciMacroExt(&source);
        QCOMPARE(source.SendScintilla(QsciScintillaExt::SCI_ISRECORDINGMACRO), 0L);
        macro->startRecording();
        QCOMPARE(source.SendScintilla(QsciScintillaExt::SCI_ISRECORDINGMACRO), 1L);
        QTest::keyClicks(&source, "ab");
        QTest::keyClick(&source, Qt::Key_Return);
        addStep(source, 5000, 0x1C, "f\xC3\xB6o bar:%");
        addStep(source, 5001, 0x10, "a_|_[b c]");
        addStep(source, 5003, 4, nullptr);
        emit source.SCN_MACRORECORD(QsciScintillaBase::SCI_REPLACESEL, 0, const_cast<char*>("x y"));
        // A find step stops and restarts the recording around its selection.
        source.SendScintilla(QsciScintillaBase::SCI_STOPRECORD);
        QCOMPARE(source.SendScintilla(QsciScintillaExt::SCI_ISRECORDINGMACRO), 0L);
        source.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 0UL);
        source.SendScintilla(QsciScintillaBase::SCI_STARTRECORD);
        macro->endRecording();
        QCOMPARE(source.SendScintilla(QsciScintillaExt::SCI_ISRECORDINGMACRO), 0L);
        QCOMPARE(source.text(), QString("ab\n")); // the simulated step only went into the macro

        const QString text = macro->save();
        QVERIFY(!text.contains('\n'));
        QCOMPARE(text, QString("2170:0:a 2170:0:b 2170:0:%0A 5000:28:f%C3%B6o%20bar%3A%25 5001:16:a_%7C_%5Bb%20c%5D "
                               "5003:4 2170:0:x%20y"));

        StepView target;
        QsciMacroExt replay(text, &target);
        QCOMPARE(replay.save(), text);
        replay.play();
        QCOMPARE(target.text(), QString("ab\nx y"));
        QCOMPARE(target.steps, QStringList({QString::fromUtf8("5000 28 f\xC3\xB6o bar:%"), "5001 16 a_|_[b c]", "5003 4 -"}));
    }

    void macroDiesWithItsView()
    {
        QPointer<QsciMacroExt> macro;
        {
            QsciScintillaExt view;
            macro = new QsciMacroExt(&view);
        }
        QVERIFY(macro.isNull());
        QsciMacroExt orphan(QStringLiteral("2170:0:a"), nullptr);
        orphan.play(); // plays nothing without a view
        QCOMPARE(orphan.save(), QString("2170:0:a"));
    }

    void invalidTextsAreRefused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("no colon") << "2170";
        QTest::newRow("not a number") << "x:0";
        QTest::newRow("bad wParam") << "2170:y";
        QTest::newRow("bad escape") << "2170:0:%zz";
        QTest::newRow("raw character") << "2170:0:a/b";
        QTest::newRow("bad number") << "2170:0:#1x";
        QTest::newRow("one bad step") << "2170:0:a 2329";
    }

    void invalidTextsAreRefused()
    {
        QFETCH(QString, text);
        QsciMacroExt macro(QStringLiteral("2170:0:ok"), nullptr);
        QVERIFY(!macro.load(text));
        QCOMPARE(macro.save(), QString());
        QVERIFY(macro.load(QString()));
        QCOMPARE(macro.save(), QString());
    }
};

QTEST_MAIN(TestMacro)
#include "tst_macro.moc"
