// Replace In File of the Dir Find tab: files written beside Python on their
// decoded text, and the faults that must leave a file as it was (a read-only
// file, a link out of the tree, a file changed just before its save, a binary
// file, invalid bytes, a file edited in a tab or open in a view of its own,
// a full disk, a search that fails), each named in the report; no swap file
// stays behind.
#include "bytenametrees.h"
#include "findfixture.h"
#include "sampletexts.h"
#include "testfiles.h"

#include "bigfile/superbigtextedit.h"

#include <QDateTime>
#include <QDirIterator>
#include <QMessageBox>
#include <QRandomGenerator>

using namespace testsupport;

namespace {

const QString kFind = QStringLiteral("needle");
const QString kReplacement = QString::fromUtf8(u8"haystack¿");

// Python's replacement of the decoded text, encoded back the same way.
QByteArray pythonReplaced(const QByteArray& bytes, const char* encoding, TestFiles& files)
{
    const QString in = files.make("python-in", bytes);
    const QString out = files.path("python-out");
    const QString program = QStringLiteral(
        "import sys\n"
        "text = open(sys.argv[1], 'rb').read().decode(sys.argv[3])\n"
        "open(sys.argv[2], 'wb').write(text.replace(sys.argv[4], sys.argv[5]).encode(sys.argv[3]))\n");
    if (run("python3", {"-c", program, in, out, encoding, kFind, kReplacement}) != 0)
        return QByteArray();
    return readBytes(out);
}

QStringList swapFiles(const QString& folder)
{
    QStringList found;
    QDirIterator it(folder, {"*.swp"}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next();
    return found;
}

bool anySuperBigWindow()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<SuperBigTextEdit*>(top))
            return true;
    return false;
}

} // namespace

class TstDirReplace : public QObject {
    Q_OBJECT
    HeldSettings m_settings;
    TestFiles m_files;
    MwVellox* m_window = nullptr;
    FindWin* m_win = nullptr;

    // Runs Replace In File over folder and answers its question; the report's
    // lines, one per file written or left alone.
    QStringList replaceIn(const QString& folder, const QString& find = kFind)
    {
        box(m_win, "destFindDir")->setCurrentText(folder);
        box(m_win, "dirFindWhat")->setCurrentText(find);
        box(m_win, "dirReplaceWhat")->setCurrentText(kReplacement);
        ModalAnswer yes("Yes [Replace]");
        click(m_win, "dirReplaceAll");
        if (!yes.answered())
            return {"no question"};
        auto* report = m_win->findChild<QMessageBox*>("replaceReport");
        if (!report)
            return {"no report"};
        const QStringList lines = report->detailedText().split('\n', Qt::SkipEmptyParts);
        report->close();
        return lines;
    }

private slots:
    void initTestCase()
    {
        startFindTests();
        turnSessionRestoreOff();
        m_window = makeWindow(true);
        m_win = findWindowOf(m_window, DIR_FIND_TAB);
        check(m_win, "skipFileMaxSize", false);
    }

    void cleanupTestCase()
    {
        deleteWindows();
        VlxSetting::close();
    }

