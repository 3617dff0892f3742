// The session: written when the main window closes and restored in a new
// window as lazily loaded tabs; older and odd entries of the list; the
// backups after an abnormal exit; documents whose unsaved text cannot be kept.
#include "app/settingkeys.h"
#include "app/vlxsetting.h"
#include "editor/docproperties.h"
#include "editor/scintillaeditview.h"
#include "files/tempfolder.h"
#include "qscilexerext.h"
#include "testfiles.h"
#include "testsupport.h"
#include "testwindows.h"
#include "urlcatcher.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QtTest>
#include <memory>
#include <sys/stat.h>

using namespace testsupport;

namespace {

constexpr int kCppId = 2;
constexpr int kPlainId = 96;

QMap<QString, QString> readList()
{
    std::unique_ptr<QSettings> list(getTempIniQSetting());
    QMap<QString, QString> entries;
    for (const QString& key : list->childKeys())
        entries.insert(key, list->value(key).toString());
    return entries;
}

void writeList(const QMap<QString, QString>& entries)
{
    std::unique_ptr<QSettings> list(getTempIniQSetting());
    list->clear();
    for (auto it = entries.begin(); it != entries.end(); ++it)
        list->setValue(it.key(), it.value());
}

bool makeTempFolder()
{
    return QDir().mkpath(getGlboalTempSaveDir());
}

QString tempFile(const QString& name)
{
    return getGlboalTempSaveDir() + "/" + name;
}

long firstDocLine(ScintillaEditView* view)
{
    return long(view->execute(QsciScintillaBase::SCI_DOCLINEFROMVISIBLE,
                              static_cast<unsigned long>(view->execute(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE))));
}

long caret(ScintillaEditView* view)
{
    return long(view->execute(QsciScintillaBase::SCI_GETCURRENTPOS));
}

} // namespace

class TstSession : public QObject {
    Q_OBJECT

    HeldSettings m_settings;
    TestFiles m_files;

private slots:
    void initTestCase()
    {
        VlxSetting::updataKeyValueFromNumSets(RESTORE_KEY, 1);
        VlxSetting::updataKeyValueFromNumSets(AUTOSAVE_KEY, 0);
        QVERIFY(m_files.isValid());
        QDir::setCurrent(m_files.folder());
    }

    void init()
    {
        VlxSetting::updataKeyValueFromNumSets(STATUS_KEY, 1);
        QDir(getGlboalTempSaveDir()).removeRecursively();
    }

    void cleanup() { deleteWindows(); }

