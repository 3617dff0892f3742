// Tool windows, compares, printing and the about and donation windows.
#include "mainwindow/mwvellox.h"

void MwVellox::on_md5hash()
{
}

void MwVellox::on_base64Url()
{
}

void MwVellox::on_bigFileProcess()
{
}

void MwVellox::on_universalFileProcess()
{
}

void MwVellox::slot_batchFind()
{
}

void MwVellox::slot_compareFile()
{
}

void MwVellox::slot_compareDir()
{
}

void MwVellox::openCmdInPath(QString, bool)
{
}

void MwVellox::on_print()
{
}

void MwVellox::on_openUsingVlx()
{
}

void MwVellox::slot_donate(int)
{
}

void MwVellox::slot_aboutVlx()
{
}
