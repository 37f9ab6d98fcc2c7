// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CityTable.h"
#include "RecordStatistics.h"

#include <vector>

namespace grodomat::record {

inline constexpr int DefaultWeakThreshold = 70;

// Whether cities never asked go on the practice list with the weak ones.
enum class NeverAsked { Leave, Include };

// The cities of the table, in its order, that need practice: those asked whose
// share right is below thresholdPercent, and the never asked only when
// neverAsked says so. Matched by name, as the statistics are.
std::vector<TCity> weakCities(const CityTable &table, const RecordStatistics &statistics,
                              int thresholdPercent, NeverAsked neverAsked);

} // namespace grodomat::record
