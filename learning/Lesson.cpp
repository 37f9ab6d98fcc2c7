// SPDX-License-Identifier: GPL-3.0-or-later
#include "Lesson.h"

#include <algorithm>

namespace grodomat {

int learnedPercent(int learned, int total)
{
    if (total <= 0)
        return 0;
    // Whole-number arithmetic keeps exact halves exact: 1 of 8 is 12 rest 4, a tie, and stays at
    // the even 12; 3 of 8 is 37 rest 4 and goes up to 38.
    const long long scaled = 100LL * learned;
    const long long quotient = scaled / total;
    const long long twiceRest = 2 * (scaled % total);
    if (twiceRest > total || (twiceRest == total && quotient % 2 != 0))
        return int(quotient + 1);
    return int(quotient);
}

Lesson::Lesson(const CityTable &table, LessonView &view, SeedClock clock)
    : Lesson(table, view, std::make_unique<RandomDraw>(std::move(clock)))
{}

Lesson::Lesson(const CityTable &table, LessonView &view, std::unique_ptr<QuestionDraw> draw)
    : table(table), view(view), draw(std::move(draw))
{}

void Lesson::start()
{
    // Cleared first, because the draw picks by these counters.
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
    // City 0 wraps to a huge index, so at() throws instead of reading outside the array.
    return counters.at(std::size_t(city - 1));
}

int Lesson::intensity() const
{
    return std::clamp(view.intensity(), MinIntensity, MaxIntensity);
}

int Lesson::remainingCount() const
{
    const int needed = intensity();
    // Only the first CityCount() slots belong to cities; counting the zeros behind them would
    // report cities that don't exist.
    const auto used = counters.begin() + table.CityCount();
    return int(std::count_if(counters.begin(), used, [needed](int n) { return n < needed; }));
}

bool Lesson::NextQuestion()
{
    const int count = table.CityCount();
    // Read from the view at each call: raising it from 3 to 5 brings cities with 3 right answers
    // back into the draw.
    const int needed = intensity();
    const auto used = counters.begin() + count;
    // The draw needs at least one remaining city, since RandomDraw repeats until it finds one.
    if (std::none_of(counters.begin(), used, [needed](int n) { return n < needed; })) {
        view.showMessage(NothingLeftMessage);
        return false;
    }
    const int city =
        draw->next(count, [this, needed](int n) { return counters[std::size_t(n - 1)] < needed; });
    questionIndex = city;
    view.showQuestion(city);
    return true;
}

void Lesson::JudgeAnswer(const Answer &answer)
{
    // A question about a city that no longer exists counts as no question.
    if (questionIndex < 1 || questionIndex > table.CityCount()) {
        NextQuestion();
        return;
    }
    const JudgedAnswer judged{questionIndex, table.city(questionIndex), answer,
                              judge(table.city(questionIndex), answer)};
    // Told once the verdict is shown and before anything that follows it, so
    // that a screen reader hears the verdict first and the next question last.
    const Verdict &verdict = judged.verdict;
    if (verdict.correct) {
        view.showPraise();
        answerListeners.tell(judged);
        // Counted before UpdateProgress and NextQuestion, which both read the counters: at
        // intensity 3, the third right answer takes the city out of the draw.
        ++counters[std::size_t(questionIndex - 1)];
        UpdateProgress();
        NextQuestion();
    } else {
        view.showCorrections(verdict);
        view.showReproach();
        view.beep();
        answerListeners.tell(judged);
        // Closes the question without touching its counter; the next JudgeAnswer then only draws,
        // so one question can't be judged wrong twice.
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
