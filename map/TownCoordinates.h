// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace grodomat {

// Where a town of the sample list lies, and which packaged source says so.
struct TownCoordinates
{
    std::string name;
    std::string voivodeship;
    double latitude = 0.0;
    double longitude = 0.0;
    std::string source;

    // Reads the coordinates file (data/map/miasta-wspolrzedne.csv), its header
    // line first; throws MapDataError.
    static std::vector<TownCoordinates> read(std::string_view text);
};

} // namespace grodomat
