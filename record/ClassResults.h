// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "City.h"
#include "PupilExport.h"

#include <array>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace grodomat::record {

// The merged table's columns. The first tells what a row is about: a town
// ("miasto"), a feature ("cecha") or a pupil ("uczeń"); a column that does not
// fit a row's kind is empty in it.
inline constexpr std::array<std::string_view, 10> ClassResultsHeader = {
    "Wiersz",
    "Nazwa",
    "Województwo",
    "Odpowiedzi",
    "Dobrze",
    "Odsetek dobrze",
    "Najczęstsze błędne województwo",
    "Wybrane błędnie (razy)",
    "Pominięta (razy)",
    "Błędnie zaznaczona (razy)",
};

// A class's answers merged from the pupils' exports, for the teacher: per
// town (its name in its voivodeship) the answers about it ("Gdzie leży?"
// ones too), how many were right, and the voivodeship most often answered in
// its place; per feature how many answers ticked the features and how often it
// was missed or ticked wrongly; per pupil the answers of any kind and how many
// were right.
class ClassResults
{
public:
    void addPupil(const std::string &pupil, std::span<const PupilAnswer> answers);

    // The table as CSV, as the exports are written: a byte-order mark, the
    // header, the towns by name in the Polish alphabet (then by voivodeship),
    // the 26 features in the program's order, the pupils in the order they
    // were added. A share is in whole percent ("67%"); names from outside the
    // program are written as text.
    std::string csv() const;

private:
    struct TownTally
    {
        int answers = 0;
        int right = 0;
        std::map<std::string, int> wrongVoivodeships;
    };
    struct FeatureTally
    {
        int missed = 0;
        int ticked = 0;
    };
    struct PupilTally
    {
        std::string name;
        int answers = 0;
        int right = 0;
    };

    using Town = std::pair<std::string, std::string>; // name, voivodeship
    std::vector<std::pair<Town, TownTally>> townsInAlphabeticalOrder() const;

    std::map<Town, TownTally> towns;
    int featureAnswers = 0;
    std::array<FeatureTally, FeatureCount> features{};
    std::vector<PupilTally> pupils;
};

// "67%": right of answers in whole percent, a half rounded up; empty for none.
std::string shareText(int right, int answers);

} // namespace grodomat::record
