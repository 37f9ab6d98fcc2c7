// SPDX-License-Identifier: GPL-3.0-or-later
#include "VoivodeshipOutline.h"

#include <utility>

namespace grodomat {

namespace {

// The traced curves span a few pixels each: eight chords stay well within a
// tenth of a pixel of them.
constexpr int ChordsPerCurve = 8;

// Weighs the four points by the cubic Bernstein polynomials, which add up to 1: t = 0 gives p0, t
// = 1 gives p3, and t = 0.5 weighs them 1/8, 3/8, 3/8 and 1/8.
MapPoint cubicPoint(MapPoint p0, MapPoint p1, MapPoint p2, MapPoint p3, double t)
{
    const double u = 1.0 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y};
}

// Starts a new ring at each Move. The path must begin with one, since lines and curves add to the
// last ring and back() of an empty vector is undefined.
std::vector<MapRing> flatten(const std::vector<PathStep> &path)
{
    std::vector<MapRing> rings;
    MapPoint current;
    for (const PathStep &step : path) {
        switch (step.kind) {
        case PathStep::Kind::Move:
            rings.emplace_back();
            current = step.points[0];
            rings.back().push_back(current);
            break;
        case PathStep::Kind::Line:
            current = step.points[0];
            rings.back().push_back(current);
            break;
        case PathStep::Kind::Cubic:
            // Counts from 1 because the curve's start is already in the ring; the last chord, at
            // 8/8, ends on points[2].
            for (int i = 1; i <= ChordsPerCurve; ++i)
                rings.back().push_back(cubicPoint(current, step.points[0], step.points[1],
                                                  step.points[2], double(i) / ChordsPerCurve));
            current = step.points[2];
            break;
        // Adds no point, as a ring's last point joins its first anyway.
        case PathStep::Kind::Close:
            break;
        }
    }
    return rings;
}

} // namespace

// flatRings is built from pathSteps, as path has been moved from by then; pathSteps must therefore
// stay declared before it.
VoivodeshipOutline::VoivodeshipOutline(std::string name, MapPoint label, std::vector<PathStep> path)
    : voivodeshipName(std::move(name)), labelPoint(label), pathSteps(std::move(path)),
      flatRings(flatten(pathSteps))
{
}

} // namespace grodomat
