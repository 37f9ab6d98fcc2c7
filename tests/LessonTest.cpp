// SPDX-License-Identifier: GPL-3.0-or-later
#include "Lesson.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

using namespace grodomat;

namespace {

// Records every call of the lesson, in order, as short strings.
class RecordingView : public LessonView
{
public:
    // Handed to the lesson as it stands, even outside the allowed range; tests change it
    // mid-lesson to move the point where a city counts as learned.
    int intensityValue = DefaultIntensity;
    std::vector<std::string> calls;
    // A copy of the last verdict shown, kept whole because the call log holds only the word
    // "corrections".
    Verdict lastCorrections;

    int intensity() override { return intensityValue; }
    void showQuestion(int city) override { calls.push_back("question " + std::to_string(city)); }
    void showProgressReset(int total) override
    {
        calls.push_back("reset " + std::to_string(total));
    }
    void showProgress(int remaining, int learned, int percent) override
    {
        calls.push_back("progress " + std::to_string(remaining) + " " + std::to_string(learned) +
                        " " + std::to_string(percent) + "%");
    }
    void showCorrections(const Verdict &verdict) override
    {
        lastCorrections = verdict;
        calls.push_back("corrections");
    }
    void showPraise() override { calls.push_back("praise"); }
    void showReproach() override { calls.push_back("reproach"); }
    void beep() override { calls.push_back("beep"); }
    void showMessage(const std::string &text) override { calls.push_back("message " + text); }

    // Hands over the log and leaves it empty, so the next check sees only the calls made after
    // this one.
    std::vector<std::string> takeCalls() { return std::exchange(calls, {}); }
};

// The view logs a message with "message " before it, so these match whole log entries.
const std::string AllLearned = std::string("message ") + AllLearnedMessage;
const std::string NothingLeft = std::string("message ") + NothingLeftMessage;

class LessonTest : public ::testing::Test
{
protected:
    // City n lies in "mazowieckie" and has features n and n + 1 (within 1..26).
    void addCities(int count)
    {
        for (int i = 0; i < count; ++i) {
            // In a fresh table the slots come back as 1, 2, 3 and so on, which lets the tests name
            // cities by number. The result is used unchecked, so count must fit the table.
            const int n = *table.AddCity();
            table.SetCityName(n, "Miasto " + std::to_string(n));
            table.SetCityVoivodeship(n, "mazowieckie");
            // The remainder wraps the features round: city 26 gets features 26 and 1, and city 27
            // gets 1 and 2.
            table.SetCityFeature(n, 1 + (n - 1) % FeatureCount, true);
            table.SetCityFeature(n, 1 + n % FeatureCount, true);
        }
    }

    // Built from what the table holds at the time of the call, so an edit to the city made before
    // it is part of the right answer. Features are numbered from 1 but stored from 0, hence the f
    // - 1.
    Answer rightAnswer(int city) const
    {
        Answer answer{table.cityVoivodeship(city), {}};
        for (int f = 1; f <= FeatureCount; ++f)
            answer.features[std::size_t(f - 1)] = table.cityFeature(city, f);
        return answer;
    }

    // Answers whichever city is being asked, so a test need not know what the draw chose.
    void answerRight() { lesson.JudgeAnswer(rightAnswer(lesson.QuestionIndex())); }

    CityTable table;
    RecordingView view;
    // Goes up by one at each reading, which makes a run of draws repeatable; a test that needs a
    // certain seed sets it just before the draw.
    std::uint32_t seed = 1;
    // Must stay below the table, the view and the seed: members are built in the order they are
    // declared, and the lesson is given all three.
    Lesson lesson{table, view, [this] { return seed++; }};
};

} // namespace

TEST(LearnedPercent, RoundsHalvesToEven)
{
    struct Case
    {
        int learned, total, percent;
    };
    // Eighths show the rule: 1/8 is 12.5 and goes down to the even 12, while 3/8 is 37.5 and goes
    // up to the even 38. Likewise 985/1000 is 98.5 and gives 98, but 995/1000 is 99.5 and gives
    // 100, so 100 can show before everything is learned. An empty total gives 0 instead of
    // dividing by it.
    const Case cases[] = {
        {0, 8, 0},  {1, 8, 12},  {3, 8, 38},       {5, 8, 62},       {7, 8, 88},      {8, 8, 100},
        {1, 3, 33}, {2, 3, 67},  {1, 200, 0},      {3, 200, 2},      {1, 40, 2},      {3, 40, 8},
        {0, 0, 0},  {1, 1, 100}, {999, 1000, 100}, {995, 1000, 100}, {985, 1000, 98},
    };
    for (const auto &c : cases)
        EXPECT_EQ(learnedPercent(c.learned, c.total), c.percent) << c.learned << "/" << c.total;
}