    // Files, a modified file and an unsaved untitled text come back in a new
    // window in their order, the current tab loaded at once, every other one
    // when it is first shown, with its first line and caret; the unsaved texts
    // come back exactly and survive a second session unchanged.
    void roundTrip()
    {
        QByteArray plainBytes;
        for (int i = 0; i < 300; ++i)
            plainBytes += QByteArray("line ") + QByteArray::number(i) + " of the plain file\n";
        const QString plain = m_files.make("plain.txt", plainBytes);
        const QByteArray editedOld = QString::fromUtf8("Überschrift: Größe, Maße, Äpfel — 中文字符与标点。\r\n").toUtf8();
        const QString edited = m_files.make("Edited Notes.txt", editedOld);
        const QString editedText = QString::fromUtf8("größer ≥ 5 — 中文\r\nzweite\r\n\r\n");
        const QString untitledText = QString::fromUtf8("Ünïcødé 行一\r\n\tzwei 😀\r\nno end");

        MwVellox* window = makeWindow(true);
        QVERIFY(window->openFile(plain, -1, -1, -1));
        QVERIFY(window->openFile(edited, -1, -1, -1));
        window->slot_actionNewFile_toggle(false);
        window->slot_actionNewFile_toggle(false); // stays unchanged: not kept
        DraggableTabWidget* tabs = tabsOf(window);
        QCOMPARE(tabs->count(), 4);
        viewAt(window, 1)->setText(editedText);
        viewAt(window, 2)->setText(untitledText);
        QVERIFY(getTextChangeProperty(viewAt(window, 1)));
        QVERIFY(getTextChangeProperty(viewAt(window, 2)));
        const QString untitledName = getFilePathProperty(viewAt(window, 2));

        tabs->setCurrentIndex(0);
        ScintillaEditView* first = viewAt(window, 0);
        const long savedPos = long(first->execute(QsciScintillaBase::SCI_POSITIONFROMLINE, 50)) + 3;
        first->execute(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(savedPos));
        first->execute(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, 40);
        const long savedLine = firstDocLine(first);
        QVERIFY(savedLine > 0);
        tabs->setCurrentIndex(1);

        QVERIFY(window->close());
        QMap<QString, QString> entries = readList();
        QCOMPARE(entries.keys(), (QStringList{"0", "1", "2"}));
        QStringList fields = entries["0"].split('|');
        QCOMPARE(fields.size(), 5);
        QCOMPARE(fields[0], plain);
        QCOMPARE(fields[1].toLong(), savedLine);
        QCOMPARE(fields[2].toLong(), savedPos);
        QCOMPARE(fields[4], QString("6"));
        QVERIFY(entries["1"].startsWith(edited + "|") && entries["1"].endsWith("|a"));
        QVERIFY(entries["2"].startsWith(untitledName + "|"));
        QCOMPARE(VlxSetting::getKeyValueFromNumSets(LATI_KEY), 1);
        QCOMPARE(VlxSetting::getKeyValueFromNumSets(STATUS_KEY), 1);
        QCOMPARE(readBytes(edited), editedOld);
        QCOMPARE(readBytes(tempFile(getDirtyTempFileName(edited, 0))), editedText.toUtf8());
        const QString untitledCopy = tempFile(getDirtyTempFileName(untitledName, 0));
        const QByteArray untitledBytes = readBytes(untitledCopy);
        QVERIFY(!untitledBytes.isEmpty());
        QCOMPARE(QFileInfo(untitledCopy).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());

        MwVellox* next = makeWindow(true);
        QCOMPARE(next->asyncRestoreLastFiles(), 3);
        QCOMPARE(VlxSetting::getKeyValueFromNumSets(STATUS_KEY), 0);
        tabs = tabsOf(next);
        QCOMPARE(tabs->tabText(0), QString("plain.txt"));
        QCOMPARE(tabs->tabText(1), QString("Edited Notes.txt"));
        QCOMPARE(tabs->tabText(2), untitledName);
        QCOMPARE(tabs->currentIndex(), 1);
        QCOMPARE(viewAt(next, 1)->text(), editedText);
        // The window follows the restored current tab: nothing there to redo.
        QCOMPARE(toolButton(next, "Redo")->isEnabled(), viewAt(next, 1)->isRedoAvailable());
        QVERIFY(!toolButton(next, "Redo")->isEnabled());
        QVERIFY(getTextChangeProperty(viewAt(next, 1)));
        for (int i : {0, 2}) {
            QCOMPARE(getLazyLoadProperty(viewAt(next, i)), 1);
            QCOMPARE(viewAt(next, i)->length(), 0);
        }

        tabs->setCurrentIndex(0);
        first = viewAt(next, 0);
        QCOMPARE(getLazyLoadProperty(first), 0);
        QCOMPARE(first->text().toUtf8(), plainBytes);
        QCOMPARE(firstDocLine(first), savedLine);
        QCOMPARE(caret(first), savedPos);
        QVERIFY(!getTextChangeProperty(first));
        // Shown again later, it is not loaded again: an edit stays.
        first->insertAt(QString("edit "), 0, 0);
        tabs->setCurrentIndex(1);
        tabs->setCurrentIndex(0);
        QVERIFY(first->text().startsWith("edit line 0"));

        tabs->setCurrentIndex(2);
        ScintillaEditView* untitled = viewAt(next, 2);
        QCOMPARE(untitled->text(), untitledText);
        QVERIFY(getTextChangeProperty(untitled));
        QVERIFY(getFileNewIndexProperty(untitled) >= 0);

        // A second session writes the untitled text byte for byte as before.
        first->setText(QString::fromUtf8(plainBytes));
        setTextChangeProperty(first, false);
        QVERIFY(next->close());
        QCOMPARE(readBytes(untitledCopy), untitledBytes);
        QCOMPARE(readBytes(tempFile(getDirtyTempFileName(edited, 0))), editedText.toUtf8());
    }

