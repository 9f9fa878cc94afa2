#include "background.h"

#include "colour.h"
#include "noise.h"

#include <cmath>
#include <vector>

namespace {

constexpr int Width = 1796;
constexpr int Height = 958;
constexpr std::uint64_t LayoutSeed = 0x4d6f72766573ull;
constexpr std::uint32_t GrainSeed = 0x57a11u;
constexpr std::uint32_t SpeckleSeed = 0x5eedu;

// Greyish blue-green at full light. The windows put light grey, orange and
// even pure blue text on this, so even the brightest plank stays dark.
constexpr Rgb PlankColour { 50.0, 67.0, 70.0 };

constexpr int GapWidth = 2;   // dark seam between planks, in pixels
constexpr int BevelWidth = 2; // lit or shaded rim next to a seam
constexpr int MinPlankWidth = 74;
constexpr int MaxPlankWidth = 104;
constexpr int MinPlankLength = 240;
constexpr int MaxPlankLength = 820;

struct Knot
{
    double x = 0.0; // relative to the plank's top left corner
    double y = 0.0;
    double size = 0.0; // 0: no knot
};

struct Plank
{
    int top = 0;
    int bottom = 0;
    double tone = 1.0;
    double grainPhase = 0.0;
    double grainOffset = 0.0;
    Knot knot;
};

struct Column
{
    int left = 0;
    int right = 0;
    std::vector<Plank> planks;
};

Plank makePlank(Random &random, int top, int width)
{
    Plank plank;
    plank.top = top;
    plank.bottom = top + random.integer(MinPlankLength, MaxPlankLength);
    plank.tone = random.uniform(0.82, 1.08);
    plank.grainPhase = random.uniform(0.0, 6.283);
    plank.grainOffset = random.uniform(0.0, 1000.0);
    if (random.uniform() < 0.45) {
        plank.knot.x = random.uniform(0.25, 0.75) * width;
        plank.knot.y = random.uniform(0.2, 0.8) * (plank.bottom - plank.top);
        plank.knot.size = random.uniform(5.0, 11.0);
    }
    return plank;
}

// Columns of planks whose joints fall at different heights, as on a real wall.
std::vector<Column> layPlanks()
{
    Random random(LayoutSeed);
    std::vector<Column> columns;
    for (int left = 0; left < Width;) {
        Column column;
        column.left = left;
        column.right = std::min(Width, left + random.integer(MinPlankWidth, MaxPlankWidth));
        for (int top = -random.integer(0, MaxPlankLength - GapWidth); top < Height;) {
            column.planks.push_back(makePlank(random, top, column.right - column.left));
            top = column.planks.back().bottom;
        }
        left = column.right;
        columns.push_back(std::move(column));
    }
    return columns;
}

// The pattern of the wood itself: broad fibres, darker growth lines bent
// around the knot, and the knot.
double grain(const ValueNoise &noise, const Plank &plank, double u, double v)
{
    const Knot &knot = plank.knot;
    double bend = 0.0;
    double knotShade = 1.0;
    if (knot.size > 0.0) {
        const double dx = (u - knot.x) / knot.size;
        const double dy = (v - knot.y) / (knot.size * 1.7);
        const double d2 = dx * dx + dy * dy;
        bend = knot.size * 2.2 * (dx < 0.0 ? -1.0 : 1.0) / (1.0 + d2);
        const double r = std::sqrt(d2);
        const double rings = std::pow(0.5 + 0.5 * std::cos(r * 6.0), 6.0) * smoothstep(2.6, 1.0, r);
        knotShade = 1.0 - 0.5 * smoothstep(1.0, 0.3, r) - 0.14 * rings;
    }
    const double wobble = 9.0 * (noise.fractal(plank.grainOffset + v / 230.0, u / 80.0, 3) - 0.5);
    const double wave = 0.5 + 0.5 * std::sin((u + bend + wobble) * 0.42 + plank.grainPhase);
    const double lines = std::pow(wave, 10.0);
    const double fibres = noise.fractal(plank.grainOffset + u * 0.6, v * 0.02, 4);
    return (0.80 + 0.30 * fibres - 0.16 * lines) * knotShade;
}

// Seams between the planks, with one lit and one shaded rim.
double seams(int u, int width, int v, int length)
{
    if (u < GapWidth || v < GapWidth)
        return 0.15;
    double shade = 1.0;
    if (u < GapWidth + BevelWidth)
        shade *= 1.14;
    if (v < GapWidth + BevelWidth)
        shade *= 1.10;
    if (u >= width - BevelWidth)
        shade *= 0.76;
    if (v >= length - BevelWidth)
        shade *= 0.80;
    return shade;
}

// Light falls on the middle of the wall; the corners fade to near black.
double lighting(int x, int y)
{
    const double dx = (x + 0.5 - Width / 2.0) / (Width / 2.0);
    const double dy = (y + 0.5 - Height / 2.0) / (Height / 2.0);
    const double distance = std::sqrt(0.9 * dx * dx + dy * dy);
    // Flat at the very middle, so the light has no bright point.
    const double fade = clamp01(1.0 - distance * distance / (1.45 * 1.45));
    return std::pow(fade, 2.2);
}

const Plank &plankAt(const Column &column, int y)
{
    for (const Plank &plank : column.planks) {
        if (y < plank.bottom)
            return plank;
    }
    return column.planks.back();
}

} // namespace

QImage drawBackground()
{
    const std::vector<Column> columns = layPlanks();
    const ValueNoise grainNoise(GrainSeed);
    const ValueNoise speckleNoise(SpeckleSeed);

    QImage image(Width, Height, QImage::Format_RGB32);
    for (const Column &column : columns) {
        const int width = column.right - column.left;
        for (int y = 0; y < Height; ++y) {
            const Plank &plank = plankAt(column, y);
            const int v = y - plank.top;
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = column.left; x < column.right; ++x) {
                const int u = x - column.left;
                // A whisper of per-pixel noise keeps the dark fade free of banding.
                const double speckle = 0.96 + 0.08 * speckleNoise.at(x * 0.9, y * 0.9);
                const double shade = plank.tone * grain(grainNoise, plank, u, v)
                        * seams(u, width, v, plank.bottom - plank.top) * speckle * lighting(x, y);
                line[x] = toQRgb(PlankColour * shade);
            }
        }
    }
    return image;
}
