// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CityTable.h"
#include "RecordStatistics.h"

#include <vector>

namespace grodomat::record {

inline constexpr int DefaultPracticeThreshold = 70;

// The cities of the table, in its order, that need practice: those whose share
// right is below thresholdPercent, and those never answered right (never asked
// included). Matched by name, as the statistics are.
std::vector<TCity> practiceCities(const CityTable &table, const RecordStatistics &statistics,
                                  int thresholdPercent);

} // namespace grodomat::record
