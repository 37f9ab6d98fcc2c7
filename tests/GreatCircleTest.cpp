// SPDX-License-Identifier: GPL-3.0-or-later
// Distances and bearings on the ground against the published implementation's
// own numbers (tests/data/distance-reference.tsv, made by
// scripts/make-distance-reference.sh), and the place a point of the map shows
// as the exact inverse of where a place is drawn.
#include "GreatCircle.h"
#include "FileBytes.h"
#include "MapProjection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace grodomat;

namespace {

constexpr double RelativeKmTolerance = 1e-6;
constexpr double DegreeTolerance = 1e-6;

// One row of the reference table: a pair of places, the distance and bearing
// between them, and the place reached walking from the first.
struct ReferencePair
{
    GeoPoint from;
    GeoPoint to;
    double kilometres = 0.0;
    double bearing = 0.0;
    double walkBearing = 0.0;
    double walkKm = 0.0;
    GeoPoint reached;
};

std::vector<ReferencePair> readReference()
{
    std::ifstream file(GRODOMAT_DISTANCE_REFERENCE);
    std::vector<ReferencePair> rows;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#' || line.starts_with("from_latitude"))
            continue;
        std::istringstream fields(line);
        ReferencePair row;
        fields >> row.from.latitude >> row.from.longitude >> row.to.latitude >> row.to.longitude >>
            row.kilometres >> row.bearing >> row.walkBearing >> row.walkKm >>
            row.reached.latitude >> row.reached.longitude;
        if (!fields)
            ADD_FAILURE() << "unreadable row: " << line;
        rows.push_back(row);
    }
    return rows;
}

// The difference of two angles in degrees, whichever turn is shorter.
double angleBetween(double a, double b)
{
    const double difference = std::fmod(std::abs(a - b), 360.0);
    return std::min(difference, 360.0 - difference);
}

std::string placeText(GeoPoint place)
{
    return std::to_string(place.latitude) + " " + std::to_string(place.longitude);
}

TEST(GreatCircleTest, DistancesBearingsAndWalksAreThoseOfTheReference)
{
    const std::vector<ReferencePair> rows = readReference();
    ASSERT_GT(rows.size(), 300u) << "the reference table " << GRODOMAT_DISTANCE_REFERENCE;
    for (const ReferencePair &row : rows) {
        SCOPED_TRACE("from " + placeText(row.from) + " to " + placeText(row.to));
        // One micrometre where the places are the same.
        EXPECT_NEAR(greatCircleKm(row.from, row.to), row.kilometres,
                    std::max(RelativeKmTolerance * row.kilometres, 1e-9));
        const double bearing = initialBearing(row.from, row.to);
        EXPECT_GE(bearing, 0.0);
        EXPECT_LT(bearing, 360.0);
        EXPECT_LE(angleBetween(bearing, row.bearing), DegreeTolerance)
            << bearing << " where the reference has " << row.bearing;
        const GeoPoint reached = destinationPoint(row.from, row.walkBearing, row.walkKm);
        EXPECT_NEAR(reached.latitude, row.reached.latitude, DegreeTolerance);
        EXPECT_LE(angleBetween(reached.longitude, row.reached.longitude), DegreeTolerance)
            << reached.longitude << " where the reference has " << row.reached.longitude;
    }
}

// A walk there and the distance and bearing back agree with each other, far
// from the reference's places as well.
TEST(GreatCircleTest, AWalkIsAsLongAsTheDistanceItReachesAndStartsAtItsBearing)
{
    struct Walk
    {
        GeoPoint from;
        double bearing;
        double kilometres;
    };
    const std::vector<Walk> walks = {
        {{50.09713, 18.54179}, 0.0, 20.0},      {{50.09713, 18.54179}, 90.0, 30.0},
        {{54.35227, 18.64912}, 225.0, 120.0},   {{51.25058, 22.57009}, 315.0, 0.5},
        {{-33.86785, 151.20732}, 135.0, 800.0}, {{10.0, 179.9}, 90.0, 50.0},
    };
    for (const Walk &walk : walks) {
        SCOPED_TRACE(placeText(walk.from) + ", " + std::to_string(walk.bearing) + "°, " +
                     std::to_string(walk.kilometres) + " km");
        const GeoPoint reached = destinationPoint(walk.from, walk.bearing, walk.kilometres);
        EXPECT_NEAR(greatCircleKm(walk.from, reached), walk.kilometres, 1e-9);
        EXPECT_LE(angleBetween(initialBearing(walk.from, reached), walk.bearing), 1e-9);
    }
}

const MapProjection &committedProjection()
{
    static const MapProjection fit = MapProjection::read(
        readBytes(std::filesystem::path(GRODOMAT_DATA_FOLDER) / "map/odwzorowanie.txt"));
    return fit;
}

TEST(MapProjection, UnprojectingADrawnPlaceGivesThePlaceBack)
{
    const MapProjection &fit = committedProjection();
    for (double latitude = 48.5; latitude <= 55.5; latitude += 0.25) {
        for (double longitude = 13.5; longitude <= 24.5; longitude += 0.25) {
            const GeoPoint place = fit.unproject(fit.project(latitude, longitude));
            EXPECT_NEAR(place.latitude, latitude, 1e-9) << latitude << " " << longitude;
            EXPECT_NEAR(place.longitude, longitude, 1e-9) << latitude << " " << longitude;
        }
    }
}

TEST(MapProjection, DrawingAnUnprojectedPointGivesThePointBack)
{
    const MapProjection &fit = committedProjection();
    for (double x = -50.0; x <= 650.0; x += 25.0) {
        for (double y = -50.0; y <= 650.0; y += 25.0) {
            const MapPoint point = fit.project(fit.unproject({x, y}));
            EXPECT_NEAR(point.x, x, 1e-9) << x << " " << y;
            EXPECT_NEAR(point.y, y, 1e-9) << x << " " << y;
        }
    }
}

// A projection whose picture is turned and sheared, so that each constant
// takes part: both ways through it agree.
TEST(MapProjection, UnprojectsThroughEveryConstantOfTheFit)
{
    const MapProjection fit = MapProjection::read("lon0 20\nx0 100\nx_u 90\nx_v -3\n"
                                                  "y0 5000\ny_u 7\ny_v -95\n");
    for (const GeoPoint place :
         {GeoPoint{52.0, 20.0}, GeoPoint{49.5, 14.5}, GeoPoint{54.8, 24.0}}) {
        const GeoPoint back = fit.unproject(fit.project(place));
        EXPECT_NEAR(back.latitude, place.latitude, 1e-9);
        EXPECT_NEAR(back.longitude, place.longitude, 1e-9);
    }
}

} // namespace
