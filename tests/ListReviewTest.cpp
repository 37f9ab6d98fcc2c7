// SPDX-License-Identifier: GPL-3.0-or-later
#include "ListReview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace grodomat;
using namespace grodomat::record;

namespace {

// Checks which towns a review asks for, in what order, and the Polish note shown when it ends.
// Answers are dated by whole days around a fixed Monday and fed into a schedule, so due dates
// follow from the day numbers alone and no clock is read. A list is then built from plain name and
// voivodeship pairs and put to the schedule at a chosen moment. The end note is tested apart from
// this, from counts written out by hand.
constexpr std::int64_t SecondsPerDay = 86400;
constexpr std::int64_t FirstDay = 20437; // Monday, 2025-12-15
constexpr int OffsetMinutes = 60;

// minutes after 08:00 on FirstDay + day, the pupil's time.
LocalTime at(int day, int minutes = 0)
{
    // Builds the local time first, then takes the offset off: at(0) is 08:00 for the pupil and
    // 07:00 in UTC. A negative day gives a time before FirstDay.
    const std::int64_t local = (FirstDay + day) * SecondsPerDay + 8 * 3600 + minutes * 60;
    return {local - OffsetMinutes * 60, OffsetMinutes};
}

AnswerEntry answer(const std::string &city, const std::string &voivodeship, LocalTime when)
{
    AnswerEntry entry;
    entry.when = when;
    entry.list = "miasta.gd";
    entry.city = city;
    entry.voivodeship = voivodeship;
    entry.answeredVoivodeship = voivodeship;
    entry.correct = true;
    return entry;
}

// Two right answers ten minutes apart: the town leaves its learning steps and
// is due again two days later.
void learn(ReviewSchedule &schedule, const std::string &city, int day,
           const std::string &voivodeship = "śląskie")
{
    schedule.add(answer(city, voivodeship, at(day)));
    schedule.add(answer(city, voivodeship, at(day, 10)));
}

CityTable listOf(const std::vector<Town> &towns)
{
    CityTable table;
    for (const auto &[name, voivodeship] : towns) {
        // The result is dereferenced unchecked, so a list here must fit the table. Numbers follow
        // the list's order from 1, which the expected cities rely on.
        const int n = *table.AddCity();
        table.SetCityName(n, name);
        table.SetCityVoivodeship(n, voivodeship);
    }
    return table;
}

} // namespace

TEST(ListReviewTest, TheOrderIsTheListsCityNumbersDueFirstThenNewUpToTheLimit)
{
    ReviewSchedule schedule;
    learn(schedule, "Rybnik", -2);           // due on day 0
    learn(schedule, "Katowice", 0);          // due on day 2
    learn(schedule, "Opole", 2, "opolskie"); // due on day 4
    const fsrs::Moment now = momentOf(at(3));

    struct Case
    {
        const char *what;
        std::vector<Town> list;
        int newTownsPerDay;
        std::vector<int> cities;
        std::size_t dueCount;
    };
    // On day 3 Rybnik (due day 0) comes before Katowice (due day 2), although their numbers are 3
    // and 2. With a limit of 2, Gliwice and Bytom follow as new and Zabrze is cut. Opole, due on
    // day 4, is neither due nor new, so it never appears.
    const Case cases[] = {
        {"a list with a town twice: its first city, once",
         {{"Gliwice", "śląskie"},
          {"Katowice", "śląskie"},
          {"Rybnik", "śląskie"},
          {"Katowice", "śląskie"},
          {"Bytom", "śląskie"},
          {"Zabrze", "śląskie"}},
         2,
         {3, 2, 1, 5},
         2},
        {"another list sharing a town, and the same name in another voivodeship",
         {{"Katowice", "opolskie"}, {"Rybnik", "śląskie"}, {"Opole", "opolskie"}},
         10,
         {2, 1},
         1},
        {"no new town allowed", {{"Gliwice", "śląskie"}, {"Katowice", "śląskie"}}, 0, {2}, 1},
        {"nothing due, nothing new", {{"Opole", "opolskie"}}, 10, {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const ReviewOrder order = reviewOrder(schedule, listOf(c.list), now, c.newTownsPerDay);
        EXPECT_EQ(order.cities, c.cities);
        EXPECT_EQ(order.dueCount, c.dueCount);
    }
}

TEST(ListReviewTest, TheEndNoteSaysWhenTheNextTownsCome)
{
    struct Case
    {
        ComingReviews coming;
        const char *soonest;
        const char *note;
    };
    // The first count, towns still due today, turns "Na dziś" into "Na razie"; a zero count drops
    // its part of the note. Both 22 and 112 are there for the plural: 22 takes "miasta", but 112
    // ends in 12 and takes "miast".
    const Case cases[] = {
        {{}, "", "Na dziś wszystko powtórzone. Nic nie czeka na powtórkę."},
        {{0, {}, 5, 12},
         "",
         "Na dziś wszystko powtórzone. Do powtórki jutro: 5 miast, w tym tygodniu: 12 miast."},
        {{0, {}, 0, 3}, "", "Na dziś wszystko powtórzone. Do powtórki w tym tygodniu: 3 miasta."},
        {{0, {}, 1, 1},
         "",
         "Na dziś wszystko powtórzone. Do powtórki jutro: 1 miasto, w tym tygodniu: 1 miasto."},
        {{0, {}, 22, 112},
         "",
         "Na dziś wszystko powtórzone. Do powtórki jutro: 22 miasta, w tym tygodniu: 112 miast."},
        {{2, 1, 0, 22},
         "14:35",
         "Na razie wszystko powtórzone. Jeszcze dziś: 2 miasta (najbliższe o 14:35). Do "
         "powtórki w tym tygodniu: 22 miasta."},
        {{1, 1, 0, 0}, "09:05", "Na razie wszystko powtórzone. Jeszcze dziś: 1 miasto (o 09:05)."},
    };
    for (const Case &c : cases)
        EXPECT_EQ(reviewEndNote(c.coming, c.soonest), c.note);
}
