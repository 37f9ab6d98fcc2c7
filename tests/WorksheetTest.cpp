// SPDX-License-Identifier: GPL-3.0-or-later
// The worksheets' content: which towns of the list a sheet holds, drawn the
// same for the same seed, and what it prints of each, for the key too.
#include "Worksheet.h"
#include "CityTable.h"
#include "ExerciseMap.h"
#include "SampleMapData.h"
#include "TownChoice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

using namespace grodomat;

namespace {

TEST(TownChoiceTest, everyTownInTheListsOrderWhenNoneAreDrawn)
{
    for (const int count : {0, 1, 7, MaxCities}) {
        std::vector<int> expected(static_cast<std::size_t>(count));
        for (int city = 1; city <= count; ++city)
            expected[std::size_t(city - 1)] = city;
        EXPECT_EQ(chooseTowns(count, TownChoice{}), expected) << count;
    }
}

TEST(TownChoiceTest, drawsDistinctTownsOfTheListUpToItsCount)
{
    struct Case
    {
        int count;
        int howMany;
        std::size_t drawn;
    };
    const Case cases[] = {{10, 4, 4}, {10, 10, 10},   {10, 25, 10},
                          {1, 1, 1},  {1000, 20, 20}, {0, 5, 0}};
    for (const Case &c : cases) {
        for (const std::uint32_t seed : {0u, 7u, 4294967295u}) {
            const std::vector<int> towns = chooseTowns(c.count, TownChoice{c.howMany, seed});
            ASSERT_EQ(towns.size(), c.drawn) << c.count << " " << c.howMany;
            const std::set<int> distinct(towns.begin(), towns.end());
            EXPECT_EQ(distinct.size(), towns.size());
            for (const int city : towns) {
                EXPECT_GE(city, 1);
                EXPECT_LE(city, c.count);
            }
        }
    }
}

TEST(TownChoiceTest, theSameSeedDrawsTheSameTownsAndAnotherOneOthers)
{
    const std::vector<int> first = chooseTowns(300, TownChoice{20, 7});
    EXPECT_EQ(chooseTowns(300, TownChoice{20, 7}), first);
    EXPECT_NE(chooseTowns(300, TownChoice{20, 8}), first);
    // Fewer towns of the same list and seed are the first ones drawn, so a
    // shorter sheet made again agrees with the longer one.
    const std::vector<int> fewer = chooseTowns(300, TownChoice{5, 7});
    EXPECT_TRUE(std::equal(fewer.begin(), fewer.end(), first.begin()));
    // The draw is not the list's order.
    EXPECT_FALSE(std::is_sorted(first.begin(), first.end()));
}

TEST(TownChoiceTest, aSeedDrawsTheSameTownsOnEverySystem)
{
    // The mersenne twister's output is fixed by the C++ standard; these are
    // the towns its seed 7 draws here, and must draw with any standard library.
    EXPECT_EQ(chooseTowns(100, TownChoice{6, 7}), (std::vector<int>{16, 60, 72, 58, 3, 28}));
}

TEST(WorksheetTest, holdsEachChosenTownWithWhatTheListSaysOfIt)
{
    const CityTable &list = sampleCityList();
    const TownChoice choice{12, 7};
    const Worksheet sheet =
        makeWorksheet(list, committedExerciseMap(), choice, "miasta.gd", "2 stycznia 2027");
    const std::vector<int> chosen = chooseTowns(list.CityCount(), choice);
    ASSERT_EQ(sheet.towns.size(), chosen.size());
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        const WorksheetTown &town = sheet.towns[i];
        EXPECT_EQ(town.number, int(i) + 1);
        EXPECT_EQ(town.city, chosen[i]);
        EXPECT_EQ(town.name, list.cityName(chosen[i]));
        EXPECT_EQ(town.voivodeship, list.cityVoivodeship(chosen[i]));
        for (int feature = 1; feature <= FeatureCount; ++feature)
            EXPECT_EQ(town.hasFeature(feature), list.cityFeature(chosen[i], feature))
                << town.name << " " << feature;
        // Every town of the sample list has a place, inside its voivodeship.
        ASSERT_TRUE(town.point.has_value()) << town.name;
        EXPECT_EQ(committedExerciseMap().voivodeshipAt(*town.point), town.voivodeship) << town.name;
    }
    EXPECT_EQ(sheet.located(), int(chosen.size()));
}

TEST(WorksheetTest, aTownTheMapDoesNotKnowIsPrintedWithoutADot)
{
    CityTable list;
    list.loadRecords(sampleCityList().records().first(3));
    // The same name in another voivodeship is another town, of no known place.
    list.SetCityVoivodeship(2, list.cityVoivodeship(1) == "opolskie" ? "lubuskie" : "opolskie");
    list.SetCityName(3, "Nieznanowo Wielkie");
    const Worksheet sheet =
        makeWorksheet(list, committedExerciseMap(), TownChoice{}, "moje.gd", "dziś");
    ASSERT_EQ(sheet.towns.size(), 3u);
    EXPECT_TRUE(sheet.towns[0].point.has_value());
    EXPECT_FALSE(sheet.towns[1].point.has_value());
    EXPECT_FALSE(sheet.towns[2].point.has_value());
    EXPECT_EQ(sheet.towns[2].name, "Nieznanowo Wielkie");
    EXPECT_EQ(sheet.located(), 1);
}

TEST(WorksheetTest, theSubtitleNamesTheListTheDateAndTheSeedOfADraw)
{
    const Worksheet all = makeWorksheet(sampleCityList(), committedExerciseMap(), TownChoice{},
                                        "miasta.gd", "2 stycznia 2027");
    EXPECT_FALSE(all.seed.has_value());
    EXPECT_EQ(worksheetSubtitle(all), "Lista: miasta.gd · 2 stycznia 2027");
    const Worksheet drawn = makeWorksheet(sampleCityList(), committedExerciseMap(),
                                          TownChoice{3, 4000000000u}, "klasa 2b.gd", "1 maja 2027");
    EXPECT_EQ(drawn.seed, 4000000000u);
    EXPECT_EQ(worksheetSubtitle(drawn), "Lista: klasa 2b.gd · 1 maja 2027 · ziarno 4000000000");
}

} // namespace