TEST_F(LessonTest, ALessonWithIntensityOneAsksEveryCityExactlyOnce)
{
    addCities(7);
    view.intensityValue = 1;
    // Zero, the last millisecond of a day, and a value too large for a signed 32-bit number are
    // among the seeds, since no seed may make the draw repeat or miss a city.
    for (std::uint32_t start : {0u, 1u, 12345u, 86399999u, 4000000000u}) {
        seed = start;
        // Each round leaves every city learned, so the next one depends on start() zeroing the
        // counters.
        lesson.start();
        std::set<int> asked;
        for (int i = 0; i < 7; ++i) {
            const int city = lesson.QuestionIndex();
            ASSERT_TRUE(asked.insert(city).second) << "city " << city << " asked twice";
            answerRight();
        }
        EXPECT_EQ(asked.size(), 7u);
        EXPECT_EQ(view.calls.back(), NothingLeft);
        EXPECT_EQ(lesson.remainingCount(), 0);
        view.takeCalls();
    }
}

TEST_F(LessonTest, EveryRemainingCityCanBeDrawn)
{
    addCities(5);
    std::set<int> drawn;
    // Nothing is answered between the draws, so all five cities remain candidates throughout. The
    // seeds follow one another from 1, so the outcome is the same on every run.
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(lesson.NextQuestion());
        drawn.insert(lesson.QuestionIndex());
    }
    EXPECT_EQ(drawn, (std::set<int>{1, 2, 3, 4, 5}));
}

TEST_F(LessonTest, EachDrawIsSeededFromTheClock)
{
    // Ten readings spread over fifty cities may still meet on the same one, which is why the last
    // check asks for five different cities and not ten.
    addCities(50);
    const auto drawAt = [this](std::uint32_t reading) {
        seed = reading;
        EXPECT_TRUE(lesson.NextQuestion());
        return lesson.QuestionIndex();
    };
    // Milliseconds apart, at the start and at the end of a day.
    const std::uint32_t readings[] = {0, 1, 2, 3, 4, 5, 6, 7, 86399990, 86399999};
    std::vector<int> first, second;
    for (const std::uint32_t reading : readings)
        first.push_back(drawAt(reading));
    // In this pass reading 0 comes after a draw at 86399999 instead of first, so anything carried
    // over from earlier draws would change the result.
    for (const std::uint32_t reading : readings)
        second.push_back(drawAt(reading));
    // The same reading draws the same city, whatever was drawn before it...
    EXPECT_EQ(first, second);
    // ...and other readings draw other cities: the draw follows every millisecond.
    EXPECT_GE(std::set<int>(first.begin(), first.end()).size(), 5u);
}

TEST(SeedClock, ReadsTheMillisecondOfTheDayInUtc)
{
    using namespace std::chrono;
    // The system clock counts from midnight UTC, 1 January 1970, without leap seconds, so the
    // remainder by a day of 86400000 ms is the time since the last UTC midnight.
    const auto millisecondOfDay = [] {
        const auto now = duration_cast<milliseconds>(system_clock::now().time_since_epoch());
        return std::uint32_t(now.count() % duration_cast<milliseconds>(days(1)).count());
    };
    // The reading has to lie between two taken around it. Across midnight these could be 86399999
    // and 3, a range that holds nothing, so the three are taken again.
    for (;;) {
        const std::uint32_t before = millisecondOfDay();
        const std::uint32_t reading = utcMillisecondsOfDay();
        const std::uint32_t after = millisecondOfDay();
        if (after < before)
            continue; // midnight passed in between
        EXPECT_GE(reading, before);
        EXPECT_LE(reading, after);
        return;
    }
}

TEST_F(LessonTest, NothingLeftIsToldAndTheOpenQuestionStays)
{
    addCities(1);
    view.intensityValue = 1;
    lesson.start();
    answerRight(); // the only city is learned
    EXPECT_EQ(lesson.QuestionIndex(), 1);
    view.takeCalls();
    // False says that nothing was drawn; the question index keeps its old value, so it alone does
    // not show that the lesson is over.
    EXPECT_FALSE(lesson.NextQuestion());
    EXPECT_EQ(view.takeCalls(), std::vector<std::string>{NothingLeft});
    EXPECT_EQ(lesson.QuestionIndex(), 1);
}

