// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AnswerEntry.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace grodomat::record {

inline constexpr std::array<std::string_view, 8> RecordCsvHeader = {
    "Data",      "Lista", "Miasto",          "Województwo",
    "Odpowiedź", "Wynik", "Pominięte cechy", "Błędnie zaznaczone cechy",
};

// The entries for a spreadsheet, as the city list's CSV is written: a
// byte-order mark, the Polish header, then one row per answer, oldest first;
// features by their captions, separated by commas. A text that a spreadsheet
// would run as a formula is written as text (CsvFormulaGuard.h).
std::string formatRecordCsv(std::span<const AnswerEntry> entries);

} // namespace grodomat::record
