// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "MapGeometry.h"

#include <QString>

#include <optional>
#include <vector>

class MapData;
struct MapSubject;

// What the map draws: a fill for each voivodeship, the town's dot and name, a
// caption telling which answer it shows and a note under the map, and what a
// screen reader is told of it.
struct MapScene
{
    enum class Fill { None, Right, Wrong, Shown };

    std::vector<Fill> fills; // one for each voivodeship, in the outlines' order
    QString town;
    std::optional<grodomat::MapPoint> townPoint; // in the picture's pixels
    QString caption;
    QString note;
    // The map's accessible description: what it shows now, never an older line.
    QString description;

    static MapScene of(const MapData &data, const MapSubject &subject);
};
