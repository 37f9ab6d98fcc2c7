// SPDX-License-Identifier: GPL-3.0-or-later
#include "CorrectionText.h"
#include "Lesson.h"

#include <gtest/gtest.h>

using namespace grodomat;

namespace {

// A verdict with the voivodeship (when given) and the listed features corrected.
Verdict verdictCorrecting(std::optional<std::string> voivodeship,
                          std::initializer_list<std::pair<int, bool>> features)
{
    // A feature that is not listed keeps its default state and is not named in the text, whereas
    // one listed with false is reported as unticked.
    Verdict verdict;
    verdict.rightVoivodeship = std::move(voivodeship);
    for (const auto &[feature, rightState] : features)
        verdict.rightFeatures[std::size_t(feature - 1)] = rightState;
    // An empty voivodeship still counts as a correction, because the optional holds a value; only
    // nullopt means there is nothing to correct.
    verdict.correct = !verdict.rightVoivodeship && features.size() == 0;
    return verdict;
}

struct CorrectionCase
{
    const char *what;
    Verdict verdict;
    std::string text;
};

} // namespace

TEST(CorrectionTextTest, NamesEveryCorrectedPartInShortPolish)
{
    // The case with every kind lists features 26, 5, 10, 1 but expects 10 before 26 and 1 before
    // 5: the order comes from the feature numbers, with ticked ones grouped before unticked ones.
    const CorrectionCase cases[] = {
        {"a right answer", verdictCorrecting(std::nullopt, {}), ""},
        {"the voivodeship alone", verdictCorrecting("lubuskie", {}),
         "Poprawiono: województwo lubuskie"},
        {"a box that should have been ticked", verdictCorrecting(std::nullopt, {{10, true}}),
         "Poprawiono: zaznaczono: elektrownia cieplna"},
        {"a box that should not have been ticked", verdictCorrecting(std::nullopt, {{5, false}}),
         "Poprawiono: odznaczono: miedź"},
        {"every kind at once, features in their order whatever the state",
         verdictCorrecting("lubuskie", {{26, true}, {5, false}, {10, true}, {1, false}}),
         "Poprawiono: województwo lubuskie; zaznaczono: elektrownia cieplna, przemysł "
         "cukrowy; odznaczono: węgiel kamienny, miedź"},
        {"a city stored without a voivodeship", verdictCorrecting("", {}),
         "Poprawiono: województwo (puste)"},
    };
    // The names bind by position, so they must follow the field order of CorrectionCase.
    for (const auto &[what, verdict, text] : cases)
        EXPECT_EQ(correctionText(verdict), text) << what;
}

TEST(CorrectionTextTest, NamesWhatJudgingARealAnswerFound)
{
    TCity city;
    city.Features[0] = 1; // węgiel kamienny
    Answer answer;
    answer.features[1] = true; // węgiel brunatny, not there
    // Feature 1 is in the city but not in the answer, and feature 2 the other way round, so one
    // correction of each kind results. Neither side sets a voivodeship, and the text names none.
    const Verdict verdict = Lesson::compare(city, answer);
    EXPECT_EQ(correctionText(verdict),
              "Poprawiono: zaznaczono: węgiel kamienny; odznaczono: węgiel brunatny");
}
