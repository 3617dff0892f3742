#pragma once
// Exact pixel positions inside one display row of the quick-text view, for
// painting and hit-testing: the row is laid out once as a single line.
#include <QString>

class QFont;
class QPaintDevice;
class QTextOption;

// The x position after the last character; 0 for an empty text.
int widthText(QPaintDevice* device, const QFont& font, const QString& text, const QTextOption& option);

// For a non-empty text a new array (the caller frees it with delete[]) whose
// element i is the x position after character i; null for an empty text.
void measureWidths(const QFont& font, const QString& text, QPaintDevice* device, double*& positions,
                   const QTextOption& option);
