// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AnswerEntry.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace grodomat::record {

// A new column goes at the end, so that a teacher's formulas keep their columns.
inline constexpr std::array<std::string_view, 14> RecordCsvHeader = {
    "Data",
    "Lista",
    "Miasto",
    "Województwo",
    "Odpowiedź",
    "Wynik",
    "Pominięte cechy",
    "Błędnie zaznaczone cechy",
    "Rodzaj",
    "Następna powtórka",
    "Odległość (km)",
    "Szukana cecha",
    "Pominięte miasta",
    "Błędnie zaznaczone miasta",
};

// The pupil's name, after every other column, written only when the pupil has
// given one: an export without a name is the same as before there was one.
inline constexpr std::string_view RecordCsvPupilColumn = "Uczeń";

// The entries for a spreadsheet, as the city list's CSV is written: a
// byte-order mark, the Polish header, then one row per answer, oldest first;
// features by their captions, separated by commas; where the answer was
// given, "test", "powtórka", "gdzie leży" or "które miasta"; and the day the
// town (the city in its voivodeship) was due in the daily review after it,
// the entries replayed into the review's schedule in their order
// ("2025-12-15"). The map exercises' own fields come last: a "Gdzie leży?"
// answer's distance in whole km (the voivodeship clicked is its answer), a
// "Które miasta?" answer's feature by its caption and its towns missed and
// marked wrongly, separated by commas. A text that a spreadsheet would run as
// a formula is written as text (CsvFormulaGuard.h). A pupil's name, when not
// empty, is written on every row in a last column of its own, so that the
// teacher can merge the exports of a class.
std::string formatRecordCsv(std::span<const AnswerEntry> entries, std::string_view pupil = {});

} // namespace grodomat::record
