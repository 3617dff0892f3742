// The entry operations of the directory compare on real trees, checked by a
// listing with digests of both trees and of a folder outside them: copies,
// overwrites, deletes and marks with their rows; nothing done through a link
// or a folder swapped for one after the listing; a file that appeared where
// the tree shows a placeholder kept by a batch; the listed roots used, not
// the edited fields; a full disk and a read-only target leaving everything
// as it was; the per-file question back after every batch; and Clear, reload,
// a run and closing refused while a batch holds the entries.
#include "app/filenamecodec.h"
#include "bytenametrees.h"
#include "dirfixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

using namespace dirfixture;
using namespace testsupport;

Q_DECLARE_METATYPE(Row)

namespace {

constexpr int F = DIR_ENTRY_FILE;
constexpr int D = DIR_ENTRY_FOLDER;
constexpr int P = DIR_ENTRY_PLACEHOLDER;

// The listing with the lines of some paths of one tree changed: a path's
// line replaced by the given one, or removed when that is null.
QStringList expectedListing(const QStringList& before, const QString& tree, const QMap<QString, QString>& changes)
{
    const int first = before.indexOf("--");
    const int second = before.lastIndexOf("--");
    QList<QStringList> sections{before.mid(0, first), before.mid(first + 1, second - first - 1), before.mid(second + 1)};
    QStringList& lines = sections[tree == "left" ? 0 : 1];
    for (auto it = changes.constBegin(); it != changes.constEnd(); ++it) {
        lines.erase(std::remove_if(lines.begin(), lines.end(),
                                   [&](const QString& l) { return l.startsWith(it.key() + " ") || l == it.key() + "/"; }),
                    lines.end());
        if (!it.value().isNull())
            lines << it.value();
    }
    lines.sort();
    return sections[0] + QStringList{"--"} + sections[1] + QStringList{"--"} + sections[2];
}

// The digest line a file would have under another relative path.
QString lineFor(const QString& file, const QString& as)
{
    const QStringList one = treeListing(QFileInfo(file).absolutePath()).filter(QRegularExpression("^" + QRegularExpression::escape(QFileInfo(file).fileName()) + " "));
    return as + one.first().mid(QFileInfo(file).fileName().size());
}

} // namespace

class TstCompareDirsOps : public QObject {
    Q_OBJECT

    std::unique_ptr<Trees> m_trees;
    QPointer<CompareDirs> m_window;

    CompareDirs* ranWindow(const QString& right = QString())
    {
        m_window = new CompareDirs(nullptr);
        m_window->resize(1100, 600);
        m_window->show();
        if (!run(m_window, m_trees->left, right.isEmpty() ? m_trees->right : right))
            qWarning("the run did not end");
        return m_window;
    }

    void select(CompareDirs* w, int side, const QStringList& paths)
    {
        tree(w, side)->clearSelection();
        for (const QString& path : paths)
            item(w, side, path)->setSelected(true);
    }

    // Whether a single overwrite asks before replacing: the batches must leave it so.
    bool asksBeforeReplace(CompareDirs* w)
    {
        ModalAnswer no("No");
        w->slot_copyFileToOther(0, "equal.txt", item(w, 0, "equal.txt"), false);
        return no.answered() && no.seenText().contains("is exist, if replace ?");
    }

private slots:
    void initTestCase()
    {
        FileNameCodec::install();
        VlxSetting::init();
    }
    void cleanupTestCase() { VlxSetting::close(); }

    void init()
    {
        m_trees = std::make_unique<Trees>();
        CompareDirs::s_compareMode = DIR_CMP_DEEP;
    }

    void cleanup()
    {
        delete m_window.data();
        m_trees.reset();
    }

