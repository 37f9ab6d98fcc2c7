// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "GreatCircle.h"
#include "MapGeometry.h"

#include <array>
#include <string_view>

namespace grodomat {

// Where a latitude and longitude fall on the map's picture. A sinusoidal
// projection, whose meridians converge as the picture's do: with
// u = (longitude - lon0) * cos(latitude) and v = latitude, x and y are affine in
// u and v, with the constants fitted by the map's data script.
class MapProjection
{
public:
    // Reads the projection file (data/map/odwzorowanie.txt); throws MapDataError.
    static MapProjection read(std::string_view text);

    MapPoint project(double latitude, double longitude) const;
    MapPoint project(GeoPoint place) const { return project(place.latitude, place.longitude); }
    // The place a point of the picture shows: the exact inverse of project.
    GeoPoint unproject(MapPoint point) const;

private:
    // lon0, x0, x_u, x_v, y0, y_u, y_v, as the file names them.
    std::array<double, 7> constants{};
};

} // namespace grodomat