TEST_F(LessonTest, AnEmptyTableHasNothingToAsk)
{
    lesson.start();
    EXPECT_EQ(view.takeCalls(), (std::vector<std::string>{"reset 0", NothingLeft}));
    // With no question open there is nothing to judge, so the press goes straight to a draw, which
    // finds no city.
    lesson.JudgeAnswer({});
    EXPECT_EQ(view.takeCalls(), std::vector<std::string>{NothingLeft});
    EXPECT_EQ(lesson.QuestionIndex(), 0);
}

TEST_F(LessonTest, RaisingTheIntensityBringsLearnedCitiesBack)
{
    addCities(2);
    view.intensityValue = 1;
    lesson.start();
    answerRight();
    answerRight();
    EXPECT_EQ(view.calls.back(), NothingLeft);
    view.takeCalls();

    view.intensityValue = 2;
    EXPECT_TRUE(lesson.NextQuestion());
    // Both counters stand at 1, which is enough at intensity 1 but not at 2. Being learned is
    // worked out from the counter and the present intensity, not stored, so both cities return
    // with their progress kept.
    EXPECT_EQ(lesson.remainingCount(), 2);
    view.takeCalls();
    answerRight();
    const auto calls = view.takeCalls();
    ASSERT_GE(calls.size(), 2u);
    // Entry 0 is the praise. One counter has now reached 2 and the other is still 1: one city
    // remaining, one learned, 50%.
    EXPECT_EQ(calls[1], "progress 1 1 50%");
}

TEST_F(LessonTest, AnIntensityOutsideOneToTenIsKeptInRange)
{
    addCities(1);
    // Taken literally, 0 would make a city with no right answers learned already, and there would
    // be nothing to ask. The lesson raises it to the minimum itself, so a view need not check its
    // value.
    view.intensityValue = 0;
    EXPECT_EQ(lesson.intensity(), MinIntensity);
    EXPECT_TRUE(lesson.NextQuestion()); // nothing counts as learned at 0
    view.intensityValue = 99;
    EXPECT_EQ(lesson.intensity(), MaxIntensity);
}

TEST_F(LessonTest, ResettingZeroesEveryCounterAndKeepsTheQuestion)
{
    addCities(3);
    view.intensityValue = 10;
    lesson.start();
    const int city = lesson.QuestionIndex();
    answerRight();
    EXPECT_EQ(lesson.progress(city), 1);
    table.DeleteCity(3); // the counters of higher slots must be zeroed too
    table.DeleteCity(2);
    table.DeleteCity(1);
    // Read again because the right answer above drew a new question; the city asked first is no
    // longer the one to compare with.
    const int openQuestion = lesson.QuestionIndex();
    view.takeCalls();
    lesson.ResetProgress();
    EXPECT_EQ(view.takeCalls(), std::vector<std::string>{"reset 0"});
    EXPECT_EQ(lesson.QuestionIndex(), openQuestion);
    // Goes through every slot the table can have, not just those in use: the table is empty by
    // now, yet the counter that stood at 1 belongs to one of the deleted cities.
    for (int n = 1; n <= MaxCities; ++n)
        ASSERT_EQ(lesson.progress(n), 0) << n;
}

TEST_F(LessonTest, ARightAnswerPraisesCountsUpdatesThenDraws)
{
    addCities(4);
    lesson.start();
    const int city = lesson.QuestionIndex();
    view.takeCalls();
    answerRight();
    const auto calls = view.takeCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], "praise");
    // Still four remaining and none learned, as one right answer is not enough at the default
    // intensity.
    EXPECT_EQ(calls[1], "progress 4 0 0%");
    // Only the start of the entry is compared, since the city that follows depends on the seed.
    EXPECT_EQ(calls[2].rfind("question ", 0), 0u);
    EXPECT_EQ(lesson.progress(city), 1);
}

TEST_F(LessonTest, AWrongAnswerCorrectsReproachesBeepsAndClosesTheQuestion)
{
    addCities(4);
    lesson.start();
    const int city = lesson.QuestionIndex();
    view.takeCalls();
    Answer wrong = rightAnswer(city);
    // Flips feature 26, the last one; a single wrong box makes the whole answer wrong.
    wrong.features[25] = !wrong.features[25];
    lesson.JudgeAnswer(wrong);
    EXPECT_EQ(view.takeCalls(), (std::vector<std::string>{"corrections", "reproach", "beep"}));
    // Index 0 means that no question is open. Unlike a right answer, a wrong one draws nothing by
    // itself, so the corrections stay until the next press.
    EXPECT_EQ(lesson.QuestionIndex(), 0);
    EXPECT_EQ(lesson.progress(city), 0);

    // The next press judges nothing and only draws.
    lesson.JudgeAnswer(rightAnswer(city));
    const auto calls = view.takeCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].rfind("question ", 0), 0u);
    EXPECT_EQ(lesson.progress(city), 0);
}

