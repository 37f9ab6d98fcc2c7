// SPDX-License-Identifier: GPL-3.0-or-later
#include "AnswerEntry.h"

#include "CityTable.h"

#include <cstdio>

namespace grodomat::record {
namespace {

// Makes the record's entries from judged answers, converts them to views and back, and writes
// their times as text. Days and dates come from integer arithmetic on seconds since 1970 with the
// local offset added, without asking the system for its time zone. Entries hold features as lists
// of numbers and views hold them as bits, and two helpers translate between these forms.
constexpr std::int64_t SecondsPerDay = 86400;

std::int64_t floorDivide(std::int64_t value, std::int64_t divisor)
{
    const std::int64_t quotient = value / divisor;
    // Division in C++ rounds toward zero, which would put the last second of 1969 on day 0. Here
    // -1 / 86400 gives 0, which is too large, so the result is -1.
    return quotient * divisor > value ? quotient - 1 : quotient;
}

struct CivilDate
{
    std::int64_t year;
    int month;
    int day;
};

// The proleptic Gregorian date of a day counted from 1970-01-01.
CivilDate civilDate(std::int64_t days)
{
    // Counts from 1 March of year 0 instead, so that a leap day is the last day of its year and
    // does not shift the months. 146097 is the number of days in 400 years.
    const std::int64_t shifted = days + 719468;
    const std::int64_t era = floorDivide(shifted, 146097);
    const std::int64_t dayOfEra = shifted - era * 146097;
    // Takes out the leap days before dividing by 365: one every 4 years, except for centuries, and
    // the last day of the 400 years, which would otherwise count as a year more.
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months count from March as 0; five of them from March on have 153 days.
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    const int day = int(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    const int month = int(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    // January and February belong to the year begun the March before, hence the 1. Day 0 has era
    // 4, year 369 and day 306 of it, so month index 10: 1 January 1970.
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

FeatureBits bitsOf(const std::vector<int> &features)
{
    FeatureBits bits = 0;
    // Feature 3 sets bit 2. The numbers must be from 1 to 32, as another shift would be undefined.
    for (const int feature : features)
        bits |= FeatureBits(1) << (feature - 1);
    return bits;
}

std::vector<int> featuresOf(FeatureBits bits)
{
    std::vector<int> features;
    // The list comes out ascending and without repeats, so an entry turned into a view and back
    // may have its features reordered.
    for (int feature = 1; feature <= FeatureCount; ++feature) {
        if (bits & (FeatureBits(1) << (feature - 1)))
            features.push_back(feature);
    }
    return features;
}

} // namespace

AnswerView viewOf(const AnswerEntry &entry)
{
    // The values are matched to the view's fields by position, so a field added there must be
    // added here in the same place.
    return {entry.when,
            entry.list,
            entry.city,
            entry.voivodeship,
            entry.answeredVoivodeship,
            entry.correct,
            bitsOf(entry.missedFeatures),
            bitsOf(entry.wrongFeatures),
            entry.kind,
            entry.distanceKm,
            entry.askedFeature,
            entry.missedTowns,
            entry.addedTowns};
}

AnswerEntry entryOf(const AnswerView &view)
{
    return {view.when,
            std::string(view.list),
            std::string(view.city),
            std::string(view.voivodeship),
            std::string(view.answeredVoivodeship),
            view.correct,
            featuresOf(view.missedFeatures),
            featuresOf(view.wrongFeatures),
            view.kind,
            view.distanceKm,
            view.askedFeature,
            {view.missedTowns.begin(), view.missedTowns.end()},
            {view.addedTowns.begin(), view.addedTowns.end()}};
}

std::int64_t LocalTime::day() const
{
    // The offset is added before dividing: 23:30 UTC on day 0 with an offset of 60 minutes is day
    // 1.
    return floorDivide(utcSeconds + std::int64_t(offsetMinutes) * 60, SecondsPerDay);
}

std::string LocalTime::text() const
{
    const std::int64_t local = utcSeconds + std::int64_t(offsetMinutes) * 60;
    const CivilDate date = civilDate(day());
    // As day() rounds down, this is from 0 to 86399 even before 1970: -60 seconds is day -1 and
    // second 86340, or 23:59.
    const std::int64_t secondOfDay = local - day() * SecondsPerDay;
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04lld-%02d-%02d %02d:%02d", (long long)date.year,
                  date.month, date.day, int(secondOfDay / 3600), int(secondOfDay / 60 % 60));
    return buffer;
}

std::string dayText(std::int64_t day)
{
    const CivilDate date = civilDate(day);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04lld-%02d-%02d", (long long)date.year, date.month,
                  date.day);
    return buffer;
}

AnswerEntry entryFor(const std::string &list, const TCity &city, const Answer &answer,
                     const Verdict &verdict, LocalTime when, AnswerKind kind)
{
    AnswerEntry entry;
    entry.when = when;
    entry.kind = kind;
    entry.list = list;
    entry.city = textOf(city.Name);
    entry.voivodeship = textOf(city.Voivodeship);
    entry.answeredVoivodeship = answer.voivodeship;
    entry.correct = verdict.correct;
    for (int feature = 1; feature <= FeatureCount; ++feature) {
        // No value means no mistake on this feature; true means that the town has it, so it was
        // missed, and false that it was ticked wrongly.
        const auto &right = verdict.rightFeatures[std::size_t(feature - 1)];
        if (right)
            (*right ? entry.missedFeatures : entry.wrongFeatures).push_back(feature);
    }
    return entry;
}

} // namespace grodomat::record
