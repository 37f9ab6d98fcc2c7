// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExerciseEntry.h"

#include "CityTable.h"

#include <algorithm>
#include <cmath>

namespace grodomat::record {
namespace {

// Half the Earth's circumference, rounded up: no two places lie farther apart.
constexpr double LongestDistanceKm = 20038;

// Turns a measured distance into the whole km an entry keeps; no distance stays none.
std::optional<int> wholeKm(std::optional<double> km)
{
    // NaN would pass through std::clamp unchanged, and std::lround has no defined result for it,
    // so it counts as no distance.
    if (!km || std::isnan(*km))
        return std::nullopt;
    // Clamping before rounding keeps the result within int: -3 gives 0, 12.5 gives 13 and infinity
    // gives 20038.
    return int(std::lround(std::clamp(*km, 0.0, LongestDistanceKm)));
}

// Copies the names in the order given, repeated ones included.
std::vector<std::string> namesOf(std::span<const TCity> towns)
{
    std::vector<std::string> names;
    names.reserve(towns.size());
    for (const TCity &town : towns)
        names.push_back(textOf(town.Name));
    return names;
}

} // namespace

// The verdict is taken over from the answer as judged by the caller; the two voivodeships are not
// compared here.
AnswerEntry entryForPlace(const std::string &list, const TCity &town, const PlaceAnswer &answer,
                          LocalTime when)
{
    AnswerEntry entry;
    entry.when = when;
    entry.kind = AnswerKind::PlaceTown;
    entry.list = list;
    entry.city = textOf(town.Name);
    entry.voivodeship = textOf(town.Voivodeship);
    entry.answeredVoivodeship = answer.chosenVoivodeship;
    entry.correct = answer.correct;
    entry.distanceKm = wholeKm(answer.distanceKm);
    return entry;
}

// Here the verdict is worked out from the two lists, so the caller must pass every missed and
// every added town.
AnswerEntry entryForTowns(const std::string &list, int feature, std::span<const TCity> missed,
                          std::span<const TCity> added, LocalTime when)
{
    AnswerEntry entry;
    entry.when = when;
    entry.kind = AnswerKind::MarkTowns;
    entry.list = list;
    entry.askedFeature = feature;
    entry.missedTowns = namesOf(missed);
    entry.addedTowns = namesOf(added);
    entry.correct = missed.empty() && added.empty();
    return entry;
}

} // namespace grodomat::record
