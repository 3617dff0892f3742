// Language of a file by its extension (the extension registry is not there yet:
// every extension reads as plain text).
#include "mainwindow/mwvellox.h"

LexerInfo MwVellox::getLangLexerIdByFileExt(QString filePath)
{
    Q_UNUSED(filePath)
    return {96, QStringLiteral("txt")};
}
