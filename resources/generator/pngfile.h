#pragma once

#include <QByteArray>
#include <QImage>

// A minimal PNG: 8-bit RGBA, not interlaced, chunks IHDR, IDAT and IEND only,
// as Windows expects inside an icon file. `image` is ARGB32.
QByteArray encodePng(const QImage &image);
