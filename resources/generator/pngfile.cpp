/*
 * Builds a PNG by hand: the signature, then IHDR, IDAT and IEND chunks, each framed by a
 * big-endian length before it and a CRC after it. Pixels are converted to ARGB32 and written as
 * unfiltered RGBA scanlines. qCompress deflates them, and its leading length prefix is dropped so
 * that IDAT holds only the zlib stream.
 */
#include "pngfile.h"

#include "bytes.h"

#include <array>

namespace {

constexpr int BitDepth = 8;
constexpr int ColourTypeRgba = 6;
constexpr char FilterNone = 0;
constexpr int CompressionLevel = 9;
constexpr int ZlibLengthPrefix = 4; // qCompress puts the input length before the zlib stream

std::uint32_t crc32(const QByteArray &data)
{
    // Built once, on the first call: each entry is the CRC of one byte value, which lets the loop
    // below fold the data in a byte at a time.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t {};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xffffffffu;
    for (const char byte : data)
        crc = table[(crc ^ static_cast<std::uint8_t>(byte)) & 0xff] ^ (crc >> 8);
    return crc ^ 0xffffffffu;
}

void putChunk(QByteArray &out, const char *type, const QByteArray &payload)
{
    putU32BigEndian(out, static_cast<std::uint32_t>(payload.size()));
    // The CRC covers the four type letters and the payload, but not the length.
    const QByteArray typed = QByteArray(type) + payload;
    out.append(typed);
    putU32BigEndian(out, crc32(typed));
}

QByteArray header(const QImage &image)
{
    QByteArray ihdr;
    putU32BigEndian(ihdr, static_cast<std::uint32_t>(image.width()));
    putU32BigEndian(ihdr, static_cast<std::uint32_t>(image.height()));
    putU8(ihdr, BitDepth);
    putU8(ihdr, ColourTypeRgba);
    putU8(ihdr, 0); // deflate
    putU8(ihdr, 0); // adaptive filtering
    putU8(ihdr, 0); // not interlaced
    return ihdr;
}

QByteArray scanlines(const QImage &image)
{
    QByteArray raw;
    // Each row is one filter byte plus four bytes per pixel; a 32 pixel row takes 1 + 4 * 32 = 129
    // bytes.
    raw.reserve(image.height() * (1 + 4 * image.width()));
    for (int y = 0; y < image.height(); ++y) {
        // Every row must start with its filter type, and type 0 leaves the row's bytes as they
        // are.
        raw.append(FilterNone);
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            putU8(raw, qRed(p));
            putU8(raw, qGreen(p));
            putU8(raw, qBlue(p));
            putU8(raw, qAlpha(p));
        }
    }
    return raw;
}

} // namespace

QByteArray encodePng(const QImage &image)
{
    // Converting first makes pixel() return straight ARGB whatever format the caller passed.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    putChunk(png, "IHDR", header(argb));
    putChunk(png, "IDAT", qCompress(scanlines(argb), CompressionLevel).mid(ZlibLengthPrefix));
    // IEND has an empty payload, so it is just a zero length, its type and its CRC.
    putChunk(png, "IEND", {});
    return png;
}
