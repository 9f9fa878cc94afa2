// Checks the committed pictures and icon files in resources/ byte by byte:
// the JPEG and ICO layouts other programs (and Windows) rely on, what the
// pictures show, the Linux desktop files, and that the generator still
// writes exactly what is committed.

#include "icondirectory.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// Preprocessor macros fix these paths at build time; every resource is read from ResourceDir under
// its committed name.
const QString ResourceDir = QStringLiteral(MORVESSA_RESOURCE_DIR);
const QString GeneratorPath = QStringLiteral(MORVESSA_RESOURCE_GENERATOR);
const QString CMakePath = QStringLiteral(MORVESSA_CMAKE_COMMAND);
const QString BuildDir = QStringLiteral(MORVESSA_BUILD_DIR);

// Counts and numbers the icon tests rely on: icon.ico holds nine images, numbered from 1 in
// directory order, and number 6 is the PNG one.
constexpr int IconImageCount = 9;
constexpr int PngImage = 6;
// Header length that decodeBitmap assumes and bitmapHeader checks as the first field of every
// bitmap image.
constexpr int BitmapHeaderSize = 40;
// 32 px times 8 gives the 256 px of the PNG image.
constexpr int UpscaleFactor = 8;
constexpr int MaxEdgeRows = 3; // rows at the top and at the bottom that may be transparent

// Returns an empty array when the file cannot be opened, so callers see a missing file as empty
// bytes.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray resourceFile(const QString &name) { return readFile(ResourceDir + u'/' + name); }

// No bounds check: the caller must ensure that bytes at and at + 1 exist.
quint16 readU16BigEndian(const QByteArray &bytes, qsizetype at)
{
    return qFromBigEndian<quint16>(bytes.constData() + at);
}

quint32 readU32BigEndian(const QByteArray &bytes, qsizetype at)
{
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

// The cast makes bytes of 0x80 and above read as 128 to 255 instead of negative chars.
quint8 byteAt(const QByteArray &bytes, qsizetype at) { return static_cast<quint8>(bytes.at(at)); }

// --- JPEG -------------------------------------------------------------------

struct JpegSegment
{
    quint8 marker = 0;
    QByteArray payload;
};

// The marker segments after SOI up to and including SOS; empty when the
// stream is not a sequence of marker segments.
QList<JpegSegment> jpegHeaderSegments(const QByteArray &jpeg)
{
    // Walking starts at offset 2, just past the two SOI bytes.
    QList<JpegSegment> segments;
    qsizetype at = 2;
    // Four bytes are needed for the 0xff, the marker and the 16-bit length.
    while (at + 4 <= jpeg.size()) {
        // A missing 0xff means the stream is not segmented as expected, so the whole list is
        // dropped.
        if (byteAt(jpeg, at) != 0xff)
            return {};
        const quint8 marker = byteAt(jpeg, at + 1);
        // The length counts its own two bytes but not the marker. A length of 16 therefore gives a
        // 14-byte payload, and the next segment starts 18 bytes further on.
        const quint16 length = readU16BigEndian(jpeg, at + 2);
        segments.append({ marker, jpeg.mid(at + 4, length - 2) });
        // After SOS comes entropy-coded data with no segment structure, so the walk stops here.
        // jpegLayout checks that SOS really was the last segment reached.
        if (marker == 0xda)
            break;
        at += 2 + length;
    }
    return segments;
}

bool isStartOfFrame(quint8 marker)
{
    // C4 (DHT), C8 (reserved) and CC (DAC) share the range but start no frame.
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

// --- Icon images ------------------------------------------------------------

int rowBytes(int width, int bitsPerPixel) { return (width * bitsPerPixel + 31) / 32 * 4; }

// Palette size follows from the bit depth: 4 bits give 16 entries, 8 bits 256, and 32 bits none.
int paletteEntries(int bitsPerPixel) { return bitsPerPixel <= 8 ? 1 << bitsPerPixel : 0; }

// Header, 4-byte palette entries, colour rows and 1-bit mask rows, each row padded to a multiple
// of 4 bytes. For 16 px at 4 bpp: 40 + 64 + 8*16 + 4*16 = 296.
int bitmapBytes(int width, int height, int bitsPerPixel)
{
    return BitmapHeaderSize + 4 * paletteEntries(bitsPerPixel) + rowBytes(width, bitsPerPixel) * height
            + rowBytes(width, 1) * height;
}

// A bitmap icon image as Windows draws it: `image` holds the colours with
// the stored alpha (opaque for paletted images), `masked` the AND mask.
struct IconBitmap
{
    // Bit depth as read from the header; it decides both palette size and pixel packing.
    int bitsPerPixel = 0;
    // Palette colours in entry order, with the stored fourth byte dropped.
    std::vector<QRgb> palette;
    // ARGB32 image with the top row first, already flipped from the stored bottom-up order.
    QImage image;
    std::vector<bool> maskBits; // row-major, top row first

    // Indexes maskBits by y * width + x without checking that x and y lie inside the image.
    bool masked(int x, int y) const { return maskBits[static_cast<std::size_t>(y * image.width() + x)]; }
    // What shows: the mask cuts out pixels, alpha fades them.
    bool transparent(int x, int y) const { return masked(x, y) || qAlpha(image.pixel(x, y)) < 255; }
};

// At 32 bpp the bytes lie in blue, green, red, alpha order. Lower depths are packed from the high
// bit down: at 4 bpp, x = 2 reads the high nibble of byte 1 (shift 4) and x = 3 its low nibble
// (shift 0).
QRgb bitmapPixel(const QByteArray &data, qsizetype rowStart, int x, int bitsPerPixel,
                 const std::vector<QRgb> &palette)
{
    if (bitsPerPixel == 32) {
        const qsizetype at = rowStart + 4 * x;
        return qRgba(byteAt(data, at + 2), byteAt(data, at + 1), byteAt(data, at), byteAt(data, at + 3));
    }
    const int perByte = 8 / bitsPerPixel;
    const int shift = 8 - bitsPerPixel * (x % perByte + 1);
    const int index = (byteAt(data, rowStart + x / perByte) >> shift) & ((1 << bitsPerPixel) - 1);
    // Palette colours are forced opaque, since paletted images carry transparency only in the
    // mask.
    return palette[static_cast<std::size_t>(index)] | 0xff000000u;
}

// Parses a bitmap icon image whose header is exactly BitmapHeaderSize bytes long, then reads
// palette, colour rows and mask rows from the offsets that bitmapBytes also uses.
IconBitmap decodeBitmap(const QByteArray &data)
{
    IconBitmap bitmap;
    const int width = static_cast<int>(readU32(data, 4));
    // The stored height covers colour rows and mask rows together, so it is halved: 64 becomes 32.
    const int height = static_cast<int>(readU32(data, 8)) / 2;
    bitmap.bitsPerPixel = readU16(data, 14);
    const int entries = paletteEntries(bitmap.bitsPerPixel);
    for (int i = 0; i < entries; ++i) {
        const qsizetype at = BitmapHeaderSize + 4 * i;
        // Palette entries are stored blue, green, red; the fourth byte is skipped here, and
        // ownPaletteMatchesPicture checks it separately.
        bitmap.palette.push_back(qRgb(byteAt(data, at + 2), byteAt(data, at + 1), byteAt(data, at)));
    }
    const qsizetype colourStart = BitmapHeaderSize + 4 * entries;
    const qsizetype maskStart = colourStart + rowBytes(width, bitmap.bitsPerPixel) * height;
    bitmap.image = QImage(width, height, QImage::Format_ARGB32);
    bitmap.maskBits.resize(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y) {
        // Stored rows run bottom-up, so image row 0 reads the last stored row.
        const int storedRow = height - 1 - y; // bottom-up
        const qsizetype colourRow = colourStart + storedRow * rowBytes(width, bitmap.bitsPerPixel);
        const qsizetype maskRow = maskStart + storedRow * rowBytes(width, 1);
        for (int x = 0; x < width; ++x) {
            bitmap.image.setPixel(x, y, bitmapPixel(data, colourRow, x, bitmap.bitsPerPixel, bitmap.palette));
            // Mask bits are packed from the high bit down: x = 9 reads bit 6 of byte 1.
            bitmap.maskBits[static_cast<std::size_t>(y * width + x)] =
                    (byteAt(data, maskRow + x / 8) >> (7 - x % 8)) & 1;
        }
    }
    return bitmap;
}

// Takes a 1-based image number and reads icon.ico anew on each call. A number past the directory's
// end yields an empty array.
QByteArray iconImage(int number)
{
    const QByteArray file = resourceFile(QStringLiteral("icon.ico"));
    const QList<IconEntry> entries = readIconDirectory(file);
    return number <= entries.size() ? iconImageBytes(file, entries[number - 1]) : QByteArray();
}

// Only bitmap entries go through this; the PNG entry is decoded by QImage in the tests that use
// it.
IconBitmap iconBitmap(int number) { return decodeBitmap(iconImage(number)); }

// --- Colour measures --------------------------------------------------------

double linear(int channel)
{
    // Converts an sRGB channel to linear light: 255 gives 1.0, and 10 (0.039, at or below 0.04045)
    // is simply divided by 12.92.
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Relative luminance and contrast ratio as WCAG 2 defines them.
double luminance(QRgb c)
{
    return 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
}

// The ratio comes out the same in either argument order and runs from 1 up to 21 (white against
// black: 1.05 / 0.05).
double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// Plain channel sum from 0 to 765, used for the coarse comparisons in
// skillPictureShowsDiagonalBurst.
int brightness(QRgb c) { return qRed(c) + qGreen(c) + qBlue(c); }

// Weighted brightness from 0 to 255, using the Rec. 601 weights.
double luma(QRgb c) { return 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c); }

struct MeanColour
{
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
};

// Averages each channel over the rectangle. QRect's right() and bottom() are inclusive, which
// matches dividing by width * height.
MeanColour meanColour(const QImage &image, const QRect &area)
{
    MeanColour mean;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            mean.r += qRed(c);
            mean.g += qGreen(c);
            mean.b += qBlue(c);
        }
    }
    const double n = static_cast<double>(area.width()) * area.height();
    return { mean.r / n, mean.g / n, mean.b / n };
}

