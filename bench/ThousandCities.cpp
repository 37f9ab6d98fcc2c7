// SPDX-License-Identifier: GPL-3.0-or-later
#include "ThousandCities.h"

#include <string>

using namespace grodomat;

// Fills a table to MaxCities, picking voivodeship and feature by remainder: n = 17 gets the
// voivodeship at index 1 and feature 18.
CityTable thousandCities()
{
    CityTable table;
    for (int i = 0; i < MaxCities; ++i) {
        const int n = *table.AddCity();
        table.SetCityName(n, "Miasto " + std::to_string(n));
        table.SetCityVoivodeship(n, std::string(Voivodeships[std::size_t(n % 16)]));
        table.SetCityFeature(n, 1 + n % FeatureCount, true);
    }
    return table;
}
