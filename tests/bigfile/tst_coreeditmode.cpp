// engine-test
// The block model of the quick-text view: the step by file size, blocks that
// tile the file at line ends with the right line counts, decoding in every
// encoding, the structural changes, and the stream of a save.
#include "quicktextfixtures.h"
#include "testsupport.h"

#include "bigfile/coreeditmode.h"
#include "files/bigfilewriter.h"

#include <QSignalSpy>
#include <QtTest>

using namespace testsupport;
using namespace quicktext;

// QTest::addColumn and QFETCH carry their values in a QVariant, which takes an enum like CODE_ID
// only once it is declared as a metatype.
Q_DECLARE_METATYPE(CODE_ID)

namespace {

// Counts the cancel chances and cancels at the first.
struct CancellingProgress : IndexProgress {
    // Stays -1 until begin() runs, so a test can tell progress that was never shown from progress
    // that started with any number of steps.
    int begun = -1;
    bool cancel = true;
    void begin(int steps) override { begun = steps; }
    // False means stop, so with cancel left at true the first call already ends the indexing.
    bool advance(int) override { return !cancel; }
    void end() override {}
};

// The bytes of a text in an encoding, as iconv makes them, with the mark in front.
QByteArray encoded(const QString& text, const char* iconvName, const QByteArray& mark)
{
    // iconv adds no mark under the names that fix the byte order, such as UTF-16LE, so the mark is
    // put in front by hand, and an empty one gives a file without it.
    return mark + iconv(text.toUtf8(), "UTF-8", iconvName);
}

} // namespace

