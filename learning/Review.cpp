// SPDX-License-Identifier: GPL-3.0-or-later
#include "Review.h"

namespace grodomat {

Review::Review(const CityTable &table, ReviewView &view, Order order)
    : table(table), view(view), order(std::move(order))
{}

void Review::start()
{
    correcting = false;
    const ReviewOrder next = order();
    if (next.cities.empty()) {
        asked = 0;
        view.showFinished();
        return;
    }
    asked = next.cities.front();
    view.showQuestion(asked, next.dueCount == 0);
}

// A town that left the table since it was asked, as by an edit, counts as none.
bool Review::isAsking() const
{
    return asked >= 1 && asked <= table.CityCount();
}

void Review::check(const Answer &answer)
{
    if (!isAsking()) {
        start();
        return;
    }
    judged(answer, judge(table.city(asked), answer));
}

void Review::giveUp()
{
    if (!isAsking())
        return;
    // Judged as the empty answer it stands for, and wrong whatever the town
    // holds: the voivodeship is shown put right even where it was left empty.
    const TCity &city = table.city(asked);
    const Answer empty;
    Verdict verdict = judge(city, empty);
    verdict.correct = false;
    verdict.rightVoivodeship = textOf(city.Voivodeship);
    view.showRightAnswer(verdict);
    answerListeners.tell({asked, city, empty, verdict});
    asked = 0;
    correcting = true;
}

// Told once the verdict is shown and before the next town, so that a screen
// reader hears the verdict first.
void Review::judged(const Answer &answer, const Verdict &verdict)
{
    const JudgedAnswer judgedAnswer{asked, table.city(asked), answer, verdict};
    if (verdict.correct) {
        view.showPraise();
        answerListeners.tell(judgedAnswer);
        start();
        return;
    }
    view.showCorrections(verdict);
    answerListeners.tell(judgedAnswer);
    asked = 0;
    correcting = true;
}

} // namespace grodomat
