// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "City.h"
#include "LessonView.h"

#include <functional>
#include <vector>

namespace grodomat {

// An answer judged once, with all anyone needs of it: the city as it was when
// asked, what was answered and what judging found.
struct JudgedAnswer
{
    int city = 0; // its number in the table then
    TCity asked;
    Answer answer;
    Verdict verdict;
};

// The voivodeship must match exactly, letter case and diacritics included;
// each box must match the city's feature.
Verdict judge(const TCity &city, const Answer &answer);

// Those who hear each judged answer: the record, the map, the windows beside
// the lesson. Each hears it whole, so none depends on who heard it before.
class JudgedAnswerListeners
{
public:
    using Listener = std::function<void(const JudgedAnswer &)>;

    void add(Listener listener) { listeners.push_back(std::move(listener)); }
    void tell(const JudgedAnswer &judged) const
    {
        for (const Listener &listener : listeners)
            listener(judged);
    }

private:
    std::vector<Listener> listeners;
};

} // namespace grodomat
