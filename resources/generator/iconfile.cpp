/*
 * Encodes rendered images as Windows icon data in four forms. The 4-bit form is dithered onto the
 * fixed VGA palette, and the 8-bit form maps to a 256-entry palette cut from the image's own
 * colours. The 32-bit form carries alpha, and the last form holds a PNG stream. Each bitmap form
 * is a header, then any palette, then bottom-up colour rows and a 1-bit AND mask. IconImage holds
 * that data with the size, colour count and depth that a directory entry needs. iconFile packs a
 * list of them into an .ico file with byte offsets, and iconGroup writes the matching directory
 * with resource ids instead.
 */
#include "iconfile.h"

#include "bytes.h"
#include "pngfile.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

namespace {

constexpr int BitmapHeaderSize = 40;
constexpr int IconDirectorySize = 6;
constexpr int DirectoryEntrySize = 16;
// Paletted images are either shown or hidden per pixel. Alpha 128 and above is drawn, and 127 and
// below is masked and takes index 0.
constexpr int OpaqueFrom = 128; // paletted images have a 1-bit mask only
constexpr int OwnPaletteSize = 256;
// Passing on only part of the error keeps the near-black ground calm.
constexpr double ErrorCarried = 0.85;

// The 16 colours of the Windows VGA palette, in Windows' order.
constexpr std::array<QRgb, 16> StandardColours {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xc0c0c0,
    0x808080, 0xff0000, 0x00ff00, 0xffff00, 0x0000ff, 0xff00ff, 0x00ffff, 0xffffff,
};

// The blacks, greens, greys and white the icon is made of: the palette's
// reds, blues and purples would only turn up as stray specks in the glow.
constexpr std::array DitherColours { 0, 2, 7, 8, 10, 15 };

// Rows are padded to whole 32-bit words: 16 pixels at 4 bits take (64 + 31) / 32 * 4 = 8 bytes,
// and a 16-pixel mask row is padded from 2 bytes to 4.
int rowBytes(int width, int bitsPerPixel) { return (width * bitsPerPixel + 31) / 32 * 4; }

QByteArray bitmapHeader(const QImage &image, int bitsPerPixel, int pixelBytes)
{
    QByteArray out;
    putU32(out, BitmapHeaderSize);
    putU32(out, static_cast<std::uint32_t>(image.width()));
    putU32(out, static_cast<std::uint32_t>(2 * image.height())); // colour rows + mask rows
    putU16(out, 1);                                              // planes
    putU16(out, bitsPerPixel);
    putU32(out, 0); // BI_RGB
    putU32(out, static_cast<std::uint32_t>(pixelBytes));
    putU32(out, 0); // horizontal resolution
    putU32(out, 0); // vertical resolution
    putU32(out, 0); // all colours of the bit depth are in the palette
    putU32(out, 0); // all colours matter
    return out;
}

// Each entry is written as blue, green, red and a zero byte. With the header's colour count left
// at 0, the palette must hold exactly 2^bits entries: 16 at 4 bits and 256 at 8.
void putPalette(QByteArray &out, const std::vector<QRgb> &palette)
{
    for (const QRgb colour : palette) {
        putU8(out, qBlue(colour));
        putU8(out, qGreen(colour));
        putU8(out, qRed(colour));
        putU8(out, 0);
    }
}

// The AND mask: a set bit lets the screen show through.
template <typename IsTransparent>
QByteArray andMask(const QImage &image, IsTransparent isTransparent)
{
    QByteArray out;
    const int stride = rowBytes(image.width(), 1);
    // Rows run bottom-up, like the colour rows. The leftmost pixel of a byte takes its top bit, so
    // pixel 9 sets 0x40 in byte 1.
    for (int y = image.height() - 1; y >= 0; --y) {
        QByteArray row(stride, '\0');
        for (int x = 0; x < image.width(); ++x) {
            if (isTransparent(image.pixel(x, y)))
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        }
        out.append(row);
    }
    return out;
}

bool maskedOut(QRgb pixel) { return qAlpha(pixel) < OpaqueFrom; }

// Colour rows bottom-up from palette indices (row-major, top row first).
QByteArray indexRows(const QImage &image, const std::vector<int> &indices, int bitsPerPixel)
{
    QByteArray out;
    const int stride = rowBytes(image.width(), bitsPerPixel);
    const int perByte = 8 / bitsPerPixel;
    for (int y = image.height() - 1; y >= 0; --y) {
        QByteArray row(stride, '\0');
        for (int x = 0; x < image.width(); ++x) {
            // At 4 bits an even x takes the high nibble (shift 4) and an odd x the low one (shift
            // 0); at 8 bits the shift is 0. Indices are ORed in unmasked, so each must fit in
            // bitsPerPixel bits.
            const int shift = 8 - bitsPerPixel * (x % perByte + 1);
            const int index = indices[static_cast<std::size_t>(y * image.width() + x)];
            row[x / perByte] = static_cast<char>(row[x / perByte] | (index << shift));
        }
        out.append(row);
    }
    return out;
}

IconImage paletted(const QImage &image, const std::vector<QRgb> &palette,
                   const std::vector<int> &indices, int bitsPerPixel)
{
    const QByteArray pixels = indexRows(image, indices, bitsPerPixel) + andMask(image, maskedOut);
    // The colour-count byte is 16 for 4-bit images and 0 otherwise, which is how 256 colours are
    // written.
    IconImage icon { image.width(), image.height(), bitsPerPixel == 4 ? 16 : 0, bitsPerPixel, {} };
    icon.data = bitmapHeader(image, bitsPerPixel, static_cast<int>(pixels.size()));
    putPalette(icon.data, palette);
    icon.data.append(pixels);
    return icon;
}

// Weighted so that green counts most, as the eye sees it.
double colourDistance(double r, double g, double b, QRgb colour)
{
    const double dr = r - qRed(colour);
    const double dg = g - qGreen(colour);
    const double db = b - qBlue(colour);
    return 2.0 * dr * dr + 4.0 * dg * dg + 3.0 * db * db;
}

template <typename Indices>
int nearest(const std::vector<QRgb> &palette, const Indices &candidates, double r, double g, double b)
{
    // Strict less-than keeps the earlier candidate on a tie. The result is -1 only when there are
    // no candidates.
    int best = -1;
    double bestDistance = 0.0;
    for (const int i : candidates) {
        const double distance = colourDistance(r, g, b, palette[static_cast<std::size_t>(i)]);
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

// Floyd-Steinberg: each pixel's rounding error is passed on to the pixels
// right and below, so the average colour survives the 16-colour palette.
// Transparent pixels take index 0 (black), as the AND/XOR drawing needs.
std::vector<int> ditherIndices(const QImage &image, const std::vector<QRgb> &palette)
{
    const int w = image.width();
    const int h = image.height();
    std::vector<std::array<double, 3>> error(static_cast<std::size_t>(w * h), { 0.0, 0.0, 0.0 });
    std::vector<int> indices(static_cast<std::size_t>(w * h), 0);
    // Error flows only right and down, so all of a pixel's error has arrived before the scan
    // reaches it. Shares that fall off the image or onto a masked-out pixel are dropped.
    const auto spread = [&](int x, int y, const std::array<double, 3> &e, double share) {
        if (x < 0 || x >= w || y >= h || maskedOut(image.pixel(x, y)))
            return;
        for (int c = 0; c < 3; ++c)
            error[static_cast<std::size_t>(y * w + x)][c] += e[c] * share;
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const QRgb p = image.pixel(x, y);
            if (maskedOut(p))
                continue;
            const auto &carried = error[static_cast<std::size_t>(y * w + x)];
            const std::array<double, 3> want { qRed(p) + carried[0], qGreen(p) + carried[1],
                                               qBlue(p) + carried[2] };
            const int index = nearest(palette, DitherColours, want[0], want[1], want[2]);
            indices[static_cast<std::size_t>(y * w + x)] = index;
            const QRgb got = palette[static_cast<std::size_t>(index)];
            // Wanting green 100 and getting 128 leaves -28, carried as -23.8, of which the right
            // neighbour gets 7/16, about -10.4.
            const std::array<double, 3> e { ErrorCarried * (want[0] - qRed(got)),
                                            ErrorCarried * (want[1] - qGreen(got)),
                                            ErrorCarried * (want[2] - qBlue(got)) };
            spread(x + 1, y, e, 7.0 / 16.0);
            spread(x - 1, y + 1, e, 3.0 / 16.0);
            spread(x, y + 1, e, 5.0 / 16.0);
            spread(x + 1, y + 1, e, 1.0 / 16.0);
        }
    }
    return indices;
}

int channel(QRgb colour, int c) { return c == 0 ? qRed(colour) : c == 1 ? qGreen(colour) : qBlue(colour); }

// Returns the channel with the largest span and stores that span in range; on equal spans the
// earlier channel wins. The box must not be empty, or the minmax iterators would be its end.
int widestChannel(const std::vector<QRgb> &box, int &range)
{
    int best = 0;
    range = -1;
    for (int c = 0; c < 3; ++c) {
        const auto [low, high] = std::minmax_element(box.begin(), box.end(), [c](QRgb a, QRgb b) {
            return channel(a, c) < channel(b, c);
        });
        const int span = channel(*high, c) - channel(*low, c);
        if (span > range) {
            range = span;
            best = c;
        }
    }
    return best;
}

QRgb average(const std::vector<QRgb> &box)
{
    std::array<long long, 3> sum { 0, 0, 0 };
    for (const QRgb colour : box) {
        for (int c = 0; c < 3; ++c)
            sum[c] += channel(colour, c);
    }
    const auto n = static_cast<long long>(box.size());
    // Adding n / 2 rounds each mean to nearest: a sum of 5 over 2 colours gives 3.
    return qRgb(static_cast<int>((sum[0] + n / 2) / n), static_cast<int>((sum[1] + n / 2) / n),
                static_cast<int>((sum[2] + n / 2) / n));
}

// Median cut: keep halving the box of pixel colours that spans the widest
// range, at its median, until there are `count` boxes; each box's average
// becomes a palette colour.
std::vector<QRgb> medianCut(std::vector<QRgb> colours, int count)
{
    std::vector<std::vector<QRgb>> boxes;
    if (!colours.empty())
        boxes.push_back(std::move(colours));
    // A box whose colours all agree has range 0 and is never chosen, so the palette can end up
    // with fewer than count entries. A chosen box holds at least two distinct colours, so both
    // halves stay non-empty.
    while (static_cast<int>(boxes.size()) < count) {
        int chosen = -1;
        int chosenRange = 0;
        int chosenChannel = 0;
        for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
            int range = 0;
            const int c = widestChannel(boxes[i], range);
            if (range > chosenRange) {
                chosen = i;
                chosenRange = range;
                chosenChannel = c;
            }
        }
        if (chosen < 0)
            break; // every box holds one colour only
        std::vector<QRgb> &box = boxes[static_cast<std::size_t>(chosen)];
        std::sort(box.begin(), box.end(), [c = chosenChannel](QRgb a, QRgb b) {
            // Breaking ties on the full colour value makes the split, and so the palette, the same
            // on every run.
            return channel(a, c) != channel(b, c) ? channel(a, c) < channel(b, c) : a < b;
        });
        const auto middle = box.begin() + static_cast<std::ptrdiff_t>(box.size() / 2);
        std::vector<QRgb> upper(middle, box.end());
        box.erase(middle, box.end());
        boxes.push_back(std::move(upper));
    }
    std::vector<QRgb> palette;
    for (const auto &box : boxes)
        palette.push_back(average(box));
    return palette;
}

std::vector<QRgb> ownPalette(const QImage &image)
{
    std::vector<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Alpha is dropped so pixels compare by colour alone. Repeated colours are kept, so a
            // colour covering more pixels weighs more in each median.
            if (!maskedOut(image.pixel(x, y)))
                colours.push_back(image.pixel(x, y) & RGB_MASK);
        }
    }
    // Entry 0 stays black for the transparent pixels; unused entries are black too.
    std::vector<QRgb> palette { qRgb(0, 0, 0) };
    for (const QRgb colour : medianCut(std::move(colours), OwnPaletteSize - 1))
        palette.push_back(colour);
    // Entries past the cut stay black: 40 boxes fill entries 1 to 40 and leave 41 to 255 black.
    palette.resize(OwnPaletteSize, qRgb(0, 0, 0));
    return palette;
}

