// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "RecordStatistics.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace grodomat::record {

// A city's answers by day (LocalTime::day()), a tally a day. Answers come in
// time order nearly always: a day after the last goes at the end of a plain
// list, which costs a few bytes a day, and a day before it, as after the clock
// was put back, into a tree beside it, so that no order costs more than that.
class DayTallies
{
public:
    void count(std::int64_t day, bool correct);
    // Each day's tally, the days ascending: visit(day, tally).
    template <class Visit> void forEach(Visit visit) const;
    std::size_t size() const { return inOrder.size() + earlier.size(); }

private:
    std::vector<std::pair<std::int64_t, Tally>> inOrder; // each after the one before
    std::map<std::int64_t, Tally> earlier; // each before the last of inOrder when it came
};

template <class Visit> void DayTallies::forEach(Visit visit) const
{
    auto later = inOrder.begin();
    for (const auto &[day, tally] : earlier) {
        for (; later != inOrder.end() && later->first < day; ++later)
            visit(later->first, later->second);
        visit(day, tally);
    }
    for (; later != inOrder.end(); ++later)
        visit(later->first, later->second);
}

// Compares (chosen, right) pairs of voivodeships with pairs of views of them,
// so that a confusion is found without copying its names.
struct ConfusionOrder
{
    using is_transparent = void;
    template <class A, class B> bool operator()(const A &a, const B &b) const
    {
        return std::pair<std::string_view, std::string_view>(a.first, a.second) <
               std::pair<std::string_view, std::string_view>(b.first, b.second);
    }
};

// What the record holds about one city, in brief: its answers by day and its
// mistakes, never the lines themselves.
struct CitySummary
{
    DayTallies days;
    std::optional<LocalTime> lastAnswered;
    std::array<FeatureMistakes, FeatureCount> features{}; // feature n at n - 1
    // (chosen, right) voivodeship and how often.
    std::map<std::pair<std::string, std::string>, int, ConfusionOrder> confusions;
    Tally allDays; // the days added up, kept as they are added
    KindTallies kinds;

    Tally total() const { return allDays; }
};

// Finds a city by a view of its name, without copying it.
struct CityNameHash
{
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const
    {
        return std::hash<std::string_view>()(name);
    }
};
using CitySummaries = std::unordered_map<std::string, CitySummary, CityNameHash, std::equal_to<>>;

// The record in brief, per city and per day: read once, then each new answer is
// added to it, so that figures are counted again without reading the record,
// however many answers it holds.
class RecordSummary
{
public:
    RecordSummary() = default;
    explicit RecordSummary(std::span<const AnswerEntry> entries);

    void add(const AnswerEntry &entry);
    void add(const AnswerView &entry);
    const CitySummaries &cities() const { return byCity; }
    // Every city's answers by day, added up as they come: the day figures of the
    // whole record are counted from these, never from each city again.
    const std::map<std::int64_t, Tally> &days() const { return everyDay; }
    // Every answer by its kind, added up as they come.
    const KindTallies &kinds() const { return everyKind; }
    // The city's progress; never asked when the record holds nothing of it.
    CityFigures figuresOf(const std::string &city) const;

private:
    CitySummary &cityNamed(std::string_view name);

    CitySummaries byCity;
    std::map<std::int64_t, Tally> everyDay;
    KindTallies everyKind;
};

// What listAnswers counts: everything, or all but the figures by day (recent,
// lastDays and answeredDays stay 0), which a long record makes the slowest.
enum class ListFigures { Everything, WithoutDays };
inline constexpr std::size_t AllConfusions = std::numeric_limits<std::size_t>::max();

// Every answer of the record; its cities are every city answered, weakest first.
RecordStatistics allAnswers(const RecordSummary &summary, std::int64_t today);
// Of allAnswers only the figures in all, by kind and by day (overall, kinds,
// recent, lastDays, answeredDays), counted without the cities, however many.
RecordStatistics dayFigures(const RecordSummary &summary, std::int64_t today);
// The answers about the list's cities, matched by name; its cities are the
// list's, weakest first, the never asked last. today is a LocalTime::day().
// Only the confusionLimit most frequent confusions are kept.
RecordStatistics listAnswers(const RecordSummary &summary, std::span<const std::string> cityNames,
                             std::int64_t today, ListFigures figures = ListFigures::Everything,
                             std::size_t confusionLimit = AllConfusions);

} // namespace grodomat::record
