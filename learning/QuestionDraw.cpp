// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuestionDraw.h"

#include <chrono>
#include <random>

namespace grodomat {

std::uint32_t utcMillisecondsOfDay()
{
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<milliseconds>(system_clock::now().time_since_epoch());
    return std::uint32_t(sinceEpoch.count() % duration_cast<milliseconds>(days(1)).count());
}

int RandomDraw::next(int count, const Remaining &remaining)
{
    // The same clock value gives the same sequence of picks.
    std::mt19937 generator(clock());
    std::uniform_int_distribution<int> pick(0, count - 1);
    int city = 0;
    // Redrawing instead of shifting to a neighbour keeps the chance equal among the remaining
    // cities. If none remained, the loop would never end.
    do {
        city = 1 + pick(generator);
    } while (!remaining(city));
    return city;
}

} // namespace grodomat
