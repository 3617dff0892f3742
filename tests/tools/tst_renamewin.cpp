// The batch rename window over a small folder: every name and extension
// operation, the files it leaves alone (hidden files, links, names a change
// would empty or turn into "." or ".."), renames that would land on an
// existing file, which fail, are counted and keep both files, and the
// refusals before any work.
#include "testfiles.h"
#include "testsupport.h"

#include "tools/renamewin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

using namespace testsupport;

namespace {

// Each file below folder as "relative path=content"; links as "path->target".
QStringList treeOf(const QString& folder)
{
    // Only files and links to files are listed, so a folder left empty, or a link to a folder,
    // does not show in the result.
    QStringList out;
    // System is needed for links whose target is gone: after a.txt has become pa.txt, link.txt
    // points at nothing and would otherwise drop out of the list. Without FollowSymlinks the
    // iterator does not enter linked folders.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    const QDir top(folder);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        const QString name = top.relativeFilePath(path);
        // The link test comes first, because reading a link would give its target's content. Only
        // the target's file name is kept, so the temporary folder's path stays out of the expected
        // lists.
        out << (info.isSymLink() ? name + "->" + QFileInfo(info.symLinkTarget()).fileName()
                                 : name + "=" + readBytes(path));
    }
    // The iterator promises no order. Sorting is by code unit, so the expected lists must be
    // written that way too: "." before capitals, capitals before small letters.
    out.sort();
    return out;
}

// Makes each file with its own name as content, so a file's way is seen after the renames.
void makeFiles(TestFiles& dir, const QStringList& names)
{
    for (const QString& name : names) {
        // For a plain name the path is ".", which already exists; for "sub/b.txt" it makes sub
        // first.
        QDir(dir.folder()).mkpath(QFileInfo(name).path());
        dir.make(name, name.toUtf8());
    }
}

// Runs a start on the window; the closing or warning box's text.
QString start(ReNameWin& win)
{
    // This has to exist before the click, since click() runs the window's slot to its end and a
    // modal box would hold it there.
    ModalAnswer answer("OK");
    win.findChild<QPushButton*>("startBt")->click();
    // When no box was answered the result is a null string, which fails every comparison below, as
    // no expected text is empty.
    return answer.answered() ? answer.seenText().trimmed() : QString();
}

// Builds the closing text, which is compared as a whole. The first number includes the failed
// files: done(2, 1) is two files tried, of which one was renamed.
QString done(int total, int failed)
{
    return QString("Deal Finished, totol %1 files, failed %2 files").arg(total).arg(failed);
}

} // namespace

// Each data row gets its own folder and window. The tests set the widgets by object name, press
// start, then compare the box's text and after it the files on disk, so renaming a widget in the
// form breaks them.
class TestReNameWin : public QObject {
    Q_OBJECT

private slots:
    void renames_data();
    void renames();
    void linksAreLeftAlone();
    void refusals_data();
    void refusals();
};