    // A modified file in an encoding detection cannot tell (bytes that pass
    // for garbled UTF-8) comes back in that encoding, also after a session in
    // which it was never shown; its save then writes the same bytes.
    void changedFileKeepsItsEncoding()
    {
        const QByteArray original("caf\xe9 na\xefve r\xe9sum\xe9\n");
        const QString path = m_files.make("latin.txt", original);
        const QString edited = QString::fromUtf8("Y") + QString::fromLatin1("caf\xe9 na") + QChar(0x010F)
                               + QString::fromLatin1("ve r\xe9sum\xe9\n");
        MwVellox* window = makeWindow(true);
        QVERIFY(window->openFile(path, -1, -1, -1, WINDOWS_1250));
        ScintillaEditView* view = viewAt(window, 0);
        QCOMPARE(int(getCodeTypeProperty(view)), int(WINDOWS_1250));
        view->insertAt(QString("Y"), 0, 0);
        QCOMPARE(view->text(), edited);
        QVERIFY(window->close());

        for (bool shown : {false, true}) {
            // An untitled tab stays current: the first restored window
            // closes with the file's tab never shown.
            window = makeWindow(true);
            window->slot_actionNewFile_toggle(false);
            QCOMPARE(window->asyncRestoreLastFiles(), 1);
            if (!shown) {
                QVERIFY(window->close());
                continue;
            }
            tabsOf(window)->setCurrentIndex(1);
            view = viewAt(window, 1);
            QCOMPARE(view->text(), edited);
            QCOMPARE(int(getCodeTypeProperty(view)), int(WINDOWS_1250));
            QVERIFY(getTextChangeProperty(view));
            QVERIFY(window->saveFile(path, view, true, true));
            QCOMPARE(readBytes(path), "Y" + original);
        }
    }

    // Paths whose old copy names were shared (case, blank against '-') and a
    // path holding "|": each document comes back with its own unsaved text in
    // its own path.
    void namesThatOnceCollided()
    {
        const QStringList names = {"Notes.txt", "notes.txt", "a b.txt", "a-b.txt", "p|q.txt"};
        MwVellox* window = makeWindow(true);
        QStringList paths;
        for (const QString& name : names) {
            paths << m_files.make(name, "on disk\n");
            QVERIFY(window->openFile(paths.last(), -1, -1, -1));
            viewAt(window, tabsOf(window)->count() - 1)->setText("unsaved text of " + name + "\n");
        }
        QVERIFY(window->close());

        MwVellox* next = makeWindow(true);
        QCOMPARE(next->asyncRestoreLastFiles(), names.size());
        for (int i = 0; i < names.size(); ++i) {
            tabsOf(next)->setCurrentIndex(i);
            QCOMPARE(getFilePathProperty(viewAt(next, i)), paths[i]);
            QCOMPARE(viewAt(next, i)->text(), "unsaved text of " + names[i] + "\n");
            QVERIFY(getTextChangeProperty(viewAt(next, i)));
            QCOMPARE(readBytes(paths[i]), QByteArray("on disk\n"));
        }
    }

