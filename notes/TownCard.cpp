// SPDX-License-Identifier: GPL-3.0-or-later
#include "TownCard.h"

#include "CityTable.h"

namespace grodomat {

namespace {

// Builds the card of a town from its list entry and its notes, either after a judged answer or for
// the list entry alone. Both ways start with the same step, which fills in the names and
// description and hands back the note it found, or null; that pointer is then used to attach a
// note to each feature. A town without notes still gets its features, just without texts.
TownCard emptyCard(const TownNotes &notes, const TCity &city, const TownNote *&town)
{
    TownCard card;
    card.town = textOf(city.Name);
    card.voivodeship = textOf(city.Voivodeship);
    town = notes.find(card.town, card.voivodeship);
    card.known = town != nullptr;
    if (town)
        card.description = town->description;
    return card;
}

CardFeature featureOf(const TownNote *town, int number, FeatureMistake mistake)
{
    CardFeature feature{number, mistake, std::nullopt};
    if (town && mistake != FeatureMistake::NotHere) {
        if (const auto found = town->features.find(number); found != town->features.end())
            feature.note = found->second;
    }
    return feature;
}

bool hasFeature(const TCity &city, int number)
{
    // Features count from 1 and the array from 0, so feature 26 is at index 25.
    return city.Features[std::size_t(number - 1)] != 0;
}

} // namespace

TownCard cardAfterAnswer(const TownNotes &notes, const JudgedAnswer &judged)
{
    const TownNote *town = nullptr;
    TownCard card = emptyCard(notes, judged.asked, town);
    for (int number = 1; number <= FeatureCount; ++number) {
        const auto &right = judged.verdict.rightFeatures[std::size_t(number - 1)];
        if (right.has_value())
            card.features.push_back(featureOf(
                town, number, *right ? FeatureMistake::Missed : FeatureMistake::NotHere));
    }
    // The second pass skips what the verdict marked, so no feature is listed twice. With 3 missed,
    // 9 ticked wrongly and a town that has 1, 3 and 5, the card reads 3, 9, 1, 5.
    for (int number = 1; number <= FeatureCount; ++number) {
        if (hasFeature(judged.asked, number) &&
            !judged.verdict.rightFeatures[std::size_t(number - 1)].has_value())
            card.features.push_back(featureOf(town, number, FeatureMistake::None));
    }
    return card;
}

TownCard cardOfCity(const TownNotes &notes, const TCity &city)
{
    const TownNote *town = nullptr;
    TownCard card = emptyCard(notes, city, town);
    for (int number = 1; number <= FeatureCount; ++number) {
        if (hasFeature(city, number))
            card.features.push_back(featureOf(town, number, FeatureMistake::None));
    }
    return card;
}

} // namespace grodomat
