// Tool windows, printing, the about and donation windows, and the ways to
// a document's folder: the file manager, a terminal and the folder dock.
#include "mainwindow/mwvellox.h"

#include "app/vlxsetting.h"
#include "app/widgethelpers.h"
#include "bigfile/bigtextrwedit.h"
#include "compare/hex/hexedit.h"
#include "compare/hex/scintillahexeditview.h"
#include "editor/printformatset.h"
#include "editor/scintillaeditview.h"
#include "find/batchfindreplace.h"
#include "mainwindow/dirlistview.h"
#include "mainwindow/draggabletabwidget.h"
#include "options/aboutvlx.h"
#include "options/donate.h"
#include "tools/base64urltool.h"
#include "tools/bigfileprocessor.h"
#include "tools/duvazuvu.h"
#include "tools/md5hash.h"
#include "ui_mwvellox.h"

#include <Qsci/qsciprinter.h>

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QProcess>

namespace {

const char* const VERSION_TEXT = "v1.0.0";
// Releases newer than this one are announced through "newver".
constexpr int RELEASE_NUMBER = 67;
const QString NEWVER_KEY = QStringLiteral("newver");

// The date this file was compiled as eight digits, then the platform.
QString buildText()
{
    // The names stand three letters apart, so a name's position divided by 3 is its month counted
    // from 0: "Mar" is found at 6, and 6 / 3 + 1 gives 3.
    static const QString months = QStringLiteral("JanFebMarAprMayJunJulAugSepOctNovDec");
    // __DATE__ pads a one-digit day with a second space, as in "Mar  5". simplified() folds the
    // two into one, so the split gives exactly month, day and year; an empty part would otherwise
    // push the year out of parts[2].
    const QStringList parts = QString::fromLatin1(__DATE__).simplified().split(' ');
    const QDate date(parts[2].toInt(), months.indexOf(parts[0]) / 3 + 1, parts[1].toInt());
    return date.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(" Linux");
}

// A new tool window of its own each time, closed by Esc and deleted when closed.
void showNewToolWindow(MwVellox* window, QWidget* tool)
{
    // The tool is created with the main window as its parent, so without this flag it would be
    // drawn inside that window as a child. Changing window flags can hide a widget, which is why
    // this comes before show().
    tool->setWindowFlag(Qt::Window);
    tool->setAttribute(Qt::WA_DeleteOnClose);
    window->registerEscKeyShort(tool, true);
    tool->show();
    window->adjustWInPos(tool, 0);
}

} // namespace

void MwVellox::on_md5hash()
{
    showNewToolWindow(this, new Md5hash(this));
}

void MwVellox::on_base64Url()
{
    showNewToolWindow(this, new Base64UrlTool(this));
}

void MwVellox::on_bigFileProcess()
{
    showNewToolWindow(this, new BigFileProcessor(this));
}

void MwVellox::on_universalFileProcess()
{
    // One at a time: a second command brings the open one back.
    if (QWidget* open = isExistDynamicWin(QStringLiteral("duvazuvu"))) {
        // show() leaves a minimized window minimized, so that state needs showNormal().
        if (open->isMinimized())
            open->showNormal();
        else
            open->show();
        // Showing a window that is already visible does not bring it forward: raise() lifts it
        // above the others and activateWindow() asks for the keyboard focus.
        open->raise();
        open->activateWindow();
        return;
    }
    auto* window = new DuvazUvu(this);
    // This must be the same text as in the isExistDynamicWin() check above, so that the next
    // command can recognise this window instead of opening a second one.
    window->setProperty("winflag", QStringLiteral("duvazuvu"));
    showNewToolWindow(this, window);
}