    // A one-sided file copied across: its folders on disk, the placeholder
    // named, both rows black and equal, the copy's size and time left empty.
    void copyOneSided()
    {
        CompareDirs* w = ranWindow();
        const QStringList before = m_trees->listing();
        select(w, 1, {"rightdir/a.txt", "rightdir/b.txt", "rightdir"});
        ModalAnswer yes("Yes");
        w->slot_copyFileToOther(1, QString(), nullptr, true);
        QVERIFY(yes.seenText().contains("Copy Or Replace 3 item files ?"));
        QCOMPARE(w->statusBar()->currentMessage(), QString("copy 2 files, skip 1 files"));
        QCOMPARE(m_trees->listing(),
                 expectedListing(before, "left",
                                 {{"rightdir", "rightdir/"},
                                  {"rightdir/a.txt", lineFor(m_trees->right + "/rightdir/a.txt", "rightdir/a.txt")},
                                  {"rightdir/b.txt", lineFor(m_trees->right + "/rightdir/b.txt", "rightdir/b.txt")}}));
        QCOMPARE(rowOf(item(w, 0, "rightdir/a.txt")), (Row{P, "a.txt", 0, "black"}));
        QCOMPARE(rowOf(item(w, 0, "rightdir")).name, QString("rightdir"));
        QCOMPARE(rowOf(item(w, 1, "rightdir/a.txt")), (Row{F, "a.txt", 0, "black"}));
        QVERIFY(item(w, 0, "rightdir/a.txt")->text(1).isEmpty());
        // Its type stays a placeholder's: a multi-selection copy passes over it.
        select(w, 0, {"rightdir/a.txt"});
        ModalAnswer again("Yes");
        w->slot_copyFileToOther(0, QString(), nullptr, true);
        QCOMPARE(w->statusBar()->currentMessage(), QString("copy 0 files, skip 1 files"));
    }

    // Overwriting a different file: asked, the new content, both rows equal
    // with the size and time of the source.
    void overwrite()
    {
        CompareDirs* w = ranWindow();
        const QStringList before = m_trees->listing();
        {
            ModalAnswer no("No");
            w->slot_copyFileToOther(0, "diff.txt", item(w, 0, "diff.txt"), false);
            QVERIFY(no.seenText().contains(m_trees->right + "/diff.txt is exist, if replace ?"));
        }
        QCOMPARE(m_trees->listing(), before);
        QCOMPARE(rowOf(item(w, 0, "diff.txt")).status, 1);
        ModalAnswer yes("Yes");
        w->slot_copyFileToOther(0, "diff.txt", item(w, 0, "diff.txt"), false);
        QCOMPARE(readBytes(m_trees->right + "/diff.txt"), QByteArray("left\n"));
        QCOMPARE(m_trees->listing(),
                 expectedListing(before, "right", {{"diff.txt", lineFor(m_trees->left + "/diff.txt", "diff.txt")}}));
        QCOMPARE(rowOf(item(w, 1, "diff.txt")), (Row{F, "diff.txt", 0, "black"}));
        QCOMPARE(item(w, 1, "diff.txt")->text(1), item(w, 0, "diff.txt")->text(1));
        QCOMPARE(item(w, 1, "diff.txt")->text(2), item(w, 0, "diff.txt")->text(2));
        QCOMPARE(w->statusBar()->currentMessage(), QString("copy 1 files, skip 0 files"));
    }

