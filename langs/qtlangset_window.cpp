// The style window: its lists, the language and style shown, saving, and the
// buttons beside the styles.
#include "app/appstate.h"
#include "app/vlxhost.h"
#include "langs/qtlangset.h"

#include "app/vlxhelpers.h"
#include "app/widgethelpers.h"
#include "langs/extlexermanager.h"
#include "langs/langextset.h"
#include "langs/langtype.h"
#include "langs/lexerfactory.h"
#include "langs/lexertagfile.h"
#include "langs/styleset.h"
#include "qscilexerext.h"
#include "qscilexerglobal.h"
#include "ui_qtlangset.h"

#include <QCloseEvent>
#include <QDir>
#include <QMessageBox>
#include <QPixmap>
#include <QSignalBlocker>

namespace {

// Status messages given this time vanish after ten seconds; those shown without it stay until
// another message replaces them.
constexpr int kMessageMs = 10000;
constexpr int kSwatchSize = 32;
// Role of a plain-text user language's style 3 to 6: its keyword set, "-1" when empty.
constexpr int kKeywordsRole = Qt::UserRole + 1;

} // namespace

// The result is both the label of a language row and the key used to find that row again. The
// lexer must have a QsciLexerExt part, as it is used without a test.
QString QtLangSet::displayTag(const QsciLexer* lexer)
{
    const QsciLexerExt* ext = QsciLexerExt::of(lexer);
    return lexerTagFileName(ext->lexerTag(), ext->lexerId());
}

// Nothing is selected here, so m_selectLexer stays unset until a language is clicked or
// selectInitLangTag is called.
QtLangSet::QtLangSet(QString, QWidget* parent)
    : QMainWindow(parent)
    , ui(new Ui_QtLangSetClass)
    , m_themesId(StyleSet::m_curStyleId)
{
    ui->setupUi(this);
    ui->stackedWidget->setCurrentIndex(0);
    // The lists are filled before the signals are connected, so adding and sorting rows loads no
    // language.
    fillLangList();
    fillUserLangList();

    // A click on a new row can arrive as both itemClicked and currentRowChanged, and
    // slot_itemSelect ignores the second because the item is then already shown. Keyboard moves
    // come only through currentRowChanged. The user list has just the click connected.
    connect(ui->langListWidget, &QListWidget::itemClicked, this, &QtLangSet::slot_itemSelect);
    connect(ui->langListWidget, &QListWidget::currentRowChanged, this, &QtLangSet::slot_langListCurRowChanged);
    connect(ui->userLangListWidget, &QListWidget::itemClicked, this, &QtLangSet::slot_userLangItemSelect);
    connect(ui->styleListWidget, &QListWidget::itemClicked, this, &QtLangSet::slot_styleItemSelect);
    connect(ui->styleListWidget, &QListWidget::currentRowChanged, this, &QtLangSet::slot_styleListCurRowChanged);
    connect(ui->boldCheckBox, &QCheckBox::stateChanged, this, &QtLangSet::slot_fontBoldChange);
    connect(ui->italicCheckBox, &QCheckBox::stateChanged, this, &QtLangSet::slot_fontItalicChange);
    connect(ui->underlineCheckBox, &QCheckBox::stateChanged, this, &QtLangSet::slot_fontUnderlineChange);
    connect(ui->fontSpinBox, QOverload<int>::of(&QSpinBox::valueChanged), this, &QtLangSet::slot_fontSizeChange);
    connect(ui->fontComboBox, &QFontComboBox::currentFontChanged, this, &QtLangSet::slot_fontChange);

    // The theme is the skin of the whole run: shown, not chosen here.
    ui->mainThemesCbox->setCurrentIndex(m_themesId);
    ui->mainThemesCbox->setEnabled(false);
}

QtLangSet::~QtLangSet()
{
    // The window owns the shown lexer, and the places that replace it delete the old one
    // themselves.
    delete m_selectLexer;
}

// Ids without a lexer get no row and the rows are sorted afterwards, so a row number says nothing
// about the id. The id travels in UserRole instead.
void QtLangSet::fillLangList()
{
    for (int id = 0; id <= LAST_BUILTIN_LANG; ++id) {
        std::unique_ptr<QsciLexer> lexer(LexerFactory::createLexer(id, QString(), false, -1));
        if (!lexer)
            continue;
        auto* item = new QListWidgetItem(displayTag(lexer.get()), ui->langListWidget);
        item->setData(Qt::UserRole, id);
    }
    // Sorting comes before the translation, while the label is still the fixed text. A translated
    // label might sort elsewhere, but other methods count on the global styles being in row 0.
    ui->langListWidget->sortItems(Qt::AscendingOrder);
    QListWidgetItem* first = ui->langListWidget->item(0);
    if (first && first->text() == QLatin1String("AllGlobal"))
        first->setText(tr("AllGlobal"));
}

