#include "skill.h"

#include "colour.h"
#include "noise.h"

#include <cmath>

namespace {

constexpr int Size = 40;
constexpr int Subsamples = 4; // per axis, for smooth rays
constexpr std::uint32_t StreakSeed = 0x5ca1eu;

constexpr Rgb DeepBlue { 6.0, 20.0, 92.0 };
constexpr Rgb StreakBlue { 70.0, 140.0, 225.0 };
constexpr Rgb PaleCyan { 170.0, 238.0, 255.0 };
constexpr Rgb White { 255.0, 255.0, 255.0 };

constexpr double RayLength = 0.74;    // from the centre; the corners are at 0.707
constexpr double RayThickness = 0.05; // at the centre, thinning to a point
constexpr double Sqrt2 = 1.4142135623730951;

// One pair of opposite rays along the axis `along`, `across` being the
// distance from that axis.
double rayPair(double along, double across)
{
    const double reach = 1.0 - std::abs(along) / RayLength;
    if (reach <= 0.0)
        return 0.0;
    const double width = RayThickness * reach;
    // Bright nearly to the tips, so the rays clearly reach the corners.
    return std::pow(reach, 0.5) * std::exp(-std::abs(across) / width);
}

// Brightness of the burst, about 1 at its heart.
double burst(double x, double y)
{
    const double dx = x - 0.5;
    const double dy = y - 0.5;
    // Diagonal axes: towards the upper right and towards the lower right.
    const double rising = (dx - dy) / Sqrt2;
    const double falling = (dx + dy) / Sqrt2;
    const double r2 = dx * dx + dy * dy;
    const double rays = std::max(rayPair(rising, falling), rayPair(falling, rising));
    const double core = std::exp(-r2 / 0.004);
    const double halo = 0.45 * std::exp(-r2 / 0.025);
    return rays + core + halo;
}

// Deep blue, lifted by soft streaks that grow towards the upper right.
Rgb ground(const ValueNoise &noise, double x, double y)
{
    const double towardsUpperRight = clamp01((x + (1.0 - y)) / 2.0);
    const double across = (x + y) * 7.0; // constant along the rising diagonal
    const double streaks = std::pow(noise.fractal(across, (x - y) * 1.5, 2), 2.0);
    const double lift = towardsUpperRight * towardsUpperRight * (0.3 + 1.4 * streaks);
    return mix(DeepBlue, StreakBlue, clamp01(lift));
}

Rgb sample(const ValueNoise &noise, double x, double y)
{
    const double light = burst(x, y);
    const Rgb glow = mix(ground(noise, x, y), PaleCyan, clamp01(light * 1.3));
    return mix(glow, White, smoothstep(0.55, 1.1, light));
}

} // namespace

QImage drawSkill()
{
    const ValueNoise noise(StreakSeed);
    QImage image(Size, Size, QImage::Format_RGB32);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            Rgb sum;
            for (int sy = 0; sy < Subsamples; ++sy) {
                for (int sx = 0; sx < Subsamples; ++sx) {
                    const double px = (x + (sx + 0.5) / Subsamples) / Size;
                    const double py = (y + (sy + 0.5) / Subsamples) / Size;
                    sum = sum + sample(noise, px, py);
                }
            }
            image.setPixel(x, y, toQRgb(sum * (1.0 / (Subsamples * Subsamples))));
        }
    }
    return image;
}
