// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// What the main window asks the map to show, in its own words; the map turns
// it into fills, a dot and a note when it draws.
struct MapSubject
{
    enum class Kind {
        // A question is open, or nothing is shown: only borders and names.
        Nothing,
        // "Akceptuj" judged an answer: the right voivodeship, the learner's other
        // choice. Kept through the next question until the next answer is judged.
        Answer,
        // The city shown on the "Edycja" page.
        EditedCity,
    };

    Kind kind = Kind::Nothing;
    QString town;
    QString voivodeship;
    // Answer only: the voivodeship the learner gave, whatever its text, and
    // whether the whole answer was right.
    QString chosenVoivodeship;
    bool answeredRight = false;

    bool operator==(const MapSubject &) const = default;
};
