// SPDX-License-Identifier: GPL-3.0-or-later
#include "PolishCount.h"

namespace grodomat {

// Picks the noun form from the count's last digits and puts it after the number.
std::string polishCount(long count, std::string_view one, std::string_view few,
                        std::string_view many)
{
    const long lastDigit = count % 10;
    // Keeps 12 to 14 out of few: 112 ends in 2 but leaves 12 here.
    const long lastTwo = count % 100;
    std::string_view noun = many;
    if (count == 1)
        noun = one;
    else if (lastDigit >= 2 && lastDigit <= 4 && (lastTwo < 12 || lastTwo > 14))
        noun = few;
    return std::to_string(count) + " " + std::string(noun);
}

} // namespace grodomat
