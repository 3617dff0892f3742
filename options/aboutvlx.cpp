#include "options/aboutvlx.h"

#include "langs/styleset.h"
#include "ui_aboutvlx.h"

AboutVlx::AboutVlx(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui_AboutVlxClass>())
{
    ui->setupUi(this);
    // Blue links are hard to read on a dark skin.
    const bool dark = StyleSet::isCurrentDeepStyle();
    for (QLabel* link : {ui->label_2, ui->label, ui->label1}) {
        if (dark)
            link->setText(link->text().replace("0000ff", "ff9500"));
        link->setOpenExternalLinks(true);
    }
    // Only the hints are set here, so they survive the owner making this a
    // window of its own later.
    setWindowFlags(windowType() | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    connect(ui->donate, &QPushButton::clicked, this, &AboutVlx::on_donate);
    connect(ui->aboutPushButton, &QPushButton::clicked, this, &AboutVlx::onButtonOkayClicked);
}

AboutVlx::~AboutVlx() = default;

void AboutVlx::appendText(QString text)
{
    ui->vlxMsgText->appendPlainText(text);
}

void AboutVlx::on_donate()
{
    emit s_donate(0);
}

void AboutVlx::onButtonOkayClicked()
{
    close();
}
