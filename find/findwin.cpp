// The find window as a window: its form and wiring, tab changes, focus and
// selection of the boxes, the regular-expression tip menu, opacity, fonts,
// the mark colour samples, the reduced mode of a super-big-file window and
// the accessors through which the main window drives it.
#include "find/findwin.h"

#include "app/appstate.h"
#include "app/settingkeys.h"
#include "app/vlxhost.h"
#include "app/vlxsetting.h"
#include "app/widgethelpers.h"
#include "bigfile/bigtextrwedit.h"
#include "editor/docproperties.h"
#include "editor/scintillaeditview.h"
#include "find/findsets.h"
#include "find/findwin_p.h"
#include "langs/styleset.h"
#include "ui_findwin.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The tokens of the regular-expression tip menu.
struct RegexTip {
    // Kept as source text and translated only when the menu is built, so a later change of
    // language can translate it again.
    const char* text;
    // Inserted as it stands, never translated: "\\t" is a backslash and a t, the pattern's escape
    // and not a tab character.
    const char* token;
};
const RegexTip kRegexTips[] = {
    {QT_TRANSLATE_NOOP("FindWin", "Tabs: (\\t)"), "\\t"},
    {QT_TRANSLATE_NOOP("FindWin", "Line Break: (\\n)"), "\\n"},
    {QT_TRANSLATE_NOOP("FindWin", "Any Char: (.)"), "."},
    {QT_TRANSLATE_NOOP("FindWin", "Head of Line: (^)"), "^"},
    {QT_TRANSLATE_NOOP("FindWin", "Tail of Line: ($)"), "$"},
    {QT_TRANSLATE_NOOP("FindWin", "Or: (|)"), "|"},
    {QT_TRANSLATE_NOOP("FindWin", "All all chinese: ([\\x{4e00}-\\x{9fa5}])"), "[\\x{4e00}-\\x{9fa5}]"},
    {QT_TRANSLATE_NOOP("FindWin", "None Or One Match: (?)"), "?"},
    {QT_TRANSLATE_NOOP("FindWin", "None Or More Match: (*)"), "*"},
    {QT_TRANSLATE_NOOP("FindWin", "At least 1 match: (+)"), "+"},
};

// Texts of fewer characters than this pass from one tab's find box to another's.
constexpr int kCopiedTextLimit = 120;

// Focus comes first and the selection after it, so the next key typed replaces the old text. A box
// that is not editable has no line edit and only gets the focus.
void selectAllOf(QComboBox* box)
{
    box->setFocus();
    if (QLineEdit* edit = box->lineEdit())
        edit->selectAll();
}

} // namespace

QValidator::State QComboBoxValidate::validate(QString& input, int&) const
{
    // Only a text that ends in a line feed is trimmed: " abc \n" becomes "abc", while "abc " keeps
    // its blank. As the answer is Acceptable in either case, no input is refused.
    if (input.endsWith(QLatin1Char('\n')))
        input = input.trimmed();
    return Acceptable;
}