    // A copy left by a list of an older version under the name it gave is
    // still found; the next session moves it to the new name.
    void formerCopyNameRestores()
    {
        const QString file = m_files.make("Former.txt", "on disk\n");
        QVERIFY(makeTempFolder());
        QVERIFY(writeBytes(tempFile(getFormerDirtyTempFileName(file, 0)), "kept by an older version\n"));
        writeList({{"0", m_files.make("first.txt", "first\n") + "|0|0|96|6"}, {"1", file + "|0|0|96|a"}});
        VlxSetting::updataKeyValueFromNumSets(LATI_KEY, 0);
        MwVellox* window = makeWindow(true);
        QCOMPARE(window->asyncRestoreLastFiles(), 2);
        QVERIFY(window->close());
        QCOMPARE(readBytes(tempFile(getDirtyTempFileName(file, 0))), QByteArray("kept by an older version\n"));

        MwVellox* next = makeWindow(true);
        QCOMPARE(next->asyncRestoreLastFiles(), 2);
        tabsOf(next)->setCurrentIndex(1);
        QCOMPARE(viewAt(next, 1)->text(), QString("kept by an older version\n"));
    }

    // "Clear History" runs the age clean-up; the copy of a tab that was
    // restored and never shown is older than 21 days and must stay.
    void oldCopyInUseSurvivesClearHistory()
    {
        const QString file = m_files.make("old-copy.txt", "on disk\n");
        const QString copy = tempFile(getDirtyTempFileName(file, 0));
        QVERIFY(makeTempFolder());
        QVERIFY(writeBytes(copy, "unsaved a month ago\n"));
        {
            QFile handle(copy);
            QVERIFY(handle.open(QIODevice::ReadWrite));
            QVERIFY(handle.setFileTime(QDateTime::currentDateTime().addDays(-30), QFileDevice::FileModificationTime));
        }
        // The file is older still, so the copy wins when the tab loads.
        {
            QFile handle(file);
            QVERIFY(handle.open(QIODevice::ReadWrite));
            QVERIFY(handle.setFileTime(QDateTime::currentDateTime().addDays(-60), QFileDevice::FileModificationTime));
        }
        writeList({{"0", m_files.make("shown.txt", "shown\n") + "|0|0|96|6"}, {"1", file + "|0|0|96|a"}});
        VlxSetting::updataKeyValueFromNumSets(LATI_KEY, 0);
        MwVellox* window = makeWindow(true);
        QCOMPARE(window->asyncRestoreLastFiles(), 2);
        {
            ModalAnswer no("No");
            window->slot_clearHistoryOpenList();
            QVERIFY(no.answered());
        }
        QVERIFY(QFileInfo::exists(copy));
        tabsOf(window)->setCurrentIndex(1);
        QCOMPARE(viewAt(window, 1)->text(), QString("unsaved a month ago\n"));
    }

    // Untitled documents with a language (tag 9) go into the session and come
    // back with it; the older forms 3, 4, 5 and 7 take their text from the
    // copy named by their key.
    void untitledLanguageAndOlderTags()
    {
        MwVellox* window = makeWindow(true);
        window->slot_actionNewFile_toggle(false);
        ScintillaEditView* untitled = viewAt(window, 0);
        untitled->setLexer(ScintillaEditView::createLexer(kCppId, QString(), false, -1));
        untitled->setText("int main() {}\n");
        const QString name = getFilePathProperty(untitled);
        QVERIFY(window->close());
        QCOMPARE(readList().value("0"), QString("%1|%2|0|0|%3|9").arg(name).arg(kCppId).arg(getCodeTypeProperty(untitled)));

        const QString four = m_files.make("four.txt", "four on disk\n");
        const QString seven = m_files.make("seven.txt", "seven on disk\n");
        const QMap<QString, QByteArray> copies = {{"3", "three\n"}, {"4", "four\n"}, {"5", "five\n"}, {"7", "seven\n"}};
        for (auto it = copies.begin(); it != copies.end(); ++it)
            QVERIFY(writeBytes(tempFile(it.key()), it.value()));
        QMap<QString, QString> entries = readList();
        entries.insert("3", "New 13|0|0|0|3");
        entries.insert("4", four + "|0|0|4");
        entries.insert("5", QString("New 15|%1|0|0|0|5").arg(kCppId));
        entries.insert("7", seven + QString("|0|0|%1|7").arg(kCppId));
        writeList(entries);
        VlxSetting::updataKeyValueFromNumSets(LATI_KEY, 0);

        MwVellox* next = makeWindow(true);
        QCOMPARE(next->asyncRestoreLastFiles(), 5);
        struct Expected {
            QString path;
            QString text;
            int language;
            bool untitled;
        };
        const QList<Expected> expected = {{name, "int main() {}\n", kCppId, true},
                                          {"New 13", "three\n", kPlainId, true},
                                          {four, "four\n", kPlainId, false},
                                          {"New 15", "five\n", kCppId, true},
                                          {seven, "seven\n", kCppId, false}};
        for (int i = 0; i < expected.size(); ++i) {
            tabsOf(next)->setCurrentIndex(i);
            ScintillaEditView* view = viewAt(next, i);
            QCOMPARE(getFilePathProperty(view), expected[i].path);
            QCOMPARE(view->text(), expected[i].text);
            QVERIFY(getTextChangeProperty(view));
            QCOMPARE(getFileNewIndexProperty(view) >= 0, expected[i].untitled);
            QsciLexer* lexer = view->lexer();
            QCOMPARE(lexer ? QsciLexerExt::of(lexer)->lexerId() : kPlainId, expected[i].language);
        }
    }

