#pragma once
// The line-end form of a big file, guessed from the decoded text of one of its
// blocks (the first one decoded).
#include "files/encode.h"

#include <QString>

// The first line feed from the third character on decides between CR LF (a CR
// before it) and LF; before it, a CR that is not the last character and has no
// LF after it decides CR. A text that decides nothing gives CR LF.
PX_LINE_FORM getLineEndTypeFromBigText(const QString& text);
