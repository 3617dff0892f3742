#pragma once
// Every regular expression a user types (huge-file search, the batch line
// tools, the expression test, file-name filters) is compiled here. PCRE2
// 10.42 rules out start positions it should try for some patterns that open
// with a look-around, so such patterns run without that shortcut; the
// editing component's own search does the same for the documents.
#include <QRegularExpression>

QRegularExpression searchRegex(const QString& pattern,
                               QRegularExpression::PatternOptions options = QRegularExpression::NoPatternOption);