// baseName stops at the first dot, so "abc.x.ini" is listed as "abc". Two files that share this
// part give one row, and ext_tag is left out because it is no language.
void QtLangSet::fillUserLangList()
{
    const QFileInfoList files = QDir(getUserLangDirPath()).entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& info : files) {
        const QString name = info.baseName();
        if (name == QLatin1String("ext_tag") || !ui->userLangListWidget->findItems(name, Qt::MatchExactly).isEmpty())
            continue;
        ui->userLangListWidget->addItem(name);
    }
    ui->userLangListWidget->sortItems(Qt::AscendingOrder);
}

// May be null when the parent is no host window, so the callers test the result before they use
// it.
VlxHost* QtLangSet::mainWindow() const
{
    return VlxHost::of(parent());
}

// Gives the raw tag, not the name seen in the list, and an empty string when there is no lexer
// extension to ask.
QString QtLangSet::shownTag() const
{
    const QsciLexerExt* ext = QsciLexerExt::of(m_selectLexer);
    return ext ? ext->lexerTag() : QString();
}

// True means the caller may replace the shown lexer: there were no edits, the user gave them up,
// or they were saved. False means the save failed and the edits must stay on screen.
bool QtLangSet::askSaveChange()
{
    if (!m_isStyleChange || !m_selectLexer)
        return true;
    if (QMessageBox::question(this, tr("Save Change"),
                              tr("%1 style configuration has been modified. Do you want to save it?").arg(m_shownLangName),
                              QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes) {
        m_isStyleChange = false;
        return true;
    }
    saveCurLangSettings();
    // A successful save clears the flag, so a flag still set is the sign of failure.
    return !m_isStyleChange;
}

void QtLangSet::slot_langListCurRowChanged(int row)
{
    // Row -1, sent when the list loses its current row, yields a null item that slot_itemSelect
    // ignores.
    slot_itemSelect(ui->langListWidget->item(row));
}

// Switches to a built-in language: settle unsaved edits, drop the old rows and lexer, build the
// new ones, then show the first style. The question has to come first because the edits live in
// the lexer deleted here.
void QtLangSet::slot_itemSelect(QListWidgetItem* item)
{
    if (!item || (item == m_previousSysLangItem && m_curStyleThemeId == m_themesId))
        return;
    if (!askSaveChange()) {
        // The edits stay shown: the list goes back to them.
        const QSignalBlocker quiet(ui->langListWidget);
        // After a user language the previous item is null, and the built-in list then goes back to
        // having no current row.
        ui->langListWidget->setCurrentItem(m_previousSysLangItem);
        return;
    }
    ui->curThemes->setText(tr("Current themes : %1, language : %2").arg(StyleSet::getCurrentStyle(), item->text()));
    ui->langListWidget->scrollToItem(item);
    ui->userLangListWidget->setCurrentItem(nullptr);

    item->setSelected(true);
    ui->styleListWidget->clear();
    delete m_selectLexer;
    // If the factory returns nothing or code in between looks at the lexer, it finds null and not
    // a deleted object.
    m_selectLexer = nullptr;

    const int id = item->data(Qt::UserRole).toInt();
    m_isGlobelItem = id == GLOBAL_STYLES_LANG;
    ui->stackedWidget->setCurrentIndex(m_isGlobelItem ? 1 : 0);
    m_selectLexer = LexerFactory::createLexer(id, QString(), false, -1);
    if (m_selectLexer) {
        // A lexer without this keyword set returns null, which fromLatin1 turns into empty text.
        ui->keywordTe->setPlainText(QString::fromLatin1(m_selectLexer->keywords(1)));
        ui->motherLangCb->setCurrentIndex(0);
        showExtensions(item->text());
        // Rows close the gaps between style numbers, so each row stores its number. If styles 0, 1
        // and 4 are described, row 2 carries 4.
        for (int style : stylesOf(m_selectLexer))
            (new QListWidgetItem(m_selectLexer->description(style), ui->styleListWidget))->setData(Qt::UserRole, style);
    }
    m_previousSysLangItem = item;
    m_shownLangName = item->text();
    showFirstStyle();
    // The page now shows stored values only, so no edit is pending.
    m_isStyleChange = false;
    ui->motherLangCb->setCurrentIndex(0);
}

// Unlike slot_itemSelect this has no test for the same item, so clicking a user language again
// reads its file again.
void QtLangSet::slot_userLangItemSelect(QListWidgetItem* item)
{
    if (!item || !askSaveChange())
        return;
    // Page 1 belongs to the global styles; a user language needs page 0.
    if (m_isGlobelItem || ui->stackedWidget->currentIndex() == 1) {
        m_isGlobelItem = false;
        ui->stackedWidget->setCurrentIndex(0);
    }
    // Forgetting the built-in item lets a later click on that same language load it again instead
    // of being taken for the one shown.
    m_previousSysLangItem = nullptr;
    {
        const QSignalBlocker quiet(ui->langListWidget);
        ui->langListWidget->setCurrentItem(nullptr);
    }

    const QString name = item->text();
    QString keywords, mother, suffixes;
    if (!readLangSetFile(name, keywords, mother, suffixes)) {
        ui->statusBar->showMessage(tr("Read %1 language user define  format error.").arg(name), kMessageMs);
        return;
    }
    ui->keywordTe->setPlainText(keywords);
    // findText gives -1 for an unknown mother language, which qMax turns into index 0. That leads
    // to USER_TEXT_LANG below; only index 1 picks USER_CPP_LANG.
    ui->motherLangCb->setCurrentIndex(qMax(0, ui->motherLangCb->findText(mother)));
    ui->extFileType->setText(suffixes);

    const int id = ui->motherLangCb->currentIndex() == 1 ? USER_CPP_LANG : USER_TEXT_LANG;
    ui->styleListWidget->clear();
    if (QsciLexer* lexer = LexerFactory::createLexer(id, name, false, -1)) {
        QsciLexerExt* ext = QsciLexerExt::of(lexer);
        ext->setIsUserDefineKeywords(true);
        // The old lexer is freed only once the new one exists.
        delete m_selectLexer;
        m_selectLexer = lexer;
        for (int style : stylesOf(lexer)) {
            auto* row = new QListWidgetItem(lexer->description(style), ui->styleListWidget);
            row->setData(Qt::UserRole, style);
            // Styles 3 to 6 of the plain-text lexer show the user's keyword sets.
            if (id == USER_TEXT_LANG && style >= 3 && style <= 6) {
                // Style 3 maps to keyword set 1 and style 6 to set 4. A missing set is stored as
                // "-1", which slot_styleItemSelect later shows as empty text.
                const char* words = ext->getUserDefineKeywords(style - 2);
                row->setData(kKeywordsRole, words ? QString::fromUtf8(words) : QStringLiteral("-1"));
            }
        }
    }
    m_shownLangName = name;
    showFirstStyle();
    m_isStyleChange = false;
}

// Called after a lexer change, when the remembered style number may match by chance. With no rows
// the controls keep what they show.
void QtLangSet::showFirstStyle()
{
    QListWidgetItem* first = ui->styleListWidget->item(0);
    if (!first)
        return;
    {
        const QSignalBlocker quiet(ui->styleListWidget);
        ui->styleListWidget->setCurrentRow(0);
    }
    // A new lexer: its values, even for the style number shown before.
    syncShowStyleItemToUI(first, true);
    // The values are already in place, so the sync inside this call returns early. The call is
    // made for the rest: which panels are visible and the row's keywords.
    slot_styleItemSelect(first);
}

void QtLangSet::slot_styleListCurRowChanged(int row)
{
    slot_styleItemSelect(ui->styleListWidget->item(row));
}

// After the values it settles what the selected row may do. The use-global boxes appear only on
// the first global row, and the buttons for all styles only for a language.
void QtLangSet::slot_styleItemSelect(QListWidgetItem* item)
{
    if (!item)
        return;
    syncShowStyleItemToUI(item);
    const bool firstGlobal = m_isGlobelItem && ui->styleListWidget->row(item) == 0;
    ui->useGlobalColor->setVisible(firstGlobal);
    ui->useGlobalFont->setVisible(firstGlobal);
    ui->setCurrentLangAll->setVisible(!m_isGlobelItem);
    ui->setAllStyleColor->setVisible(!m_isGlobelItem);
    ui->setAllStyleFont->setVisible(!m_isGlobelItem);
    // Rows without this role leave the keyword text alone, so it keeps showing the keywords of the
    // language.
    const QVariant keywords = item->data(kKeywordsRole);
    if (keywords.isValid())
        ui->keywordTe->setPlainText(keywords.toString() == QLatin1String("-1") ? QString() : keywords.toString());
}

void QtLangSet::paintSwatch(bool foreground)
{
    QPixmap swatch(kSwatchSize, kSwatchSize);
    swatch.fill(foreground ? m_curFgColor : m_curBkColor);
    (foreground ? ui->label_fc : ui->label_bc)->setPixmap(swatch);
}

// Loads one style of the lexer into m_curFont, m_curFgColor and m_curBkColor and from there into
// the controls. These members are also what the use-global passes copy, so they must match the
// shown row.
void QtLangSet::syncShowStyleItemToUI(QListWidgetItem* item, bool force)
{
    if (!item || !m_selectLexer)
        return;
    const int style = item->data(Qt::UserRole).toInt();
    // The same number under the same theme is already on screen. After a lexer change this would
    // be wrong, since style 0 of one language is not style 0 of another, hence force.
    if (!force && style == m_selectStyleId && m_curStyleThemeId == m_themesId)
        return;
    item->setSelected(true);
    // Everything is enabled first and the global part below only switches controls off again. A
    // language shown after a restricted global style thus gets all its controls back.
    for (QWidget* control : std::initializer_list<QWidget*>{ui->label_fc, ui->toolButton, ui->label_bc, ui->toolButton1,
                                                           ui->fontComboBox, ui->boldCheckBox, ui->italicCheckBox,
                                                           ui->underlineCheckBox, ui->fontSpinBox})
        control->setEnabled(true);

    m_selectStyleId = style;
    m_curStyleThemeId = m_themesId;
    const QsciLexerExt::StyleData data = QsciLexerExt::of(m_selectLexer)->styleData(style);
    m_curFont = data.font;
    m_curFgColor = data.color;
    m_curBkColor = data.paper;

    {
        // Filling the controls is no edit.
        const QSignalBlocker family(ui->fontComboBox);
        const QSignalBlocker size(ui->fontSpinBox);
        const QSignalBlocker bold(ui->boldCheckBox);
        const QSignalBlocker italic(ui->italicCheckBox);
        const QSignalBlocker underline(ui->underlineCheckBox);
        ui->fontComboBox->setCurrentFont(m_curFont);
        ui->fontSpinBox->setValue(m_curFont.pointSize());
        // The same limits as in the passes: a weight above kBoldAbove ticks bold, and oblique
        // ticks italic.
        ui->boldCheckBox->setChecked(m_curFont.weight() > kBoldAbove);
        ui->italicCheckBox->setChecked(m_curFont.style() != QFont::StyleNormal);
        ui->underlineCheckBox->setChecked(m_curFont.underline());
    }
    paintSwatch(true);
    paintSwatch(false);

    // A global style may allow only some of its values to be edited, and changeOperBit returns
    // them as bits. With Foreground and FontSize set, just the text colour controls and the size
    // box stay enabled.
    if (auto* global = qobject_cast<QsciLexerGlobal*>(m_selectLexer); global && m_isGlobelItem) {
        const int editable = global->changeOperBit(style);
        const bool fore = editable & QsciLexerGlobal::Foreground;
        const bool back = editable & QsciLexerGlobal::Background;
        const bool face = editable & QsciLexerGlobal::FontFace;
        ui->label_fc->setEnabled(fore);
        ui->toolButton->setEnabled(fore);
        ui->label_bc->setEnabled(back);
        ui->toolButton1->setEnabled(back);
        for (QWidget* control : std::initializer_list<QWidget*>{ui->fontComboBox, ui->boldCheckBox,
                                                               ui->italicCheckBox, ui->underlineCheckBox})
            control->setEnabled(face);
        ui->fontSpinBox->setEnabled(editable & QsciLexerGlobal::FontSize);
    }
}

// True only if styles were written now. False covers both nothing to save and a failed save;
// callers tell them apart by m_isStyleChange, which stays set after a failure.
bool QtLangSet::saveCurLangSettings()
{
    if (!m_isStyleChange || !m_selectLexer) {
        ui->statusBar->showMessage(tr("Save completed !"), kMessageMs);
        return false;
    }
    QString error;
    if (!saveLangeSet(m_selectLexer, -1, &error)) {
        // Shown without a time limit so that the reason stays readable; closeEvent quotes this
        // message in its question.
        ui->statusBar->showMessage(tr("The styles of %1 were not saved: %2").arg(m_shownLangName, error));
        return false;
    }
    m_isStyleChange = false;
    ui->statusBar->showMessage(tr("Save Finished !"), kMessageMs);
    return true;
}

void QtLangSet::slot_saveClick()
{
    saveCurLangSettings();
}

// Closing saves pending edits without asking. If the flag is still set afterwards the save failed,
// and only then must the user agree to lose the changes; any other answer keeps the window open.
void QtLangSet::closeEvent(QCloseEvent* event)
{
    saveCurLangSettings();
    if (m_isStyleChange
        && QMessageBox::question(this, tr("Save Change"),
                                 tr("%1\nClose the window and drop the changes?").arg(ui->statusBar->currentMessage()),
                                 QMessageBox::Yes | QMessageBox::No)
               != QMessageBox::Yes) {
        event->ignore();
        return;
    }
    event->accept();
}

// An empty tag opens the global styles at their second style row. Otherwise the built-in list is
// searched before the user list, so a built-in language wins when both have the name. A tag found
// in neither changes nothing.
void QtLangSet::selectInitLangTag(QString tag)
{
    if (tag.isEmpty()) {
        ui->langListWidget->setCurrentRow(0);
        // Covers the case where row 0 was already current and sent no signal. If the signal did
        // load the page, this call returns at once.
        slot_itemSelect(ui->langListWidget->item(0));
        ui->styleListWidget->setCurrentRow(1);
        return;
    }
    const QList<QListWidgetItem*> builtIn =
        ui->langListWidget->findItems(tag, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!builtIn.isEmpty()) {
        ui->langListWidget->scrollToItem(builtIn.first());
        ui->langListWidget->setCurrentItem(builtIn.first());
        ui->userLangListWidget->setCurrentItem(nullptr);
        slot_itemSelect(builtIn.first());
        return;
    }
    const QList<QListWidgetItem*> user =
        ui->userLangListWidget->findItems(tag, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!user.isEmpty()) {
        ui->userLangListWidget->scrollToItem(user.first());
        ui->userLangListWidget->setCurrentItem(user.first());
        {
            // No signal is connected for the current row of the user list, so the direct call
            // below does the loading. The built-in list is cleared silently.
            const QSignalBlocker quiet(ui->langListWidget);
            ui->langListWidget->setCurrentItem(nullptr);
        }
        slot_userLangItemSelect(user.first());
    }
}

// The change of row loads the page through currentRowChanged.
void QtLangSet::on_showGlobalItem()
{
    if (ui->langListWidget->currentRow() != 0)
        ui->langListWidget->setCurrentRow(0);
}

// Only built-in languages have extensions to edit here, and the global row is turned away because
// it is no file type. The dialog deletes itself on closing and reports changes through s_changed.
void QtLangSet::on_modifyExtType()
{
    if (QListWidgetItem* current = ui->langListWidget->currentItem()) {
        const int id = current->data(Qt::UserRole).toInt();
        if (id == GLOBAL_STYLES_LANG)
            return;
        auto* window = new LangExtSet(this);
        window->setWindowModality(Qt::WindowModal);
        window->setAttribute(Qt::WA_DeleteOnClose);
        connect(window, &LangExtSet::s_changed, this, &QtLangSet::on_langExtTypeChange);
        window->show();
        window->setCurLangs(id);
        return;
    }
    if (ui->userLangListWidget->currentItem())
        ui->statusBar->showMessage(tr("Custom language cannot be modified here!"));
}

// Reads the extensions again for the row that is current now. With a user language shown there is
// no such row, and its suffix text stays.
void QtLangSet::on_langExtTypeChange()
{
    if (const QListWidgetItem* current = ui->langListWidget->currentItem())
        showExtensions(current->text());
}

// The label of the list row serves as the key, and the result is shown as one line such as
// "h,cpp".
void QtLangSet::showExtensions(const QString& name)
{
    QStringList extensions;
    ExtLexerManager::getInstance()->getExtlistByLangTag(name, extensions);
    ui->extFileType->setText(extensions.join(QLatin1Char(',')));
}

// Works only when the application font text differs from the one last applied, so repeated calls
// are cheap. Text that cannot be parsed is not remembered and is tried again on the next call.
void QtLangSet::adjustFont()
{
    if (AppState::s_appFont == m_appliedAppFont)
        return;
    QFont font;
    if (!font.fromString(AppState::s_appFont))
        return;
    setWidgetFont(this, font);
    m_appliedAppFont = AppState::s_appFont;
}
