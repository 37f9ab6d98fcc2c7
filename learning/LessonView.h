// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "City.h"

#include <array>
#include <optional>
#include <string>

namespace grodomat {

// The learner's answer: the voivodeship text and the 26 boxes (feature n at index n - 1).
struct Answer
{
    std::string voivodeship; // UTF-8
    std::array<bool, FeatureCount> features{};
};

// What judging found: every wrong part with its right value.
struct Verdict
{
    bool correct = true;
    std::optional<std::string> rightVoivodeship; // set when the voivodeship was wrong
    std::array<std::optional<bool>, FeatureCount> rightFeatures{}; // set where a box was wrong
};

// Everything the lesson needs from the window. The lesson calls these in the
// order the learner must see them.
class LessonView
{
public:
    virtual ~LessonView() = default;

    // The intensity as the window holds it now; read afresh at every use.
    virtual int intensity() = 0;

    // A new question: the city's name shown, the answer fields emptied, normal colours.
    virtual void showQuestion(int city) = 0;
    // A fresh lesson: total and remaining = total, learned and percent 0.
    virtual void showProgressReset(int total) = 0;
    virtual void showProgress(int remaining, int learned, int percent) = 0;

    // The corrections of a wrong answer, shown before the comment.
    virtual void showCorrections(const Verdict &verdict) = 0;
    virtual void showPraise() = 0;
    virtual void showReproach() = 0;
    virtual void beep() = 0;

    // A modal message; returns once the learner has closed it.
    virtual void showMessage(const std::string &text) = 0;
};

} // namespace grodomat
