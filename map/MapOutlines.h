// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "VoivodeshipOutline.h"

#include <string_view>
#include <vector>

namespace grodomat {

// The map's picture: its size in pixels and the voivodeships drawn on it, in
// the order of the file (the voivodeship box's order).
class MapOutlines
{
public:
    // Reads the outline file (data/map/wojewodztwa.txt); throws MapDataError.
    static MapOutlines read(std::string_view text);

    double width() const { return pictureWidth; }
    double height() const { return pictureHeight; }
    const std::vector<VoivodeshipOutline> &voivodeships() const { return outlines; }

    // The position of the voivodeship with exactly this name, or -1.
    int indexOf(std::string_view name) const;
    // The voivodeship whose outline holds the point, or -1.
    int indexAt(MapPoint point) const;

private:
    double pictureWidth = 0.0;
    double pictureHeight = 0.0;
    std::vector<VoivodeshipOutline> outlines;
};

} // namespace grodomat