// Stops at the first tool window whose "working" property is 1, brings it to the user's attention
// and returns true. A false result means that no listed window reports work in progress.
bool MwVellox::toolWindowsBusy()
{
    if (!m_dynamicWins)
        return false;
    for (const QPointer<QWidget>& win : *m_dynamicWins) {
        // An entry turns null once its window is deleted, so it is tested before use. A window
        // that never set "working" yields an invalid property, which reads as 0 and counts as
        // idle.
        if (win && win->property("working").toInt() == 1) {
            // Its work runs inside its own handlers: the window must outlive it.
            QApplication::beep();
            win->show();
            win->raise();
            showMessage(tr("A tool window is still working; wait until it ends or cancel it first !"), 8000);
            return true;
        }
    }
    return false;
}

QString MwVellox::saveFileFilter()
{
    return getDefaultSaveFileFilter(nullptr, nullptr);
}

void MwVellox::slot_batchFind()
{
    // The window is built on the first call and reused while it stays open. As closing deletes it,
    // the pointer has to be null again afterwards for the next call to build a new one.
    if (!m_batchFindWin) {
        m_batchFindWin = new BatchFindReplace(this);
        m_batchFindWin->setAttribute(Qt::WA_DeleteOnClose);
        registerEscKeyShort(m_batchFindWin, true);
        m_batchFindWin->setTabWidget(ui->editTabWidget);
        // The stored position is applied only to a newly built window; one that is already open
        // stays where the user put it. With nothing stored the default geometry remains.
        const QByteArray geometry = VlxSetting::getWinPos("bfpos");
        if (!geometry.isEmpty())
            m_batchFindWin->restoreGeometry(geometry);
    }
    m_batchFindWin->show();
    adjustWInPos(m_batchFindWin, 0);
}

// For /home/u/notes.txt the terminal opens in /home/u. A false result from startDetached() tells
// only that the process did not start; what happens in the terminal later is not noticed here.
void MwVellox::openCmdInPath(QString path, bool)
{
    // The folder that holds the path; for a folder, the one above it.
    const QString folder = QDir::cleanPath(QFileInfo(path).absolutePath());
    // An argument list, no shell: the folder's name is never read as a command.
    if (!QProcess::startDetached(QStringLiteral("gnome-terminal"),
                                 {QStringLiteral("--working-directory=") + folder, QStringLiteral("--"),
                                  QStringLiteral("bash")}))
        showMessage(tr("The terminal gnome-terminal could not be started in %1.").arg(folder), 8000);
}

void MwVellox::printView(QsciScintilla* view, bool lineNumbers, int colourMode, QsciPrinter& printer)
{
    // The margin belongs to the live view, not to a copy made for printing, so its state is
    // remembered here and put back after the pages are drawn.
    const bool numbered = view->marginLineNumbers(ScintillaEditView::_SC_MARGE_LINENUMBER);
    if (!lineNumbers)
        view->setMarginLineNumbers(ScintillaEditView::_SC_MARGE_LINENUMBER, false);
    // Mode 0 prints black on white; other values keep the colours of the view.
    view->SendScintilla(QsciScintillaBase::SCI_SETPRINTCOLOURMODE,
                        colourMode == 0 ? QsciScintillaBase::SC_PRINT_BLACKONWHITE : QsciScintillaBase::SC_PRINT_NORMAL);
    // Without line arguments printRange() prints the whole document.
    printer.printRange(view);
    view->setMarginLineNumbers(ScintillaEditView::_SC_MARGE_LINENUMBER, numbered);
}