    // Every different file below a folder, and the unique ones, by folder.
    void folderBatches()
    {
        CompareDirs* w = ranWindow();
        const QStringList before = m_trees->listing();
        {
            ModalAnswer yes("Yes");
            w->slot_coverDiffFilesWalkDirToOther(0, QString(), item(w, 0, "."));
            QVERIFY(yes.seenText().contains("Traverse subdirs"));
        }
        // The file named clash is a folder there: it stays, counted skipped.
        QCOMPARE(w->statusBar()->currentMessage(), QString("cover file finish, total cover 3 files, skip 1 files; "
                                                           "%1/clash is exist, skip ...").arg(m_trees->right));
        QCOMPARE(m_trees->listing(),
                 expectedListing(before, "right",
                                 {{"diff.txt", lineFor(m_trees->left + "/diff.txt", "diff.txt")},
                                  {"stamped.bin", lineFor(m_trees->left + "/stamped.bin", "stamped.bin")},
                                  {"d1/d2/d3/deep.txt", lineFor(m_trees->left + "/d1/d2/d3/deep.txt", "d1/d2/d3/deep.txt")}}));
        for (const char* path : {"diff.txt", "stamped.bin", "d1/d2/d3/deep.txt"})
            QCOMPARE(rowOf(item(w, 1, path)).status, 0);

        const QStringList middle = m_trees->listing();
        {
            ModalAnswer yes("Yes");
            w->slot_copyUniqueFilesToOther(1, QString(), item(w, 1, "rightdir"));
        }
        QCOMPARE(w->statusBar()->currentMessage(), QString("cover file finish, total cover 2 files"));
        QCOMPARE(m_trees->listing(),
                 expectedListing(middle, "left",
                                 {{"rightdir", "rightdir/"},
                                  {"rightdir/a.txt", lineFor(m_trees->right + "/rightdir/a.txt", "rightdir/a.txt")},
                                  {"rightdir/b.txt", lineFor(m_trees->right + "/rightdir/b.txt", "rightdir/b.txt")}}));
        // A folder without such files is still asked about.
        ModalAnswer yes("Yes");
        w->slot_coverDiffFilesToOther(0, QString(), item(w, 0, "rightdir"));
        QVERIFY(yes.answered());
        QCOMPARE(w->statusBar()->currentMessage(), QString("cover file finish, total cover 0 files"));
    }

    // Deleting: the row stays, struck out and deleted, its counterpart one-sided.
    void deletes()
    {
        CompareDirs* w = ranWindow();
        const QStringList before = m_trees->listing();
        {
            ModalAnswer yes("Yes");
            w->slot_deleteFile(1, "diff.txt", item(w, 1, "diff.txt"), false);
            QVERIFY(yes.seenText().contains("Do you want to delete file diff.txt ?"));
        }
        QCOMPARE(m_trees->listing(), expectedListing(before, "right", {{"diff.txt", QString()}}));
        QCOMPARE(rowOf(item(w, 1, "diff.txt")).status, int(ITEM_DELETED));
        QVERIFY(item(w, 1, "diff.txt")->font(2).strikeOut());
        QCOMPARE(rowOf(item(w, 0, "diff.txt")).status, int(ITEM_ONLY_HERE));
        QCOMPARE(w->statusBar()->currentMessage(), QString("del file %1 success!").arg(m_trees->right + "/diff.txt"));
        // Deleting it again warns that it is gone.
        select(w, 1, {"diff.txt"});
        ModalAnswers answers{{"Yes"}, {"OK"}};
        w->slot_deleteFile(1, QString(), nullptr, true);
        QVERIFY(answers.allAnswered());
        QVERIFY(answers.seenText().contains("diff.txt not exist, please check!"));
        // Copied back, the strike-out goes.
        {
            ModalAnswer no("No");
            w->slot_copyFileToOther(0, "diff.txt", item(w, 0, "diff.txt"), false);
            QVERIFY(!no.answered());
        }
        QVERIFY(!item(w, 1, "diff.txt")->font(0).strikeOut());
        QCOMPARE(rowOf(item(w, 1, "diff.txt")).status, 0);

        const QStringList middle = m_trees->listing();
        ModalAnswer yes("Yes");
        w->slot_deleteOnlyFileInThisSide(0, QString(), item(w, 0, "."));
        QCOMPARE(w->statusBar()->currentMessage(), QString("delete file finish, total del 1 files"));
        QCOMPARE(m_trees->listing(), expectedListing(middle, "left", {{"leftonly.txt", QString()}}));
    }

