// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace grodomat {

// Which towns of a list a worksheet holds: every one, or howMany of them drawn
// with a seed, which the sheet prints so that the same sheet can be made again.
struct TownChoice
{
    std::optional<int> howMany; // none: every town
    std::uint32_t seed = 0;

    bool drawn() const { return howMany.has_value(); }
};

// The cities of 1..count a sheet holds, in the order it numbers them: every
// one in the list's order, or min(howMany, count) drawn by the seed in the
// order they were drawn. The same seed and count draw the same towns on every
// system; howMany is at least 1.
std::vector<int> chooseTowns(int count, const TownChoice &choice);

} // namespace grodomat
