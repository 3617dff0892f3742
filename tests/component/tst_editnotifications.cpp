// Every kind of edit near the end of a document reaches the widget's
// listeners as it always did, whether an assistive tool listens or not: the
// modification notifications rebuild the text byte for byte, the
// accessibility events rebuild it in characters, and the widget's own
// followers (change history, search, line-number width, change count) see
// each change.
#include "qscimacroext.h"
#include "qsciscintillaext.h"

#include <QtTest>

#include <QAccessible>
#include <QClipboard>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <dlfcn.h>
#include <functional>
#include <memory>

namespace {

using B = QsciScintillaBase;

long lineCount(const QByteArray& text)
{
    long lines = 1;
    for (int i = 0; i < text.size(); ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')))
            ++lines;
    return lines;
}

// The text as the modification notifications alone tell it.
struct NotifiedText {
    QByteArray text;
    QStringList faults;

    void modified(int position, int type, const char* bytes, int length, int linesAdded)
    {
        if (!(type & (B::SC_MOD_INSERTTEXT | B::SC_MOD_DELETETEXT)))
            return;
        const long before = lineCount(text);
        if (type & B::SC_MOD_INSERTTEXT) {
            text.insert(position, QByteArray(bytes, length));
        } else {
            if (bytes && QByteArray(bytes, length) != text.mid(position, length))
                faults << QStringLiteral("deleted text at %1 is not what was there").arg(position);
            text.remove(position, length);
        }
        if (lineCount(text) - before != linesAdded)
            faults << QStringLiteral("lines added at %1: told %2, made %3").arg(position).arg(linesAdded).arg(lineCount(text) - before);
    }
};

// The text as an assistive tool holds it, from the widget's accessibility events.
struct SpokenText {
    QObject* widget = nullptr;
    QString text;
    QStringList faults;
};

SpokenText* g_spoken = nullptr;

void hear(QAccessibleEvent* event)
{
    if (!g_spoken || event->object() != g_spoken->widget)
        return;
    if (event->type() == QAccessible::TextInserted) {
        const auto* e = static_cast<QAccessibleTextInsertEvent*>(event);
        g_spoken->text.insert(e->changePosition(), e->textInserted());
    } else if (event->type() == QAccessible::TextRemoved) {
        const auto* e = static_cast<QAccessibleTextRemoveEvent*>(event);
        if (g_spoken->text.mid(e->changePosition(), e->textRemoved().size()) != e->textRemoved())
            g_spoken->faults << QStringLiteral("removed text at %1 is not what was there").arg(e->changePosition());
        g_spoken->text.remove(e->changePosition(), e->textRemoved().size());
    }
}

// While it lives, the platform's accessibility is on, as when a screen
// reader runs, and every accessibility event reaches hear().
class AssistiveTool
{
public:
    AssistiveTool()
    {
        platform()->setActive(true);
        m_old = QAccessible::installUpdateHandler(hear);
    }
    ~AssistiveTool()
    {
        QAccessible::installUpdateHandler(m_old);
        platform()->setActive(false);
    }

private:
    static QPlatformAccessibility* platform() { return QGuiApplicationPrivate::platformIntegration()->accessibility(); }
    QAccessible::UpdateHandler m_old = nullptr;
};

class CountingView : public QsciScintillaExt
{
public:
    int widthUpdates = 0;
    void updateLineNumberWidth(int) override { ++widthUpdates; }
};

// Lines of plain and Chinese words; the last line is a word found nowhere else.
QByteArray document()
{
    QByteArray text;
    for (int i = 0; i < 3000; ++i)
        text += "line " + QByteArray::number(i) + (i % 2 ? " plain words\n" : " 中文 words\n");
    return text + "FINALWORD";
}

} // namespace

class TestEditNotifications : public QObject
{
    Q_OBJECT

private slots:
    // The component's count-free answer only works when stock's calls come
    // to it: its definition must come before stock's in the load order.
    void stockCallsReachTheComponent()
    {
        void* found = dlsym(RTLD_DEFAULT, "_ZNK17QsciScintillaBase13SendScintillaEjml");
        Dl_info info;
        QVERIFY(found && dladdr(found, &info));
        QVERIFY2(QByteArray(info.dli_fname).contains("libvodorar_qt5"), info.dli_fname);
    }

    void editsReachEveryListener_data()
    {
        QTest::addColumn<bool>("listening");
        QTest::newRow("no assistive tool") << false;
        QTest::newRow("an assistive tool listens") << true;
    }

