// Recent files, favourites and recent compares.
#include "mainwindow/mwvellox.h"

void MwVellox::on_loadReceneFile()
{
}

void MwVellox::on_loadFavoritesFile()
{
}

void MwVellox::on_loadReceneCmpFile()
{
}

void MwVellox::on_manageFavorites()
{
}

void MwVellox::on_openAllFavorites()
{
}

void MwVellox::slot_clearHistoryOpenList()
{
}

void MwVellox::saveReceneCmp()
{
}

void MwVellox::saveReceneOpenFile()
{
}

void MwVellox::saveFavoritesFile()
{
}

void MwVellox::on_addToFavorites()
{
}

void MwVellox::dealRecentFileMenuWhenColseFile(QString)
{
}
