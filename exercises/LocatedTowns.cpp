// SPDX-License-Identifier: GPL-3.0-or-later
#include "LocatedTowns.h"

#include "PolishCount.h"

namespace grodomat {

namespace {

// Matches the loaded list's cities with the map's known places, copying what the exercises need
// out of the table and counting the cities that have no place.
std::array<bool, FeatureCount> featuresOf(const CityTable &list, int city)
{
    std::array<bool, FeatureCount> features{};
    for (int feature = 1; feature <= FeatureCount; ++feature)
        features[std::size_t(feature - 1)] = list.cityFeature(city, feature);
    return features;
}

} // namespace

LocatedTowns locateTowns(const CityTable &list, const ExerciseMap &map)
{
    LocatedTowns located;
    // Cities are numbered from 1, and that number is stored with the town, so it still names the
    // right city after others are left out.
    for (int city = 1; city <= list.CityCount(); ++city) {
        const std::string name = list.cityName(city);
        const std::string voivodeship = list.cityVoivodeship(city);
        const std::optional<GeoPoint> place = map.townPlace(name, voivodeship);
        // Every city ends up either in towns or in leftOut, so the two together add up to
        // CityCount().
        if (!place) {
            ++located.leftOut;
            continue;
        }
        located.towns.push_back({city, name, voivodeship, featuresOf(list, city), *place,
                                 map.projection().project(*place)});
    }
    return located;
}

std::string leftOutText(int leftOut)
{
    if (leftOut == 0)
        return {};
    return "Pominięto " + polishCount(leftOut, "miasto", "miasta", "miast") +
           " o nieznanym położeniu";
}

} // namespace grodomat