std::vector<int> nearestIndices(const QImage &image, const std::vector<QRgb> &palette)
{
    std::vector<int> everyEntry(palette.size());
    std::iota(everyEntry.begin(), everyEntry.end(), 0);
    std::vector<int> indices;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            indices.push_back(maskedOut(p) ? 0 : nearest(palette, everyEntry, qRed(p), qGreen(p), qBlue(p)));
        }
    }
    return indices;
}

} // namespace

IconImage bitmapIcon4(const QImage &image)
{
    const std::vector<QRgb> palette(StandardColours.begin(), StandardColours.end());
    return paletted(image, palette, ditherIndices(image, palette), 4);
}

IconImage bitmapIcon8(const QImage &image)
{
    const std::vector<QRgb> palette = ownPalette(image);
    return paletted(image, palette, nearestIndices(image, palette), 8);
}

// Pixels are written bottom-up as blue, green, red and straight alpha. The AND mask marks only
// pixels whose alpha is exactly 0.
IconImage bitmapIcon32(const QImage &image)
{
    QByteArray pixels;
    for (int y = image.height() - 1; y >= 0; --y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            putU8(pixels, qBlue(p));
            putU8(pixels, qGreen(p));
            putU8(pixels, qRed(p));
            putU8(pixels, qAlpha(p));
        }
    }
    pixels.append(andMask(image, [](QRgb p) { return qAlpha(p) == 0; }));
    IconImage icon { image.width(), image.height(), 0, 32, {} };
    icon.data = bitmapHeader(image, 32, static_cast<int>(pixels.size())) + pixels;
    return icon;
}

