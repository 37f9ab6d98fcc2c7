// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordSummary.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <unordered_set>

namespace grodomat::record {
namespace {

// Adds up the cities given, in their order, into statistics.
class StatisticsBuilder
{
public:
    explicit StatisticsBuilder(std::int64_t today) : today(today)
    {
        for (int feature = 1; feature <= FeatureCount; ++feature)
            features[std::size_t(feature - 1)].feature = feature;
    }

    void addCity(const std::string &name, const CitySummary *city)
    {
        CityProgress progress{name, {}, {}};
        if (city) {
            progress.tally = city->total();
            progress.lastAnswered = city->lastAnswered;
            addAnswers(*city);
            for (const auto &[voivodeships, count] : city->confusions)
                confusions.push_back({name, voivodeships.first, voivodeships.second, count});
        }
        statistics.cities.push_back(std::move(progress));
    }

    RecordStatistics finish()
    {
        statistics.practiceDays = int(days.size());
        std::stable_sort(statistics.cities.begin(), statistics.cities.end(), weakerThan);
        for (const auto &mistakes : features)
            if (mistakes.total() > 0)
                statistics.features.push_back(mistakes);
        std::stable_sort(statistics.features.begin(), statistics.features.end(),
                         [](const auto &a, const auto &b) { return a.total() > b.total(); });
        std::stable_sort(confusions.begin(), confusions.end(), [](const auto &a, const auto &b) {
            return std::tie(b.count, a.city, a.chosen) < std::tie(a.count, b.city, b.chosen);
        });
        statistics.confusions = std::move(confusions);
        return std::move(statistics);
    }

private:
    void addAnswers(const CitySummary &city)
    {
        for (const auto &[day, tally] : city.days) {
            add(statistics.overall, tally);
            days.insert(day);
            const std::int64_t age = today - day;
            if (age >= 0 && age < RecentDays)
                add(statistics.recent, tally);
            if (age >= 0 && age < ChartDays)
                add(statistics.lastDays[std::size_t(ChartDays - 1 - age)], tally);
        }
        for (std::size_t n = 0; n < features.size(); ++n) {
            features[n].missed += city.features[n].missed;
            features[n].wronglyTicked += city.features[n].wronglyTicked;
        }
    }

    static void add(Tally &sum, const Tally &more)
    {
        sum.answers += more.answers;
        sum.right += more.right;
    }

    std::int64_t today;
    RecordStatistics statistics;
    std::unordered_set<std::int64_t> days;
    std::array<FeatureMistakes, FeatureCount> features{};
    std::vector<VoivodeshipConfusion> confusions;
};

} // namespace

Tally CitySummary::total() const
{
    Tally sum;
    for (const auto &[day, tally] : days) {
        sum.answers += tally.answers;
        sum.right += tally.right;
    }
    return sum;
}

RecordSummary::RecordSummary(std::span<const AnswerEntry> entries)
{
    for (const auto &entry : entries)
        add(entry);
}

void RecordSummary::add(const AnswerEntry &entry)
{
    CitySummary &city = byCity[entry.city];
    city.days[entry.when.day()].count(entry.correct);
    if (!city.lastAnswered || city.lastAnswered->utcSeconds <= entry.when.utcSeconds)
        city.lastAnswered = entry.when;
    for (const int feature : entry.missedFeatures)
        ++city.features[std::size_t(feature - 1)].missed;
    for (const int feature : entry.wrongFeatures)
        ++city.features[std::size_t(feature - 1)].wronglyTicked;
    if (entry.answeredVoivodeship != entry.voivodeship)
        ++city.confusions[{entry.answeredVoivodeship, entry.voivodeship}];
}

CityProgress RecordSummary::progressOf(const std::string &city) const
{
    const auto found = byCity.find(city);
    if (found == byCity.end())
        return {city, {}, {}};
    return {city, found->second.total(), found->second.lastAnswered};
}

RecordStatistics allAnswers(const RecordSummary &summary, std::int64_t today)
{
    // By name first, so that equal cities keep one order whatever the hashing.
    std::set<std::string> names;
    for (const auto &[name, city] : summary.cities())
        names.insert(name);
    StatisticsBuilder builder(today);
    for (const auto &name : names)
        builder.addCity(name, &summary.cities().at(name));
    return builder.finish();
}

RecordStatistics listAnswers(const RecordSummary &summary, std::span<const std::string> cityNames,
                             std::int64_t today)
{
    StatisticsBuilder builder(today);
    std::unordered_set<std::string> seen;
    for (const auto &name : cityNames) {
        if (!seen.insert(name).second)
            continue;
        const auto found = summary.cities().find(name);
        builder.addCity(name, found == summary.cities().end() ? nullptr : &found->second);
    }
    return builder.finish();
}

} // namespace grodomat::record
