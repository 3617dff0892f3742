// The style window's work over every built-in language of the theme: the
// use-global passes, the restores of shipped styles, the preview and refresh
// in the open documents, and the reset button.
#include "app/vlxhost.h"
#include "langs/qtlangset.h"

#include "app/progresswin.h"
#include "langs/langtype.h"
#include "langs/lexerfactory.h"
#include "langs/lexertagfile.h"
#include "langs/styleset.h"
#include "qscilexerext.h"
#include "qscilexerglobal.h"
#include "ui_qtlangset.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSignalBlocker>

// A style number counts as used only if the lexer describes it. The passes change just these
// numbers and the style list gets one row for each, so both follow the same set.
QVector<int> QtLangSet::stylesOf(const QsciLexer* lexer)
{
    QVector<int> styles;
    for (int style = 0; style < kStyleCount; ++style) {
        if (!lexer->description(style).isEmpty())
            styles.append(style);
    }
    return styles;
}

// The caller owns the returned window. Each pass holds it in a unique_ptr, so an early return
// takes it off the screen as well.
ProgressWin* QtLangSet::startProgress(const QString& firstLine)
{
    auto* progress = new ProgressWin(this);
    // Input to the style window is blocked while a pass runs, so no click can change the shown
    // style whose values the pass is copying.
    progress->setWindowModality(Qt::WindowModal);
    progress->info(firstLine);
    progress->setTotalSteps(LAST_BUILTIN_LANG);
    progress->show();
    return progress;
}

void QtLangSet::reportFileFailure(const QString& tag, const QString& error)
{
    QMessageBox::warning(this, tr("Styles not saved"), tr("The styles of %1 could not be written: %2").arg(tag, error));
}

// True means that no user file stands over the shipped styles any more: there is no path, nothing
// on disk, or the removal worked. Only a failed removal is reported and gives false, and the
// callers then stop.
bool QtLangSet::removeUserStyleFile(const QString& tag, int lexerId)
{
    QFile file(userStyleFilePath(tag, lexerId, -1));
    // exists() follows links and is false for a link whose target is gone. The isSymLink test lets
    // such a link be removed too, rather than be taken for a missing file.
    if (file.fileName().isEmpty() || (!file.exists() && !QFileInfo(file).isSymLink()) || file.remove())
        return true;
    reportFileFailure(lexerTagFileName(tag, lexerId), file.errorString());
    return false;
}

