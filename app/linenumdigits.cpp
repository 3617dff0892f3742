#include "app/linenumdigits.h"

int nbDigitsFromNbLines(unsigned long count)
{
    // 0 keeps room for one digit.
    int digits = 1;
    while (count >= 10) {
        count /= 10;
        ++digits;
    }
    return digits;
}