    void faults()
    {
        if (isRoot() && !PermissionsBind().bound())
            QSKIP("permissions cannot be made to bind root here");
        const QString folder = m_files.path("tree");
        QDir().mkpath(folder);
        // Written: UTF-8, UTF-8 with a mark and CR LF, UTF-16 with a mark, GB18030.
        struct Written {
            const char* name;
            QByteArray bytes;
            const char* encoding;
        };
        const QList<Written> written{
            {"plain.txt", "one needle\ntwo needles\nno\n", "utf-8"},
            {"bom.txt", "\xEF\xBB\xBF" "needle\r\n" + QByteArray(kSimplifiedChinese) + "needle\r\n", "utf-8-sig"},
            {"wide.txt", iconv(QByteArray(kJapanese) + "needle\n", "UTF-8", "UTF-16"), "utf-16"},
            {"gbk.txt", iconv(QByteArray(kSimplifiedChinese) + "needle\n", "UTF-8", "GB18030"), "gb18030"},
        };
        for (const Written& w : written)
            m_files.make(QString("tree/%1").arg(w.name), w.bytes);

        // Left alone, each for its reason.
        QByteArray binary(64 * 1024, 0);
        QRandomGenerator rnd(11);
        for (char& c : binary)
            c = char(rnd.bounded(256));
        QMap<QString, QByteArray> alone{
            {"binary.txt", binary + "needle\n"},
            {"invalid.txt", QByteArray(kSimplifiedChinese) + "needle \xE4\xB8 broken\n"},
            {"readonly.txt", "needle, read only\n"},
            {"changed.txt", "needle, changed before its save\n"},
            {"intab.txt", "needle, edited in a tab\n"},
            {"nomatch.txt", "nothing to replace\n"},
        };
        for (auto it = alone.cbegin(); it != alone.cend(); ++it)
            m_files.make("tree/" + it.key(), it.value());
        const QString outside = m_files.make("outside.txt", "needle outside the tree\n");
        QVERIFY(QFile::link(outside, folder + "/link.txt"));
        const QDateTime old = QDateTime::fromSecsSinceEpoch(1000000000);
        {
            QFile noMatch(folder + "/nomatch.txt");
            QVERIFY(noMatch.open(QIODevice::ReadWrite) && noMatch.setFileTime(old, QFileDevice::FileModificationTime));
        }

        // Edited in a tab and not saved.
        QVERIFY(m_window->openFile(folder + "/intab.txt", -1, -1, -1));
        auto* tab = currentView(m_window);
        QVERIFY(tab);
        tab->append("more\n");
        QTRY_VERIFY(getTextChangeProperty(tab));

        // Changed by someone else just before it is saved: a slot that runs
        // before the main window's.
        QObject::disconnect(m_win, &FindWin::sign_replaceSaveFile, m_window, &MwVellox::slot_saveFile);
        const QByteArray changedMeanwhile = "changed by another program\n";
        connect(m_win, &FindWin::sign_replaceSaveFile, this,
                [&](QString path, ScintillaEditView*, ReplaceSave*) {
                    if (path.endsWith("changed.txt"))
                        writeBytes(path, changedMeanwhile);
                },
                Qt::DirectConnection);
        connect(m_win, &FindWin::sign_replaceSaveFile, m_window, &MwVellox::slot_saveFile, Qt::DirectConnection);
        alone["changed.txt"] = changedMeanwhile;
        alone["intab.txt"] = readBytes(folder + "/intab.txt");

        QStringList report;
        {
            PermissionsBind permissions;
            QVERIFY(QFile::setPermissions(folder + "/readonly.txt", QFile::ReadOwner));
            report = replaceIn(folder);
            QFile::setPermissions(folder + "/readonly.txt", QFile::ReadOwner | QFile::WriteOwner);
        }
        disconnect(m_win, &FindWin::sign_replaceSaveFile, this, nullptr);

        for (const Written& w : written) {
            const QString path = folder + "/" + w.name;
            QCOMPARE(readBytes(path), pythonReplaced(w.bytes, w.encoding, m_files));
            QVERIFY2(report.filter(path).filter("written").size() == 1, qPrintable(w.name));
        }
        for (auto it = alone.cbegin(); it != alone.cend(); ++it) {
            const QString path = folder + "/" + it.key();
            QCOMPARE(readBytes(path), it.value());
            if (it.key() != "nomatch.txt")
                QVERIFY2(report.filter(path).size() == 1, qPrintable(report.join('\n')));
        }
        QCOMPARE(QFileInfo(folder + "/nomatch.txt").lastModified(), old);
        QCOMPARE(readBytes(outside), QByteArray("needle outside the tree\n"));
        QVERIFY(report.filter("changed.txt").first().contains("changed on disk since it was read"));
        QVERIFY(report.filter("intab.txt").first().contains("unsaved edits"));
        QVERIFY(report.filter("readonly.txt").first().contains("not writable"));
        QCOMPARE(swapFiles(m_files.folder()), QStringList());
        QVERIFY(dialogMessage(m_win).startsWith(
            QString("replace finished, walk 10 files, total %1 replace.").arg(2 + 2 + 1 + 1)));
    }

    // The disk fills at the second file: it and every later one stay as they
    // were, the first is written, the report names the failure.
    void fullDisk()
    {
        const QString folder = m_files.path("disk");
        QDir().mkpath(folder);
        TinyTmpfs disk(folder, 512);
        if (disk.path().isEmpty())
            QSKIP("no tmpfs can be mounted here");
        QByteArray big;
        while (big.size() < 150 * 1024)
            big += "needle\n";
        const QByteArray small = "a needle\n";
        m_files.make("disk/a.txt", small);
        m_files.make("disk/b.txt", big);
        m_files.make("disk/c.txt", small);
        // Skipped for its extension; it only takes room.
        m_files.make("disk/filler.exe", QByteArray(200 * 1024, 'f'));
        const QStringList report = replaceIn(folder);
        QCOMPARE(readBytes(folder + "/a.txt"), pythonReplaced(small, "utf-8", m_files));
        QCOMPARE(readBytes(folder + "/b.txt"), big);
        QCOMPARE(readBytes(folder + "/c.txt"), small);
        QVERIFY2(report.filter("b.txt").filter("not written").size() == 1, qPrintable(report.join('\n')));
        QVERIFY(report.filter("c.txt").isEmpty());
        QCOMPARE(swapFiles(folder), QStringList());
    }

