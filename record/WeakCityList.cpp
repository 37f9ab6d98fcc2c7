// SPDX-License-Identifier: GPL-3.0-or-later
#include "WeakCityList.h"

#include <unordered_map>

namespace grodomat::record {

std::vector<TCity> weakCities(const CityTable &table, const RecordStatistics &statistics,
                              int thresholdPercent, NeverAsked neverAsked)
{
    // Holds pointers into statistics, so nothing is copied; emplace keeps the first tally if a
    // name occurs twice.
    std::unordered_map<std::string, const Tally *> tallies;
    for (const auto &city : statistics.cities)
        tallies.emplace(city.name, &city.tally);
    std::vector<TCity> chosen;
    for (int n = 1; n <= table.CityCount(); ++n) {
        const auto found = tallies.find(table.cityName(n));
        const Tally none;
        const Tally &tally = found == tallies.end() ? none : *found->second;
        const bool asked = tally.answers > 0;
        // Compared without rounding: 69.6 % is below 70 %.
        const bool weak = 100LL * tally.right < (long long)thresholdPercent * tally.answers;
        // At 70 %, 16 right of 23 gives 1600 < 1610, so weak; 7 of 10 gives 700 < 700, not weak.
        // With no answers there is no share to compare, so neverAsked decides.
        if (asked ? weak : neverAsked == NeverAsked::Include)
            chosen.push_back(table.city(n));
    }
    return chosen;
}

} // namespace grodomat::record
