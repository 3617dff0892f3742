// The suffix association window: rows from the registry, an edited row stored
// with its language id and mapped at once (typed case and blanks included),
// no write without a change, a stored row over the built-in table at the next
// load, the close question, and a file that cannot be written.
#include "langs/extlexermanager.h"
#include "langs/langextset.h"
#include "mainwindow/langtables.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTableWidget>
#include <QtTest>

#include <sys/stat.h>

using namespace testsupport;

namespace {

QTableWidgetItem* suffixCell(LangExtSet& window, const QString& tag)
{
    auto* table = window.findChild<QTableWidget*>("langTableWidget");
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, 0)->text() == tag)
            return table->item(row, 1);
    }
    return nullptr;
}

QString statusOf(LangExtSet& window)
{
    return window.findChild<QStatusBar*>()->currentMessage();
}

LexerInfo lookUp(const QString& extension)
{
    LexerInfo info{-1, QString()};
    ExtLexerManager::getInstance()->getLexerTypeByExt(extension, info);
    return info;
}

} // namespace

class TestLangExtSet : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initFileTypeLangMap(); }

    void cleanup() { QFile::remove(LangExtSet::tagExtFilePath()); }

    void rowsFromTheRegistry()
    {
        LangExtSet window;
        QCOMPARE(suffixCell(window, "cpp")->text(), QStringLiteral("cpp,cxx"));
        QCOMPARE(suffixCell(window, "asm")->text(), QStringLiteral("asm"));
        QVERIFY(!suffixCell(window, "AllGlobal"));
        QVERIFY(!suffixCell(window, "trn")); // the script language has no row

        window.setCurLangs(21);
        auto* table = window.findChild<QTableWidget*>("langTableWidget");
        QCOMPARE(table->item(table->currentRow(), 0)->text(), QStringLiteral("python"));
        QVERIFY(window.findChild<QPlainTextEdit*>()->toPlainText().contains("current lang: python"));
        window.setCurLangs(12345);
        QCOMPARE(table->item(table->currentRow(), 0)->text(), QStringLiteral("python"));
    }

    void noChangeWritesNothing()
    {
        LangExtSet window;
        QSignalSpy changed(&window, &LangExtSet::s_changed);
        QVERIFY(window.slot_save());
        QCOMPARE(statusOf(window), QStringLiteral("Not change, no need save !"));
        QVERIFY(!QFileInfo::exists(LangExtSet::tagExtFilePath()));
        QCOMPARE(changed.count(), 0);
        window.close(); // not modified: no question
        QVERIFY(!window.isVisible());
    }

    void changedRowIsStoredAndMapped()
    {
        ExtLexerManager* registry = ExtLexerManager::getInstance();
        LangExtSet window;
        QSignalSpy changed(&window, &LangExtSet::s_changed);
        // A suffix typed in capitals, blanks around another, an empty part.
        suffixCell(window, "ruby")->setText(" rb,,RBW , h");
        QVERIFY(window.slot_save());
        QCOMPARE(statusOf(window), QStringLiteral("Save Finished !"));
        QCOMPARE(changed.count(), 1);

        QSettings file(LangExtSet::tagExtFilePath(), QSettings::IniFormat);
        QCOMPARE(file.value("ruby").toStringList(), QStringList({"rb", "RBW", "h"}));
        QCOMPARE(file.value("ruby_lexId").toInt(), 35);
        QCOMPARE(file.childKeys().size(), 2);
        QCOMPARE(lookUp("rbw").tag, QStringLiteral("ruby"));
        QCOMPARE(lookUp("h").id, 35);

        // Removing suffixes takes them out of the registry, the capital one too.
        suffixCell(window, "ruby")->setText("rb");
        QVERIFY(window.slot_save());
        QCOMPARE(lookUp("rbw").id, -1);
        QCOMPARE(lookUp("h").id, -1);

        // As at the next start: the built-in table first, the stored rows over it.
        registry->addNewExtType("h", 1, "c");
        suffixCell(window, "ruby")->setText("rb,h");
        QVERIFY(window.slot_save());
        registry->addNewExtType("h", 1, "c");
        LangExtSet::loadExtRelevanceToMagr();
        QCOMPARE(lookUp("h").tag, QStringLiteral("ruby"));
        registry->addNewExtType("h", 1, "c");
        registry->remove("rb");
        registry->addNewExtType("rb", 35, "ruby");
    }

    void closeAsksWhenModified_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("stored");
        QTest::newRow("Yes saves") << "Yes" << true;
        QTest::newRow("No drops") << "No" << false;
    }

    void closeAsksWhenModified()
    {
        QFETCH(QString, answer);
        QFETCH(bool, stored);
        LangExtSet window;
        window.show();
        suffixCell(window, "lua")->setText("lua,luax");
        ModalAnswer reply(answer);
        window.close();
        QVERIFY(reply.answered());
        QVERIFY(reply.seenText().contains("Configuration has been modified. Do you want to save it?"));
        QVERIFY(!window.isVisible());
        QCOMPARE(QFileInfo::exists(LangExtSet::tagExtFilePath()), stored);
        ExtLexerManager::getInstance()->remove("luax");
    }

    // A folder that may not be written: the reason is shown, the old file
    // stays, the window stays modified and does not close on Yes.
    void unwritableFile()
    {
        PermissionsBind permissions;
        if (!permissions.bound())
            QSKIP("permissions cannot be made to bind root here");
        const QString path = LangExtSet::tagExtFilePath();
        QVERIFY(writeBytes(path, "[General]\nperl=pl\nperl_lexId=20\n"));
        const QByteArray old = readBytes(path);
        const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
        QVERIFY(::chmod(folder.constData(), 0500) == 0);
        LangExtSet window;
        window.show();
        QSignalSpy changed(&window, &LangExtSet::s_changed);
        suffixCell(window, "perl")->setText("pl,pm");
        const bool saved = window.slot_save();
        const QString status = statusOf(window);
        bool closed = false;
        {
            ModalAnswer yes("Yes");
            closed = window.close();
        }
        ::chmod(folder.constData(), 0700);
        QVERIFY(!saved);
        QVERIFY2(status.contains("Permission denied"), qPrintable(status));
        QVERIFY(!closed);
        QVERIFY(window.isVisible());
        QCOMPARE(changed.count(), 0);
        QCOMPARE(readBytes(path), old);
        QCOMPARE(lookUp("pm").id, -1);
    }
};

QTEST_MAIN(TestLangExtSet)
#include "tst_langextset.moc"
