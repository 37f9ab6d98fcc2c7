// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExerciseDraw.h"

#include <numeric>
#include <utility>

namespace grodomat {

ExerciseDraw::ExerciseDraw(std::uint32_t seed) : generator(seed) {}

int ExerciseDraw::next(int count)
{
    if (count != roundCount || round.empty()) {
        round.resize(std::size_t(count));
        std::iota(round.begin(), round.end(), 0);
        // A shuffle of its own: std::shuffle differs between standard
        // libraries, and a seed must draw the same questions on every system.
        for (std::size_t i = round.size(); i > 1; --i)
            std::swap(round[i - 1], round[generator() % i]);
        if (round.size() > 1 && round.back() == last)
            std::swap(round.back(), round.front());
        roundCount = count;
    }
    last = round.back();
    round.pop_back();
    return last;
}

} // namespace grodomat