    // A save of a restored tab that was never shown saves its restored text,
    // whoever asks for it; a lazy tab without a record is refused, its file
    // kept.
    void lazyTabSaved()
    {
        const QString file = m_files.make("lazy-save.txt", "on disk\n");
        QVERIFY(makeTempFolder());
        QVERIFY(writeBytes(tempFile(getDirtyTempFileName(file, 0)), "restored text\n"));
        writeList({{"0", m_files.make("front.txt", "front\n") + "|0|0|96|6"}, {"1", file + "|0|0|96|a"}});
        VlxSetting::updataKeyValueFromNumSets(LATI_KEY, 0);
        MwVellox* window = makeWindow(true);
        QCOMPARE(window->asyncRestoreLastFiles(), 2);
        QCOMPARE(getLazyLoadProperty(viewAt(window, 1)), 1);
        {
            ModalAnswer yes("Yes");
            QCOMPARE(MwVellox::closeTxtTypeEdit(viewAt(window, 1), window), 0);
        }
        QCOMPARE(readBytes(file), QByteArray("restored text\n"));

        const QString other = m_files.make("no-record.txt", "kept on disk\n");
        auto* orphan = FileManager::getInstance()->newEmptyDocument(0);
        setDocTypeProperty(orphan, TXT_TYPE);
        setLazyLoadProperty(orphan, 1);
        setFilePathProperty(orphan, other);
        orphan->setProperty("newfile", -1);
        setTextChangeProperty(orphan, true);
        tabsOf(window)->addTab(orphan, "no-record.txt");
        {
            ModalAnswer yes("Yes");
            ModalAnswer ok("OK");
            QVERIFY(MwVellox::closeTxtTypeEdit(orphan, window) != 0);
            QVERIFY(ok.answered());
            QVERIFY(ok.seenText().contains("not restored"));
        }
        QCOMPARE(readBytes(other), QByteArray("kept on disk\n"));
        QVERIFY(getTextChangeProperty(orphan));
    }

    // Tabs restored and never shown go into the next session unloaded, with
    // the line and caret they came with and the copy they came from; a line
    // that was never stored stays unstored.
    void unshownTabsWrittenAgain()
    {
        const QString file = m_files.make("unshown.txt", "one\ntwo\n");
        const QString other = m_files.make("other.txt", "x\n");
        const QString copyName = getDirtyTempFileName("New 5", 0);
        QVERIFY(makeTempFolder());
        QVERIFY(writeBytes(tempFile(copyName), "kept text\r\n"));
        writeList({{"0", other + "|6"}, {"1", file + "|1|4|96|6"}, {"2", "New 5|3|2|0|8"}, {"3", "bare|0"}});
        VlxSetting::updataKeyValueFromNumSets(LATI_KEY, 3);
        MwVellox* window = makeWindow(true);
        QCOMPARE(window->asyncRestoreLastFiles(), 4);
        QVERIFY(window->close());
        QCOMPARE(readList(), (QMap<QString, QString>{{"0", other + "|4294967295|0|96|6"},
                                                    {"1", file + "|1|4|96|6"},
                                                    {"2", "New 5|3|2|0|8"}}));
        QCOMPARE(readBytes(tempFile(copyName)), QByteArray("kept text\r\n"));
    }

