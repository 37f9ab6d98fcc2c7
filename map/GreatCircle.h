// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace grodomat {

// A place on the ground: latitude and longitude in degrees.
struct GeoPoint
{
    double latitude = 0.0;
    double longitude = 0.0;
};

// The Earth as a sphere of its mean radius, in kilometres.
inline constexpr double EarthRadiusKm = 6371.0088;

// The great-circle distance between two places, in kilometres (haversine).
double greatCircleKm(GeoPoint from, GeoPoint to);

// The initial bearing of the great circle from one place to the other, in
// degrees clockwise from north, 0 up to but not including 360.
double initialBearing(GeoPoint from, GeoPoint to);

// The place reached by going the distance along the great circle that starts
// at the bearing.
GeoPoint destinationPoint(GeoPoint from, double bearing, double kilometres);

} // namespace grodomat
