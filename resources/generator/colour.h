/*
 * Colour arithmetic for the generator. Sums, scales and mixes run on unclamped doubles, and only
 * toQRgb rounds and limits each channel.
 */
#pragma once

#include <QColor>

#include <algorithm>
#include <cmath>

// A colour in 8-bit units kept as doubles while it is mixed and lit.
struct Rgb
{
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;

    friend Rgb operator+(Rgb x, Rgb y) { return { x.r + y.r, x.g + y.g, x.b + y.b }; }
    friend Rgb operator*(Rgb x, double k) { return { x.r * k, x.g * k, x.b * k }; }
    friend Rgb operator*(Rgb x, Rgb y) { return { x.r * y.r, x.g * y.g, x.b * y.b }; }
};

inline Rgb mix(Rgb from, Rgb to, double t) { return from * (1.0 - t) + to * t; }

// Clamps before rounding to nearest, so 255.6 gives 255 and -3.2 gives 0.
inline int toChannel(double value)
{
    return static_cast<int>(std::lround(std::clamp(value, 0.0, 255.0)));
}

inline QRgb toQRgb(Rgb colour, int alpha = 255)
{
    return qRgba(toChannel(colour.r), toChannel(colour.g), toChannel(colour.b), alpha);
}