// Returns the highest single channel over the area, or 0 when the area is empty.
int maxChannel(const QImage &image, const QRect &area)
{
    int most = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            most = std::max({ most, qRed(c), qGreen(c), qBlue(c) });
        }
    }
    return most;
}

// --- PNG --------------------------------------------------------------------

struct PngChunk
{
    QByteArray type;
    QByteArray payload;
    quint32 crc = 0;
};

QList<PngChunk> pngChunks(const QByteArray &png)
{
    QList<PngChunk> chunks;
    // Offset 8 skips the PNG signature. Each chunk is a 4-byte length, a 4-byte type, the payload
    // and a 4-byte CRC, that is 12 + length bytes.
    qsizetype at = 8;
    // Parsing stops once fewer than 12 bytes remain, so trailing bytes are ignored;
    // pngChunksAndHeader catches them by summing chunk sizes.
    while (at + 12 <= png.size()) {
        const quint32 length = readU32BigEndian(png, at);
        chunks.append({ png.mid(at + 4, 4), png.mid(at + 8, length),
                        readU32BigEndian(png, at + 8 + length) });
        at += 12 + length;
    }
    return chunks;
}

// Bitwise CRC-32 with the reflected polynomial 0xedb88320, starting from all ones and inverted at
// the end, as PNG uses it. The caller passes type followed by payload.
quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= static_cast<quint8>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// --- Desktop entry ----------------------------------------------------------

QList<std::pair<QString, QString>> desktopEntryKeys(const QString &text)
{
    // Keeps key and value pairs in file order. Values are not trimmed, and lines without '=', or
    // starting with it such as the group header, are skipped.
    QList<std::pair<QString, QString>> keys;
    for (const QString &line : text.split(u'\n', Qt::SkipEmptyParts)) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0)
            keys.append({ line.left(equals), line.mid(equals + 1) });
    }
    return keys;
}

// Paths are made relative to the folder and sorted, so a comparison with an expected list does not
// depend on directory order.
QStringList filesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    files.sort();
    return files;
}

} // namespace

