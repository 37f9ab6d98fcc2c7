// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "LocatedTowns.h"

#include <span>
#include <string>
#include <vector>

namespace grodomat {

// "Które miasta?": the features 1..26 that at least one located town has, in
// their order; no other feature is asked.
std::vector<int> askableFeatures(const LocatedTowns &located);

// The verdict of one answer to "Które miasta?", over the located towns only;
// each group in alphabetical order of the towns' names.
struct TownSetVerdict
{
    int feature = 0;
    std::vector<LocatedTown> found;  // chosen, and have the feature
    std::vector<LocatedTown> missed; // have it, not chosen
    std::vector<LocatedTown> added;  // chosen, do not have it

    bool right() const { return missed.empty() && added.empty(); }
};

// Judges the chosen towns (their numbers in the list) as a set; a number of no
// located town is passed over.
TownSetVerdict judgeTownSet(const LocatedTowns &located, int feature, std::span<const int> chosen);

// "3 z 4; pominięto: Legnica; niepotrzebnie: Gdańsk", "4 z 4" when right.
std::string countText(const TownSetVerdict &verdict);

} // namespace grodomat
