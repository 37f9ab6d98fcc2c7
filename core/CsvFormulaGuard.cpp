// SPDX-License-Identifier: GPL-3.0-or-later
#include "CsvFormulaGuard.h"

#include "CsvText.h"

namespace grodomat::csv {
namespace {

// Adds an apostrophe to texts a spreadsheet would run as formulas and takes it off on reading,
// both directions asking looksLikeFormula so that they agree on which texts carry it.
constexpr char Apostrophe = '\'';
constexpr std::string_view FormulaStarts = "=+-@\t\r";

std::string_view withoutLeadingApostrophes(std::string_view text)
{
    const auto first = text.find_first_not_of(Apostrophe);
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

} // namespace

bool looksLikeFormula(std::string_view text)
{
    const auto rest = withoutLeadingApostrophes(text);
    return !rest.empty() && FormulaStarts.find(rest.front()) != std::string_view::npos;
}

std::string formatTextField(std::string_view text)
{
    if (!looksLikeFormula(text))
        return formatField(text);
    return formatQuotedField(std::string(1, Apostrophe) + std::string(text));
}

std::string_view textOfTextField(std::string_view field)
{
    // Only one apostrophe goes: '=1 is written as ''=1 and read back as '=1, while 'abc keeps its
    // own.
    if (field.starts_with(Apostrophe) && looksLikeFormula(field))
        field.remove_prefix(1);
    return field;
}

} // namespace grodomat::csv
