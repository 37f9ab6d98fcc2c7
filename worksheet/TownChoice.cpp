// SPDX-License-Identifier: GPL-3.0-or-later
#include "TownChoice.h"

#include <algorithm>
#include <numeric>
#include <random>
#include <utility>

namespace grodomat {

std::vector<int> chooseTowns(int count, const TownChoice &choice)
{
    std::vector<int> cities(std::size_t(std::max(count, 0)));
    std::iota(cities.begin(), cities.end(), 1);
    if (!choice.drawn())
        return cities;
    const std::size_t wanted = std::min(cities.size(), std::size_t(std::max(*choice.howMany, 0)));
    // A partial shuffle of its own from the front: std::shuffle and the
    // standard distributions differ between standard libraries, and a seed
    // must draw the same sheet on every system.
    std::mt19937 generator(choice.seed);
    for (std::size_t i = 0; i < wanted; ++i) {
        const std::size_t left = cities.size() - i;
        std::swap(cities[i], cities[i + generator() % left]);
    }
    cities.resize(wanted);
    return cities;
}

} // namespace grodomat
