// SPDX-License-Identifier: GPL-3.0-or-later
// The map exercises' rules: which towns of the list are asked, a click and a
// chosen voivodeship judged in "Gdzie leży?", a set of towns judged in "Które
// miasta?", their texts, and what is asked next.
#include "CityFile.h"
#include "CityTable.h"
#include "CompassDirection.h"
#include "ExerciseDraw.h"
#include "ExerciseMap.h"
#include "FileBytes.h"
#include "LocatedTowns.h"
#include "PlaceVerdict.h"
#include "SampleMapData.h"
#include "TownSetVerdict.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace grodomat;

namespace {

// Checks the two map exercises from the list of towns to the wording of the verdict. Lists are
// matched with the committed map's coordinates to give located towns, and those are what clicks,
// chosen voivodeships and chosen sets are judged against. The expected Polish texts are compared
// whole, so a change of wording shows up here as well as a change of rule. The draw of the next
// question is tested on its own, with fixed seeds that make each run repeat the last. The sample
// list is located once and shared by the tests, which only read it.
const LocatedTowns &sampleTowns()
{
    static const LocatedTowns located = [] {
        return locateTowns(sampleCityList(), committedExerciseMap());
    }();
    return located;
}

// Searches by name alone and returns the first match. The reference points into the shared sample
// list, so it stays good for the whole run. An unknown name throws, which fails the test that
// asked instead of handing back a town that isn't there.
const LocatedTown &sampleTown(const std::string &name)
{
    const auto &towns = sampleTowns().towns;
    const auto town = std::find_if(towns.begin(), towns.end(),
                                   [&](const LocatedTown &t) { return t.name == name; });
    if (town == towns.end())
        throw std::runtime_error("no located town " + name);
    return *town;
}

// One row of a made-up list. Features are given by their numbers, which start at 1, and an empty
// list means a town with none.
struct ListedCity
{
    std::string name;
    std::string voivodeship;
    std::vector<int> features;
};

CityTable listOf(const std::vector<ListedCity> &cities)
{
    CityTable list;
    for (const ListedCity &city : cities) {
        // Cities are numbered from 1 in the order of the rows, so the fifth row becomes city 5
        // even if rows before it are later left out.
        const int n = *list.AddCity();
        list.SetCityName(n, city.name);
        list.SetCityVoivodeship(n, city.voivodeship);
        for (const int feature : city.features)
            list.SetCityFeature(n, feature, true);
    }
    return list;
}

// Keeps the order of the towns, so comparing the result also checks how they were sorted.
std::vector<std::string> namesOf(const std::vector<LocatedTown> &towns)
{
    std::vector<std::string> names;
    for (const LocatedTown &town : towns)
        names.push_back(town.name);
    return names;
}

// --- the towns asked ---

// A town is known by its name and voivodeship together: one of the right name
// in another voivodeship is not where the coordinates say.
TEST(LocatedTowns, KeepsTheListsTownsOfAKnownNameAndVoivodeshipInTheListsOrder)
{
    const CityTable list = listOf({
        {"Rybnik", "śląskie", {1}},
        {"Dobrzelin", "łódzkie", {26}},
        {"Gdańsk", "pomorskie", {9}},
        {"Lublin", "mazowieckie", {}},
        {"Kraków", "małopolskie", {15, 20}},
    });
    // Dobrzelin has no known coordinates and Lublin is listed under the wrong voivodeship, so two
    // of the five are left out.
    const LocatedTowns located = locateTowns(list, committedExerciseMap());
    EXPECT_EQ(namesOf(located.towns), (std::vector<std::string>{"Rybnik", "Gdańsk", "Kraków"}));
    EXPECT_EQ(located.leftOut, 2);

    // Third among the located towns, yet still city 5: the number is the one from the list, not
    // the position after leaving towns out. Answers are matched by this number.
    const LocatedTown &krakow = located.towns[2];
    EXPECT_EQ(krakow.city, 5);
    EXPECT_EQ(krakow.voivodeship, "małopolskie");
    EXPECT_DOUBLE_EQ(krakow.place.latitude, 50.06143);
    EXPECT_DOUBLE_EQ(krakow.place.longitude, 19.93658);
    // The stored point must be the same projection of the place that the map itself uses, or the
    // dot and the judged click would not share one picture.
    const MapPoint drawn = committedExerciseMap().projection().project(krakow.place);
    EXPECT_DOUBLE_EQ(krakow.point.x, drawn.x);
    EXPECT_DOUBLE_EQ(krakow.point.y, drawn.y);
    EXPECT_TRUE(krakow.hasFeature(15));
    EXPECT_TRUE(krakow.hasFeature(20));
    EXPECT_FALSE(krakow.hasFeature(1));
    EXPECT_EQ(committedExerciseMap().voivodeshipAt(krakow.point), "małopolskie");
}

// The two counts are tied to the committed data: 132 located and 6 left out make a list of 138.
// Adding a town to the sample list or coordinates for one of the six changes them, and they must
// be updated together.
TEST(LocatedTowns, TheSampleListLeavesOutOnlyItsTownsWithoutCoordinates)
{
    const LocatedTowns &located = sampleTowns();
    EXPECT_EQ(located.towns.size(), 132u);
    EXPECT_EQ(located.leftOut, 6);
    for (const LocatedTown &town : located.towns)
        EXPECT_TRUE(committedExerciseMap().townPlace(town.name, town.voivodeship)) << town.name;
}

// Nothing left out gives an empty text. The other counts cover the Polish plural: 1 takes
// "miasto", 3 and 22 take "miasta", 6 takes "miast".
TEST(LocatedTowns, SaysHowManyAreLeftOut)
{
    const std::vector<std::pair<int, std::string>> cases = {
        {0, ""},
        {1, "Pominięto 1 miasto o nieznanym położeniu"},
        {3, "Pominięto 3 miasta o nieznanym położeniu"},
        {6, "Pominięto 6 miast o nieznanym położeniu"},
        {22, "Pominięto 22 miasta o nieznanym położeniu"},
    };
    for (const auto &[leftOut, text] : cases)
        EXPECT_EQ(leftOutText(leftOut), text) << leftOut;
}

// Real latitudes and longitudes go through the projection first, since the map is asked about
// points of the picture. A point in no voivodeship, whether abroad, at sea or at negative
// coordinates, gives no value rather than the nearest voivodeship.
TEST(ExerciseMap, TellsTheVoivodeshipAtAPointOrNoneOutsidePoland)
{
    const ExerciseMap &map = committedExerciseMap();
    const MapProjection &fit = map.projection();
    EXPECT_EQ(map.voivodeshipAt(fit.project(52.2297, 21.0122)), "mazowieckie");         // Warszawa
    EXPECT_EQ(map.voivodeshipAt(fit.project(51.1079, 17.0385)), "dolnośląskie");        // Wrocław
    EXPECT_EQ(map.voivodeshipAt(fit.project(53.7784, 20.4801)), "warmińsko-mazurskie"); // Olsztyn
    EXPECT_EQ(map.voivodeshipAt(fit.project(52.52, 13.405)), std::nullopt);             // Berlin
    EXPECT_EQ(map.voivodeshipAt(fit.project(55.0, 18.0)), std::nullopt);                // the sea
    EXPECT_EQ(map.voivodeshipAt({-10.0, -10.0}), std::nullopt);
}

// --- "Gdzie leży?" ---

// The point of the picture reached by walking from the town.
MapPoint clickFrom(const LocatedTown &town, double bearing, double kilometres)
{
    // The walk is made over the ground and only its end is projected, so the distances in the
    // tests are kilometres and not pixels. Bearings are in degrees clockwise from north.
    return committedExerciseMap().projection().project(
        destinationPoint(town.place, bearing, kilometres));
}

TEST(WhereItLies, JudgesClicksAtKnownDistancesFromTheTown)
{
    // The bearing runs from the town to the click, but the direction runs back from the click to
    // the town. A click 20 km north of Rybnik (0°) therefore expects "na południe".
    struct Click
    {
        std::string town;
        double bearing;    // from the town to the click
        double kilometres; // from the town to the click
        PlaceResult result;
        std::optional<std::string> clicked;
        int shownKm;
        std::string direction; // from the click to the town
        std::string verdict;
    };
    // The voivodeship is decided first: 30 km east of Rybnik is still śląskie and Close, while 30
    // km to the south-west is outside Poland and Wrong. Inside the right voivodeship the rounded
    // distance decides, so 25.4 km shows as 25 and is Right, and 25.6 km shows as 26 and is Close.
    // Judging the unrounded distance would call 25.4 km Close while showing 25.
    const std::vector<Click> clicks = {
        // On the town.
        {"Rybnik", 0.0, 0.0, PlaceResult::Right, "śląskie", 0, "na północ", "Dobrze!"},
        {"Gdańsk", 0.0, 0.0, PlaceResult::Right, "pomorskie", 0, "na północ", "Dobrze!"},
        // 20 km off.
        {"Rybnik", 0.0, 20.0, PlaceResult::Right, "śląskie", 20, "na południe", "Dobrze!"},
        {"Kraków", 180.0, 20.0, PlaceResult::Right, "małopolskie", 20, "na północ", "Dobrze!"},
        // Either side of 25 km, as the verdict shows it.
        {"Rybnik", 90.0, 25.4, PlaceResult::Right, "śląskie", 25, "na zachód", "Dobrze!"},
        {"Rybnik", 90.0, 25.6, PlaceResult::Close, "śląskie", 26, "na zachód",
         "Blisko — to województwo śląskie, ale 26 km dalej"},
        // 30 km off inside the voivodeship.
        {"Rybnik", 90.0, 30.0, PlaceResult::Close, "śląskie", 30, "na zachód",
         "Blisko — to województwo śląskie, ale 30 km dalej"},
        {"Kraków", 90.0, 30.0, PlaceResult::Close, "małopolskie", 30, "na zachód",
         "Blisko — to województwo małopolskie, ale 30 km dalej"},
        {"Gdańsk", 180.0, 30.0, PlaceResult::Close, "pomorskie", 30, "na północ",
         "Blisko — to województwo pomorskie, ale 30 km dalej"},
        {"Lublin", 270.0, 30.0, PlaceResult::Close, "lubelskie", 30, "na wschód",
         "Blisko — to województwo lubelskie, ale 30 km dalej"},
        // In a neighbouring voivodeship.
        {"Rybnik", 315.0, 60.0, PlaceResult::Wrong, "opolskie", 60, "na południowy wschód",
         "Źle — Rybnik: województwo śląskie"},
        {"Kraków", 45.0, 60.0, PlaceResult::Wrong, "świętokrzyskie", 60, "na południowy zachód",
         "Źle — Kraków: województwo małopolskie"},
        {"Gdańsk", 100.0, 80.0, PlaceResult::Wrong, "warmińsko-mazurskie", 80, "na zachód",
         "Źle — Gdańsk: województwo pomorskie"},
        // Outside Poland.
        {"Rybnik", 225.0, 30.0, PlaceResult::Wrong, std::nullopt, 30, "na północny wschód",
         "Źle — Rybnik: województwo śląskie"},
        {"Lublin", 90.0, 150.0, PlaceResult::Wrong, std::nullopt, 150, "na zachód",
         "Źle — Lublin: województwo lubelskie"},
        {"Gdańsk", 45.0, 45.0, PlaceResult::Wrong, std::nullopt, 45, "na południowy zachód",
         "Źle — Gdańsk: województwo pomorskie"},
    };
    for (const Click &click : clicks) {
        SCOPED_TRACE(click.town + ", " + std::to_string(click.kilometres) + " km at " +
                     std::to_string(click.bearing) + "°");
        const LocatedTown &town = sampleTown(click.town);
        const PlaceVerdict verdict = judgeClick(
            town, clickFrom(town, click.bearing, click.kilometres), committedExerciseMap());
        EXPECT_EQ(verdict.result, click.result);
        EXPECT_EQ(verdict.town, click.town);
        EXPECT_EQ(verdict.townVoivodeship, town.voivodeship);
        EXPECT_EQ(verdict.chosenVoivodeship, click.clicked);
        // Stops the test here if there is no offset, because the lines below dereference it.
        ASSERT_TRUE(verdict.offset);
        // The click reaches the judge only as a point of the picture, so this also checks that the
        // projection can be turned back into a place with hardly any loss.
        EXPECT_NEAR(verdict.offset->kilometres, click.kilometres, 1e-6);
        EXPECT_EQ(verdict.offset->shownKilometres(), click.shownKm);
        // At no distance there is no meaningful way back to the town, so the direction is compared
        // only when the click is away from it.
        if (click.kilometres > 0.0) {
            EXPECT_EQ(verdict.offset->direction(), click.direction);
        }
        EXPECT_EQ(verdictText(verdict), click.verdict);
    }
}

// There is no point to measure from, so the verdict has no offset and can only be Right or Wrong,
// never Close. Names must match exactly: "Śląskie" with a capital is Wrong. An empty choice is
// Wrong too, and is kept as an empty text, not as no value.
TEST(WhereItLies, JudgesAVoivodeshipChosenByKeyboardOnItsOwn)
{
    const LocatedTown &rybnik = sampleTown("Rybnik");
    struct Choice
    {
        std::string chosen;
        PlaceResult result;
        std::string verdict;
    };
    const std::vector<Choice> choices = {
        {"śląskie", PlaceResult::Right, "Dobrze!"},
        {"opolskie", PlaceResult::Wrong, "Źle — Rybnik: województwo śląskie"},
        {"Śląskie", PlaceResult::Wrong, "Źle — Rybnik: województwo śląskie"},
        {"", PlaceResult::Wrong, "Źle — Rybnik: województwo śląskie"},
    };
    for (const Choice &choice : choices) {
        SCOPED_TRACE(choice.chosen);
        const PlaceVerdict verdict = judgeChosenVoivodeship(rybnik, choice.chosen);
        EXPECT_EQ(verdict.result, choice.result);
        EXPECT_EQ(verdict.chosenVoivodeship, choice.chosen);
        EXPECT_FALSE(verdict.offset);
        EXPECT_EQ(verdictText(verdict), choice.verdict);
    }
}

TEST(WhereItLies, SaysHowFarAndWhichWayTheTownLiesFromTheClick)
{
    struct Offset
    {
        double kilometres;
        double bearing;
        std::string text;
    };
    // Here the bearing already runs from the click to the town. The limit of 1 km is applied
    // before rounding: 0.99 would round to 1 but still reads "Mniej niż 1 km". Above it the
    // distance is rounded, with halves going up, so 312.5 reads 313.
    const std::vector<Offset> offsets = {
        {0.0, 0.0, "Mniej niż 1 km od Twojego kliknięcia"},
        {0.4, 90.0, "Mniej niż 1 km od Twojego kliknięcia"},
        {0.99, 90.0, "Mniej niż 1 km od Twojego kliknięcia"},
        {1.0, 90.0, "1 km na wschód od Twojego kliknięcia"},
        {47.6, 95.0, "48 km na wschód od Twojego kliknięcia"},
        {48.4, 359.0, "48 km na północ od Twojego kliknięcia"},
        {312.5, 200.0, "313 km na południe od Twojego kliknięcia"},
    };
    for (const Offset &offset : offsets)
        EXPECT_EQ(offsetText({offset.kilometres, offset.bearing}), offset.text)
            << offset.kilometres;
}

TEST(CompassDirection, NamesTheNearestOfEightDirections)
{
    // Each direction covers 45° centred on its own bearing, and a bearing on the edge belongs to
    // the next one clockwise: 22.4 is north, 22.5 north-east. North spans the turn of the circle,
    // from 337.5 up to 22.5. Bearings outside 0 to 360 are wrapped, so -45 is read as 315 and 405
    // as 45.
    const std::vector<std::pair<double, std::string>> bearings = {
        {0.0, "na północ"},
        {22.4, "na północ"},
        {22.5, "na północny wschód"},
        {45.0, "na północny wschód"},
        {90.0, "na wschód"},
        {135.0, "na południowy wschód"},
        {180.0, "na południe"},
        {202.4, "na południe"},
        {225.0, "na południowy zachód"},
        {270.0, "na zachód"},
        {315.0, "na północny zachód"},
        {337.4, "na północny zachód"},
        {337.5, "na północ"},
        {359.99, "na północ"},
        {-45.0, "na północny zachód"},
        {-0.01, "na północ"},
        {405.0, "na północny wschód"},
        {720.0, "na północ"},
    };
    for (const auto &[bearing, direction] : bearings)
        EXPECT_EQ(compassDirection(bearing), direction) << bearing;
}

// --- "Które miasta?" ---

// Five towns, in an order that is not the alphabet's, with features 1, 13 and 21.
LocatedTowns fiveTowns()
{
    LocatedTowns located;
    const std::vector<std::pair<std::string, std::vector<int>>> towns = {
        {"Świdnica", {13}}, {"Łódź", {1, 13}}, {"Szczecin", {21}},
        {"Legnica", {13}},  {"Mielec", {13}},
    };
    int city = 0;
    for (const auto &[name, features] : towns) {
        LocatedTown town;
        // Numbers go 10, 20 up to 50, so they can't be confused with positions in the list: code
        // that used one for the other would fail the tests.
        town.city = ++city * 10;
        town.name = name;
        for (const int feature : features)
            town.features[std::size_t(feature - 1)] = true;
        located.towns.push_back(town);
    }
    return located;
}

TEST(WhichTowns, JudgesTheChosenTownsAsASet)
{
    const LocatedTowns located = fiveTowns();
    // Świdnica 10, Łódź 20, Szczecin 30, Legnica 40, Mielec 50.
    struct Answer
    {
        int feature;
        std::vector<int> chosen;
        std::vector<std::string> found, missed, added;
        std::string count;
    };
    // The count is of towns found out of all that have the feature, and an extra town doesn't
    // lower it: all five chosen for feature 13 still gives "4 z 4", with Szczecin named as
    // unneeded. The order of choosing doesn't matter. Names come out in Polish alphabetical order,
    // with Łódź between Legnica and Mielec, where comparing bytes would put it after Mielec.
    const std::vector<Answer> answers = {
        {13, {10, 20, 40, 50}, {"Legnica", "Łódź", "Mielec", "Świdnica"}, {}, {}, "4 z 4"},
        {13,
         {50, 10, 20},
         {"Łódź", "Mielec", "Świdnica"},
         {"Legnica"},
         {},
         "3 z 4; pominięto: Legnica"},
        {13,
         {10, 20, 30, 40, 50},
         {"Legnica", "Łódź", "Mielec", "Świdnica"},
         {},
         {"Szczecin"},
         "4 z 4; niepotrzebnie: Szczecin"},
        {13,
         {},
         {},
         {"Legnica", "Łódź", "Mielec", "Świdnica"},
         {},
         "0 z 4; pominięto: Legnica, Łódź, Mielec, Świdnica"},
        {1,
         {30, 10},
         {},
         {"Łódź"},
         {"Szczecin", "Świdnica"},
         "0 z 1; pominięto: Łódź; niepotrzebnie: Szczecin, Świdnica"},
        {21, {30}, {"Szczecin"}, {}, {}, "1 z 1"},
        // A number of no located town is passed over.
        {21, {30, 99, 0}, {"Szczecin"}, {}, {}, "1 z 1"},
    };
    for (const Answer &answer : answers) {
        SCOPED_TRACE("feature " + std::to_string(answer.feature) + ", " + answer.count);
        const TownSetVerdict verdict = judgeTownSet(located, answer.feature, answer.chosen);
        EXPECT_EQ(verdict.feature, answer.feature);
        EXPECT_EQ(namesOf(verdict.found), answer.found);
        EXPECT_EQ(namesOf(verdict.missed), answer.missed);
        EXPECT_EQ(namesOf(verdict.added), answer.added);
        // An answer is right only when nothing is missed and nothing added, so "4 z 4" alone
        // doesn't make it right.
        EXPECT_EQ(verdict.right(), answer.missed.empty() && answer.added.empty());
        EXPECT_EQ(countText(verdict), answer.count);
    }
}

TEST(WhichTowns, JudgesSetsOfTheSampleListsTowns)
{
    const LocatedTowns &located = sampleTowns();
    const auto cityOf = [](const std::string &name) { return sampleTown(name).city; };
    // Copper smelting, feature 13.
    std::vector<int> smelters;
    for (const LocatedTown &town : located.towns) {
        if (town.hasFeature(13))
            smelters.push_back(town.city);
    }
    // At least two are needed so that the set without its first town is still a real answer, not
    // an empty one.
    ASSERT_GE(smelters.size(), 2u);
    EXPECT_TRUE(judgeTownSet(located, 13, smelters).right());

    const TownSetVerdict withoutFirst =
        judgeTownSet(located, 13, std::vector<int>(smelters.begin() + 1, smelters.end()));
    EXPECT_FALSE(withoutFirst.right());
    // Guards the index on the next line. The smelters were gathered in the list's order, so the
    // town dropped is the one at the front.
    ASSERT_EQ(withoutFirst.missed.size(), 1u);
    EXPECT_EQ(withoutFirst.missed[0].city, smelters[0]);

    std::vector<int> withGdansk = smelters;
    // Works as an extra only while Gdańsk lacks feature 13 in the sample list.
    withGdansk.push_back(cityOf("Gdańsk"));
    const TownSetVerdict extra = judgeTownSet(located, 13, withGdansk);
    EXPECT_FALSE(extra.right());
    EXPECT_EQ(namesOf(extra.added), std::vector<std::string>{"Gdańsk"});
    EXPECT_TRUE(extra.missed.empty());
}

// The features come out in ascending order and once each: Rybnik's 1 and 10 with Gdańsk's 9 and 1
// give 1, 9, 10. With no located towns there is nothing to ask.
TEST(WhichTowns, AsksOnlyTheFeaturesOfTownsWithAKnownPlace)
{
    EXPECT_EQ(askableFeatures(fiveTowns()), (std::vector<int>{1, 13, 21}));
    // Dobrzelin's sugar (26) is not asked: where it lies is not known.
    const CityTable list = listOf({
        {"Rybnik", "śląskie", {1, 10}},
        {"Dobrzelin", "łódzkie", {26}},
        {"Gdańsk", "pomorskie", {9, 1}},
    });
    EXPECT_EQ(askableFeatures(locateTowns(list, committedExerciseMap())),
              (std::vector<int>{1, 9, 10}));
    EXPECT_TRUE(askableFeatures(LocatedTowns{}).empty());
}

// --- what is asked next ---

TEST(ExerciseDraw, AsksEachQuestionOnceARoundAndNeverTheSameTwiceInARow)
{
    // The seeds include the largest 32-bit value, and the counts include the two smallest. With a
    // count of 2 the rule against repeats across rounds leaves no choice: after 0, 1 the next
    // round must be 0, 1 again.
    for (const std::uint32_t seed : {1u, 7u, 20260315u, 4294967295u}) {
        for (const int count : {1, 2, 3, 10, 132}) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(count));
            ExerciseDraw draw(seed);
            // Kept across the rounds, so the last question of one round is also compared with the
            // first of the next. No question is -1, so the first draw always passes.
            int previous = -1;
            for (int round = 0; round < 5; ++round) {
                // Emptied for each round. As many different questions as the count, all from 0 up
                // to it, means each one was asked.
                std::set<int> asked;
                for (int i = 0; i < count; ++i) {
                    const int question = draw.next(count);
                    EXPECT_GE(question, 0);
                    EXPECT_LT(question, count);
                    EXPECT_TRUE(asked.insert(question).second) << "asked twice: " << question;
                    // A single question has to follow itself, so the check is skipped for a count
                    // of 1.
                    if (count > 1) {
                        EXPECT_NE(question, previous);
                    }
                    previous = question;
                }
            }
        }
    }
}