// Copies one attribute of the shown style, held in m_curFont, m_curFgColor and m_curBkColor, into
// the built-in languages and saves each one in turn. The first failed save ends the pass with
// false; languages saved before it keep the new value, and nothing is rolled back.
bool QtLangSet::updateAllLangeStyleWithGlobal(GLOBAL_STYLE_SET attribute)
{
    std::unique_ptr<ProgressWin> progress(startProgress(tr("change all lans setings, please wait ...")));
    // Bold, underline and italic are not spread to the global styles. For these the global id gets
    // a null lexer and takes the skip path below, while family and size do reach it.
    const bool fontPart =
        attribute == GLOBAL_FONT_BOLD || attribute == GLOBAL_FONT_UNDERLINE || attribute == GLOBAL_FONT_ITALIC;
    bool globalTouched = false;
    for (int id = 0; id <= LAST_BUILTIN_LANG; ++id) {
        const bool global = id == GLOBAL_STYLES_LANG;
        std::unique_ptr<QsciLexer> lexer(global && fontPart ? nullptr
                                                            : LexerFactory::createLexer(id, QString(), false, -1));
        // A skipped id still moves the bar, so the progress keeps pace with the loop.
        if (!lexer) {
            progress->moveStep(true);
            continue;
        }
        const QString tag = displayTag(lexer.get());
        progress->info(tr("change %1 style ...").arg(tag));
        progress->moveStep(true);
        switch (attribute) {
        case GLOBAL_FG_COLOR:
        case GLOBAL_BK_COLOR: {
            const bool fore = attribute == GLOBAL_FG_COLOR;
            const QColor& colour = fore ? m_curFgColor : m_curBkColor;
            if (global) {
                // The global styles take only the default text colours; the rest are their own.
                for (int style : {0, int(GLOBAL_STYLE_DEFAULT)})
                    fore ? lexer->setColor(colour, style) : lexer->setPaper(colour, style);
                globalTouched = true;
            } else if (fore) {
                // Style -1 sets the colour for all described styles of the lexer. The default
                // colour is a separate value that this call leaves alone, so it is set on the next
                // line.
                lexer->setColor(colour, -1);
                lexer->setDefaultColor(colour);
            } else {
                lexer->setPaper(colour, -1);
                lexer->setDefaultPaper(colour);
            }
            break;
        }
        default:
            if (global && !qobject_cast<QsciLexerGlobal*>(lexer.get()))
                break;
            // Each style's own font is read, changed in one property and written back. A size pass
            // therefore leaves a style's family, weight and slant as they were.
            for (int style : stylesOf(lexer.get())) {
                QFont font = lexer->font(style);
                switch (attribute) {
                case GLOBAL_FONT:
                    font.setFamily(m_curFont.family());
                    break;
                case GLOBAL_FONT_SIZE:
                    font.setPointSize(m_curFont.pointSize());
                    break;
                case GLOBAL_FONT_BOLD:
                    // Weights are reduced to two values, so a weight above kBoldAbove is stored as
                    // kBoldWeight and any other as kNormalWeight. The bold box uses the same limit
                    // when it shows a style.
                    font.setWeight(m_curFont.weight() > kBoldAbove ? kBoldWeight : kNormalWeight);
                    break;
                case GLOBAL_FONT_UNDERLINE:
                    font.setUnderline(m_curFont.underline());
                    break;
                default:
                    // An oblique font counts as italic here and is stored as StyleItalic.
                    font.setStyle(m_curFont.style() != QFont::StyleNormal ? QFont::StyleItalic : QFont::StyleNormal);
                    break;
                }
                lexer->setFont(font, style);
            }
            globalTouched = globalTouched || global;
            break;
        }
        QString error;
        if (!saveLangeSet(lexer.get(), -1, &error)) {
            // The progress window goes first, so that it does not stay up behind the message box.
            progress.reset();
            reportFileFailure(tag, error);
            return false;
        }
    }
    // This has to wait until the loop is over. refreshGlobalSet shows row 0 again and so
    // overwrites m_curFont and the two colours, which the loop reads for every language.
    if (globalTouched) {
        progress->info(tr("change global style ..."));
        progress->moveStep(true);
        refreshGlobalSet();
    }
    return true;
}

// Brings the window, the shared style table and the host in line with the global styles on disk,
// in that order. Clearing m_previousSysLangItem matters because slot_itemSelect returns at once
// for an item it already shows.
void QtLangSet::refreshGlobalSet()
{
    // Row 0 again from the stored styles; what the shown lexer did not write goes without a question.
    m_previousSysLangItem = nullptr;
    m_isStyleChange = false;
    {
        // With the signal blocked, the explicit call below is the only one that rebuilds the page.
        // It is needed in any case, because no signal comes when row 0 is already current.
        const QSignalBlocker quiet(ui->langListWidget);
        ui->langListWidget->setCurrentRow(0);
    }
    slot_itemSelect(ui->langListWidget->item(0));
    StyleSet::reloadGolbalStyleFromSetFile();
    if (VlxHost* window = mainWindow()) {
        for (int index = 0; index < StyleSet::GlobalStyleCount; ++index) {
            window->setGlobalFont(index);
            QCoreApplication::processEvents();
        }
    }
}

