#pragma once

#include <QImage>

// The program's icon at `size` x `size` pixels, drawn for that size rather
// than scaled, as ARGB32 (straight alpha).
QImage drawIcon(int size);
