// ctest-labels: threads
// The widgetless parts of the component: the key map against the stock
// widget's default keys, and search documents and key maps used on worker
// threads at the same time.
#include "document.h"
#include "keymap.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qsciscintilla.h>

#include <QtTest>

#include <memory>
#include <string>
#include <thread>
#include <vector>

// Checks two classes that need no widget, a key map and a search document, against answers worked
// out another way: the stock widget's command list, and QByteArray searches over the same text.
// The threaded test shares one const key map and one text among its workers, gives each its own
// document and result element, and compares only after every join. The last test stays on one
// thread and tries positions outside the document.
class TestWorkers : public QObject
{
    Q_OBJECT

private slots:
    void keyMapHasTheWidgetDefaults()
    {
        const Scintilla::Internal::KeyMap keys;
        QsciScintilla stock;
        int bindings = 0;
        for (QsciCommand* c : stock.standardCommands()->commands()) {
            // A command has two key slots and 0 marks an empty one, so both are tried and zeros
            // skipped.
            for (int qtKey : {c->key(), c->alternateKey()}) {
                if (!qtKey)
                    continue;
                int modifiers = 0;
                if (qtKey & Qt::SHIFT) modifiers |= 1;
                if (qtKey & Qt::CTRL) modifiers |= 2;
                if (qtKey & Qt::ALT) modifiers |= 4;
                if (qtKey & Qt::META) modifiers |= 16;
                int unused = 0;
                // The modifier bits come off first because they are already translated into
                // `modifiers`; Ctrl with Shift gives 2 | 1 = 3. What commandKey writes to its
                // second argument is dropped.
                const int code = QsciScintillaBase::commandKey(qtKey & ~Qt::KeyboardModifierMask, unused);
                QCOMPARE(keys.Find(code, modifiers), static_cast<unsigned>(c->command()));
                ++bindings;
            }
        }
        // Without a lower bound, an empty command list would pass with nothing compared.
        QVERIFY(bindings > 50);
        QCOMPARE(keys.Find(300, 0), 2300u); // down
        QCOMPARE(keys.Find(109, 0), 0u);    // unbound
        QCOMPARE(keys.Find('V', 2), 2179u); // control V pastes
    }

    void documentsOnWorkerThreads()
    {
        QByteArray text;
        for (int i = 0; i < 20000; ++i)
            text += "line " + QByteArray::number(i) + " \xC3\xA9t\xC3\xA9 value=" + QByteArray::number(i * 7) + "\r\n";
        const Scintilla::Internal::KeyMap keys;
        struct Result {
            long regex, regexLength, literal, literalLength, invalid, key;
        };
        // Plain threads joined here, so that the sanitizer sees every hand-over.
        const int workers = 16;
        // Sized before the first thread starts, so each worker's reference to its own element
        // stays valid and no lock is needed.
        std::vector<Result> results(workers);
        std::vector<std::thread> threads;
        for (int i = 0; i < workers; ++i) {
            // `i` is captured by value because the loop goes on changing it.
            threads.emplace_back([&, i] {
                std::unique_ptr<Scintilla::Internal::Document> doc(Scintilla::Internal::Document::createDefaultDocForSearch());
                doc->DeleteChars(0, doc->Length());
                doc->InsertString(0, text.constData(), text.size());
                const std::string pattern = "value=" + std::to_string((i % 8) * 1000 * 7) + "\\r$";
                // Holds the pattern's length going in and the match's length coming out: worker 3
                // passes 14 for `value=21000\r$` and gets 12, the carriage return included.
                Sci::Position length = static_cast<Sci::Position>(pattern.size());
                Result& r = results[i];
                r.regex = doc->FindText(0, doc->Length(), pattern.c_str(), 0x48600004, &length);
                r.regexLength = length;
                const char word[] = "\xC3\x89T\xC3\x89";
                Sci::Position wordLength = 5;
                // A start above the end searches backwards, so the last line's word is found, and
                // the capitals match the lower-case text.
                r.literal = doc->FindText(doc->Length(), 0, word, 0, &wordLength);
                r.literalLength = wordLength;
                Sci::Position badLength = 1;
                r.invalid = doc->FindText(0, doc->Length(), "(", 0x600000, &badLength);
                r.key = keys.Find(302, 0);
            });
        }
        for (std::thread& t : threads)
            t.join();
        for (int i = 0; i < workers; ++i) {
            const QByteArray value = QByteArray::number((i % 8) * 1000 * 7);
            // Subtracting 5 steps back from the `=` over `value` to the start of the match.
            QCOMPARE(results[i].regex, long(text.indexOf("=" + value + "\r") - 5));
            QCOMPARE(results[i].regexLength, long(QByteArray("value=" + value + "\r").size()));
            QCOMPARE(results[i].literal, long(text.lastIndexOf("\xC3\xA9t\xC3\xA9")));
            QCOMPARE(results[i].literalLength, 5L);
            QCOMPARE(results[i].invalid, -2L);
            QCOMPARE(results[i].key, 2304L);
        }
    }

    void documentRefusesRangesOutside()
    {
        std::unique_ptr<Scintilla::Internal::Document> doc(Scintilla::Internal::Document::createDefaultDocForSearch());
        QCOMPARE(long(doc->InsertString(1, "x", 1)), 0L);
        QCOMPARE(long(doc->InsertString(0, "abc", 3)), 3L);
        QVERIFY(!doc->DeleteChars(2, 5));
        QVERIFY(!doc->DeleteChars(-1, 1));
        QVERIFY(doc->DeleteChars(1, 1));
        // `abc` without its middle byte is `ac`, so 2 also shows that the refused deletions
        // removed nothing.
        QCOMPARE(long(doc->Length()), 2L);
        Sci::Position length = 1;
        QCOMPARE(long(doc->FindText(0, 2, "c", 4, &length)), 1L);
    }
};

QTEST_MAIN(TestWorkers)
#include "tst_workers.moc"
