// SPDX-License-Identifier: GPL-3.0-or-later
#include "TownSetVerdict.h"

#include "PolishAlphabet.h"

#include <algorithm>

namespace grodomat {

namespace {

// Grades a set of chosen towns against those that have a feature, and words the score. Each
// located town goes into at most one of three groups, which are then sorted by name for the text
// to list.
void sortByName(std::vector<LocatedTown> &towns)
{
    // Stable, so towns of the same name in different voivodeships keep the list's order.
    std::stable_sort(towns.begin(), towns.end(), [](const LocatedTown &a, const LocatedTown &b) {
        return alphabeticallyBefore(a.name, b.name);
    });
}

std::string names(const std::vector<LocatedTown> &towns)
{
    std::string text;
    for (const LocatedTown &town : towns)
        text += (text.empty() ? "" : ", ") + town.name;
    return text;
}

} // namespace

std::vector<int> askableFeatures(const LocatedTowns &located)
{
    std::vector<int> features;
    for (int feature = 1; feature <= FeatureCount; ++feature) {
        if (std::any_of(located.towns.begin(), located.towns.end(),
                        [feature](const LocatedTown &town) { return town.hasFeature(feature); }))
            features.push_back(feature);
    }
    return features;
}

TownSetVerdict judgeTownSet(const LocatedTowns &located, int feature, std::span<const int> chosen)
{
    TownSetVerdict verdict;
    verdict.feature = feature;
    for (const LocatedTown &town : located.towns) {
        // The loop runs over the towns, not the choices, so a number chosen twice counts once and
        // an unknown number has no effect.
        const bool picked = std::find(chosen.begin(), chosen.end(), town.city) != chosen.end();
        if (town.hasFeature(feature))
            (picked ? verdict.found : verdict.missed).push_back(town);
        else if (picked)
            verdict.added.push_back(town);
    }
    sortByName(verdict.found);
    sortByName(verdict.missed);
    sortByName(verdict.added);
    return verdict;
}

std::string countText(const TownSetVerdict &verdict)
{
    // The total is the towns that have the feature, found or missed; added ones do not count. With
    // 3 found, 1 missed and 2 added it reads "3 z 4".
    std::string text = std::to_string(verdict.found.size()) + " z " +
                       std::to_string(verdict.found.size() + verdict.missed.size());
    if (!verdict.missed.empty())
        text += "; pominięto: " + names(verdict.missed);
    if (!verdict.added.empty())
        text += "; niepotrzebnie: " + names(verdict.added);
    return text;
}

} // namespace grodomat
