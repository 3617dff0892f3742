// The universal file process window: construction, the modes of its tabs,
// the list's buttons, drops and row menu, and closing.
#include "tools/duvazuvu.h"

#include "app/appstate.h"
#include "app/ctipwin.h"
#include "app/filenamecodec.h"
#include "app/filenamedelegate.h"
#include "app/vlxhost.h"
#include "app/widgethelpers.h"
#include "tools/filetreerows.h"
#include "ui_duvazuvu.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QStyle>
#include <QTreeWidgetItemIterator>
#include <QUrl>

namespace {

// Turns the tab and mode the user picked into one operation code and starts its run, and keeps the
// list editable between runs. Entering a tab calls its mode slot again with the combo box's
// current index, so operationCode, the button's text and the inputs shown change together. The
// list lives twice, as tree rows and as fileList, whose entries point at the rows, so removing or
// moving rows has to update both. Long work lets events in before it returns, so closing, drops
// and starting work test busy, and Cancel raises a flag for the work to look at.
constexpr int kTipMs = 5000;

// The values are page indexes of tabWidget, from 0 to 5, so they must follow the order of the
// pages in the form.
enum Tab { DeleteRowsTab, ModifyTextTab, MergeTab, SplitTab, AddExtractTab, RegexTab };

// The codes the modes set that batchProcessLine runs.
bool runsBatch(int code)
{
    // The two ranges rest on the numeric order of the codes: a code inserted between their ends is
    // run by batchProcessLine as well.
    return (code >= LINE_DEL_RANGE && code <= LINE_TEXT) || code == LINE_MERGE
           || (code >= LINE_SPLIT_PARTS && code <= LINE_EXTRACT);
}

} // namespace

// The engine reaches the window through three callbacks: log for a whole line, logOn for text that
// continues one, and pollCancel for the user's cancel. They capture this, which holds because the
// engine is a member and ends with the window.
DuvazUvu::DuvazUvu(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui_DuvazUvu>())
    , mainWindow(VlxHost::of(parent))
    , m_engine(LineHooks{[this](const QString& line) { log(line); }, [this](const QString& text) { logOn(text); },
                         [this] { return pollCancel(); }})
{
    ui->setupUi(this);
    ui->treeWidget->setItemDelegate(new FileNameDelegate(ui->treeWidget));
    ui->cancelBt->setEnabled(false);
    setWindowIcon(QIcon(":/Resources/edit/global/vlx.ico"));
    setAcceptDrops(true);
    setProperty("working", 0);

    connect(ui->addFileBt, &QPushButton::clicked, this, &DuvazUvu::on_addFile);
    connect(ui->addDirBt, &QPushButton::clicked, this, &DuvazUvu::on_addDirs);
    connect(ui->upToolButton, &QToolButton::clicked, this, &DuvazUvu::on_up);
    connect(ui->downToolButton, &QToolButton::clicked, this, &DuvazUvu::on_down);
    connect(ui->scanCodeBt, &QPushButton::clicked, this, &DuvazUvu::on_scanEncode);
    connect(ui->selAllBt, &QPushButton::clicked, this, &DuvazUvu::on_selectAll);
    connect(ui->selNoneBt, &QPushButton::clicked, this, &DuvazUvu::on_selectNone);
    connect(ui->delSelLine, &QPushButton::clicked, this, &DuvazUvu::on_delSelLine);
    connect(ui->clearBt, &QPushButton::clicked, this, &DuvazUvu::on_clear);
    const auto indexChanged = QOverload<int>::of(&QComboBox::currentIndexChanged);
    connect(ui->batchDelRowComboBox, indexChanged, this, &DuvazUvu::on_batchDelRowModeChange);
    connect(ui->batchDelTextComboBox, indexChanged, this, &DuvazUvu::on_batchDelTextModeChange);
    connect(ui->mergeFileComboBox, indexChanged, this, &DuvazUvu::on_mergeFileModeChange);
    connect(ui->splitFileComboBox, indexChanged, this, &DuvazUvu::on_splitFileModeChange);
    connect(ui->addExtracCombox, indexChanged, this, &DuvazUvu::on_addExtracModeChange);
    connect(ui->selectBt, &QPushButton::clicked, this, &DuvazUvu::on_selectFile);
    connect(ui->workBt, &QPushButton::clicked, this, &DuvazUvu::on_doWork);
    connect(ui->cancelBt, &QPushButton::clicked, this, &DuvazUvu::on_cancel);
    // itemPressed comes while the mouse button is still down. on_itemClicked reads
    // QApplication::mouseButtons() and would no longer find the right button after its release.
    connect(ui->treeWidget, &QTreeWidget::itemPressed, this, &DuvazUvu::on_itemClicked);
    connect(ui->findNextBt, &QPushButton::clicked, this, &DuvazUvu::on_reTestFindNext);

    ui->logPlainTextEdit->setTextInteractionFlags(Qt::NoTextInteraction);
    ui->workBt->show();
    // Called by hand so that operationCode, the button and the inputs match the combo box from the
    // start. The tab's signal is connected only after the index is set, so setting it does not run
    // on_tabChange.
    on_batchDelRowModeChange(ui->batchDelRowComboBox->currentIndex());
    ui->tabWidget->setCurrentIndex(DeleteRowsTab);
    connect(ui->tabWidget, &QTabWidget::currentChanged, this, &DuvazUvu::on_tabChange);

    QFont font;
    if (font.fromString(AppState::s_appFont))
        setWidgetFont(this, font);
    ui->upToolButton->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    ui->downToolButton->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
}

