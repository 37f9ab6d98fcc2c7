// SPDX-License-Identifier: GPL-3.0-or-later
#include "Fsrs.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

namespace grodomat::fsrs {
namespace {

constexpr const std::array<double, 21> &w = DefaultParameters;
constexpr double LeastStability = 0.001;
constexpr double GreatestStability = 36500;
constexpr std::int64_t SecondsPerMinute = 60;
constexpr std::int64_t SecondsPerDay = 86400;
constexpr int MinutesPerDay = 1440;
// A step of a day or more would be an interval: none is.
static_assert(LearningStepsMinutes.back() < MinutesPerDay);
static_assert(RelearningStepsMinutes.back() < MinutesPerDay);

// The nearest whole number, halves rounded up, as the reference rounds.
double roundHalfUp(double value)
{
    const double whole = std::floor(value);
    return value - whole >= 0.5 ? whole + 1 : whole;
}

// The reference keeps every figure to 8 decimals: rounding each the same way
// keeps the intervals the same where a figure lies near a half.
double rounded(double value)
{
    return roundHalfUp(value * 1e8) / 1e8;
}

double clamped(double value, double low, double high)
{
    return std::min(std::max(value, low), high);
}

double gradeOf(Rating rating)
{
    return double(int(rating));
}

// The forgetting curve R(t) = (1 + factor * t / S) ^ decay, with factor chosen
// so that R(S) = 90 %.
struct ForgettingCurve
{
    double decay = -w[20];
    double factor = rounded(std::exp(std::pow(decay, -1.0) * std::log(0.9)) - 1);
};

const ForgettingCurve &curve()
{
    static const ForgettingCurve made;
    return made;
}

// The interval, in stabilities, after which recall falls to the desired retention.
double intervalModifier()
{
    static const double modifier =
        rounded((std::pow(DesiredRetention, 1 / curve().decay) - 1) / curve().factor);
    return modifier;
}

int intervalFor(double stability)
{
    const double days = std::max(1.0, roundHalfUp(stability * intervalModifier()));
    return int(std::min(days, double(MaximumIntervalDays)));
}

double initialStability(Rating rating)
{
    return std::max(w[std::size_t(rating) - 1], 0.1);
}

double initialDifficulty(Rating rating)
{
    return rounded(w[4] - std::exp((gradeOf(rating) - 1) * w[5]) + 1);
}

// Difficulty moves by the rating, less the nearer it is to 10, and a little
// back towards that of a first Easy.
double nextDifficulty(double difficulty, Rating rating)
{
    const double change = -w[6] * (gradeOf(rating) - 3);
    const double damped = difficulty + rounded(change * (10 - difficulty) / 9);
    static const double firstEasy = initialDifficulty(Rating::Easy);
    return clamped(rounded(w[7] * firstEasy + (1 - w[7]) * damped), 1, 10);
}

// How much a recall after elapsed days grows stability, before the rating's
// own factor: the same for Hard, Good and Easy.
double recallGrowth(double difficulty, double stability, double recall)
{
    static const double base = std::exp(w[8]);
    return base * (11 - difficulty) * std::pow(stability, -w[9]) *
           (std::exp((1 - recall) * w[10]) - 1);
}

double recallStability(double stability, double growth, Rating rating)
{
    const double hardPenalty = rating == Rating::Hard ? w[15] : 1;
    const double easyBonus = rating == Rating::Easy ? w[16] : 1;
    return rounded(clamped(stability * (1 + growth * hardPenalty * easyBonus), LeastStability,
                           GreatestStability));
}

double forgetStability(double difficulty, double stability, double recall)
{
    const double fresh =
        rounded(clamped(w[11] * std::pow(difficulty, -w[12]) *
                            (std::pow(stability + 1, w[13]) - 1) * std::exp((1 - recall) * w[14]),
                        LeastStability, GreatestStability));
    // Never above what a same-day lapse would leave.
    const double ceiling = rounded(stability / std::exp(w[17] * w[18]));
    return std::min(std::max(ceiling, LeastStability), fresh);
}

// An answer on the day of the last one: stability grows (or, for Again, falls)
// by a factor of its own, less for a town already stable.
double shortTermStability(double stability, Rating rating)
{
    const double growth =
        std::pow(stability, -w[19]) * std::exp(w[17] * (gradeOf(rating) - 3 + w[18]));
    const double kept = rating >= Rating::Hard ? std::max(growth, 1.0) : growth;
    return rounded(clamped(stability * kept, LeastStability, GreatestStability));
}

double nextStability(const Card &card, std::int64_t elapsedDays, Rating rating)
{
    if (elapsedDays == 0)
        return shortTermStability(card.stability, rating);
    const double recall = retrievability(double(elapsedDays), card.stability);
    if (rating == Rating::Again)
        return forgetStability(card.difficulty, card.stability, recall);
    return recallStability(card.stability, recallGrowth(card.difficulty, card.stability, recall),
                           rating);
}

// What a review card keeps after Hard, Good and Easy, worked out together:
// each is scheduled against the others.
struct RecallStabilities
{
    double hard;
    double good;
    double easy;