    // A file whose name is not UTF-8 is copied and deleted by its bytes:
    // its decoded twin beside it, the link named like it and what lies
    // outside stay as they were, and the messages show the bad byte.
    void namesByTheirBytes()
    {
        using bytenames::Trees;
        const Trees trees;
        m_window = new CompareDirs(nullptr);
        m_window->show();
        QVERIFY(run(m_window, Trees::read(trees.tree), Trees::read(trees.other)));
        CompareDirs* w = m_window;
        QList<QByteArray> expected = trees.snapshot();

        const QString b = Trees::read("b\xff.txt");
        {
            ModalAnswer yes("Yes");
            w->slot_copyFileToOther(0, b, item(w, 0, b), false);
            QVERIFY(yes.seenText().contains(Trees::read(trees.other) + "/b\\xFF.txt is exist, if replace ?"));
        }
        expected.replace(expected.indexOf("b\xff.txt: needle b-ff other\n"), "b\xff.txt: needle b-ff tree\n");
        QCOMPARE(trees.snapshot(), expected);
        QCOMPARE(rowOf(item(w, 1, b)), (Row{F, b, 0, "black"}));

        const QString a = Trees::read("a\xff.txt");
        {
            ModalAnswer yes("Yes");
            w->slot_deleteFile(0, a, item(w, 0, a), false);
            QVERIFY(yes.seenText().contains("Do you want to delete file a\\xFF.txt ?"));
        }
        QVERIFY(expected.removeOne("a\xff.txt: needle a-ff tree\n"));
        QCOMPARE(trees.snapshot(), expected);
        QCOMPARE(rowOf(item(w, 0, a)).status, int(ITEM_DELETED));
        QCOMPARE(w->statusBar()->currentMessage(), QString("del file %1/a\\xFF.txt success!").arg(Trees::read(trees.tree)));
    }

    void markAsEqual()
    {
        CompareDirs* w = ranWindow();
        select(w, 0, {"diff.txt", "d1", "clash/inner.txt"});
        w->slot_MarkAsEqual(0, QString(), nullptr);
        QCOMPARE(rowOf(item(w, 0, "diff.txt")), (Row{F, "diff.txt", 0, "black"}));
        QCOMPARE(rowOf(item(w, 1, "diff.txt")), (Row{F, "diff.txt", 0, "black"}));
        QCOMPARE(rowOf(item(w, 0, "d1")).status, 1);
        QCOMPARE(rowOf(item(w, 0, "clash/inner.txt")).status, 3);
    }

