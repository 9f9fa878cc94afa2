#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

// One image of an icon file, already encoded, with what its directory entry says.
struct IconImage
{
    int width = 0;
    int height = 0;
    int colourCount = 0; // 16 for 4-bit images, else 0
    int bitsPerPixel = 0;
    QByteArray data;
};

// The encoders take ARGB32 pictures with straight alpha.

// 4 bits per pixel in the 16 standard Windows colours, dithered.
IconImage bitmapIcon4(const QImage &image);
// 8 bits per pixel with 256 colours picked from the picture itself.
IconImage bitmapIcon8(const QImage &image);
// 32 bits per pixel, BGRA.
IconImage bitmapIcon32(const QImage &image);
IconImage pngIcon(const QImage &image);

// A whole .ico file: directory, then the images in the same order, back to back.
QByteArray iconFile(const QList<IconImage> &images);

// The RT_GROUP_ICON resource naming the images as RT_ICON resources
// firstId, firstId + 1, ...
QByteArray iconGroup(const QList<IconImage> &images, int firstId);