    double of(Rating rating) const
    {
        return rating == Rating::Hard ? hard : rating == Rating::Good ? good : easy;
    }
};

RecallStabilities recallStabilities(const Card &card, std::int64_t elapsedDays)
{
    const double s = card.stability;
    if (elapsedDays == 0)
        return {shortTermStability(s, Rating::Hard), shortTermStability(s, Rating::Good),
                shortTermStability(s, Rating::Easy)};
    const double recall = retrievability(double(elapsedDays), s);
    const double growth = recallGrowth(card.difficulty, s, recall);
    return {recallStability(s, growth, Rating::Hard), recallStability(s, growth, Rating::Good),
            recallStability(s, growth, Rating::Easy)};
}

// The next learning or relearning step after rating: its length and number,
// or nothing when the card leaves its steps for the review stage.
struct Step
{
    int minutes;
    int number;
};

std::optional<Step> nextStep(Stage stage, int step, Rating rating)
{
    const bool relearning = stage == Stage::Relearning || stage == Stage::Review;
    const std::span<const int> steps = relearning ? std::span<const int>(RelearningStepsMinutes)
                                                  : std::span<const int>(LearningStepsMinutes);
    if (std::size_t(step) >= steps.size())
        return std::nullopt;
    if (stage == Stage::Review) {
        if (rating == Rating::Again)
            return Step{steps[std::size_t(step)], 0};
        return std::nullopt;
    }
    switch (rating) {
    case Rating::Again:
        return Step{steps[0], 0};
    case Rating::Hard:
        return Step{steps.size() == 1 ? int(roundHalfUp(steps[0] * 1.5))
                                      : int(roundHalfUp((steps[0] + steps[1]) / 2.0)),
                    step};
    case Rating::Good:
        if (std::size_t(step) + 1 < steps.size())
            return Step{steps[std::size_t(step) + 1], step + 1};
        return std::nullopt;
    case Rating::Easy:
        break;
    }
    return std::nullopt;
}

void scheduleInDays(Card &card, int days)
{
    card.stage = Stage::Review;
    card.step = 0;
    card.scheduledDays = days;
    card.dueSeconds = card.lastReview.utcSeconds + std::int64_t(days) * SecondsPerDay;
}

// A new, learning or relearning card, or a review card answered Again: into
// its next step, or out of the steps into the review stage.
void applySteps(Card &next, const Card &before, Rating rating, Stage stepStage)
{
    if (const auto step = nextStep(before.stage, before.step, rating)) {
        next.stage = stepStage;
        next.step = step->number;
        next.scheduledDays = 0;
        next.dueSeconds = next.lastReview.utcSeconds + step->minutes * SecondsPerMinute;
    } else {
        scheduleInDays(next, intervalFor(next.stability));
    }
}

// A review card answered Hard, Good or Easy: each of these is scheduled at
// least a day after the one below it.
void scheduleRecall(Card &next, const RecallStabilities &stabilities, Rating rating)
{
    next.stability = stabilities.of(rating);
    int goodDays = intervalFor(stabilities.good);
    const int hardDays = std::min(intervalFor(stabilities.hard), goodDays);
    goodDays = std::max(goodDays, hardDays + 1);
    int days = rating == Rating::Hard ? hardDays : goodDays;
    if (rating == Rating::Easy)
        days = std::max(intervalFor(stabilities.easy), goodDays + 1);
    scheduleInDays(next, days);
}

} // namespace

double retrievability(double elapsedDays, double stability)
{
    return rounded(std::pow(1 + curve().factor * elapsedDays / stability, curve().decay));
}

Card review(const Card &card, Rating rating, Moment now)
{
    Card next = card;
    next.lastReview = now;
    if (card.stage == Stage::New) {
        next.stability = initialStability(rating);
        next.difficulty = clamped(initialDifficulty(rating), 1, 10);
        applySteps(next, card, rating, Stage::Learning);
        return next;
    }
    const std::int64_t elapsedDays = std::max<std::int64_t>(0, now.day - card.lastReview.day);
    next.difficulty = nextDifficulty(card.difficulty, rating);
    if (card.stage == Stage::Review && rating != Rating::Again) {
        scheduleRecall(next, recallStabilities(card, elapsedDays), rating);
        return next;
    }
    next.stability = nextStability(card, elapsedDays, rating);
    applySteps(next, card, rating, card.stage == Stage::Review ? Stage::Relearning : card.stage);
    return next;
}

} // namespace grodomat::fsrs