void MwVellox::on_print()
{
    // The page is not always the editor itself: hex and block pages wrap one, which has to be
    // fetched from them. With no tab open the last branch casts a null pointer, which gives null
    // and ends in the message below.
    QWidget* page = ui->editTabWidget->currentWidget();
    QsciScintilla* view = nullptr;
    if (page && getDocTypeProperty(page) == HEX_TYPE) {
        if (auto* hex = qobject_cast<HexEdit*>(page))
            view = hex->getHexEdit();
    } else if (page && getDocTypeProperty(page) == BIG_TEXT_BLOCK_TYPE) {
        if (auto* blocks = qobject_cast<BigTextRwEdit*>(page))
            view = blocks->getTextEdit();
    } else {
        view = qobject_cast<QsciScintilla*>(page);
    }
    if (!view) {
        showMessage(tr("Current Text Doc Can Not Use it !"), 10000);
        return;
    }
    PrintFormatSet format(this);
    if (format.exec() != QDialog::Accepted)
        return;
    // These are starting values for getFormat(), which is asked only after the dialog was
    // accepted; cancelling returns before a printer is created.
    bool lineNumbers = true;
    int colourMode = 0;
    format.getFormat(lineNumbers, colourMode);
    const QString path = getFilePathProperty(page);
    showMessage(tr("File %1 printing, please wait ... !").arg(path), 10000);

    QsciPrinter printer(QPrinter::ScreenResolution);
    printer.setWrapMode(QsciScintilla::WrapWord);
    QPrintPreviewDialog preview(&printer, this);
    // exec() below runs its own event loop, during which the view could be deleted. The guarded
    // pointer then turns null and the repaint is skipped.
    QPointer<QsciScintilla> alive(view);
    // The preview asks for its pages again whenever its settings change, so this can run several
    // times. The pointer argument is the printer given to the preview's constructor; the captured
    // one is used because it has the QsciPrinter type that printView() needs. Capturing locals by
    // reference works because exec() returns only after the dialog has closed.
    connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter*) {
        if (alive)
            printView(view, lineNumbers, colourMode, printer);
    });
    preview.exec();
    showMessage(tr("File %1 print finished !").arg(path), 10000);
}

void MwVellox::on_openDir()
{
    // The dock may not exist before its first use, so it is set up first; the pointer is still
    // tested in case there is none afterwards.
    initDirListDockWin();
    if (m_dirListView)
        m_dirListView->on_openDir();
}

void MwVellox::slot_donate(int type)
{
    // Other types are ignored without a message.
    if (type == 0)
        showNewToolWindow(this, new Donate(this));
}

void MwVellox::slot_aboutVlx()
{
    auto* about = new AboutVlx(this);
    // Queued, so the donation window is created only after the about window's own handler has
    // returned to the event loop.
    connect(about, &AboutVlx::s_donate, this, &MwVellox::slot_donate, Qt::QueuedConnection);
    const QString title = tr("Vlx Version %1 (date %2)").arg(VERSION_TEXT, buildText());
    about->setWindowTitle(title);
    about->appendText(QString());
    about->appendText(title);
    // The comparison is strict: a stored 67 announces nothing, a stored 68 adds the line.
    if (VlxSetting::getKeyValueFromNumSets(NEWVER_KEY) > RELEASE_NUMBER)
        about->appendText(tr("New Version Found . Click Home to download !"));
    showNewToolWindow(this, about);
}

void MwVellox::slot_showFileInExplorer()
{
    QWidget* current = ui->editTabWidget->currentWidget();
    // An index of 0 or more marks an untitled document, whose path property holds only a name such
    // as "New 1" and leads to no folder.
    if (current && getFileNewIndexProperty(current) >= 0) {
        QApplication::beep();
        showMessage(tr("Document %1 is not saved in a file yet.").arg(getFilePathProperty(current)), 5000);
        return;
    }
    // The same helper as the open-files dock's entry.
    showFileInExplorer(current ? getFilePathProperty(current) : QString());
}

void MwVellox::slot_showCmdInExplorer()
{
    QWidget* current = ui->editTabWidget->currentWidget();
    if (current && getFileNewIndexProperty(current) >= 0) {
        QApplication::beep();
        showMessage(tr("Document %1 is not saved in a file yet.").arg(getFilePathProperty(current)), 5000);
        return;
    }
    // Without an open tab an empty path is passed on.
    openCmdInPath(current ? getFilePathProperty(current) : QString(), false);
}

void MwVellox::on_locateFileInDirWin()
{
    QWidget* current = ui->editTabWidget->currentWidget();
    if (!current)
        return;
    initDirListDockWin();
    QString path = getFilePathProperty(current);
    if (m_dirListView)
        m_dirListView->openFileDir(path);
}