    // Keys in numeric order, skipped and bare entries, a current tab out of
    // range.
    void readsEntries()
    {
        const QString a = m_files.make("a.txt", "A\n");
        const QString b = m_files.make("b.txt", "B\n");
        const QString c = m_files.make("c.txt", "C\n");
        m_files.make("d.txt", "D\n");
        const QString backslashed = m_files.folder() + "\\d.txt";
        writeList({{"10", c + "|0|0|96|6"},
                   {"11", backslashed + "|0|0|96|6"},
                   {"2", b + "|0|0|96|6"},
                   {"1", a + "|0|0|2"},
                   {"3", a + "|0|0|96|1"},              // skipped
                   {"4", "New 7|notanumber|0|0|0|9"},   // a bare tab
                   {"5", "justonefield6"},              // fewer than two fields
                   {"6", b + "|0|0|96|g"},              // no tag
                   {"word", c + "|0|0|96|6"}});         // no number
        VlxSetting::updataKeyValueFromNumSets(LATI_KEY, 99);
        MwVellox* window = makeWindow(true);
        QCOMPARE(window->asyncRestoreLastFiles(), 5);
        DraggableTabWidget* tabs = tabsOf(window);
        QCOMPARE(tabs->tabText(0), QString("a.txt"));
        QCOMPARE(tabs->tabText(1), QString("b.txt"));
        QCOMPARE(tabs->tabText(2), QString("New 7"));
        QCOMPARE(tabs->tabText(3), QString("c.txt"));
        QCOMPARE(getFilePathProperty(viewAt(window, 2)), QString());
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(viewAt(window, 0)->text(), QString("A\n"));
        QCOMPARE(getLazyLoadProperty(viewAt(window, 3)), 1);
        tabs->setCurrentIndex(4);
        QCOMPARE(getFilePathProperty(viewAt(window, 4)), m_files.path("d.txt"));
        QCOMPARE(viewAt(window, 4)->text(), QString("D\n"));
    }

    // A file changed after the session was saved opens from disk, unchanged,
    // and its copy becomes a backup; an empty copy gives way to the file too.
    void fileWinsOverCopy_data()
    {
        QTest::addColumn<QByteArray>("copy");
        QTest::addColumn<bool>("copyOlder");
        QTest::addColumn<QByteArray>("shown");
        QTest::addColumn<bool>("modified");
        QTest::newRow("copy newer") << QByteArray("unsaved\n") << false << QByteArray("unsaved\n") << true;
        QTest::newRow("file newer") << QByteArray("unsaved\n") << true << QByteArray("on disk\n") << false;
        QTest::newRow("empty copy") << QByteArray() << false << QByteArray("on disk\n") << false;
    }