    // Nothing is done through the listed link, nor through a folder swapped
    // for a link after the listing: refused with a message, nothing written.
    void throughLinks_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("path");
        QTest::newRow("copy into the linked folder") << "copy" << "out/x.txt";
        QTest::newRow("copy the linked folder's files") << "unique" << "out";
        QTest::newRow("overwrite in a folder swapped for a link") << "overwrite" << "d1/d2/d3/deep.txt";
        QTest::newRow("delete in a folder swapped for a link") << "delete" << "d1/d2/d3/deep.txt";
        QTest::newRow("overwrite a file swapped for a link") << "overwrite" << "stamped.bin";
    }

    void throughLinks()
    {
        QFETCH(QString, operation);
        QFETCH(QString, path);
        CompareDirs* w = ranWindow();
        const QString elsewhere = m_trees->dir.filePath("elsewhere");
        makeFile(elsewhere + "/d2/d3/deep.txt", "somebody else's\n");
        makeFile(elsewhere + "/stamped.bin", "somebody else's\n");
        QVERIFY(QDir().rename(m_trees->right + "/d1", m_trees->dir.filePath("d1-away")));
        QVERIFY(QFile::link(elsewhere, m_trees->right + "/d1"));
        QVERIFY(QFile::remove(m_trees->right + "/stamped.bin"));
        QVERIFY(QFile::link(elsewhere + "/stamped.bin", m_trees->right + "/stamped.bin"));
        const QStringList before = m_trees->listing() + treeListing(elsewhere);

        ModalAnswers answers{{"Yes"}, {"Yes"}};
        if (operation == "copy")
            w->slot_copyFileToOther(0, path, item(w, 0, path), false);
        else if (operation == "unique")
            w->slot_copyUniqueFilesToOther(0, path, item(w, 0, path));
        else if (operation == "overwrite")
            w->slot_copyFileToOther(0, path, item(w, 0, path), false);
        else
            w->slot_deleteFile(1, path, item(w, 1, path), false);
        QCOMPARE(m_trees->listing() + treeListing(elsewhere), before);
        const QString message = w->statusBar()->currentMessage();
        QVERIFY2(message.endsWith("leads through a link, skip ..."), qPrintable(message));
        if (operation == "unique")
            QVERIFY(message.startsWith("cover file finish, total cover 0 files, skip 1 files; "));
        QVERIFY(rowOf(item(w, 0, path)).status != 0);
    }

    // A file made where the tree shows a placeholder after the listing: a
    // copy-unique batch keeps it and counts it skipped; a single copy asks.
    void appearedAfterListing()
    {
        CompareDirs* w = ranWindow();
        makeFile(m_trees->right + "/leftonly.txt", "made meanwhile\n");
        const QStringList before = m_trees->listing();
        {
            ModalAnswer yes("Yes");
            w->slot_copyUniqueFilesToOther(0, QString(), item(w, 0, "."));
        }
        QCOMPARE(w->statusBar()->currentMessage(), QString("cover file finish, total cover 0 files, skip 1 files; "
                                                           "%1/leftonly.txt is exist, skip ...").arg(m_trees->right));
        QCOMPARE(m_trees->listing(), before);
        QCOMPARE(rowOf(item(w, 1, "leftonly.txt")), (Row{P, "", 3, ""}));
        ModalAnswer no("No");
        w->slot_copyFileToOther(0, "leftonly.txt", item(w, 0, "leftonly.txt"), false);
        QVERIFY(no.seenText().contains("leftonly.txt is exist, if replace ?"));
        QCOMPARE(m_trees->listing(), before);
    }

    // The listed roots hold, whatever the fields show now.
    void editedFieldIgnored()
    {
        CompareDirs* w = ranWindow();
        const QString decoy = m_trees->dir.filePath("decoy");
        QVERIFY(QDir().mkpath(decoy));
        w->findChild<QLineEdit*>("rightPath")->setText(decoy);
        w->findChild<QLineEdit*>("leftPath")->setText("/");
        ModalAnswer yes("Yes");
        w->slot_copyFileToOther(0, "diff.txt", item(w, 0, "diff.txt"), false);
        QCOMPARE(readBytes(m_trees->right + "/diff.txt"), QByteArray("left\n"));
        QVERIFY(folderEntries(decoy).isEmpty());
        w->slot_itemLeftClick(item(w, 0, "diff.txt"), 0);
        QCOMPARE(w->getRelativePath(1, m_trees->right + "/d1/d2"), QString("d1/d2"));
        QCOMPARE(w->getRelativePath(1, decoy + "/d1"), QString());
    }

    // A read-only target and a full disk: the failure named, no row changed,
    // every byte where it was, no partial file.
    void failedCopies_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("read-only target") << "readonly";
        QTest::newRow("full disk") << "tmpfs";
    }

    void failedCopies()
    {
        QFETCH(QString, fault);
        std::unique_ptr<TinyTmpfs> disk;
        QString right = m_trees->right;
        if (fault == "tmpfs") {
            disk = std::make_unique<TinyTmpfs>(m_trees->dir.filePath("tiny"), 64);
            if (disk->path().isEmpty())
                QSKIP("no tmpfs can be mounted here; the engine test covers a file-size limit");
            right = disk->path();
            makeFile(right + "/diff.txt", "small old target\n");
            makeFile(m_trees->left + "/diff.txt", QByteArray(200 * 1024, 'd'));
            makeFile(m_trees->left + "/big.txt", QByteArray(200 * 1024, 'b'));
        } else {
            QVERIFY(QFile::setPermissions(right + "/diff.txt", QFileDevice::ReadOwner | QFileDevice::ReadUser));
        }
        CompareDirs* w = ranWindow(right);
        const QStringList before = treeListing(m_trees->left) + treeListing(right);
        const Row leftRow = rowOf(item(w, 0, "diff.txt"));
        const Row rightRow = rowOf(item(w, 1, "diff.txt"));
        {
            ModalAnswer yes("Yes");
            w->slot_copyFileToOther(0, "diff.txt", item(w, 0, "diff.txt"), false);
        }
        QCOMPARE(w->statusBar()->currentMessage(),
                 QString("copy file %1 failed, please check file auth !").arg(m_trees->left + "/diff.txt"));
        QCOMPARE(treeListing(m_trees->left) + treeListing(right), before);
        QCOMPARE(rowOf(item(w, 0, "diff.txt")), leftRow);
        QCOMPARE(rowOf(item(w, 1, "diff.txt")), rightRow);
        if (fault == "tmpfs") {
            w->slot_copyFileToOther(0, "big.txt", item(w, 0, "big.txt"), false);
            QCOMPARE(treeListing(right), before.mid(treeListing(m_trees->left).size()));
            QCOMPARE(rowOf(item(w, 1, "big.txt")).status, 3);
        }
        QFile::setPermissions(m_trees->right + "/diff.txt", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    // However a batch ends, single operations ask before replacing again.
    void questionsBackAfterBatches_data()
    {
        QTest::addColumn<QString>("batch");
        QTest::newRow("batch declined") << "declined";
        QTest::newRow("selection copied") << "selection";
        QTest::newRow("folder batch with a failure") << "failure";
        QTest::newRow("batch refused at a link") << "link";
        QTest::newRow("one-sided files deleted") << "delete";
    }

    void questionsBackAfterBatches()
    {
        QFETCH(QString, batch);
        CompareDirs* w = ranWindow();
        QVERIFY(asksBeforeReplace(w));
        if (batch == "declined") {
            ModalAnswer no("No");
            w->slot_coverDiffFilesToOther(0, QString(), item(w, 0, "."));
        } else if (batch == "selection") {
            select(w, 0, {"diff.txt", "spaces.txt"});
            ModalAnswer yes("Yes");
            w->slot_copyFileToOther(0, QString(), nullptr, true);
        } else if (batch == "failure") {
            QVERIFY(QFile::setPermissions(m_trees->right + "/diff.txt", QFileDevice::ReadOwner | QFileDevice::ReadUser));
            ModalAnswer yes("Yes");
            w->slot_coverDiffFilesToOther(0, QString(), item(w, 0, "."));
            QFile::setPermissions(m_trees->right + "/diff.txt", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        } else if (batch == "link") {
            ModalAnswer yes("Yes");
            w->slot_copyUniqueFilesWalkDirToOther(0, QString(), item(w, 0, "out"));
        } else {
            ModalAnswer yes("Yes");
            w->slot_deleteOnlyFileInThisSide(0, QString(), item(w, 0, "."));
        }
        QVERIFY(asksBeforeReplace(w));
    }

    // While a batch holds the entries, Clear, reload, a run and a close are
    // refused; afterwards they work.
    void refusedDuringBatch()
    {
        CompareDirs* w = ranWindow();
        QStringList seen;
        // Tried as the batch reports its first copy, while it holds the entries.
        connect(w->statusBar(), &QStatusBar::messageChanged, w, [&](const QString& message) {
            if (!seen.isEmpty() || !message.startsWith("copy file "))
                return;
            seen << QString();
            w->slot_clearBt();
            seen << w->statusBar()->currentMessage();
            w->slot_reloadBt();
            seen << w->statusBar()->currentMessage();
            w->cmpFileTree();
            seen << w->statusBar()->currentMessage();
            QVERIFY(!w->close());
            seen << w->statusBar()->currentMessage();
        });
        select(w, 0, {"diff.txt", "spaces.txt", "stamped.bin"});
        ModalAnswer yes("Yes");
        w->slot_copyFileToOther(0, QString(), nullptr, true);
        const QString busy = "now busy, please try later ...";
        QCOMPARE(seen, (QStringList{QString(), busy, busy, busy, busy}));
        QVERIFY(w->isVisible());
        QVERIFY(item(w, 0, "diff.txt"));
        QCOMPARE(w->statusBar()->currentMessage(), QString("copy 3 files, skip 0 files"));
        w->slot_clearBt();
        QVERIFY(!item(w, 0, "diff.txt"));
    }
};

QTEST_MAIN(TstCompareDirsOps)
#include "tst_comparedirsops.moc"
