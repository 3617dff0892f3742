// Languages of documents: the extension registry, the Language menu and the language windows.
#include "mainwindow/mwvellox.h"

void initFileTypeLangMap()
{
}

void MwVellox::on_dynamicLoadLangMenu()
{
}

void MwVellox::slot_langFormat()
{
}

void MwVellox::slot_defineLangs()
{
}

void MwVellox::slot_langFileSuffix()
{
}

// The extension registry is not there yet: every extension reads as plain text.
LexerInfo MwVellox::getLangLexerIdByFileExt(QString filePath)
{
    Q_UNUSED(filePath)
    return {96, QStringLiteral("txt")};
}
