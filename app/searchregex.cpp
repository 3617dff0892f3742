#include "app/searchregex.h"

QRegularExpression searchRegex(const QString& pattern, QRegularExpression::PatternOptions options)
{
    // A look-ahead or look-behind, also in its spelled-out forms; a false
    // alarm only costs speed.
    static const QRegularExpression lookAround(QStringLiteral("\\(\\?<?[=!]|\\(\\*[a-z]"));
    if (pattern.contains(lookAround)) {
        QRegularExpression full(QStringLiteral("(*NO_START_OPT)") + pattern, options);
        // An invalid one is compiled as typed, so that its error points into the user's text.
        if (full.isValid())
            return full;
    }
    return QRegularExpression(pattern, options);
}
