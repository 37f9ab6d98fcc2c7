// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AnswerEntry.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace grodomat::record {

inline constexpr int ChartDays = 30;
inline constexpr int RecentDays = 7;

struct Tally
{
    int answers = 0;
    int right = 0;
    int wrong() const { return answers - right; }
    // Percent right, rounded; nothing without answers.
    std::optional<int> percentRight() const;
    void count(bool correct);
    friend bool operator==(const Tally &, const Tally &) = default;
};

// Answers counted apart by their kind: in the lesson, in the review, in each
// map exercise.
class KindTallies
{
public:
    const Tally &of(AnswerKind kind) const { return tallies[indexOf(kind)]; }
    void count(AnswerKind kind, bool correct) { tallies[indexOf(kind)].count(correct); }
    void add(const KindTallies &more);
    friend bool operator==(const KindTallies &, const KindTallies &) = default;

private:
    std::array<Tally, AnswerKindCount> tallies{};
};

struct CityFigures
{
    std::string name;
    Tally tally;
    std::optional<LocalTime> lastAnswered;
    KindTallies kinds = {}; // tally again, by kind
    bool neverAsked() const { return tally.answers == 0; }
};

struct FeatureMistakes
{
    int feature = 0; // 1..FeatureCount
    int missed = 0;  // present, left unticked
    int wronglyTicked = 0;
    int total() const { return missed + wronglyTicked; }
};

struct VoivodeshipConfusion
{
    std::string city;
    std::string chosen;
    std::string right;
    int count = 0;
};

// What the record tells about a city list, or about every answer.
struct RecordStatistics
{
    Tally overall;
    KindTallies kinds = {}; // overall again, by kind
    Tally recent;           // the last RecentDays days, today included
    int answeredDays = 0;
    std::array<Tally, ChartDays> lastDays{}; // the last one is today
    // The list's cities, weakest first: lowest share right, then most wrong
    // answers; cities never asked come last.
    std::vector<CityFigures> cities;
    // Only features with mistakes, most mistakes first.
    std::vector<FeatureMistakes> features;
    // Most frequent first.
    std::vector<VoivodeshipConfusion> confusions;
};

// Weakest first: lowest share right (compared without rounding), then most
// wrong answers; never asked last.
bool weakerThan(const CityFigures &a, const CityFigures &b);

// The statistics of the entries about the list's cities, matched by name;
// today is a LocalTime::day().
RecordStatistics computeStatistics(std::span<const AnswerEntry> entries,
                                   std::span<const std::string> cityNames, std::int64_t today);

// "Rybnik: wybrano: opolskie, właściwe: śląskie (2×)", or with no voivodeship
// chosen "Płock: nie wybrano województwa, właściwe: mazowieckie (1×)"
std::string confusionText(const VoivodeshipConfusion &confusion);

} // namespace grodomat::record