// Each check is a private slot, and each _data slot supplies the rows that QFETCH reads in the
// slot of the same name.
class ResourceFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void jpegLayout_data();
    void jpegLayout();
    void backgroundStaysDarkUnderText_data();
    void backgroundStaysDarkUnderText();
    void backgroundIsLitFromTheMiddle();
    void backgroundRunsVertically();
    void skillPictureShowsDiagonalBurst();

    void iconHeader();
    void iconDirectory_data();
    void iconDirectory();
    void iconImagesFollowDirectory();
    void bitmapHeader_data();
    void bitmapHeader();
    void standardPalette_data();
    void standardPalette();
    void ownPaletteMatchesPicture_data();
    void ownPaletteMatchesPicture();
    void ditheringKeepsBrightness_data();
    void ditheringKeepsBrightness();
    void maskMatchesAlpha_data();
    void maskMatchesAlpha();
    void maskedPixelsAreBlack_data();
    void maskedPixelsAreBlack();
    void transparentOnlyAtTopAndBottom_data();
    void transparentOnlyAtTopAndBottom();
    void pngChunksAndHeader();
    void pngIsImage8Enlarged();
    void emblemIsMirrorSymmetric_data();
    void emblemIsMirrorSymmetric();
    void emblemGlowsGreenInTheMiddle();
    void iconGround_data();
    void iconGround();

    void hicolorIconsMatchIconFile_data();
    void hicolorIconsMatchIconFile();
    void desktopEntry();
    void installPutsDesktopFiles_data();
    void installPutsDesktopFiles();
    void generatorRewritesCommittedFiles();
};

void ResourceFilesTest::jpegLayout_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("background") << "background.jpg" << 1796 << 958;
    QTest::newRow("skill") << "skill.jpg" << 40 << 40;
}

void ResourceFilesTest::jpegLayout()
{
    QFETCH(QString, file);
    QFETCH(int, width);
    QFETCH(int, height);
    const QByteArray jpeg = resourceFile(file);
    QVERIFY2(jpeg.startsWith("\xff\xd8"), "no SOI");
    QVERIFY2(jpeg.endsWith("\xff\xd9"), "no EOI");
    const QList<JpegSegment> segments = jpegHeaderSegments(jpeg);
    // An empty list means the segment walk failed, and first() below would be invalid.
    QVERIFY(!segments.isEmpty());

    // JFIF 1.01 right after SOI, 96 x 96 dots per inch.
    const JpegSegment &app0 = segments.first();
    QCOMPARE(app0.marker, 0xe0);
    QVERIFY(app0.payload.size() >= 14);
    // The payload starts with "JFIF" and a zero byte; the next two bytes are major and minor
    // version 1 and 1.
    QCOMPARE(app0.payload.left(5), QByteArray("JFIF\0", 5));
    QCOMPARE(byteAt(app0.payload, 5), 1);
    QCOMPARE(byteAt(app0.payload, 6), 1);
    QCOMPARE(byteAt(app0.payload, 7), 1); // dots per inch
    // Horizontal, then vertical density, both big-endian.
    QCOMPARE(readU16BigEndian(app0.payload, 8), 96);
    QCOMPARE(readU16BigEndian(app0.payload, 10), 96);

    QList<JpegSegment> frames;
    for (const JpegSegment &segment : segments) {
        if (isStartOfFrame(segment.marker))
            frames.append(segment);
        // Adobe segments (APP14) may declare a colour transform other than YCbCr.
        QVERIFY2(segment.marker != 0xee, "Adobe segment: colours might not be YCbCr");
        // A DQT payload begins with the table's precision in the high nibble; 0 means 8-bit
        // entries.
        if (segment.marker == 0xdb) // 8-bit quantisation tables only in baseline
            QCOMPARE(byteAt(segment.payload, 0) >> 4, 0);
    }
    // Exactly one frame header, and it must be SOF0.
    QCOMPARE(frames.size(), 1);
    const QByteArray &sof = frames.first().payload;
    QCOMPARE(frames.first().marker, 0xc0); // baseline sequential
    QCOMPARE(byteAt(sof, 0), 8);
    // SOF stores height before width, both big-endian.
    QCOMPARE(readU16BigEndian(sof, 1), height);
    QCOMPARE(readU16BigEndian(sof, 3), width);
    QCOMPARE(byteAt(sof, 5), 3);
    // Six fixed bytes plus three bytes per component gives 15.
    QCOMPARE(sof.size(), 6 + 3 * 3);
    // Y, Cb, Cr: luma at full resolution, chroma halved both ways (4:2:0).
    const std::array<std::pair<int, int>, 3> components { { { 1, 0x22 }, { 2, 0x11 }, { 3, 0x11 } } };
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(byteAt(sof, 6 + 3 * i), components[i].first);
        QCOMPARE(byteAt(sof, 7 + 3 * i), components[i].second);
    }
    QCOMPARE(segments.last().marker, 0xda);

    // Checks that Qt's own reader accepts the stream and agrees on the size.
    const QImage decoded = QImage::fromData(jpeg, "JPEG");
    QCOMPARE(decoded.size(), QSize(width, height));
}

void ResourceFilesTest::backgroundStaysDarkUnderText_data()
{
    QTest::addColumn<QRect>("area");
    // Corner-point rectangles are inclusive: the calculator area is 316 by 551 pixels.
    QTest::newRow("calculator window") << QRect(QPoint(248, 40), QPoint(563, 590));
    QTest::newRow("help window") << QRect(QPoint(48, 0), QPoint(588, 349));
}

void ResourceFilesTest::backgroundStaysDarkUnderText()
{
    QFETCH(QRect, area);
    const QImage background = QImage::fromData(resourceFile(QStringLiteral("background.jpg")));
    // Guards every pixel() call below against reading outside the image.
    QVERIFY(background.rect().contains(area));
    std::vector<double> levels;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            levels.push_back(luminance(background.pixel(x, y)));
    }
    // Sorting puts the brightest pixel last. Grey 0xc0 has a luminance of about 0.527, so a ratio
    // of 4.5 requires that pixel to stay at or below about 0.078.
    std::sort(levels.begin(), levels.end());

    // Light grey text keeps the WCAG AA ratio of 4.5 on every pixel...
    QVERIFY2(contrast(luminance(qRgb(0xc0, 0xc0, 0xc0)), levels.back()) >= 4.5,
             qPrintable(QString::number(levels.back())));
    // ...and the weakest colour printed, pure blue, stays at least twice as
    // bright as all but the brightest 1% of the ground.
    const double nearBrightest = levels[levels.size() * 99 / 100];
    // Pure blue has a luminance of 0.0722, so the limit is 0.0361. For 174,116 pixels, index
    // 172,374 is the pixel at the 99th percentile.
    QVERIFY2(nearBrightest <= luminance(qRgb(0, 0, 0xff)) / 2, qPrintable(QString::number(nearBrightest)));
}

