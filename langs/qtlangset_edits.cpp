// Edits of the shown style's colours and font, each in the mode of the row
// shown: a language (one style, or all of them), the first global style
// (carried to every language when its use-global box is checked), or
// another global style (straight into the global style table).
#include "app/vlxhost.h"
#include "langs/qtlangset.h"

#include "langs/styleset.h"
#include "qscilexerext.h"
#include "ui_qtlangset.h"

#include <QColorDialog>

// The visible box tells the first global row from the other global styles. isVisibleTo asks
// relative to this window, so the answer does not depend on the window being on screen.
bool QtLangSet::isFirstGlobalRow() const
{
    return m_isGlobelItem && ui->useGlobalColor->isVisibleTo(this);
}

bool QtLangSet::saveLexer()
{
    QString error;
    if (saveLangeSet(m_selectLexer, -1, &error))
        return true;
    reportFileFailure(m_shownLangName, error);
    return false;
}

void QtLangSet::emitStyleChange(int style, bool fgChanged, bool bgChanged, bool fontChanged)
{
    // The signal takes the colours and the font by non-const reference, so the members themselves
    // are passed; callers must have updated them before.
    emit viewStyleChange(shownTag(), style, m_curFgColor, m_curBkColor, m_curFont, fgChanged, bgChanged, fontChanged);
}

void QtLangSet::slot_changeFgColor()
{
    if (!m_selectLexer)
        return;
    const QColor chosen = QColorDialog::getColor(m_curFgColor, this, tr("Style Foreground Color"),
                                                 QColorDialog::DontUseNativeDialog);
    // A cancelled dialog returns an invalid colour, which leaves everything as it was.
    if (chosen.isValid())
        colorEdited(true, chosen);
}

void QtLangSet::slot_changeBkColor()
{
    if (!m_selectLexer)
        return;
    const QColor chosen = QColorDialog::getColor(m_curBkColor, this, tr("Style Background Color"),
                                                 QColorDialog::DontUseNativeDialog);
    if (chosen.isValid())
        colorEdited(false, chosen);
}

void QtLangSet::colorEdited(bool foreground, const QColor& color)
{
    // A reference, so that assigning to shown updates the member that emitStyleChange sends.
    QColor& shown = foreground ? m_curFgColor : m_curBkColor;
    const bool changed = color != shown;
    // Style -1 addresses every style in QScintilla. It passes the test below just as style 0 does,
    // so the default colour changes with it, while style 5 would change alone.
    const auto setColor = [this, foreground](const QColor& c, int style) {
        if (foreground)
            m_selectLexer->setColor(c, style);
        else
            m_selectLexer->setPaper(c, style);
        // Style 0 stands for the whole language: its default colours follow.
        if (style <= 0) {
            if (foreground)
                m_selectLexer->setDefaultColor(c);
            else
                m_selectLexer->setDefaultPaper(c);
        }
    };

    if (!m_isGlobelItem) {
        const bool all = ui->setAllStyleColor->isChecked();
        if (changed) {
            shown = color;
            paintSwatch(foreground);
            m_isStyleChange = true;
            if (!all) {
                setColor(color, m_selectStyleId);
                emitStyleChange(m_selectStyleId, foreground, !foreground, false);
            }
        }
        // Every style, also when the colour was chosen again.
        if (all) {
            // Set even for an unchanged colour, since saveCurLangSettings writes only a language
            // that was edited. If white is shown and chosen again with the box checked, changed is
            // false, yet every style becomes white, is saved and is signalled with style -1.
            m_isStyleChange = true;
            setColor(shown, -1);
            saveCurLangSettings();
            emitStyleChange(-1, foreground, !foreground, false);
        }
        return;
    }

    if (!changed)
        return;
    shown = color;
    paintSwatch(foreground);
    m_isStyleChange = true;
    if (foreground)
        m_selectLexer->setColor(color, m_selectStyleId);
    else
        m_selectLexer->setPaper(color, m_selectStyleId);
    const GLOBAL_STYLE_SET attribute = foreground ? GLOBAL_FG_COLOR : GLOBAL_BK_COLOR;
    if (isFirstGlobalRow()) {
        // Unchecked, the edit waits in this window for Save or the close.
        if (useGlobalBox(attribute)->isChecked()) {
            updateAllLangeStyleWithGlobal(attribute);
            previewAllGoblalChange();
        }
        return;
    }
    // The table comes first, because the window is then given only the style number and not the
    // colour.
    if (foreground)
        StyleSet::setGlobalFgColor(m_selectStyleId, color);
    else
        StyleSet::setGlobalBgColor(m_selectStyleId, color);
    if (VlxHost* window = mainWindow()) {
        if (foreground)
            window->setGlobalFgColor(m_selectStyleId);
        else
            window->setGlobalBgColor(m_selectStyleId);
    }
}

