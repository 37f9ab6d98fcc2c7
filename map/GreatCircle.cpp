// SPDX-License-Identifier: GPL-3.0-or-later
#include "GreatCircle.h"

#include <cmath>

namespace grodomat {

namespace {

constexpr double Pi = 3.14159265358979323846;

double radians(double degrees)
{
    return degrees * Pi / 180.0;
}

double degrees(double radians)
{
    return radians * 180.0 / Pi;
}

} // namespace

double greatCircleKm(GeoPoint from, GeoPoint to)
{
    const double latitude1 = radians(from.latitude);
    const double latitude2 = radians(to.latitude);
    const double halfLatitude = std::sin(radians(to.latitude - from.latitude) / 2.0);
    // A difference across the 180th meridian needs no folding: from -175 to 175 it is 350 degrees,
    // and the sine of 175 squares to the same as that of 5.
    const double halfLongitude = std::sin(radians(to.longitude - from.longitude) / 2.0);
    // The haversine, 0 for one and the same place and 1 for antipodes; the cosines shrink the
    // longitude part as meridians converge towards the poles.
    const double a = halfLatitude * halfLatitude +
                     halfLongitude * halfLongitude * std::cos(latitude1) * std::cos(latitude2);
    // atan2 keeps its precision near the antipodes, where asin(sqrt(a)) loses it.
    return EarthRadiusKm * 2.0 * std::atan2(std::sqrt(a), std::sqrt(1.0 - a));
}

double initialBearing(GeoPoint from, GeoPoint to)
{
    const double latitude1 = radians(from.latitude);
    const double latitude2 = radians(to.latitude);
    const double longitudeDifference = radians(to.longitude - from.longitude);
    // The direction's eastward and northward parts; atan2 takes them in this order so that 0 is
    // north and angles grow clockwise.
    const double east = std::sin(longitudeDifference) * std::cos(latitude2);
    const double north = std::cos(latitude1) * std::sin(latitude2) -
                         std::sin(latitude1) * std::cos(latitude2) * std::cos(longitudeDifference);
    const double bearing = degrees(std::atan2(east, north));
    // atan2 gives -180 to 180: due west comes out as -90 and becomes 270.
    return bearing < 0.0 ? bearing + 360.0 : bearing;
}

GeoPoint destinationPoint(GeoPoint from, double bearing, double kilometres)
{
    const double latitude1 = radians(from.latitude);
    // The distance as an angle at the Earth's centre, in radians.
    const double angle = kilometres / EarthRadiusKm;
    const double course = radians(bearing);
    const double latitude2 = std::asin(std::sin(latitude1) * std::cos(angle) +
                                       std::cos(latitude1) * std::sin(angle) * std::cos(course));
    const double longitudeChange =
        std::atan2(std::sin(course) * std::sin(angle) * std::cos(latitude1),
                   std::cos(angle) - std::sin(latitude1) * std::sin(latitude2));
    // The longitude isn't brought back into -180..180: from 170 on the equator, 20 degrees of arc
    // eastward gives 190.
    return {degrees(latitude2), from.longitude + degrees(longitudeChange)};
}

} // namespace grodomat
