// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CityTable.h"
#include "JudgedAnswer.h"
#include "ReviewView.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace grodomat {

// What the review asks now: city numbers of the table, in the order to ask
// them. The first dueCount were asked before and are due again; the rest were
// never asked.
struct ReviewOrder
{
    std::vector<int> cities;
    std::size_t dueCount = 0;
};

// The daily review over a city table: it asks the first town of the order it
// is given, judges the answer as the lesson does, tells every judged answer
// whole to its listeners and goes on. The order is asked for afresh before
// each town, so that a town answered a moment ago is asked again only when
// whoever keeps the order says so.
class Review
{
public:
    using Order = std::function<ReviewOrder()>;

    Review(const CityTable &table, ReviewView &view, Order order);

    // Asks the first town of the order, or says that none is left.
    void start();
    // "Sprawdź": judges the answer about the town asked; after a wrong answer,
    // or with no town asked, goes on to the next town instead.
    void check(const Answer &answer);
    // "Nie wiem": shows the whole right answer and counts it as a wrong answer
    // left empty. Nothing while no town is asked.
    void giveUp();

    // The town asked, or 0 after a wrong answer and when none is left.
    int askedCity() const { return asked; }
    bool isShowingCorrections() const { return correcting; }

    // Those told of every judged answer.
    JudgedAnswerListeners &listeners() { return answerListeners; }

private:
    bool isAsking() const;
    void judged(const Answer &answer, const Verdict &verdict);

    const CityTable &table;
    ReviewView &view;
    Order order;
    JudgedAnswerListeners answerListeners;
    int asked = 0;
    bool correcting = false;
};

} // namespace grodomat
