// Encodings and line ends of the current document: reload in, convert to, batch conversion.
#include "mainwindow/mwvellox.h"

void MwVellox::slot_load_with_gbk()
{
}

void MwVellox::slot_load_with_utf8()
{
}

void MwVellox::slot_load_with_utf8_bom()
{
}

void MwVellox::slot_load_with_utf16_be()
{
}

void MwVellox::slot_load_with_utf16_le()
{
}

void MwVellox::on_load_with_more()
{
}

void MwVellox::slot_encode_gbk()
{
}

void MwVellox::slot_encode_utf8()
{
}

void MwVellox::slot_encode_utf8_bom()
{
}

void MwVellox::slot_encode_utf16_be()
{
}

void MwVellox::slot_encode_utf16_le()
{
}

void MwVellox::on_encode_more()
{
}

void MwVellox::slot_batch_convert()
{
}

void MwVellox::slot_convertWinLineEnd(bool)
{
}

void MwVellox::slot_convertUnixLineEnd(bool)
{
}

void MwVellox::slot_convertMacLineEnd(bool)
{
}

void MwVellox::on_lineEndChange(int)
{
}
