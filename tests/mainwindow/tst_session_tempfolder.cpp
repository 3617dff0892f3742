// The temporary folder: names of the copies, the age clean-up, and the
// writer of copies that never leaves a half-written one behind.
#include "app/vlxsetting.h"
#include "editor/docproperties.h"
#include "editor/scintillaeditview.h"
#include "files/sessionlist.h"
#include "files/tempfolder.h"
#include "mainwindow/mwvellox.h"
#include "testsupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <memory>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

using namespace testsupport;

namespace {

QString folder()
{
    return getGlboalTempSaveDir();
}

QString inFolder(const QString& name)
{
    return folder() + "/" + name;
}

bool setAge(const QString& path, int days)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite)
           && file.setFileTime(QDateTime::currentDateTime().addDays(-days).addSecs(-60),
                               QFileDevice::FileModificationTime);
}

QString stamp(int daysAgo)
{
    return QDateTime::currentDateTime().addDays(-daysAgo).addSecs(-60).toString("yyyy-MM-dd-hh-mm-ss");
}

} // namespace

class TstSessionTempFolder : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { VlxSetting::init(); }
    void cleanupTestCase() { VlxSetting::close(); }

    void init()
    {
        QDir(folder()).removeRecursively();
        QVERIFY(QDir().mkpath(folder()));
    }

    // The names older versions gave: paths that differ in case or in the
    // characters turned into '-' share one. Restores still look for them.
    void formerCopyNames_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::newRow("file") << "/home/Ann/My Notes/a.txt" << "home-ann-my-notes-a.txt";
        QTest::newRow("case and blank share a name") << "/HOME/ann/my/notes/a.txt" << "home-ann-my-notes-a.txt";
        QTest::newRow("untitled") << "New 3" << "new-3";
        QTest::newRow("separators") << "c:\\dir|x//y" << "c-dir-x-y";
        QTest::newRow("three dashes become two") << "/a///b" << "a--b";
    }

    void formerCopyNames()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QCOMPARE(getFormerDirtyTempFileName(path, 1), name);
        QCOMPARE(getFormerDirtyTempFileName(path, 0), "cache_" + name);
    }

    // Every path has a copy name of its own, readable where it fits, and
    // every name made from it (its backup with a time included) can be created.
    void copyNames()
    {
        const QString deep = "/" + QString(300, QChar(0x00e9)) + "/";
        const QStringList paths = {"/a/Notes.txt",   "/a/notes.txt", "/a/My Notes.txt", "/a/my-notes.txt",
                                   "/a/b|c.txt",     "/a/b-c.txt",   "New 3",           deep + "one.txt",
                                   deep + "two.txt", "/" + QString(400, 'x')};
        const QString time = stamp(0);
        QSet<QString> names;
        for (const QString& path : paths) {
            const QString name = getDirtyTempFileName(path, 1);
            QCOMPARE(getDirtyTempFileName(path, 0), "cache_" + name);
            const QString former = getFormerDirtyTempFileName(path, 1);
            if (former.size() < 100)
                QVERIFY2(QRegularExpression("^" + QRegularExpression::escape(former) + "-[0-9a-f]{16}$")
                             .match(name)
                             .hasMatch(),
                         qPrintable(name));
            for (const QString& made : {"cache_" + name, "tmp_" + name, "bak_" + name + "-" + time})
                QVERIFY2(writeBytes(inFolder(made), "x"), qPrintable(made));
            names.insert(name);
        }
        QCOMPARE(names.size(), paths.size());
    }

    // 20 days survive, 21 go: cache copies of files by their time of change,
    // backups by the time in their names; untitled copies and names without
    // a time stay.
    void ageCleanUp()
    {
        struct Case {
            QString name;
            int days; // file age, or the age its name tells
            bool byName;
            bool kept;
        };
        const QList<Case> cases = {
            {"cache_home-a.txt", 20, false, true},
            {"cache_home-b.txt", 21, false, false},
            {"cache_new-1", 400, false, true},
            {"bak_notes.txt-" + stamp(21), 0, true, false},
            {"bak_notes.txt-" + stamp(20), 0, true, true},
            {"swap_a.txt-" + stamp(30), 0, true, false},
            {"bak_old", 400, false, true},
            {"12", 400, false, true},
        };
        for (const Case& c : cases) {
            QVERIFY(writeBytes(inFolder(c.name), "x"));
            if (!c.byName)
                QVERIFY(setAge(inFolder(c.name), c.days));
        }
        cleanNewTempFile({});
        for (const Case& c : cases)
            QVERIFY2(QFileInfo::exists(inFolder(c.name)) == c.kept, qPrintable(c.name));
    }

    // Copies that the session list or a restored document still needs stay,
    // however old: a tab never shown keeps its copy's old time.
    void cleanUpKeepsCopiesInUse()
    {
        const QString named = "/w/Named.txt";
        const QString older = "/w/Older.txt";
        const QString unused = "/w/Unused.txt";
        const QStringList copies = {getDirtyTempFileName(named, 0), getFormerDirtyTempFileName(older, 0),
                                    getDirtyTempFileName("/w/Live.txt", 0), getDirtyTempFileName(unused, 0)};
        for (const QString& copy : copies) {
            QVERIFY(writeBytes(inFolder(copy), "x"));
            QVERIFY(setAge(inFolder(copy), 40));
        }
        {
            std::unique_ptr<QSettings> list(getTempIniQSetting());
            list->clear();
            list->setValue("0", named + "|0|0|96|a");
            list->setValue("1", older + "|0|0|96|a");
            list->setValue("2", unused + "|0|0|96|6"); // no copy of its own
        }
        cleanNewTempFile({inFolder(copies[2])});
        for (int i = 0; i < copies.size(); ++i)
            QVERIFY2(QFileInfo::exists(inFolder(copies[i])) == (i < 3), qPrintable(copies[i]));
    }

    // A copy is replaced whole, mode 0600; a link or a folder at its path is
    // refused and left as it is; a failure keeps the old copy and leaves no
    // part of the new one behind.
    void copyWriter()
    {
        ScintillaEditView* view = FileManager::getInstance()->newEmptyDocument(0);
        setCodeTypeProperty(view, UTF8_NOBOM);
        view->setText(QString::fromUtf8("neu — 新\r\n"));
        const QByteArray bytes = QString::fromUtf8("neu — 新\r\n").toUtf8();

        const QString copy = inFolder("cache_a.txt");
        QVERIFY(writeBytes(copy, "old\n"));
        QVERIFY(writeTempCopy(view, copy));
        QCOMPARE(readBytes(copy), bytes);
        struct stat st;
        QVERIFY(::stat(QFile::encodeName(copy).constData(), &st) == 0);
        QCOMPARE(st.st_mode & 0777, mode_t(0600));

        const QString target = inFolder("target");
        QVERIFY(writeBytes(target, "target\n"));
        const QString link = inFolder("cache_link");
        QVERIFY(QFile::link(target, link));
        QVERIFY(!writeTempCopy(view, link));
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(readBytes(target), QByteArray("target\n"));
        QVERIFY(QDir().mkpath(inFolder("cache_dir")));
        QVERIFY(!writeTempCopy(view, inFolder("cache_dir")));

        // The encoding cannot hold the text: nothing is written.
        setCodeTypeProperty(view, KOI8_R);
        QVERIFY(!writeTempCopy(view, copy));
        QCOMPARE(readBytes(copy), bytes);
        setCodeTypeProperty(view, UTF8_NOBOM);

        PermissionsBind permissions;
        if (permissions.bound()) {
            QVERIFY(::chmod(QFile::encodeName(folder()).constData(), 0500) == 0);
            view->setText("newer\n");
            QVERIFY(!writeTempCopy(view, copy));
            ::chmod(QFile::encodeName(folder()).constData(), 0700);
            QCOMPARE(readBytes(copy), bytes);
        }
        const QStringList left = QDir(folder()).entryList(QDir::Files | QDir::System | QDir::Hidden);
        QCOMPARE(left, (QStringList{"cache_a.txt", "cache_link", "target"}));
        delete view;
    }
};

QTEST_MAIN(TstSessionTempFolder)
#include "tst_session_tempfolder.moc"
