// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>

namespace grodomat::record {

// Where an answer was given: in the lesson of the "Test" page, in the daily
// review „Powtórka”, or in a map exercise: "Gdzie leży?" (a town placed on the
// map) or "Które miasta?" (the towns of a feature marked). A new kind goes at
// the end of both lists. The kinds' texts
// (the word in the record's line, in the spreadsheet, in „Postępy”) are each a
// switch over the kinds, so that the compiler names one forgotten.
enum class AnswerKind { Lesson, Review, PlaceTown, MarkTowns };

inline constexpr std::array AnswerKinds = {AnswerKind::Lesson, AnswerKind::Review,
                                           AnswerKind::PlaceTown, AnswerKind::MarkTowns};
inline constexpr std::size_t AnswerKindCount = AnswerKinds.size();

// The kind's place in a table of the kinds, in the order of AnswerKinds.
constexpr std::size_t indexOf(AnswerKind kind)
{
    return std::size_t(kind);
}
// The map exercises' kinds: answers the daily review's schedule passes over.
constexpr bool isExercise(AnswerKind kind)
{
    return kind == AnswerKind::PlaceTown || kind == AnswerKind::MarkTowns;
}
// The list holds each kind once, in its order.
static_assert([] {
    for (std::size_t n = 0; n < AnswerKindCount; ++n)
        if (indexOf(AnswerKinds[n]) != n)
            return false;
    return true;
}());

} // namespace grodomat::record
