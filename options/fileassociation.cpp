/*
 * One shared pattern, anchored at both ends, judges the whole string: ".c++" passes, ".tar.gz" and
 * a lone "." fail.
 */
#include "options/fileassociation.h"

#include <QRegularExpression>

FileAssociation::~FileAssociation() = default;

bool FileAssociation::isValidExtension(const QString& ext)
{
    static const QRegularExpression valid(QStringLiteral("\\A\\.[\\p{L}\\p{N}_+-]+\\z"));
    return valid.match(ext).hasMatch();
}
