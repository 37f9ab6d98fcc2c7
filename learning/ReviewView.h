// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "LessonView.h"

namespace grodomat {

// Everything the daily review needs from its window, called in the order the
// learner must see it.
class ReviewView
{
public:
    virtual ~ReviewView() = default;

    // A town to answer, the answer fields emptied: one never asked before, or
    // one due again.
    virtual void showQuestion(int city, bool neverAsked) = 0;
    virtual void showPraise() = 0;
    // A wrong answer: each wrong part put right.
    virtual void showCorrections(const Verdict &verdict) = 0;
    // "Nie wiem": the whole right answer, shown over an empty one.
    virtual void showRightAnswer(const Verdict &verdict) = 0;
    // Nothing is left to ask now.
    virtual void showFinished() = 0;
};

} // namespace grodomat
