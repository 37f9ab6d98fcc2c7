// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordSummary.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <set>
#include <string_view>
#include <tuple>
#include <unordered_set>

namespace grodomat::record {
namespace {

// Adds up the cities given, in their order, into statistics.
class StatisticsBuilder
{
public:
    // countDays: the figures by day are counted from the cities' days.
    StatisticsBuilder(std::int64_t today, bool countDays) : today(today), countDays(countDays)
    {
        // Numbered up front, since finish() copies these entries out and sorting them there loses
        // their place.
        for (int feature = 1; feature <= FeatureCount; ++feature)
            features[std::size_t(feature - 1)].feature = feature;
    }

    // A null city means never asked: it is still listed, with empty figures. Otherwise the builder
    // keeps pointers to name and into the city's confusions, so both must stay alive and unchanged
    // until finish() returns.
    void addCity(const std::string &name, const CitySummary *city)
    {
        CityFigures progress{name, {}, {}, {}};
        if (city) {
            progress.tally = city->total();
            progress.lastAnswered = city->lastAnswered;
            progress.kinds = city->kinds;
            add(statistics.overall, progress.tally);
            statistics.kinds.add(city->kinds);
            if (countDays)
                addDays(city->days);
            addMistakes(*city);
            // Only pointers are gathered here; finish() copies the strings, and only for the
            // confusions it keeps.
            for (const auto &[voivodeships, count] : city->confusions)
                confusions.push_back({&name, &voivodeships, count});
        }
        statistics.cities.push_back(std::move(progress));
    }

    // The figures by day from days added up already, in place of the cities'.
    void setDays(const std::map<std::int64_t, Tally> &everyDay)
    {
        // Cities added after this no longer count their days, which would otherwise come on top of
        // the totals given here.
        countDays = false;
        // Every day with an answer counts, also those too old for the chart.
        statistics.answeredDays = int(everyDay.size());
        // Only the last ChartDays days, the recent ones among them, are counted.
        for (auto day = everyDay.lower_bound(today - (ChartDays - 1));
             day != everyDay.end() && day->first <= today; ++day)
            addDay(day->first, day->second);
        // Keeps finish() from overwriting answeredDays with the size of the set of days, which is
        // empty when no city's days were counted.
        givenDays = true;
    }

    // For a builder given no cities: addCity() adds to the same overall and kinds, so using both
    // would count answers twice.
    void addToOverall(const std::map<std::int64_t, Tally> &days, const KindTallies &kinds)
    {
        for (const auto &[day, tally] : days)
            add(statistics.overall, tally);
        statistics.kinds.add(kinds);
    }

    // To be called once, after everything is added: it moves the statistics out and leaves the
    // builder spent.
    RecordStatistics finish(std::size_t confusionLimit = std::numeric_limits<std::size_t>::max())
    {
        if (!givenDays)
            statistics.answeredDays = int(days.size());
        // Stable, so that cities equal under weakerThan stay in the order they were added.
        std::stable_sort(statistics.cities.begin(), statistics.cities.end(), weakerThan);
        for (const auto &mistakes : features)
            if (mistakes.total() > 0)
                statistics.features.push_back(mistakes);
        std::stable_sort(statistics.features.begin(), statistics.features.end(),
                         [](const auto &a, const auto &b) { return a.total() > b.total(); });
        // Most frequent first, then by city, by the voivodeship chosen and the
        // right one; only the most frequent are named in full.
        const auto mostFrequent =
            confusions.begin() + std::ptrdiff_t(std::min(confusionLimit, confusions.size()));
        // Sorts only the part that is kept and leaves the rest in no set order. The counts are
        // swapped between the two sides so that they go down while the names go up: 5 times comes
        // before 3 times, and of two at 3 the city first by name.
        std::partial_sort(confusions.begin(), mostFrequent, confusions.end(),
                          [](const auto &a, const auto &b) {
                              return std::tie(b.count, *a.city, *a.voivodeships) <
                                     std::tie(a.count, *b.city, *b.voivodeships);
                          });
        statistics.confusions.reserve(std::size_t(mostFrequent - confusions.begin()));
        for (auto confusion = confusions.begin(); confusion != mostFrequent; ++confusion)
            statistics.confusions.push_back({*confusion->city, confusion->voivodeships->first,
                                             confusion->voivodeships->second, confusion->count});
        // A member is not moved by a plain return, which would copy all the lists.
        return std::move(statistics);
    }

private:
    void addDays(const DayTallies &cityDays)
    {
        cityDays.forEach([&](std::int64_t day, const Tally &tally) {
            // A set, because several cities may be answered on one day, which is still one
            // answered day.
            days.insert(day);
            addDay(day, tally);
        });
    }

    void addDay(std::int64_t day, const Tally &tally)
    {
        // Negative for a day after today, which then enters neither figure.
        const std::int64_t age = today - day;
        if (age >= 0 && age < RecentDays)
            add(statistics.recent, tally);
        // Today, at age 0, goes to the last place, 29; age 29 goes to place 0.
        if (age >= 0 && age < ChartDays)
            add(statistics.lastDays[std::size_t(ChartDays - 1 - age)], tally);
    }

