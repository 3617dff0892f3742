// The question and the run shared by the saves of big files: where each
// answer leads, a Save the file cannot take turned into a Save As, and a
// Cancel in the progress window that leaves the file and no new one.
#include "bigfile/bigsave.h"
#include "files/bigfilewriter.h"
#include "testfiles.h"
#include "testsupport.h"

#include <QApplication>
#include <QtTest>

#include <memory>
#include <sys/stat.h>

using namespace testsupport;

// askLeadsTo checks what the question decides, cancelRemovesTheNewFile what the run does with such
// a decision. Dialogs are answered by a list of steps prepared beforehand, because the calls under
// test return only after their windows are closed.
class TstBigSave : public QObject {
    Q_OBJECT
    TestFiles m_files;

private slots:
    // If this fails, Qt Test skips the remaining tests, so none of them works without its folder.
    void initTestCase() { QVERIFY(m_files.isValid()); }

    void askLeadsTo_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QStringList>("answers");   // "Save@name": the dialog's Save with that file
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("target");        // empty: the edited file
        QTest::addColumn<bool>("replacing");
        QTest::newRow("Save") << "" << QStringList{"Save"} << int(BigSave::WRITE) << "" << true;
        QTest::newRow("Drop") << "" << QStringList{"Drop"} << int(BigSave::DROP) << "" << false;
        QTest::newRow("Save As, another file")
            << "" << QStringList{"Save As ...", "Save@other.txt"} << int(BigSave::WRITE) << "other.txt" << false;
        // Choosing the link means choosing the edited file itself: the overwrite question needs a
        // Yes, and the result names the edited file, not the link, with replacing set.
        QTest::newRow("Save As, the file through a link")
            << "link" << QStringList{"Save As ...", "Save@link.txt", "Yes"} << int(BigSave::WRITE) << "" << true;
        QTest::newRow("Save As, no name") << "" << QStringList{"Save As ...", "Cancel"} << int(BigSave::STAY) << ""
                                          << false;
        // A refused Save does not end the question. It is put again, and the later answers in the
        // list belong to that second round.
        QTest::newRow("Save refused, then Save As")
            << "readonly" << QStringList{"Save", "Save As ...", "Save@other.txt"} << int(BigSave::WRITE)
            << "other.txt" << false;
        QTest::newRow("Save refused, then Cancel")
            << "readonly" << QStringList{"Save", "Cancel"} << int(BigSave::STAY) << "" << false;
        QTest::newRow("Save of a file changed on disk")
            << "changed" << QStringList{"Save", "Cancel"} << int(BigSave::STAY) << "" << false;
    }

    void askLeadsTo()
    {
        QFETCH(QString, setup);
        QFETCH(QStringList, answers);
        QFETCH(int, answer);
        QFETCH(QString, target);
        QFETCH(bool, replacing);
        const QString path = m_files.make("edited.txt", "the edited file\n");
        // The stamp has to be taken before the setup steps below; for "changed" it must describe
        // the file as it was before the other content was written.
        const BigFileWriter::Stamp opened = BigFileWriter::Stamp::ofPath(path);
        // The rows share one folder. A leftover other.txt would bring up an overwrite question
        // that has no answer in the list, and QFile::link fails if the name is taken.
        QFile::remove(m_files.path("other.txt"));
        QFile::remove(m_files.path("link.txt"));
        // Declared outside the branch so that it lives until the test ends and still holds while
        // the question runs. Root may write to a file whatever its mode says, so mode 0444 alone
        // would not make the Save fail.
        std::unique_ptr<PermissionsBind> permissions;
        if (setup == "readonly") {
            permissions.reset(new PermissionsBind);
            if (!permissions->bound())
                QSKIP("permissions cannot be made to bind root here");
            QVERIFY(::chmod(QFile::encodeName(path).constData(), 0444) == 0);
        }
        if (setup == "link")
            QVERIFY(QFile::link(path, m_files.path("link.txt")));
        if (setup == "changed")
            QVERIFY(writeBytes(path, "changed meanwhile\n"));

        QList<ModalAnswers::Step> steps;
        for (const QString& a : answers)
            steps << ModalAnswers::Step{a.section('@', 0, 0),
                                        a.contains('@') ? nameInFileDialog(m_files.path(a.section('@', 1))) : nullptr};
        ModalAnswers boxes(steps);
        const BigSave::Choice choice =
            BigSave::ask(nullptr, "Save the big file?", path, m_files.folder(), "All types(*.*)", opened);
        ::chmod(QFile::encodeName(path).constData(), 0644);
        // Checked before the result, because a dialog that never came explains a wrong answer
        // better than the answer itself, and the message lists the ones seen.
        QVERIFY2(boxes.allAnswered(), qPrintable(boxes.seenText()));
        QCOMPARE(int(choice.answer), answer);
        // Target and replacing are compared only when something is to be written; for Drop and
        // Stay the table's values for them are not used.
        if (answer == BigSave::WRITE) {
            QCOMPARE(choice.target, target.isEmpty() ? path : m_files.path(target));
            QCOMPARE(choice.replacing, replacing);
        }
    }

    // Cancel and its confirmation while the body writes: the new file is
    // removed, the old one stays.
    void cancelRemovesTheNewFile()
    {
        const QString path = m_files.make("cancel.txt", "the old content\n");
        const BigFileWriter::Stamp opened = BigFileWriter::Stamp::ofPath(path);
        // Filled by hand as a plain Save would leave it, so that no question comes up and both
        // prepared answers go to the progress window.
        BigSave::Choice choice;
        choice.answer = BigSave::WRITE;
        choice.target = path;
        choice.replacing = true;
        ModalAnswers boxes({{"Cancel"}, {"Yes"}});
        // Shows that the new file was really there during the run. Without it, the last check
        // would also pass if no such file had ever been made.
        bool sawNewFile = false;
        const BigSave::Result result = BigSave::run(
            nullptr, choice, path, opened, 1000, 0, [&](BigFileWriter& writer, const BigSave::Step& step, QString* error) {
                sawNewFile = QFileInfo::exists(writer.newFilePath());
                // Written and stepped until the progress window says stop.
                for (qint64 done = 0; done < 100000000; ++done) {
                    // Both a failed write and a step that says stop end the body with false; the
                    // result checked below tells that it was the Cancel.
                    if (!writer.write("x", 1, error) || !step(done % 1000))
                        return false;
                }
                return true;
            });
        QVERIFY2(boxes.allAnswered(), qPrintable(boxes.seenText()));
        QCOMPARE(int(result), int(BigSave::CANCELLED));
        QVERIFY(sawNewFile);
        // The target keeps its old content although the run was set to replace it: the body wrote
        // to the separate new file only.
        QCOMPARE(readBytes(path), QByteArray("the old content\n"));
        QVERIFY(!QFileInfo::exists(BigFileWriter::newFilePathFor(path)));
    }
};

QTEST_MAIN(TstBigSave)
#include "tst_bigsave.moc"
