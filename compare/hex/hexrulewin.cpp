/*
 * Presents the compare mode and the background switch as buttons preset from the constructor's
 * values; OK compares the buttons with those values, emits both settings together on a difference
 * and closes the window, while Cancel just closes it.
 */
#include "compare/hex/hexrulewin.h"
#include "ui_hexrulewin.h"

HexRuleWin::HexRuleWin(int mode, int highlight, QWidget* parent)
    : QWidget(parent)
    , ui(new Ui_HexRuleWin)
    , m_mode(mode)
    , m_highlight(highlight)
{
    ui->setupUi(this);
    (mode == 0 ? ui->maxLcsMode : ui->byteCmpMode)->setChecked(true);
    ui->hightlightBack->setChecked(highlight != 0);
    connect(ui->okBt, &QPushButton::clicked, this, [this] {
        const int mode = ui->maxLcsMode->isChecked() ? 0 : 1;
        const int highlight = ui->hightlightBack->isChecked() ? 1 : 0;
        if (mode != m_mode || highlight != m_highlight)
            emit modeChange(mode, highlight);
        close();
    });
    connect(ui->cancelBt, &QPushButton::clicked, this, &QWidget::close);
}

HexRuleWin::~HexRuleWin() = default;
