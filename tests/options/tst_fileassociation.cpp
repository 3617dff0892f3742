// The file association window on a freedesktop.org desktop, with its own
// data and configuration folders and no desktop of its own, as xdg-mime
// then works: Apply makes our entry the default of an extension's type,
// Delete and Apply take away only our default, and only an Apply that did
// something changes the list of associations when the window closes.
#include "options/vlxfileassociation.h"
#include "options/xdgfileassociation.h"
#include "testsupport.h"
#include "testwindows.h"

#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QTreeWidget>
#include <QtTest>

using namespace testsupport;

namespace {

// Asks the xdg-mime tool itself, not our own classes, so the answer is what the desktop would use.
// Trimming drops the line end of its output.
QString defaultFor(const QString& type)
{
    QByteArray out;
    run("xdg-mime", {"query", "default", type}, &out);
    return QString::fromUtf8(out).trimmed();
}

// Joins the extension and the state column of each row with a blank, as in ".txt New Add", so one
// comparison covers content and order.
QStringList rows(VlxFileAssociation* window)
{
    QStringList shown;
    auto* tree = window->findChild<QTreeWidget*>("treeWidget");
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        shown << tree->topLevelItem(i)->text(0) + " " + tree->topLevelItem(i)->text(1);
    return shown;
}

// The dialog opened by on_add() is modal and blocks, so its answer has to be prepared before the
// call.
void add(VlxFileAssociation* window, const QString& typed)
{
    ModalAnswer ok("OK", [typed](QWidget* dialog) { dialog->findChild<QLineEdit*>()->setText(typed); });
    window->on_add();
}

// Makes the row current for a following on_del(). When no row has the extension, the current row
// stays what it was.
void selectRow(VlxFileAssociation* window, const QString& ext)
{
    auto* tree = window->findChild<QTreeWidget*>("treeWidget");
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(0) == ext)
            tree->setCurrentItem(tree->topLevelItem(i));
}

} // namespace

// The test functions share one set of folders and run in the order declared, so the defaults set
// by one are still there for the next.
class TstFileAssociation : public QObject {
    Q_OBJECT

    HeldSettings m_settings;
    QTemporaryDir m_dir;

private slots:
    // A skip in initTestCase() skips the whole class, so without xdg-mime none of the tests run.
    void initTestCase()
    {
        if (run("xdg-mime", {"--version"}) != 0)
            QSKIP("xdg-mime is not installed (xdg-utils)");
        QVERIFY(m_dir.isValid());
        // Both the windows and the xdg-mime processes started later take their folders from the
        // environment. Without these two lines the tests would change the user's real
        // associations.
        qputenv("XDG_DATA_HOME", m_dir.filePath("data").toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", m_dir.filePath("config").toLocal8Bit());
        // xdg-mime recognises a desktop by such variables and may then hand the work to that
        // desktop's own tools. With them unset it takes its generic path, which works on
        // mimeapps.list.
        for (const char* desktop : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "KDE_SESSION_VERSION",
                                    "GNOME_DESKTOP_SESSION_ID", "MATE_DESKTOP_SESSION_ID", "LXQT_SESSION_CONFIG",
                                    "XDG_MENU_PREFIX", "DE"})
            qunsetenv(desktop);
        // Another program, the default for C sources.
        QDir().mkpath(m_dir.filePath("data/applications"));
        QDir().mkpath(m_dir.filePath("config"));
        QVERIFY(writeBytes(m_dir.filePath("data/applications/other.desktop"),
                           "[Desktop Entry]\nType=Application\nName=Other\nExec=/bin/true %f\n"));
        QVERIFY(writeBytes(m_dir.filePath("config/mimeapps.list"),
                           "[Default Applications]\ntext/x-csrc=other.desktop\n"));
        // Checks the setup itself: if xdg-mime did not look into these folders, the later results
        // would mean nothing.
        QCOMPARE(defaultFor("text/x-csrc"), QString("other.desktop"));
    }