// Starts from a fresh draw each time, so the result depends on the arguments alone.
std::vector<int> firstDraws(std::uint32_t seed, int count, int draws)
{
    ExerciseDraw draw(seed);
    std::vector<int> questions;
    for (int i = 0; i < draws; ++i)
        questions.push_back(draw.next(count));
    return questions;
}

TEST(ExerciseDraw, TheSameSeedDrawsTheSameQuestionsAndOthersOthers)
{
    // Sixty draws from 20 questions make three full rounds, so the later shuffles must repeat as
    // well as the first.
    EXPECT_EQ(firstDraws(42, 20, 60), firstDraws(42, 20, 60));
    EXPECT_NE(firstDraws(42, 20, 60), firstDraws(43, 20, 60));
    // Shuffled: not simply counted up or down.
    std::vector<int> counted(20);
    for (int i = 0; i < 20; ++i)
        counted[std::size_t(i)] = i;
    const std::vector<int> round = firstDraws(42, 20, 20);
    EXPECT_NE(round, counted);
    EXPECT_NE(round, std::vector<int>(counted.rbegin(), counted.rend()));
}

// The first round is left after 3 of its 10 questions. If its remainder were still used, numbers
// of 4 and above could come up; four different questions below 4 show that a whole new round was
// drawn.
TEST(ExerciseDraw, AnotherCountStartsANewRound)
{
    ExerciseDraw draw(5);
    for (int i = 0; i < 3; ++i)
        draw.next(10);
    std::set<int> asked;
    for (int i = 0; i < 4; ++i) {
        const int question = draw.next(4);
        EXPECT_LT(question, 4);
        asked.insert(question);
    }
    EXPECT_EQ(asked.size(), 4u);
}

} // namespace
