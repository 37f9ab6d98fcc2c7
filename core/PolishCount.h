// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace grodomat {

// A number with its noun in the Polish form the number takes: for "miasto",
// "miasta", "miast" gives "1 miasto", "3 miasta", "12 miast", "22 miasta".
std::string polishCount(long count, std::string_view one, std::string_view few,
                        std::string_view many);

} // namespace grodomat