    void fileWinsOverCopy()
    {
        QFETCH(QByteArray, copy);
        QFETCH(bool, copyOlder);
        QFETCH(QByteArray, shown);
        QFETCH(bool, modified);
        const QString file = m_files.make(QString("wins-%1.txt").arg(QTest::currentDataTag()).replace(' ', '-'),
                                          "on disk\n");
        const QString copyPath = tempFile(getDirtyTempFileName(file, 0));
        QVERIFY(makeTempFolder());
        QVERIFY(writeBytes(copyPath, copy));
        QFile handle(copyPath);
        QVERIFY(handle.open(QIODevice::ReadWrite));
        const QDateTime fileTime = QFileInfo(file).lastModified();
        QVERIFY(handle.setFileTime(copyOlder ? fileTime.addSecs(-60) : fileTime.addSecs(60),
                                   QFileDevice::FileModificationTime));
        handle.close();
        writeList({{"0", file + "|0|0|96|a"}});
        VlxSetting::updataKeyValueFromNumSets(LATI_KEY, 0);
        MwVellox* window = makeWindow(true);
        QCOMPARE(window->asyncRestoreLastFiles(), 1);
        QCOMPARE(viewAt(window, 0)->text().toUtf8(), shown);
        QCOMPARE(getTextChangeProperty(viewAt(window, 0)), modified);
        QCOMPARE(readBytes(file), QByteArray("on disk\n"));
        // The unsaved text of a copy that gave way is kept as a backup.
        const QStringList backups = QDir(getGlboalTempSaveDir()).entryList({"bak*"}, QDir::Files);
        QCOMPARE(backups.size(), copyOlder ? 1 : 0);
        if (copyOlder) {
            QVERIFY(!QFileInfo::exists(copyPath));
            QCOMPARE(readBytes(getGlboalTempSaveDir() + "/" + backups[0]), copy);
            QVERIFY(statusMessage(window).contains(backups[0]));
        }
    }

    // After an abnormal exit the question comes first; autosave copies become
    // backups, copies of untitled texts and older copies get one and stay.
    void abnormalExit()
    {
        QVERIFY(makeTempFolder());
        for (const char* name : {"tmp_home-x.txt", "cache_new-1", "0", "cache_home-y.txt"})
            QVERIFY(writeBytes(tempFile(name), name));
        writeList({});
        VlxSetting::updataKeyValueFromNumSets(STATUS_KEY, 0);
        MwVellox* window = makeWindow(true);
        ModalAnswer no("No");
        QCOMPARE(window->asyncRestoreLastFiles(), 0);
        QVERIFY(no.answered());
        QVERIFY(no.seenText().startsWith("Last time VLX was likely to have exited abnormally."));

        QStringList names = QDir(getGlboalTempSaveDir()).entryList(QDir::Files);
        names.removeAll("list.ini");
        names.removeAll("list.ini.lock");
        QStringList shapes;
        for (const QString& name : names)
            shapes << (name.size() > 20 && name.right(19).startsWith("20") ? name.left(name.size() - 19) + "TIME"
                                                                            : name);
        shapes.sort();
        QCOMPARE(shapes, (QStringList{"0", "bak0-TIME", "bak_home-x.txt-TIME", "bak_new-1-TIME", "cache_home-y.txt",
                                      "cache_new-1"}));
        QCOMPARE(VlxSetting::getKeyValueFromNumSets(STATUS_KEY), 0);
    }

    // Yes to the question shows the temporary folder that holds the backups,
    // also when the list was never written.
    void abnormalExitShowsTheBackups()
    {
        QVERIFY(makeTempFolder());
        QFile::remove(tempFile("list.ini"));
        VlxSetting::updataKeyValueFromNumSets(STATUS_KEY, 0);
        MwVellox* window = makeWindow(true);
        UrlCatcher urls({"file"});
        ModalAnswer yes("Yes");
        window->asyncRestoreLastFiles();
        QVERIFY(yes.answered());
        QCOMPARE(urls.opened.size(), 1);
        QCOMPARE(QDir::cleanPath(urls.opened.first().toLocalFile()), QDir::cleanPath(getGlboalTempSaveDir()));
        QVERIFY(QFileInfo(urls.opened.first().toLocalFile()).isDir());
    }

