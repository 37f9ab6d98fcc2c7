// SPDX-License-Identifier: GPL-3.0-or-later
#include "MapProjection.h"

#include "MapDataError.h"
#include "MapText.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace grodomat {

namespace {

// Turns latitude and longitude into points of the picture and back, using seven constants read
// from named lines. The read step stores each constant at the position its name has in this table,
// and both directions of the projection pick the values out by that position, so the names cannot
// be reordered alone: 0 shifts the longitude, 1 to 3 give x and 4 to 6 give y.
constexpr std::array<std::string_view, 7> ConstantNames = {"lon0", "x0",  "x_u", "x_v",
                                                           "y0",   "y_u", "y_v"};
constexpr double Pi = 3.14159265358979323846;

} // namespace

MapProjection MapProjection::read(std::string_view source)
{
    MapProjection projection;
    std::array<bool, ConstantNames.size()> seen{};
    MapText text(source, ' ');
    while (text.next()) {
        text.expectFields(2);
        const auto name = std::find(ConstantNames.begin(), ConstantNames.end(), text.fields()[0]);
        if (name == ConstantNames.end())
            throw MapDataError(text.line(), "unknown constant: " + std::string(text.fields()[0]));
        const auto i = std::size_t(name - ConstantNames.begin());
        // A name given twice keeps its last value.
        projection.constants[i] = text.number(1);
        seen[i] = true;
    }
    if (std::find(seen.begin(), seen.end(), false) != seen.end())
        throw MapDataError(text.line(), "a constant of the projection is missing");
    return projection;
}

MapPoint MapProjection::project(double latitude, double longitude) const
{
    const auto &c = constants;
    // At latitude 60 the cosine is 0.5, so a place 2 degrees east of lon0 gets u = 1.
    const double u = (longitude - c[0]) * std::cos(latitude * Pi / 180.0);
    const double v = latitude;
    return {c[1] + c[2] * u + c[3] * v, c[4] + c[5] * u + c[6] * v};
}

GeoPoint MapProjection::unproject(MapPoint point) const
{
    const auto &c = constants;
    // x - x0 and y - y0 are linear in u and v: solve the 2 x 2 system.
    const double dx = point.x - c[1];
    const double dy = point.y - c[4];
    const double determinant = c[2] * c[6] - c[3] * c[5];
    const double u = (dx * c[6] - c[3] * dy) / determinant;
    const double v = (c[2] * dy - c[5] * dx) / determinant;
    // v is the latitude itself, so the cosine that project multiplied by is known here and can be
    // divided out.
    return {v, c[0] + u / std::cos(v * Pi / 180.0)};
}

} // namespace grodomat
