/*
 * Runs the window that prepares and starts a conversion. A path picked in the dialog, or confirmed
 * with Return, goes to checkFileSrcEncode, which detects the encoding, sets both lists and keeps
 * the start of the file in m_sample for the preview. on_start checks the choices and asks for a
 * result file, then runConversion copies the widgets into options and runs BigFileConversion with
 * hooks for log, progress and questions. The dynamic property "working" is 1 during that run, and
 * closeEvent refuses to close meanwhile.
 */
#include "tools/bigfileprocessor.h"

#include "app/appstate.h"
#include "app/progresswin.h"
#include "app/searchregex.h"
#include "app/settingkeys.h"
#include "app/vlxhost.h"
#include "app/vlxsetting.h"
#include "app/workprogress.h"
#include "files/filedecoder.h"
#include "find/findparams.h"
#include "tools/bigfileconversion.h"
#include "tools/filereplacer.h"
#include "ui_bigfileprocessor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// Detection and preview see just this many bytes from the start, so invalid bytes further on show
// up first during the conversion.
constexpr int kPreviewBytes = 100000;
// List position that stands for an undetected encoding. indexOfCode and getCode map it to and from
// CODE_DETECT, and on_start refuses to convert with it.
constexpr int kUnknownIndex = 6;

// The position of the encoding lists that reads a detected encoding; -1 for
// one they do not hold.
int indexOfCode(CODE_ID code)
{
    // This is the reverse of getCode, so a change to one switch needs the same change in the
    // other: GBK gives 4 here, and 4 gives GBK there.
    switch (code) {
    case UTF8_BOM:
        return 0;
    case UTF8_NOBOM:
        return 1;
    case UNICODE_LE:
        return 2;
    case UNICODE_BE:
        return 3;
    case GBK:
        return 4;
    case BIG5:
        return 5;
    case CODE_DETECT:
        return kUnknownIndex;
    default:
        return -1;
    }
}

// The steps of the progress window, which also lets pending events in.
class ProgressSteps : public WorkProgress {
public:
    explicit ProgressSteps(ProgressWin* win)
        : m_win(win)
    {
    }
    // Cancel is tested twice: before the step, so that a cancelled run does not advance, and after
    // it, because a click may be handled while the window moves on.
    bool step() override
    {
        if (m_win->isCancel())
            return false;
        m_win->moveStep(true);
        return !m_win->isCancel();
    }

private:
    ProgressWin* m_win;
};

} // namespace

// Position 0 and positions outside the list, such as -1 for no selection, fall to the default and
// give UTF8_BOM.
CODE_ID getCode(int index)
{
    switch (index) {
    case 1:
        return UTF8_NOBOM;
    case 2:
        return UNICODE_LE;
    case 3:
        return UNICODE_BE;
    case 4:
        return GBK;
    case 5:
        return BIG5;
    case kUnknownIndex:
        return CODE_DETECT;
    default:
        return UTF8_BOM;
    }
}

BigFileProcessor::BigFileProcessor(QWidget* parent)
    : QMainWindow(parent)
    , ui(std::make_unique<Ui_BigFileProcessorClass>())
{
    ui->setupUi(this);
    connect(ui->toolButton, &QToolButton::clicked, this, &BigFileProcessor::on_selectFile);
    connect(ui->startBt, &QPushButton::clicked, this, &BigFileProcessor::on_start);
    connect(ui->closeBt, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->srcCodeComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &BigFileProcessor::on_changeSrcEncode);
    connect(ui->fileLineEdit, &QLineEdit::returnPressed, this, &BigFileProcessor::on_dragFile);
}

// Defined here because the header only forward-declares the Ui class, and unique_ptr needs the
// complete type to delete it.
BigFileProcessor::~BigFileProcessor() = default;

void BigFileProcessor::warn(const QString& text, bool beep)
{
    if (beep)
        QApplication::beep();
    QMessageBox::warning(this, tr("Error"), text);
}

void BigFileProcessor::on_selectFile()
{
    if (!AppState::s_lastOpenDirPath.isEmpty())
        VlxSetting::updataKeyValueFromDelaySets(LASTDIR_KEY, AppState::s_lastOpenDirPath);
    // Without a host the filter stays empty and the dialog offers all files.
    VlxHost* host = VlxHost::of(parentWidget());
    const QString filter = host ? host->saveFileFilter() : QString();
    const QString path = QFileDialog::getOpenFileName(this, QString(), AppState::s_lastOpenDirPath, filter);
    if (path.isEmpty())
        return;
    ui->fileLineEdit->clear();
    ui->fileLineEdit->setText(path);
    checkFileSrcEncode(path);
    // Keeps the whole path and not just the folder; QFileDialog then opens in that folder with the
    // file selected.
    AppState::s_lastOpenDirPath = path;
}

