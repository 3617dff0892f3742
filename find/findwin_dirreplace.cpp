// Replace In File, from the Dir Find tab: a walk of the folder tree on the
// GUI thread with the filters of find in folders, each accepted file
// replaced in the hidden search editor and saved by the main window. A file
// is written only when nothing of it can be lost: its bytes come back the
// same from its encoding, it did not change since it was read, and no
// document holds it. The report names every file written or left alone.
#include "app/diskwriter.h"
#include "app/filenamecodec.h"
#include "app/progresswin.h"
#include "app/vlxhelpers.h"
#include "app/vlxhost.h"
#include "editor/docproperties.h"
#include "editor/scintillaeditview.h"
#include "files/filemanager.h"
#include "find/dirwalker.h"
#include "find/filehits.h"
#include "find/finddata.h"
#include "find/findwin_p.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Files above this are too big for the replace in folders.
constexpr qint64 kReplaceLimit = 629145600;
// Longer texts are cut in the question.
constexpr int kQuestionTextLength = 30;

QString shortened(const QString& text)
{
    return text.size() > kQuestionTextLength ? text.left(kQuestionTextLength) + QLatin1String(" ...") : text;
}

// Outcomes of replaceTextInFile beside the FileSearchResult ones.
enum ReplaceResult : int { REPLACE_WRITE_FAILED = -6, REPLACE_LEFT_ALONE = -7 };

} // namespace

// What the walk of Replace In File does with each file, and what it learns.
class FindWin::ReplaceWalk : public DirWalker::Visitor {
public:
    ReplaceWalk(FindWin* win, ProgressWin* bar)
        : m_win(win)
        , m_bar(bar)
    {
    }
    void line(const QString& text) override { m_bar->info(text); }
    void firstListing(int folders) override { m_bar->setTotalSteps(folders); }
    void folderStep() override { m_bar->moveStep(false); }
    void folderQueued() override { QApplication::processEvents(); }
    bool accept(const QFileInfo& file, int index) override
    {
        QString path = file.absoluteFilePath();
        const int before = replaced;
        const int result = m_win->replaceTextInFile(path, replaced, false, false);
        if (result == FILE_UNKNOWN_ENCODING) {
            ++encodingSkips;
            m_bar->info(FindWin::tr("skip error code file %1, file size %2 total skip %3")
                            .arg(FileNameCodec::shown(path), tranFileSize(file.size()))
                            .arg(encodingSkips));
        } else if (result == FILE_CANCELLED) {
            m_bar->setCancel();
            return false;
        } else if (result == REPLACE_WRITE_FAILED) {
            failed = true;
            return false;
        }
        if (result != FILE_HITS)
            return true;
        ++processed;
        if (replaced > before) {
            const QString report = FindWin::tr("dir search: find '%1' hit %2 times in %3 files ...")
                                       .arg(m_win->m_expr)
                                       .arg(replaced)
                                       .arg(processed);
            m_bar->info(report);
            m_win->showStatus(report, 0);
        }
        if (index % 2 == 0) {
            if (m_bar->isCancel()) {
                m_bar->info(FindData::tr("found in dir canceled ..."));
                return false;
            }
            QApplication::processEvents();
        }
        return true;
    }
    bool stopped() override { return failed || m_bar->isCancel(); }

    int replaced = 0;
    int processed = 0;
    int encodingSkips = 0;
    bool failed = false;

private:
    FindWin* m_win;
    ProgressWin* m_bar;
};

void FindWin::slot_dirReplaceAll()
{
    // The folder as typed: only Find All trims it.
    const QString folder = ui->destFindDir->currentText();
    QString text = ui->dirFindWhat->currentText();
    QString replacement = ui->dirReplaceWhat->currentText();
    if (refuseFolderSearch(folder, text))
        return;
    QMessageBox question(QMessageBox::Question, tr("Replace All Dirs"),
                         tr("Are you sure replace all \"%1\" to \"%2\" occurrences in selected dirs ?")
                             .arg(shortened(text), shortened(replacement)),
                         QMessageBox::NoButton, this);
    QPushButton* yes = question.addButton(tr("Yes [Replace]"), QMessageBox::YesRole);
    question.addButton(tr("No [Drop]"), QMessageBox::NoRole);
    question.exec();
    if (question.clickedButton() != yes)
        return;

    DirWalkOptions o;
    o.root = folder;
    o.hardLimit = kReplaceLimit;
    o.sizeSkipsCounted = false;
    if (!readDirFilters(o, true))
        return;
    addReplaceHistory(replacement);
    updateParameterFromUI();
    if (refuseInvalidPattern(m_expr))
        return;
    if (!m_searchEdit)
        m_searchEdit = ScintillaEditView::createEditForSearch();
    m_replaceReport.clear();

    s_dirSearchRunning = true;
    auto* bar = new ProgressWin(this);
    bar->setWindowModality(Qt::WindowModal);
    bar->info(tr("load dir file in progress\n, please wait ..."));
    bar->show();
    ReplaceWalk walk(this, bar);
    const DirWalker::Result result = DirWalker::walk(o, walk);
    bar->hide();
    bar->deleteLater();
    s_dirSearchRunning = false;

    m_paramsChanged = true;
    const QString summary = tr("replace finished, walk %1 files, total %2 replace. skip %3 large file, skip %4 error "
                               "code file !")
                                .arg(result.listed)
                                .arg(walk.replaced)
                                .arg(result.sizeSkips)
                                .arg(walk.encodingSkips);
    showStatus(summary, 0);
    showReplaceReport(summary, walk.failed);
}

