/*
 * Carries the find options from static fields of FindWin and ScintillaEditView into the page's
 * widgets and back. The constructor calls for the fields to be initialised before it fills the
 * widgets; save() later turns the widgets into numbers and hands them to store(), which updates
 * the field and then the setting under its key. The fields are static, so two pages share them,
 * but a page already built keeps showing what it read in its constructor.
 */
#include "find/findsets.h"

#include "app/settingkeys.h"
#include "app/vlxsetting.h"
#include "editor/scintillaeditview.h"
#include "find/findwin.h"
#include "ui_findsets.h"

#include <QEvent>

namespace {

// Stores value in the option and its key when it changed.
void store(int& option, int value, const QString& key)
{
    // The comparison is with the field in memory, so an unchanged option causes no settings write.
    if (option == value)
        return;
    option = value;
    VlxSetting::updataKeyValueFromDelayNumSets(key, value);
}

} // namespace

findSets::findSets(int mode, QWidget* parent)
    : QWidget(parent)
    , ui(new Ui_findSets)
    , m_mode(mode)
{
    ui->setupUi(this);
    FindWin::initFindWinOptions();
    if (m_mode == 0) {
        ui->clearHistoryBt->hide();
        ui->saveBt->hide();
    }
    connect(ui->saveBt, &QToolButton::clicked, this, &findSets::on_save);
    connect(ui->clearHistoryBt, &QToolButton::clicked, this, &findSets::on_clearHistory);

    ui->maxHistoryRecordsNum->setValue(FindWin::s_maxHistoryRecordsNum);
    ui->partialLength->setValue(FindWin::s_partialLength);
    // A mode other than 0 or 1 checks neither button here; save() then stores 0 or 1 by the state
    // of partialLine.
    if (FindWin::s_findLineMode == 0)
        ui->partialLine->setChecked(true);
    else if (FindWin::s_findLineMode == 1)
        ui->allLine->setChecked(true);
    if (FindWin::s_f3workMode == 0)
        ui->f3followFindBox->setChecked(true);
    else if (FindWin::s_f3workMode == 1)
        ui->f3followSelectText->setChecked(true);
    ui->f3FullWordMatch->setChecked(FindWin::s_f3findPropery & 1);
    ui->f3CaseSentive->setChecked(FindWin::s_f3findPropery & 2);
    ui->autoFoldResult->setChecked(FindWin::s_autoFoldResult == 1);

    const int highlight = ScintillaEditView::wordHighlightMode();
    ui->highLightMatchWholeWord->setChecked(highlight & 1);
    ui->highLightMatchIgnoreCase->setChecked(highlight & 2);
    ui->highLightClose->setChecked(highlight & 4);
}

void findSets::changeEvent(QEvent* event)
{
    // The find window lives on across a change of language, and so does its Settings tab.
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    QWidget::changeEvent(event);
}

findSets::~findSets()
{
    // The destructor's body runs before the base class deletes the child widgets, so save() can
    // still read them.
    if (m_mode == 0)
        save();
}

void findSets::save()
{
    store(FindWin::s_maxHistoryRecordsNum, ui->maxHistoryRecordsNum->value(), FHISNUM_KEY);
    store(FindWin::s_findLineMode, ui->partialLine->isChecked() ? 0 : 1, FRESMODE_KEY);
    store(FindWin::s_partialLength, ui->partialLength->value(), FRLEN_KEY);
    store(FindWin::s_f3workMode, ui->f3followFindBox->isChecked() ? 0 : 1, F3MODE_KEY);
    ScintillaEditView::wordHighlightMode();
    // The three boxes become bits: whole word and close without ignore case give 1 | 4 = 5.
    store(ScintillaEditView::s_selectWordHighlightMode,
          (ui->highLightMatchWholeWord->isChecked() ? 1 : 0) | (ui->highLightMatchIgnoreCase->isChecked() ? 2 : 0)
              | (ui->highLightClose->isChecked() ? 4 : 0),
          HGMWORD_KEY);
    store(FindWin::s_f3findPropery, (ui->f3FullWordMatch->isChecked() ? 1 : 0) | (ui->f3CaseSentive->isChecked() ? 2 : 0),
          F3PRO_KEY);
    store(FindWin::s_autoFoldResult, ui->autoFoldResult->isChecked() ? 1 : 0, FAUTOFOLD_KEY);
}

void findSets::on_save()
{
    save();
}

void findSets::on_clearHistory()
{
    emit s_clearHistory();
}
