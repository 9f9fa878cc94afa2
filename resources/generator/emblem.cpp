/*
 * Draws the program's icon anew for each pixel size. Every pixel averages an 8 by 8 grid of
 * samples. Samples outside the rounded ground are dropped and set the pixel's coverage, which
 * becomes its alpha. The rest take colourAt: pure white where the emblem's signed distance is
 * negative, or else a vertical ground gradient plus a green glow. The glow is strongest at the
 * middle and near the emblem's edges. The Emblem is built once per call as the union of a centre
 * disc, a ring of loops made of short capsules, a vase-shaped polygon and two mirrored diagonal
 * strokes.
 */
#include "emblem.h"

#include "colour.h"
#include "noise.h"

#include <cmath>
#include <vector>

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr int Subsamples = 8; // per axis

struct Point
{
    double x = 0.0;
    double y = 0.0;
};

struct Capsule
{
    Point a;
    Point b;
    double radius = 0.0;
};

// Coordinates are fractions of the icon's side, y pointing down.
constexpr Point RingCentre { 0.5, 0.30 };
constexpr double CentreRadius = 0.05;
constexpr int LoopCount = 8;
constexpr double RingRadius = 0.14;
constexpr double LoopRadius = 0.055;
constexpr double LoopStroke = 0.014; // half width
constexpr double MinLoopStrokePixels = 0.45; // so the loops still show at 16 pixels
constexpr int RingSteps = 480;

constexpr double BodyTop = 0.47;
constexpr double BodyBottom = 0.78;
constexpr int BodySteps = 32;

constexpr Point StrokeStart { 0.20, 0.66 };
constexpr Point StrokeEnd { 0.80, 0.92 };
constexpr double StrokeRadius = 0.025;

constexpr Point GlowCentre { 0.5, 0.52 };
constexpr Rgb GlowGreen { 60.0, 255.0, 80.0 };
constexpr Rgb EmblemWhite { 255.0, 255.0, 255.0 };
constexpr Rgb GroundTop { 5.0, 9.0, 26.0 };
constexpr Rgb GroundMiddle { 10.0, 12.0, 18.0 };
constexpr Rgb GroundBottom { 44.0, 45.0, 47.0 };

double distanceToSegment(Point p, Point a, Point b)
{
    const double vx = b.x - a.x;
    const double vy = b.y - a.y;
    const double t = clamp01(((p.x - a.x) * vx + (p.y - a.y) * vy) / (vx * vx + vy * vy));
    const double dx = p.x - (a.x + t * vx);
    const double dy = p.y - (a.y + t * vy);
    return std::sqrt(dx * dx + dy * dy);
}

// The emblem as a signed distance: negative inside.
class Emblem
{
public:
    explicit Emblem(int size)
    {
        // The loop stroke never goes below 0.45 pixel of half width. At 16 pixels, 0.45 / 16 =
        // 0.028 replaces 0.014; at 32 pixels the two are equal; at larger sizes LoopStroke wins.
        addLoopRing(std::max(LoopStroke, MinLoopStrokePixels / size));
        addBody();
        m_strokes.push_back({ StrokeStart, StrokeEnd, StrokeRadius });
        m_strokes.push_back({ { 1.0 - StrokeStart.x, StrokeStart.y },
                              { 1.0 - StrokeEnd.x, StrokeEnd.y },
                              StrokeRadius });
    }

    double distance(Point p) const
    {
        const double dx = p.x - RingCentre.x;
        const double dy = p.y - RingCentre.y;
        double d = std::sqrt(dx * dx + dy * dy) - CentreRadius;
        for (const Capsule &c : m_strokes)
            d = std::min(d, distanceToSegment(p, c.a, c.b) - c.radius);
        return std::min(d, bodyDistance(p));
    }

private:
    // A circle carrying a faster counter-turning one traces loops that curl
    // outwards; the phase puts one loop at the top so the ring is mirror
    // symmetric about the vertical axis.
    void addLoopRing(double stroke)
    {
        const int turns = LoopCount - 1;
        Point previous;
        for (int i = 0; i <= RingSteps; ++i) {
            const double s = 2.0 * Pi * i / RingSteps;
            // The carrier turns at +s and the small circle at -7s, a relative rate of 8, which
            // gives LoopCount loops. At s = 0 both point straight up, so the ring's topmost point
            // is (0.5, 0.30 - 0.14 - 0.055) = (0.5, 0.105).
            const Point p { RingCentre.x + RingRadius * std::cos(s - Pi / 2)
                                    + LoopRadius * std::cos(-turns * s - Pi / 2),
                            RingCentre.y + RingRadius * std::sin(s - Pi / 2)
                                    + LoopRadius * std::sin(-turns * s - Pi / 2) };
            // Step RingSteps lands on s = 2π, the same point as step 0, so the 480 segments close
            // the ring.
            if (i > 0)
                m_strokes.push_back({ previous, p, stroke });
            previous = p;
        }
    }

