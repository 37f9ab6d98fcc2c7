// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AnswerEntry.h"

#include <optional>
#include <span>
#include <string>

// The entries of the map exercises' answers, for the learning record. The
// exercises' window builds one for each judged answer and queues it with
// AnswerRecorder::add, as the main window does the lesson's: it is written,
// told to „Postępy” and exported like any other answer. The daily review's
// schedule passes these answers over: the exercises never move a town's review.
namespace grodomat::record {

// A "Gdzie leży?" answer: where the pupil put the town asked.
struct PlaceAnswer
{
    // The voivodeship clicked or chosen by keyboard, as the list writes
    // voivodeships; empty for a click outside Poland.
    std::string chosenVoivodeship;
    bool correct = false;
    // From the click to the town on the ground, in km; none when the
    // voivodeship was chosen by keyboard. Kept in whole km, rounded.
    std::optional<double> distanceKm;
};

// The entry for a "Gdzie leży?" answer about town, of the list named (the
// city file's name, without its folder).
AnswerEntry entryForPlace(const std::string &list, const TCity &town, const PlaceAnswer &answer,
                          LocalTime when);

// The entry for a "Które miasta?" answer about feature (1..FeatureCount):
// missed are the towns that have it and were left unmarked, added the towns
// marked that have it not, each in the order given. Right when both are empty.
AnswerEntry entryForTowns(const std::string &list, int feature, std::span<const TCity> missed,
                          std::span<const TCity> added, LocalTime when);

} // namespace grodomat::record
