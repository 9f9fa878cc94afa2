#pragma once

#include <QImage>

// The wooden wall behind both windows, as opaque RGB32.
QImage drawBackground();
