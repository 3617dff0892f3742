// Keys typed into a 100 MiB document opened in the main window, near its
// start, its middle and its end: characters, Enter, Backspace, Delete, a
// paste of one line, undo and redo, each timed with the repaint it causes.
// The yardstick is the same keys in a 1 MiB document of the same lines (a
// baseline of ours); every key must stay within one frame at 60 Hz. After
// each round the text around the caret must be what the keys made of it.
#include "benchsupport.h"

#include "app/vlxsetting.h"
#include "editor/scintillaeditview.h"
#include "mainwindow/draggabletabwidget.h"
#include "mainwindow/mwvellox.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

constexpr qint64 kBigSize = 100LL << 20;
constexpr qint64 kSmallSize = 1LL << 20;
constexpr double kGoalMs = 16;
constexpr int kRounds = 3;
const QByteArray kPasted = "a pasted line\n";

// 64 KiB of numbered lines of about 50 bytes, some of them Chinese, so that
// character offsets and byte positions differ.
QByteArray pattern()
{
    QByteArray out;
    for (int i = 0; out.size() < (64 << 10); ++i) {
        out += "line " + QByteArray::number(i) + " of the edit benchmark, ";
        out += i % 3 ? QByteArray("plain words") : QString::fromUtf8("中文字符").toUtf8();
        out += '\n';
    }
    return out;
}

struct Key {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* text;
};

// The keys of a round, typed at a line start; what they leave is checked by expected().
const Key kKeys[] = {
    {"typed x", Qt::Key_X, Qt::NoModifier, "x"},
    {"typed y", Qt::Key_Y, Qt::NoModifier, "y"},
    {"typed z", Qt::Key_Z, Qt::NoModifier, "z"},
    {"Enter", Qt::Key_Return, Qt::NoModifier, "\r"},
    {"Backspace", Qt::Key_Backspace, Qt::NoModifier, ""},
    {"Delete", Qt::Key_Delete, Qt::NoModifier, ""},
    {"paste", Qt::Key_V, Qt::ControlModifier, ""},
    {"undo", Qt::Key_Z, Qt::ControlModifier, ""},
    {"redo", Qt::Key_Y, Qt::ControlModifier, ""},
};

// The line at the caret after a round: "xyz", the paste, and the line without its first byte.
QByteArray expected(const QByteArray& line)
{
    return "xyz" + kPasted + line.mid(1);
}

double pressKey(ScintillaEditView* view, const Key& k)
{
    QElapsedTimer t;
    t.start();
    QKeyEvent press(QEvent::KeyPress, k.key, k.modifiers, QString::fromLatin1(k.text));
    QKeyEvent release(QEvent::KeyRelease, k.key, k.modifiers, QString::fromLatin1(k.text));
    QApplication::sendEvent(view, &press);
    QApplication::sendEvent(view, &release);
    // The repaint the key asked for is part of what the user waits for.
    QCoreApplication::processEvents();
    return t.nsecsElapsed() / 1e6;
}

// Lets the work a view does while idle (wrapping the lines of a new text,
// styling) run out, so that a key is timed with its own work only.
void settle()
{
    QElapsedTimer all;
    all.start();
    for (int quiet = 0; quiet < 5 && all.elapsed() < 60000;) {
        QElapsedTimer t;
        t.start();
        QCoreApplication::processEvents();
        quiet = t.nsecsElapsed() < 1000000 ? quiet + 1 : 0;
    }
}

struct Place {
    const char* name;
    double fraction; // of the document's lines
    double worst = 0;
    const char* worstKey = "";
};

// Types the rounds at each place of the file's document; false when the text
// is not what the keys should have made.
bool typeAt(MwVellox* window, const QString& path, Place* places, int count)
{
    if (!window->openFile(path, -1, -1, -1))
        bench::fail(QString("%1 does not open").arg(path));
    auto* tabs = window->findChild<DraggableTabWidget*>("editTabWidget");
    auto* view = qobject_cast<ScintillaEditView*>(tabs ? tabs->currentWidget() : nullptr);
    if (!view)
        bench::fail("no editing view");
    view->setFocus();
    settle();
    QApplication::clipboard()->setText(QString::fromLatin1(kPasted));
    const long lines = view->execute(QsciScintillaBase::SCI_GETLINECOUNT);
    for (int p = 0; p < count; ++p) {
        Place& place = places[p];
        for (int round = 0; round < kRounds; ++round) {
            const long line = std::min(lines - 2, long(place.fraction * lines) + round * 3);
            const long start = view->execute(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
            const long end = view->execute(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line + 1));
            const QByteArray before = view->rawBytes(start, end);
            view->execute(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(start));
            settle();
            for (const Key& k : kKeys) {
                const double ms = pressKey(view, k);
                if (ms > place.worst) {
                    place.worst = ms;
                    place.worstKey = k.name;
                }
            }
            const QByteArray after = view->rawBytes(start, start + expected(before).size());
            if (after != expected(before)) {
                std::fprintf(stderr, "%s, %s: the keys left \"%s\" instead of \"%s\"\n", qPrintable(path), place.name,
                             after.constData(), expected(before).constData());
                return false;
            }
        }
    }
    // Closed unsaved: the document's changes are thrown away.
    view->execute(QsciScintillaBase::SCI_SETSAVEPOINT);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    bench::useHome(home.path());
    QApplication app(argc, argv);
    VlxSetting::init();
    const QString big = bench::workDir() + "/bench-editkeys-100m.txt";
    const QString small = bench::workDir() + "/bench-editkeys-1m.txt";
    if (!bench::makeFile(big, pattern(), kBigSize) || !bench::makeFile(small, pattern(), kSmallSize))
        bench::fail("cannot write the inputs");

    auto* window = new MwVellox(true);
    window->resize(1200, 800);
    window->show();
    Place bigPlaces[] = {{"start", 0.0}, {"middle", 0.5}, {"end", 0.999}};
    Place smallPlaces[] = {{"start", 0.0}, {"middle", 0.5}, {"end", 0.999}};
    const bool ok = typeAt(window, small, smallPlaces, 3) && typeAt(window, big, bigPlaces, 3);
    delete window;
    VlxSetting::close();
    if (!ok)
        return 1;
    for (int p = 0; p < 3; ++p)
        // The figure is the worst key against one frame; the 1 MiB document's stands beside it.
        std::printf("keys near the %s of 100 MiB in the main window: worst %.1f ms (%s) against a frame of %.0f ms, "
                    "ratio %.2f (goal 1.00); 1 MiB baseline worst %.1f ms (%s)\n",
                    bigPlaces[p].name, bigPlaces[p].worst, bigPlaces[p].worstKey, kGoalMs, bigPlaces[p].worst / kGoalMs,
                    smallPlaces[p].worst, smallPlaces[p].worstKey);
    return 0;
}