TEST_F(LessonTest, TheVerdictNamesEveryWrongPartWithItsRightValue)
{
    addCities(1);
    table.SetCityVoivodeship(1, "Śląskie");
    table.SetCityFeature(1, 3, false);
    table.SetCityFeature(1, 1, true);
    table.SetCityFeature(1, 2, true);
    // City 1: "Śląskie", features 1 and 2.
    struct Case
    {
        const char *name;
        std::string voivodeship;
        std::vector<int> ticked;
        bool voivodeshipWrong;
        std::vector<int> wrongFeatures;
    };
    // Voivodeship names must match exactly, with no allowance for case or spaces. A missing box
    // and an extra one are both wrong: in "everything" features 1 and 2 come back as true, and 3
    // and 4 as false.
    const Case cases[] = {
        {"all right", "Śląskie", {1, 2}, false, {}},
        {"letter case", "śląskie", {1, 2}, true, {}},
        {"plain letters in capitals", "ŚląSKIE", {1, 2}, true, {}},
        {"all in capitals", "ŚLĄSKIE", {1, 2}, true, {}},
        {"trailing space", "Śląskie ", {1, 2}, true, {}},
        {"empty", "", {1, 2}, true, {}},
        {"missing box", "Śląskie", {1}, false, {2}},
        {"extra box", "Śląskie", {1, 2, 26}, false, {26}},
        {"everything", "opolskie", {3, 4}, true, {1, 2, 3, 4}},
    };
    for (const auto &c : cases) {
        Answer answer{c.voivodeship, {}};
        for (int f : c.ticked)
            answer.features[std::size_t(f - 1)] = true;
        // Called on the class, with no lesson running: the verdict depends only on the city and
        // the answer.
        const Verdict verdict = Lesson::compare(table.city(1), answer);
        EXPECT_EQ(verdict.correct, !c.voivodeshipWrong && c.wrongFeatures.empty()) << c.name;
        EXPECT_EQ(verdict.rightVoivodeship.has_value(), c.voivodeshipWrong) << c.name;
        if (c.voivodeshipWrong) {
            EXPECT_EQ(*verdict.rightVoivodeship, "Śląskie") << c.name;
        }
        for (int f = 1; f <= FeatureCount; ++f) {
            const auto &right = verdict.rightFeatures[std::size_t(f - 1)];
            const bool wrong = std::find(c.wrongFeatures.begin(), c.wrongFeatures.end(), f) !=
                               c.wrongFeatures.end();
            // A feature has a value only where the answer was wrong. This check ends the test on a
            // mismatch, so the value read below is there.
            ASSERT_EQ(right.has_value(), wrong) << c.name << ", feature " << f;
            if (wrong) {
                EXPECT_EQ(*right, table.cityFeature(1, f)) << c.name << ", feature " << f;
            }
        }
    }
}

TEST_F(LessonTest, TheLastCityLearnedAnnouncesSuccessThenTheEnd)
{
    addCities(1);
    view.intensityValue = 1;
    lesson.start();
    view.takeCalls();
    answerRight();
    EXPECT_EQ(view.takeCalls(),
              (std::vector<std::string>{"praise", "progress 0 1 100%", AllLearned, NothingLeft}));
    // Pressing again on the same, still open question counts once more.
    answerRight();
    EXPECT_EQ(view.takeCalls(),
              (std::vector<std::string>{"praise", "progress 0 1 100%", AllLearned, NothingLeft}));
    // Nothing was left to draw, so city 1 stayed open and was judged again. The counter is not
    // capped at the intensity: it reaches 2 where 1 was enough.
    EXPECT_EQ(lesson.progress(1), 2);
}

TEST_F(LessonTest, WithIntensityTwoTheOnlyCityIsAskedAgain)
{
    addCities(1);
    view.intensityValue = 2;
    lesson.start();
    view.takeCalls();
    answerRight();
    // One right answer of two leaves the city remaining, and the draw may give the city just
    // asked, or a lesson with one city could not go on.
    EXPECT_EQ(view.takeCalls(),
              (std::vector<std::string>{"praise", "progress 1 0 0%", "question 1"}));
}

TEST_F(LessonTest, AQuestionAboutACityThatIsGoneIsNotJudged)
{
    addCities(2);
    lesson.start();
    ASSERT_NE(lesson.QuestionIndex(), 0);
    table.DeleteCity(2);
    table.DeleteCity(1); // the slots still hold the old cities
    view.takeCalls();
    // The answer still matches the old slot, but the table now counts no cities, so the open
    // question lies outside it. The press falls through to a draw instead of adding to a counter.
    lesson.JudgeAnswer(rightAnswer(1));
    EXPECT_EQ(view.takeCalls(), std::vector<std::string>{NothingLeft});
    EXPECT_EQ(lesson.progress(1), 0);
    EXPECT_EQ(lesson.progress(2), 0);
}

