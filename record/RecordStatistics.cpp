// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordStatistics.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

namespace grodomat::record {
namespace {

// Weakest first: lowest share right (compared without rounding), then most
// wrong answers, then list order; never asked last.
bool weaker(const CityProgress &a, const CityProgress &b)
{
    // Exactly one of them was asked; a goes first when that one is a.
    if (a.neverAsked() != b.neverAsked())
        return b.neverAsked();
    // Two never asked cities count as equal, so the stable sort leaves them in list order.
    if (a.neverAsked())
        return false;
    // Cross-multiplied, as both have answers here: 2 of 3 against 3 of 5 compares 2 * 5 = 10 with
    // 3 * 3 = 9, so the second is weaker.
    const long long left = (long long)a.tally.right * b.tally.answers;
    const long long right = (long long)b.tally.right * a.tally.answers;
    if (left != right)
        return left < right;
    return a.tally.wrong() > b.tally.wrong();
}

std::vector<FeatureMistakes> featureMistakes(const std::array<FeatureMistakes, FeatureCount> &all)
{
    std::vector<FeatureMistakes> found;
    for (const auto &mistakes : all)
        if (mistakes.total() > 0)
            found.push_back(mistakes);
    // Stable, so features with equally many mistakes keep the order of their numbers.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto &a, const auto &b) { return a.total() > b.total(); });
    return found;
}

} // namespace

std::optional<int> Tally::percentRight() const
{
    if (answers == 0)
        return std::nullopt;
    // Rounds halves up in whole numbers: 2 of 3 gives (400 + 3) / 6 = 67, and 1 of 8 gives (200 +
    // 8) / 16 = 13.
    return int((200LL * right + answers) / (2LL * answers));
}

void Tally::count(bool correct)
{
    ++answers;
    right += correct ? 1 : 0;
}

// Tallies in one pass over the entries and sorts afterwards. The order matters: cityOf holds
// positions in the unsorted list of cities, which sorting makes useless.
RecordStatistics computeStatistics(std::span<const AnswerEntry> entries,
                                   std::span<const std::string> cityNames, std::int64_t today)
{
    RecordStatistics statistics;
    std::unordered_map<std::string, std::size_t> cityOf;
    for (const auto &name : cityNames) {
        // A repeated name finds its place taken and adds no second city.
        if (cityOf.try_emplace(name, statistics.cities.size()).second)
            statistics.cities.push_back({name, {}, {}});
    }
    std::unordered_set<std::int64_t> days;
    std::array<FeatureMistakes, FeatureCount> features{};
    for (int feature = 1; feature <= FeatureCount; ++feature)
        features[std::size_t(feature - 1)].feature = feature;
    // Ordered by its key, so confusions of equal count always come out in the same order.
    std::map<std::tuple<std::string, std::string, std::string>, int> confusions;

    for (const auto &entry : entries) {
        const auto found = cityOf.find(entry.city);
        // An answer about a city outside the list counts nowhere, not even as a practice day.
        if (found == cityOf.end())
            continue;
        CityProgress &city = statistics.cities[found->second];
        city.tally.count(entry.correct);
        // Entries need not come in order of time; of two in the same second the later one in the
        // record wins.
        if (!city.lastAnswered || city.lastAnswered->utcSeconds <= entry.when.utcSeconds)
            city.lastAnswered = entry.when;
        statistics.overall.count(entry.correct);
        const std::int64_t day = entry.when.day();
        days.insert(day);
        // Whole days back from today. A day after today gives a negative age: it stays out of both
        // windows below but is in the overall tally.
        const std::int64_t age = today - day;
        if (age >= 0 && age < RecentDays)
            statistics.recent.count(entry.correct);
        // Age 0 goes to the last place, 29, and age 29 to place 0.
        if (age >= 0 && age < ChartDays)
            statistics.lastDays[std::size_t(ChartDays - 1 - age)].count(entry.correct);
        // The numbers index the array directly, so they must lie in 1..FeatureCount, as
        // parseRecordLine() ensures for what it reads.
        for (const int feature : entry.missedFeatures)
            ++features[std::size_t(feature - 1)].missed;
        for (const int feature : entry.wrongFeatures)
            ++features[std::size_t(feature - 1)].wronglyTicked;
        if (entry.answeredVoivodeship != entry.voivodeship)
            ++confusions[{entry.city, entry.answeredVoivodeship, entry.voivodeship}];
    }

    statistics.practiceDays = int(days.size());
    std::stable_sort(statistics.cities.begin(), statistics.cities.end(), weaker);
    statistics.features = featureMistakes(features);
    for (const auto &[key, count] : confusions)
        statistics.confusions.push_back(
            {std::get<0>(key), std::get<1>(key), std::get<2>(key), count});
    std::stable_sort(statistics.confusions.begin(), statistics.confusions.end(),
                     [](const auto &a, const auto &b) { return a.count > b.count; });
    return statistics;
}

std::string confusionText(const VoivodeshipConfusion &confusion)
{
    const std::string count = " (" + std::to_string(confusion.count) + "×)";
    if (confusion.chosen.empty())
        return confusion.city + ": nie wybrano województwa, właściwe: " + confusion.right + count;
    return confusion.city + ": wybrano " + confusion.chosen + " zamiast " + confusion.right + count;
}

} // namespace grodomat::record
