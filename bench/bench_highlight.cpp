// Cost of one scroll step of the smart highlight and the URL marking on a
// 1 MiB and a 100 MiB document: both touch only the lines on screen, so the
// big document should cost about the same per step.
#include "benchsupport.h"

#include "editor/scintillaeditview.h"
#include "langs/styleset.h"
#include "mainwindow/mwvellox.h"

#include <QApplication>
#include <QScrollBar>

#include <cstdio>
#include <memory>

namespace {

constexpr int kSteps = 400;

// Seconds for kSteps steps: the scroll (which runs the highlight of the selected
// word) and the hot-spot refresh the component asks for after it.
double perScrollStep(qint64 size)
{
    const QByteArray line = "foo bar https://example.com/path?q=1&r=\"a b\" baz food Foo qux (http://x.y/z).\n";
    QByteArray bytes;
    bytes.reserve(int(size + line.size()));
    while (bytes.size() < size)
        bytes += line;

    auto view = std::make_unique<ScintillaEditView>(nullptr, 0);
    view->initForMode();
    view->resize(1200, 800);
    view->show();
    QApplication::processEvents();
    view->setText(QString::fromUtf8(bytes.constData(), bytes.size()));
    bytes.clear();
    bytes.squeeze();
    view->execute(QsciScintillaBase::SCI_SETSEL, 0, 3);
    QApplication::processEvents();

    QScrollBar* bar = view->verticalScrollBar();
    const qint64 maximum = bar->maximum();
    const double seconds = bench::timeIt([&] {
        for (int i = 0; i < kSteps; ++i) {
            bar->setValue(int(maximum * i / kSteps));
            view->addHotSpot();
        }
    });
    // Both colourings really ran on the last screen.
    using Sci = QsciScintillaBase;
    const auto shown = static_cast<unsigned long>(view->execute(Sci::SCI_POSITIONFROMLINE,
                                                                static_cast<unsigned long>(view->execute(Sci::SCI_GETFIRSTVISIBLELINE))));
    if (!view->execute(Sci::SCI_INDICATORVALUEAT, 29, long(shown + 50))
        || !view->execute(Sci::SCI_INDICATORVALUEAT, 8, long(shown + 8)))
        bench::fail(QString("%1 bytes: the highlight or the URL mark is missing on the last screen").arg(size));
    return seconds;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    StyleSet::setSkin(0);
    MwVellox::s_hightWebAddr = 1;
    ScintillaEditView::s_selectWordHighlightMode = 0;

    const double small = perScrollStep(1LL << 20);
    const double big = perScrollStep(100LL << 20);
    std::printf("per scroll step: 1 MiB %.1f us, 100 MiB %.1f us\n", small / kSteps * 1e6, big / kSteps * 1e6);
    bench::reportBaseline(QString("highlight and URL marking, %1 scroll steps, 100 MiB against 1 MiB").arg(kSteps),
                          big, small, 1.2);
    return 0;
}
