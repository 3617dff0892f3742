/*
 * Renames the files of a chosen folder, and on request of its subfolders, either by changing the
 * name or by changing the extension. The start button picks changeFileName or changeFileExt by the
 * open tab; each checks its input and packs the change into a function from old name to new name.
 * renameAll then walks the folder, applies that function to each file it is given, moves the
 * progress bar and reports the totals. BatchRename does the name arithmetic, the walk and the
 * renaming itself, while this window supplies input and messages.
 */
#include "tools/renamewin.h"

#include "app/progresswin.h"
#include "tools/batchrename.h"
#include "ui_renamewin.h"

#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace {

enum Option { AddPrefixOption = 1, DelPrefixOption = 2, AddSuffixOption = 3, DelSuffixOption = 4 };

// Lets the user type an extension either way: ".cpp" and "cpp" both give "cpp". Only one dot is
// removed.
QString withoutLeadingDot(const QString& text)
{
    return text.startsWith(QLatin1Char('.')) ? text.mid(1) : text;
}

} // namespace

ReNameWin::ReNameWin(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui_ReNameWin>())
{
    ui->setupUi(this);
    const QList<QPair<QRadioButton*, int>> options = {{ui->radioButtonAddPrefix, AddPrefixOption},
                                                      {ui->radioButtonDelPrefix, DelPrefixOption},
                                                      {ui->radioButtonAddSuffix, AddSuffixOption},
                                                      {ui->radioButtonDelSuffix, DelSuffixOption}};
    for (const auto& option : options) {
        const int id = option.second;
        connect(option.first, &QRadioButton::toggled, this,
                [this, id](bool checked) { slot_renameOptionsChange(id, checked); });
        // toggled fires only on a change, so the state the form starts with is applied once by
        // hand; otherwise the fields could disagree with the buttons until the first click.
        slot_renameOptionsChange(id, option.first->isChecked());
    }
    connect(ui->toolButtonBrowse, &QToolButton::clicked, this, &ReNameWin::slot_selectDir);
    connect(ui->definedFilterExt, &QToolButton::clicked, this, &ReNameWin::slot_userDefineExt);
    connect(ui->startBt, &QPushButton::clicked, this, &ReNameWin::slot_startRename);
    connect(ui->closeBt, &QPushButton::clicked, this, &QWidget::close);
}

ReNameWin::~ReNameWin() = default;

void ReNameWin::slot_selectDir()
{
    const QString folder = QFileDialog::getExistingDirectory(this, tr("Open Directory"), ui->lineEditDir->text(),
                                                             QFileDialog::DontResolveSymlinks);
    if (!folder.isEmpty())
        ui->lineEditDir->setText(folder);
}

// Enables the input field that belongs to one option. Switching buttons calls this twice, once for
// the button turned off and once for the one turned on.
void ReNameWin::slot_renameOptionsChange(int option, bool enabled)
{
    switch (option) {
    case AddPrefixOption:
        ui->lineEditAddPrefix->setEnabled(enabled);
        break;
    case DelPrefixOption:
        ui->lineEditDelPrefix->setEnabled(enabled);
        break;
    case AddSuffixOption:
        ui->lineEditAddSuffix->setEnabled(enabled);
        break;
    case DelSuffixOption:
        ui->lineEditDelSuffix->setEnabled(enabled);
        break;
    default:
        break;
    }
}

void ReNameWin::slot_userDefineExt()
{
    bool ok = false;
    const QString text = QInputDialog::getText(this, tr("input file ext()"), tr("ext (Start With .)"),
                                               QLineEdit::Normal, ".cpp", &ok,
                                               Qt::Dialog | Qt::WindowCloseButtonHint);
    if (!ok || text.isEmpty())
        return;
    ui->comboBoxExt->addItem(text.trimmed());
    ++m_addedExtensions;
    // addItem appends at the end, so the counter is the new item's index only as long as it
    // started at the box's last index and nothing else adds items.
    ui->comboBoxExt->setCurrentIndex(m_addedExtensions);
}

void ReNameWin::slot_startRename()
{
    if (ui->optionsTab->currentIndex() == 0)
        changeFileName();
    else
        changeFileExt();
}

// Returns true, after a warning, when the text may not become part of a file name. Callers must
// stop then, before any file is touched.
bool ReNameWin::refuseText(const QString& text)
{
    if (BatchRename::isNameText(text))
        return false;
    QMessageBox::warning(this, tr("Notice"), tr("A file name cannot hold '/' or a NUL character !"));
    return true;
}

