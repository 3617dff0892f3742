// Change history of the editing widget (messages 2780/2781, markers 21 to 24)
// across edits, saves, undo, redo, grouped actions and restarts.
#include "qsciscintillaext.h"

#include <QtTest>

#include <memory>

class TestChangeHistory : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QsciScintillaExt> m_view;

    long send(unsigned int msg, unsigned long w = 0, long l = 0) { return m_view->SendScintilla(msg, w, l); }

    // "line:markers" for every line that carries a change-history marker.
    QString markers()
    {
        QStringList out;
        const long lines = send(QsciScintillaBase::SCI_GETLINECOUNT);
        for (long line = 0; line < lines; ++line) {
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
        send(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
        send(QsciScintillaBase::SCI_SETSAVEPOINT);
        send(QsciScintillaExt::SCI_SETCHANGEHISTORY, 3);
    }

    void editSaveUndoRedo()
    {
        QCOMPARE(send(QsciScintillaExt::SCI_GETCHANGEHISTORY), 3L);
        QCOMPARE(markers(), QString());
        insert(lineStart(1), "X");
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
        m_view->redo();
        QCOMPARE(markers(), QString("0:21 2:23"));
    }

    void groupedReplacementsAreOneStep()
    {
        send(QsciScintillaBase::SCI_BEGINUNDOACTION);
        for (long line : {0L, 2L, 3L}) {
            send(QsciScintillaBase::SCI_SETTARGETRANGE, static_cast<unsigned long>(lineStart(line)), lineStart(line) + 1);
            m_view->SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, 2UL, "RR");
        }
        send(QsciScintillaBase::SCI_ENDUNDOACTION);
        QCOMPARE(markers(), QString("0:23 2:23 3:23"));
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
        QCOMPARE(markers(), QString());
        insert(0, "z");
        QCOMPARE(markers(), QString());
    }

    void enabledWithoutMarkersDrawsNothing()
    {
        send(QsciScintillaExt::SCI_SETCHANGEHISTORY, 1);
        insert(0, "x");
        QCOMPARE(markers(), QString());
        QCOMPARE(send(QsciScintillaExt::SCI_GETCHANGEHISTORY), 1L);
    }
};

QTEST_MAIN(TestChangeHistory)
#include "tst_changehistory.moc"
