// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReviewSchedule.h"

#include <algorithm>
#include <functional>
#include <unordered_set>

namespace grodomat::record {
namespace {

constexpr double SecondsPerDay = 86400;
constexpr int DaysInAWeek = 7;

bool inSteps(const fsrs::Card &card)
{
    return card.stage == fsrs::Stage::Learning || card.stage == fsrs::Stage::Relearning;
}

bool isDue(const fsrs::Card &card, fsrs::Moment now)
{
    // A step is due from its very second, a review from the start of its local day, whatever the
    // hour of the last answer.
    return inSteps(card) ? card.dueSeconds <= now.utcSeconds : card.dueDay() <= now.day;
}

// How long past due, in days: whole days for a review, due for its whole day;
// the part of a day since its moment for a learning step.
double overdueDays(const fsrs::Card &card, fsrs::Moment now)
{
    // Meant for cards already due. A step 6 hours past its moment gives 0.25, which sorts it
    // before a review due today, at 0, and after one due yesterday, at 1.
    if (inSteps(card))
        return double(now.utcSeconds - card.dueSeconds) / SecondsPerDay;
    return double(now.day - card.dueDay());
}

// Holds views into the caller's list, so that sorting moves no strings; they are copied only for
// the result.
struct DueTown
{
    std::string_view city;
    std::string_view voivodeship;
    double overdue;
};

Town townOf(std::string_view city, std::string_view voivodeship)
{
    return {std::string(city), std::string(voivodeship)};
}

} // namespace

fsrs::Moment momentOf(const LocalTime &when)
{
    return {when.utcSeconds, when.day()};
}

std::size_t ReviewSchedule::TownHash::operator()(TownView town) const
{
    const std::size_t city = std::hash<std::string_view>()(town.first);
    const std::size_t voivodeship = std::hash<std::string_view>()(town.second);
    // Mixing in the shifted city hash makes the order of the two names count. A plain exclusive or
    // would give 0 for each town named like its voivodeship.
    return city ^ (voivodeship + 0x9e3779b97f4a7c15u + (city << 6) + (city >> 2));
}

void ReviewSchedule::add(const AnswerView &answer)
{
    // The lesson's rules alone move a town's review: the map exercises never do.
    if (isExercise(answer.kind))
        return;
    const fsrs::Moment moment = momentOf(answer.when);
    auto found = towns.find(TownView(answer.city, answer.voivodeship));
    if (found == towns.end()) {
        // The first day is set only on insertion, so later answers leave it alone; townsToAsk()
        // counts the day's new towns by it.
        found = towns.emplace(townOf(answer.city, answer.voivodeship), ScheduledTown{}).first;
        found->second.firstAnswerDay = moment.day;
    }
    fsrs::Card &card = found->second.card;
    // Each review builds on the card the one before left, so the order in which answers are added
    // shapes the schedule.
    card = fsrs::review(card, fsrs::ratingOf(answer.correct), moment);
}

const ScheduledTown *ReviewSchedule::find(std::string_view city, std::string_view voivodeship) const
{
    return find(TownView(city, voivodeship));
}

const ScheduledTown *ReviewSchedule::find(TownView town) const
{
    const auto found = towns.find(town);
    return found == towns.end() ? nullptr : &found->second;
}

std::optional<std::int64_t> ReviewSchedule::dueDay(std::string_view city,
                                                   std::string_view voivodeship) const
{
    if (const ScheduledTown *town = find(city, voivodeship))
        return town->card.dueDay();
    return std::nullopt;
}

std::vector<ReviewSchedule::TownView> ReviewSchedule::distinctTowns(std::span<const Town> list)
{
    std::unordered_set<TownView, TownHash, SameTown> seen;
    std::vector<TownView> distinct;
    distinct.reserve(list.size());
    for (const Town &town : list) {
        // Keeps the first of each repeated town. The views point into list, which must outlive the
        // result.
        if (seen.insert(TownView(town)).second)
            distinct.emplace_back(town);
    }
    return distinct;
}

TownsToAsk ReviewSchedule::townsToAsk(std::span<const Town> list, fsrs::Moment now,
                                      int newTownsPerDay) const
{
    std::vector<DueTown> due;
    std::vector<TownView> fresh;
    int introducedToday = 0;
    for (const TownView &town : distinctTowns(list)) {
        const ScheduledTown *scheduled = find(town);
        if (!scheduled) {
            fresh.push_back(town);
            continue;
        }
        // Counted whether or not the town is due again, since it has used up one of today's new
        // places either way.
        if (scheduled->firstAnswerDay == now.day)
            ++introducedToday;
        if (isDue(scheduled->card, now))
            due.push_back({town.first, town.second, overdueDays(scheduled->card, now)});
    }
    // Stable: towns as overdue as each other keep the list's order.
    std::stable_sort(due.begin(), due.end(),
                     [](const DueTown &a, const DueTown &b) { return a.overdue > b.overdue; });

    // With a limit of 10 and 4 towns begun today, 6 are left. If 12 were begun, the difference is
    // -2, and max() makes it 0 before the cast, which would turn it into a huge number.
    const std::size_t newAllowed = std::size_t(std::max(0, newTownsPerDay - introducedToday));
    // The smaller of the two, as resize() to a larger size would add empty towns.
    fresh.resize(std::min(fresh.size(), newAllowed));
    TownsToAsk ask;
    ask.dueCount = due.size();
    ask.towns.reserve(due.size() + fresh.size());
    for (const DueTown &town : due)
        ask.towns.push_back(townOf(town.city, town.voivodeship));
    for (const TownView &town : fresh)
        ask.towns.push_back(townOf(town.first, town.second));
    return ask;
}

ComingReviews ReviewSchedule::coming(std::span<const Town> list, fsrs::Moment now) const
{
    ComingReviews coming;
    for (const TownView &town : distinctTowns(list)) {
        const ScheduledTown *scheduled = find(town);
        // Leaves only cards still to come, so a review below is at least one day ahead.
        if (!scheduled || isDue(scheduled->card, now))
            continue;
        const fsrs::Card &card = scheduled->card;
        if (inSteps(card)) {
            ++coming.laterToday;
            // The first step found is compared with itself, as there is no soonest yet.
            coming.soonestStepSeconds =
                std::min(coming.soonestStepSeconds.value_or(card.dueSeconds), card.dueSeconds);
            continue;
        }
        const std::int64_t daysAhead = card.dueDay() - now.day;
        if (daysAhead == 1)
            ++coming.tomorrow;
        // Tomorrow's towns count here too: with today 100, day 101 is in both counts, day 107 only
        // in this one and day 108 in neither.
        if (daysAhead <= DaysInAWeek)
            ++coming.thisWeek;
    }
    return coming;
}

} // namespace grodomat::record