FindWin::FindWin(QWidget* parent)
    : QMainWindow(parent)
    , ui(new Ui_FindWin)
    , m_pMainPad(parent)
{
    // Held until the destructor has written the options.
    VlxSetting::init();
    ui->setupUi(this);
    // Set before currentChanged is connected below, so slot_tabIndexChange does not run on a
    // half-built window.
    ui->findinfilesTab->setCurrentIndex(FIND_TAB);

    connect(ui->findModeRegularBt, &QRadioButton::toggled, this, &FindWin::slot_findModeRegularBtChange);
    connect(ui->replaceModeRegularBt, &QRadioButton::toggled, this, &FindWin::slot_replaceModeRegularBtChange);
    connect(ui->dealFileType, &QCheckBox::stateChanged, this, &FindWin::slot_dealFileTypeChange);
    connect(ui->fileNameRe, &QCheckBox::stateChanged, this, &FindWin::on_fileNameReChange);
    connect(ui->skipDir, &QCheckBox::stateChanged, this, &FindWin::slot_skipDirChange);
    connect(ui->clearBt, &QPushButton::clicked, this, &FindWin::sign_clearResult);
    connect(ui->findClearBt, &QPushButton::clicked, this, &FindWin::sign_clearResult);
    connect(ui->findinfilesTab, &QTabWidget::currentChanged, this, &FindWin::slot_tabIndexChange);
    ui->findinfilesTab->setAttribute(Qt::WA_StyledBackground);

    // The buttons of the tabs.
    const struct {
        QPushButton* button;
        void (FindWin::*slot)();
    } buttons[] = {
        {ui->findTextNext, &FindWin::slot_findNext},
        {ui->findTextPrev, &FindWin::slot_findPrev},
        {ui->countBt, &FindWin::slot_findCount},
        {ui->findAllinCourrent, &FindWin::slot_findAllInCurDoc},
        {ui->findAllinAllOpen, &FindWin::slot_findAllInOpenDoc},
        {ui->copyReResultBt, &FindWin::on_copyReFindResult},
        {ui->replaceFindNextBox, &FindWin::slot_replaceFindNext},
        {ui->replaceBt, &FindWin::slot_replace},
        {ui->replaceAllBt, &FindWin::slot_replaceAll},
        {ui->pushButton, &FindWin::on_replaceSelectRange},
        {ui->replaceAllinAllOpenBt, &FindWin::slot_replaceAllInOpenDoc},
        {ui->dirFindAll, &FindWin::slot_dirFindAll},
        {ui->dirReplaceAll, &FindWin::slot_dirReplaceAll},
        {ui->markAllBox, &FindWin::slot_markAll},
        {ui->markBookBox, &FindWin::on_markAndBook},
        {ui->markClearBox, &FindWin::slot_clearMark},
        {ui->markClearAllBox, &FindWin::slot_clearAllMark},
        {ui->copyReMarkResult, &FindWin::on_copyReMarkResult},
    };
    // Each row pairs a button with a slot that takes no arguments, so the checked state that
    // clicked sends is dropped.
    for (const auto& b : buttons)
        connect(b.button, &QPushButton::clicked, this, b.slot);
    connect(ui->selectDir, &QToolButton::clicked, this, &FindWin::slot_dirSelectDest);
    for (QPushButton* close : {ui->findCloseBt, ui->replaceCloseBt, ui->dirClose, ui->markCloseBt})
        connect(close, &QPushButton::clicked, this, &QWidget::close);

    buildRegexTipMenu();

    for (QComboBox* box : findChildren<QComboBox*>()) {
        // The filter goes on the box and, below, on its line edit; eventFilter traces both back to
        // the box. The loop runs before the options page is added, so it covers the form's own
        // boxes.
        box->installEventFilter(this);
        // Without a completer a typed text is not extended to a longer item of the list, which
        // would then be searched instead.
        box->setCompleter(nullptr);
        // The boxes gain items through the histories only.
        box->setInsertPolicy(QComboBox::NoInsert);
        if (QLineEdit* edit = box->lineEdit())
            edit->installEventFilter(this);
    }

    // A font sized in pixels reports a point size of -1 and so takes this branch too.
    if (ui->findComboBox->font().pointSize() <= 8) {
        QFont font;
        font.setFamily(AppState::s_appFont);
        for (QComboBox* box : {ui->findComboBox, ui->replaceTextBox, ui->replaceWithBox, ui->dirFindWhat,
                               ui->dirReplaceWhat, ui->markTextBox})
            box->setFont(font);
    }

    auto* validator = new QComboBoxValidate(this);
    ui->findComboBox->setValidator(validator);
    ui->replaceTextBox->setValidator(validator);

    // The mode is -1 for no transparency, 0 for transparent while the window is inactive and 1 for
    // transparent at all times. The value is a percentage: 40 sets an opacity of 0.4.
    m_opacityMode = VlxSetting::getKeyValueFromDelayNumSets(FINDOPAQ_KEY, -1);
    m_opacityValue = VlxSetting::getKeyValueFromDelayNumSets(OPAQV_KEY, 40);
    ui->isEnableOpaque->setChecked(m_opacityMode != -1);
    if (m_opacityMode == 0)
        ui->lostFocusMode->setChecked(true);
    else if (m_opacityMode == 1)
        ui->alwaysMode->setChecked(true);
    ui->opaqueValue->setValue(m_opacityValue);
    if (m_opacityMode == 1)
        setWindowOpacity(m_opacityValue / 100.0);

    // Queued, so the selection is changed only once control is back in the event loop, after the
    // focus and tab changes that led to the signal have finished.
    connect(this, &FindWin::sign_foucsEvent, this, &FindWin::on_foucsEvent, Qt::QueuedConnection);
    // These three are connected after the saved state was put into the widgets; connected earlier,
    // setting the widgets would run the slots, which write m_opacityMode themselves.
    connect(ui->isEnableOpaque, &QGroupBox::toggled, this, &FindWin::on_enableOpaque);
    connect(ui->lostFocusMode, &QRadioButton::toggled, this, &FindWin::on_lostFocusModeChange);
    connect(ui->opaqueValue, &QSlider::valueChanged, this, &FindWin::on_opaqueValueChange);
    ui->findAllinCourrent->setToolTip(tr("Ctrl+Enter"));

    // Has to come before s_forceSearchErrCode is read in the next line.
    initFindWinOptions();
    ui->forceErrEncode->setChecked(s_forceSearchErrCode);

    // The Settings tab's widget owns the page and deletes it, so no member keeps it. Mode 1 keeps
    // its two buttons visible.
    auto* options = new findSets(1, ui->tabSetWidget);
    ui->tabSetWidget->layout()->addWidget(options);
    connect(options, &findSets::s_clearHistory, this, &FindWin::on_clearHistory);

    max_fount_times = 100000;
    ui->maxFileSizeSpinBox->setValue(VlxSetting::getKeyValueFromDelayNumSets(FMAXSIZE_KEY, 30));

    loadMarkColor();
    applyStatusBarStyle();
}