void BigFileProcessor::on_dragFile()
{
    const QString path = ui->fileLineEdit->text();
    if (!path.isEmpty())
        checkFileSrcEncode(path);
}

int BigFileProcessor::checkFileSrcEncode(QString path)
{
    // Returns without a message, while a failed open below warns the user itself. on_start makes
    // its own check and reports a missing file there.
    if (!QFileInfo(path).isFile())
        return -1;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::ExistingOnly)) {
        warn(tr("Open File %1 failed").arg(path), false);
        return 2;
    }
    const QByteArray bytes = file.read(kPreviewBytes);
    file.close();
    const CODE_ID code = FileDecoder::getTextFileEncodeType(reinterpret_cast<const unsigned char*>(bytes.constData()),
                                                            bytes.size(), path, true);
    const int index = indexOfCode(code);
    if (code == CODE_DETECT) {
        QApplication::beep();
        ui->statusBar->showMessage(tr("Scan text encode error ! Please manually confirm the file encoding type !"));
    }
    // A code the lists do not hold leaves the selection as it was.
    if (index >= 0)
        ui->srcCodeComboBox->setCurrentIndex(index);
    // The destination follows the source, so a newly examined file starts with no conversion
    // chosen.
    ui->dstCodeComboBox->setCurrentIndex(ui->srcCodeComboBox->currentIndex());

    QString text;
    const QByteArray mark = Encode::getEncodeStartFlagByte(code);
    // The mark is left out of the decoded bytes so that it does not become a character of the
    // preview.
    const int skip = !mark.isEmpty() && bytes.startsWith(mark) ? mark.size() : 0;
    if (!Encode::tranStrToUNICODE(code, bytes.constData() + skip, bytes.size() - skip, text))
        ui->statusBar->showMessage(tr("File %1 open success. But Exist Garbled code !").arg(path));
    // Setting the source list above may already have run on_changeSrcEncode with the previous
    // file's sample. The text set here replaces what that showed, and only then does m_sample take
    // the new bytes.
    ui->previewParentWidget->setText(text);
    m_sample = bytes;
    return 0;
}

void BigFileProcessor::on_changeSrcEncode()
{
    // Decodes the kept sample again with the chosen encoding, without reading the file. The sample
    // is empty before a first file is examined and after an empty one.
    const CODE_ID code = getCode(ui->srcCodeComboBox->currentIndex());
    if (m_sample.isEmpty())
        return;
    QString text;
    const QByteArray mark = Encode::getEncodeStartFlagByte(code);
    const int skip = !mark.isEmpty() && m_sample.startsWith(mark) ? mark.size() : 0;
    const bool clean = Encode::tranStrToUNICODE(code, m_sample.constData() + skip, m_sample.size() - skip, text);
    ui->previewParentWidget->setText(text);
    const QString name = Encode::getCodeNameById(code);
    ui->statusBar->showMessage(clean ? tr("change to %1 code .").arg(name)
                                     : tr("change to %1 code. But Exist Garbled code !").arg(name));
}

void BigFileProcessor::on_start()
{
    const QString path = ui->fileLineEdit->text();
    if (path.isEmpty()) {
        warn(tr("Please select file first !"), false);
        return;
    }
    if (!QFileInfo(path).isFile()) {
        warn(tr("File '%1' not exist !").arg(path), false);
        return;
    }
    const int src = ui->srcCodeComboBox->currentIndex();
    const int dst = ui->dstCodeComboBox->currentIndex();
    if (src == kUnknownIndex) {
        warn(tr("Cannot convert! File '%1' Unknown Encoding !").arg(path), true);
        return;
    }
    if (src != dst && dst == kUnknownIndex) {
        warn(tr("Cannot convert! Please Select Dest Encoding !"), true);
        return;
    }
    // Replacing counts only when there is something to find. runConversion works out the same
    // condition again, so the two must stay alike.
    const bool replace = ui->isLargeTextReplace->isChecked() && !ui->whatFind->text().isEmpty();
    // This run would merely copy the file. UTF-8 with and without a mark are different positions,
    // so adding or dropping the mark passes as a conversion.
    if (src == dst && !replace) {
        warn(tr("Encoding conversion or file replacement, must select one option !"), true);
        return;
    }
    // Compiled here just to test it, before the user is asked for a result file; runConversion
    // builds it again from the same field. Its validity matters only in regular expression mode.
    const QRegularExpression pattern = searchRegex(ui->whatFind->text(), QRegularExpression::MultilineOption);
    if (ui->replaceModeRegularBt->isChecked() && !pattern.isValid()) {
        QMessageBox::warning(this, tr("RegularExpression Error"),
                             tr("%1 at %2").arg(pattern.errorString()).arg(pattern.patternErrorOffset()));
        return;
    }
    // The suffix goes behind the full name: "a.txt" suggests "a.txt-new.txt".
    const QString result = QFileDialog::getSaveFileName(this, tr("Save Result As New File ..."),
                                                        QString("%1-new.txt").arg(path));
    if (result.isEmpty()) {
        setProperty("working", 0);
        return;
    }
    // Also the source reached by another spelling, a link or a hard link.
    if (FileReplacer::sameFile(path, result)) {
        warn(tr("The original file and destination file cannot be the same !"), false);
        return;
    }
    runConversion(result);
}

