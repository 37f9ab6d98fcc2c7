// SPDX-License-Identifier: GPL-3.0-or-later
#include "Review.h"

#include "CorrectionText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace grodomat;

namespace {

// Records every call of the review, in order, as short strings.
class RecordingView : public ReviewView
{
public:
    // One log for every kind of call, so a test can compare the order of questions, verdicts and,
    // where it adds them, its own marks.
    std::vector<std::string> calls;
    // Set by corrections and by the right answer alike; praise leaves it as it was, so it is only
    // meaningful after one of those two.
    Verdict shownVerdict;

    void showQuestion(int city, bool neverAsked) override
    {
        calls.push_back((neverAsked ? "new " : "due ") + std::to_string(city));
    }
    void showPraise() override { calls.push_back("praise"); }
    void showCorrections(const Verdict &verdict) override
    {
        shownVerdict = verdict;
        calls.push_back("corrections");
    }
    void showRightAnswer(const Verdict &verdict) override
    {
        shownVerdict = verdict;
        calls.push_back("right answer");
    }
    void showFinished() override { calls.push_back("finished"); }

    // Hands over the log and empties it, so each comparison sees only the calls made since the
    // last one.
    std::vector<std::string> takeCalls() { return std::exchange(calls, {}); }
};

// Plays the schedule's part around the review: the listener edits the town lists after each judged
// answer, and the next order is built from what they then hold.
class ReviewTest : public ::testing::Test
{
protected:
    ReviewTest()
    {
        // City n lies in "mazowieckie" and has features n and n + 1.
        for (int n = 1; n <= 5; ++n) {
            table.AddCity();
            table.SetCityName(n, "Miasto " + std::to_string(n));
            table.SetCityVoivodeship(n, "mazowieckie");
            table.SetCityFeature(n, n, true);
            table.SetCityFeature(n, n + 1, true);
        }
        // What a schedule would do: a town answered right is done for today,
        // one answered wrong comes back once "later" has come.
        review.listeners().add([this](const JudgedAnswer &judged) {
            told.push_back(judged);
            remove(due, judged.city);
            remove(fresh, judged.city);
            if (!judged.verdict.correct)
                later.push_back(judged.city);
        });
    }

    // Does nothing for a town that is not in the list, so the listener can call it on both lists
    // without knowing which one held the town.
    static void remove(std::vector<int> &cities, int city)
    {
        cities.erase(std::remove(cities.begin(), cities.end(), city), cities.end());
    }

    ReviewOrder currentOrder() const
    {
        // The count is taken before the new towns are appended, so it marks where the due ones
        // end: at the start the order is 3, 1, 2, 5 with a count of 2, which makes 2 the first
        // town shown as new.
        ReviewOrder order{due, due.size()};
        order.cities.insert(order.cities.end(), fresh.begin(), fresh.end());
        return order;
    }

    // Reads the table at the time of the call, so it follows a town changed during a test.
    // Features count from 1 in the table and from 0 in the answer.
    Answer rightAnswer(int city) const
    {
        Answer answer{table.cityVoivodeship(city), {}};
        for (int f = 1; f <= FeatureCount; ++f)
            answer.features[std::size_t(f - 1)] = table.cityFeature(city, f);
        return answer;
    }

    // Only the voivodeship is wrong, as every town here lies in another one; the features stay
    // right, so the correction has a single part.
    Answer wrongAnswer(int city) const
    {
        Answer answer = rightAnswer(city);
        answer.voivodeship = "opolskie";
        return answer;
    }

    void timePasses()
    {
        // Returning towns go behind those still due: with 1 waiting and 3 coming back, the order
        // becomes 1, 3, ahead of the new ones.
        due.insert(due.end(), later.begin(), later.end());
        later.clear();
    }

    CityTable table;
    RecordingView view;
    std::vector<int> due{3, 1};
    std::vector<int> fresh{2, 5};
    std::vector<int> later;
    int ordersAsked = 0;
    std::vector<JudgedAnswer> told;
    // Declared last because members are built in this order: the table, the view and all that the
    // callback reads must exist before the review does, and outlive it.
    Review review{table, view, [this] {
                      ++ordersAsked;
                      return currentOrder();
                  }};
};

} // namespace

TEST_F(ReviewTest, AsksTheTownsInTheOrderGivenAskingForItAfreshBeforeEach)
{
    review.start();
    for (const int city : {3, 1, 2, 5}) {
        ASSERT_EQ(review.askedCity(), city);
        review.check(rightAnswer(city));
    }
    EXPECT_EQ(view.takeCalls(),
              (std::vector<std::string>{"due 3", "praise", "due 1", "praise", "new 2", "praise",
                                        "new 5", "praise", "finished"}));
    // One order at the start and one after each of the four answers; the fifth is empty and brings
    // "finished".
    EXPECT_EQ(ordersAsked, 5);
    EXPECT_EQ(review.askedCity(), 0);
}