void ResourceFilesTest::backgroundIsLitFromTheMiddle()
{
    const QImage background = QImage::fromData(resourceFile(QStringLiteral("background.jpg")));
    QVERIFY(!background.isNull());
    // Every channel within the four 32 by 32 corner squares must stay at or below 20.
    constexpr int Corner = 32;
    const int w = background.width();
    const int h = background.height();
    for (const QPoint &at : { QPoint(0, 0), QPoint(w - Corner, 0), QPoint(0, h - Corner),
                              QPoint(w - Corner, h - Corner) }) {
        const int most = maxChannel(background, QRect(at, QSize(Corner, Corner)));
        QVERIFY2(most <= 20, qPrintable(QStringLiteral("corner at %1,%2 reaches %3")
                                                .arg(at.x()).arg(at.y()).arg(most)));
    }
    // A 200 by 200 square centred on the image; for 1796 by 958 it starts at 798, 379.
    const QRect middle(w / 2 - 100, h / 2 - 100, 200, 200);
    const MeanColour centre = meanColour(background, middle);
    // Greyish blue-green: red lowest; dark even where the light falls.
    QVERIFY2(centre.r < centre.g && centre.r < centre.b, qPrintable(QString::number(centre.r)));
    // Green at least 25, and neither green nor blue above 90.
    QVERIFY2(centre.g >= 25.0 && std::max(centre.g, centre.b) <= 90.0, qPrintable(QString::number(centre.g)));
}

void ResourceFilesTest::backgroundRunsVertically()
{
    // Upright planks and grain change the picture far more from column to
    // column than from row to row.
    const QImage background = QImage::fromData(resourceFile(QStringLiteral("background.jpg")));
    QVERIFY(!background.isNull());
    // A 600 by 600 square centred on the picture.
    const QRect area(background.width() / 2 - 300, background.height() / 2 - 300, 600, 600);
    double across = 0.0;
    double along = 0.0;
    // The loops stop one short of right() and bottom(), so the x + 1 and y + 1 neighbours stay
    // inside the area.
    for (int y = area.top(); y < area.bottom(); ++y) {
        for (int x = area.left(); x < area.right(); ++x) {
            const double here = luma(background.pixel(x, y));
            across += std::abs(luma(background.pixel(x + 1, y)) - here);
            along += std::abs(luma(background.pixel(x, y + 1)) - here);
        }
    }
    // across sums differences between horizontal neighbours, that is, change from column to
    // column.
    QVERIFY2(across > 1.5 * along, qPrintable(QStringLiteral("%1 vs %2").arg(across).arg(along)));
}

void ResourceFilesTest::skillPictureShowsDiagonalBurst()
{
    const QImage skill = QImage::fromData(resourceFile(QStringLiteral("skill.jpg")));
    QCOMPARE(skill.size(), QSize(40, 40));

    // White at the heart of the burst.
    for (const QPoint &p : { QPoint(19, 19), QPoint(20, 19), QPoint(19, 20), QPoint(20, 20) }) {
        const QRgb c = skill.pixel(p);
        QVERIFY2(std::min({ qRed(c), qGreen(c), qBlue(c) }) >= 200, qPrintable(QString::number(c, 16)));
    }

    // The long rays run along the diagonals, not along the axes.
    for (int d = 6; d <= 16; ++d) {
        const int onRays = brightness(skill.pixel(20 + d, 19 - d)) + brightness(skill.pixel(19 - d, 19 - d))
                + brightness(skill.pixel(19 - d, 20 + d)) + brightness(skill.pixel(20 + d, 20 + d));
        const int onAxes = brightness(skill.pixel(20 + d, 20)) + brightness(skill.pixel(19 - d, 20))
                + brightness(skill.pixel(20, 20 + d)) + brightness(skill.pixel(20, 19 - d));
        // The four ray pixels together must beat the four axis pixels by 400, which averages 100
        // in channel sum per pixel.
        QVERIFY2(onRays > onAxes + 4 * 100, qPrintable(QStringLiteral("at %1: %2 vs %3").arg(d).arg(onRays).arg(onAxes)));
    }

    // Deep blue ground between the rays, next to the edges.
    for (const QPoint &p : { QPoint(20, 1), QPoint(1, 20), QPoint(38, 20), QPoint(20, 38) }) {
        const QRgb c = skill.pixel(p);
        QVERIFY2(qBlue(c) >= qRed(c) + 50 && qBlue(c) >= qGreen(c) + 30 && qBlue(c) <= 230,
                 qPrintable(QString::number(c, 16)));
    }

    // Lighter towards the upper right: compare the ground between the two
    // rays in the upper right quadrant with its mirror image at lower left.
    int upperRight = 0;
    int lowerLeft = 0;
    // Covers the upper right block x 24 to 39, y 0 to 15.
    for (int y = 0; y < 16; ++y) {
        for (int x = 24; x < 40; ++x) {
            // The ray follows x - 20 = 19 - y. A pixel within 3 of it is skipped, so (30, 9) with
            // 10 - 10 = 0 does not count.
            if (std::abs((x - 20) - (19 - y)) < 4)
                continue; // on the ray
            upperRight += brightness(skill.pixel(x, y));
            // (39 - x, 39 - y) is the point mirrored through the centre into the lower left
            // quadrant.
            lowerLeft += brightness(skill.pixel(39 - x, 39 - y));
        }
    }
    QVERIFY2(upperRight > lowerLeft * 1.15, qPrintable(QStringLiteral("%1 vs %2").arg(upperRight).arg(lowerLeft)));
}

void ResourceFilesTest::iconHeader()
{
    const QByteArray file = resourceFile(QStringLiteral("icon.ico"));
    // The file must be longer than the header plus nine directory entries.
    QVERIFY(file.size() > IconHeaderSize + IconImageCount * IconEntrySize);
    QCOMPARE(readU16(file, 0), 0); // reserved
    QCOMPARE(readU16(file, 2), 1); // icon
    QCOMPARE(readU16(file, 4), IconImageCount);
}