// The slots put the new value into m_curFont before they call this, and changed tells whether it
// differed. A changed font of a global style is saved at once here, while colorEdited does not
// call saveLexer.
void QtLangSet::fontEdited(GLOBAL_STYLE_SET attribute, bool changed)
{
    if (!m_isGlobelItem) {
        // Only the family and the size may go to every style of the language.
        const bool all =
            (attribute == GLOBAL_FONT || attribute == GLOBAL_FONT_SIZE) && ui->setAllStyleFont->isChecked();
        if (changed) {
            m_isStyleChange = true;
            if (!all) {
                m_selectLexer->setFont(m_curFont, m_selectStyleId);
                emitStyleChange(m_selectStyleId, false, false, true);
            }
        }
        if (all) {
            m_isStyleChange = true;
            // The whole font goes to every style, so a new size also carries the shown style's
            // family, weight, slant and underline along.
            m_selectLexer->setFont(m_curFont, -1);
            saveCurLangSettings();
            emitStyleChange(-1, false, false, true);
        }
        return;
    }

    if (!changed)
        return;
    m_selectLexer->setFont(m_curFont, m_selectStyleId);
    m_isStyleChange = true;
    if (isFirstGlobalRow()) {
        if (useGlobalBox(attribute)->isChecked()) {
            updateAllLangeStyleWithGlobal(attribute);
            previewAllGoblalChange();
        }
        // Runs whether or not the box is checked; on failure saveLexer gives the warning itself.
        saveLexer();
        return;
    }
    StyleSet::setGlobalFont(m_selectStyleId, m_curFont);
    saveLexer();
    if (VlxHost* window = mainWindow())
        window->setGlobalFont(m_selectStyleId);
}

void QtLangSet::slot_fontChange(const QFont& font)
{
    if (!m_selectLexer)
        return;
    const bool changed = font != m_curFont;
    // Only the family is taken over; the size, weight and slant shown stay.
    if (changed)
        m_curFont.setFamily(font.family());
    fontEdited(GLOBAL_FONT, changed);
}

void QtLangSet::slot_fontSizeChange(int size)
{
    if (!m_selectLexer)
        return;
    const bool changed = size != m_curFont.pointSize();
    if (changed)
        m_curFont.setPointSize(size);
    // Called for an unchanged size too, so that choosing it again can still carry it to every
    // style of the language.
    fontEdited(GLOBAL_FONT_SIZE, changed);
}

void QtLangSet::slot_fontBoldChange(int state)
{
    if (!m_selectLexer)
        return;
    const bool bold = state == Qt::Checked;
    // A weight of 63 lies above kBoldAbove (57) and counts as bold: checking the box changes
    // nothing and keeps 63, clearing it writes 50.
    const bool changed = bold != (m_curFont.weight() > kBoldAbove);
    if (changed)
        m_curFont.setWeight(bold ? kBoldWeight : kNormalWeight);
    fontEdited(GLOBAL_FONT_BOLD, changed);
}

void QtLangSet::slot_fontItalicChange(int state)
{
    if (!m_selectLexer)
        return;
    const bool italic = state == Qt::Checked;
    // An oblique font counts as italic too, so a checked box keeps it oblique.
    const bool changed = italic != (m_curFont.style() != QFont::StyleNormal);
    if (changed)
        m_curFont.setStyle(italic ? QFont::StyleItalic : QFont::StyleNormal);
    fontEdited(GLOBAL_FONT_ITALIC, changed);
}

void QtLangSet::slot_fontUnderlineChange(int state)
{
    if (!m_selectLexer)
        return;
    // A partly checked box counts as not underlined.
    const bool underline = state == Qt::Checked;
    const bool changed = underline != m_curFont.underline();
    if (changed)
        m_curFont.setUnderline(underline);
    fontEdited(GLOBAL_FONT_UNDERLINE, changed);
}
