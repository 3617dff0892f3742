/*
 * Checks tags before they enter a path: lexerTagFileName settles the assembler's empty tag first,
 * since isPlainFileName would refuse it.
 */
#include "langs/lexertagfile.h"

bool isPlainFileName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && !name.contains(QLatin1String("..")) && !name.contains(QChar(0));
}

QString lexerTagFileName(const QString& tag, int lexerId)
{
    if (tag.isEmpty() && lexerId == 31)
        return QStringLiteral("asm");
    return isPlainFileName(tag) ? tag : QString();
}