// Each file test writes its input into the shared m_dir and opens it, often with a step of 4096 or
// less so that a small file splits into many blocks. Results are checked against outside tools, wc
// for line counts and iconv for encodings, or against a copy of the text edited alongside. Rows of
// one test reuse a file name, so the model must be gone before the next row writes.
class TstCoreEditMode : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    // When this check fails QtTest runs none of the other tests, so they can write into m_dir
    // without checking it.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // The rows sit on both sides of each limit: exactly 1000 MiB still has the smallest step,
    // while exactly 4000 MiB already counts as big. Below that limit maxChars is one and a half
    // steps (262144 gives 393216), and for a big file it equals the step. Sizes are qint64 because
    // 4194304000 does not fit in an int.
    void stepBySize_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("maxChars");
        QTest::addColumn<bool>("big");
        QTest::newRow("empty") << qint64(0) << 262144 << 393216 << false;
        QTest::newRow("1000 MiB") << qint64(1048576000) << 262144 << 393216 << false;
        QTest::newRow("1000 MiB and a byte") << qint64(1048576001) << 524288 << 786432 << false;
        QTest::newRow("below 4000 MiB") << qint64(4194303999) << 524288 << 786432 << false;
        QTest::newRow("4000 MiB") << qint64(4194304000) << 1048576 << 1048576 << true;
        QTest::newRow("5000 MiB") << qint64(5242880000) << 2097152 << 2097152 << true;
    }
    void stepBySize()
    {
        QFETCH(qint64, size);
        QFETCH(int, step);
        QFETCH(int, maxChars);
        QFETCH(bool, big);
        int s = 0, m = 0;
        // Starts at the wrong answer, so a stepsForSize that leaves the flag alone fails in every
        // row.
        bool b = !big;
        CoreEditMode::stepsForSize(size, s, m, b);
        QCOMPARE(s, step);
        QCOMPARE(m, maxChars);
        QCOMPARE(b, big);
    }

    // Blocks start where the previous one ended, end after a line end, and
    // their line counts add up to what wc -l counts.
    void blocksTileTheFile_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("lineCount");
        QTest::newRow("many blocks") << 4096 << 3000;
        QTest::newRow("one block") << 0 << 50;
        // Lines of exactly 32 bytes: the size is a multiple of the step.
        QTest::newRow("exact multiple") << 4096 << -4096;
    }
    void blocksTileTheFile()
    {
        QFETCH(int, step);
        QFETCH(int, lineCount);
        // A negative count asks for lines of 31 x and a line end: -4096 gives 4096 lines of 32
        // bytes, 131072 bytes in all, which is exactly 32 blocks of 4096.
        const QByteArray bytes = lineCount > 0 ? lines(lineCount, 7).toUtf8()
                                               : QByteArray(31, 'x').append('\n').repeated(-lineCount);
        const QString path = writeFile(m_dir, "tile.txt", bytes);
        QScopedPointer<CoreEditMode> model(openModel(path, step));
        QVERIFY(model);
        qint64 offset = 0;
        int line = 0;
        // offset and line hold the sums over the blocks before i, so a gap, an overlap or a
        // miscounted line shows up at the first block after it.
        for (int i = 0; i < model->blockNum(); ++i) {
            const CoreBlockIndex_* b = model->blocks.at(i);
            QCOMPARE(b->offset, offset);
            QCOMPARE(b->firstLine, line);
            // The last block is left out because it ends where the file ends, with or without a
            // line end.
            if (i < model->getLastBlockId())
                QCOMPARE(bytes.at(int(b->offset + b->length - 1)), '\n');
            offset += b->length;
            line += b->lineCount;
        }
        QCOMPARE(offset, qint64(bytes.size()));
        // With a size that is a multiple of the step, the last block must be a full one, not an
        // empty block added after it.
        if (lineCount < 0)
            QCOMPARE(model->blocks.last()->length, 4096);
        QByteArray wc;
        QCOMPARE(run("wc", {"-l", path}, &wc), 0);
        // wc prints the count, a space and the path, so the part before the first space is the
        // number.
        QCOMPARE(line, wc.split(' ').first().toInt());
        QCOMPARE(joined(model.data()).toUtf8(), bytes);
        QCOMPARE(model->lineEndForm.load(), int(UNIX_LINE));
    }

    // Whatever the encoding, the joined blocks are the file's text without its
    // mark, and a U+FEFF that begins a later block stays a character.
    void encodings_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // given is the encoding passed in when the file is opened, and code is the one the model
        // must hold afterwards. They differ where CODE_DETECT leaves the choice to the model.
        QTest::addColumn<CODE_ID>("given");
        QTest::addColumn<CODE_ID>("code");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("iconvName");
        const QString text = lines(2000, 3);
        const QString crText = lines(2000, 4, "\r");
        const QByteArray utf8("UTF-8"), le("UTF-16LE"), be("UTF-16BE"), gb("GB18030");
        QTest::newRow("UTF-8") << text.toUtf8() << CODE_DETECT << UTF8_NOBOM << text << utf8;
        QTest::newRow("UTF-8 with mark") << encoded(text, "UTF-8", "\xEF\xBB\xBF") << CODE_DETECT << UTF8_BOM << text
                                         << utf8;
        QTest::newRow("UTF-16LE with mark") << encoded(text, "UTF-16LE", "\xFF\xFE") << CODE_DETECT << UNICODE_LE
                                            << text << le;
        // Here the given encoding is kept as it is although the file has no mark, and the first
        // character must not be lost as if it were one.
        QTest::newRow("UTF-16LE given") << encoded(text, "UTF-16LE", "") << UNICODE_LE << UNICODE_LE << text << le;
        QTest::newRow("UTF-16LE without mark, as detected") << encoded(text, "UTF-16LE", "") << UNICODE_LE_NOBOM
                                                             << UNICODE_LE_NOBOM << text << le;
        QTest::newRow("UTF-16BE") << encoded(text, "UTF-16BE", "\xFE\xFF") << CODE_DETECT << UNICODE_BE << text << be;
        QTest::newRow("GB18030") << encoded(text, "GB18030", "") << GBK << GBK << text << gb;
        QTest::newRow("CR only") << crText.toUtf8() << CODE_DETECT << UTF8_NOBOM << crText << utf8;
        // The first window's last line end comes just before a U+FEFF.
        const QString feff = QString(4085, 'a') + "\n" + QChar(0xFEFF) + QString(60, 'b') + "\n" + lines(100, 5);
        // The 4085 letters and their line end fill bytes 0 to 4085. The U+FEFF takes bytes 4086 to
        // 4088, and the next line end comes only at 4149, beyond the 4096-byte window. Block 0
        // therefore ends after byte 4085 and block 1 begins with the U+FEFF.
        QTest::newRow("U+FEFF at a later block's start") << feff.toUtf8() << UTF8_NOBOM << UTF8_NOBOM << feff << utf8;
    }
    void encodings()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(CODE_ID, given);
        QFETCH(CODE_ID, code);
        QFETCH(QString, text);
        QFETCH(QByteArray, iconvName);
        // What iconv reads from the file, without the mark.
        QString fromFile = QString::fromUtf8(iconv(bytes, iconvName.constData(), "UTF-8"));
        // Under UTF8_NOBOM a leading U+FEFF would be text, so it is not taken off there.
        if (fromFile.startsWith(QChar(0xFEFF)) && code != UTF8_NOBOM)
            fromFile.remove(0, 1);
        // Checks the row itself first: if the bytes and the text disagree, the fault is in the
        // test data and not in the model.
        QCOMPARE(fromFile, text);
        const QString path = writeFile(m_dir, "encoded.txt", bytes);
        QScopedPointer<CoreEditMode> model(openModel(path, 4096, given));
        QVERIFY(model);
        QCOMPARE(model->code, code);
        // With fewer blocks there would be hardly any block ends at which a character could be
        // cut.
        QVERIFY(model->blockNum() > 2);
        int lines = 0;
        for (int i = 0; i < model->blockNum(); ++i) {
            lines += model->blocks.at(i)->lineCount;
            const QString* block = model->getBlockContent(i, true)->text.load();
            QVERIFY(block);
            // Each block decodes on its own: nothing is cut in half.
            QVERIFY2(!block->contains(QChar(QChar::ReplacementCharacter)), qPrintable(QString::number(i)));
        }
        QCOMPARE(joined(model.data()), fromFile);
        // A CR LF pair is counted once as LF and once as CR, so one is taken off for each pair:
        // "a\r\nb\r" gives 1 + 2 - 1 = 2 lines.
        QCOMPARE(lines, text.count('\n') + text.count('\r') - text.count("\r\n"));
        if (QTest::currentDataTag() == QByteArray("U+FEFF at a later block's start"))
            QCOMPARE(model->getBlockContent(1, true)->text.load()->at(0), QChar(0xFEFF));
    }

    // More than 200 steps show progress, and a cancel leaves no model behind.
    void cancelledIndexingReleasesTheModel()
    {
        const QString path = writeFile(m_dir, "cancel.txt", lines(3000, 9).toUtf8());
        CoreEditMode model;
        model.injectedStep = 512;
        CancellingProgress progress;
        // -2 is the result for a cancel; a finished index returns 0.
        QCOMPARE(model.loadFileDataWithIndex(path, &progress), -2);
        QVERIFY(progress.begun > 200);
        QCOMPARE(model.blockNum(), 0);
        QVERIFY(!model.lock && !model.source.isOpen());
        // The cancel has already released everything, so this second release has to cope with an
        // empty model.
        model.destory();

        CoreEditMode few;
        // With the larger step the same file needs too few steps for progress: begin() is not
        // called, and the object that would cancel at once has no effect.
        few.injectedStep = 65536;
        CancellingProgress unseen;
        QCOMPARE(few.loadFileDataWithIndex(path, &unseen), 0);
        QCOMPARE(unseen.begun, -1);
    }

    // Valid block numbers run from 0 to blockNum() - 1. getBlockContent answers null on either
    // side, while loadOneBlockContens tells them apart: -2 with a beep and a message past the end,
    // -1 before the start.
    void outsideTheBlocks()
    {
        const QString path = writeFile(m_dir, "outside.txt", lines(500, 1).toUtf8());
        QScopedPointer<CoreEditMode> model(openModel(path, 4096));
        QVERIFY(model);
        QVERIFY(!model->getBlockContent(model->blockNum(), true));
        QVERIFY(!model->getBlockContent(-1, true));
        QSignalSpy beeps(model.data(), &CoreEditMode::s_beep);
        QSignalSpy messages(model.data(), &CoreEditMode::out_msg);
        QCOMPARE(model->loadOneBlockContens(model->blockNum()), -2);
        QCOMPARE(beeps.count(), 1);
        QCOMPARE(messages.first().first().toString(), QString("The Last Page !"));
        QCOMPARE(model->loadOneBlockContens(-1), -1);
    }

    // Splits, merges, deletions and releases keep the texts and the count of
    // decoded blocks in step.
    void structuralChanges()
    {
        const QString text = lines(800, 2);
        const QString path = writeFile(m_dir, "struct.txt", text.toUtf8());
        QScopedPointer<CoreEditMode> model(openModel(path, 4096));
        QVERIFY(model && model->blockNum() > 6);
        const int count = model->blockNum();
        // Counts the decoded blocks one by one, as an independent check on the loadedCount that
        // the model keeps up to date itself.
        auto decoded = [&] {
            int n = 0;
            for (CoreBlockIndex_* b : model->blocks)
                n += b->text.load() != nullptr;
            return n;
        };

        // A copy, because the split below changes the text of block 2.
        const QString block2 = *model->getBlockContent(2, true)->text.load();
        // A split at the very end would leave nothing for the second block, so it is refused and
        // the block count stays as it was.
        QVERIFY(!model->splitBlockAtPosition(2, block2.size()));
        QVERIFY(model->splitBlockAtPosition(2, 10));
        QCOMPARE(model->blockNum(), count + 1);
        QCOMPARE(*model->blocks.at(3)->text.load(), block2.mid(10));
        QVERIFY(model->blocks.at(2)->isModified() && model->blocks.at(3)->isModified());
        QCOMPARE(joined(model.data()), text);

        // The merge carries the text over but leaves block 4 in the list. The caller has to delete
        // it, or its text would no longer be there exactly once.
        QCOMPARE(model->mergerBlockToNextBlock(4), 0);
        model->deleteBlock(4);
        QCOMPARE(model->loadedCount.load(), decoded());
        QCOMPARE(joined(model.data()), text);
        // The last block has no next one to merge into, which gives 1 instead of 0.
        QCOMPARE(model->mergerBlockToNextBlock(model->getLastBlockId()), 1);

        QVERIFY(!model->unloadBlockCache(2)); // modified: kept
        // Block 0 is unchanged, so its text can be dropped and decoded from the file again.
        QVERIFY(model->unloadBlockCache(0));
        QCOMPARE(model->loadedCount.load(), decoded());

        // The first call gives group 0, and the next one moves on even though nothing was edited
        // in between.
        model->startNewGroup();
        QCOMPARE(model->currentGroup, 0);
        model->startNewGroup();
        QCOMPARE(model->currentGroup, 1);

        model->clearBlockInMem();
        QVERIFY(model->initEmptyBlock());
        // An empty block is only made in a model without blocks, so the second call is refused.
        // The count of 1 below also shows that clearing reset loadedCount.
        QVERIFY(!model->initEmptyBlock());
        QCOMPARE(model->loadedCount.load(), 1);
    }

    // The stream of a save: unchanged blocks as they are in the file, edited
    // ones encoded, one mark in front however the blocks changed.
    void savedStream_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<CODE_ID>("given");
        QTest::addColumn<QByteArray>("iconvName");
        // The bytes each save in the model's own encoding must start with, empty where the file
        // had no mark.
        QTest::addColumn<QByteArray>("mark");
        const QString text = lines(2000, 11, "\r\n");
        QTest::newRow("UTF-8") << text.toUtf8() << CODE_DETECT << QByteArray("UTF-8") << QByteArray();
        QTest::newRow("UTF-8 with mark") << encoded(text, "UTF-8", "\xEF\xBB\xBF") << CODE_DETECT
                                         << QByteArray("UTF-8") << QByteArray("\xEF\xBB\xBF");
        QTest::newRow("UTF-16LE with mark") << encoded(text, "UTF-16LE", "\xFF\xFE") << CODE_DETECT
                                            << QByteArray("UTF-16LE") << QByteArray("\xFF\xFE");
        QTest::newRow("UTF-16LE without mark") << encoded(text, "UTF-16LE", "") << UNICODE_LE_NOBOM
                                               << QByteArray("UTF-16LE") << QByteArray();
        QTest::newRow("UTF-16BE") << encoded(text, "UTF-16BE", "\xFE\xFF") << CODE_DETECT << QByteArray("UTF-16BE")
                                  << QByteArray("\xFE\xFF");
        QTest::newRow("GB18030") << encoded(text, "GB18030", "") << GBK << QByteArray("GB18030") << QByteArray();
    }
    void savedStream()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(CODE_ID, given);
        QFETCH(QByteArray, iconvName);
        QFETCH(QByteArray, mark);
        const QString path = writeFile(m_dir, "stream.txt", bytes);
        QScopedPointer<CoreEditMode> model(openModel(path, 4096, given));
        // Enough blocks that the first, the middle and the last are different ones, with unchanged
        // blocks between them.
        QVERIFY(model && model->blockNum() > 10);
        // A second file, because the model goes on reading its unchanged blocks from the first one
        // through all the saves.
        const QString out = m_dir.filePath("stream-out.txt");
        auto save = [&](CODE_ID code) {
            BigFileWriter writer(out);
            // Starts at -1, so that 0 afterwards proves writeTo set the count.
            int lossy = -1;
            QString error;
            const bool ok = writer.begin(0, &error) && model->writeTo(writer, code, nullptr, lossy, &error)
                            && writer.commit(&error);
            if (!ok)
                qWarning("%s", qPrintable(error));
            return ok && lossy == 0;
        };
        QVERIFY(save(model->code));
        QCOMPARE(readBytes(out), bytes);

        // Edits in the first, a middle and the last block, then block 0 goes.
        QString expected = joined(model.data());
        const int last = model->getLastBlockId();
        const int middle = last / 2;
        // Makes the same edit in the model and in expected. The position counts from the block's
        // start, so the sizes of the earlier blocks are added for the whole text: with 4000 and
        // 4090 characters before block 2, position 5 there is 8095 in expected.
        auto insertAt = [&](int block, int position, const QString& what) {
            int before = 0;
            for (int i = 0; i < block; ++i)
                before += model->getBlockContent(i, true)->text.load()->size();
            model->startNewGroup();
            model->insertTextWithUndo(block, position, what);
            expected.insert(before + position, what);
        };
        // Text at the very start of the file has to land behind the mark, not in front of it.
        insertAt(0, 0, QString::fromUtf8(u8"前 "));
        insertAt(middle, 5, "middle");
        insertAt(last, model->getBlockContent(last, true)->text.load()->size(), "end\r\n");
        QVERIFY(save(model->code));
        QCOMPARE(readBytes(out), encoded(expected, iconvName.constData(), mark));

        // Must come before deleteBlock, since the size to cut is read from the block that is about
        // to go.
        expected.remove(0, model->getBlockContent(0, true)->text.load()->size());
        model->deleteBlock(0);
        QVERIFY(save(model->code));
        QCOMPARE(readBytes(out), encoded(expected, iconvName.constData(), mark));

        // Another encoding re-encodes every block.
        QVERIFY(save(UTF8_BOM));
        QCOMPARE(readBytes(out), encoded(expected, "UTF-8", "\xEF\xBB\xBF"));
    }

    // Characters the chosen encoding cannot hold are counted.
    void lossyEncodingIsCounted()
    {
        const QString path = writeFile(m_dir, "lossy.txt", QString::fromUtf8(u8"中文 text\n").repeated(100).toUtf8());
        QScopedPointer<CoreEditMode> model(openModel(path, 0));
        BigFileWriter writer(m_dir.filePath("lossy-out.txt"));
        int lossy = 0;
        QVERIFY(writer.begin(0, nullptr) && model->writeTo(writer, KOI8_R, nullptr, lossy, nullptr));
        // Two characters in each of the 100 lines have no place in KOI8-R, and the rest is ASCII.
        // 200 shows that single characters are counted, not lines or runs.
        QCOMPARE(lossy, 200);
    }
};

// Runs on a QCoreApplication, so the block model has to work without a display.
QTEST_GUILESS_MAIN(TstCoreEditMode)
#include "tst_coreeditmode.moc"