FindWin::~FindWin()
{
    // All writing happens in the destructor's body, where the form's widgets still exist: the spin
    // box below is read directly.
    saveSearchHistory();
    delete m_searchEdit;
    VlxSetting::updataKeyValueFromDelayNumSets(FINDOPAQ_KEY, m_opacityMode);
    VlxSetting::updataKeyValueFromDelayNumSets(OPAQV_KEY, m_opacityValue);
    VlxSetting::updataKeyValueFromDelayNumSets(FSEARCHE_KEY, s_forceSearchErrCode ? 1 : 0);
    VlxSetting::updataKeyValueFromDelayNumSets(FMAXSIZE_KEY, ui->maxFileSizeSpinBox->value());
    // Balances the init() of the constructor and must stay behind the last write.
    VlxSetting::close();
}

// Run by the constructor and again on a change of language, because an action keeps the text it
// was created with.
void FindWin::buildRegexTipMenu()
{
    auto* menu = new QMenu(ui->reTip);
    for (const RegexTip& tip : kRegexTips) {
        const QString token = QString::fromLatin1(tip.token);
        // The token is captured by value, as the action outlives the loop. It is appended to the
        // end of the Find tab's box and not put at the cursor: "ab" with the entry for "+" becomes
        // "ab+".
        menu->addAction(tr(tip.text), this, [this, token] {
            ui->findComboBox->setCurrentText(ui->findComboBox->currentText() + token);
        });
    }
    // setMenu() does not take ownership, so the menu of an earlier build would stay alive beside
    // the new one. On the first build there is none, and deleting null does nothing.
    delete ui->reTip->menu();
    ui->reTip->setMenu(menu);
    ui->reTip->setPopupMode(QToolButton::InstantPopup);
}

void FindWin::applyStatusBarStyle()
{
    ui->statusbar->setStyleSheet(StyleSet::isCurrentDeepStyle() ? "QStatusBar{color:yellow; font-weight: bold;}"
                                                                : "QStatusBar{color:blue; font-weight: bold;}");
}

