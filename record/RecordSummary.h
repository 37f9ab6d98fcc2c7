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
#include <unordered_map>
#include <utility>

namespace grodomat::record {

// What the record holds about one city, in brief: its answers by day and its
// mistakes, never the lines themselves.
struct CitySummary
{
    std::map<std::int64_t, Tally> days; // by LocalTime::day()
    std::optional<LocalTime> lastAnswered;
    std::array<FeatureMistakes, FeatureCount> features{}; // feature n at n - 1
    // (chosen, right) voivodeship and how often.
    std::map<std::pair<std::string, std::string>, int> confusions;
    Tally allDays; // the days added up, kept as they are added

    Tally total() const { return allDays; }
};

// The record in brief, per city and per day: read once, then each new answer is
// added to it, so that figures are counted again without reading the record,
// however many answers it holds.
class RecordSummary
{
public:
    RecordSummary() = default;
    explicit RecordSummary(std::span<const AnswerEntry> entries);

    void add(const AnswerEntry &entry);
    const std::unordered_map<std::string, CitySummary> &cities() const { return byCity; }
    // Every city's answers by day, added up as they come: the day figures of the
    // whole record are counted from these, never from each city again.
    const std::map<std::int64_t, Tally> &days() const { return everyDay; }
    // The city's progress; never asked when the record holds nothing of it.
    CityProgress progressOf(const std::string &city) const;

private:
    std::unordered_map<std::string, CitySummary> byCity;
    std::map<std::int64_t, Tally> everyDay;
};

// What listAnswers counts: everything, or all but the figures by day (recent,
// lastDays and practiceDays stay 0), which a long record makes the slowest.
enum class ListFigures { Everything, WithoutDays };
inline constexpr std::size_t AllConfusions = std::numeric_limits<std::size_t>::max();

// Every answer of the record; its cities are every city answered, weakest first.
RecordStatistics allAnswers(const RecordSummary &summary, std::int64_t today);
// Of allAnswers only the figures in all and by day (overall, recent, lastDays,
// practiceDays), counted from the days alone, however many cities.
RecordStatistics dayFigures(const RecordSummary &summary, std::int64_t today);
// The answers about the list's cities, matched by name; its cities are the
// list's, weakest first, the never asked last. today is a LocalTime::day().
// Only the confusionLimit most frequent confusions are kept.
RecordStatistics listAnswers(const RecordSummary &summary, std::span<const std::string> cityNames,
                             std::int64_t today, ListFigures figures = ListFigures::Everything,
                             std::size_t confusionLimit = AllConfusions);

} // namespace grodomat::record
