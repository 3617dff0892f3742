// Documents of a window: the properties of a tab and their absent values,
// files of several encodings opened into text tabs, untitled documents and
// their numbering, and the modified state with its icons and Save buttons.
#include "app/settingkeys.h"
#include "app/vlxsetting.h"
#include "bigfile/bigtextrwedit.h"
#include "editor/docproperties.h"
#include "editor/scintillaeditview.h"
#include "files/bigtexteditfilemgr.h"
#include "files/filemanager.h"
#include "qscilexerext.h"
#include "testsupport.h"
#include "testwindows.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace testsupport;

namespace {

// Icons have no equality operator, so both are drawn at 16 pixels and their images compared. The
// null check keeps a tab without an icon from matching a path that loads nothing, since both would
// give a null image.
bool showsIcon(MwVellox* window, int tab, const char* path)
{
    const QIcon shown = tabsOf(window)->tabIcon(tab);
    return !shown.isNull() && shown.pixmap(16).toImage() == QIcon(path).pixmap(16).toImage();
}

// A view without a lexer gives an empty string, which is what the row "CR LF, no language"
// expects.
QString lexerTag(ScintillaEditView* view)
{
    return view->lexer() ? QsciLexerExt::of(view->lexer())->lexerTag() : QString();
}

} // namespace

class TstDocuments : public QObject {
    Q_OBJECT

    HeldSettings m_settings;
    // One directory serves all tests and rows, and goes with the object. A name used again, as
    // opened.txt is by each row of firstFileReplacesNew0, gives the same path.
    QTemporaryDir m_dir;

