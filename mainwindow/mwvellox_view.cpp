// View options of the window and its documents.
#include "mainwindow/mwvellox.h"

#include "app/settingkeys.h"
#include "app/vlxsetting.h"
#include "ui_mwvellox.h"

void MwVellox::slot_showToolBar(bool visible)
{
    ui->vx_mainToolBar->setVisible(visible);
    VlxSetting::updataKeyValueFromNumSets(SHOWBAR_KEY, visible ? 1 : 0);
}

void MwVellox::slot_wordwrap(bool)
{
}

void MwVellox::on_showBookMark(bool)
{
}

void MwVellox::on_showModifyMark(bool)
{
}

void MwVellox::slot_show_spaces(bool)
{
}

void MwVellox::slot_show_line_end(bool)
{
}

void MwVellox::slot_allWhite(bool)
{
}

void MwVellox::slot_showWebAddr(bool)
{
}

void MwVellox::slot_zoomin()
{
}

void MwVellox::slot_zoomout()
{
}

void MwVellox::slot_indentGuide(bool)
{
}