void ResourceFilesTest::iconDirectory_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("size"); // 0 stands for 256
    QTest::addColumn<int>("colourCount");
    QTest::addColumn<int>("bitsPerPixel");
    QTest::newRow("#1 32 px 16 colours") << 1 << 32 << 16 << 4;
    QTest::newRow("#2 16 px 16 colours") << 2 << 16 << 16 << 4;
    // A colour count of 0 means 256 colours or more.
    QTest::newRow("#3 48 px 256 colours") << 3 << 48 << 0 << 8;
    QTest::newRow("#4 32 px 256 colours") << 4 << 32 << 0 << 8;
    QTest::newRow("#5 16 px 256 colours") << 5 << 16 << 0 << 8;
    QTest::newRow("#6 256 px PNG") << 6 << 0 << 0 << 32;
    QTest::newRow("#7 48 px true colour") << 7 << 48 << 0 << 32;
    QTest::newRow("#8 32 px true colour") << 8 << 32 << 0 << 32;
    QTest::newRow("#9 16 px true colour") << 9 << 16 << 0 << 32;
}

void ResourceFilesTest::iconDirectory()
{
    QFETCH(int, number);
    QFETCH(int, size);
    QFETCH(int, colourCount);
    QFETCH(int, bitsPerPixel);
    const QList<IconEntry> entries = readIconDirectory(resourceFile(QStringLiteral("icon.ico")));
    QCOMPARE(entries.size(), IconImageCount);
    // Row numbers are 1-based, matching the directory order.
    const IconEntry &entry = entries[number - 1];
    QCOMPARE(entry.width, size);
    QCOMPARE(entry.height, size);
    QCOMPARE(entry.colourCount, colourCount);
    QCOMPARE(entry.reserved, 0);
    QCOMPARE(entry.planes, 1);
    QCOMPARE(entry.bitsPerPixel, bitsPerPixel);
    // Only bitmap sizes follow from dimensions; the PNG's size depends on its compressed data.
    if (number != PngImage)
        QCOMPARE(entry.bytes, quint32(bitmapBytes(size, size, bitsPerPixel)));
}

void ResourceFilesTest::iconImagesFollowDirectory()
{
    const QByteArray file = resourceFile(QStringLiteral("icon.ico"));
    const QList<IconEntry> entries = readIconDirectory(file);
    QCOMPARE(entries.size(), IconImageCount);
    // Images must sit back to back in directory order, starting right after the directory, with
    // the last one ending exactly at the file's end.
    quint32 expected = IconHeaderSize + IconImageCount * IconEntrySize;
    for (const IconEntry &entry : entries) {
        QCOMPARE(entry.offset, expected);
        expected += entry.bytes;
    }
    QCOMPARE(qsizetype(expected), file.size());
}

void ResourceFilesTest::bitmapHeader_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("bitsPerPixel");
    // PNG image 6 has no bitmap header, so it is left out.
    const std::array<std::array<int, 3>, 8> images { { { 1, 32, 4 }, { 2, 16, 4 }, { 3, 48, 8 }, { 4, 32, 8 },
                                                      { 5, 16, 8 }, { 7, 48, 32 }, { 8, 32, 32 }, { 9, 16, 32 } } };
    for (const auto &[number, size, bits] : images)
        QTest::addRow("#%d", number) << number << size << bits;
}

void ResourceFilesTest::bitmapHeader()
{
    QFETCH(int, number);
    QFETCH(int, size);
    QFETCH(int, bitsPerPixel);
    const QByteArray image = iconImage(number);
    QVERIFY(image.size() >= BitmapHeaderSize);
    QCOMPARE(readU32(image, 0), quint32(BitmapHeaderSize));
    QCOMPARE(readU32(image, 4), quint32(size));
    QCOMPARE(readU32(image, 8), quint32(2 * size)); // colour rows, then mask rows
    QCOMPARE(readU16(image, 12), 1);                 // planes
    QCOMPARE(readU16(image, 14), bitsPerPixel);
    QCOMPARE(readU32(image, 16), 0u); // BI_RGB
    // For 32 px at 8 bpp: (32 + 4) * 32 = 1152 bytes of colour and mask rows.
    const int pixelBytes = (rowBytes(size, bitsPerPixel) + rowBytes(size, 1)) * size;
    QCOMPARE(readU32(image, 20), quint32(pixelBytes));
    QCOMPARE(readU32(image, 32), 0u); // palette as large as the bit depth allows
    // The image holds nothing beyond header, palette and rows.
    QCOMPARE(image.size(), bitmapBytes(size, size, bitsPerPixel));
}

void ResourceFilesTest::standardPalette_data()
{
    QTest::addColumn<int>("number");
    QTest::newRow("#1") << 1;
    QTest::newRow("#2") << 2;
}

void ResourceFilesTest::standardPalette()
{
    QFETCH(int, number);
    constexpr std::array<QRgb, 16> windowsColours { 0x000000, 0x800000, 0x008000, 0x808000,
                                                    0x000080, 0x800080, 0x008080, 0xc0c0c0,
                                                    0x808080, 0xff0000, 0x00ff00, 0xffff00,
                                                    0x0000ff, 0xff00ff, 0x00ffff, 0xffffff };
    const QByteArray image = iconImage(number);
    // 16 entries of 4 bytes follow the header.
    QVERIFY(image.size() >= BitmapHeaderSize + 64);
    for (int i = 0; i < 16; ++i) {
        const QByteArray entry = image.mid(BitmapHeaderSize + 4 * i, 4);
        const QRgb c = windowsColours[static_cast<std::size_t>(i)];
        // Each entry is stored blue, green, red, then a zero byte.
        const char stored[] { static_cast<char>(qBlue(c)), static_cast<char>(qGreen(c)),
                              static_cast<char>(qRed(c)), '\0' };
        const QByteArray expected(stored, 4);
        QVERIFY2(entry == expected, qPrintable(QStringLiteral("entry %1").arg(i)));
    }
}

void ResourceFilesTest::ownPaletteMatchesPicture_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("trueColour");
    // Each 256-colour image is paired with the true-colour image of the same size.
    QTest::newRow("48 px") << 3 << 7;
    QTest::newRow("32 px") << 4 << 8;
    QTest::newRow("16 px") << 5 << 9;
}