// Tells the open documents about changed styles: one signal for each lexer tag in use, then each
// global entry through the host. Without a host window there is nothing to preview.
void QtLangSet::previewAllGoblalChange()
{
    VlxHost* window = mainWindow();
    if (!window)
        return;
    QVector<QString> tags;
    window->getCurUseLexerTags(tags);
    for (const QString& tag : tags)
        emit viewLexerChange(tag);
    for (int index = 0; index < StyleSet::GlobalStyleCount; ++index) {
        window->setGlobalFont(index);
        ui->statusBar->showMessage(tr("Set Style %1 Global Font, please waitting ...").arg(index));
        // The window can repaint between entries, but clicks and keys wait, so another pass cannot
        // start in the middle of this one.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    ui->statusBar->showMessage(tr("Set All Style Finished ..."));
}

// Builds two lexers per language, one with the stored styles and one with the shipped ones, copies
// a single attribute across and saves the first. Changes the user made to other attributes
// survive. Unlike the use-global pass, it takes in the global styles for each attribute.
bool QtLangSet::restoreOriginLangOneStyle(GLOBAL_STYLE_SET attribute)
{
    std::unique_ptr<ProgressWin> progress(startProgress(tr("restore all lans setings, please wait ...")));
    for (int id = 0; id <= LAST_BUILTIN_LANG; ++id) {
        std::unique_ptr<QsciLexer> current(LexerFactory::createLexer(id, QString(), false, -1));
        const std::unique_ptr<QsciLexer> shipped(LexerFactory::createLexer(id, QString(), true, -1));
        if (!current || !shipped) {
            progress->moveStep(true);
            continue;
        }
        const QString tag = displayTag(current.get());
        progress->info(tr("restore %1 style ...").arg(tag));
        progress->moveStep(true);
        for (int style : stylesOf(current.get())) {
            const QFont origin = shipped->font(style);
            QFont font = current->font(style);
            switch (attribute) {
            case GLOBAL_FONT:
                font = origin;
                break;
            case GLOBAL_FONT_SIZE:
                font.setPointSize(origin.pointSize());
                break;
            case GLOBAL_FONT_BOLD:
                // The shipped weight is reduced to the same two values that the use-global pass
                // writes.
                font.setWeight(origin.weight() > kBoldAbove ? kBoldWeight : kNormalWeight);
                break;
            case GLOBAL_FONT_UNDERLINE:
                font.setUnderline(origin.underline());
                break;
            case GLOBAL_FONT_ITALIC:
                font.setStyle(origin.style() != QFont::StyleNormal ? QFont::StyleItalic : QFont::StyleNormal);
                break;
            case GLOBAL_FG_COLOR:
                current->setColor(shipped->color(style), style);
                break;
            case GLOBAL_BK_COLOR:
                current->setPaper(shipped->paper(style), style);
                break;
            }
            // The colour cases have already written to the lexer and left the font alone, so only
            // the font attributes need this step.
            if (attribute != GLOBAL_FG_COLOR && attribute != GLOBAL_BK_COLOR)
                current->setFont(font, style);
        }
        // The default colours belong to no style number, so the loop above does not reach them.
        if (attribute == GLOBAL_FG_COLOR)
            current->setDefaultColor(shipped->defaultColor());
        else if (attribute == GLOBAL_BK_COLOR)
            current->setDefaultPaper(shipped->defaultPaper());
        QString error;
        // As in the use-global pass, languages already saved stay restored when a later one fails,
        // and the refresh is skipped.
        if (!saveLangeSet(current.get(), -1, &error)) {
            progress.reset();
            reportFileFailure(tag, error);
            return false;
        }
    }
    refreshGlobalSet();
    return true;
}

// Restores by deleting the user's style files, not by rewriting values, so all attributes go back
// at once. It stops with false at the first file that cannot be removed. Unsaved edits of the
// shown lexer are dropped first.
bool QtLangSet::restoreOriginLangAllStyle()
{
    m_isStyleChange = false;
    std::unique_ptr<ProgressWin> progress(startProgress(tr("restore all lans to origin setings, please wait ...")));
    for (int id = 0; id <= LAST_BUILTIN_LANG; ++id) {
        std::unique_ptr<QsciLexer> lexer(LexerFactory::createLexer(id, QString(), false, -1));
        if (!lexer) {
            progress->moveStep(true);
            continue;
        }
        progress->info(tr("restore %1 style ...").arg(displayTag(lexer.get())));
        progress->moveStep(true);
        // The lexer is built only to learn its tag. The tag is copied before the lexer is freed,
        // and the file path needs this raw tag together with the id, not the display name.
        const QString tag = QsciLexerExt::of(lexer.get())->lexerTag();
        lexer.reset();
        if (!removeUserStyleFile(tag, id))
            return false;
        // The table falls back to the theme's shipped global styles.
        if (id == GLOBAL_STYLES_LANG)
            StyleSet::loadGolbalStyle();
    }
    return true;
}

// What is reset depends on the shown row. A language loses its own file, the first global row
// resets all languages, and another global row resets the global styles alone. The first two ask
// beforehand. Each finished case returns to the style row that was selected.
void QtLangSet::slot_reset()
{
    if (!m_selectLexer)
        return;
    // Tag and id are copied now because the lexer they come from is replaced further down, before
    // their last use.
    const QString tag = shownTag();
    const int id = QsciLexerExt::of(m_selectLexer)->lexerId();
    const int row = ui->styleListWidget->currentRow();
    // Keeps the row number, not the item, since reloading a language clears the list and deletes
    // its items. Setting m_selectStyleId to -1 makes syncShowStyleItemToUI read the new lexer even
    // if the style number is the one shown before. With no row selected, row is -1 and the null
    // item is ignored.
    const auto showRowAgain = [this, row] {
        m_selectStyleId = -1;
        {
            const QSignalBlocker quiet(ui->styleListWidget);
            ui->styleListWidget->setCurrentRow(row);
        }
        slot_styleItemSelect(ui->styleListWidget->item(row));
    };

    if (!m_isGlobelItem) {
        if (QMessageBox::question(this, tr("Reset Style"),
                                  tr("Are you sure to reset language %1 sytle").arg(lexerTagFileName(tag, id)),
                                  QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
            return;
        // Must come before selectInitLangTag. Otherwise askSaveChange would offer to save the old
        // edits, and a yes would write the file that was just deleted.
        m_isStyleChange = false;
        if (!removeUserStyleFile(tag, id))
            return;
        m_previousSysLangItem = nullptr;
        // List rows carry the mapped name from lexerTagFileName, so the search uses it, while
        // viewLexerChange takes the raw tag.
        selectInitLangTag(lexerTagFileName(tag, id));
        showRowAgain();
        emit viewLexerChange(tag);
        return;
    }

    if (isFirstGlobalRow()) {
        if (QMessageBox::question(this, tr("Reset All Style"), tr("Are you sure to reset All language sytle"),
                                  QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
            return;
        restoreOriginLangAllStyle();
        previewAllGoblalChange();
        // The shown lexer still holds the values from before the reset. The style rows stay valid
        // because the new lexer is of the same language, so only the lexer is replaced before the
        // row is shown again.
        delete m_selectLexer;
        m_selectLexer = LexerFactory::createLexer(GLOBAL_STYLES_LANG, QString(), false, -1);
        showRowAgain();
        return;
    }

    m_isStyleChange = false;
    if (!removeUserStyleFile(tag, id))
        return;
    m_previousSysLangItem = nullptr;
    // fillLangList put the translated label on this row, so the search needs the translated text
    // too.
    selectInitLangTag(tr("AllGlobal"));
    showRowAgain();
    // The table is read again only after the file is gone, and the host updates its themes after
    // that.
    StyleSet::loadGolbalStyle();
    if (VlxHost* window = mainWindow())
        window->updateThemes();
}

QCheckBox* QtLangSet::useGlobalBox(GLOBAL_STYLE_SET attribute) const
{
    switch (attribute) {
    case GLOBAL_FONT:
        return ui->useGbFont;
    case GLOBAL_FONT_SIZE:
        return ui->useGbFontSize;
    case GLOBAL_FONT_BOLD:
        return ui->useGbFontBold;
    case GLOBAL_FONT_UNDERLINE:
        return ui->useGbFontUnderline;
    case GLOBAL_FONT_ITALIC:
        return ui->useGbFontItalic;
    case GLOBAL_FG_COLOR:
        return ui->useGbFc;
    default:
        return ui->useGbBc;
    }
}

// Unticking brings back the shipped value, not the one a language had before the box was ticked.
// The preview runs whatever the pass returns, since a pass that stopped early has already changed
// some languages on disk.
void QtLangSet::useGlobal(GLOBAL_STYLE_SET attribute, bool checked)
{
    if (checked)
        updateAllLangeStyleWithGlobal(attribute);
    else
        restoreOriginLangOneStyle(attribute);
    previewAllGoblalChange();
}

// This slot and the ones after it only fix the attribute. The value comes from the style shown at
// that moment, and the box state picks between copying and restoring.
void QtLangSet::slot_useAlobalFgColor(bool checked)
{
    useGlobal(GLOBAL_FG_COLOR, checked);
}

void QtLangSet::slot_useAlobalBkColor(bool checked)
{
    useGlobal(GLOBAL_BK_COLOR, checked);
}

void QtLangSet::slot_useAlobalFont(bool checked)
{
    useGlobal(GLOBAL_FONT, checked);
}

void QtLangSet::slot_useAlobalFontSize(bool checked)
{
    useGlobal(GLOBAL_FONT_SIZE, checked);
}

void QtLangSet::slot_useAlobalFontBold(bool checked)
{
    useGlobal(GLOBAL_FONT_BOLD, checked);
}

void QtLangSet::slot_useAlobalFontUnderline(bool checked)
{
    useGlobal(GLOBAL_FONT_UNDERLINE, checked);
}

void QtLangSet::slot_useAlobalFontItalic(bool checked)
{
    useGlobal(GLOBAL_FONT_ITALIC, checked);
}