void TestReNameWin::renames_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("option"); // a radio button, or "ext:FILTER" for the extension tab
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("children");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("closing");

    // The total is 2, not 3: on this tab a file that is left alone is not counted.
    QTest::newRow("add prefix, hidden file untouched")
        << QStringList{"a.txt", "b", ".h.txt"} << "radioButtonAddPrefix" << "p_" << false
        << QStringList{".h.txt=.h.txt", "p_a.txt=a.txt", "p_b=b"} << done(2, 0);
    // Names split at the last dot; a name without one gets no trailing dot.
    QTest::newRow("add suffix") << QStringList{"a.b.txt", "noext"} << "radioButtonAddSuffix" << "_s" << false
                                << QStringList{"a.b_s.txt=a.b.txt", "noext_s=noext"} << done(2, 0);
    // Taking "pre" from pre.txt would leave an empty name part, and xpre.txt holds "pre" but does
    // not begin with it, so only prea.txt counts.
    QTest::newRow("delete prefix, never the whole name part")
        << QStringList{"pre.txt", "prea.txt", "xpre.txt"} << "radioButtonDelPrefix" << "pre" << false
        << QStringList{"a.txt=prea.txt", "pre.txt=pre.txt", "xpre.txt=xpre.txt"} << done(1, 0);
    // "a.." splits at its last dot into "a." and an empty extension; without the "a" the whole
    // would be "..", so the file is skipped and the total is 0.
    QTest::newRow("delete prefix, never a dot name") << QStringList{"a.."} << "radioButtonDelPrefix" << "a" << false
                                                      << QStringList{"a..=a.."} << done(0, 0);
    // Only ab_s.txt counts: _s.txt would lose its whole name part, and "_S" does not match "_s".
    QTest::newRow("delete suffix, case kept")
        << QStringList{"ab_s.txt", "_s.txt", "ab_S.txt"} << "radioButtonDelSuffix" << "_s" << false
        << QStringList{"_s.txt=_s.txt", "ab.txt=ab_s.txt", "ab_S.txt=ab_S.txt"} << done(1, 0);
    // low.txt is in lower case already, so there is nothing to rename and it stays out of the
    // total.
    QTest::newRow("lower case, extension kept") << QStringList{"ABC.TXT", "low.txt"} << "radioButtonLower" << ""
                                                << false << QStringList{"abc.TXT=ABC.TXT", "low.txt=low.txt"}
                                                << done(1, 0);
    QTest::newRow("upper case") << QStringList{"a.b.txt"} << "radioButtonUpper" << "" << false
                                << QStringList{"A.B.txt=a.b.txt"} << done(1, 0);
    // a.txt needs no change, so A.txt is the one file tried, and it fails because a.txt exists.
    // The row needs a file system that tells case apart.
    QTest::newRow("case clash fails, both stay") << QStringList{"A.txt", "a.txt"} << "radioButtonLower" << ""
                                                  << false << QStringList{"A.txt=A.txt", "a.txt=a.txt"}
                                                  << done(1, 1);
    // a would become pa, which exists: it fails; pa itself still becomes ppa.
    QTest::newRow("chain replaces nothing") << QStringList{"a", "pa"} << "radioButtonAddPrefix" << "p" << false
                                            << QStringList{"a=a", "ppa=pa"} << done(2, 1);
    QTest::newRow("sub-folders, hidden ones too")
        << QStringList{"a.txt", "sub/b.txt", ".h/c.txt", "sub/.d.txt"} << "radioButtonAddPrefix" << "p" << true
        << QStringList{".h/pc.txt=.h/c.txt", "pa.txt=a.txt", "sub/.d.txt=sub/.d.txt", "sub/pb.txt=sub/b.txt"}
        << done(3, 0);
    QTest::newRow("sub-folders only when asked") << QStringList{"a.txt", "sub/b.txt"} << "radioButtonAddPrefix"
                                                 << "p" << false
                                                 << QStringList{"pa.txt=a.txt", "sub/b.txt=sub/b.txt"} << done(1, 0);

    // The extension tab counts every file it lists, those left alone included.
    const QStringList mixed{"a.txt", "b", "c.d.TXT"};
    // Of c.d.TXT only the part after the last dot is replaced. b has no extension and gains none,
    // yet it is in the total of 3.
    QTest::newRow("extension with dot") << mixed << "ext:" << ".md" << false
                                        << QStringList{"a.md=a.txt", "b=b", "c.d.md=c.d.TXT"} << done(3, 0);
    QTest::newRow("extension without dot") << mixed << "ext:" << "md" << false
                                           << QStringList{"a.md=a.txt", "b=b", "c.d.md=c.d.TXT"} << done(3, 0);
    // The filter .TXT picks c.d.TXT and not a.txt, but the total is still 3, as the filter does
    // not narrow the count.
    QTest::newRow("extension filter is case-sensitive")
        << mixed << "ext:.TXT" << "md" << false << QStringList{"a.txt=a.txt", "b=b", "c.d.md=c.d.TXT"} << done(3, 0);
    // a.md has the wanted extension already and still counts; a.txt would become a.md and fails,
    // hence 2 and 1.
    QTest::newRow("extension clash fails, both stay") << QStringList{"a.txt", "a.md"} << "ext:" << "md" << false
                                                       << QStringList{"a.md=a.md", "a.txt=a.txt"} << done(2, 1);
}

void TestReNameWin::renames()
{
    QFETCH(QStringList, files);
    QFETCH(QString, option);
    QFETCH(QString, text);
    QFETCH(bool, children);
    QFETCH(QStringList, after);
    QFETCH(QString, closing);
    TestFiles dir;
    makeFiles(dir, files);
    ReNameWin win;
    win.findChild<QLineEdit*>("lineEditDir")->setText(dir.folder());
    win.findChild<QCheckBox*>("checkBoxDealChildDir")->setChecked(children);
    if (option.startsWith("ext:")) {
        win.findChild<QTabWidget*>("optionsTab")->setCurrentIndex(1);
        win.findChild<QLineEdit*>("lineEditDestExt")->setText(text);
        // "ext:.TXT" gives ".TXT"; a bare "ext:" gives an empty filter, and the box then keeps its
        // initial choice.
        const QString filter = option.mid(4);
        if (!filter.isEmpty()) {
            auto* box = win.findChild<QComboBox*>("comboBoxExt");
            box->addItem(filter);
            // The new item is chosen by its position at the end, so an equal entry already in the
            // box makes no difference.
            box->setCurrentIndex(box->count() - 1);
        }
    } else {
        win.findChild<QRadioButton*>(option)->setChecked(true);
        // radioButtonAddPrefix leads to lineEditAddPrefix. replace() changes the string it is
        // called on, hence the copy of option.
        const QString field = QString(option).replace("radioButton", "lineEdit");
        // A missing field is accepted, because the lower and upper case rows have no text to
        // enter.
        if (auto* edit = win.findChild<QLineEdit*>(field)) {
            // Choosing the radio button must have enabled its field; setText() would work on a
            // disabled one and hide the mistake.
            QVERIFY(edit->isEnabled());
            edit->setText(text);
        }
    }
    QCOMPARE(start(win), closing);
    QCOMPARE(treeOf(dir.folder()), after);
}