void FindWin::showStatus(const QString& text, int milliseconds, bool beep)
{
    // A time of 0 keeps the message until another one replaces it.
    ui->statusbar->showMessage(text, milliseconds);
    if (beep)
        QApplication::beep();
}

void FindWin::showSearchMessage(const QString& text, int dialogMs, int hiddenMs)
{
    if (isVisible()) {
        ui->statusbar->showMessage(text, dialogMs);
        return;
    }
    // With the dialog hidden and no host found for the main window, the message is dropped.
    if (auto* window = VlxHost::of(m_pMainPad))
        window->showMessage(text, hiddenMs);
}

ScintillaEditView* FindWin::editView(QWidget* view)
{
    return qobject_cast<ScintillaEditView*>(view);
}

void FindWin::setTabWidget(QTabWidget* tabs)
{
    // Held in a QPointer, which turns null when the tab widget is destroyed; its users test it
    // first.
    m_editTabWidget = tabs;
}

void FindWin::setInSuperBigFileMode(QWidget* window)
{
    m_bindSuperBigWin = window;
    m_isInSuperBigMode = true;
    // Removed from the highest index down, since removing a tab moves the later ones: with 1 gone,
    // the old 2 would be at 1. removeTab() does not delete the pages, so the form's pointers to
    // their widgets stay valid.
    for (int index : {4, 3, 2, 1})
        ui->findinfilesTab->removeTab(index);
    ui->findAllinAllOpen->hide();
    ui->copyReResultBt->hide();
}

// Takes the bound window in super-big mode, else the current page of the tab widget. The result is
// null when there is no bound window, tab widget or page, so callers must be ready for that.
QWidget* FindWin::autoAdjustCurrentEditWin()
{
    QWidget* view = nullptr;
    if (m_isInSuperBigMode) {
        view = m_bindSuperBigWin;
    } else if (m_editTabWidget) {
        view = m_editTabWidget->currentWidget();
        // The page of a block-paged file only wraps an editor; the search needs the editor inside
        // it.
        if (view && getDocTypeProperty(view) == BIG_TEXT_BLOCK_TYPE)
            if (auto* page = qobject_cast<BigTextRwEdit*>(view))
                view = page->getTextEdit();
    }
    // Another view than last time makes the next search count as a first one, which isFirstFind()
    // reports. The remembered pointer is only compared here, not followed.
    if (view != m_lastSearchView) {
        m_lastSearchView = view;
        m_paramsChanged = true;
    }
    return view;
}

void FindWin::adjustFont()
{
    // Remembers the string applied last, so repeated calls do not walk the widgets again. A string
    // that cannot be parsed is not remembered and is tried again at the next call.
    if (AppState::s_appFont == m_appliedFont)
        return;
    QFont font;
    if (!font.fromString(AppState::s_appFont))
        return;
    setWidgetFont(this, font);
    m_appliedFont = AppState::s_appFont;
}

void FindWin::loadMarkColor()
{
    if (!StyleSet::s_global_style)
        return;
    QLabel* samples[] = {ui->label_c1, ui->label_c2, ui->label_c3, ui->label_c4, ui->label_c5};
    for (int i = 0; i < 5; ++i) {
        QPixmap pixmap(16, 16);
        // The samples take their colours from style entries 17 to 21, while the indicators of the
        // same buttons are 21 to 25: the third sample is entry 19, its indicator 23.
        pixmap.fill(StyleSet::s_global_style[17 + i].bgColor);
        samples[i]->setPixmap(pixmap);
    }
}

int FindWin::getCurSelMarkColor()
{
    const QRadioButton* colours[] = {ui->selC1, ui->selC2, ui->selC3, ui->selC4, ui->selC5};
    for (int i = 0; i < 5; ++i)
        if (colours[i]->isChecked())
            return AppState::s_curMarkColorId = 21 + i;
    return AppState::s_curMarkColorId;
}

