// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CityTable.h"
#include "JudgedAnswer.h"
#include "LessonView.h"
#include "QuestionDraw.h"

#include <array>
#include <cstdint>
#include <memory>

namespace grodomat {

inline constexpr int MinIntensity = 1;
inline constexpr int MaxIntensity = 10;
inline constexpr int DefaultIntensity = 3;

inline constexpr const char *AllLearnedMessage = "Udało się!!!";
inline constexpr const char *NothingLeftMessage = "Materiał został już nauczony!";

// Percent of learned cities, rounded to the nearest whole number with halves to even.
int learnedPercent(int learned, int total);

// The quiz over a city table: counters of correct answers, the open question,
// the draw and the judging of answers. Each answer is judged once, and told
// whole to the listeners once the view has shown the verdict.
class Lesson
{
public:
    Lesson(const CityTable &table, LessonView &view, SeedClock clock = utcMillisecondsOfDay);
    Lesson(const CityTable &table, LessonView &view, std::unique_ptr<QuestionDraw> draw);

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
    static Verdict compare(const TCity &city, const Answer &answer) { return judge(city, answer); }

    // Those told of every judged answer.
    JudgedAnswerListeners &listeners() { return answerListeners; }

private:
    const CityTable &table;
    LessonView &view;
    std::unique_ptr<QuestionDraw> draw;
    JudgedAnswerListeners answerListeners;
    std::array<std::int32_t, MaxCities> counters{};
    int questionIndex = 0;
};

} // namespace grodomat