IconImage pngIcon(const QImage &image)
{
    return { image.width(), image.height(), 0, 32, encodePng(image) };
}

namespace {

// Sizes of 256 and more are written as 0 in the one-byte fields.
int sizeByte(int size) { return size >= 256 ? 0 : size; }

// These twelve bytes are shared by both directory kinds. iconFile adds a 4-byte offset to make its
// 16-byte entry, and iconGroup adds a 2-byte id.
void putEntryStart(QByteArray &out, const IconImage &image)
{
    putU8(out, sizeByte(image.width));
    putU8(out, sizeByte(image.height));
    putU8(out, image.colourCount);
    putU8(out, 0); // reserved
    putU16(out, 1); // planes
    putU16(out, image.bitsPerPixel);
    putU32(out, static_cast<std::uint32_t>(image.data.size()));
}

void putDirectoryStart(QByteArray &out, qsizetype count)
{
    putU16(out, 0); // reserved
    putU16(out, 1); // icon, not cursor
    putU16(out, static_cast<int>(count));
}

} // namespace

QByteArray iconFile(const QList<IconImage> &images)
{
    QByteArray out;
    putDirectoryStart(out, images.size());
    // The first image starts after the header and entries, at 6 + 16 * 3 = 54 for three images.
    // Each later offset adds the sizes of the images before it.
    auto offset = static_cast<std::uint32_t>(IconDirectorySize + DirectoryEntrySize * images.size());
    for (const IconImage &image : images) {
        putEntryStart(out, image);
        putU32(out, offset);
        offset += static_cast<std::uint32_t>(image.data.size());
    }
    // Data follows in the same order as the entries, since the offsets were summed in that order.
    for (const IconImage &image : images)
        out.append(image.data);
    return out;
}

// Holds no image data. Each entry names its image by resource id, counting up from firstId.
QByteArray iconGroup(const QList<IconImage> &images, int firstId)
{
    QByteArray out;
    putDirectoryStart(out, images.size());
    for (int i = 0; i < images.size(); ++i) {
        putEntryStart(out, images[i]);
        putU16(out, firstId + i);
    }
    return out;
}
