// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "LessonView.h"
#include "CityTable.h"

#include <array>
#include <cstdint>
#include <functional>

namespace grodomat {

inline constexpr int MinIntensity = 1;
inline constexpr int MaxIntensity = 10;
inline constexpr int DefaultIntensity = 3;

inline constexpr const char *AllLearnedMessage = "Udało się!!!";
inline constexpr const char *NothingLeftMessage = "Materiał został już nauczony!";

// Milliseconds since midnight, UTC: the seed of every draw.
using SeedClock = std::function<std::uint32_t()>;
std::uint32_t utcMillisecondsOfDay();

// Percent of learned cities, rounded to the nearest whole number with halves to even.
int learnedPercent(int learned, int total);

// The quiz over a city table: counters of correct answers, the open question,
// the random draw and the judging of answers.
class Lesson
{
public:
    Lesson(const CityTable &table, LessonView &view, SeedClock clock = utcMillisecondsOfDay);

    void start();

    void ResetProgress();
    // Draws a remaining city and shows it; false (after telling the learner) when none is left.
    bool NextQuestion();
    // "Akceptuj": judges the answer to the open question, or only draws when none is open.
    void JudgeAnswer(const Answer &answer);
    void UpdateProgress();

    int QuestionIndex() const { return questionIndex; }
    int progress(int city) const;
    // Within MinIntensity..MaxIntensity, whatever the view holds.
    int intensity() const;
    int remainingCount() const;

    // The voivodeship must match exactly, letter case and diacritics included.
    static Verdict compare(const TCity &city, const Answer &answer);

private:
    const CityTable &table;
    LessonView &view;
    SeedClock clock;
    std::array<std::int32_t, MaxCities> counters{};
    int questionIndex = 0;
};

} // namespace grodomat
