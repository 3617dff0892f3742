// Macro recording and replay with the program's own steps, through the
// saved text form.
#include "qscimacroext.h"
#include "qsciscintillaext.h"

#include "fuzzsupport.h"

#include <QtTest>

namespace {

// A view that logs the program steps handed back during a replay.
class StepView : public QsciScintillaExt
{
public:
    QStringList steps;
    // Stands in for the program's handler of its own steps. The text is turned into a QString
    // inside the call, so no pointer outlives it, and a null text becomes "-" to stay distinct
    // from an empty one. It goes in through the last arg(), because a "%" in it could otherwise be
    // taken for a place marker.
    void playUserMacroRecord(unsigned int msg, unsigned long wParam, void* lParam) override
    {
        steps << QStringLiteral("%1 %2 %3").arg(msg).arg(wParam).arg(lParam ? QString::fromUtf8(static_cast<const char*>(lParam)) : QStringLiteral("-"));
    }
};

// What the program does to add a step: only while the component records.
void addStep(QsciScintillaExt& view, unsigned int msg, unsigned long wParam, const char* text)
{
    // Asks the widget, not the macro object, whether recording is on, so a step added between
    // SCI_STOPRECORD and SCI_STARTRECORD is dropped. The signal is emitted from outside the widget
    // and reaches the recorder on the same path as the widget's own notifications.
    if (view.SendScintilla(QsciScintillaExt::SCI_ISRECORDINGMACRO) == 1)
        emit view.SCN_MACRORECORD(msg, wParam, const_cast<char*>(text));
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table from
// which the slot of the same name fetches one row per run.
class TestMacro : public QObject
{
    Q_OBJECT

private slots:
    void recordSaveLoadPlay()
    {
        QsciScintillaExt source;
        // The view is the parent and deletes the macro, so there is no delete here.
        auto* macro = new QsciMacroExt(&source);
        QCOMPARE(source.SendScintilla(QsciScintillaExt::SCI_ISRECORDINGMACRO), 0L);
        macro->startRecording();
        QCOMPARE(source.SendScintilla(QsciScintillaExt::SCI_ISRECORDINGMACRO), 1L);
        QTest::keyClicks(&source, "ab");
        QTest::keyClick(&source, Qt::Key_Return);
        // The text holds what the saved form has to escape: bytes beyond ASCII, the space that
        // parts steps, the colon that parts fields, and the percent sign that starts an escape.
        // The number 0x1C is saved in decimal, as 28.
        addStep(source, 5000, 0x1C, "f\xC3\xB6o bar:%");
        addStep(source, 5001, 0x10, "a_|_[b c]");
        // A step without a text is saved with two fields, "5003:4", and comes back as a null
        // pointer on replay, which StepView logs as "-".
        addStep(source, 5003, 4, nullptr);
        // Emitting the signal records a step without performing it. The source therefore stays at
        // "ab\n", while the replay really inserts "x y".
        emit source.SCN_MACRORECORD(QsciScintillaBase::SCI_REPLACESEL, 0, const_cast<char*>("x y"));
        // A find step stops and restarts the recording around its selection.
        source.SendScintilla(QsciScintillaBase::SCI_STOPRECORD);
        QCOMPARE(source.SendScintilla(QsciScintillaExt::SCI_ISRECORDINGMACRO), 0L);
        // Sent while recording is off, so no step for it may show up in the saved text. It moves
        // the source's caret to 0, but the replay still inserts at the end.
        source.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 0UL);
        source.SendScintilla(QsciScintillaBase::SCI_STARTRECORD);
        macro->endRecording();
        QCOMPARE(source.SendScintilla(QsciScintillaExt::SCI_ISRECORDINGMACRO), 0L);
        QCOMPARE(source.text(), QString("ab\n")); // the simulated step only went into the macro

        const QString text = macro->save();
        QVERIFY(!text.contains('\n'));
        // A step is message:wParam:text, and a single space parts two steps. Typed keys are stored
        // as message 2170, the same one as the SCI_REPLACESEL step at the end, so typing and
        // replacing replay alike.
        QCOMPARE(text, QString("2170:0:a 2170:0:b 2170:0:%0A 5000:28:f%C3%B6o%20bar%3A%25 5001:16:a_%7C_%5Bb%20c%5D "
                               "5003:4 2170:0:x%20y"));

        StepView target;
        QsciMacroExt replay(text, &target);
        // Loading and saving again must give the identical text, or stored macros would drift each
        // time they pass through the program.
        QCOMPARE(replay.save(), text);
        replay.play();
        QCOMPARE(target.text(), QString("ab\nx y"));
        // The 5000 range goes to playUserMacroRecord in recorded order, with escapes decoded and
        // the number in decimal. The 2170 steps are absent here because the widget performs them
        // itself.
        QCOMPARE(target.steps, QStringList({QString::fromUtf8("5000 28 f\xC3\xB6o bar:%"), "5001 16 a_|_[b c]", "5003 4 -"}));
    }

    // What users record: keys bound to the widget's commands, and the messages
    // with arguments that the program sends while recording. Replayed on the
    // same starting text, every step plays and the bytes come out the same.
    void everyRecordedKindReplays()
    {
        const QByteArray start("first line\n\tsecond LINE here\nthird\nfourth and last");
        // Both views must start from the same bytes and the same caret, since the recorded keys
        // move relative to it. Adding text leaves the caret behind the text, so it is set to 3
        // afterwards. For the source this runs before startRecording, which keeps it out of the
        // macro.
        auto reset = [&](QsciScintillaExt& view) {
            view.SendScintilla(QsciScintillaBase::SCI_CLEARALL);
            view.SendScintilla(QsciScintillaBase::SCI_ADDTEXT, static_cast<unsigned long>(start.size()), start.constData());
            view.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 3UL);
        };
        QsciScintillaExt source;
        reset(source);
        QsciMacroExt recorder(&source);
        recorder.startRecording();
        // The order matters: selections are made before the commands that use them, and the copy
        // comes before the paste, so a replay fills the clipboard itself. Near the end, Insert
        // switches to overtyping, which makes the characters sent after this table replace
        // existing ones.
        const struct {
            int key;
            Qt::KeyboardModifiers modifiers;
        } keys[] = {
            {Qt::Key_Right, Qt::NoModifier}, {Qt::Key_Down, Qt::ShiftModifier}, {Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier},
            {Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier}, {Qt::Key_C, Qt::ControlModifier}, {Qt::Key_End, Qt::NoModifier},
            {Qt::Key_V, Qt::ControlModifier}, {Qt::Key_Home, Qt::NoModifier}, {Qt::Key_Tab, Qt::NoModifier},
            {Qt::Key_Backtab, Qt::ShiftModifier}, {Qt::Key_Down, Qt::AltModifier | Qt::ShiftModifier},
            {Qt::Key_Right, Qt::AltModifier | Qt::ShiftModifier}, {Qt::Key_Delete, Qt::NoModifier},
            {Qt::Key_PageDown, Qt::NoModifier}, {Qt::Key_Backspace, Qt::ControlModifier}, {Qt::Key_D, Qt::ControlModifier},
            {Qt::Key_T, Qt::ControlModifier}, {Qt::Key_L, Qt::ControlModifier}, {Qt::Key_Up, Qt::NoModifier},
            {Qt::Key_X, Qt::ControlModifier}, {Qt::Key_Return, Qt::NoModifier}, {Qt::Key_A, Qt::ControlModifier},
            {Qt::Key_U, Qt::ControlModifier}, {Qt::Key_Left, Qt::NoModifier}, {Qt::Key_Insert, Qt::NoModifier},
            {Qt::Key_Home, Qt::ControlModifier}, {Qt::Key_Right, Qt::NoModifier}, // then typed over
        };
        for (const auto& k : keys) {
            // The event carries no text, so a key can act through its command binding but not by
            // typing a character.
            QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers);
            QApplication::sendEvent(&source, &press);
        }
        // Both characters are one UTF-16 unit, so a loop over QChar does not split them. In UTF-8
        // they take two and three bytes, which tests steps whose text is longer than one byte.
        for (const QChar c : QString::fromUtf8("é中")) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(&source, &press);
        }
        const QByteArray text("xy");
        // SCI_ADDTEXT takes a byte count with its text, so the macro has to keep the two in
        // agreement. SCI_INSERTTEXT takes a position instead, and its text ends at the null byte.
        source.SendScintilla(QsciScintillaBase::SCI_ADDTEXT, 2UL, text.constData());
        source.SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, 5UL, "ins");
        // Position -1 means the caret. As an unsigned long it is the largest value, so the player
        // must not refuse it as a position past the end.
        source.SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, static_cast<unsigned long>(-1), "caret");
        source.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, 4UL, "tail");
        source.SendScintilla(QsciScintillaBase::SCI_GOTOLINE, 2UL);
        // The search messages start from this anchor, so it has to be recorded before them. A hit
        // becomes the selection, which the SCI_REPLACESEL after the first search then overwrites.
        source.SendScintilla(QsciScintillaBase::SCI_SEARCHANCHOR);
        source.SendScintilla(QsciScintillaBase::SCI_SEARCHNEXT, static_cast<unsigned long>(QsciScintillaBase::SCFIND_MATCHCASE), "and");
        source.SendScintilla(QsciScintillaBase::SCI_REPLACESEL, 0UL, "&");
        source.SendScintilla(QsciScintillaBase::SCI_SEARCHANCHOR);
        source.SendScintilla(QsciScintillaBase::SCI_SEARCHPREV, static_cast<unsigned long>(QsciScintillaBase::SCFIND_REGEXP), "f[a-z]+");
        source.SendScintilla(QsciScintillaBase::SCI_SETSELECTIONMODE, static_cast<unsigned long>(QsciScintillaBase::SC_SEL_LINES));
        source.SendScintilla(QsciScintillaBase::SCI_LINEDOWN);
        source.SendScintilla(QsciScintillaBase::SCI_SETSELECTIONMODE, static_cast<unsigned long>(QsciScintillaBase::SC_SEL_STREAM));
        source.SendScintilla(QsciScintillaBase::SCI_MOVESELECTEDLINESUP);
        source.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 7UL);
        source.SendScintilla(QsciScintillaBase::SCI_LINEREVERSE);
        source.SendScintilla(QsciScintillaBase::SCI_DELLINERIGHT);
        recorder.endRecording();
        const QByteArray expected = source.rawBytes(0, source.SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
        // Without this check, a recording that changed nothing would let the comparison below pass
        // without proving anything.
        QVERIFY(expected != start);

        QsciScintillaExt target;
        reset(target);
        QsciMacroExt replay(recorder.save(), &target);
        // play() returns the number of steps it skipped, so 0 means that every recorded step was
        // accepted.
        QCOMPARE(replay.play(), 0);
        QCOMPARE(target.rawBytes(0, target.SendScintilla(QsciScintillaBase::SCI_GETLENGTH)), expected);
        QCOMPARE(target.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS),
                 source.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
    }

    // Stored or edited macro texts whose steps the recorder never makes, or
    // whose arguments do not fit the message: those steps are skipped and
    // counted, the others play.
    void foreignStepsAreSkipped_data()
    {
        // "skipped" is the expected return value of play(), "bytes" the document afterwards, which
        // starts as "abc" with the caret at 3, and "steps" what StepView was handed.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("skipped");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("steps");
        const QStringList none;
        QTest::newRow("counted text without its text") << "2282:10" << 1 << QByteArray("abc") << none;
        QTest::newRow("search without a text") << "2367:0" << 1 << QByteArray("abc") << none;
        // A "#" starts a number in the third field. Here the message expects a pointer to text, so
        // passing 4096 on would make the widget read from that address.
        QTest::newRow("a number where a text goes") << "2001:5:#4096" << 1 << QByteArray("abc") << none;
        QTest::newRow("a reading message") << "2182:100000:a" << 1 << QByteArray("abc") << none;
        QTest::newRow("image messages") << "2624:64 2625:64 2626:1:abc" << 3 << QByteArray("abc") << none;
        QTest::newRow("insert past the end") << "2003:1000:x" << 1 << QByteArray("abc") << none;
        // The document has 3 bytes, so 3 is the last valid position and 4 is refused. The caret
        // stays at 3 and the next step gives "abcx".
        QTest::newRow("go to a position past the end") << "2025:4 2170:0:x" << 1 << QByteArray("abcx") << none;
        QTest::newRow("go to a line past the end") << "2024:1 2170:0:x" << 1 << QByteArray("abcx") << none;
        QTest::newRow("unknown selection mode") << "2422:7" << 1 << QByteArray("abc") << none;
        QTest::newRow("search with the C++ engine") << "2366:0 2368:8388608:b" << 1 << QByteArray("abc") << none;
        QTest::newRow("a text for a command") << "2326:0:x" << 1 << QByteArray("abc") << none;
        QTest::newRow("a program step with a number") << "5000:28:#4096 5003:4" << 1 << QByteArray("abc")
                                                      << QStringList{"5003 4 -"};
        // From "abc": x at the caret gives "abcx", position 1000 is skipped, z at 1 gives "azbcx",
        // position 99 is skipped, and w at 0 gives "wazbcx". A skipped step neither ends the
        // replay nor moves the caret.
        QTest::newRow("valid steps around skipped ones") << "2170:0:x 2003:1000:y 2003:1:z 2025:99 2025:0 2170:0:w"
                                                         << 2 << QByteArray("wazbcx") << none;
    }

    void foreignStepsAreSkipped()
    {
        QFETCH(QString, text);
        QFETCH(int, skipped);
        StepView view;
        view.SendScintilla(QsciScintillaBase::SCI_ADDTEXT, 3UL, "abc");
        QsciMacroExt macro(text, &view);
        // Such steps are refused when played, not when loaded: load keeps them, and save gives
        // them back unchanged.
        QCOMPARE(macro.save(), text);
        QCOMPARE(macro.play(), skipped);
        QTEST(view.rawBytes(0, view.SendScintilla(QsciScintillaBase::SCI_GETLENGTH)), "bytes");
        QTEST(view.steps, "steps");
    }

    // The stored cases, then seeded variations: steps of the cases mixed with
    // messages near the recorded ones and anywhere, huge arguments, texts and
    // numbers where they do not belong, and texts damaged byte by byte. Each
    // plays on a short document; the player stays within what it counts, and
    // every macro it loads reloads as it saves.
    void fuzzedMacroTexts()
    {
        const QList<QByteArray> corpus = fuzz::corpusLines("macros.txt");
        QVERIFY(!corpus.isEmpty());
        // Single steps cut from the stored cases. They serve both as pieces for fuzz::mutate and
        // as ingredients of the composed macros.
        QList<QByteArray> steps;
        for (const QByteArray& line : corpus)
            steps += line.split(' ');
        const unsigned messages[] = {2001, 2003, 2004, 2013, 2024, 2025, 2170, 2177, 2178, 2179, 2180, 2182, 2282,
                                     2300, 2306, 2326, 2337, 2341, 2354, 2366, 2367, 2368, 2404, 2422, 2469, 2620,
                                     2624, 2626, 5000, 5001, 5003, 5004};
        // These include 2^31 and 2^64 - 1, where a conversion to a narrower or signed type would
        // change the value.
        const QByteArray wParams[] = {"0", "1", "3", "7", "1000", "2147483648", "18446744073709551615", "8388608"};
        const QByteArray payloads[] = {"", ":#0", ":#4096", ":#-1", ":x", ":%00", ":%0A%0D", ":f%5Ba-z%5D%2B", ":(a%7Caa)%2B$"};
        auto pick = [](QRandomGenerator& gen, const auto& list) { return list[gen.bounded(int(std::size(list)))]; };
        // The generator starts from a fixed seed, so a failing text comes up again in the next
        // run.
        QRandomGenerator gen(fuzz::kSeed);
        // One view serves all rounds, so a macro also meets the caret, selection and modes that
        // earlier ones left behind.
        StepView view;
        int played = 0;
        for (int i = 0; i < 1500; ++i) {
            QByteArray text;
            // The stored cases run first and unchanged. After them, one round in four damages a
            // stored case, and the others join 1 to 8 steps.
            if (i < corpus.size()) {
                text = corpus.at(i);
            } else if (i % 4 == 0) {
                text = fuzz::mutate(gen, corpus.at(int(gen.bounded(corpus.size()))), steps);
            } else {
                for (int n = 1 + int(gen.bounded(8)); n > 0; --n) {
                    if (!text.isEmpty())
                        text += ' ';
                    text += gen.bounded(2) ? steps.at(int(gen.bounded(steps.size())))
                                           : QByteArray::number(pick(gen, messages)) + ':' + pick(gen, wParams)
                                                 + pick(gen, payloads);
                }
            }
            if (i % 25 == 0) {
                view.SendScintilla(QsciScintillaBase::SCI_CLEARALL);
                view.SendScintilla(QsciScintillaBase::SCI_ADDTEXT, 9UL, "abc\ndef\ng");
            }
            QsciMacroExt macro(&view);
            // Damaged texts may be refused as a whole, which is a valid outcome, so the round ends
            // there.
            if (!macro.load(QString::fromLatin1(text)))
                continue;
            const QString saved = macro.save();
            // Spaces inside a text are saved as %20, so the remaining spaces part steps: two of
            // them mean three steps. The empty text needs its own case, as it would otherwise
            // count as one.
            const int count = saved.isEmpty() ? 0 : saved.count(' ') + 1;
            const int skipped = macro.play();
            QVERIFY2(skipped >= 0 && skipped <= count, text.constData());
            played += count - skipped;
            // Saved text must load again and give itself back. A null view is enough for this,
            // since nothing is played.
            QCOMPARE(QsciMacroExt(saved, nullptr).save(), saved);
            // Steps that duplicate the document must not grow it without bound.
            if (view.SendScintilla(QsciScintillaBase::SCI_GETLENGTH) > 1 << 20)
                view.SendScintilla(QsciScintillaBase::SCI_CLEARALL);
        }
        QVERIFY(played > 1000); // the variations reach the widget, not only the refusals
    }

    void macroDiesWithItsView()
    {
        // QPointer turns null when its object is destroyed, so the check after the inner block
        // does not touch freed memory.
        QPointer<QsciMacroExt> macro;
        {
            QsciScintillaExt view;
            macro = new QsciMacroExt(&view);
        }
        QVERIFY(macro.isNull());
        // Loading and saving need no view, so the steps survive a play() that has nothing to act
        // on.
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
        // The second step lacks its colon. One malformed step refuses the whole text, unlike a
        // well-formed step that does not fit, which is merely skipped in play().
        QTest::newRow("one bad step") << "2170:0:a 2329";
    }

    void invalidTextsAreRefused()
    {
        QFETCH(QString, text);
        // Starts with a valid step, so the empty save() after the failed load shows that the old
        // steps are cleared and not kept.
        QsciMacroExt macro(QStringLiteral("2170:0:ok"), nullptr);
        QVERIFY(!macro.load(text));
        QCOMPARE(macro.save(), QString());
        // The empty text is a valid macro with no steps, so load accepts it although save() gives
        // the same result as after a refusal.
        QVERIFY(macro.load(QString()));
        QCOMPARE(macro.save(), QString());
    }
};

QTEST_MAIN(TestMacro)
#include "tst_macro.moc"