void FindWin::showReplaceReport(const QString& summary, bool stoppedByFailure)
{
    auto* report = new QMessageBox(stoppedByFailure ? QMessageBox::Warning : QMessageBox::Information,
                                   tr("Replace In File"), summary, QMessageBox::Ok, this);
    report->setObjectName(QStringLiteral("replaceReport"));
    report->setAttribute(Qt::WA_DeleteOnClose);
    report->setModal(false);
    if (stoppedByFailure)
        report->setInformativeText(tr("The replace stopped at the file that could not be written:\n%1")
                                       .arg(m_replaceReport.last()));
    if (!m_replaceReport.isEmpty())
        report->setDetailedText(m_replaceReport.join(QLatin1Char('\n')));
    report->show();
    m_replaceReport.clear();
}

int FindWin::replaceTextInFile(QString& path, int& replaceCount, bool, bool)
{
    auto leftAlone = [&](const QString& why) {
        m_replaceReport << tr("left alone: %1: %2").arg(FileNameCodec::shown(path), why);
        return REPLACE_LEFT_ALONE;
    };
    // Every window's documents count; any window can tell.
    VlxHost* host = VlxHost::of(m_pMainPad) ? VlxHost::of(m_pMainPad) : VlxHost::main();
    const QString held = host ? host->openDocumentHolding(path) : QString();
    if (!held.isEmpty())
        return leftAlone(held);
    // A copy a crash left beside the file is the user's to recover.
    if (DiskWriter::isOwnRegularFile(getSwapFilePath(path)))
        return leftAlone(tr("a recovery copy of it waits beside it"));
    if (!QFileInfo(path).isWritable())
        return leftAlone(tr("it is not writable"));

    ReplaceSave save;
    save.read = BigFileWriter::Stamp::ofPath(path);
    m_searchEdit->clear();
    const int loaded = FileManager::getInstance()->loadFileForSearch(m_searchEdit, path, s_forceSearchErrCode);
    if (loaded == TEXT_LOAD_BINARY) {
        m_replaceReport << tr("left alone: %1: its encoding was not recognised").arg(FileNameCodec::shown(path));
        return FILE_UNKNOWN_ENCODING;
    }
    if (loaded != TEXT_LOAD_OK)
        return FILE_UNREADABLE;
    // The text must give back the very bytes it was read from, else the save
    // would also rewrite what the decoding could not read.
    QFile file(path);
    QByteArray again;
    if (!file.open(QIODevice::ReadOnly) || !getDocumentBytes(m_searchEdit, again, nullptr) || file.readAll() != again)
        return leftAlone(tr("its bytes do not come back the same from the encoding %1")
                             .arg(Encode::getCodeCommentNameById(CODE_ID(getCodeTypeProperty(m_searchEdit)))));

    QString find = m_expr;
    QString replacement = m_extend ? expandExtended(m_replaceWithText) : m_replaceWithText;
    const int count = doReplaceAll(m_searchEdit, find, replacement, false, false, REPLACE_RANGE_DOCUMENT, false, false,
                                   false);
    if (m_replaceFailure != 0)
        return leftAlone(tr("the search failed (an invalid regular expression, or a search limit)"));
    if (count <= 0)
        return FILE_HITS;
    emit sign_replaceSaveFile(path, m_searchEdit, &save);
    if (!save.saved) {
        m_replaceReport << tr("not written: %1: %2").arg(FileNameCodec::shown(path), save.reason.isEmpty() ? tr("no window saved it") : save.reason);
        // A file that changed meanwhile is the only failure the next files do not share.
        return save.read.valid() && !BigFileWriter::Stamp::ofPath(path).unchanged(save.read) ? REPLACE_LEFT_ALONE
                                                                                             : REPLACE_WRITE_FAILED;
    }
    replaceCount += count;
    m_replaceReport << tr("written: %1: %2 replaced").arg(FileNameCodec::shown(path)).arg(count);
    return FILE_HITS;
}
