// SPDX-License-Identifier: GPL-3.0-or-later
#include "CompassDirection.h"

#include <array>
#include <cmath>

namespace grodomat {

namespace {

// Clockwise from north, 45 degrees apart.
constexpr std::array<std::string_view, 8> Directions = {
    "na północ",   "na północny wschód",   "na wschód", "na południowy wschód",
    "na południe", "na południowy zachód", "na zachód", "na północny zachód",
};

} // namespace

std::string_view compassDirection(double bearing)
{
    double normalized = std::fmod(bearing, 360.0);
    if (normalized < 0.0)
        normalized += 360.0;
    // Each direction's 45 degrees are centred on it: north from 337.5 to 22.5.
    const auto sector = std::size_t(std::floor((normalized + 22.5) / 45.0)) % Directions.size();
    return Directions[sector];
}

} // namespace grodomat
