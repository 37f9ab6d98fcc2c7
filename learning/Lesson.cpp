// SPDX-License-Identifier: GPL-3.0-or-later
#include "Lesson.h"

#include "Cp1250.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <string_view>

namespace grodomat {

// Runs a quiz over a city table: draws a city that still needs correct answers, hands it to the
// view, judges the answer and counts the correct ones per city. A correct answer raises the
// counter, refreshes the progress and draws the next city; a wrong one closes the question, so the
// next JudgeAnswer only draws. City numbers run from 1 while the counter array runs from 0, hence
// the "- 1" at each access.
std::uint32_t utcMillisecondsOfDay()
{
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<milliseconds>(system_clock::now().time_since_epoch());
    return std::uint32_t(sinceEpoch.count() % duration_cast<milliseconds>(days(1)).count());
}

int learnedPercent(int learned, int total)
{
    // An empty table counts as 0 percent, which also keeps the divisions below from dividing by
    // zero.
    if (total <= 0)
        return 0;
    const long long scaled = 100LL * learned;
    const long long quotient = scaled / total;
    // Comparing twice the rest with the total finds ties in whole numbers: 1 of 8 gives 12 rest 4,
    // a tie, and the even 12 stays; 3 of 8 gives 37 rest 4 and becomes 38.
    const long long twiceRest = 2 * (scaled % total);
    if (twiceRest > total || (twiceRest == total && quotient % 2 != 0))
        return int(quotient + 1);
    return int(quotient);
}

Lesson::Lesson(const CityTable &table, LessonView &view, SeedClock clock)
    : table(table), view(view), clock(std::move(clock))
{}

void Lesson::start()
{
    ResetProgress();
    NextQuestion();
}

void Lesson::ResetProgress()
{
    counters.fill(0);
    view.showProgressReset(table.CityCount());
}

int Lesson::progress(int city) const
{
    // at() throws std::out_of_range for city 0 as well, since -1 converts to a huge index.
    return counters.at(std::size_t(city - 1));
}

int Lesson::intensity() const
{
    return std::clamp(view.intensity(), MinIntensity, MaxIntensity);
}

int Lesson::remainingCount() const
{
    const int needed = intensity();
    // Counters past the table's cities stay 0 and would otherwise be counted as remaining.
    const auto used = counters.begin() + table.CityCount();
    return int(std::count_if(counters.begin(), used, [needed](int n) { return n < needed; }));
}

bool Lesson::NextQuestion()
{
    const int count = table.CityCount();
    const int needed = intensity();
    const auto used = counters.begin() + count;
    // Without this check the loop below would never end once no city is left. An empty table also
    // stops here, before the range 0 to count - 1 would become invalid.
    if (std::none_of(counters.begin(), used, [needed](int n) { return n < needed; })) {
        view.showMessage(NothingLeftMessage);
        return false;
    }
    // Seeded afresh at every draw; the city just asked may well come again.
    std::mt19937 generator(clock());
    std::uniform_int_distribution<int> pick(0, count - 1);
    int city = 0;
    // Learned cities are drawn again, which leaves the remaining ones equally likely.
    do {
        city = 1 + pick(generator);
    } while (counters[std::size_t(city - 1)] >= needed);
    questionIndex = city;
    view.showQuestion(city);
    return true;
}

Verdict Lesson::compare(const TCity &city, const Answer &answer)
{
    Verdict verdict;
    const auto given = cp1250::encode(answer.voivodeship);
    // A text that cannot be encoded without loss is wrong whatever its bytes.
    if (!given.lossless || given.bytes != bytesOf(city.Voivodeship)) {
        verdict.correct = false;
        verdict.rightVoivodeship = textOf(city.Voivodeship);
    }
    for (std::size_t i = 0; i < std::size_t(FeatureCount); ++i) {
        const bool present = city.Features[i] != 0;
        if (answer.features[i] != present) {
            verdict.correct = false;
            verdict.rightFeatures[i] = present;
        }
    }
    return verdict;
}

void Lesson::JudgeAnswer(const Answer &answer)
{
    // A question about a city that no longer exists counts as no question.
    if (questionIndex < 1 || questionIndex > table.CityCount()) {
        NextQuestion();
        return;
    }
    const Verdict verdict = compare(table.city(questionIndex), answer);
    if (verdict.correct) {
        view.showPraise();
        // The counter must rise first, as both calls below read it.
        ++counters[std::size_t(questionIndex - 1)];
        UpdateProgress();
        NextQuestion();
    } else {
        view.showCorrections(verdict);
        view.showReproach();
        view.beep();
        // Zero means that no question is open, so a corrected answer cannot be submitted for
        // credit.
        questionIndex = 0;
    }
}

void Lesson::UpdateProgress()
{
    const int total = table.CityCount();
    const int remaining = remainingCount();
    const int learned = total - remaining;
    view.showProgress(remaining, learned, learnedPercent(learned, total));
    if (remaining == 0)
        view.showMessage(AllLearnedMessage);
}

} // namespace grodomat