// Each listener hears every judged answer once, whole: the city as asked, the
// answer and the verdict the view was shown, after the verdict and before the
// next question.
TEST_F(LessonTest, ListenersHearEachJudgedAnswerOnceAfterItsVerdict)
{
    addCities(3);
    std::vector<JudgedAnswer> first, second;
    // Writes into the view's own log, so the order of the listener and the view's calls can be
    // checked in one list.
    lesson.listeners().add([&](const JudgedAnswer &judged) {
        first.push_back(judged);
        view.calls.push_back("heard");
    });
    lesson.listeners().add([&](const JudgedAnswer &judged) { second.push_back(judged); });
    lesson.start();
    view.takeCalls();

    const int askedFirst = lesson.QuestionIndex();
    Answer wrong = rightAnswer(askedFirst);
    wrong.voivodeship = "śląskie";
    // Cities 1 to 3 have features no higher than 4, so this ticks feature 5 wrongly, whichever
    // city was drawn.
    wrong.features[4] = !wrong.features[4];
    lesson.JudgeAnswer(wrong);
    EXPECT_EQ(view.takeCalls(),
              (std::vector<std::string>{"corrections", "reproach", "beep", "heard"}));
    lesson.JudgeAnswer(rightAnswer(1)); // no question open: only a draw
    view.takeCalls();
    const int askedSecond = lesson.QuestionIndex();
    answerRight();
    const auto calls = view.takeCalls();
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0], "praise");
    EXPECT_EQ(calls[1], "heard");
    EXPECT_EQ(calls.back().rfind("question ", 0), 0u);

    // Three presses but two judged answers: the one made with no question open reaches no
    // listener.
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(first[0].city, askedFirst);
    EXPECT_EQ(textOf(first[0].asked.Name), table.cityName(askedFirst));
    EXPECT_EQ(first[0].answer.voivodeship, "śląskie");
    EXPECT_FALSE(first[0].verdict.correct);
    EXPECT_EQ(first[0].verdict.rightVoivodeship, std::optional<std::string>("mazowieckie"));
    EXPECT_EQ(first[0].verdict.rightFeatures[4], std::optional<bool>(!wrong.features[4]));
    // The right answer that came later showed no corrections, so the view still holds the verdict
    // of the first.
    EXPECT_EQ(view.lastCorrections.rightFeatures, first[0].verdict.rightFeatures);
    EXPECT_EQ(first[1].city, askedSecond);
    EXPECT_TRUE(first[1].verdict.correct);
    EXPECT_EQ(second[0].city, first[0].city);
    EXPECT_EQ(second[1].verdict.correct, first[1].verdict.correct);
}

// The lesson asks what its draw gives, and only cities that remain.
TEST_F(LessonTest, TheDrawCanBeReplaced)
{
    addCities(4);
    class Scripted : public QuestionDraw
    {
    public:
        // Each draw uses up one entry, so there must be one for every question the lesson will
        // ask: one at the start and one after the right answer.
        std::vector<int> order{3, 1};
        std::vector<std::vector<bool>> remainingSeen;
        int next(int count, const Remaining &remaining) override
        {
            std::vector<bool> seen;
            // Cities are numbered from 1, so city n lands at place n - 1 of the list.
            for (int city = 1; city <= count; ++city)
                seen.push_back(remaining(city));
            remainingSeen.push_back(seen);
            const int city = order.front();
            order.erase(order.begin());
            return city;
        }
    };
    auto draw = std::make_unique<Scripted>();
    // Taken before the pointer is moved away. The move leaves the object where it is, so this
    // stays usable as long as the lesson that receives it lives.
    Scripted &script = *draw;
    view.intensityValue = 1;
    Lesson scripted(table, view, std::move(draw));
    scripted.start();
    EXPECT_EQ(scripted.QuestionIndex(), 3);
    scripted.JudgeAnswer(rightAnswer(3));
    ASSERT_EQ(script.remainingSeen.size(), 2u);
    // City 3 was learned by its one right answer at intensity 1, so the second draw is told that
    // 1, 2 and 4 remain.
    EXPECT_EQ(script.remainingSeen[1], (std::vector<bool>{true, true, false, true}));
    EXPECT_EQ(scripted.QuestionIndex(), 1);
}