void FindWin::setCurrentTab(FindTabIndex index)
{
    // A real change runs slot_tabIndexChange before this call returns. When the tab is already
    // current no signal comes, so the find box is selected here.
    if (ui->findinfilesTab->currentIndex() != index)
        ui->findinfilesTab->setCurrentIndex(index);
    if (index == FIND_TAB)
        selectAllOf(ui->findComboBox);
    else if (index == REPLACE_TAB)
        selectAllOf(ui->replaceTextBox);
    raise();
}

int FindWin::getCurrentTab()
{
    return ui->findinfilesTab->currentIndex();
}

void FindWin::setFindText(QString& text)
{
    if (ui->findComboBox->currentText() == text)
        return;
    // A single-line box cannot show a bare line break, so it is written as its escape, "\\r\\n"
    // for two characters and "\\n" for one, and the regular-expression mode is switched on to give
    // the escape its meaning.
    if (text == QLatin1String("\r\n") || text == QLatin1String("\n")) {
        ui->findComboBox->setCurrentText(text.size() == 2 ? QStringLiteral("\\r\\n") : QStringLiteral("\\n"));
        // Checking the button also runs slot_findModeRegularBtChange, which clears and disables
        // backward and whole word.
        if (!ui->findModeRegularBt->isChecked())
            ui->findModeRegularBt->setChecked(true);
        return;
    }
    ui->findComboBox->setCurrentText(text);
}

QString FindWin::getFindText()
{
    return ui->findComboBox->currentText();
}

void FindWin::setReplaceFindText(QString& text)
{
    // An unchanged text returns before the history is touched; the Dir Find and Mark setters below
    // have no such test and add it again.
    if (ui->replaceTextBox->currentText() == text)
        return;
    ui->replaceTextBox->setCurrentText(text);
    addFindHistory(text);
}

void FindWin::setDirFindText(QString& text)
{
    ui->dirFindWhat->setCurrentText(text);
    addFindHistory(text);
}

void FindWin::setMarkFindText(QString& text)
{
    ui->markTextBox->setCurrentText(text);
    addFindHistory(text);
}

void FindWin::setDirFindDestDirPath(QString& folder)
{
    ui->destFindDir->setCurrentText(folder);
}

void FindWin::keywordWinGetFouse(FindTabIndex index)
{
    // Does not switch tabs, so the caller must have the matching tab in front. An index without a
    // case changes nothing.
    switch (index) {
    case FIND_TAB:
        setFocus();
        selectAllOf(ui->findComboBox);
        break;
    case REPLACE_TAB:
        selectAllOf(ui->replaceTextBox);
        break;
    case DIR_FIND_TAB:
        selectAllOf(ui->dirFindWhat);
        break;
    case MARK_TAB:
        selectAllOf(ui->markTextBox);
        break;
    }
}

void FindWin::disableReplace()
{
    ui->tab_replace->setEnabled(false);
}

int FindWin::getOldReplaceModeStatus()
{
    if (ui->replaceModeNormalBox->isChecked())
        return 1;
    if (ui->replaceModeExtendBox->isChecked())
        return 2;
    // 0 means that neither the normal nor the extended button is checked.
    return 0;
}

void FindWin::setReplaceModeStatus(int mode)
{
    // A mode of 0 has no branch, so the buttons stay as they are when getOldReplaceModeStatus()
    // returned 0.
    if (mode == 2)
        ui->replaceModeExtendBox->setChecked(true);
    else if (mode == 1)
        ui->replaceModeNormalBox->setChecked(true);
}

bool FindWin::isFirstFind()
{
    return m_paramsChanged;
}

void FindWin::slot_findModeRegularBtChange(bool checked)
{
    // Backward and whole word do not go with a regular expression. They are unchecked before being
    // disabled, so a disabled box never holds a hidden setting; leaving the mode enables them but
    // does not check them again.
    for (QCheckBox* box : {ui->findBackwardBox, ui->findMatchWholeBox}) {
        if (checked)
            box->setChecked(false);
        box->setEnabled(!checked);
    }
    m_paramsChanged = true;
}

