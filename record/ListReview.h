// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CityTable.h"
#include "Review.h"
#include "ReviewSchedule.h"

#include <string>
#include <string_view>
#include <vector>

namespace grodomat::record {

// The list's towns as the schedule knows them: each city's name and
// voivodeship as the list stores them, in the list's order.
std::vector<Town> townsOf(const CityTable &list);

// What the daily review asks of the list at now: the schedule's towns to ask,
// each as the number of the list's first city that is that town.
ReviewOrder reviewOrder(const ReviewSchedule &schedule, const CityTable &list, fsrs::Moment now,
                        int newTownsPerDay = DefaultNewTownsPerDay);

// What the review says once nothing is left to ask now: that all is reviewed,
// and when the next towns come, such as "Na dziś wszystko powtórzone. Do
// powtórki jutro: 5 miast, w tym tygodniu: 12 miast." soonestTime is the
// local time of the soonest learning step still to come today ("14:35").
std::string reviewEndNote(const ComingReviews &coming, std::string_view soonestTime);

} // namespace grodomat::record