void TestReNameWin::linksAreLeftAlone()
{
    TestFiles dir;
    makeFiles(dir, {"a.txt"});
    QDir(dir.folder()).mkpath("real");
    // The first argument is the target and the second the new link.
    QVERIFY(QFile::link(dir.path("a.txt"), dir.path("link.txt")));
    QVERIFY(QFile::link(dir.path("real"), dir.path("folderlink")));
    makeFiles(dir, {"real/r.txt"});
    ReNameWin win;
    win.findChild<QLineEdit*>("lineEditDir")->setText(dir.folder());
    win.findChild<QCheckBox*>("checkBoxDealChildDir")->setChecked(true);
    // No radio button is clicked, so this relies on adding a prefix being the window's initial
    // choice.
    win.findChild<QLineEdit*>("lineEditAddPrefix")->setText("p");
    // The two are a.txt and real/r.txt; neither link is counted.
    QCOMPARE(start(win), done(2, 0));
    // The folder link is not walked: real/r.txt is renamed once, through its own folder.
    QCOMPARE(treeOf(dir.folder()), QStringList({"link.txt->a.txt", "pa.txt=a.txt", "real/pr.txt=real/r.txt"}));
}

void TestReNameWin::refusals_data()
{
    QTest::addColumn<bool>("withFolder");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("warning");
    QTest::newRow("no folder") << false << 0 << "radioButtonAddPrefix" << "p" << "Please Select Dir";
    QTest::newRow("empty prefix") << true << 0 << "radioButtonAddPrefix" << "" << "Please Input Add File Prefix";
    QTest::newRow("empty suffix to delete")
        << true << 0 << "radioButtonDelSuffix" << "" << "Please Input Del File Suffix";
    // With this prefix a.txt would turn into "../xa.txt", a path outside the folder.
    QTest::newRow("slash in a prefix")
        << true << 0 << "radioButtonAddPrefix" << "../x" << "A file name cannot hold '/' or a NUL character !";
    // Built from a QChar, the text has a length of one. A literal "\0" would give an empty string
    // and test the empty-text refusal instead.
    QTest::newRow("NUL in a suffix") << true << 0 << "radioButtonAddSuffix" << QString(QChar(0))
                                     << "A file name cannot hold '/' or a NUL character !";
    // A lone dot counts as no extension at all.
    QTest::newRow("no extension") << true << 1 << "" << "." << "Please Select Dir Or Dest Ext";
    QTest::newRow("slash in an extension")
        << true << 1 << "" << "a/b" << "A file name cannot hold '/' or a NUL character !";
}

void TestReNameWin::refusals()
{
    QFETCH(bool, withFolder);
    QFETCH(int, tab);
    QFETCH(QString, option);
    QFETCH(QString, text);
    QFETCH(QString, warning);
    TestFiles dir;
    makeFiles(dir, {"a.txt"});
    ReNameWin win;
    // The row without a folder leaves the field as the window set it up; the file is made all the
    // same, so the last check holds for every row.
    if (withFolder)
        win.findChild<QLineEdit*>("lineEditDir")->setText(dir.folder());
    win.findChild<QTabWidget*>("optionsTab")->setCurrentIndex(tab);
    if (tab == 0) {
        win.findChild<QRadioButton*>(option)->setChecked(true);
        win.findChild<QLineEdit*>(QString(option).replace("radioButton", "lineEdit"))->setText(text);
    } else {
        win.findChild<QLineEdit*>("lineEditDestExt")->setText(text);
    }
    QCOMPARE(start(win), warning);
    // The refusal must come before any rename, so the file still has its old name and content.
    QCOMPARE(treeOf(dir.folder()), QStringList{"a.txt=a.txt"});
}

QTEST_MAIN(TestReNameWin)
#include "tst_renamewin.moc"
