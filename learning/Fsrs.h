// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

// The review schedule's memory model, FSRS-6 (Free Spaced Repetition
// Scheduler, version 6) with its published default parameters: after each
// answer about a town, how well it is remembered (stability, difficulty) and
// when to ask it again. Same-day answers take short learning steps of minutes;
// answers a day or more apart, intervals of days. It schedules as the
// published reference implementation does with its defaults: desired
// retention 0.9, no fuzz, short-term steps on, at most 36500 days.
namespace grodomat::fsrs {

enum class Rating { Again = 1, Hard = 2, Good = 3, Easy = 4 };

// A right answer is Good, a wrong one Again.
constexpr Rating ratingOf(bool correct)
{
    return correct ? Rating::Good : Rating::Again;
}

enum class Stage { New, Learning, Review, Relearning };

// When an answer was given: UTC seconds, for steps of minutes, and the day it
// fell on in the learner's calendar (days since 1970-01-01), for intervals of
// days, which are counted in whole calendar days.
struct Moment
{
    std::int64_t utcSeconds = 0;
    std::int64_t day = 0;
    friend bool operator==(const Moment &, const Moment &) = default;
};

// What the schedule knows of one town. A new card has never been answered.
struct Card
{
    Stage stage = Stage::New;
    int step = 0;          // the learning or relearning step it is at
    double stability = 0;  // days until recall falls to 90 %
    double difficulty = 0; // 1 (easy) .. 10 (hard)
    Moment lastReview;
    std::int64_t dueSeconds = 0; // UTC
    int scheduledDays = 0;       // 0 while in a learning or relearning step

    // The calendar day it falls due on (a review is due for the whole day).
    std::int64_t dueDay() const { return lastReview.day + scheduledDays; }
    friend bool operator==(const Card &, const Card &) = default;
};

// The 21 default parameters w0..w20 of FSRS-6.
inline constexpr std::array<double, 21> DefaultParameters = {
    0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001,  1.8722, 0.1666, 0.796,
    1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};
inline constexpr double DesiredRetention = 0.9;
// The longest interval, but for a Good that must fall a day after a Hard
// already at it: 36501 days, as in the reference.
inline constexpr int MaximumIntervalDays = 36500;
// Steps of a new town and of one answered wrong after it was learned.
inline constexpr std::array<int, 2> LearningStepsMinutes = {1, 10};
inline constexpr std::array<int, 1> RelearningStepsMinutes = {10};

// The card after an answer rated rating at now. A moment before the last
// review, as after the clock was put back, counts as the same day.
Card review(const Card &card, Rating rating, Moment now);

// The probability of recall elapsedDays after the last review.
double retrievability(double elapsedDays, double stability);

} // namespace grodomat::fsrs
