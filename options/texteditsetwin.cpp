/*
 * Fills a page of editor options from program-wide statics and writes back the ones that differ
 * when the page is destroyed. The constructor copies the statics into the controls; save()
 * compares each control with its static, then updates the static, the settings store and the
 * receivers concerned. The application font takes another path: slot_selectAppFont() sets its
 * static and emits a signal at once, and save() leaves it alone. The main window is optional and
 * is looked up as a host each time it is needed.
 */
#include "options/texteditsetwin.h"

#include "app/appstate.h"
#include "app/settingkeys.h"
#include "app/vlxhost.h"
#include "app/vlxsetting.h"
#include "editor/scintillaeditview.h"
#include "langs/qtlangset.h"
#include "ui_texteditsetwin.h"

#include <QFontDialog>

TextEditSetWin::TextEditSetWin(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui_TextEditSetWin)
{
    ui->setupUi(this);
    // Compared unsigned, so that a negative width is out of range too.
    if (unsigned(ScintillaEditView::s_tabLens) <= 16u)
        ui->spinBoxTabLens->setValue(ScintillaEditView::s_tabLens);
    ui->checkBoxReplaceTabToSpace->setChecked(ScintillaEditView::s_noUseTab);
    ui->BigTextSizeLimit->setValue(ScintillaEditView::s_bigTextSize);
    ui->appFontEdit->setText(AppState::s_appFont);
    ui->ableAutoPrompt->setChecked(AppState::s_enableAutoPrompt);
    ui->txtAutoIndent->setChecked(ScintillaEditView::s_txtEnabelIndent);
    connect(ui->toolButton, &QToolButton::clicked, this, &TextEditSetWin::slot_txtFontSet);
    connect(ui->toolButton1, &QToolButton::clicked, this, &TextEditSetWin::slot_selectAppFont);
}

TextEditSetWin::~TextEditSetWin()
{
    // Done in the destructor's body, while ui is still there to be read. The signals still go out
    // from here, because QObject cuts its connections later, in its own destructor.
    save();
}

void TextEditSetWin::setVelloxWin(QWidget* mainWin)
{
    m_mainWin = mainWin;
    // The plain-text font is edited in a main window's style window.
    ui->toolButton->setEnabled(mainWin != nullptr);
}

void TextEditSetWin::save()
{
    // A main window being destroyed is no host any more: it is told nothing.
    VlxHost* host = m_mainWin ? VlxHost::of(m_mainWin) : nullptr;

    // Kept in a flag, because the static is overwritten next and the signals below still have to
    // say whether the width changed.
    const bool tabLenChanged = ui->spinBoxTabLens->value() != ScintillaEditView::s_tabLens;
    if (tabLenChanged) {
        ScintillaEditView::s_tabLens = ui->spinBoxTabLens->value();
        VlxSetting::updataKeyValueFromNumSets(TABLENS_KEY, ScintillaEditView::s_tabLens);
    }
    // The statics are set first: the receivers read them.
    if (ui->checkBoxReplaceTabToSpace->isChecked() != ScintillaEditView::s_noUseTab) {
        ScintillaEditView::s_noUseTab = ui->checkBoxReplaceTabToSpace->isChecked();
        VlxSetting::updataKeyValueFromNumSets(TABNOUSE_KEY, ScintillaEditView::s_noUseTab ? 1 : 0);
        // Both changes travel in one signal: a new width together with a toggled box sends (true,
        // true), a toggled box alone (false, true), and the branch below sends (true, false).
        emit sendTabFormatChange(tabLenChanged, true);
    } else if (tabLenChanged) {
        emit sendTabFormatChange(true, false);
    }
    if (ui->BigTextSizeLimit->value() != ScintillaEditView::s_bigTextSize) {
        ScintillaEditView::s_bigTextSize = ui->BigTextSizeLimit->value();
        VlxSetting::updataKeyValueFromNumSets(MAXTSIZE_KEY, ScintillaEditView::s_bigTextSize);
    }
    if (ui->ableAutoPrompt->isChecked() != AppState::s_enableAutoPrompt) {
        AppState::s_enableAutoPrompt = ui->ableAutoPrompt->isChecked();
        VlxSetting::updataKeyValueFromNumSets(PROMPT_KEY, AppState::s_enableAutoPrompt ? 1 : 0);
        if (host)
            host->setAutoPrompt();
    }
    if (ui->txtAutoIndent->isChecked() != ScintillaEditView::s_txtEnabelIndent) {
        ScintillaEditView::s_txtEnabelIndent = ui->txtAutoIndent->isChecked();
        VlxSetting::updataKeyValueFromNumSets(TNEWAI_KEY, ScintillaEditView::s_txtEnabelIndent ? 1 : 0);
        if (host)
            host->setTxtAutoIndent();
    }
}

void TextEditSetWin::slot_selectAppFont()
{
    QFont current;
    current.fromString(AppState::s_appFont);
    bool ok = false;
    QFont chosen = QFontDialog::getFont(&ok, current, this, tr("The App Font"));
    if (!ok)
        return;
    ui->appFontEdit->setText(chosen.toString());
    // Choosing the same font again ends here, with neither the static changed nor a signal sent.
    if (chosen == current)
        return;
    // Stored by the main window when it goes.
    AppState::s_appFont = chosen.toString();
    // The signal passes a reference to this local, which is gone once the slot returns; a receiver
    // must copy the font to keep it.
    emit signAppFontChange(chosen);
}

void TextEditSetWin::slot_txtFontSet()
{
    VlxHost* host = m_mainWin ? VlxHost::of(m_mainWin) : nullptr;
    if (!host)
        return;
    if (QtLangSet* styles = host->getLangSet())
        styles->selectInitLangTag(QStringLiteral("txt"));
}