    // A failed write ends the whole run through qFatal: QVERIFY returns without a value and so
    // cannot stand in a function that returns a path.
    QString makeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        if (!writeBytes(path, bytes))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    // Over three blocks of numbered lines, each "<head>line N<tail>\n", in a
    // file opened in blocks; null when it cannot be opened so.
    BigTextEditFileMgr* linesInBlocks(const QString& name, const QByteArray& head, const QByteArray& tail)
    {
        // Lines are added until 3 * 1048576 = 3145728 bytes are reached, and the last line may run
        // past that. Numbering the lines makes each one different, so no two blocks hold the same
        // text.
        QByteArray lines;
        for (int i = 0; lines.size() < 3 * 1048576; ++i)
            lines += head + "line " + QByteArray::number(i) + tail + "\n";
        BigTextEditFileMgr* mgr = nullptr;
        // The loader answers 0 on success and hands the record back through mgr.
        if (FileManager::getInstance()->loadFileDataWithIndex(makeFile(name, lines), mgr, false, false) != 0)
            return nullptr;
        // At least three blocks are needed because blockPageEdits edits blocks 1 and 2 and checks
        // that block 0 stays untouched.
        return mgr->blocks.size() >= 3 ? mgr : nullptr;
    }

private slots:
    // When this check fails, Qt Test runs none of the test functions, so makeFile is not reached
    // without a directory.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
    }

    // Runs after each data row as well as after each plain test, also when a check has failed. The
    // two statics outlive the windows, so without the reset one row's line end or language could
    // reach the next; the icon size is put back because modifiedState changes it.
    void cleanup()
    {
        deleteWindows();
        MwVellox::s_newFileLb = -1;
        MwVellox::s_newFileLang = -1;
        VlxSetting::updataKeyValueFromNumSets(ICONSIZE_KEY, 1);
    }

    // A plain widget with no properties set shows the default of each getter. For the document
    // type, 0 means a widget without the property and -1 means no widget at all, so callers can
    // tell the two apart.
    void absentProperties()
    {
        QWidget bare;
        QCOMPARE(getDocTypeProperty(&bare), 0);
        QCOMPARE(getDocTypeProperty(nullptr), -1);
        QCOMPARE(getFileNewIndexProperty(&bare), 0);
        QCOMPARE(getTextChangeProperty(&bare), false);
        // The same id 96 goes with the txt lexer in newDocumentOptions.
        QCOMPARE(getLexerIdProperty(&bare), 96);
        QCOMPARE(getLazyLoadProperty(&bare), 0);
        QCOMPARE(getFileLastChangeTimeProperty(&bare), qint64(0));
        QCOMPARE(getFileOpenAttrProperty(&bare), QString("File Mode"));

        setFileOpenAttrProperty(&bare, TEXT_READONLY_MODE);
        QCOMPARE(getFileOpenAttrProperty(&bare), QString("Text ReadOnly Mode"));
        // A value without a text of its own falls back to the text of an unset property, even
        // though a valid mode was set just before.
        setFileOpenAttrProperty(&bare, OpenAttr(11));
        QCOMPARE(getFileOpenAttrProperty(&bare), QString("File Mode"));

        // The path is stored as given and the separators are changed on reading. The second check
        // shows that asking for the regular form leaves the stored one alone.
        setFilePathProperty(&bare, "C:\\work\\notes.txt");
        QCOMPARE(getRegularFilePathProperty(&bare), QString("C:/work/notes.txt"));
        QCOMPARE(getFilePathProperty(&bare), QString("C:\\work\\notes.txt"));

        // The stored time is in seconds. A difference of one is allowed because the clock may tick
        // between the call and the comparison.
        setFileChangeTimeProperty(&bare);
        QVERIFY(qAbs(getFileLastChangeTimeProperty(&bare) - QDateTime::currentSecsSinceEpoch()) <= 1);
    }

    // In the code column 0 is UTF-8, 4 is GBK, 2 is UTF-16LE with a mark and -2 is an empty file.
    // In lineEnd 2 is CR LF and 1 is LF. The fields are the status bar texts right after opening,
    // before the cursor position has been reported.
    void openedFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("lineEnd");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("encodingEntry"); // empty: left as it was
        QTest::addColumn<QString>("lineEndEntry");

        const QString cpp = "#include <cstdio>\r\nint main()\r\n{\r\n    return 0; // 完\r\n}\r\n";
        // The one character outside ASCII makes the text comparison depend on the decoding. The
        // carriage returns must also survive in the view's text.
        QTest::newRow("UTF-8 CR LF cpp")
            << "main.cpp" << cpp.toUtf8() << cpp << 0 << 2
            << QStringList{"Zoom: 100%", "Language: cpp", "Ln:0 Col:0 Sel:0", "Windows(CR LF)", "UTF8"}
            << "actionencode_in_uft8" << "actionconver_windows_CR_LF";

        const QString chinese = "简体中文的文本文件，第一行\n第二行：编码是 GBK，一些汉字测试\n第三行\n";
        // The status bar names GB18030 while the checked menu entry is the one for GBK, so the two
        // columns differ on purpose.
        QTest::newRow("GBK")
            << "gbk.txt" << iconv(chinese.toUtf8(), "UTF-8", "GBK") << chinese << 4 << 1
            << QStringList{"Zoom: 100%", "Language: txt", "Ln:0 Col:0 Sel:0", "Unix(LF)",
                           "GB18030 (Simplified Chinese)"}
            << "actionencode_in_GBK" << "actionconvert_Unix_LF";

        const QString cyrillic = "Здравствуйте, мир\nΚαλημέρα κόσμε\n";
        // The mark is put in front by hand, as iconv writes none for UTF-16LE. The expected text
        // is without it, so a mark left in the view would fail the row.
        QTest::newRow("UTF-16LE with mark")
            << "wide.txt" << QByteArray("\xFF\xFE", 2) + iconv(cyrillic.toUtf8(), "UTF-8", "UTF-16LE") << cyrillic
            << 2 << 1 << QStringList{"Zoom: 100%", "Language: txt", "Ln:0 Col:0 Sel:0", "Unix(LF)", "UTF16-LE"}
            << "actionencode_in_UCS_2_LE_BOM" << "actionconvert_Unix_LF";

        // With no bytes to judge by, the code is -2 and no encoding entry gets checked, yet the
        // status bar says UTF8 and the line end is taken as LF. The language still comes from the
        // name.
        QTest::newRow("empty") << "empty.py" << QByteArray() << QString() << -2 << 1
                               << QStringList{"Zoom: 100%", "Language: python", "Ln:0 Col:0 Sel:0", "Unix(LF)",
                                              "UTF8"}
                               << QString() << "actionconvert_Unix_LF";
    }

    void openedFiles()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(int, code);
        QFETCH(int, lineEnd);
        QFETCH(QStringList, fields);
        QFETCH(QString, encodingEntry);
        QFETCH(QString, lineEndEntry);

        MwVellox* window = makeWindow(true);
        // Checked before, so that an encoding without an entry shows it stays.
        window->findChild<QAction*>("actionShift_JIS")->setChecked(true);
        const QString path = makeFile(name, bytes);
        QVERIFY(window->openFile(path, -1, -1, -1));

        DraggableTabWidget* tabs = tabsOf(window);
        QCOMPARE(tabs->count(), 1);
        QCOMPARE(tabs->tabText(0), name);
        QCOMPARE(tabs->tabToolTip(0), path);
        QVERIFY(showsIcon(window, 0, ":/vellox/noneedsave.png"));
        auto* view = qobject_cast<ScintillaEditView*>(tabs->widget(0));
        QVERIFY(view);
        QCOMPARE(view->text(), text);
        QCOMPARE(getDocTypeProperty(view), 1);
        QCOMPARE(getFilePathProperty(view), path);
        // Untitled documents carry an index from 0 upwards, so -1 marks one that came from a file.
        QCOMPARE(getFileNewIndexProperty(view), -1);
        QCOMPARE(getTextChangeProperty(view), false);
        QCOMPARE(getCodeTypeProperty(view), code);
        QCOMPARE(getEndTypeProperty(view), lineEnd);
        QCOMPARE(getFileOpenAttrProperty(view), QString("Text Mode"));

        QCOMPARE(window->windowTitle(), QString("%1 [Text Mode]").arg(path));
        QCOMPARE(statusMessage(window), QString("File %1 Open Finished [Text Mode] Zoom 100%").arg(path));
        // This has to be compared before events are handled: the position still reads "Ln:0 Col:0
        // Sel:0" here, and the last check of this test waits for the later report, which counts
        // lines from 1 and is spaced differently.
        QCOMPARE(statusFields(window), fields);
        // For the empty file the entry checked beforehand must still be checked; for the other
        // rows the file's own entry must have taken over.
        QVERIFY(window->findChild<QAction*>(encodingEntry.isEmpty() ? "actionShift_JIS" : encodingEntry)->isChecked());
        QVERIFY(window->findChild<QAction*>(lineEndEntry)->isChecked());
        QTRY_COMPARE(statusFields(window).at(2), QString("Ln: 1 Col: 0 Sel: 0"));
    }

    // Undecodable bytes: the file opens and the notice stays until replaced.
    void garbledFile()
    {
        // The bytes FF and FE occur nowhere in valid UTF-8. They stand between two runs of good
        // text and not at the start, where they would be a UTF-16 byte order mark.
        MwVellox* window = makeWindow(true);
        QByteArray chinese;
        for (int i = 0; i < 50; ++i)
            chinese += QString("第%1行：简体中文的文本文件\n").arg(i).toUtf8();
        const QByteArray bytes = chinese + "\xFF\xFE" + chinese;
        const QString path = makeFile("garbled.txt", bytes);
        QVERIFY(window->openFile(path, -1, -1, -1));
        QCOMPARE(tabsOf(window)->count(), 1);
        QCOMPARE(statusMessage(window), QString("File %1 open success. But Exist Garbled code !").arg(path));
    }

    // A read-only file reports by its name and keeps its icon when edited.
    void readOnlySetUp()
    {
        // The set-up is called directly on a view filled by hand, and the "ro" property stands in
        // for the file's permissions, so the file on disk stays writable. The property is set
        // before the call, which picks the title, message and icon for it.
        MwVellox* window = makeWindow(true);
        const QString path = makeFile("locked.txt", "fixed\n");
        auto* view = FileManager::getInstance()->newEmptyDocument(0);
        view->setText("fixed\n");
        view->setProperty("ro", true);
        window->setNormalTextEditInitPro(view, path, UTF8_NOBOM, UNIX_LINE, true, false, -1, true, false);
        QCOMPARE(window->windowTitle(), QString("%1 [Text ReadOnly Mode]").arg(path));
        QCOMPARE(statusMessage(window), QString("File locked.txt Open Finished [Text ReadOnly Mode]"));
        QCOMPARE(getFileOpenAttrProperty(view), QString("Text ReadOnly Mode"));
        QVERIFY(showsIcon(window, 0, ":/vellox/readonly.png"));
        // The view itself stays editable. Otherwise the insert below would change nothing and the
        // test could not show that the read-only icon outlasts an edit.
        QVERIFY(!view->isReadOnly());

        view->insert("x");
        QCOMPARE(getTextChangeProperty(view), true);
        QVERIFY(showsIcon(window, 0, ":/vellox/readonly.png"));
    }

    void untitledNumbering()
    {
        MwVellox* window = makeWindow(true);
        emit window->initTabNewOne();
        QTRY_COMPARE(tabsOf(window)->count(), 1);
        // A second request finds a tab and adds nothing.
        emit window->initTabNewOne();
        // Lets the second request run if it was queued; without this, the count below could be
        // right just because the request had not been handled yet.
        handleQueued();
        window->slot_actionNewFile_toggle(false);
        DraggableTabWidget* tabs = tabsOf(window);
        // One tab comes from the first request and one from the slot.
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->tabText(0), QString("New 0"));
        QCOMPARE(tabs->tabText(1), QString("New 1"));
        QCOMPARE(getFileNewIndexProperty(tabs->widget(1)), 1);
        QCOMPARE(window->windowTitle(), QString("New 1 [Text Mode]"));
        QCOMPARE(statusMessage(window), QString("New File Finished [Text Mode] Zoom 100%"));
        // Nothing to undo or redo in a new document, whatever came before.
        QVERIFY(!toolButton(window, "Undo")->isEnabled());
        QVERIFY(!toolButton(window, "Redo")->isEnabled());

        // Closing New 0 frees its number and moves New 1 to position 0. The next document takes 0
        // again, not 2, and lands at position 1.
        window->slot_tabClose(0);
        window->slot_actionNewFile_toggle(false);
        QCOMPARE(tabs->tabText(1), QString("New 0"));
        QCOMPARE(getFileNewIndexProperty(tabs->widget(1)), 0);

        // A restored document kept the name New 2 under another id: the next
        // name skips it while the id stays the one handed out.
        setFilePathProperty(tabs->widget(0), "New 2");
        // Ids 1 and 0 are in use, so the new id is 2. The name New 2 is taken by the path set
        // above, so the tab is called New 3 while its index property stays 2.
        window->slot_actionNewFile_toggle(false);
        QCOMPARE(tabs->tabText(2), QString("New 3"));
        QCOMPARE(getFileNewIndexProperty(tabs->widget(2)), 2);
    }

    // A stored newlb of 0 means CR LF and 1 means LF. For newlang, 96 is txt, 21 is python, -2
    // gives no lexer and -1 goes by the document's name, which for an untitled one ends in txt.
    void newDocumentOptions_data()
    {
        QTest::addColumn<int>("newlb");
        QTest::addColumn<int>("newlang");
        QTest::addColumn<int>("eolMode");
        QTest::addColumn<QString>("lexer");
        QTest::newRow("defaults") << 1 << 96 << int(QsciScintillaBase::SC_EOL_LF) << "txt";
        QTest::newRow("CR LF, no language") << 0 << -2 << int(QsciScintillaBase::SC_EOL_CRLF) << QString();
        QTest::newRow("python") << 1 << 21 << int(QsciScintillaBase::SC_EOL_LF) << "python";
        QTest::newRow("by the name") << 1 << -1 << int(QsciScintillaBase::SC_EOL_LF) << "txt";
    }

    void newDocumentOptions()
    {
        QFETCH(int, newlb);
        QFETCH(int, newlang);
        QFETCH(int, eolMode);
        QFETCH(QString, lexer);
        VlxSetting::updataKeyValueFromNumSets(NEWLB_KEY, newlb);
        VlxSetting::updataKeyValueFromNumSets(NEWLANG_KEY, newlang);
        MwVellox* window = makeWindow(true);
        // Put back after the window is made and before the document is, so that the line end comes
        // from the value stored above.
        MwVellox::s_newFileLb = -1;
        window->slot_actionNewFile_toggle(false);
        auto* view = qobject_cast<ScintillaEditView*>(tabsOf(window)->currentWidget());
        QCOMPARE(int(view->execute(QsciScintillaBase::SCI_GETEOLMODE)), eolMode);
        // The property counts differently from the setting: a stored 0 becomes 2 for CR LF, and a
        // stored 1 stays 1 for LF.
        QCOMPARE(getEndTypeProperty(view), newlb == 0 ? 2 : 1);
        QCOMPARE(lexerTag(view), lexer);
        QCOMPARE(statusFields(window).at(1), QString("Language: %1").arg(lexer.isEmpty() ? "null" : lexer));
        // The cleanup puts back the icon size but not these two keys, so the defaults that other
        // tests count on are stored here.
        VlxSetting::updataKeyValueFromNumSets(NEWLB_KEY, 1);
        VlxSetting::updataKeyValueFromNumSets(NEWLANG_KEY, 96);
    }

    // Twenty characters still fit. From twenty-one on, the first 16 are kept and three dots added,
    // which makes 19.
    void shortNames()
    {
        QCOMPARE(MwVellox::getShortName("abcdefghijklmnopqrst"), QString("abcdefghijklmnopqrst"));
        QCOMPARE(MwVellox::getShortName("abcdefghijklmnopqrstu"), QString("abcdefghijklmnop..."));
    }

    // Only an untouched New 0 that is the only tab gives way to an opened file.
    void firstFileReplacesNew0_data()
    {
        QTest::addColumn<bool>("edited");
        QTest::addColumn<bool>("idZero");
        QTest::addColumn<int>("tabsAfter");
        QTest::newRow("untouched New 0") << false << true << 1;
        QTest::newRow("edited New 0") << true << true << 2;
        QTest::newRow("untouched New 1") << false << false << 2;
    }

    void firstFileReplacesNew0()
    {
        QFETCH(bool, edited);
        QFETCH(bool, idZero);
        QFETCH(int, tabsAfter);
        MwVellox* window = makeWindow(true);
        DraggableTabWidget* tabs = tabsOf(window);
        window->slot_actionNewFile_toggle(false);
        // The second document gets id 1. Closing the first then leaves an untouched New 1 as the
        // single tab, so the id is all that differs from the first row.
        if (!idZero) {
            window->slot_actionNewFile_toggle(false);
            window->slot_tabClose(0);
        }
        if (edited)
            qobject_cast<ScintillaEditView*>(tabs->widget(0))->insert("typed");
        QVERIFY(window->openFile(makeFile("opened.txt", "text\n"), -1, -1, -1));
        QCOMPARE(tabs->count(), tabsAfter);
        // The opened file is the last tab in either case: at position 0 when it replaced New 0, at
        // position 1 when it was added.
        QCOMPARE(tabs->tabText(tabs->count() - 1), QString("opened.txt"));
    }

    void modifiedState_data()
    {
        QTest::addColumn<int>("iconSize");
        QTest::addColumn<QString>("modifiedIcon");
        QTest::newRow("36 pixels") << 1 << ":/vellox/needsave.png";
        QTest::newRow("48 pixels") << 2 << ":/vellox/needsave32.png";
    }

    // The first keystroke marks the document once; later ones do not come back
    // until a save reconnects.
    void modifiedState()
    {
        QFETCH(int, iconSize);
        QFETCH(QString, modifiedIcon);
        // Stored before the window is made, so that the window starts with this icon size.
        VlxSetting::updataKeyValueFromNumSets(ICONSIZE_KEY, iconSize);
        MwVellox* window = makeWindow(true);
        // Two files are opened so that the checks can show the mark landing on the edited tab and
        // not on its neighbour.
        QVERIFY(window->openFile(makeFile("other.txt", "other\n"), -1, -1, -1));
        QVERIFY(window->openFile(makeFile("edited.txt", "edited\n"), -1, -1, -1));
        QToolButton* save = toolButton(window, "Save File");
        QToolButton* saveAll = toolButton(window, "Save All File");
        QToolButton* undo = toolButton(window, "Undo");
        QVERIFY(save && saveAll && undo);
        QVERIFY(!save->isEnabled());
        QVERIFY(!saveAll->isEnabled());
        QVERIFY(!undo->isEnabled());

        auto* view = qobject_cast<ScintillaEditView*>(tabsOf(window)->widget(1));
        // The caret is at the start of a freshly opened file, so the typed letter comes before the
        // text.
        QTest::keyClick(view, Qt::Key_A);
        QCOMPARE(view->text(), QString("aedited\n"));
        QCOMPARE(getTextChangeProperty(view), true);
        QVERIFY(showsIcon(window, 1, modifiedIcon.toUtf8().constData()));
        QVERIFY(!showsIcon(window, 0, modifiedIcon.toUtf8().constData()));
        QVERIFY(save->isEnabled());
        QVERIFY(saveAll->isEnabled());
        QVERIFY(undo->isEnabled());

        // The buttons are turned off by hand so that a second report of the change would show by
        // turning them on again.
        save->setEnabled(false);
        saveAll->setEnabled(false);
        QTest::keyClick(view, Qt::Key_B);
        QVERIFY(!save->isEnabled());
        QVERIFY(!saveAll->isEnabled());

        // The button follows the change property of the documents: it comes on while edited.txt is
        // marked and goes off once that mark is cleared, as other.txt was never edited.
        window->updateSaveAllToolBarStatus();
        QVERIFY(saveAll->isEnabled());
        setTextChangeProperty(view, false);
        window->updateSaveAllToolBarStatus();
        QVERIFY(!saveAll->isEnabled());
    }

    // Every line begins with U+FEFF, so every block does: a block shown in its
    // page holds the file's bytes of that block exactly.
    void blockBeginningWithFeffKeepsIt()
    {
        BigTextEditFileMgr* mgr = linesInBlocks("feffblocks.txt", "\xEF\xBB\xBF", "");
        QVERIFY(mgr);
        FileManager* fm = FileManager::getInstance();
        MwVellox* window = makeWindow(true);
        BigTextRwEdit* page = fm->newEmptyBigTextRoDoc();
        ScintillaEditView* editor = page->getTextEdit();
        // Block 1 lies inside the file, where U+FEFF is text and not a byte order mark. Dropping
        // it on display would lose three bytes of the file.
        QVERIFY(window->showBigTextFile(editor, mgr, 1, true, true));
        const BlockIndex& block = mgr->blocks.at(1);
        QByteArray expected;
        QVERIFY(mgr->file.read(block.fileOffset, int(block.fileSize), expected));
        // Guards the premise: were the block cut elsewhere than at a line start, the comparison
        // below would pass without proving anything about a leading U+FEFF.
        QVERIFY(expected.startsWith("\xEF\xBB\xBF"));
        QCOMPARE(editor->rawBytes(0, editor->execute(QsciScintillaBase::SCI_GETLENGTH)), expected);
        // The page was not put into a tab here, so the test deletes it itself, and does so before
        // the file's record is closed.
        delete page;
        fm->closeBigTextRoFileHand(mgr->filePath, false);
    }

    // An edit of a block page marks the shown block and the record, under the
    // record's lock, and the page's tab.
    void blockPageEdits()
    {
        BigTextEditFileMgr* mgr = linesInBlocks("blocks.txt", "", " of a file shown in blocks");
        QVERIFY(mgr);
        const QString path = mgr->filePath;
        FileManager* fm = FileManager::getInstance();

        MwVellox* window = makeWindow(true);
        BigTextRwEdit* page = fm->newEmptyBigTextRoDoc();
        mgr->pageView = page;
        ScintillaEditView* editor = page->getTextEdit();
        // The editor is what gets edited, while the tab holds the page around it, so both carry
        // the type and path.
        for (QWidget* w : {static_cast<QWidget*>(page), static_cast<QWidget*>(editor)}) {
            setDocTypeProperty(w, BIG_TEXT_BLOCK_TYPE);
            setFilePathProperty(w, path);
        }
        tabsOf(window)->addTab(page, "blocks.txt");

        // The shown block is chosen before the edit, since the mark goes to the block that is
        // current at that moment. The signal is enabled anew each round because a first edit marks
        // just once.
        for (int block : {1, 2}) {
            mgr->curBlockIndex = block;
            window->enableEditTextChangeSign(editor);
            editor->insert("edit");
        }
        // Block 0 was never current, so it must stay clean although the record as a whole counts
        // as modified. The casts to short are there because QCOMPARE wants the same type on both
        // sides.
        QCOMPARE(mgr->blocks[0].isEdited, short(0));
        for (int block : {1, 2}) {
            QCOMPARE(mgr->blocks[block].isEdited, short(1));
            QCOMPARE(mgr->blocks[block].isPending, short(1));
        }
        QCOMPARE(mgr->isModify, short(1));
        QVERIFY(showsIcon(window, 0, ":/vellox/needsave.png"));
        fm->closeBigTextRoFileHand(path, false);
    }
};

// Creates the application object that the widgets need and runs the slots. The include after it
// brings in the moc output, which a class with Q_OBJECT declared in a source file requires.
QTEST_MAIN(TstDocuments)
#include "tst_documents.moc"
