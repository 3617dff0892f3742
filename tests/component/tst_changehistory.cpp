// Change history of the editing widget (messages 2780/2781, markers 21 to 24)
// across edits, saves, undo, redo, grouped actions and restarts.
#include "qsciscintillaext.h"

#include <QtTest>

#include <memory>

// QtTest runs the private slots one by one and calls init() before each, so no test sees the
// markers or undo steps of another. The lambda named send in the big-document test hides the
// member of that name and talks to its own widget.
class TestChangeHistory : public QObject
{
    Q_OBJECT

private:
    // Made anew by init(); reset() deletes the widget of the previous test.
    std::unique_ptr<QsciScintillaExt> m_view;

    long send(unsigned int msg, unsigned long w = 0, long l = 0) { return m_view->SendScintilla(msg, w, l); }

    // "line:markers" for every line that carries a change-history marker.
    QString markers()
    {
        QStringList out;
        const long lines = send(QsciScintillaBase::SCI_GETLINECOUNT);
        for (long line = 0; line < lines; ++line) {
            // The answer holds one bit per marker number, so other markers on the line may be set
            // without showing up in the result.
            const long mask = send(QsciScintillaBase::SCI_MARKERGET, static_cast<unsigned long>(line));
            QString m;
            for (int marker = 21; marker <= 24; ++marker)
                if (mask & (1L << marker))
                    m += QString::number(marker);
            if (!m.isEmpty())
                out << QStringLiteral("%1:%2").arg(line).arg(m);
        }
        return out.join(' ');
    }

    // The position is a byte offset, and the text ends at its first zero byte.
    void insert(long pos, const char* text)
    {
        m_view->SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, static_cast<unsigned long>(pos), text);
    }
    long lineStart(long line) { return send(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)); }

