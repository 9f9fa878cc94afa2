/*
 * Implements the generator's sources of chance. Random steps a 64-bit state with SplitMix64.
 * ValueNoise takes its lattice values from a stateless integer hash of the cell coordinates and
 * the seed, smooths the in-cell position with smoothstep and blends the four corners bilinearly.
 * fractal sums octaves of at() and divides by the summed amplitudes, so the result stays in [0,
 * 1].
 */
#include "noise.h"

#include <algorithm>
#include <cmath>

namespace {

std::uint32_t hash(std::uint32_t a, std::uint32_t b, std::uint32_t seed)
{
    std::uint32_t h = seed ^ 0x9e3779b9u;
    for (const std::uint32_t v : { a, b }) {
        h ^= v * 0x85ebca6bu;
        h = (h << 13) | (h >> 19);
        h = h * 5u + 0xe6546b64u;
    }
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    return h;
}

} // namespace

std::uint64_t Random::next()
{
    std::uint64_t z = (m_state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

double Random::uniform()
{
    constexpr double TwoToMinus53 = 1.0 / 9007199254740992.0;
    // The top 53 bits fill a double's mantissa exactly, so scaling by 2^-53 gives an evenly spaced
    // value that never reaches 1.
    return static_cast<double>(next() >> 11) * TwoToMinus53;
}

int Random::integer(int low, int high)
{
    // Expects low <= high; for integer(1, 6) span is 6 and the result is 1 plus next() % 6.
    const auto span = static_cast<std::uint64_t>(high - low + 1);
    return low + static_cast<int>(next() % span);
}

double ValueNoise::lattice(std::int64_t x, std::int64_t y) const
{
    constexpr double ToUnit = 1.0 / 4294967295.0;
    // Dividing by 2^32 - 1 maps the full hash range onto [0, 1], both ends included.
    return hash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), m_seed) * ToUnit;
}

double ValueNoise::at(double x, double y) const
{
    // floor rather than truncation keeps negative coordinates in the right cell: x = -0.25 gives
    // cell -1 with fraction 0.75.
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const auto ix = static_cast<std::int64_t>(fx);
    const auto iy = static_cast<std::int64_t>(fy);
    const double tx = smoothstep(0.0, 1.0, x - fx);
    const double ty = smoothstep(0.0, 1.0, y - fy);
    const double top = mix(lattice(ix, iy), lattice(ix + 1, iy), tx);
    const double bottom = mix(lattice(ix, iy + 1), lattice(ix + 1, iy + 1), tx);
    return mix(top, bottom, ty);
}

double ValueNoise::fractal(double x, double y, int octaves) const
{
    double sum = 0.0;
    double weight = 0.0;
    double amplitude = 1.0;
    for (int i = 0; i < octaves; ++i) {
        // The offset keeps octaves from sharing the lattice point at the origin.
        sum += amplitude * at(x + 17.31 * i, y - 9.77 * i);
        weight += amplitude;
        amplitude *= 0.5;
        x *= 2.0;
        y *= 2.0;
    }
    // For three octaves weight is 1 + 0.5 + 0.25 = 1.75, which brings the weighted sum back into
    // [0, 1].
    return sum / weight;
}

double smoothstep(double edge0, double edge1, double x)
{
    // Expects edge0 and edge1 to differ.
    const double t = clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0 - 2.0 * t);
}

double mix(double a, double b, double t) { return a + (b - a) * t; }

double clamp01(double x) { return std::clamp(x, 0.0, 1.0); }