    // A rounded vase shape, widest a little above its middle.
    void addBody()
    {
        std::vector<Point> right;
        for (int i = 0; i <= BodySteps; ++i) {
            const double t = static_cast<double>(i) / BodySteps;
            const double halfWidth = mix(0.07, 0.02, t) + 0.08 * std::sin(Pi * std::pow(t, 0.8));
            right.push_back({ 0.5 + halfWidth, mix(BodyTop, BodyBottom, t) });
        }
        // The right side runs top to bottom and its mirror bottom to top, giving 66 points in
        // order round the outline. bodyDistance closes the shape from the last point back to the
        // first.
        m_body = right;
        for (auto it = right.rbegin(); it != right.rend(); ++it)
            m_body.push_back({ 1.0 - it->x, it->y });
    }

    double bodyDistance(Point p) const
    {
        double d = 1e9;
        bool inside = false;
        // Takes the distance to the nearest edge and flips inside at each edge that a ray to the
        // right crosses. An odd count of crossings makes the distance negative. It needs a
        // non-empty outline, since size() - 1 would wrap on an empty one.
        for (std::size_t i = 0, j = m_body.size() - 1; i < m_body.size(); j = i++) {
            const Point a = m_body[i];
            const Point b = m_body[j];
            d = std::min(d, distanceToSegment(p, a, b));
            // A horizontal edge never passes the first test, so the division by b.y - a.y never
            // sees zero.
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
                inside = !inside;
        }
        return inside ? -d : d;
    }

    std::vector<Capsule> m_strokes;
    std::vector<Point> m_body;
};

Rgb groundAt(double y)
{
    return y < 0.5 ? mix(GroundTop, GroundMiddle, y / 0.5)
                   : mix(GroundMiddle, GroundBottom, smoothstep(0.5, 1.0, y));
}

Rgb colourAt(const Emblem &emblem, Point p)
{
    const double d = emblem.distance(p);
    if (d < 0.0)
        return EmblemWhite;
    const double gx = p.x - GlowCentre.x;
    const double gy = p.y - GlowCentre.y;
    // A broad blob around GlowCentre plus a halo that falls off with distance from the emblem. At
    // d = 0.035 the halo is 0.55 / e, about 0.20. Channels may still pass 255 after the addition
    // and are clamped only in toQRgb.
    const double glow = 0.75 * std::exp(-(gx * gx + gy * gy) / 0.08) + 0.55 * std::exp(-d / 0.035);
    return groundAt(p.y) + GlowGreen * std::min(glow, 1.0);
}

// The ground fills the width; its top and bottom edges sit a pixel or two
// inside the square and have slightly rounded corners.
bool insideGround(double x, double y, int size)
{
    // Only the top and bottom edges are inset: 1 pixel at 16, 2 at 48, 10 at 256. The corner
    // radius is size / 32, capped at 1 pixel, so it is 0.5 at 16.
    const double inset = std::max(1, size / 24);
    const double corner = std::min(1.0, size / 32.0);
    const double top = inset;
    const double bottom = size - inset;
    if (y < top || y > bottom)
        return false;
    const double cx = std::clamp(x, corner, size - corner);
    const double cy = std::clamp(y, top + corner, bottom - corner);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= corner * corner;
}

} // namespace

QImage drawIcon(int size)
{
    const Emblem emblem(size);
    QImage image(size, size, QImage::Format_ARGB32);
    constexpr int SampleCount = Subsamples * Subsamples;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Rgb sum;
            int covered = 0;
            for (int sy = 0; sy < Subsamples; ++sy) {
                for (int sx = 0; sx < Subsamples; ++sx) {
                    const double px = x + (sx + 0.5) / Subsamples;
                    const double py = y + (sy + 0.5) / Subsamples;
                    if (!insideGround(px, py, size))
                        continue;
                    sum = sum + colourAt(emblem, { px / size, py / size });
                    ++covered;
                }
            }
            if (covered == 0) {
                image.setPixel(x, y, qRgba(0, 0, 0, 0));
                continue;
            }
            // Coverage becomes alpha: 48 of 64 samples give 191.25, stored as 191. The colour
            // averages only the covered samples, so edge pixels keep full colour, as straight
            // alpha needs.
            const int alpha = toChannel(255.0 * covered / SampleCount);
            image.setPixel(x, y, toQRgb(sum * (1.0 / covered), alpha));
        }
    }
    return image;
}
