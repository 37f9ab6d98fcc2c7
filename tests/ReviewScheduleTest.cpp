// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReviewSchedule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

using namespace grodomat;
using namespace grodomat::record;

namespace {

constexpr std::int64_t SecondsPerDay = 86400;
// Monday, 2025-12-15; the pupil's clock is an hour ahead of UTC.
constexpr std::int64_t FirstDay = 20437;
constexpr int OffsetMinutes = 60;

// minutes after 08:00 on FirstDay + day, the pupil's time.
LocalTime at(int day, int minutes = 0)
{
    const std::int64_t local = (FirstDay + day) * SecondsPerDay + 8 * 3600 + minutes * 60;
    return {local - OffsetMinutes * 60, OffsetMinutes};
}

// One answer of the record: about city in voivodeship, from list.
struct Given
{
    std::string city;
    int day = 0;
    int minute = 0;
    bool correct = true;
    std::string voivodeship = "śląskie";
    std::string list = "miasta.gd";
};

// Two right answers ten minutes apart: the town leaves its learning steps
// and is due again two days later.
std::vector<Given> learned(const std::string &city, int day, int minute = 0,
                           const std::string &voivodeship = "śląskie")
{
    return {{city, day, minute, true, voivodeship}, {city, day, minute + 10, true, voivodeship}};
}

std::vector<Given> operator+(std::vector<Given> a, const std::vector<Given> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

AnswerEntry entryOf(const Given &given)
{
    AnswerEntry entry;
    entry.when = at(given.day, given.minute);
    entry.list = given.list;
    entry.city = given.city;
    entry.voivodeship = given.voivodeship;
    entry.answeredVoivodeship = given.correct ? given.voivodeship : "opolskie";
    entry.correct = given.correct;
    return entry;
}

ReviewSchedule scheduleOf(const std::vector<Given> &answers)
{
    ReviewSchedule schedule;
    for (const Given &given : answers)
        schedule.add(entryOf(given));
    return schedule;
}

Town town(const std::string &city, const std::string &voivodeship = "śląskie")
{
    return {city, voivodeship};
}

// Towns Nowe1, Nowe2, ... in śląskie.
std::vector<Town> numbered(const std::string &stem, int count)
{
    std::vector<Town> towns;
    for (int n = 1; n <= count; ++n)
        towns.push_back(town(stem + std::to_string(n)));
    return towns;
}

std::vector<Town> operator+(std::vector<Town> a, const std::vector<Town> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// What the record holds, the list, the moment asked, and the towns to ask then.
struct AskCase
{
    const char *what;
    std::vector<Given> answers;
    std::vector<Town> list;
    int day;
    int minute;
    std::vector<Town> due;
    std::vector<Town> fresh;
};

void PrintTo(const AskCase &c, std::ostream *out)
{
    *out << c.what;
}

class TownsToAskTest : public testing::TestWithParam<AskCase>
{
};

TEST_P(TownsToAskTest, DueTownsMostOverdueFirstThenNewOnesUpToTheDaysLimit)
{
    const AskCase &c = GetParam();
    const ReviewSchedule schedule = scheduleOf(c.answers);
    const TownsToAsk ask = schedule.townsToAsk(c.list, momentOf(at(c.day, c.minute)));
    EXPECT_EQ(ask.towns, c.due + c.fresh);
    EXPECT_EQ(ask.dueCount, c.due.size());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TownsToAskTest,
    testing::Values(
        // Due on days 2, 3, 2 and 4; E on day 6. A and C are as overdue as
        // each other, so they keep the list's order.
        AskCase{"mostOverdueFirstTiesInTheListsOrder",
                learned("A", 0) + learned("B", 1) + learned("C", 0) + learned("D", 2) +
                    learned("E", 4),
                {town("B"), town("C"), town("D"), town("A"), town("E")},
                5,
                0,
                {town("C"), town("A"), town("B"), town("D")},
                {}},
        // Learned at 18:00, due on day 2 from its first minute.
        AskCase{
            "aReviewIsDueForItsWholeDay", learned("A", 0, 600), {town("A")}, 2, 0, {town("A")}, {}},
        AskCase{"aReviewIsNotDueTheDayBefore", learned("A", 0), {town("A")}, 1, 900, {}, {}},
        // Answered wrong when due: back after its ten-minute relearning step.
        AskCase{"aWrongAnswerWaitsForItsStep",
                learned("A", 0) + std::vector<Given>{{"A", 2, 0, false}},
                {town("A")},
                2,
                9,
                {},
                {}},
        AskCase{"aWrongAnswerComesBackAfterItsStep",
                learned("A", 0) + std::vector<Given>{{"A", 2, 0, false}},
                {town("A")},
                2,
                10,
                {town("A")},
                {}},
        // C, wrong on day 3, is overdue by 20 minutes: after A, a day
        // overdue, before B, due today.
        AskCase{"aStepBetweenOlderReviewsAndTodays",
                learned("A", 0) + learned("B", 1) + learned("C", 0) +
                    std::vector<Given>{{"C", 3, 0, false}},
                {town("B"), town("C"), town("A")},
                3,
                30,
                {town("A"), town("C"), town("B")},
                {}},
        // A new town answered wrong comes back after a minute, and counts as
        // one of today's new towns.
        AskCase{"aNewTownAnsweredWrongComesBackAfterAMinute",
                {{"Nowe1", 0, 0, false}},
                numbered("Nowe", 12),
                0,
                1,
                {town("Nowe1")},
                {town("Nowe2"), town("Nowe3"), town("Nowe4"), town("Nowe5"), town("Nowe6"),
                 town("Nowe7"), town("Nowe8"), town("Nowe9"), town("Nowe10")}},
        AskCase{"atMostTenNewTownsADayInTheListsOrder",
                {},
                numbered("Nowe", 12),
                0,
                0,
                {},
                numbered("Nowe", 10)},
        // Three of the list's towns were first answered earlier today (by an
        // earlier run, as far as the record tells), two yesterday (one of
        // them again today), one of another list today: seven new ones are
        // left for today.
        AskCase{"townsFirstAnsweredTodayCountAgainstTheLimit",
                learned("Dzisiaj1", 3) + learned("Dzisiaj2", 3) + learned("Dzisiaj3", 3) +
                    learned("Wczoraj1", 2) + learned("Wczoraj2", 2) + learned("Inna", 3) +
                    std::vector<Given>{{"Wczoraj1", 3, 0}},
                numbered("Dzisiaj", 3) + numbered("Wczoraj", 2) + numbered("Nowe", 10),
                3,
                30,
                {},
                numbered("Nowe", 7)},
        AskCase{"noNewTownsOnceTheLimitIsReached",
                {{"A1", 0, 0},
                 {"A2", 0, 0},
                 {"A3", 0, 0},
                 {"A4", 0, 0},
                 {"A5", 0, 0},
                 {"A6", 0, 0},
                 {"A7", 0, 0},
                 {"A8", 0, 0},
                 {"A9", 0, 0},
                 {"A10", 0, 0}},
                numbered("A", 10) + numbered("Nowe", 3),
                0,
                5,
                {},
                {}},
        // Kraków, learned from another list, is due in this one, and not new.
        AskCase{"twoListsShareATown",
                std::vector<Given>{{"Kraków", 0, 0, true, "małopolskie", "południe.gd"},
                                   {"Kraków", 0, 10, true, "małopolskie", "południe.gd"}},
                {town("Nowe1"), town("Kraków", "małopolskie")},
                2,
                0,
                {town("Kraków", "małopolskie")},
                {town("Nowe1")}},
        AskCase{"aSharedTownNotDueIsNotNew",
                std::vector<Given>{{"Kraków", 0, 0, true, "małopolskie", "południe.gd"},
                                   {"Kraków", 0, 10, true, "małopolskie", "południe.gd"}},
                {town("Kraków", "małopolskie"), town("Nowe1")},
                1,
                0,
                {},
                {town("Nowe1")}},
        AskCase{"aNameInAnotherVoivodeshipIsAnotherTown",
                learned("Kamień", 0, 0, "zachodniopomorskie"),
                {town("Kamień", "podkarpackie"), town("Kamień", "zachodniopomorskie")},
                1,
                0,
                {},
                {town("Kamień", "podkarpackie")}},
        AskCase{"aTownTwiceInTheListIsAskedOnce",
                learned("A", 0),
                {town("A"), town("Nowe1"), town("A"), town("Nowe1")},
                2,
                0,
                {town("A")},
                {town("Nowe1")}},
        // Answered wrong on day 5 after day 10, as after the clock was put
        // back: in its relearning step from day 5, so due again.
        AskCase{"anAnswerBeforeTheLastIsScheduledFromItsOwnMoment",
                learned("A", 10) + std::vector<Given>{{"A", 5, 0, false}},
                {town("A")},
                6,
                0,
                {town("A")},
                {}}),
    [](const auto &info) { return std::string(info.param.what); });

// Answers on days 5 and 4 after one on day 10, as after the clock was put
// back, count as given on day 10.
TEST(ReviewScheduleTest, AnAnswerBeforeTheLastCountsAsGivenOnItsDay)
{
    const ReviewSchedule clockPutBack =
        scheduleOf(learned("A", 10) + std::vector<Given>{{"A", 5, 0, false}, {"A", 4, 0, true}});
    const ReviewSchedule sameDay = scheduleOf(
        learned("A", 10) + std::vector<Given>{{"A", 10, 20, false}, {"A", 10, 30, true}});
    const ScheduledTown *a = clockPutBack.find("A", "śląskie");
    const ScheduledTown *expected = sameDay.find("A", "śląskie");
    ASSERT_TRUE(a && expected);
    EXPECT_TRUE(std::isfinite(a->card.stability) && std::isfinite(a->card.difficulty));
    EXPECT_EQ(a->card.stability, expected->card.stability);
    EXPECT_EQ(a->card.difficulty, expected->card.difficulty);
    EXPECT_EQ(a->card.stage, expected->card.stage);
    EXPECT_EQ(a->firstAnswerDay, FirstDay + 10); // the record's first, not its earliest
}

TEST(ReviewScheduleTest, TellsEachTownsDueDay)
{
    const ReviewSchedule schedule =
        scheduleOf(learned("A", 0) + std::vector<Given>{{"B", 1, 0, false}});
    EXPECT_EQ(schedule.dueDay("A", "śląskie"), FirstDay + 2);
    EXPECT_EQ(schedule.dueDay("B", "śląskie"), FirstDay + 1); // in a step of a minute
    EXPECT_EQ(schedule.dueDay("A", "opolskie"), std::nullopt);
    EXPECT_EQ(schedule.dueDay("Nowe", "śląskie"), std::nullopt);
    EXPECT_EQ(schedule.size(), 2u);
}

// Learned on day L and answered right again when due, on day L + 2: due
// again on day L + 13.
std::vector<Given> reviewedOnce(const std::string &city, int day)
{
    return learned(city, day) + std::vector<Given>{{city, day + 2, 0, true}};
}

// Today is day 20. Due on days 21, 22, 27 and 28: tomorrow one, this week
// (days 21..27) three. Due now, never answered, in a step of minutes and
// twice in the list: counted as such or not at all.
TEST(ReviewScheduleTest, CountsWhatIsComingTomorrowAndThisWeek)
{
    const ReviewSchedule schedule =
        scheduleOf(learned("Jutro", 19) + learned("Pojutrze", 20) + reviewedOnce("Dzień7", 14) +
                   reviewedOnce("Dzień8", 15) + learned("Dziś", 18) +
                   std::vector<Given>{{"Krok", 20, 30, false}});
    ASSERT_EQ(schedule.dueDay("Dzień7", "śląskie"), FirstDay + 27);
    const std::vector<Town> list = {town("Jutro"), town("Pojutrze"), town("Dzień7"), town("Dzień8"),
                                    town("Dziś"),  town("Krok"),     town("Nowe"),   town("Jutro")};
    ComingReviews expected;
    expected.laterToday = 1;
    expected.soonestStepSeconds = at(20, 31).utcSeconds;
    expected.tomorrow = 1;
    expected.thisWeek = 3;
    EXPECT_EQ(schedule.coming(list, momentOf(at(20, 30))), expected);
}

} // namespace