    // Extensions may be typed without a dot. The second entry adds no row: ".txt" is listed
    // already, and the other three parts are refused in a notice, which the second "OK" answers.
    void prefilledAnswerAndRefusals()
    {
        VlxFileAssociation window;
        add(&window, "txt:cpp:h");
        QCOMPARE(rows(&window), QStringList({".txt New Add", ".cpp New Add", ".h New Add"}));
        {
            ModalAnswers answers({{"OK", [](QWidget* d) { d->findChild<QLineEdit*>()->setText(".txt:a b:*:.x|y"); }},
                                  {"OK"}});
            window.on_add();
            QVERIFY(answers.allAnswered());
            QVERIFY(answers.seenText().contains(".a b, .*, .x|y"));
        }
        QCOMPARE(rows(&window), QStringList({".txt New Add", ".cpp New Add", ".h New Add"}));
        // No Apply was made, so closing must leave the list of associations byte for byte the
        // same, although three rows are new.
        const QByteArray list = readBytes(VlxFileAssociation::listPath());
        window.close();
        QCOMPARE(readBytes(VlxFileAssociation::listPath()), list);
    }

    // Takes two extensions through two windows: the first applies and saves them, the second loads
    // them from the list and deletes them.
    void applyAndDelete()
    {
        {
            VlxFileAssociation window;
            add(&window, "txt:c");
            window.on_save();
            QCOMPARE(rows(&window), QStringList({".txt in effect", ".c in effect"}));
            QCOMPARE(defaultFor("text/plain"), QString(XdgFileAssociation::DESKTOP_ID));
            QCOMPARE(defaultFor("text/x-csrc"), QString(XdgFileAssociation::DESKTOP_ID));
            // The list is read back only after the close, since that is when the window writes it.
            window.close();
        }
        QSettings list(VlxFileAssociation::listPath(), QSettings::IniFormat);
        QCOMPARE(list.value(".txt").toInt(), 1);

        // Another program made the default of C sources since.
        QVERIFY(writeBytes(m_dir.filePath("config/mimeapps.list"),
                           "[Default Applications]\ntext/plain=parivex.desktop\ntext/x-csrc=other.desktop\n"));
        {
            // The state comes from the saved list and not from the desktop: ".c" still shows as in
            // effect although its type now belongs to other.desktop. The order is now that of the
            // sorted keys, ".c" before ".txt".
            VlxFileAssociation window;
            QCOMPARE(rows(&window), QStringList({".c in effect", ".txt in effect"}));
            for (const char* ext : {".txt", ".c"}) {
                selectRow(&window, ext);
                window.on_del();
            }
            window.on_save();
            QCOMPARE(rows(&window), QStringList({".c Already Delete", ".txt Already Delete"}));
            window.close();
        }
        // What takes over for plain text depends on the programs installed on the machine, so the
        // check is only that it is no longer our entry.
        QVERIFY(defaultFor("text/plain") != XdgFileAssociation::DESKTOP_ID);
        QCOMPARE(defaultFor("text/x-csrc"), QString("other.desktop"));
        QSettings after(VlxFileAssociation::listPath(), QSettings::IniFormat);
        // ".c" leaves the list as well, even though its default was another program's and was left
        // alone.
        QVERIFY(after.childKeys().isEmpty());
    }

    // Our desktop entry cannot be written: nothing is applied, the reason is given.
    void entryNotWritable()
    {
        PermissionsBind bind;
        if (!bind.bound())
            QSKIP("permissions cannot be made to bind root here");
        const QString folder = m_dir.filePath("data/applications");
        // Goes first, because removing a file needs write permission on its folder, and an entry
        // left by an earlier test could still be writable in a read-only folder.
        QFile::remove(XdgFileAssociation::desktopEntryPath());
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        const QByteArray mimeapps = readBytes(m_dir.filePath("config/mimeapps.list"));
        VlxFileAssociation window;
        add(&window, "md");
        {
            ModalAnswer notice("OK");
            window.on_save();
            QVERIFY(notice.answered());
            QVERIFY2(notice.seenText().contains("Nothing was applied") && notice.seenText().contains(folder),
                     qPrintable(notice.seenText()));
        }
        // The row keeps its pending state instead of claiming to be in effect, and mimeapps.list
        // is untouched.
        QCOMPARE(rows(&window), QStringList({".md New Add"}));
        QCOMPARE(readBytes(m_dir.filePath("config/mimeapps.list")), mimeapps);
        // Gives the write permission back, so that the temporary folder can be emptied when the
        // test object goes.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
};

// The windows need a QApplication, which this macro creates.
QTEST_MAIN(TstFileAssociation)
#include "tst_fileassociation.moc"
