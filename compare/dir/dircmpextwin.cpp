/*
 * Loads the form from the CompareDirs statics when the page is made and reads it back when the
 * page is destroyed, so destruction is the commit and there is no separate apply step. Both
 * directions must agree on the same number codes. Two helpers compare each static with the form
 * before writing, so an untouched option causes no write to the store. VlxSetting::init in the
 * constructor is paired with VlxSetting::close in the destructor, after the last write.
 */
#include "compare/dir/dircmpextwin.h"

#include "app/settingkeys.h"
#include "app/vlxsetting.h"
#include "compare/dir/comparedirs.h"
#include "ui_dircmpextwin.h"

#include <QRadioButton>

namespace {

// The comparison is made as int and the value is cast back to T, so statics of different number
// types can share this one path.
template <typename T>
void storeNumber(T& value, int now, const QString& key)
{
    if (int(value) == now)
        return;
    value = T(now);
    VlxSetting::updataKeyValueFromDelayNumSets(key, now);
}

void storeText(QString& value, const QString& now, const QString& key)
{
    if (value == now)
        return;
    value = now;
    VlxSetting::updataKeyValueFromDelaySets(key, now);
}

} // namespace

DirCmpExtWin::DirCmpExtWin(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui_DirCmpExtWin)
{
    ui->setupUi(this);
    VlxSetting::init();
    CompareDirs::initStaticMember();

    ui->checkBoxCmpHideDir->setChecked(CompareDirs::s_compareHideDir);
    // The position in this array is the mode id less one: id 3 checks createModifyTimeRadioButton.
    // The destructor's array must keep the same order, or a saved rule comes back as another one.
    QRadioButton* rules[] = {ui->OnlySizeRadioButton, ui->modifyTimeRadioButton, ui->createModifyTimeRadioButton,
                             ui->forceHashCmpRadioButton};
    // An id outside 1 to 4 would index past the array; it leaves the form's own choice standing.
    if (CompareDirs::s_cmpModeId >= 1 && CompareDirs::s_cmpModeId <= 4)
        rules[CompareDirs::s_cmpModeId - 1]->setChecked(true);
    if (CompareDirs::s_compareAllFiles == 2)
        ui->radioButtonCmpSupportExtFile->setChecked(true);
    (CompareDirs::s_compareMode == 0 ? ui->deepMode : ui->fastMode)->setChecked(true);
    ui->skipDirs->setChecked(CompareDirs::s_isSkipDir != 0);
    ui->skipFileExt->setChecked(CompareDirs::s_isSkipFile != 0);
    ui->skipFilePrefix->setChecked(CompareDirs::s_isSkipNamePrefix != 0);
    // An empty list shows the form's own suggestion.
    if (!CompareDirs::s_skipDirs.isEmpty())
        ui->skipDirsEdit->setText(CompareDirs::s_skipDirs);
    if (!CompareDirs::s_skipFileExt.isEmpty())
        ui->skipFileExts->setText(CompareDirs::s_skipFileExt);
    if (!CompareDirs::s_skipNamePrefix.isEmpty())
        ui->skipFileNamePrefix->setText(CompareDirs::s_skipNamePrefix);
}

DirCmpExtWin::~DirCmpExtWin()
{
    // Starting from the present id keeps it unchanged when none of the four buttons is checked.
    int rule = CompareDirs::s_cmpModeId;
    const QRadioButton* rules[] = {ui->OnlySizeRadioButton, ui->modifyTimeRadioButton, ui->createModifyTimeRadioButton,
                                   ui->forceHashCmpRadioButton};
    for (int i = 0; i < 4; ++i)
        if (rules[i]->isChecked())
            rule = i + 1;

    storeNumber(CompareDirs::s_compareHideDir, ui->checkBoxCmpHideDir->isChecked() ? 1 : 0, CMPHIDEFILE_KEY);
    storeNumber(CompareDirs::s_cmpModeId, rule, QCMPMODE_KEY);
    storeNumber(CompareDirs::s_compareAllFiles, ui->radioButtonCmpAllFiles->isChecked() ? 1 : 2, CMPALLFILE_KEY);
    storeNumber(CompareDirs::s_compareMode, ui->deepMode->isChecked() ? 0 : 1, DIRMODE_KEY);
    storeNumber(CompareDirs::s_isSkipDir, ui->skipDirs->isChecked() ? 1 : 0, ISSKIPDIR_KEY);
    // The text is stored whether or not its box is checked, so a list survives being switched off.
    storeText(CompareDirs::s_skipDirs, ui->skipDirsEdit->text(), SKIPDIR_KEY);
    storeNumber(CompareDirs::s_isSkipFile, ui->skipFileExt->isChecked() ? 1 : 0, ISSKIPEXT_KEY);
    storeText(CompareDirs::s_skipFileExt, ui->skipFileExts->text(), SKIPEXT_KEY);
    storeNumber(CompareDirs::s_isSkipNamePrefix, ui->skipFilePrefix->isChecked() ? 1 : 0, ISSKIPPREFIX_KEY);
    storeText(CompareDirs::s_skipNamePrefix, ui->skipFileNamePrefix->text(), SKIPPREFIX_KEY);
    VlxSetting::close();
    delete ui;
}