    // A file open in a view that keeps its own copy or reads the file as it
    // goes, or edited in another window, is left alone and named.
    void heldByOpenDocuments_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("reason");
        QTest::newRow("quick text") << "quick" << "it is open as quick text";
        QTest::newRow("blocks") << "blocks" << "it is open as a big text in blocks";
        QTest::newRow("hex") << "hex" << "it is open in the hex view";
        QTest::newRow("super big") << "superbig" << "it is open in a super big text window";
        QTest::newRow("edited in another window") << "edited" << "it has unsaved edits in the editor";
    }

    void heldByOpenDocuments()
    {
        QFETCH(QString, how);
        QFETCH(QString, reason);
        const QString folder = m_files.path("held-" + how);
        QDir().mkpath(folder);
        const QByteArray bytes = "a needle held open\n";
        const QString path = m_files.make(QString("held-%1/held.txt").arg(how), bytes);
        std::unique_ptr<MwVellox> other(makeWindow(true));
        bool opened = false;
        if (how == "quick")
            opened = other->openTextWithSelf(path, CODE_DETECT, -1);
        else if (how == "blocks")
            opened = other->openBigTextRwFile(path, false);
        else if (how == "hex")
            opened = other->openHexFile(path);
        else if (how == "superbig")
            opened = other->openSuperBigTextRwFile(path);
        else if ((opened = other->openFile(path, -1, -1, -1)))
            currentView(other.get())->append("more\n");
        QVERIFY(opened);
        const QStringList report = replaceIn(folder);
        QCOMPARE(readBytes(path), bytes);
        QVERIFY2(report.filter(path).filter(reason).size() == 1, qPrintable(report.join('\n')));
        // Closed as a user closes them, so that their records go too.
        if (how != "edited" && how != "superbig")
            other->slot_tabClose(0);
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<SuperBigTextEdit*>(top))
                window->deleteLater();
        QTRY_VERIFY(!anySuperBigWindow());
    }

    // A file where the search reaches the engine's limit is not written and
    // is named; the others are replaced as usual.
    void searchLimitLeavesTheFile()
    {
        QDir().mkpath(m_files.path("limit"));
        const QByteArray runaway = QByteArray(40, 'a') + "!\n";
        const QString stuck = m_files.make("limit/runaway.txt", runaway);
        const QString fine = m_files.make("limit/fine.txt", "aaa\n");
        check(m_win, "dirFindModeRegularBt");
        const QStringList report = replaceIn(m_files.path("limit"), "(a+)+$");
        check(m_win, "dirFindModeNormalBox");
        QCOMPARE(readBytes(stuck), runaway);
        QVERIFY2(report.filter(stuck).filter("the search failed").size() == 1, qPrintable(report.join('\n')));
        QCOMPARE(readBytes(fine), (kReplacement + "\n").toUtf8());
    }

    // Names that are not UTF-8 are walked, replaced and reported by their
    // bytes; the links named as their decoded twins and what lies outside
    // stay as they were.
    void namesByTheirBytes()
    {
        using bytenames::Trees;
        const Trees trees;
        QList<QByteArray> expected = trees.snapshot();
        QStringList report = replaceIn(Trees::read(trees.tree));
        for (int i = 0; expected[i] != "--"; ++i)
            expected[i].replace(": needle", ": " + kReplacement.toUtf8());
        QCOMPARE(trees.snapshot(), expected);
        QStringList written;
        for (const QByteArray& file : bytenames::files())
            written << QString("written: %1: 1 replaced").arg(FileNameCodec::shown(Trees::read(trees.tree + "/" + file)));
        written.sort();
        report.sort();
        QCOMPARE(report, written);
        QVERIFY(report.contains(QString("written: %1/bad\\xFF/inner.txt: 1 replaced").arg(Trees::read(trees.tree))));
    }

    // "No [Drop]" changes nothing and adds nothing to any history.
    void dropChangesNothing()
    {
        QDir().mkpath(m_files.path("drop"));
        const QString path = m_files.make("drop/x.txt", "needle\n");
        box(m_win, "destFindDir")->setCurrentText(QFileInfo(path).absolutePath());
        box(m_win, "dirFindWhat")->setCurrentText(kFind);
        box(m_win, "dirReplaceWhat")->setCurrentText("something new");
        const QStringList replaceHistory = FindWin::s_replaceHistroy;
        ModalAnswer no("No [Drop]");
        click(m_win, "dirReplaceAll");
        QVERIFY(no.answered());
        QCOMPARE(readBytes(path), QByteArray("needle\n"));
        QCOMPARE(FindWin::s_replaceHistroy, replaceHistory);
    }
};

QTEST_MAIN(TstDirReplace)
#include "tst_dirreplace.moc"