// Defined here and not in the header, because unique_ptr needs the complete Ui_DuvazUvu to delete
// it and the header only declares that class.
DuvazUvu::~DuvazUvu() = default;

void DuvazUvu::log(const QString& line)
{
    // Most lines name a file.
    ui->logPlainTextEdit->appendPlainText(FileNameCodec::shown(line));
}

// Continues the log's last line, where appendPlainText would begin a new one. textCursor() returns
// a copy, so moving it to the end leaves the view's own cursor alone.
void DuvazUvu::logOn(const QString& text)
{
    QTextCursor cursor = ui->logPlainTextEdit->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
}

// The events come first so that a waiting click on Cancel sets the flag before it is read. Other
// slots can run in here too, so a caller needs setBusy(true) beforehand.
bool DuvazUvu::pollCancel()
{
    QCoreApplication::processEvents();
    return cancelRequested.load() == 1;
}

void DuvazUvu::showTip(const QString& text)
{
    CTipWin::showTipsLeftCornor(this, text, kTipMs);
}

// A flag and not a counter: the first setBusy(false) ends the state, so busy sections must not be
// nested. The window itself stays enabled, and drops and closing therefore test busy in their own
// handlers.
void DuvazUvu::setBusy(bool on)
{
    busy = on ? 1 : 0;
    for (QWidget* w : {static_cast<QWidget*>(ui->tabWidget), static_cast<QWidget*>(ui->addFileBt),
                       static_cast<QWidget*>(ui->addDirBt), static_cast<QWidget*>(ui->upToolButton),
                       static_cast<QWidget*>(ui->downToolButton), static_cast<QWidget*>(ui->scanCodeBt),
                       static_cast<QWidget*>(ui->selAllBt), static_cast<QWidget*>(ui->selNoneBt),
                       static_cast<QWidget*>(ui->delSelLine), static_cast<QWidget*>(ui->clearBt),
                       static_cast<QWidget*>(ui->isCreateBackup), static_cast<QWidget*>(ui->workBt)})
        w->setEnabled(!on);
    // Only a scan or a run can be cancelled.
    ui->cancelBt->setEnabled(on);
}

