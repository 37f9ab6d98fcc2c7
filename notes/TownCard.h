// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "City.h"
#include "JudgedAnswer.h"
#include "TownNotes.h"

#include <optional>
#include <string>
#include <vector>

namespace grodomat {

// What the pupil got wrong about a feature, if anything.
enum class FeatureMistake {
    None,
    Missed,  // the town has it and it was not ticked
    NotHere, // it was ticked and the list does not have it in this town
};

struct CardFeature
{
    int number = 0; // 1..26
    FeatureMistake mistake = FeatureMistake::None;
    // Why the town has it; missing for a feature the notes do not know, and
    // for one the town does not have.
    std::optional<FeatureNote> note;

    bool operator==(const CardFeature &) const = default;
};

// A town's card: who it is, the line on it, and its features with their notes,
// the pupil's mistakes first.
struct TownCard
{
    std::string town; // UTF-8, as the list spells it
    std::string voivodeship;
    // Whether the notes know the town; a teacher's own town they do not.
    bool known = false;
    std::string description;
    std::vector<CardFeature> features;

    bool operator==(const TownCard &) const = default;
};

// The card after an answer: the features answered wrongly first, in the order of
// their numbers, then the town's other features.
TownCard cardAfterAnswer(const TownNotes &notes, const JudgedAnswer &judged);

// The card of a city as the list has it: every ticked feature in number order.
TownCard cardOfCity(const TownNotes &notes, const TCity &city);

} // namespace grodomat
