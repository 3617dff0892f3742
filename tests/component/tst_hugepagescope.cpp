// Huge-page advice for the big blocks allocated inside a HugePageScope, and
// the replaced operator new keeping the default's behaviour.
#include "hugepagescope.h"
#include "mappingflags.h"
#include "qsciscintillaext.h"

#include <QtTest>

#include <cstdint>
#include <limits>
#include <memory>
#include <new>

namespace {

int handlerCalls = 0;

void countingHandler()
{
    ++handlerCalls;
    std::set_new_handler(nullptr); // the next failure throws
}

} // namespace

class TestHugePageScope : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("the sanitizer's operator new replaces the component's");
#endif
        if (!hugePagesOn())
            QSKIP("transparent huge pages are off");
    }

    void bigBlocksInsideAScopeOnly()
    {
        const size_t big = HugePageScope::minimumBlock + 4096;
        std::unique_ptr<char[]> before(new char[big]);
        QVERIFY(!mappingFlags(before.get()).isEmpty());
        QVERIFY(!adviceFor(before.get(), big));
        {
            HugePageScope outer;
            std::unique_ptr<char[]> inside(new char[big]);
            QVERIFY(adviceFor(inside.get(), big));
            std::unique_ptr<char[]> nothrow(new (std::nothrow) char[big]);
            QVERIFY(nothrow && adviceFor(nothrow.get(), big));
            {
                HugePageScope inner;
            }
            QVERIFY(HugePageScope::active()); // the inner end keeps the outer scope
        }
        QVERIFY(!HugePageScope::active());
        std::unique_ptr<char[]> after(new char[big]);
        QVERIFY(!adviceFor(after.get(), big));
    }

    // Failure as the default operator new reports it: the new-handler first,
    // then std::bad_alloc, or null from the nothrow form.
    void failuresAsTheDefault()
    {
        volatile size_t impossible = std::numeric_limits<size_t>::max() / 2;
        for (const bool scoped : {false, true}) {
            std::unique_ptr<HugePageScope> scope(scoped ? new HugePageScope : nullptr);
            handlerCalls = 0;
            std::set_new_handler(countingHandler);
            bool thrown = false;
            try {
                ::operator delete(::operator new(impossible));
            } catch (const std::bad_alloc&) {
                thrown = true;
            }
            QVERIFY(thrown);
            QCOMPARE(handlerCalls, 1);
            QVERIFY(!::operator new[](impossible, std::nothrow));
        }
    }

    // A whole text set into the widget lands in advised buffers and is the
    // document, byte for byte, as an open leaves it.
    void rawTextGetsHugePages()
    {
        QByteArray text;
        const QByteArray line("line of text \xC3\xA9 with a \0 byte\r\n", 30);
        while (text.size() < int(HugePageScope::minimumBlock) + 100000)
            text += line;
        QsciScintillaExt view;
        view.setRawText("old text");
        view.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 3L);
        view.setRawText(text);
        // The range pointer, unlike the character pointer, never grows the buffer.
        auto buffer = [&view](long length) {
            return reinterpret_cast<const char*>(view.SendScintilla(QsciScintillaBase::SCI_GETRANGEPOINTER, 0UL, length));
        };
        const char* data = buffer(text.size());
        QVERIFY(adviceFor(data, size_t(text.size())));
        QCOMPARE(view.rawBytes(0, view.SendScintilla(QsciScintillaBase::SCI_GETLENGTH)), text);
        QCOMPARE(view.SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT), long(text.size() / line.size()) + 1);
        QCOMPARE(view.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS), 0L);
        QVERIFY(!view.SendScintilla(QsciScintillaBase::SCI_CANUNDO));
        // A small text is not worth the advice.
        view.setRawText(line);
        QVERIFY(!adviceFor(buffer(line.size()), size_t(line.size())));
    }
};

QTEST_MAIN(TestHugePageScope)
#include "tst_hugepagescope.moc"