void ReNameWin::changeFileName()
{
    if (ui->lineEditDir->text().isEmpty()) {
        QMessageBox::warning(this, tr("Notice"), tr("Please Select Dir"));
        return;
    }
    struct Choice {
        QRadioButton* button;
        QLineEdit* field;
        BatchRename::NameOperation operation;
        // The messages are only marked for translation in the table; tr() looks them up when one
        // is shown.
        const char* missing;
    };
    const QList<Choice> choices = {
        {ui->radioButtonAddPrefix, ui->lineEditAddPrefix, BatchRename::AddPrefix,
         QT_TR_NOOP("Please Input Add File Prefix")},
        {ui->radioButtonDelPrefix, ui->lineEditDelPrefix, BatchRename::DelPrefix,
         QT_TR_NOOP("Please Input Del File Prefix")},
        {ui->radioButtonAddSuffix, ui->lineEditAddSuffix, BatchRename::AddSuffix,
         QT_TR_NOOP("Please Input Add File Suffix")},
        {ui->radioButtonDelSuffix, ui->lineEditDelSuffix, BatchRename::DelSuffix,
         QT_TR_NOOP("Please Input Del File Suffix")},
        {ui->radioButtonLower, nullptr, BatchRename::Lower, nullptr},
        {ui->radioButtonUpper, nullptr, BatchRename::Upper, nullptr},
    };
    // The first checked button decides and the function returns from inside the loop, so the
    // warning after it is reached only when no button is checked.
    for (const Choice& choice : choices) {
        if (!choice.button->isChecked())
            continue;
        // The case operations have no input field, so their text stays empty and the check for
        // missing input is passed over.
        const QString text = choice.field ? choice.field->text() : QString();
        if (choice.field && text.isEmpty()) {
            QMessageBox::warning(this, tr("Notice"), tr(choice.missing));
            return;
        }
        if (refuseText(text))
            return;
        const BatchRename::NameOperation operation = choice.operation;
        // The text is captured by value, so later edits of the field do not reach a run under way.
        // An empty result means the operation leaves this name alone, and such a file is not
        // counted in the total.
        renameAll([operation, text](const QString& name, bool* counts) {
            const QString changed = BatchRename::changedName(name, operation, text);
            *counts = !changed.isEmpty();
            return changed;
        });
        return;
    }
    QMessageBox::warning(this, tr("Notice"), tr("Please Select One Operator"));
}

void ReNameWin::changeFileExt()
{
    const QString extension = withoutLeadingDot(ui->lineEditDestExt->text());
    if (ui->lineEditDir->text().isEmpty() || extension.isEmpty()) {
        QMessageBox::warning(this, tr("Notice"), tr("Please Select Dir Or Dest Ext"));
        return;
    }
    if (refuseText(extension))
        return;
    // The first entry of the box stands for an empty filter, whatever its label says; the other
    // entries lose their leading dot, as the new extension does.
    const QString filter =
        ui->comboBoxExt->currentIndex() == 0 ? QString() : withoutLeadingDot(ui->comboBoxExt->currentText());
    renameAll([extension, filter](const QString& name, bool* counts) {
        *counts = true;
        return BatchRename::changedExtension(name, extension, filter);
    });
}

// newName returns the new name, or an empty string to leave the file alone, and sets its flag when
// the file belongs in the total. The walk's functions capture locals by reference, so they are
// valid only during this call.
void ReNameWin::renameAll(const std::function<QString(const QString&, bool*)>& newName)
{
    const QString folder = ui->lineEditDir->text();
    const bool children = ui->checkBoxDealChildDir->isChecked();
    ProgressWin progress(this);
    // The modality has to be set before the window is shown; it keeps input from the parent window
    // while the run goes on.
    progress.setWindowModality(Qt::WindowModal);
    progress.info(tr("rename file in progress, please wait ..."));
    const QDir top(folder);
    // Only direct subfolders are counted, links excluded. With 3 of them the bar has 3 steps; with
    // none, or with subfolders left out, it has one step per file in the top folder.
    const int subFolders = children ? top.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks).size() : 0;
    const bool byFolder = subFolders > 0;
    progress.setTotalSteps(byFolder ? subFolders : top.entryList(QDir::Files | QDir::NoSymLinks).size());
    progress.show();

    int counted = 0;
    int failed = 0;
    BatchRename::walk(
        folder, children,
        [&](int pending) {
            // The bar moves either here or in the file function below, never in both, since
            // byFolder selects one unit for the whole run.
            if (byFolder && pending < subFolders)
                progress.moveStep();
        },
        [&](const QString& dir, const QString& name) {
            bool counts = false;
            const QString changed = newName(name, &counts);
            if (counts)
                ++counted;
            // The step comes before the return for unchanged names, so files that are skipped move
            // the bar as well.
            if (!byFolder)
                progress.moveStep();
            if (changed.isEmpty())
                return;
            QString reason;
            // An existing target is not overwritten. A failure is logged with its running number
            // and the walk goes on with the next file.
            if (!BatchRename::renameNoReplace(QDir(dir).filePath(name), QDir(dir).filePath(changed), &reason)) {
                ++failed;
                progress.info(tr("failed %1 file path %2, please check").arg(failed).arg(QDir(dir).filePath(name)));
            }
        });
    // Failed files were counted before their rename was tried, so they are part of the total: 10
    // files with 2 failed means 8 did not fail.
    QMessageBox::information(this, tr("Notice"), tr("Deal Finished, totol %1 files, failed %2 files").arg(counted).arg(failed));
}