void ResourceFilesTest::ownPaletteMatchesPicture()
{
    QFETCH(int, number);
    QFETCH(int, trueColour);
    const QByteArray raw = iconImage(number);
    // The fourth byte of all 256 palette entries must be zero.
    for (int i = 0; i < 256; ++i)
        QCOMPARE(byteAt(raw, BitmapHeaderSize + 4 * i + 3), 0);

    const IconBitmap paletted = decodeBitmap(raw);
    const IconBitmap original = iconBitmap(trueColour);
    QCOMPARE(paletted.image.size(), original.image.size());
    double errorSum = 0.0;
    int worst = 0;
    int opaque = 0;
    for (int y = 0; y < original.image.height(); ++y) {
        for (int x = 0; x < original.image.width(); ++x) {
            const QRgb want = original.image.pixel(x, y);
            // The paletted mask must be set exactly where the true-colour alpha is below 128.
            QCOMPARE(paletted.masked(x, y), qAlpha(want) < 128); // same outline in every image
            if (paletted.masked(x, y))
                continue;
            const QRgb got = paletted.image.pixel(x, y);
            for (const int e : { qRed(got) - qRed(want), qGreen(got) - qGreen(want), qBlue(got) - qBlue(want) }) {
                errorSum += std::abs(e);
                worst = std::max(worst, std::abs(e));
            }
            ++opaque;
        }
    }
    QVERIFY(opaque > 0);
    // 256 colours picked from at most 48 x 48 pixels leave little to miss.
    QVERIFY2(errorSum / (3.0 * opaque) <= 4.0, qPrintable(QString::number(errorSum / (3.0 * opaque))));
    QVERIFY2(worst <= 48, qPrintable(QString::number(worst)));
}

void ResourceFilesTest::ditheringKeepsBrightness_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("trueColour");
    // The 16-colour images are compared with the true-colour images of the same size.
    QTest::newRow("32 px") << 1 << 8;
    QTest::newRow("16 px") << 2 << 9;
}

void ResourceFilesTest::ditheringKeepsBrightness()
{
    QFETCH(int, number);
    QFETCH(int, trueColour);
    const IconBitmap dithered = iconBitmap(number);
    const IconBitmap original = iconBitmap(trueColour);
    QCOMPARE(dithered.image.size(), original.image.size());
    double ditheredSum = 0.0;
    double originalSum = 0.0;
    int opaque = 0;
    std::array<bool, 16> used {};
    for (int y = 0; y < original.image.height(); ++y) {
        for (int x = 0; x < original.image.width(); ++x) {
            QCOMPARE(dithered.masked(x, y), qAlpha(original.image.pixel(x, y)) < 128);
            if (dithered.masked(x, y))
                continue;
            ditheredSum += luma(dithered.image.pixel(x, y));
            originalSum += luma(original.image.pixel(x, y));
            // decodeBitmap sets the alpha bits on palette colours, so only RGB is compared. If a
            // colour appears twice in the palette, find_if takes its first index.
            const QRgb colour = dithered.image.pixel(x, y) & RGB_MASK;
            const auto entry = std::find_if(dithered.palette.begin(), dithered.palette.end(),
                                            [colour](QRgb c) { return (c & RGB_MASK) == colour; });
            QVERIFY(entry != dithered.palette.end());
            used[static_cast<std::size_t>(entry - dithered.palette.begin())] = true;
            ++opaque;
        }
    }
    QVERIFY(opaque > 0);
    // Dithering may scatter colours, but the mean luma per opaque pixel must stay within 10 of the
    // original's.
    const double difference = std::abs(ditheredSum - originalSum) / opaque;
    QVERIFY2(difference <= 10.0, qPrintable(QString::number(difference)));
    // Dark ground, green glow and white emblem take black, a green and white at least.
    QVERIFY(used[0] && used[15] && (used[2] || used[10]));
}

void ResourceFilesTest::maskMatchesAlpha_data()
{
    QTest::addColumn<int>("number");
    QTest::newRow("#7") << 7;
    QTest::newRow("#8") << 8;
    QTest::newRow("#9") << 9;
}

void ResourceFilesTest::maskMatchesAlpha()
{
    QFETCH(int, number);
    const IconBitmap bitmap = iconBitmap(number);
    QCOMPARE(bitmap.bitsPerPixel, 32);
    for (int y = 0; y < bitmap.image.height(); ++y) {
        for (int x = 0; x < bitmap.image.width(); ++x) {
            // In the 32-bit images the mask bit is set exactly where alpha is 0; partly
            // transparent pixels stay unmasked.
            QVERIFY2(bitmap.masked(x, y) == (qAlpha(bitmap.image.pixel(x, y)) == 0),
                     qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
        }
    }
}

void ResourceFilesTest::maskedPixelsAreBlack_data()
{
    QTest::addColumn<int>("number");
    for (const int number : { 1, 2, 3, 4, 5, 7, 8, 9 })
        QTest::addRow("#%d", number) << number;
}

void ResourceFilesTest::maskedPixelsAreBlack()
{
    // Windows draws an icon as (screen AND mask) XOR colour: a masked pixel
    // must have colour 0 to leave the screen as it is.
    QFETCH(int, number);
    const IconBitmap bitmap = iconBitmap(number);
    int masked = 0;
    for (int y = 0; y < bitmap.image.height(); ++y) {
        for (int x = 0; x < bitmap.image.width(); ++x) {
            if (!bitmap.masked(x, y))
                continue;
            // Only RGB is compared, so a masked pixel's alpha may be anything.
            QCOMPARE(bitmap.image.pixel(x, y) & 0xffffffu, 0u);
            ++masked;
        }
    }
    // Keeps the test from passing on an image with no masked pixel at all.
    QVERIFY(masked > 0);
}

// Reuses the same eight bitmap images.
void ResourceFilesTest::transparentOnlyAtTopAndBottom_data() { maskedPixelsAreBlack_data(); }

void ResourceFilesTest::transparentOnlyAtTopAndBottom()
{
    QFETCH(int, number);
    const IconBitmap bitmap = iconBitmap(number);
    const int h = bitmap.image.height();
    // Needs more than 6 rows, or the middle range checked below would be empty.
    QVERIFY(h > 2 * MaxEdgeRows);
    std::vector<bool> rowHasTransparency(static_cast<std::size_t>(h), false);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < bitmap.image.width(); ++x) {
            // A row counts as transparent if any pixel is masked or has alpha below 255.
            if (bitmap.transparent(x, y))
                rowHasTransparency[static_cast<std::size_t>(y)] = true;
        }
    }
    QVERIFY(rowHasTransparency.front());
    QVERIFY(rowHasTransparency.back());
    // Only the first and last three rows may have transparency; at 16 px, rows 3 to 12 must be
    // fully opaque.
    for (int y = MaxEdgeRows; y < h - MaxEdgeRows; ++y)
        QVERIFY2(!rowHasTransparency[static_cast<std::size_t>(y)], qPrintable(QStringLiteral("row %1").arg(y)));
}