// First shows the common state, then takes away what the mode does not use. The index picks the
// table's row, so the table must follow the order of the combo box's items; index 2, for example,
// gives LINE_DEL_RANGE. An index outside the table, such as the -1 of a box without a current
// item, leaves the operation and the button as they were.
void DuvazUvu::on_batchDelRowModeChange(int index)
{
    ui->batchDeleteLineGroupBox->show();
    ui->batchDelLineRe->hide();
    struct Mode {
        int code;
        const char* button;
    };
    // QT_TR_NOOP only marks the texts for the translation files. The table is built once, and tr()
    // translates the chosen text at each change of mode.
    static const Mode modes[] = {
        {LINE_DEL_KEYWORD, QT_TR_NOOP("Delete containing keywords lines")},
        {LINE_DEL_FRONT_BACK, QT_TR_NOOP("Start Del front back lines")},
        {LINE_DEL_RANGE, QT_TR_NOOP("Start Del continuous lines")},
        {LINE_DEL_ODD, QT_TR_NOOP("Start Del odd lines")},
        {LINE_DEL_EVEN, QT_TR_NOOP("Start Del even lines")},
        {LINE_DEL_BLANK, QT_TR_NOOP("Start Del blank lines")},
        {LINE_DEL_DUPLICATE, QT_TR_NOOP("Start Del dup lines")},
    };
    if (index < 0 || index >= int(sizeof(modes) / sizeof(modes[0])))
        return;
    operationCode = modes[index].code;
    ui->workBt->setText(tr(modes[index].button));
    if (index == 0) {
        ui->batchDelLineRe->show();
        ui->batchDeleteLineGroupBox->hide();
    } else if (index == 1 || index == 2) {
        // Both modes use the same group box, and each enables its own pair of fields: index 1 the
        // front and back counts, index 2 the from and to lines.
        const bool frontBack = index == 1;
        ui->fileFrontLineNumSpinBox->setEnabled(frontBack);
        ui->fileBackLineNumSpinBox->setEnabled(frontBack);
        ui->delFromLine->setEnabled(!frontBack);
        ui->delToLine->setEnabled(!frontBack);
    } else {
        ui->batchDeleteLineGroupBox->hide();
    }
}

// Modes 0, 1, 2 and 4 all set LINE_TEXT, so operationCode alone does not tell deleting a text from
// replacing it; the combo box's index does.
void DuvazUvu::on_batchDelTextModeChange(int index)
{
    for (QWidget* w : {static_cast<QWidget*>(ui->labelDelText), static_cast<QWidget*>(ui->batchDelTextWhat),
                       static_cast<QWidget*>(ui->delTextNormalRadioButton),
                       static_cast<QWidget*>(ui->delTextExtendRadioButton),
                       static_cast<QWidget*>(ui->delTextReRadioButton)})
        w->show();
    // The choice of search type does not outlast a change of mode, nor a visit to another tab,
    // since on_tabChange calls this slot on the way back.
    ui->delTextNormalRadioButton->setChecked(true);
    ui->labelReplaceText->hide();
    ui->batchDelTextReplace->hide();
    struct Mode {
        int code;
        const char* button;
    };
    static const Mode modes[] = {
        {LINE_TEXT, QT_TR_NOOP("Start Del Text")},
        {LINE_TEXT, QT_TR_NOOP("Batch to replace text")},
        {LINE_TEXT, QT_TR_NOOP("Start Del Front Num")},
        {LINE_DEL_BACK_NUM, QT_TR_NOOP("Start Del Back Num")},
        {LINE_TEXT, QT_TR_NOOP("Start Del Line Front Blank")},
        {LINE_DEL_BACK_BLANK, QT_TR_NOOP("Start Del Line Back Blank")},
        {LINE_TO_CRLF, QT_TR_NOOP("Batch modify line break to windows format")},
        {LINE_TO_LF, QT_TR_NOOP("Batch modify line break to linux format")},
    };
    if (index < 0 || index >= int(sizeof(modes) / sizeof(modes[0])))
        return;
    operationCode = modes[index].code;
    ui->workBt->setText(tr(modes[index].button));
    if (index == 0) {
        ui->labelDelText->setText(tr("Batch to deleted text"));
    } else if (index == 1) {
        ui->labelDelText->setText(tr("Batch to replace text"));
        ui->labelReplaceText->show();
        ui->batchDelTextReplace->show();
    } else {
        for (QWidget* w : {static_cast<QWidget*>(ui->labelDelText), static_cast<QWidget*>(ui->batchDelTextWhat),
                           static_cast<QWidget*>(ui->delTextNormalRadioButton),
                           static_cast<QWidget*>(ui->delTextExtendRadioButton),
                           static_cast<QWidget*>(ui->delTextReRadioButton)})
            w->hide();
    }
}

