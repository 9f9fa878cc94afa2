/*
 * Keeps a typed code only if it is Backspace or within the codes of "0" to "9".
 */
#include "keyfilter.h"

#include "conversions.h"

namespace {
constexpr qint16 kBackspace = 8;
}

void FilterDigitKey(qint16 &keyCode)
{
    const qint16 upper = CharCode(u"9");
    const qint16 lower = CharCode(u"0");
    // A zero code tells the caller to discard the key.
    if (keyCode != kBackspace && (keyCode > upper || keyCode < lower))
        keyCode = 0;
}
