// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MapOutlines.h"
#include "MapProjection.h"
#include "TownCoordinates.h"

#include <optional>
#include <string_view>
#include <vector>

// The map's three data files, built into the program, read once the map is
// first opened: the outlines, the projection and the towns' coordinates.
class MapData
{
public:
    // Reads the files from the program's resources; throws MapDataError.
    static MapData load();

    const grodomat::MapOutlines &outlines() const { return mapOutlines; }
    // Where the town of exactly this name lies on the picture, if it is known.
    std::optional<grodomat::MapPoint> townPoint(std::string_view name) const;

private:
    MapData(grodomat::MapOutlines outlines, grodomat::MapProjection projection,
            std::vector<grodomat::TownCoordinates> towns);

    grodomat::MapOutlines mapOutlines;
    grodomat::MapProjection projection;
    std::vector<grodomat::TownCoordinates> towns;
};
