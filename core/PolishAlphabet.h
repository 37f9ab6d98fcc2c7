// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace grodomat {

// Whether one UTF-8 name comes before the other in the Polish alphabet
// (a ą b c ć d e ę f ... ś t u ... z ź ż), letter case aside; a space or a
// hyphen comes before every letter, so "Biała Podlaska" comes before
// "Białaczów".
bool alphabeticallyBefore(std::string_view first, std::string_view second);

} // namespace grodomat