// Both modes run as LINE_MERGE and differ here only in the button and the options shown. Any index
// but 1 counts as the plain merge.
void DuvazUvu::on_mergeFileModeChange(int index)
{
    ui->mergeFileOptions->hide();
    operationCode = LINE_MERGE;
    if (index == 1) {
        ui->workBt->setText(tr("Start Merge File + Add Text"));
        ui->mergeFileOptions->show();
    } else {
        ui->workBt->setText(tr("Start Merge File"));
    }
}

// Shows all five inputs, then each mode hides those it does not use. Without this reset, inputs
// hidden by the previous mode would stay hidden.
void DuvazUvu::on_splitFileModeChange(int index)
{
    for (QWidget* w : {static_cast<QWidget*>(ui->splitNumLabel), static_cast<QWidget*>(ui->splitNum),
                       static_cast<QWidget*>(ui->splitCharLabel), static_cast<QWidget*>(ui->splitByChars),
                       static_cast<QWidget*>(ui->splitFileRe)})
        w->show();
    switch (index) {
    case 0:
        operationCode = LINE_SPLIT_PARTS;
        ui->workBt->setText(tr("Start Split File"));
        ui->splitCharLabel->hide();
        ui->splitByChars->hide();
        ui->splitFileRe->hide();
        break;
    case 1:
        operationCode = LINE_SPLIT_TEXT;
        ui->workBt->setText(tr("Start Split File By Text"));
        ui->splitNumLabel->hide();
        ui->splitNum->hide();
        ui->splitCharLabel->setText(tr("Split by specific characters:"));
        // The line number mode puts its sample into this same field, so it has to be cleared here.
        ui->splitByChars->setPlaceholderText(QString());
        break;
    case 2:
        operationCode = LINE_SPLIT_LINES;
        ui->workBt->setText(tr("Start Split File By LineNum"));
        ui->splitNumLabel->hide();
        ui->splitNum->hide();
        ui->splitFileRe->hide();
        ui->splitCharLabel->setText(tr("Split by specific lineNum:"));
        ui->splitByChars->setPlaceholderText(QStringLiteral("1000:2000:3000"));
        break;
    default:
        break;
    }
}

void DuvazUvu::on_addExtracModeChange(int index)
{
    static const char* const buttons[] = {QT_TR_NOOP("Start Add Text To File Begin Tail"),
                                          QT_TR_NOOP("Start Add Text To Line Begin Tail"),
                                          QT_TR_NOOP("Start Extract From File")};
    if (index < 0 || index > 2)
        return;
    ui->stackedWidget->setCurrentIndex(index);
    // Index 2 gives LINE_ADD_FILE + 2, so the codes from LINE_ADD_FILE on must stay consecutive
    // and in the order of the combo box, the stacked pages and the button texts.
    operationCode = LINE_ADD_FILE + index;
    ui->workBt->setText(tr(buttons[index]));
}

// A combo box signals only a change of its index, so the mode slot is called directly here.
// Otherwise the work button would still start the operation of the tab just left.
void DuvazUvu::on_tabChange(int index)
{
    ui->workBt->show();
    switch (index) {
    case DeleteRowsTab:
        on_batchDelRowModeChange(ui->batchDelRowComboBox->currentIndex());
        break;
    case ModifyTextTab:
        on_batchDelTextModeChange(ui->batchDelTextComboBox->currentIndex());
        break;
    case MergeTab:
        on_mergeFileModeChange(ui->mergeFileComboBox->currentIndex());
        break;
    case SplitTab:
        on_splitFileModeChange(ui->splitFileComboBox->currentIndex());
        break;
    case AddExtractTab:
        on_addExtracModeChange(ui->addExtracCombox->currentIndex());
        break;
    case RegexTab:
        // No mode slot runs for this tab and operationCode keeps the code of the previous one, so
        // the work button must not be within reach.
        ui->workBt->hide();
        break;
    default:
        break;
    }
}