void FindWin::slot_replaceModeRegularBtChange(bool checked)
{
    for (QCheckBox* box : {ui->replaceBackwardBox, ui->replaceMatchWholeBox}) {
        if (checked)
            box->setChecked(false);
        box->setEnabled(!checked);
    }
    m_paramsChanged = true;
}

namespace {

void enableOptionBox(QComboBox* box, int state)
{
    // Enabled before selectAllOf(), because a disabled widget cannot take the focus. Disabling
    // leaves the box's text in place for the next time.
    if (state == Qt::Checked) {
        box->setEnabled(true);
        selectAllOf(box);
    } else {
        box->setEnabled(false);
    }
}

} // namespace

void FindWin::slot_dealFileTypeChange(int state)
{
    enableOptionBox(ui->fileType, state);
}

void FindWin::on_fileNameReChange(int state)
{
    enableOptionBox(ui->fileRe, state);
}

void FindWin::slot_skipDirChange(int state)
{
    enableOptionBox(ui->skipDirNames, state);
}

void FindWin::slot_tabIndexChange(int index)
{
    // Read first, while m_recordTab still names the tab being left; it is overwritten at the end.
    const int last = getLastSearchMode();
    auto takeFindText = [this](QComboBox* box) {
        selectAllOf(box);
        const QString text = ui->findComboBox->currentText();
        // Fills an empty box only, and only from a text below the limit: 119 characters are
        // copied, 120 are not.
        if (box->currentText().isEmpty() && text.size() < kCopiedTextLimit)
            box->setCurrentText(text);
    };
    switch (index) {
    case FIND_TAB: {
        selectAllOf(ui->findComboBox);
        // The way back to the Find tab draws on the Replace tab's box alone, under the same limit.
        const QString text = ui->replaceTextBox->currentText();
        if (ui->findComboBox->currentText().isEmpty() && !text.isEmpty() && text.size() < kCopiedTextLimit)
            ui->findComboBox->setCurrentText(text);
        break;
    }
    case REPLACE_TAB:
        // Queued, so it takes effect after the find box got its focus and selection: the other
        // boxes of the tab lose theirs and one selected text remains.
        emit sign_foucsEvent(0, ui->replaceWithBox);
        takeFindText(ui->replaceTextBox);
        break;
    case DIR_FIND_TAB: {
        if (ui->destFindDir->currentText().isEmpty()) {
            QWidget* current = m_editTabWidget ? m_editTabWidget->currentWidget() : nullptr;
            QString folder;
            // A document whose new index is -1 gives the folder of its path. Otherwise the last
            // opened folder is used, read from the settings only while the shared value is empty.
            if (current && getFileNewIndexProperty(current) == -1) {
                folder = QFileInfo(getFilePathProperty(current)).absolutePath();
            } else {
                if (AppState::s_lastOpenDirPath.isEmpty())
                    AppState::s_lastOpenDirPath = VlxSetting::getKeyValueFromDelaySets(LASTDIR_KEY);
                folder = AppState::s_lastOpenDirPath;
            }
            ui->destFindDir->setCurrentText(folder);
        }
        emit sign_foucsEvent(0, ui->destFindDir);
        emit sign_foucsEvent(0, ui->dirReplaceWhat);
        if (ui->dealFileType->isChecked())
            emit sign_foucsEvent(0, ui->fileType);
        if (ui->skipDir->isChecked())
            emit sign_foucsEvent(0, ui->skipDirNames);
        takeFindText(ui->dirFindWhat);
        break;
    }
    case MARK_TAB:
        takeFindText(ui->markTextBox);
        break;
    default:
        // The Settings tab has no mode buttons, so it returns before tabControls() is asked, but
        // it is still recorded as the tab shown.
        m_recordTab = index;
        m_paramsChanged = true;
        return;
    }
    const TabControls c = tabControls(index);
    // The search mode follows the user from tab to tab. A last mode that matches none of the three
    // leaves the new tab's own choice.
    if (last == TAB_MODE_NORMAL)
        c.normal->setChecked(true);
    else if (last == TAB_MODE_REGEX)
        c.regex->setChecked(true);
    else if (last == TAB_MODE_EXTENDED)
        c.extend->setChecked(true);
    m_recordTab = index;
    m_paramsChanged = true;
}

