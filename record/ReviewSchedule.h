// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AnswerEntry.h"
#include "Fsrs.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace grodomat::record {

// How many towns the daily review brings in that were never asked before.
inline constexpr int DefaultNewTownsPerDay = 10;

// A town as a list holds it: its name and its voivodeship, byte for byte. Two
// towns of one name in two voivodeships are two towns.
using Town = std::pair<std::string, std::string>;

// What the schedule knows of one answered town.
struct ScheduledTown
{
    fsrs::Card card;
    std::int64_t firstAnswerDay = 0; // LocalTime::day() of its first answer in the record
};

// What the daily review asks, in order: the towns due, most overdue first,
// then towns never asked, in the list's order.
struct TownsToAsk
{
    std::vector<Town> towns;
    std::size_t dueCount = 0; // the first dueCount towns are due, the rest new
};

// What the list has coming once nothing is due: counts of its towns (each once,
// however often the list holds it). laterToday: towns in a learning step of
// minutes not yet due, the soonest at soonestStepSeconds. tomorrow: towns due
// on the day after today; thisWeek: towns due on any of the seven days after
// today, tomorrow's included. Towns due now and towns never asked are in none.
struct ComingReviews
{
    int laterToday = 0;
    std::optional<std::int64_t> soonestStepSeconds; // UTC
    int tomorrow = 0;
    int thisWeek = 0;
    friend bool operator==(const ComingReviews &, const ComingReviews &) = default;
};

// The daily review's schedule: every answer of the learning record, of any
// list and any lesson, replayed into a card per town. The map exercises'
// answers are passed over.
class ReviewSchedule
{
public:
    // Adds an answer. Answers come in time order nearly always; one before
    // its town's last, as after the clock was put back, counts as given on the
    // same day as that one. A map exercise's answer changes nothing.
    void add(const AnswerView &answer);
    void add(const AnswerEntry &entry) { add(viewOf(entry)); }

    // The town's card and first day; nothing when it was never answered.
    const ScheduledTown *find(std::string_view city, std::string_view voivodeship) const;
    // The day (LocalTime::day()) the town is due next; nothing when it was
    // never answered.
    std::optional<std::int64_t> dueDay(std::string_view city, std::string_view voivodeship) const;
    std::size_t size() const { return towns.size(); }

    // What to ask of the list's towns at now: a town in the review stage is
    // due for its whole due day, one in a learning step from its due moment
    // on. Due towns go most overdue first: a review by whole days past its
    // day, a learning step by the part of a day past its moment, so that a
    // town answered wrong comes back before today's reviews and after older
    // ones. Then as many never-asked towns as the day still allows: the limit
    // less the list's towns first answered today.
    TownsToAsk townsToAsk(std::span<const Town> list, fsrs::Moment now,
                          int newTownsPerDay = DefaultNewTownsPerDay) const;
    ComingReviews coming(std::span<const Town> list, fsrs::Moment now) const;

private:
    using TownView = std::pair<std::string_view, std::string_view>;
    struct TownHash
    {
        using is_transparent = void;
        std::size_t operator()(TownView town) const;
        std::size_t operator()(const Town &town) const { return (*this)(TownView(town)); }
    };
    struct SameTown
    {
        using is_transparent = void;
        bool operator()(TownView a, TownView b) const { return a == b; }
    };

    const ScheduledTown *find(TownView town) const;
    // Each of the list's towns once, in its order.
    static std::vector<TownView> distinctTowns(std::span<const Town> list);

    std::unordered_map<Town, ScheduledTown, TownHash, SameTown> towns;
};

// The moment of an answer as the schedule counts it: its UTC seconds and its local day.
fsrs::Moment momentOf(const LocalTime &when);

} // namespace grodomat::record
