// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "City.h"
#include "CityTable.h"
#include "ExerciseMap.h"
#include "TownChoice.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace grodomat {

// A town as a worksheet prints it: its number on the sheet, and, for the
// answer key, its voivodeship and features.
struct WorksheetTown
{
    int number = 0; // 1, 2, ... in the sheet's order
    int city = 0;   // its number in the list
    std::string name;
    std::string voivodeship;
    std::array<bool, FeatureCount> features{}; // feature n at index n - 1
    std::optional<MapPoint> point;             // where it lies on the map, if known

    bool hasFeature(int feature) const { return features[std::size_t(feature - 1)]; }
};

// Which sheets are made: the towns with lines and boxes, the map with
// numbered dots, and the answer key to both.
struct WorksheetParts
{
    bool tasks = true;
    bool map = true;
    bool key = true;

    bool any() const { return tasks || map || key; }
};

// What a worksheet holds, before it is drawn.
struct Worksheet
{
    std::string listName;              // the list's file name
    std::string date;                  // as printed, e.g. "2 stycznia 2027"
    std::optional<std::uint32_t> seed; // printed when the towns were drawn
    std::vector<WorksheetTown> towns;

    int located() const;
};

// The sheet of the chosen towns of the list; a town's place comes from the
// map's coordinates when they know a town of its exact name and voivodeship.
Worksheet makeWorksheet(const CityTable &list, const ExerciseMap &map, const TownChoice &choice,
                        std::string listName, std::string date);

// The line the sheets print under their title: "Lista: miasta.gd · 2 stycznia
// 2027 · ziarno 7", the seed only for drawn towns.
std::string worksheetSubtitle(const Worksheet &sheet);

} // namespace grodomat