TEST_F(ReviewTest, EachJudgedAnswerIsToldWholeAfterItsVerdictAndBeforeTheNextTown)
{
    // Writes into the view's own log, which puts the telling in sequence with what is shown.
    review.listeners().add([this](const JudgedAnswer &) { view.calls.push_back("told"); });
    review.start();
    view.takeCalls();
    review.check(rightAnswer(3));
    review.check(wrongAnswer(1));
    // Nothing follows the last "told": after a wrong answer the corrections stay until another
    // check.
    EXPECT_EQ(view.takeCalls(),
              (std::vector<std::string>{"praise", "told", "due 1", "corrections", "told"}));

    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0].city, 3);
    EXPECT_TRUE(told[0].verdict.correct);
    EXPECT_EQ(told[1].city, 1);
    EXPECT_EQ(textOf(told[1].asked.Name), "Miasto 1");
    EXPECT_EQ(told[1].answer.voivodeship, "opolskie");
    EXPECT_FALSE(told[1].verdict.correct);
    EXPECT_EQ(told[1].verdict.rightVoivodeship, "mazowieckie");
    EXPECT_EQ(correctionText(view.shownVerdict), "Poprawiono: województwo mazowieckie");
}

TEST_F(ReviewTest, AfterAWrongAnswerTheNextCheckGoesOnAndTheTownComesBackWhenDue)
{
    review.start();
    review.check(wrongAnswer(3));
    EXPECT_TRUE(review.isShowingCorrections());
    // No town counts as asked while corrections are shown, though the view still has the judged
    // one.
    EXPECT_EQ(review.askedCity(), 0);
    view.takeCalls();

    // The answer put in now is not judged: the check only goes on.
    review.check(rightAnswer(1));
    EXPECT_FALSE(review.isShowingCorrections());
    EXPECT_EQ(view.takeCalls(), std::vector<std::string>{"due 1"});
    EXPECT_EQ(told.size(), 1u);

    // Town 3 becomes due while 1 is being asked; the question stands, and 3 comes next, before the
    // new town 2.
    timePasses();
    review.check(rightAnswer(1));
    review.check(rightAnswer(3));
    EXPECT_EQ(view.takeCalls(), (std::vector<std::string>{"praise", "due 3", "praise", "new 2"}));
}

TEST_F(ReviewTest, NieWiemShowsTheWholeRightAnswerAndCountsAsAWrongEmptyAnswer)
{
    struct Case
    {
        const char *what;
        std::vector<int> features; // the town's
        const char *voivodeship;
        const char *shown;
    };
    const Case cases[] = {
        {"a town with two features",
         {4, 5},
         "mazowieckie",
         "Poprawiono: województwo mazowieckie; zaznaczono: gaz ziemny, miedź"},
        {"a town with none", {}, "mazowieckie", "Poprawiono: województwo mazowieckie"},
        {"a town with no voivodeship nor features", {}, "", "Poprawiono: województwo (puste)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Sets every feature, not just the listed ones, so nothing remains from the fixture or the
        // previous case.
        for (int f = 1; f <= FeatureCount; ++f)
            table.SetCityFeature(3, f, std::count(c.features.begin(), c.features.end(), f) > 0);
        table.SetCityVoivodeship(3, c.voivodeship);
        // The previous round's answer took 3 off the list, so it has to be put back for each case.
        due = {3, 1};
        told.clear();
        review.start();
        view.takeCalls();

        review.giveUp();
        EXPECT_EQ(view.takeCalls(), std::vector<std::string>{"right answer"});
        EXPECT_EQ(correctionText(view.shownVerdict), c.shown);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].city, 3);
        // Giving up is wrong whatever the town holds, even in the cases without features, where no
        // box was missed.
        EXPECT_FALSE(told[0].verdict.correct);
        EXPECT_EQ(told[0].answer.voivodeship, "");
        EXPECT_EQ(std::count(told[0].answer.features.begin(), told[0].answer.features.end(), true),
                  0);
        EXPECT_TRUE(review.isShowingCorrections());

        // Once given up, a second "Nie wiem" tells nothing; the check goes on.
        review.giveUp();
        EXPECT_EQ(told.size(), 1u);
        review.check(Answer{});
        // A single call proves that the second giving up left the corrections in place: had it
        // moved on to 1, the empty answer would have been judged.
        EXPECT_EQ(view.takeCalls(), std::vector<std::string>{"due 1"});
    }
}

TEST_F(ReviewTest, WithNothingLeftItSaysSoAndAsksAgainAtTheNextCheck)
{
    due.clear();
    fresh.clear();
    review.start();
    EXPECT_EQ(view.takeCalls(), std::vector<std::string>{"finished"});
    review.giveUp();
    EXPECT_TRUE(view.takeCalls().empty());
    EXPECT_TRUE(told.empty());

    // A town has become due since the review finished. The check asks for a new order and shows
    // it, without judging the answer passed along.
    due = {4};
    review.check(rightAnswer(4));
    EXPECT_EQ(view.takeCalls(), std::vector<std::string>{"due 4"});
    EXPECT_TRUE(told.empty());
}

TEST_F(ReviewTest, ATownThatLeftTheTableIsNotJudged)
{
    due = {5};
    fresh.clear();
    review.start();
    // Both deletions take the last town of the table, 5 and then 4, so the test does not depend on
    // what happens to the numbers of later towns.
    table.DeleteCity(5);
    // No answer is told for the deleted town, so the listener never takes it off the list; the
    // test does so itself.
    due.clear();
    fresh = {4};
    review.check(rightAnswer(4));
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(review.askedCity(), 4);
    table.DeleteCity(4);
    review.giveUp();
    EXPECT_TRUE(told.empty());
    // Giving up on the deleted town 4 shows nothing, while the check on 5 moved on to the next
    // town.
    EXPECT_EQ(view.takeCalls(), (std::vector<std::string>{"due 5", "new 4"}));
}
