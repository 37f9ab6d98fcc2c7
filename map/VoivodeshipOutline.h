// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MapGeometry.h"

#include <array>
#include <string>
#include <vector>

namespace grodomat {

// One step of an outline's path: a move to points[0], a line to points[0], a
// cubic curve through the control points points[0] and points[1] to points[2],
// or the close of the current ring.
struct PathStep
{
    enum class Kind { Move, Line, Cubic, Close };
    Kind kind = Kind::Move;
    std::array<MapPoint, 3> points{};
};

// One voivodeship of the map: its name as the voivodeship box lists it, where
// its name is written, and its outline as smooth curves and as polygons.
class VoivodeshipOutline
{
public:
    VoivodeshipOutline(std::string name, MapPoint label, std::vector<PathStep> path);

    const std::string &name() const { return voivodeshipName; }
    MapPoint label() const { return labelPoint; }
    const std::vector<PathStep> &path() const { return pathSteps; }
    // The curves flattened into polygons, fine enough for hit tests at any size.
    const std::vector<MapRing> &rings() const { return flatRings; }

    bool contains(MapPoint point) const { return ringsContain(flatRings, point); }
    double distanceTo(MapPoint point) const { return distanceToRings(flatRings, point); }

private:
    std::string voivodeshipName;
    MapPoint labelPoint;
    std::vector<PathStep> pathSteps;
    std::vector<MapRing> flatRings;
};

} // namespace grodomat
