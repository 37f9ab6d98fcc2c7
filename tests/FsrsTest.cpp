// SPDX-License-Identifier: GPL-3.0-or-later
#include "Fsrs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace grodomat::fsrs;

namespace {

constexpr std::int64_t SecondsPerDay = 86400;
constexpr double Tolerance = 1e-4; // relative, for stability and difficulty

// The reference counts days in UTC: a moment's day is its UTC date.
Moment utcMoment(std::int64_t utcSeconds)
{
    const std::int64_t day = utcSeconds / SecondsPerDay;
    return {utcSeconds, day * SecondsPerDay > utcSeconds ? day - 1 : day};
}

// 2022-12-29 12:30 UTC, where the published sequences start.
constexpr std::int64_t PublishedStart = 1672317000;

// One row of the reference table: an answer and what the reference scheduled.
struct ReferenceAnswer
{
    int sequence = 0;
    int answer = 0;
    std::int64_t time = 0;
    std::string rating;
    int scheduledDays = 0;
    double stability = 0;
    double difficulty = 0;
    std::int64_t due = 0;
    std::string stage;
    int step = 0;
};

std::vector<ReferenceAnswer> readReference()
{
    std::ifstream file(GRODOMAT_FSRS_REFERENCE);
    std::vector<ReferenceAnswer> rows;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#' || line.starts_with("sequence"))
            continue;
        std::istringstream fields(line);
        ReferenceAnswer row;
        fields >> row.sequence >> row.answer >> row.time >> row.rating >> row.scheduledDays >>
            row.stability >> row.difficulty >> row.due >> row.stage >> row.step;
        if (!fields)
            ADD_FAILURE() << "unreadable row: " << line;
        rows.push_back(row);
    }
    return rows;
}

Rating ratingNamed(const std::string &name)
{
    const std::map<std::string, Rating> ratings = {{"Again", Rating::Again},
                                                   {"Hard", Rating::Hard},
                                                   {"Good", Rating::Good},
                                                   {"Easy", Rating::Easy}};
    return ratings.at(name);
}

std::string nameOf(Stage stage)
{
    switch (stage) {
    case Stage::New:
        return "New";
    case Stage::Learning:
        return "Learning";
    case Stage::Review:
        return "Review";
    case Stage::Relearning:
        return "Relearning";
    }
    return "?";
}