void ResourceFilesTest::pngChunksAndHeader()
{
    const QByteArray png = iconImage(PngImage);
    QVERIFY(png.startsWith(QByteArray("\x89PNG\r\n\x1a\n", 8)));
    const QList<PngChunk> chunks = pngChunks(png);
    QStringList types;
    qsizetype end = 8;
    for (const PngChunk &chunk : chunks) {
        types.append(QString::fromLatin1(chunk.type));
        // The CRC covers type and payload but not the length field.
        QCOMPARE(chunk.crc, crc32(chunk.type + chunk.payload));
        // Summing 12 + payload per chunk must reach the file's end exactly, so no bytes trail
        // after IEND.
        end += 12 + chunk.payload.size();
    }
    // Exactly one IDAT, with no ancillary chunks.
    QCOMPARE(types, QStringList({ "IHDR", "IDAT", "IEND" }));
    QCOMPARE(end, png.size());

    const QByteArray &ihdr = chunks.first().payload;
    QCOMPARE(ihdr.size(), 13);
    QCOMPARE(readU32BigEndian(ihdr, 0), 256u);
    QCOMPARE(readU32BigEndian(ihdr, 4), 256u);
    QCOMPARE(byteAt(ihdr, 8), 8);  // bit depth
    QCOMPARE(byteAt(ihdr, 9), 6);  // RGBA
    QCOMPARE(byteAt(ihdr, 10), 0); // deflate
    QCOMPARE(byteAt(ihdr, 11), 0); // standard filters
    QCOMPARE(byteAt(ihdr, 12), 0); // not interlaced
    QVERIFY(chunks.last().payload.isEmpty());
}

void ResourceFilesTest::pngIsImage8Enlarged()
{
    // Conversion to ARGB32 matches decodeBitmap's format, so pixel() values compare directly,
    // alpha included.
    const QImage large = QImage::fromData(iconImage(PngImage), "PNG").convertToFormat(QImage::Format_ARGB32);
    const IconBitmap small = iconBitmap(8);
    QCOMPARE(large.size(), QSize(256, 256));
    QCOMPARE(small.image.size() * UpscaleFactor, large.size());
    for (int y = 0; y < large.height(); ++y) {
        for (int x = 0; x < large.width(); ++x) {
            // Each small pixel must fill an 8 by 8 block exactly; large pixel (17, 250) must equal
            // small pixel (2, 31).
            const QRgb want = small.image.pixel(x / UpscaleFactor, y / UpscaleFactor);
            QVERIFY2(large.pixel(x, y) == want, qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
        }
    }
}

void ResourceFilesTest::emblemIsMirrorSymmetric_data()
{
    QTest::addColumn<int>("number");
    QTest::newRow("48 px") << 7;
    QTest::newRow("32 px") << 8;
}

void ResourceFilesTest::emblemIsMirrorSymmetric()
{
    QFETCH(int, number);
    const QImage icon = iconBitmap(number).image;
    QVERIFY(!icon.isNull());
    const int w = icon.width();
    for (int y = 0; y < icon.height(); ++y) {
        // Only the left half is walked, each pixel paired with its mirror column: at 48 px, x = 0
        // pairs with 47.
        for (int x = 0; x < w / 2; ++x) {
            const QRgb a = icon.pixel(x, y);
            const QRgb b = icon.pixel(w - 1 - x, y);
            const int difference = std::max({ std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                              std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b)) });
            // All four channels, alpha included, may differ by at most 24.
            QVERIFY2(difference <= 24, qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
        }
    }
}

void ResourceFilesTest::emblemGlowsGreenInTheMiddle()
{
    const QImage icon = iconBitmap(7).image;
    QCOMPARE(icon.size(), QSize(48, 48));
    QPointF whiteSum;
    QPointF greenSum;
    int white = 0;
    int green = 0;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
            const QRgb c = icon.pixel(x, y);
            // The else branch lets a pixel count as white or as green, never both.
            if (std::min({ qRed(c), qGreen(c), qBlue(c) }) >= 235) {
                whiteSum += QPointF(x, y);
                ++white;
            } else if (qGreen(c) >= 150 && qGreen(c) >= qRed(c) + 60 && qGreen(c) >= qBlue(c) + 60) {
                greenSum += QPointF(x, y);
                ++green;
            }
        }
    }
    // A tenth of the icon at least is white emblem, as much again bright green glow...
    QVERIFY2(white >= 48 * 48 / 10, qPrintable(QString::number(white)));
    QVERIFY2(green >= 48 * 48 / 10, qPrintable(QString::number(green)));
    // ...both centred on the middle.
    const QPointF whiteCentre = whiteSum / white;
    const QPointF greenCentre = greenSum / green;
    QVERIFY2(std::abs(whiteCentre.x() - 23.5) <= 2.0 && std::abs(whiteCentre.y() - 23.5) <= 8.0,
             qPrintable(QStringLiteral("%1,%2").arg(whiteCentre.x()).arg(whiteCentre.y())));
    QVERIFY2(std::abs(greenCentre.x() - 23.5) <= 2.0 && std::abs(greenCentre.y() - 23.5) <= 8.0,
             qPrintable(QStringLiteral("%1,%2").arg(greenCentre.x()).arg(greenCentre.y())));
}

void ResourceFilesTest::iconGround_data()
{
    QTest::addColumn<int>("number");
    QTest::newRow("48 px") << 7;
    QTest::newRow("32 px") << 8;
    QTest::newRow("16 px") << 9;
}