    void editsReachEveryListener()
    {
        QFETCH(bool, listening);
        // Started first, as a screen reader is: the view gets stock's own accessible interface.
        const std::unique_ptr<AssistiveTool> tool(listening ? new AssistiveTool : nullptr);
        CountingView view;
        view.setUtf8(true);
        view.setRawText(document());
        view.SendScintilla(QsciScintillaExt::SCI_SETCHANGEHISTORY, 3UL);
        view.SendScintilla(B::SCI_SETADDITIONALSELECTIONTYPING, 1UL);
        view.show();
        view.setFocus();

        NotifiedText notified{view.rawBytes(0, view.SendScintilla(B::SCI_GETLENGTH)), {}};
        connect(&view, &B::SCN_MODIFIED, &view,
                [&](int position, int type, const char* text, int length, int linesAdded, int, int, int, int, int) {
                    notified.modified(position, type, text, length, linesAdded);
                });
        SpokenText spoken{&view, view.text(), {}};
        g_spoken = &spoken;
        QSignalSpy changed(&view, &QsciScintilla::textChanged);

        auto send = [&view](unsigned int msg, unsigned long w = 0, long l = 0) { return view.SendScintilla(msg, w, l); };
        // Line starts near the end; the first bytes of a line are ASCII, so
        // a few bytes on from a start is still between characters.
        auto lineStart = [&](long line) { return send(B::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)); };
        QsciMacroExt macro(&view);
        // The keys go to the caret, at the start of line 2990; told is false
        // for the edits the widget tells its listeners through textChanged only.
        const struct {
            const char* name;
            bool told;
            std::function<void()> edit;
        } cases[] = {
            {"typed characters", true, [&] { QTest::keyClicks(&view, "ab"); }},
            {"a typed Chinese character", true,
             [&] { QTest::sendKeyEvent(QTest::Click, &view, Qt::Key_unknown, QString::fromUtf8("字"), Qt::NoModifier); }},
            {"Enter", true, [&] { QTest::keyClick(&view, Qt::Key_Return); }},
            {"Backspace", true, [&] { QTest::keyClick(&view, Qt::Key_Backspace); }},
            {"Delete", true, [&] { QTest::keyClick(&view, Qt::Key_Delete); }},
            {"paste", true,
             [&] {
                 QApplication::clipboard()->setText(QString::fromUtf8("粘贴 pasted\n"));
                 QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
             }},
            {"cut of a selection", true,
             [&] {
                 send(B::SCI_SETSEL, static_cast<unsigned long>(lineStart(2995) + 2), lineStart(2996) + 5);
                 QTest::keyClick(&view, Qt::Key_X, Qt::ControlModifier);
             }},
            {"undo", true, [&] { QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier); }},
            {"undo again", true, [&] { QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier); }},
            {"redo", true, [&] { QTest::keyClick(&view, Qt::Key_Y, Qt::ControlModifier); }},
            {"typing into two carets", true,
             [&] {
                 send(B::SCI_SETSELECTION, static_cast<unsigned long>(lineStart(2995) + 1), lineStart(2995) + 1);
                 send(B::SCI_ADDSELECTION, static_cast<unsigned long>(lineStart(2996) + 2), lineStart(2996) + 2);
                 QTest::keyClicks(&view, "xy");
             }},
            {"line duplicated", true, [&] { send(B::SCI_LINEDUPLICATE); }},
            {"line deleted", true, [&] { send(B::SCI_LINEDELETE); }},
            {"macro replay", true,
             [&] {
                 macro.startRecording();
                 QTest::keyClicks(&view, "mq");
                 QTest::keyClick(&view, Qt::Key_Return);
                 macro.endRecording();
                 macro.play();
             }},
            {"edit as typed", true, [&] { view.editAsTyped(lineStart(2995) + 3, lineStart(2995) + 8, "as typed 行"); }},
            {"replace all", false,
             [&] { view.replaceAllInRange("words", "字词", false, lineStart(2980), send(B::SCI_GETLENGTH), {}); }},
            {"line ends converted", false, [&] { send(B::SCI_CONVERTEOLS, B::SC_EOL_CRLF); }},
        };
        for (const auto& c : cases) {
            send(B::SCI_GOTOPOS, static_cast<unsigned long>(lineStart(2990)));
            const QByteArray before = view.rawBytes(0, send(B::SCI_GETLENGTH));
            const quint64 changes = view.textChangeCount();
            const long lines = send(B::SCI_GETLINECOUNT);
            const int widths = view.widthUpdates;
            changed.clear();
            c.edit();
            const QByteArray after = view.rawBytes(0, send(B::SCI_GETLENGTH));
            QVERIFY2(after != before, c.name);

            if (c.told) {
                QVERIFY2(notified.text == after, c.name);
                QVERIFY2(notified.faults.isEmpty(), qPrintable(c.name + (": " + notified.faults.join("; "))));
            } else {
                notified.text = after;
            }
            QVERIFY2(!changed.isEmpty(), c.name);
            if (listening) {
                QVERIFY2(spoken.text == view.text(), c.name);
                QVERIFY2(spoken.faults.isEmpty(), qPrintable(c.name + (": " + spoken.faults.join("; "))));
            }
            QVERIFY2(view.textChangeCount() > changes, c.name);
            if (send(B::SCI_GETLINECOUNT) != lines)
                QVERIFY2(view.widthUpdates > widths, c.name);
            // The search follows the text: the last word is where the bytes hold it.
            QByteArray word = "FINALWORD";
            send(B::SCI_SETSEARCHFLAGS, 0);
            QVERIFY2(view.searchInTarget(word, 0, static_cast<unsigned long>(after.size())) == after.lastIndexOf(word),
                     c.name);
            // The change history marks the place of the edit.
            const long line = send(B::SCI_LINEFROMPOSITION, static_cast<unsigned long>(send(B::SCI_GETCURRENTPOS)));
            QVERIFY2(send(B::SCI_MARKERGET, static_cast<unsigned long>(line)) & 0x1E00000, c.name);
        }
        g_spoken = nullptr;
    }
};

QTEST_MAIN(TestEditNotifications)
#include "tst_editnotifications.moc"
