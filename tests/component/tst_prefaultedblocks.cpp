// Blocks touched ahead of time and handed to big allocations of one thread.
#include "hugepageadvice.h"
#include "prefaultedblocks.h"
#include "qsciscintillaext.h"

#include <QtTest>

#include <memory>
#include <thread>

class TestPrefaultedBlocks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("the sanitizer's operator new replaces the component's");
#endif
    }

    void blocksGoToRequestsOfTheirSizeOnTheirThread()
    {
        // Twice the least size that looks, so that half of it still looks.
        const size_t size = 2 * kHugePageMinimumBlock + 8192;
        PrefaultedBlocks blocks(size, 2);
        QCOMPARE(blocks.left(), size_t(2));
        std::unique_ptr<char[]> outside(new char[size]);
        QCOMPARE(blocks.left(), size_t(2));
        {
            PrefaultedBlocks::Handover handover(&blocks);
            std::thread other([size] { std::unique_ptr<char[]> elsewhere(new char[size]); });
            other.join();
            QCOMPARE(blocks.left(), size_t(2));
            const struct {
                size_t request;
                size_t leftAfter;
            } requests[] = {
                {size + 1, 2},      // bigger than a block
                {size / 2, 2},      // would waste more than half of one
                {4096, 2},          // small requests never look
                {size, 1},
                {size / 2 + 1, 0},
                {size, 0},          // none left
            };
            std::vector<std::unique_ptr<char[]>> taken;
            for (const auto& r : requests) {
                taken.emplace_back(new char[r.request]);
                taken.back()[r.request - 1] = 1; // the whole request is writable
                QCOMPARE(blocks.left(), r.leftAfter);
            }
        }
    }

    void aPaneTextLandsInHandedBlocks()
    {
        QByteArray text;
        while (text.size() < int(kHugePageMinimumBlock) + 1000)
            text += "a line of the pane\n";
        QsciScintillaExt view;
        auto blocks = std::make_shared<PrefaultedBlocks>(size_t(text.size()) + 1, 2);
        view.setRawText(text.left(19));
        {
            PrefaultedBlocks::Handover handover(blocks.get());
            view.SendScintilla(QsciScintillaBase::SCI_ALLOCATE, static_cast<unsigned long>(text.size()) + 1);
        }
        QCOMPARE(blocks->left(), size_t(0));
        view.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<unsigned long>(text.size() - 19),
                           text.constData() + 19);
        QCOMPARE(view.rawBytes(0, view.SendScintilla(QsciScintillaBase::SCI_GETLENGTH)), text);
        // The document owns them now and frees them with itself.
        blocks.reset();
        view.setRawText("short");
        QCOMPARE(view.rawBytes(0, 5), QByteArray("short"));
    }

    // What a view prepares serves the next text that fits it, put in whole or
    // in pieces; any other text goes in as well, in memory of its own.
    void aViewsPreparedMemoryServesItsNextText()
    {
        QByteArray text;
        while (text.size() < int(kHugePageMinimumBlock) + 1000)
            text += "a line of the view\n";
        const QByteArray twice = text + text;
        enum Way { Whole, Pieces, Dropped };
        const struct {
            const char* name;
            long prepared;
            QByteArray content;
            Way way;
        } cases[] = {
            {"whole", text.size(), text, Whole},
            {"in pieces", text.size(), text, Pieces},
            {"much smaller", text.size(), "short", Whole},
            {"bigger than prepared", text.size(), twice, Whole},
            {"dropped first", text.size(), text, Dropped},
        };
        for (const auto& c : cases) {
            QsciScintillaExt view;
            view.setRawText("old text");
            view.setReadOnly(true);
            view.prepareText(c.prepared);
            switch (c.way) {
            case Whole:
                view.setRawText(c.content);
                break;
            case Pieces:
                view.reserveText(c.content.size());
                for (int at = 0; at < c.content.size(); at += 1 << 20)
                    view.appendRawText(c.content.mid(at, 1 << 20));
                break;
            case Dropped:
                view.dropPreparedText();
                view.setRawText(c.content);
                break;
            }
            QVERIFY2(view.textPrepared(), c.name);
            QVERIFY2(view.rawBytes(0, view.SendScintilla(QsciScintillaBase::SCI_GETLENGTH)) == c.content, c.name);
            QVERIFY2(view.isReadOnly(), c.name);
            QVERIFY2(!view.SendScintilla(QsciScintillaBase::SCI_CANUNDO), c.name);
        }
    }
};

QTEST_MAIN(TestPrefaultedBlocks)
#include "tst_prefaultedblocks.moc"