// Expects the choices to have passed the checks of on_start, since it reads the same widgets again
// without testing them.
void BigFileProcessor::runConversion(const QString& result)
{
    BigFileConversion::Options options;
    options.source = ui->fileLineEdit->text();
    options.result = result;
    options.from = getCode(ui->srcCodeComboBox->currentIndex());
    options.to = getCode(ui->dstCodeComboBox->currentIndex());
    options.replace = ui->isLargeTextReplace->isChecked() && !ui->whatFind->text().isEmpty();
    options.matchCase = ui->matchCaseBox->isChecked();
    options.find = ui->whatFind->text();
    options.replacement = ui->replaceText->text();
    if (ui->replaceModeRegularBt->isChecked()) {
        options.mode = BigFileConversion::RegexMode;
        options.pattern = searchRegex(options.find, QRegularExpression::MultilineOption);
    } else if (ui->replaceModeExtendBox->isChecked()) {
        // Escapes are expanded in both texts, because the conversion searches for and inserts them
        // as they are given. Regular expression mode passes the replacement on as typed.
        options.mode = BigFileConversion::ExtendMode;
        options.find = expandExtended(options.find);
        options.replacement = expandExtended(options.replacement);
    }
    // Set before the progress window appears, as events, a close request among them, are handled
    // during the run.
    setProperty("working", 1);
    auto* progress = new ProgressWin(this);
    progress->setWindowModality(Qt::WindowModal);
    progress->info(tr("Now convert file to %1 , please wait ...").arg(result));
    progress->setTotalSteps(BigFileConversion::stepsFor(QFileInfo(options.source).size()));
    progress->show();
    // The steps object and the hooks below hold plain pointers and references to locals. That
    // works because run is synchronous and progress is deleted only after it returns.
    ProgressSteps steps(progress);

    BigFileConversion::Hooks hooks;
    hooks.log = [progress](const QString& line) { progress->info(line); };
    hooks.progress = &steps;
    hooks.proceed = [this, &options](BigFileConversion::Problem problem, qint64) {
        const QString text = problem == BigFileConversion::InvalidInput
                                 ? tr("File %1 has bytes that are not valid %2; they would become replacement "
                                      "characters. Go on all the same?")
                                       .arg(options.source, Encode::getCodeNameById(options.from))
                                 : tr("The text has characters that %1 cannot hold; they would be lost. Go on all "
                                      "the same?")
                                       .arg(Encode::getCodeNameById(options.to));
        // Cancel is the default button, so a stray Enter stops the run instead of accepting the
        // loss. An answer other than Yes counts as no.
        return QMessageBox::warning(this, tr("Warning"), text, QMessageBox::Yes | QMessageBox::Cancel,
                                    QMessageBox::Cancel)
               == QMessageBox::Yes;
    };
    const BigFileConversion::Result outcome = BigFileConversion::run(options, hooks);

    progress->info(tr("file %1 convert finished ...").arg(options.source));
    const QString done = tr("file %1 convert finished, Replaced %2 times !").arg(result).arg(outcome.replaced);
    if (outcome.outcome == BigFileConversion::Finished) {
        ui->statusBar->showMessage(done);
        progress->hide();
        QMessageBox::information(this, tr("Finish"), done);
    } else {
        ui->statusBar->showMessage(tr("file %1 convert cancel !").arg(result));
        progress->hide();
        // A failure brings an error text to show; after a cancel the status line is enough.
        if (outcome.outcome == BigFileConversion::Failed)
            warn(outcome.error, false);
    }
    delete progress;
    // Cleared last, so a close request that arrives while one of the message boxes above is open
    // is still refused.
    setProperty("working", 0);
}

void BigFileProcessor::closeEvent(QCloseEvent* event)
{
    // A property that was never set reads as 0, so a window that has run nothing closes normally.
    if (property("working").toInt() == 1) {
        ui->statusBar->showMessage(tr("Busy, please wait to complete or cancel the task !"));
        event->ignore();
        return;
    }
    event->accept();
}