private slots:
    void init()
    {
        m_view.reset(new QsciScintillaExt);
        m_view->setText("a\nb\nc\nd\n");
        // The loaded text becomes both the bottom of the undo stack and the saved state before the
        // history starts. Undo therefore ends at this text, and the first edit counts as unsaved.
        send(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
        send(QsciScintillaBase::SCI_SETSAVEPOINT);
        // The value is a set of bits: 1 turns the history on and 2 shows it through markers.
        send(QsciScintillaExt::SCI_SETCHANGEHISTORY, 3);
    }

    void editSaveUndoRedo()
    {
        QCOMPARE(send(QsciScintillaExt::SCI_GETCHANGEHISTORY), 3L);
        QCOMPARE(markers(), QString());
        insert(lineStart(1), "X");
        // Marker 23 stands for a change not yet saved; the save below turns it into 22.
        QCOMPARE(markers(), QString("1:23"));
        send(QsciScintillaBase::SCI_SETSAVEPOINT);
        QCOMPARE(markers(), QString("1:22"));
        insert(lineStart(2), "Y");
        QCOMPARE(markers(), QString("1:22 2:23"));
        m_view->undo();
        QCOMPARE(markers(), QString("1:22 2:21"));
        m_view->undo(); // below the save point
        QCOMPARE(markers(), QString("1:21 2:21"));
        m_view->redo(); // back to the saved text
        QCOMPARE(markers(), QString("1:22 2:21"));
        m_view->redo();
        QCOMPARE(markers(), QString("1:22 2:23"));
        // A deletion marks its line; undoing it restores the original text.
        send(QsciScintillaBase::SCI_DELETERANGE, static_cast<unsigned long>(lineStart(1) + 1), 1);
        QCOMPARE(m_view->text(1), QString("X\n"));
        QCOMPARE(markers(), QString("1:2223 2:23"));
        m_view->undo();
        QCOMPARE(m_view->text(1), QString("Xb\n"));
        QCOMPARE(markers(), QString("1:2122 2:23"));
        // A new edit after the undo, then a save: everything present is saved.
        insert(lineStart(3), "Z");
        QCOMPARE(markers(), QString("1:2122 2:23 3:23"));
        send(QsciScintillaBase::SCI_SETSAVEPOINT);
        QCOMPARE(markers(), QString("1:2122 2:22 3:22"));
        // Undo and redo across the new save point: redo comes back as saved.
        m_view->undo();
        QCOMPARE(markers(), QString("1:2122 2:22 3:21"));
        QVERIFY(m_view->isModified());
        m_view->redo();
        QVERIFY(!m_view->isModified());
        QCOMPARE(markers(), QString("1:2122 2:22 3:22"));
    }

    void editAfterUndoBelowSaveKeepsModified()
    {
        insert(lineStart(0), "1");
        send(QsciScintillaBase::SCI_SETSAVEPOINT);
        m_view->undo();
        insert(lineStart(2), "2"); // the saved state can no longer be reached
        QCOMPARE(markers(), QString("0:21 2:23"));
        m_view->undo();
        // The redone edit is the first undo step, just as the saved one was. A history comparing
        // step numbers alone would take this for the save point and show 22; the step belongs to
        // another branch, so 23 must come back.
        m_view->redo();
        QCOMPARE(markers(), QString("0:21 2:23"));
    }

    void groupedReplacementsAreOneStep()
    {
        send(QsciScintillaBase::SCI_BEGINUNDOACTION);
        // Each replacement puts two bytes in place of one, so the starts are looked up inside the
        // loop: 0, then 5, then 8.
        for (long line : {0L, 2L, 3L}) {
            send(QsciScintillaBase::SCI_SETTARGETRANGE, static_cast<unsigned long>(lineStart(line)), lineStart(line) + 1);
            m_view->SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, 2UL, "RR");
        }
        send(QsciScintillaBase::SCI_ENDUNDOACTION);
        QCOMPARE(markers(), QString("0:23 2:23 3:23"));
        // One undo has to take back the three replacements together, because they lie between the
        // begin and end of one undo action.
        m_view->undo();
        QCOMPARE(m_view->text(), QString("a\nb\nc\nd\n"));
        QCOMPARE(markers(), QString("0:21 2:21 3:21"));
        m_view->redo();
        QCOMPARE(markers(), QString("0:23 2:23 3:23"));
    }

    void joinedLinesAndNewLines()
    {
        insert(lineStart(1), "p\nq\n");
        QCOMPARE(markers(), QString("1:23 2:23"));
        send(QsciScintillaBase::SCI_DELETERANGE, static_cast<unsigned long>(lineStart(1)), 4); // remove what was typed
        QCOMPARE(m_view->text(), QString("a\nb\nc\nd\n"));
        // The text equals the loaded one, but the marker stays: the history follows edits, and
        // deleting typed text is a new edit, not an undo.
        QCOMPARE(markers(), QString("1:23"));
    }

    void restartAndDisable()
    {
        insert(0, "x");
        QCOMPARE(markers(), QString("0:23"));
        m_view->setText("fresh\ntext\n");               // a reload
        send(QsciScintillaExt::SCI_SETCHANGEHISTORY, 3); // starts again at the loaded text
        QCOMPARE(markers(), QString());
        insert(0, "y");
        QCOMPARE(markers(), QString("0:23"));
        send(QsciScintillaExt::SCI_SETCHANGEHISTORY, 0);
        QCOMPARE(send(QsciScintillaExt::SCI_GETCHANGEHISTORY), 0L);
        // Turning the history off must also take away the markers already set, and the insertion
        // after it must add none.
        QCOMPARE(markers(), QString());
        insert(0, "z");
        QCOMPARE(markers(), QString());
    }

    void enabledWithoutMarkersDrawsNothing()
    {
        // init() started with 3; leaving out bit 2 keeps the history on but without markers.
        send(QsciScintillaExt::SCI_SETCHANGEHISTORY, 1);
        insert(0, "x");
        QCOMPARE(markers(), QString());
        QCOMPARE(send(QsciScintillaExt::SCI_GETCHANGEHISTORY), 1L);
    }

    // Starting the history on a big document readies stock's buffers for the
    // first edit behind the scenes: nothing of the document may change,
    // nothing may be announced, and the history still marks that edit.
    void startOnABigDocumentLeavesItAsItWas()
    {
        using B = QsciScintillaBase;
        constexpr int lines = 70000;
        const struct {
            const char* name;
            QByteArray (*line)(int);
            bool readOnly;
            bool folded;
        } cases[] = {
            {"lines ending in LF", [](int i) { return "line " + QByteArray::number(i) + "\n"; }, false, false},
            {"lines ending in CR LF", [](int i) { return "line " + QByteArray::number(i) + "\r\n"; }, false, false},
            {"lines ending in CR", [](int i) { return "line " + QByteArray::number(i) + "\r"; }, false, false},
            {"empty lines in the middle",
             [](int i) { return i > lines / 2 - 5 && i < lines / 2 + 5 ? QByteArray("\n") : "line\n"; }, false, false},
            {"read-only", [](int i) { return "line " + QByteArray::number(i) + "\n"; }, true, false},
            {"hidden lines", [](int i) { return "line " + QByteArray::number(i) + "\n"; }, false, true},
        };
        for (const auto& c : cases) {
            QsciScintillaExt view;
            QByteArray text;
            for (int i = 0; i < lines; ++i)
                text += c.line(i);
            text += "last line without an end";
            view.setRawText(text);
            auto send = [&view](unsigned int msg, unsigned long w = 0, long l = 0) { return view.SendScintilla(msg, w, l); };
            // What stock keeps per line around the middle, where the buffers are readied.
            for (long line = lines / 2 - 8; line < lines / 2 + 8; ++line) {
                // The state is the line number itself and the fold level repeats every three
                // lines, so data that slipped by one line would show in the checks below.
                send(B::SCI_SETLINESTATE, static_cast<unsigned long>(line), line);
                send(B::SCI_MARGINSETTEXT, static_cast<unsigned long>(line), reinterpret_cast<long>("m"));
                send(B::SCI_SETFOLDLEVEL, static_cast<unsigned long>(line), 0x400 + line % 3);
            }
            if (c.folded)
                send(B::SCI_HIDELINES, lines / 2 - 2, lines / 2 + 2);
            send(B::SCI_SETSEL, 12, lines * 4L);
            send(B::SCI_SETTARGETRANGE, 5, 9);
            send(B::SCI_SETFIRSTVISIBLELINE, lines / 2 + 3);
            send(B::SCI_SETREADONLY, c.readOnly ? 1 : 0);
            // Read back instead of assumed, since the widget may adjust a requested scroll or
            // selection position.
            const long firstVisible = send(B::SCI_GETFIRSTVISIBLELINE);
            const long anchor = send(B::SCI_GETANCHOR);
            const long caret = send(B::SCI_GETCURRENTPOS);
            const quint64 changes = view.textChangeCount();
            int modified = 0;
            // Connected after the setup, whose own calls would otherwise be counted. Text that is
            // changed and then put back would pass the byte comparison but not this counter.
            connect(&view, &B::SCN_MODIFIED, &view, [&modified] { ++modified; });

            send(QsciScintillaExt::SCI_SETCHANGEHISTORY, 3);

            QVERIFY2(view.rawBytes(0, send(B::SCI_GETLENGTH)) == text, c.name);
            QVERIFY2(modified == 0, c.name);
            QVERIFY2(view.textChangeCount() == changes, c.name);
            QVERIFY2(!send(B::SCI_CANUNDO) && !send(B::SCI_GETMODIFY), c.name);
            QVERIFY2(send(B::SCI_GETLINECOUNT) == lines + 1, c.name);
            QVERIFY2(send(B::SCI_GETANCHOR) == anchor && send(B::SCI_GETCURRENTPOS) == caret, c.name);
            QVERIFY2(send(B::SCI_GETTARGETSTART) == 5 && send(B::SCI_GETTARGETEND) == 9, c.name);
            QVERIFY2(send(B::SCI_GETFIRSTVISIBLELINE) == firstVisible, c.name);
            QVERIFY2(send(B::SCI_GETALLLINESVISIBLE) == (c.folded ? 0 : 1), c.name);
            QVERIFY2(send(B::SCI_GETREADONLY) == (c.readOnly ? 1 : 0), c.name);
            for (long line = lines / 2 - 8; line < lines / 2 + 8; ++line) {
                QVERIFY2(send(B::SCI_GETLINESTATE, static_cast<unsigned long>(line)) == line, c.name);
                // Without a buffer the message returns the length of the margin text, 1 for "m".
                QVERIFY2(send(B::SCI_MARGINGETTEXT, static_cast<unsigned long>(line)) == 1, c.name);
                QVERIFY2(send(B::SCI_GETFOLDLEVEL, static_cast<unsigned long>(line)) == 0x400 + line % 3, c.name);
            }
            // 0x1E00000 has bits 21 to 24 set, the four history markers; -1 means that no line
            // carries one of them.
            QVERIFY2(send(B::SCI_MARKERNEXT, 0, 0x1E00000) == -1, c.name);
            // A read-only document refuses the insertion, so the read-only case would get no
            // marker without this.
            send(B::SCI_SETREADONLY, 0);
            send(B::SCI_INSERTTEXT, static_cast<unsigned long>(send(B::SCI_POSITIONFROMLINE, lines / 2)),
                 reinterpret_cast<long>("x"));
            QVERIFY2(send(B::SCI_MARKERNEXT, 0, 0x1E00000) == lines / 2, c.name);
        }
    }
};

QTEST_MAIN(TestChangeHistory)
#include "tst_changehistory.moc"
