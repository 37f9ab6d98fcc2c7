// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExerciseMap.h"

#include <utility>

namespace grodomat {

// Joins the map's three data sets and answers lookups on them: a point of the picture to a
// voivodeship's name, and a town's name and voivodeship to its latitude and longitude. The object
// owns all three and its lookups change nothing.
ExerciseMap::ExerciseMap(MapOutlines outlines, MapProjection projection,
                         std::vector<TownCoordinates> towns)
    : mapOutlines(std::move(outlines)), fit(projection), towns(std::move(towns))
{}

ExerciseMap ExerciseMap::read(std::string_view outlines, std::string_view projection,
                              std::string_view coordinates)
{
    return ExerciseMap(MapOutlines::read(outlines), MapProjection::read(projection),
                       TownCoordinates::read(coordinates));
}

std::optional<std::string> ExerciseMap::voivodeshipAt(MapPoint point) const
{
    const int index = mapOutlines.indexAt(point);
    // A negative index means that no outline holds the point; it must be caught before the cast to
    // an unsigned index.
    if (index < 0)
        return std::nullopt;
    return mapOutlines.voivodeships()[std::size_t(index)].name();
}

std::optional<GeoPoint> ExerciseMap::townPlace(std::string_view name,
                                               std::string_view voivodeship) const
{
    // A linear search, in which the first match wins if a town is listed twice.
    for (const TownCoordinates &town : towns) {
        if (town.name == name && town.voivodeship == voivodeship)
            return GeoPoint{town.latitude, town.longitude};
    }
    return std::nullopt;
}

} // namespace grodomat
