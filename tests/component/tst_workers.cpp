// ctest-labels: threads
// The widgetless parts of the component: the key map against the stock
// widget's default keys, and search documents and key maps used on worker
// threads at the same time.
#include "document.h"
#include "keymap.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qsciscintilla.h>

#include <QtConcurrent>
#include <QtTest>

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
            for (int qtKey : {c->key(), c->alternateKey()}) {
                if (!qtKey)
                    continue;
                int modifiers = 0;
                if (qtKey & Qt::SHIFT) modifiers |= 1;
                if (qtKey & Qt::CTRL) modifiers |= 2;
                if (qtKey & Qt::ALT) modifiers |= 4;
                if (qtKey & Qt::META) modifiers |= 16;
                int unused = 0;
                const int code = QsciScintillaBase::commandKey(qtKey & ~Qt::KeyboardModifierMask, unused);
                QCOMPARE(keys.Find(code, modifiers), static_cast<unsigned>(c->command()));
                ++bindings;
            }
        }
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
        auto search = [&](int worker) {
            std::unique_ptr<Scintilla::Internal::Document> doc(Scintilla::Internal::Document::createDefaultDocForSearch());
            doc->DeleteChars(0, doc->Length());
            doc->InsertString(0, text.constData(), text.size());
            const QByteArray pattern = "value=" + QByteArray::number(worker * 1000 * 7) + "\\r$";
            Sci::Position length = pattern.size();
            const long regex = doc->FindText(0, doc->Length(), pattern.constData(), 0x48600004, &length);
            const QByteArray word("\xC3\x89T\xC3\x89");
            Sci::Position wordLength = word.size();
            const long literal = doc->FindText(doc->Length(), 0, word.constData(), 0, &wordLength);
            Sci::Position badLength = 1;
            const long invalid = doc->FindText(0, doc->Length(), "(", 0x600000, &badLength);
            return QList<long>{regex, long(length), literal, long(wordLength), invalid, long(keys.Find(302, 0))};
        };
        QList<int> workers;
        for (int i = 0; i < 16; ++i)
            workers << i % 8;
        const QList<QList<long>> results = QtConcurrent::blockingMapped(workers, std::function<QList<long>(int)>(search));
        for (int i = 0; i < workers.size(); ++i) {
            const QByteArray line = "value=" + QByteArray::number(workers[i] * 1000 * 7) + "\r";
            QCOMPARE(results[i][0], long(text.indexOf("=" + QByteArray::number(workers[i] * 1000 * 7) + "\r") - 5));
            QCOMPARE(results[i][1], long(line.size()));
            QCOMPARE(results[i][2], long(text.lastIndexOf("\xC3\xA9t\xC3\xA9")));
            QCOMPARE(results[i][3], 5L);
            QCOMPARE(results[i][4], -2L);
            QCOMPARE(results[i][5], 2304L);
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
        QCOMPARE(long(doc->Length()), 2L);
        Sci::Position length = 1;
        QCOMPARE(long(doc->FindText(0, 2, "c", 4, &length)), 1L);
    }
};

QTEST_MAIN(TestWorkers)
#include "tst_workers.moc"