void FindWin::on_foucsEvent(int type, QComboBox* box)
{
    // A null box and one that is not editable have no line edit and are ignored.
    QLineEdit* edit = box ? box->lineEdit() : nullptr;
    if (!edit)
        return;
    if (type == 0)
        edit->deselect();
    else if (type == 1)
        edit->selectAll();
}

bool FindWin::eventFilter(QObject* watched, QEvent* event)
{
    // An event may come from the box or from its line edit, whose parent is the box. Anything else
    // goes straight to the base class.
    auto* box = qobject_cast<QComboBox*>(watched);
    if (!box)
        if (auto* edit = qobject_cast<QLineEdit*>(watched))
            box = qobject_cast<QComboBox*>(edit->parentWidget());
    if (!box)
        return QMainWindow::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress && (box == ui->findComboBox || box == ui->replaceTextBox)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Both Return and the keypad's Enter count. In the find box Control picks Find All in the
        // current document, else Find Next; in the replace box both ways click its own Find Next.
        // Returning true ends the event, so one key press starts one search.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // The box takes Return before the shortcut Ctrl+Return of Find All in Current Document.
            if (key->modifiers() & Qt::ControlModifier)
                (box == ui->findComboBox ? ui->findAllinCourrent : ui->replaceFindNextBox)->click();
            else
                (box == ui->findComboBox ? ui->findTextNext : ui->replaceFindNextBox)->click();
            return true;
        }
    } else if (event->type() == QEvent::FocusIn && watched == box) {
        // Selects the whole text when the box gains focus with nothing selected; a selection
        // already made is left alone.
        QLineEdit* edit = box->lineEdit();
        if (edit && !edit->hasSelectedText() && !edit->text().isEmpty())
            emit sign_foucsEvent(1, box);
    }
    return QMainWindow::eventFilter(watched, event);
}

void FindWin::on_enableOpaque(bool checked)
{
    if (!checked) {
        m_opacityMode = -1;
        setWindowOpacity(1.0);
    } else if (ui->lostFocusMode->isChecked()) {
        m_opacityMode = 0;
    } else {
        m_opacityMode = 1;
        setWindowOpacity(m_opacityValue / 100.0);
    }
}

void FindWin::on_lostFocusModeChange(bool checked)
{
    // Only this button of the pair is connected, so its being unchecked stands for the choice of
    // the other one. The window is active while the user clicks, hence full opacity in mode 0.
    if (checked) {
        m_opacityMode = 0;
        setWindowOpacity(1.0);
    } else {
        m_opacityMode = 1;
        setWindowOpacity(m_opacityValue / 100.0);
    }
}

void FindWin::on_opaqueValueChange(int value)
{
    // Mode 1 shows the new value at once, mode 0 at the next deactivation; with transparency off
    // it is just kept for later.
    m_opacityValue = value;
    if (m_opacityMode == 1)
        setWindowOpacity(value / 100.0);
}

bool FindWin::event(QEvent* e)
{
    if (m_opacityMode == 0) {
        const float translucent = m_opacityValue / 100.0f;
        // An opacity within 0.01 of the wanted one counts as already set, as floating-point values
        // read back need not be equal. The event goes on to the base class in either case.
        if (e->type() == QEvent::WindowDeactivate && qAbs(windowOpacity() - translucent) >= 0.01)
            setWindowOpacity(translucent);
        else if (e->type() == QEvent::WindowActivate && windowOpacity() < 1.0)
            setWindowOpacity(1.0);
    }
    return QMainWindow::event(e);
}

void FindWin::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // This tip is set in code and not by the form, so it has to be translated again by hand,
        // as the menu below is.
        ui->findAllinCourrent->setToolTip(tr("Ctrl+Enter"));
        buildRegexTipMenu();
    }
    QMainWindow::changeEvent(e);
}

