// SPDX-License-Identifier: GPL-3.0-or-later
#include "Worksheet.h"

#include <algorithm>
#include <utility>

namespace grodomat {

// Gathers the chosen towns into a worksheet, with their names, features and map points, and words
// its subtitle. A town the map has no place for stays on the sheet without a point, and the count
// of located towns leaves it out.
int Worksheet::located() const
{
    return int(std::count_if(towns.begin(), towns.end(),
                             [](const WorksheetTown &town) { return town.point.has_value(); }));
}

Worksheet makeWorksheet(const CityTable &list, const ExerciseMap &map, const TownChoice &choice,
                        std::string listName, std::string date)
{
    Worksheet sheet;
    sheet.listName = std::move(listName);
    sheet.date = std::move(date);
    // Set only for a drawn sheet, which is what makes the subtitle show it.
    if (choice.drawn())
        sheet.seed = choice.seed;
    for (const int city : chooseTowns(list.CityCount(), choice)) {
        WorksheetTown town;
        // Numbered by place on the sheet: city 12 drawn first gets number 1.
        town.number = int(sheet.towns.size()) + 1;
        town.city = city;
        town.name = list.cityName(city);
        town.voivodeship = list.cityVoivodeship(city);
        // The list counts features from 1, the array from 0.
        for (int feature = 1; feature <= FeatureCount; ++feature)
            town.features[std::size_t(feature - 1)] = list.cityFeature(city, feature);
        if (const auto place = map.townPlace(town.name, town.voivodeship))
            town.point = map.projection().project(*place);
        sheet.towns.push_back(std::move(town));
    }
    return sheet;
}

std::string worksheetSubtitle(const Worksheet &sheet)
{
    std::string text = "Lista: " + sheet.listName + " · " + sheet.date;
    if (sheet.seed)
        text += " · ziarno " + std::to_string(*sheet.seed);
    return text;
}

} // namespace grodomat
