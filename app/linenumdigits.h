#pragma once
// Decimal digits of a line count, for sizing columns of line numbers.
int nbDigitsFromNbLines(unsigned long count);
