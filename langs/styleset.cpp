#include "langs/styleset.h"

#include "editor/scintillaeditview.h"
#include "qscilexerglobal.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QWidget>

int StyleSet::m_curStyleId = 0;
GLOBAL_STYLE_OPS* StyleSet::s_global_style = nullptr;

static const char* const DARK_SHEET = "QWidget{background-color:#2b2b2b;color:#d6d6d6;}";
static const char* const LIGHT_SHEET = "QWidget{background-color:#f4f6f8;color:#202020;}";

static QPalette darkPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    palette.setColor(QPalette::WindowText, QColor(0xd6, 0xd6, 0xd6));
    palette.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    palette.setColor(QPalette::AlternateBase, QColor(0x33, 0x33, 0x33));
    palette.setColor(QPalette::Text, QColor(0xd6, 0xd6, 0xd6));
    palette.setColor(QPalette::Button, QColor(0x3c, 0x3c, 0x3c));
    palette.setColor(QPalette::ButtonText, QColor(0xd6, 0xd6, 0xd6));
    palette.setColor(QPalette::Highlight, QColor(0x26, 0x4f, 0x78));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    return palette;
}

void StyleSet::setSkin(int skin)
{
    m_curStyleId = skin;
    QsciLexerExt::setCurThemes(skin);
    initGlobalStyle();
    loadGolbalStyle();
    if (skin == 0) {
        qApp->setPalette(qApp->style()->standardPalette());
        qApp->setStyleSheet(QString());
        return;
    }
    if (isCurrentDeepStyle()) {
        qApp->setPalette(darkPalette());
        qApp->setStyleSheet(DARK_SHEET);
    } else {
        qApp->setPalette(qApp->style()->standardPalette());
        qApp->setStyleSheet(LIGHT_SHEET);
    }
}

void StyleSet::initGlobalStyle()
{
    if (s_global_style)
        return;
    // Kept for the life of the process.
    s_global_style = new GLOBAL_STYLE_OPS[GlobalStyleCount];
    static const int numbers[GlobalStyleCount] = {-1, 32, 37, 34, 35, -1, -1, 2069, -1, 33, -1, -1, -1,
                                                  -1, -1, 29, 31, 25, 24, 23, 22, 21, 28, 27, 26, -1};
    for (int i = 0; i < GlobalStyleCount; ++i)
        s_global_style[i].num = numbers[i];
}

void StyleSet::loadGolbalStyle()
{
    QsciLexer* lexer = ScintillaEditView::createLexer(92, QString(), false, -1);
    if (auto* global = qobject_cast<QsciLexerGlobal*>(lexer)) {
        for (int i = 0; i < GlobalStyleCount; ++i) {
            s_global_style[i].fgColor = global->color(i);
            s_global_style[i].bgColor = global->paper(i);
            s_global_style[i].font = global->font(i);
        }
    }
    delete lexer;
}

bool StyleSet::isCurrentDeepStyle()
{
    return m_curStyleId == 1 || m_curStyleId == 2 || (m_curStyleId >= 4 && m_curStyleId <= 10);
}

void StyleSet::setToolWinStyle(QWidget* widget)
{
    widget->setStyleSheet(isCurrentDeepStyle() ? DARK_SHEET : LIGHT_SHEET);
}

QString StyleSet::getStyleName(int skin)
{
    static const char* const names[] = {"Default", "Bespin",         "Black board",       "Blue light", "Choco",
                                        "Haskarn-Dark", "Deep Black", "HotFudgeSundae",   "Monokai",    "Plastic Code Wrap",
                                        "Twilight",     "yellow rice", "bean green"};
    return skin >= 0 && skin <= 12 ? QString::fromLatin1(names[skin]) : QString();
}

QString StyleSet::getCurrentStyle()
{
    return getStyleName(m_curStyleId);
}
