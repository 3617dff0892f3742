#pragma once
// Language of a file extension (minimal until the extension registry lands).
#include <QString>

struct LexerInfo {
    int id;
    QString tag;
};