::testing::AssertionResult closeTo(double actual, double expected)
{
    if (std::isfinite(actual) && std::abs(actual - expected) <= Tolerance * std::abs(expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " where the reference has " << expected;
}

// Each answer when the card falls due, as the published sequence answers it.
std::vector<int> intervalsAnsweringWhenDue(const std::vector<Rating> &ratings)
{
    Card card;
    Moment now = utcMoment(PublishedStart);
    std::vector<int> intervals;
    for (const Rating rating : ratings) {
        card = review(card, rating, now);
        intervals.push_back(card.scheduledDays);
        now = utcMoment(card.dueSeconds);
    }
    return intervals;
}

TEST(FsrsTest, SchedulesEveryAnswerOfTheReferenceTableAsTheReferenceDoes)
{
    const std::vector<ReferenceAnswer> rows = readReference();
    ASSERT_GT(rows.size(), 1000u) << "the reference table " << GRODOMAT_FSRS_REFERENCE;
    Card card;
    int failedSequence = 0; // the rest of a sequence follows from its first difference
    for (const ReferenceAnswer &row : rows) {
        if (row.answer == 1)
            card = Card();
        if (row.sequence == failedSequence)
            continue;
        card = review(card, ratingNamed(row.rating), utcMoment(row.time));
        const bool same = card.scheduledDays == row.scheduledDays &&
                          closeTo(card.stability, row.stability) &&
                          closeTo(card.difficulty, row.difficulty) && card.dueSeconds == row.due &&
                          nameOf(card.stage) == row.stage && card.step == row.step;
        if (!same) {
            ADD_FAILURE() << "sequence " << row.sequence << ", answer " << row.answer << " ("
                          << row.rating << " at " << row.time << "): " << card.scheduledDays
                          << " days, S " << card.stability << ", D " << card.difficulty << ", due "
                          << card.dueSeconds << ", " << nameOf(card.stage) << " " << card.step
                          << "; the reference: " << row.scheduledDays << " days, S "
                          << row.stability << ", D " << row.difficulty << ", due " << row.due
                          << ", " << row.stage << " " << row.step;
            failedSequence = row.sequence;
        }
    }
}

TEST(FsrsTest, PublishedIntervalsOfGoodsAndAgainsAnsweredWhenDue)
{
    const Rating G = Rating::Good;
    const Rating A = Rating::Again;
    EXPECT_EQ(intervalsAnsweringWhenDue({G, G, G, G, G, G, A, A, G, G, G, G, G}),
              (std::vector<int>{0, 2, 11, 46, 163, 498, 0, 0, 2, 4, 7, 12, 21}));
}

TEST(FsrsTest, PublishedMemoryAfterAgainThenFiveGoods)
{
    // The days between answers, the first two on the same day.
    const std::vector<int> daysBetween = {0, 0, 1, 3, 8, 21};
    Card card;
    std::int64_t now = PublishedStart;
    for (std::size_t i = 0; i < daysBetween.size(); ++i) {
        now += daysBetween[i] * SecondsPerDay;
        card = review(card, i == 0 ? Rating::Again : Rating::Good, utcMoment(now));
    }
    EXPECT_TRUE(closeTo(card.stability, 53.62691));
    EXPECT_TRUE(closeTo(card.difficulty, 6.3574867));
    EXPECT_EQ(card.stage, Stage::Review);
}

// Days are the caller's: two answers twenty minutes apart across the learner's
// midnight are a day apart, and two hours apart within it the same day,
// wherever UTC's midnight falls.
TEST(FsrsTest, CountsDaysInTheCallersCalendar)
{
    const Card learned = review(review(Card(), Rating::Good, {0, 100}), Rating::Good, {600, 100});
    ASSERT_EQ(learned.stage, Stage::Review);
    EXPECT_EQ(learned.dueDay(), 100 + learned.scheduledDays);

    const Card acrossMidnight = review(learned, Rating::Good, {1800, 101});
    const Card sameDay = review(learned, Rating::Good, {1800 + 7200, 100});
    const Card nextUtcDay = review(learned, Rating::Good, {SecondsPerDay + 1800, 100});
    EXPECT_GT(acrossMidnight.stability, sameDay.stability); // a day's recall grows it more
    EXPECT_EQ(nextUtcDay.stability, sameDay.stability);
    EXPECT_EQ(acrossMidnight.dueDay(), 101 + acrossMidnight.scheduledDays);
}

// An answer before the last one, as after the clock was put back, is taken as
// one on the same day: finite figures, and the same as an answer that day.
TEST(FsrsTest, AnAnswerBeforeTheLastCountsAsTheSameDay)
{
    Card card;
    for (std::int64_t day = 100; day <= 130; day += 10)
        card = review(card, Rating::Good, {day * SecondsPerDay, day});
    ASSERT_EQ(card.stage, Stage::Review);
    for (const Rating rating : {Rating::Again, Rating::Good}) {
        const Card earlier = review(card, rating, {90 * SecondsPerDay, 90});
        const Card sameDay = review(card, rating, {130 * SecondsPerDay + 60, 130});
        EXPECT_TRUE(std::isfinite(earlier.stability) && std::isfinite(earlier.difficulty));
        EXPECT_EQ(earlier.stability, sameDay.stability);
        EXPECT_EQ(earlier.difficulty, sameDay.difficulty);
        EXPECT_EQ(earlier.scheduledDays, sameDay.scheduledDays);
    }
}

} // namespace
