#pragma once

#include <QtGlobal>

// The number boxes' rule for a typed character code: the ASCII digits and
// Backspace (8) pass unchanged; every other code, negative ones included,
// becomes 0, which discards the key.
void FilterDigitKey(qint16 &keyCode);