void DuvazUvu::on_doWork()
{
    if (busy) {
        log(tr("busying ..."));
        return;
    }
    setProperty("working", 1);
    ui->logPlainTextEdit->clear();
    // A cancel left over from an earlier scan or run would otherwise stop this one at its first
    // poll.
    cancelRequested = 0;
    if (operationCode == LINE_DEL_FRONT_BACK)
        batchDelFrontBackLine();
    else if (runsBatch(operationCode))
        batchProcessLine();
    setProperty("working", 0);
    log(tr("The work is completed, and the result file is in the same level directory as the original file!"));
}

// Stops nothing by itself: the work ends where it next reads the flag. It is atomic because the
// copy of a large backup gets its address as well.
void DuvazUvu::on_cancel()
{
    cancelRequested = 1;
}

void DuvazUvu::on_addFile()
{
    QStringList paths = QFileDialog::getOpenFileNames(this, QString(), AppState::s_lastOpenDirPath);
    if (paths.isEmpty())
        return;
    addFile(paths);
    showTip(tr("Before starting to process the target file,") + "\n"
            + tr("Please close the open file first, otherwise there may be errors!"));
}

void DuvazUvu::on_addDirs()
{
    // Starts the dialog in the parent of the last used folder, where that folder can itself be
    // picked. At a root cdUp() fails and the path stays.
    QDir start(AppState::s_lastOpenDirPath);
    start.cdUp();
    const QString folder = QFileDialog::getExistingDirectory(this, tr("Select Directory"), start.path(),
                                                             QFileDialog::ShowDirsOnly);
    if (folder.isEmpty())
        return;
    loadDir(folder);
    // Has to follow loadDir, which clears busy at its end; scanCode refuses to start while busy is
    // set.
    scanCode(0);
    showTip(tr("Before starting to process the target file,") + "\n"
            + tr("Please close the open file first, otherwise there may be errors!"));
}

void DuvazUvu::dragEnterEvent(QDragEnterEvent* event)
{
    // Only the format is tested here. Whether the URLs name local files is not looked at until the
    // drop.
    if (event->mimeData()->hasFormat("text/uri-list"))
        event->acceptProposedAction();
    else
        event->ignore();
}

void DuvazUvu::dropEvent(QDropEvent* event)
{
    // Nothing is added under a scan or a run.
    if (busy) {
        log(tr("busying ..."));
        event->ignore();
        return;
    }
    for (const QUrl& url : event->mimeData()->urls()) {
        // The first URL that is not local ends the drop; entries added before it stay in the list.
        if (!url.isLocalFile()) {
            event->ignore();
            return;
        }
        const QString path = url.toLocalFile();
        const QFileInfo info(path);
        if (info.isDir()) {
            loadDir(path);
            scanCode(0);
        } else if (info.isFile()) {
            // addFile takes a non-const reference, to which a temporary list would not bind.
            QStringList one{path};
            addFile(one);
        }
    }
    event->acceptProposedAction();
}

void DuvazUvu::on_delSelLine()
{
    // Row and entry have to go together, since an entry left behind would point at a deleted row.
    removeRowsWithEntries(ui->treeWidget->selectedItems(), fileList);
}

void DuvazUvu::on_clear()
{
    // This deletes the rows that fileList points at, so the entries are dropped in the same call,
    // before other code can read them.
    ui->treeWidget->clear();
    ui->logPlainTextEdit->clear();
    fileList.clear();
}

void DuvazUvu::on_selectAll()
{
    // The iterator also visits children in collapsed folders. Files with an unusable encoding get
    // checked too, but their stored run code still makes readFileProcessLine skip them.
    for (QTreeWidgetItemIterator it(ui->treeWidget); *it; ++it)
        if ((*it)->type() == DIR_ENTRY_FILE && (*it)->checkState(0) == Qt::Unchecked)
            (*it)->setCheckState(0, Qt::Checked);
}

