// SPDX-License-Identifier: GPL-3.0-or-later
#include "ListReview.h"

#include "PolishCount.h"

#include <map>

namespace grodomat::record {
namespace {

// Translates between a city list, which numbers its cities from 1, and the review schedule, which
// knows a town only by its name and voivodeship. The list is turned into towns, the schedule picks
// those to ask, and a map leads each one back to a city number. The rest puts the counts of coming
// reviews into Polish sentences for the end of a review.
std::string townsText(int count)
{
    return polishCount(count, "miasto", "miasta", "miast");
}

// "Do powtórki jutro: 5 miast, w tym tygodniu: 12 miast.", each part only
// when it counts a town; empty when neither does.
std::string laterDaysText(const ComingReviews &coming)
{
    std::string parts;
    if (coming.tomorrow > 0)
        parts = "jutro: " + townsText(coming.tomorrow);
    if (coming.thisWeek > 0)
        parts += (parts.empty() ? "" : ", ") + std::string("w tym tygodniu: ") +
                 townsText(coming.thisWeek);
    return parts.empty() ? parts : "Do powtórki " + parts + ".";
}

} // namespace

std::vector<Town> townsOf(const CityTable &list)
{
    std::vector<Town> towns;
    towns.reserve(std::size_t(list.CityCount()));
    // City n lands at index n - 1, which reviewOrder relies on when it maps towns back to numbers.
    for (int n = 1; n <= list.CityCount(); ++n)
        towns.emplace_back(list.cityName(n), list.cityVoivodeship(n));
    return towns;
}

ReviewOrder reviewOrder(const ReviewSchedule &schedule, const CityTable &list, fsrs::Moment now,
                        int newTownsPerDay)
{
    const std::vector<Town> towns = townsOf(list);
    std::map<Town, int> firstCity;
    // Going backwards lets the lowest number win: for a town that is both city 3 and city 8, 8 is
    // stored first and then overwritten by 3.
    for (int n = int(towns.size()); n >= 1; --n)
        firstCity[towns[std::size_t(n - 1)]] = n;
    const TownsToAsk ask = schedule.townsToAsk(towns, now, newTownsPerDay);
    ReviewOrder order;
    order.dueCount = ask.dueCount;
    order.cities.reserve(ask.towns.size());
    // Keeps the schedule's order. at() would throw for a town that is not in the list, where []
    // would quietly give city 0.
    for (const Town &town : ask.towns)
        order.cities.push_back(firstCity.at(town));
    return order;
}

std::string reviewEndNote(const ComingReviews &coming, std::string_view soonestTime)
{
    const std::string later = laterDaysText(coming);
    // soonestTime is used only in this branch, so it matters only when laterToday is above 0.
    if (coming.laterToday > 0) {
        // One town gets its own time, "(o 14:35)"; for several the time is that of the nearest,
        // "(najbliższe o 14:35)".
        const std::string when = coming.laterToday == 1 ? " (o " : " (najbliższe o ";
        return "Na razie wszystko powtórzone. Jeszcze dziś: " + townsText(coming.laterToday) +
               when + std::string(soonestTime) + ")." + (later.empty() ? "" : " " + later);
    }
    return "Na dziś wszystko powtórzone. " + (later.empty() ? "Nic nie czeka na powtórkę." : later);
}

} // namespace grodomat::record
