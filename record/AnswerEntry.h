// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AnswerKind.h"
#include "City.h"
#include "LessonView.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace grodomat::record {

// A moment as the pupil's clock showed it: seconds since 1970 in UTC and the
// local offset then, so that answers fall on the day the pupil saw.
struct LocalTime
{
    std::int64_t utcSeconds = 0;
    int offsetMinutes = 0;

    // Days since 1970-01-01 in the local calendar.
    std::int64_t day() const;
    // "2025-12-15 22:31", local.
    std::string text() const;
    friend bool operator==(const LocalTime &, const LocalTime &) = default;
};

// One judged answer, as the record keeps it. Texts are UTF-8; features are
// numbered 1..FeatureCount. A "Gdzie leży?" answer is about its city, with
// the voivodeship clicked as the one answered and no features; a "Które
// miasta?" answer is about a feature, with no city.
struct AnswerEntry
{
    LocalTime when;
    std::string list; // the city file's name, without its folder
    std::string city;
    std::string voivodeship; // as the list stores it
    std::string answeredVoivodeship;
    bool correct = false;
    std::vector<int> missedFeatures; // present, but left unticked
    std::vector<int> wrongFeatures;  // ticked, but absent
    AnswerKind kind = AnswerKind::Lesson;
    // "Gdzie leży?": whole km from the click to the city; none by keyboard.
    std::optional<int> distanceKm = {};
    // "Które miasta?": the feature asked, the towns that have it left
    // unmarked and the towns marked that have it not; never empty names.
    int askedFeature = 0;
    std::vector<std::string> missedTowns = {};
    std::vector<std::string> addedTowns = {};

    friend bool operator==(const AnswerEntry &, const AnswerEntry &) = default;
};

// "2025-12-15": the date of a day as LocalTime::day() counts it.
std::string dayText(std::int64_t day);

// Features as bits: feature n at bit n - 1.
using FeatureBits = std::uint32_t;
static_assert(FeatureCount <= 32);

// One judged answer whose texts lie elsewhere, as in the record's line it is
// read from: what reading in brief looks at, without a copy of any text.
struct AnswerView
{
    LocalTime when;
    std::string_view list;
    std::string_view city;
    std::string_view voivodeship;
    std::string_view answeredVoivodeship;
    bool correct = false;
    FeatureBits missedFeatures = 0;
    FeatureBits wrongFeatures = 0;
    AnswerKind kind = AnswerKind::Lesson;
    std::optional<int> distanceKm = {};
    int askedFeature = 0;
    std::span<const std::string> missedTowns = {};
    std::span<const std::string> addedTowns = {};
};

// The entry's fields in place; valid while the entry lives unchanged.
AnswerView viewOf(const AnswerEntry &entry);
// The viewed answer with texts of its own.
AnswerEntry entryOf(const AnswerView &view);

// The entry for an answer about city that the lesson judged as verdict, given
// in the lesson or in the review as kind says.
AnswerEntry entryFor(const std::string &list, const TCity &city, const Answer &answer,
                     const Verdict &verdict, LocalTime when, AnswerKind kind = AnswerKind::Lesson);

} // namespace grodomat::record
