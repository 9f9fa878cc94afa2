#pragma once

#include <cstdint>

// Everything the generator draws comes from these few sources of chance, all
// pure integer and IEEE arithmetic, so that a rerun writes the very same bytes.

// A small sequential generator (SplitMix64) for layouts: plank widths, knots...
class Random
{
public:
    explicit Random(std::uint64_t seed) : m_state(seed) { }

    std::uint64_t next();
    double uniform(); // in [0, 1)
    double uniform(double low, double high) { return low + (high - low) * uniform(); }
    int integer(int low, int high); // in [low, high]

private:
    std::uint64_t m_state;
};

// Smooth value noise on an integer lattice, in [0, 1].
class ValueNoise
{
public:
    explicit ValueNoise(std::uint32_t seed) : m_seed(seed) { }

    double at(double x, double y) const;
    // Octaves of halving amplitude and doubling frequency, still in [0, 1].
    double fractal(double x, double y, int octaves) const;

private:
    double lattice(std::int64_t x, std::int64_t y) const;

    std::uint32_t m_seed;
};

double smoothstep(double edge0, double edge1, double x);
double mix(double a, double b, double t);
double clamp01(double x);