    void addMistakes(const CitySummary &city)
    {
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
    bool countDays;
    bool givenDays = false;
    RecordStatistics statistics;
    std::unordered_set<std::int64_t> days;
    std::array<FeatureMistakes, FeatureCount> features{};
    // A confusion found, before the most frequent are named in full.
    struct FoundConfusion
    {
        const std::string *city;
        const std::pair<std::string, std::string> *voivodeships; // (chosen, right)
        int count;
    };
    std::vector<FoundConfusion> confusions;
};

} // namespace

RecordSummary::RecordSummary(std::span<const AnswerEntry> entries)
{
    for (const auto &entry : entries)
        add(entry);
}

void DayTallies::count(std::int64_t day, bool correct)
{
    // A day lives in one of the two containers only, which lets forEach() visit it once. After
    // days 5 and 8, an answer on day 6 goes to the tree, and so does the next one on day 6, since
    // the list only grows past its last day.
    if (inOrder.empty() || inOrder.back().first < day) {
        inOrder.push_back({day, {}});
        inOrder.back().second.count(correct);
        return;
    }
    // Never the end: the last day in the list is not before the one sought, or the branch above
    // would have taken it.
    const auto found =
        std::lower_bound(inOrder.begin(), inOrder.end(), day,
                         [](const auto &kept, std::int64_t wanted) { return kept.first < wanted; });
    if (found->first == day)
        found->second.count(correct);
    else
        earlier[day].count(correct);
}

void RecordSummary::add(const AnswerEntry &entry)
{
    add(viewOf(entry));
}

void RecordSummary::add(const AnswerView &entry)
{
    const std::int64_t day = entry.when.day();
    // The totals by day and by kind are counted before the return below, so an answer that belongs
    // to no city is still in them.
    everyDay[day].count(entry.correct);
    everyKind.count(entry.kind, entry.correct);
    // About a feature over the whole list: no one city's answer.
    if (entry.kind == AnswerKind::MarkTowns)
        return;
    CitySummary &city = cityNamed(entry.city);
    city.days.count(day, entry.correct);
    city.allDays.count(entry.correct);
    city.kinds.count(entry.kind, entry.correct);
    // An answer from before the latest one, as after the clock was put back, does not move this
    // back; of two in the same second the one added later wins.
    if (!city.lastAnswered || city.lastAnswered->utcSeconds <= entry.when.utcSeconds)
        city.lastAnswered = entry.when;
    // Takes the set bits from the lowest up, bit n being feature n + 1; bits & (bits - 1) clears
    // the one just counted. Binary 110 counts at index 1, becomes 100, counts at index 2 and ends
    // at 0.
    for (FeatureBits bits = entry.missedFeatures; bits != 0; bits &= bits - 1)
        ++city.features[std::size_t(std::countr_zero(bits))].missed;
    for (FeatureBits bits = entry.wrongFeatures; bits != 0; bits &= bits - 1)
        ++city.features[std::size_t(std::countr_zero(bits))].wronglyTicked;
    // Where a click fell is no voivodeship chosen for the city: a right click
    // near a border may fall in the next one.
    if (!isExercise(entry.kind) && entry.answeredVoivodeship != entry.voivodeship) {
        const std::pair<std::string_view, std::string_view> key(entry.answeredVoivodeship,
                                                                entry.voivodeship);
        // Looked up by views, so strings are made only the first time a pair is seen.
        auto found = city.confusions.find(key);
        if (found == city.confusions.end())
            found = city.confusions.emplace(std::pair<std::string, std::string>(key), 0).first;
        ++found->second;
    }
}

CitySummary &RecordSummary::cityNamed(std::string_view name)
{
    const auto found = byCity.find(name);
    // The name is copied only for a new city. The reference outlives later insertions, as an
    // unordered_map does not move its elements when it grows.
    return found != byCity.end() ? found->second : byCity[std::string(name)];
}

CityFigures RecordSummary::figuresOf(const std::string &city) const
{
    const auto found = byCity.find(city);
    if (found == byCity.end())
        return {city, {}, {}, {}};
    return {city, found->second.total(), found->second.lastAnswered, found->second.kinds};
}

RecordStatistics allAnswers(const RecordSummary &summary, std::int64_t today)
{
    // By name first, so that equal cities keep one order whatever the hashing.
    std::set<std::string> names;
    for (const auto &[name, city] : summary.cities())
        names.insert(name);
    StatisticsBuilder builder(today, false);
    // The builder points at the strings in names, which therefore has to live until finish() has
    // copied them.
    for (const auto &name : names)
        builder.addCity(name, &summary.cities().at(name));
    builder.setDays(summary.days());
    return builder.finish();
}

RecordStatistics dayFigures(const RecordSummary &summary, std::int64_t today)
{
    StatisticsBuilder builder(today, false);
    builder.setDays(summary.days());
    // No city is added here, so overall and kinds have to come from the record's own totals.
    builder.addToOverall(summary.days(), summary.kinds());
    return builder.finish();
}

RecordStatistics listAnswers(const RecordSummary &summary, std::span<const std::string> cityNames,
                             std::int64_t today, ListFigures figures, std::size_t confusionLimit)
{
    // Without days the builder is given none from elsewhere either, so its day figures stay 0.
    StatisticsBuilder builder(today, figures == ListFigures::Everything);
    std::unordered_set<std::string_view> seen;
    for (const auto &name : cityNames) {
        // A name repeated in the list counts once; a second addCity() would add its answers to the
        // overall figures again.
        if (!seen.insert(name).second)
            continue;
        const auto found = summary.cities().find(name);
        builder.addCity(name, found == summary.cities().end() ? nullptr : &found->second);
    }
    return builder.finish(confusionLimit);
}

} // namespace grodomat::record
