// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClassResults.h"

#include "CsvFormulaGuard.h"
#include "CsvText.h"
#include "PolishAlphabet.h"

#include <algorithm>

namespace grodomat::record {
namespace {

// Sums up the answers of a class and writes them as one CSV table. Each call for a pupil adds to
// tallies by town, by feature and by pupil, so the table covers the pupils added before it is
// asked for. The kind of an answer decides which tallies it reaches: every answer counts for its
// pupil, but one about marked towns does not count for a town, and only lesson and review answers
// count for features.
bool isAboutATown(const PupilAnswer &answer)
{
    return answer.kind != AnswerKind::MarkTowns && !answer.city.empty();
}

bool ticksFeatures(const PupilAnswer &answer)
{
    return answer.kind == AnswerKind::Lesson || answer.kind == AnswerKind::Review;
}

std::string countText(int count)
{
    return std::to_string(count);
}

std::string row(const std::array<std::string, ClassResultsHeader.size()> &cells)
{
    std::vector<std::string> fields;
    for (const auto &cell : cells)
        fields.push_back(csv::formatTextField(cell));
    return csv::joinRow(fields);
}

} // namespace

std::string shareText(int right, int answers)
{
    // Without answers there is no share, so the cell stays empty and nothing is divided by zero.
    if (answers == 0)
        return {};
    // Rounds to the nearest percent, halves upward, in whole numbers: 1 of 8 is (200 + 8) / 16 =
    // 13%, and 2 of 3 is (400 + 3) / 6 = 67%.
    return std::to_string((200 * long(right) + answers) / (2 * long(answers))) + "%";
}

void ClassResults::addPupil(const std::string &pupil, std::span<const PupilAnswer> answers)
{
    PupilTally tally{pupil, 0, 0};
    for (const auto &answer : answers) {
        ++tally.answers;
        tally.right += answer.correct ? 1 : 0;
        if (isAboutATown(answer)) {
            // The key holds the voivodeship too, so towns of the same name are tallied apart. The
            // first answer about a town creates its tally.
            auto &town = towns[{answer.city, answer.voivodeship}];
            ++town.answers;
            town.right += answer.correct ? 1 : 0;
            // An answer with no voivodeship still counts as an answer about the town, but not as a
            // choice of a wrong one.
            if (!answer.answeredVoivodeship.empty() &&
                answer.answeredVoivodeship != answer.voivodeship)
                ++town.wrongVoivodeships[answer.answeredVoivodeship];
        }
        if (ticksFeatures(answer)) {
            // Counted once for each answer, whatever its mistakes, so it is the same total for all
            // the features.
            ++featureAnswers;
            for (const int feature : answer.missedFeatures)
                ++features[std::size_t(feature - 1)].missed;
            for (const int feature : answer.wrongFeatures)
                ++features[std::size_t(feature - 1)].ticked;
        }
    }
    // A pupil without answers is added as well, and a name passed twice gets two rows.
    pupils.push_back(std::move(tally));
}

std::vector<std::pair<ClassResults::Town, ClassResults::TownTally>>
ClassResults::townsInAlphabeticalOrder() const
{
    std::vector<std::pair<Town, TownTally>> ordered(towns.begin(), towns.end());
    // By name in the Polish alphabet, as a teacher looks a town up; a name in
    // two voivodeships by the voivodeship.
    std::sort(ordered.begin(), ordered.end(), [](const auto &a, const auto &b) {
        const auto &[firstName, firstVoivodeship] = a.first;
        const auto &[secondName, secondVoivodeship] = b.first;
        // The voivodeship decides only between equal names, so the order does not depend on the
        // tallies.
        if (firstName != secondName)
            return alphabeticallyBefore(firstName, secondName);
        return alphabeticallyBefore(firstVoivodeship, secondVoivodeship);
    });
    return ordered;
}

std::string ClassResults::csv() const
{
    std::string text(csv::ByteOrderMark);
    const std::vector<std::string> header(ClassResultsHeader.begin(), ClassResultsHeader.end());
    text += csv::formatRow(header);
    for (const auto &[town, tally] : townsInAlphabeticalOrder()) {
        // The most often chosen; of as many, the first by name, so that the
        // table does not depend on the order of the files.
        std::pair<std::string, int> mostWrong;
        // Only a larger count replaces the one held, so of 2, 3 and 3 the second is kept. With no
        // wrong choice the name stays empty and the count 0, which is written as an empty cell.
        for (const auto &[voivodeship, count] : tally.wrongVoivodeships)
            if (count > mostWrong.second)
                mostWrong = {voivodeship, count};
        text += row({"miasto", town.first, town.second, countText(tally.answers),
                     countText(tally.right), shareText(tally.right, tally.answers), mostWrong.first,
                     mostWrong.second ? countText(mostWrong.second) : "", "", ""});
    }
    // Every feature gets a row, even one without mistakes. The three kinds of row share the same
    // ten columns and leave empty those that do not apply, so a new column must be added to each
    // of them.
    for (std::size_t i = 0; i < features.size(); ++i)
        text += row({"cecha", std::string(FeatureCaptions[i]), "", countText(featureAnswers), "",
                     "", "", "", countText(features[i].missed), countText(features[i].ticked)});
    // Pupils keep the order in which they were added, unlike the towns.
    for (const auto &pupil : pupils)
        text += row({"uczeń", pupil.name, "", countText(pupil.answers), countText(pupil.right),
                     shareText(pupil.right, pupil.answers), "", "", "", ""});
    return text;
}

} // namespace grodomat::record
