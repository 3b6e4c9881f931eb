// What a rounded frame and an ellipse's outline cover, worked out from their geometry alone,
// for the outline picture tests to hold the devices' pixels against: the rounded shape as the
// engine outlines it (each corner a cubic Bezier through the corner point whose second control
// point is its end), how much of a pixel it covers, the shape grown or shrunk, and how far a
// point lies from an ellipse.
#pragma once

#include <algorithm>
#include <cmath>

namespace markuptest {

struct RoundedShape {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    // In the engine's order: clockwise from the top of the left side (top left vertical and
    // horizontal, top right horizontal and vertical, and so on).
    double radii[8] = {};

    bool Contains(double x, double y) const
    {
        if (x < left || x > right || y < top || y > bottom) {
            return false;
        }
        // Each corner: its point, the curve's start (on the side before it, clockwise) and end.
        const double corners[4][6] = {
            {left, top, left, top + radii[0], left + radii[1], top},
            {right, top, right - radii[2], top, right, top + radii[3]},
            {right, bottom, right, bottom - radii[4], right - radii[5], bottom},
            {left, bottom, left + radii[6], bottom, left, bottom - radii[7]},
        };
        for (const auto& c : corners) {
            const double toStartX = c[2] - c[0];
            const double toStartY = c[3] - c[1];
            const double toEndX = c[4] - c[0];
            const double toEndY = c[5] - c[1];
            const double startSquared = toStartX * toStartX + toStartY * toStartY;
            const double endSquared = toEndX * toEndX + toEndY * toEndY;
            if (startSquared <= 0 || endSquared <= 0) {
                continue;
            }
            // The point in the corner's box, as fractions of the way to the start and the end.
            const double p = ((x - c[0]) * toStartX + (y - c[1]) * toStartY) / startSquared;
            const double q = ((x - c[0]) * toEndX + (y - c[1]) * toEndY) / endSquared;
            if (p < 0 || p > 1 || q < 0 || q > 1) {
                continue;
            }
            // The curve runs (u, v) = ((1 - s)^3, s^2 (3 - 2 s)): it is at q where
            // s = 1/2 - sin(asin(1 - 2 q) / 3), and the point is outside when it lies nearer
            // the corner than the curve there.
            const double s = 0.5 - std::sin(std::asin(1 - 2 * q) / 3);
            return p >= (1 - s) * (1 - s) * (1 - s);
        }
        return true;
    }
};

// The rounded shape grown (or, by a negative amount, shrunk) on every side, its rounded corners
// with it.
inline RoundedShape Grown(const RoundedShape& shape, double by)
{
    RoundedShape grown{shape.left - by, shape.top - by, shape.right + by, shape.bottom + by, {}};
    for (int i = 0; i < 8; ++i) {
        grown.radii[i] = shape.radii[i] > 0 ? std::max(shape.radii[i] + by, 0.0) : 0;
    }
    return grown;
}

// The share of the pixel (x, y) the shape covers, from n by n points spread over it: 0 only
// where the shape misses it all but for a sliver, 1 where the shape holds it whole.
inline double Coverage(const RoundedShape& shape, int x, int y, int n = 8)
{
    int inside = 0;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            inside += shape.Contains(x + (i + 0.5) / n, y + (j + 0.5) / n) ? 1 : 0;
        }
    }
    return static_cast<double>(inside) / (n * n);
}

// The distance from (x, y) to the ellipse centred at (cx, cy) with half axes a and b (either
// may be 0: the ellipse is then a segment).
inline double DistanceToEllipse(double cx, double cy, double a, double b, double x, double y)
{
    constexpr double kPi = 3.14159265358979323846;
    const auto at = [&](double t) {
        return std::hypot(cx + a * std::cos(t) - x, cy + b * std::sin(t) - y);
    };
    constexpr int kSteps = 360;
    double best = 0;
    double bestDistance = at(0);
    for (int i = 1; i < kSteps; ++i) {
        const double t = 2 * kPi * i / kSteps;
        if (const double d = at(t); d < bestDistance) {
            bestDistance = d;
            best = t;
        }
    }
    // Narrowed down around the nearest of the steps.
    double low = best - 2 * kPi / kSteps;
    double high = best + 2 * kPi / kSteps;
    for (int i = 0; i < 40; ++i) {
        const double m1 = low + (high - low) / 3;
        const double m2 = high - (high - low) / 3;
        if (at(m1) < at(m2)) {
            high = m2;
        } else {
            low = m1;
        }
    }
    return std::min(bestDistance, at((low + high) / 2));
}

}  // namespace markuptest
