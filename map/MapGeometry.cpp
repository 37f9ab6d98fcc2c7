// SPDX-License-Identifier: GPL-3.0-or-later
#include "MapGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace grodomat {

namespace {

// Tests a point against closed polygons: whether they hold it, and how far their nearest edge is.
// Both ring functions let j trail i by one, starting from the last point, so the closing edge is
// covered without repeating the first point. The distance has no sign: a point inside gets its
// distance to the edge, not zero.
double distanceToSegment(MapPoint point, MapPoint from, MapPoint to)
{
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double lengthSquared = dx * dx + dy * dy;
    double along = 0.0;
    // An edge of zero length keeps along at 0, so the distance is to its single point.
    if (lengthSquared > 0.0)
        along = std::clamp(((point.x - from.x) * dx + (point.y - from.y) * dy) / lengthSquared,
                           0.0, 1.0);
    return std::hypot(point.x - (from.x + along * dx), point.y - (from.y + along * dy));
}

} // namespace

bool ringsContain(const std::vector<MapRing> &rings, MapPoint point)
{
    bool inside = false;
    for (const MapRing &ring : rings) {
        for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
            const MapPoint a = ring[i];
            const MapPoint b = ring[j];
            // An edge crossed by the ray from the point to the right flips the side.
            if ((a.y > point.y) != (b.y > point.y) &&
                point.x < a.x + (point.y - a.y) * (b.x - a.x) / (b.y - a.y))
                inside = !inside;
        }
    }
    return inside;
}

double distanceToRings(const std::vector<MapRing> &rings, MapPoint point)
{
    // Stays infinite when the rings have no edge at all.
    double nearest = std::numeric_limits<double>::infinity();
    for (const MapRing &ring : rings) {
        for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
            nearest = std::min(nearest, distanceToSegment(point, ring[j], ring[i]));
    }
    return nearest;
}

} // namespace grodomat