void DuvazUvu::on_selectNone()
{
    for (QTreeWidgetItemIterator it(ui->treeWidget); *it; ++it)
        if ((*it)->type() == DIR_ENTRY_FILE && (*it)->checkState(0) == Qt::Checked)
            (*it)->setCheckState(0, Qt::Unchecked);
}

void DuvazUvu::on_up(bool)
{
    moveCurrentRow(-1);
}

void DuvazUvu::on_down(bool)
{
    moveCurrentRow(1);
}

// Moves the current row one place among its siblings, so it stays in its folder. With three
// siblings, index 2 and step 1 give target 3, which is not below the count, and only the tip
// appears.
void DuvazUvu::moveCurrentRow(int step)
{
    QTreeWidgetItem* item = ui->treeWidget->currentItem();
    if (!item)
        return;
    QTreeWidgetItem* parent = item->parent();
    const int count = parent ? parent->childCount() : ui->treeWidget->topLevelItemCount();
    const int index = parent ? parent->indexOfChild(item) : ui->treeWidget->indexOfTopLevelItem(item);
    const int target = index + step;
    if (target < 0 || target >= count) {
        showTip(step < 0 ? tr("Already the first item !") : tr("Already the last item !"));
        return;
    }
    // A row taken out of the tree loses its expanded state, so it is read before the move and set
    // again after it.
    const bool expanded = item->isExpanded();
    if (parent) {
        // The target needs no correction for the removal: moving B down in A, B, C takes index 1,
        // leaves A, C, and inserting at 2 gives A, C, B.
        parent->takeChild(index);
        parent->insertChild(target, item);
    } else {
        ui->treeWidget->takeTopLevelItem(index);
        ui->treeWidget->insertTopLevelItem(target, item);
    }
    item->setExpanded(expanded);
    ui->treeWidget->setCurrentItem(item);
    reorderFileList();
}

// Numbers the rows from top to bottom and sorts the entries by the number of their own row. Moving
// a folder changes the place of everything below it, so swapping two entries would not do.
void DuvazUvu::reorderFileList()
{
    // Runs and merges follow the order shown.
    QHash<QTreeWidgetItem*, int> position;
    int n = 0;
    for (QTreeWidgetItemIterator it(ui->treeWidget); *it; ++it)
        position.insert(*it, n++);
    std::stable_sort(fileList.begin(), fileList.end(), [&position](const fileAttriNode_& a, const fileAttriNode_& b) {
        return position.value(a.selfItem) < position.value(b.selfItem);
    });
}

void DuvazUvu::on_itemClicked(QTreeWidgetItem* item, int)
{
    if (!item || QApplication::mouseButtons() != Qt::RightButton)
        return;
    // Built at the first right click and used again later. The actions therefore look up the
    // current row when chosen; a captured item could have been deleted by then.
    if (!itemMenu) {
        itemMenu = new QMenu(this);
        itemMenu->addAction(tr("Show File in Explorer..."), this, [this] {
            if (QTreeWidgetItem* row = ui->treeWidget->currentItem())
                showFileInExplorer(row->toolTip(0));
        });
        itemMenu->addAction(tr("Open File In Editor"), this, [this] {
            QTreeWidgetItem* row = ui->treeWidget->currentItem();
            if (row && row->type() == DIR_ENTRY_FILE && mainWindow)
                mainWindow->openFile(row->toolTip(0), -1, -1, -1);
        });
    }
    itemMenu->move(QCursor::pos());
    itemMenu->show();
}

void DuvazUvu::on_selectFile()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("Save File As ..."), AppState::s_lastOpenDirPath,
                                                      tr("Txt(*.txt);;All types(*.*)"));
    if (!path.isEmpty())
        ui->resultFilePath->setText(path);
}

void DuvazUvu::closeEvent(QCloseEvent* event)
{
    // The busy work is still on the call stack and will use the window again once its events are
    // handled, so closing has to wait.
    if (busy) {
        log(tr("please waiting task finished, or click cancel first !"));
        event->ignore();
        return;
    }
    event->accept();
}
