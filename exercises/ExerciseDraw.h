// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace grodomat {

// What an exercise asks next: the questions 0..count-1 in rounds, each asked
// once in a round in a shuffled order, then a new round. Seeded, so that the
// same seed draws the same questions.
class ExerciseDraw
{
public:
    explicit ExerciseDraw(std::uint32_t seed);

    // The next question of 0..count-1; count > 0. A count other than the last
    // one starts a new round. A new round never starts with the question just
    // asked, unless it is the only one.
    int next(int count);

private:
    std::mt19937 generator;
    std::vector<int> round; // what the round has left, the next at the back
    int roundCount = 0;
    int last = -1;
};

} // namespace grodomat
