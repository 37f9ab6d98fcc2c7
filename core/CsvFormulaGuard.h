// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// Texts from outside the program (a city's name, a list's file name) in the
// cells of a CSV file a spreadsheet opens. A spreadsheet runs a cell that
// begins with "=", "+", "-" or "@" as a formula, and one that begins with a tab
// or a carriage return may be read as one too; such a cell is written as text
// the way a spreadsheet marks typed text, with an apostrophe before it, and in
// quotes. Reading takes that apostrophe off again, so that every text comes
// back exactly as it was written.
namespace grodomat::csv {

// Whether the text, once any apostrophes it begins with are passed over,
// begins as a formula does. Such a text with apostrophes before it gets one
// more, so that reading can tell the added one from the text's own.
bool looksLikeFormula(std::string_view text);

// The cell for a text: one that looks like a formula with an apostrophe
// before it and in quotes, any other as formatField writes it.
std::string formatTextField(std::string_view text);

// The text of a cell read, a part of it: one apostrophe fewer when the rest
// looks like a formula, as formatTextField wrote it. A cell that begins with
// a formula, as a spreadsheet saves one typed after an apostrophe, is read as
// it is.
std::string_view textOfTextField(std::string_view field);

} // namespace grodomat::csv
