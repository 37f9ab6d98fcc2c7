// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

namespace grodomat {

// A point of the map's picture, in its pixels: x to the right, y down.
struct MapPoint
{
    double x = 0.0;
    double y = 0.0;
};

// A closed polygon; its last point joins its first.
using MapRing = std::vector<MapPoint>;

// Whether the point lies inside the rings under the even-odd rule, so that a
// ring within another is a hole.
bool ringsContain(const std::vector<MapRing> &rings, MapPoint point);

// The distance from the point to the nearest edge of the rings.
double distanceToRings(const std::vector<MapRing> &rings, MapPoint point);

} // namespace grodomat