    // Without the list the copies would never come back: the window stays,
    // and so does the swap file of a modified file, its other copy.
    void listUnwritable()
    {
        QVERIFY(QDir().mkpath(tempFile("list.ini")));
        MwVellox* window = makeWindow(true);
        window->slot_actionNewFile_toggle(false);
        viewAt(window, 0)->setText("unsaved\n");
        const QString file = m_files.make("with-swap.txt", "on disk\n");
        QVERIFY(window->openFile(file, -1, -1, -1));
        viewAt(window, 1)->setText("edited\n");
        const QString swap = file + ".swp";
        QVERIFY(writeBytes(swap, "edited\n"));
        {
            ModalAnswer ok("OK");
            QVERIFY(!window->close());
            QVERIFY(ok.answered());
            QVERIFY(ok.seenText().startsWith("The session could not be written"));
        }
        QCOMPARE(tabsOf(window)->count(), 2);
        QCOMPARE(viewAt(window, 0)->text(), QString("unsaved\n"));
        QVERIFY(getTextChangeProperty(viewAt(window, 0)));
        QCOMPARE(readBytes(swap), QByteArray("edited\n"));
        QDir(tempFile("list.ini")).removeRecursively();
    }

    // A modified document whose unsaved text cannot go into the session is
    // asked about as in a normal close: Cancel keeps the window and every
    // document as they were, No lets it go without an entry.
    void unkeptTextAsked_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QStringList>("afterNo"); // starts of the entries written at last
        const QString small = m_files.path("small.txt");
        QTest::newRow("file of 5 MiB") << "big" << QStringList{small + "|"};
        QTest::newRow("folder at the copy") << "folder" << QStringList{};
        // Nor can the list be written: it keeps the last session.
        QTest::newRow("read-only temporary folder") << "read-only" << QStringList{};
    }

    void unkeptTextAsked()
    {
        QFETCH(QString, cause);
        QFETCH(QStringList, afterNo);
        PermissionsBind permissions;
        if (cause == "read-only" && !permissions.bound())
            QSKIP("permissions cannot be made to bind root here");
        QVERIFY(makeTempFolder());
        writeList({{"0", "earlier|0|0|96|6"}});
        MwVellox* window = makeWindow(true);
        const QString small = m_files.make("small.txt", "small\n");
        QVERIFY(window->openFile(small, -1, -1, -1));
        const QString folder = getGlboalTempSaveDir();
        const QString smallCopy = tempFile(getDirtyTempFileName(small, 0));
        if (cause == "big") {
            // Short lines: a line over the component's limit would move it to quick text.
            const QString big = m_files.make("big.txt", QByteArray(1023, 'x').append('\n').repeated(5 * 1024));
            QVERIFY(window->openFile(big, -1, -1, -1));
        } else if (cause == "folder") {
            QVERIFY(QDir().mkpath(smallCopy));
        } else {
            QVERIFY(writeBytes(smallCopy, "older copy\n"));
            QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0500) == 0);
        }
        DraggableTabWidget* tabs = tabsOf(window);
        const int count = tabs->count();
        ScintillaEditView* view = viewAt(window, count - 1);
        view->insertAt(QString("edit "), 0, 0);
        const QString text = view->text();
        {
            ModalAnswer cancel("Cancel");
            QVERIFY(!window->close());
            QVERIFY(cancel.answered());
        }
        QCOMPARE(tabs->count(), count);
        QCOMPARE(view->text(), text);
        QVERIFY(getTextChangeProperty(view));
        if (cause == "read-only")
            QCOMPARE(readBytes(smallCopy), QByteArray("older copy\n"));
        QCOMPARE(readList(), (QMap<QString, QString>{{"0", "earlier|0|0|96|6"}}));
        const QString listFile = tempFile("list.ini");
        {
            ModalAnswer no("No");
            QVERIFY(window->close());
            QVERIFY(no.answered());
        }
        if (cause == "read-only") {
            // Nothing else is left to keep: the window closes, the disk holds the last session.
            QVERIFY(readBytes(listFile).contains("earlier|0|0|96|6"));
            ::chmod(QFile::encodeName(folder).constData(), 0700);
            return;
        }
        const QStringList entries = readList().values();
        QCOMPARE(entries.size(), afterNo.size());
        for (int i = 0; i < entries.size(); ++i)
            QVERIFY2(entries[i].startsWith(afterNo[i]), qPrintable(entries[i]));
    }
};

QTEST_MAIN(TstSession)
#include "tst_session.moc"
