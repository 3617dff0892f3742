#include "files/lineendguess.h"

PX_LINE_FORM getLineEndTypeFromBigText(const QString& text)
{
    const QChar* c = text.constData();
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        if (c[i] == QLatin1Char('\n')) {
            // A line feed among the first two characters may follow a cut CR LF.
            if (i >= 2)
                return c[i - 1] == QLatin1Char('\r') ? DOS_LINE : UNIX_LINE;
        } else if (c[i] == QLatin1Char('\r') && i + 1 < n && c[i + 1] != QLatin1Char('\n')) {
            return MAC_LINE;
        }
    }
    return DOS_LINE;
}