void ResourceFilesTest::iconGround()
{
    QFETCH(int, number);
    const QImage icon = iconBitmap(number).image;
    QVERIFY(!icon.isNull());
    const int s = icon.width();
    // Corner blocks are an eighth of the side: 6 at 48 px, 2 at 16 px.
    const int block = s / 8;
    // The upper blocks start below the rows allowed to be transparent.
    const int top = MaxEdgeRows;
    // At 48 px the lower blocks start at 48 - 3 - 6 = 39 and end 3 rows above the bottom.
    const int bottom = s - MaxEdgeRows - block;
    for (const int left : { 0, s - block }) {
        // Upper corners: near black with a blue tinge.
        const MeanColour upper = meanColour(icon, QRect(left, top, block, block));
        // Blue at least 6 above red, at least green, and at most 60.
        QVERIFY2(upper.b >= upper.r + 6 && upper.b >= upper.g && upper.b <= 60,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(upper.r).arg(upper.g).arg(upper.b)));
        // Lower corners: dark grey.
        const MeanColour lower = meanColour(icon, QRect(left, bottom, block, block));
        const double spread = std::max({ lower.r, lower.g, lower.b }) - std::min({ lower.r, lower.g, lower.b });
        // Channels within 12 of each other, with green between 20 and 90.
        QVERIFY2(spread <= 12 && lower.g >= 20 && lower.g <= 90,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(lower.r).arg(lower.g).arg(lower.b)));
    }
}

void ResourceFilesTest::hicolorIconsMatchIconFile_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("number");
    QTest::newRow("16") << 16 << 9;
    QTest::newRow("32") << 32 << 8;
    QTest::newRow("48") << 48 << 7;
    // The 256 px theme icon corresponds to the PNG image 6.
    QTest::newRow("256") << 256 << PngImage;
}

void ResourceFilesTest::hicolorIconsMatchIconFile()
{
    QFETCH(int, size);
    QFETCH(int, number);
    const QByteArray png = resourceFile(QStringLiteral("icons/morvessa-%1.png").arg(size));
    QVERIFY(png.startsWith("\x89PNG"));
    QStringList types;
    for (const PngChunk &chunk : pngChunks(png))
        types.append(QString::fromLatin1(chunk.type));
    QCOMPARE(types, QStringList({ "IHDR", "IDAT", "IEND" }));
    // The PNG entry must match byte for byte; the bitmap entries can only be compared by decoded
    // pixels.
    if (number == PngImage) {
        QCOMPARE(png, iconImage(number));
        return;
    }
    const QImage decoded = QImage::fromData(png, "PNG").convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(decoded, iconBitmap(number).image);
}

void ResourceFilesTest::desktopEntry()
{
    const QString text = QString::fromUtf8(resourceFile(QStringLiteral("morvessa.desktop")));
    QVERIFY(text.startsWith(QStringLiteral("[Desktop Entry]\n")));
    // A single '[' means one group, and it also rules out '[' anywhere in the values.
    QCOMPARE(text.count(u'['), 1); // one group
    const QList<std::pair<QString, QString>> expected {
        { "Type", "Application" }, { "Name", "Morvessa Vol. 1.3.1" }, { "Exec", "morvessa" },
        { "Icon", "morvessa" },    { "Categories", "Game;Utility;" },
    };
    // The list comparison is ordered and complete: exactly these five keys in this order.
    QCOMPARE(desktopEntryKeys(text), expected);
}

void ResourceFilesTest::installPutsDesktopFiles_data()
{
    QTest::addColumn<QString>("installed");
    QTest::addColumn<QString>("source");
    QTest::newRow("desktop entry") << "share/applications/morvessa.desktop" << "morvessa.desktop";
    for (const int size : { 16, 32, 48, 256 }) {
        QTest::addRow("%d px icon", size) << QStringLiteral("share/icons/hicolor/%1x%1/apps/morvessa.png").arg(size)
                                          << QStringLiteral("icons/morvessa-%1.png").arg(size);
    }
}

void ResourceFilesTest::installPutsDesktopFiles()
{
    QFETCH(QString, installed);
    QFETCH(QString, source);
    if (!MORVESSA_DESKTOP_INSTALL)
        QSKIP("only the Linux build installs a desktop entry and icon theme");
    QTemporaryDir prefix;
    QVERIFY(prefix.isValid());
    QProcess install;
    // Installs only the desktop_integration component from the build tree into a temporary prefix,
    // so the system is left untouched.
    install.start(CMakePath, { "--install", BuildDir, "--prefix", prefix.path(), "--component",
                               "desktop_integration" });
    QVERIFY(install.waitForFinished(60000));
    QVERIFY2(install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0,
             install.readAllStandardError().constData());
    const QByteArray bytes = readFile(prefix.filePath(installed));
    // readFile returns empty for a missing file, so this fails with the expected path.
    QVERIFY2(!bytes.isEmpty(), qPrintable(installed));
    QCOMPARE(bytes, resourceFile(source));
}

void ResourceFilesTest::generatorRewritesCommittedFiles()
{
    // Skipped when the generator has not been built.
    if (!QFileInfo::exists(GeneratorPath))
        QSKIP("the resource generator has not been built");
    QTemporaryDir output;
    QVERIFY(output.isValid());
    QProcess generator;
    // The output folder is the generator's only argument.
    generator.start(GeneratorPath, { output.path() });
    // The generator may run for up to five minutes.
    QVERIFY(generator.waitForFinished(300000));
    QVERIFY2(generator.exitStatus() == QProcess::NormalExit && generator.exitCode() == 0,
             generator.readAllStandardError().constData());

    QStringList expected { "background.jpg", "icon.ico", "skill.jpg", "windows/icon-group.bin" };
    for (const int size : { 16, 32, 48, 256 })
        expected.append(QStringLiteral("icons/morvessa-%1.png").arg(size));
    for (int n = 1; n <= IconImageCount; ++n)
        expected.append(QStringLiteral("windows/icon-image-%1.bin").arg(n));
    // Sorted to match the order filesBelow returns.
    expected.sort();
    const QStringList written = filesBelow(output.path());
    // No file may be missing and no extra file may be written.
    QCOMPARE(written, expected);
    for (const QString &file : written) {
        // Each generated file must equal the copy committed under resources byte for byte, which
        // requires the generator to produce identical output on every run.
        QVERIFY2(readFile(output.filePath(file)) == resourceFile(file),
                 qPrintable(file + QStringLiteral(" differs from the committed one")));
    }
}

// Runs the slots with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(ResourceFilesTest)
#include "tst_resources.moc"
