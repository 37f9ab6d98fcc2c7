// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "City.h"
#include "CityTable.h"
#include "ExerciseMap.h"

#include <array>
#include <string>
#include <vector>

namespace grodomat {

// A town of the loaded list whose place is known: the exercises ask only these.
struct LocatedTown
{
    int city = 0; // its number in the list
    std::string name;
    std::string voivodeship;
    std::array<bool, FeatureCount> features{}; // feature n at index n - 1
    GeoPoint place;
    MapPoint point; // where it lies on the map's picture

    bool hasFeature(int feature) const { return features[std::size_t(feature - 1)]; }
};

// The list's towns with a known place, in the list's order, and how many of
// the list are left out for want of one.
struct LocatedTowns
{
    std::vector<LocatedTown> towns;
    int leftOut = 0;
};

// A city is located when the coordinates file has a town of its exact name and
// voivodeship.
LocatedTowns locateTowns(const CityTable &list, const ExerciseMap &map);

// What the exercises say about the towns left out: "Pominięto 6 miast o
// nieznanym położeniu"; empty when none is left out.
std::string leftOutText(int leftOut);

} // namespace grodomat
