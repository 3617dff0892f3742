// Printing a document (to a PDF file here), the terminal started in a
// document's folder with a program of our own standing in for it, and the
// folder dock reached from a document.
#include "bigfile/coreeditview.h"
#include "editor/docproperties.h"
#include "testfiles.h"
#include "testsupport.h"
#include "testwindows.h"

#include <Qsci/qsciprinter.h>

#include <QDir>
#include <QDockWidget>
#include <QTreeWidget>
#include <QtTest>

using namespace testsupport;

namespace {

// The character after "Page" keeps "/Type /Pages" out. A page object matches just one of the three
// spellings, so none is counted twice.
int pageCount(const QByteArray& pdf)
{
    // Page objects, not the page tree.
    return pdf.count("/Type /Page\n") + pdf.count("/Type /Page ") + pdf.count("/Type/Page\n");
}

} // namespace

class TstToolCommands : public QObject {
    Q_OBJECT

    HeldSettings m_settings;
    TestFiles m_files;
    // PATH as it was before the tests, kept by initTestCase() and put back by cleanup().
    QByteArray m_path;

    // A gnome-terminal of our own that writes its arguments, one a line.
    QString fakeTerminal()
    {
        const QString folder = m_files.path("bin");
        QDir().mkpath(folder);
        const QString program = folder + "/gnome-terminal";
        // The quoted "$@" keeps an argument with blanks in one piece, so each line of the output
        // is one argument. arg() fills in only %1 and leaves the shell's %s alone.
        writeBytes(program, QString("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1'\n")
                                .arg(m_files.path("arguments"))
                                .toUtf8());
        // Without the execute permission the script could not be started as a program.
        QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // The folder, not the program, because the caller puts it on PATH.
        return folder;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_files.isValid());
        turnSessionRestoreOff();
        m_path = qgetenv("PATH");
    }

    void cleanup()
    {
        // The environment belongs to the whole process, so a changed PATH would otherwise last
        // into the next test.
        qputenv("PATH", m_path);
        deleteWindows();
    }

    void printsToPdf()
    {
        MwVellox* window = makeWindow(true);
        QVERIFY(window->openFile(m_files.make("short.txt", "a short document\n"), -1, -1, -1));
        ScintillaEditView* view = currentView(window);
        // Makes the same check after printing meaningful: the numbers were there to be restored.
        QVERIFY(view->marginLineNumbers(0));
        // Each call has a printer and a file of its own. The file is read while the printer still
        // exists, so it must be written by the time printView() returns.
        auto print = [&](const QString& pdf) {
            QsciPrinter printer(QPrinter::ScreenResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            MwVellox::printView(view, false, 0, printer);
            return readBytes(pdf);
        };
        const QByteArray shortPdf = print(m_files.path("short.pdf"));
        QVERIFY(shortPdf.startsWith("%PDF"));
        // Printed without line numbers, the margin shows them again afterwards.
        QVERIFY(view->marginLineNumbers(0));
        // The print colour mode is a property of the view and can still be read after printing.
        QCOMPARE(view->SendScintilla(QsciScintillaBase::SCI_GETPRINTCOLOURMODE),
                 long(QsciScintillaBase::SC_PRINT_BLACKONWHITE));

        view->setText(QString("a line of a long document\n").repeated(400));
        const QByteArray longPdf = print(m_files.path("long.pdf"));
        QVERIFY(longPdf.startsWith("%PDF"));
        // The counts are compared with each other, as the exact number depends on page and font.
        // At least one page is asked for, so that a pattern matching nothing in the short file
        // does not pass as 0.
        QVERIFY2(pageCount(longPdf) > pageCount(shortPdf) && pageCount(shortPdf) >= 1,
                 qPrintable(QString("%1 %2").arg(pageCount(shortPdf)).arg(pageCount(longPdf))));
    }

    void printRefusals()
    {
        MwVellox* window = makeWindow(true);
        QVERIFY(window->openTextWithSelf(m_files.make("quick.txt", "quick text\n"), CODE_DETECT, -1));
        // Confirms the kind of tab first, so the refusal below is about that kind.
        QCOMPARE(getDocTypeProperty(tabsOf(window)->currentWidget()), int(QUICK_TEXT_TYPE));
        window->on_print();
        QCOMPARE(statusMessage(window), QString("Current Text Doc Can Not Use it !"));

        // The options asked first; Cancel prints nothing.
        QVERIFY(window->openFile(m_files.make("text.txt", "text\n"), -1, -1, -1));
        // A marker: if it still stands after Cancel, printing has reported nothing.
        window->showMessage("before");
        {
            // Set up before on_print(), which does not return while its modal dialog is open.
            // answered() then proves that the dialog did appear.
            ModalAnswer cancel("Cancel");
            window->on_print();
            QVERIFY(cancel.answered());
        }
        QCOMPARE(statusMessage(window), QString("before"));
    }

    // The folder is one argument however many blanks it has, and no shell reads it.
    void terminalInTheDocumentsFolder()
    {
        // Our folder comes first, so its gnome-terminal is found before an installed one.
        qputenv("PATH", fakeTerminal().toLocal8Bit() + ":" + m_path);
        MwVellox* window = makeWindow(true);
        // The blanks would split the name in a carelessly built command line, and a shell would
        // end the command at the semicolon and run the touch.
        QDir().mkpath(m_files.path("my folder; $(touch x)"));
        const QString path = m_files.make("my folder; $(touch x)/doc.txt", "doc\n");
        QVERIFY(window->openFile(path, -1, -1, -1));
        window->slot_showCmdInExplorer();
        // The terminal is a process of its own, and its file exists before it is complete. Waiting
        // for the last argument's line avoids reading half of it.
        QVERIFY(waitFor([&] { return readBytes(m_files.path("arguments")).endsWith("bash\n"); }));
        QCOMPARE(readBytes(m_files.path("arguments")),
                 ("--working-directory=" + m_files.path("my folder; $(touch x)") + "\n--\nbash\n").toUtf8());
        QVERIFY(!QFileInfo::exists(m_files.path("x")));
    }

    void terminalMissingOrNoFolder()
    {
        // PATH is replaced, not extended, by a folder that the tests do not make, so an installed
        // terminal is not found either.
        qputenv("PATH", m_files.path("nothing here").toLocal8Bit());
        MwVellox* window = makeWindow(true);
        QVERIFY(window->openFile(m_files.make("doc.txt", "doc\n"), -1, -1, -1));
        window->slot_showCmdInExplorer();
        QCOMPARE(statusMessage(window),
                 QString("The terminal gnome-terminal could not be started in %1.").arg(m_files.folder()));

        // The new document has no file and so no folder to start in, which needs a message other
        // than the one above.
        window->slot_actionNewFile_toggle(false);
        window->slot_showCmdInExplorer();
        QVERIFY(statusMessage(window).contains("is not saved in a file yet"));
    }

    // The dock is made when closed, the file's folder opened as a root, its row selected.
    void locateInFolderDock()
    {
        MwVellox* window = makeWindow(true);
        QDir().mkpath(m_files.path("tree/deep"));
        const QString path = m_files.make("tree/deep/found.txt", "found\n");
        // With a second file beside it, selecting the right row is not just selecting the only
        // one.
        m_files.make("tree/deep/other.txt", "other\n");
        QVERIFY(window->openFile(path, -1, -1, -1));
        // No tree may exist yet, or the test would not show that the command makes the dock.
        QVERIFY(!window->findChild<QTreeWidget*>("dirTreeWidget"));
        window->on_locateFileInDirWin();
        auto* tree = window->findChild<QTreeWidget*>("dirTreeWidget");
        QVERIFY(tree && tree->isVisible());
        QVERIFY(tree->currentItem());
        // The row's tooltip holds the full path, which tells it from a file of the same name
        // elsewhere.
        QCOMPARE(tree->currentItem()->toolTip(0), path);
    }
};

QTEST_MAIN(TstToolCommands)
#include "tst_toolcommands.moc"
