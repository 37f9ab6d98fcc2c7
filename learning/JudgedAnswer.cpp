// SPDX-License-Identifier: GPL-3.0-or-later
#include "JudgedAnswer.h"

#include "CityTable.h"
#include "Cp1250.h"

namespace grodomat {

Verdict judge(const TCity &city, const Answer &answer)
{
    Verdict verdict;
    const auto given = cp1250::encode(answer.voivodeship);
    // Text that code page 1250 can't hold exactly is wrong at once, even if its converted bytes
    // happened to match the city's.
    if (!given.lossless || given.bytes != bytesOf(city.Voivodeship)) {
        verdict.correct = false;
        verdict.rightVoivodeship = textOf(city.Voivodeship);
    }
    // No early exit: after a wrong voivodeship the boxes are still checked, so the verdict lists
    // every error.
    for (std::size_t i = 0; i < std::size_t(FeatureCount); ++i) {
        const bool present = city.Features[i] != 0;
        if (answer.features[i] != present) {
            verdict.correct = false;
            verdict.rightFeatures[i] = present;
        }
    }
    return verdict;
}

} // namespace grodomat
