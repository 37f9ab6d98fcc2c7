// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "GreatCircle.h"
#include "MapGeometry.h"
#include "MapOutlines.h"
#include "MapProjection.h"
#include "TownCoordinates.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace grodomat {

// The map as the exercises use it: the voivodeships' outlines, the fit of the
// picture to latitude and longitude, and where the towns lie.
class ExerciseMap
{
public:
    ExerciseMap(MapOutlines outlines, MapProjection projection, std::vector<TownCoordinates> towns);
    // Reads the texts of the outline, projection and coordinates files
    // (data/map/wojewodztwa.txt, odwzorowanie.txt, miasta-wspolrzedne.csv);
    // throws MapDataError.
    static ExerciseMap read(std::string_view outlines, std::string_view projection,
                            std::string_view coordinates);

    const MapOutlines &outlines() const { return mapOutlines; }
    const MapProjection &projection() const { return fit; }

    // The voivodeship whose outline holds the point of the picture; none
    // outside Poland.
    std::optional<std::string> voivodeshipAt(MapPoint point) const;
    // Where the town of exactly this name and voivodeship lies, if known.
    std::optional<GeoPoint> townPlace(std::string_view name, std::string_view voivodeship) const;

private:
    MapOutlines mapOutlines;
    MapProjection fit;
    std::vector<TownCoordinates> towns;
};

} // namespace grodomat
