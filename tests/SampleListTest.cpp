// SPDX-License-Identifier: GPL-3.0-or-later
#include "CityCsv.h"
#include "CityFile.h"
#include "FileBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>

using namespace grodomat;

namespace {

// The build supplies this folder. The tests read three files from it that must agree: miasta.csv,
// the miasta.gd converted from it, and miasta-zrodla.md with the source of each tick.
const std::filesystem::path SampleFolder = GRODOMAT_SAMPLE_LIST_FOLDER;

// Joins names for failure messages: {"A", "B"} gives "A, B", and no names give an empty text.
std::string listOf(const std::vector<std::string> &names)
{
    std::string text;
    for (const auto &name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

// Town and voivodeship to the numbers of the features a list or its sources tick.
using Ticks = std::map<std::pair<std::string, std::string>, std::set<int>>;

// Reads "## Town (voivodeship)" headings and the "- **n caption**" entries under them.
Ticks ticksInSources(const std::filesystem::path &path)
{
    // The first group is greedy, so the last brackets hold the voivodeship: "## A (B) (C)" gives
    // town "A (B)" and voivodeship "C".
    const std::regex town(R"(^## (.+) \((.+)\)$)");
    const std::regex feature(R"(^- \*\*(\d+) (.+)\*\*:)");
    Ticks ticks;
    Ticks::iterator current = ticks.end();
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::smatch match;
        if (std::regex_match(line, match, town)) {
            // emplace keeps the set of a town already seen, so a repeated heading adds to its
            // features instead of clearing them.
            current = ticks.emplace(std::make_pair(match[1].str(), match[2].str()), std::set<int>())
                          .first;
        } else if (line.starts_with("## ")) {
            // A second-level heading of another form closes the town above it, so entries below it
            // are not counted for that town.
            current = ticks.end();
        } else if (std::regex_search(line, match, feature) && current != ticks.end()) {
            const int number = std::stoi(match[1].str());
            // Numbers start at 1 and captions at index 0. With at(), a number such as 0 or one
            // past the last caption throws and fails the test instead of reading outside the
            // captions.
            EXPECT_EQ(match[2].str(), FeatureCaptions.at(std::size_t(number - 1))) << line;
            current->second.insert(number);
        }
    }
    return ticks;
}

class SampleList : public ::testing::Test
{
protected:
    // Runs before each test, so every test gets its own freshly read bytes and table.
    void SetUp() override
    {
        csvText = readBytes(SampleFolder / "miasta.csv");
        cityFile = readBytes(SampleFolder / "miasta.gd");
        LoadCityFile(table, SampleFolder / "miasta.gd");
    }

    std::string csvText;
    std::string cityFile;
    CityTable table;
};

} // namespace

TEST_F(SampleList, TheCityFileIsWhatTheConverterMakesOfTheCsv)
{
    const auto imported = parseCityCsv(csvText);
    // The text after << is evaluated just when the check fails, so front() is not called while the
    // list of errors is empty.
    ASSERT_TRUE(imported.errors.empty()) << imported.errors.listed.front().what();
    EXPECT_TRUE(imported.warnings.empty()) << imported.warnings.listed.front().what();
    const auto converted = serializeCityRecords(imported.records);
    if (converted != cityFile) {
        // Given both ends, mismatch stops at the end of the shorter text, so a missing or an extra
        // city is found as well. The offset is then turned into a city number counted from 1: a
        // difference at CityRecordSize + 5 gives 1 + 1, city 2.
        const auto firstDifference =
            std::mismatch(converted.begin(), converted.end(), cityFile.begin(), cityFile.end());
        FAIL() << "data/miasta.gd differs from data/miasta.csv from city "
               << (firstDifference.first - converted.begin()) / CityRecordSize + 1
               << " on; run scripts/update-sample-list.sh";
    }
}

TEST_F(SampleList, LoadsWithEveryVoivodeshipOneOfTheSixteenAndNoNameTwice)
{
    // Without a city the loop below would check nothing and the test would pass.
    ASSERT_GT(table.CityCount(), 0);
    std::set<std::string> names;
    for (int n = 1; n <= table.CityCount(); ++n) {
        const auto name = table.cityName(n);
        EXPECT_FALSE(name.empty()) << "city " << n;
        EXPECT_TRUE(names.insert(name).second) << name << " comes twice";
        EXPECT_NE(std::find(Voivodeships.begin(), Voivodeships.end(), table.cityVoivodeship(n)),
                  Voivodeships.end())
            << name << ": " << table.cityVoivodeship(n);
    }
}

TEST_F(SampleList, EveryFeatureIsFoundInAtLeastTwoTowns)
{
    for (int f = 1; f <= FeatureCount; ++f) {
        std::vector<std::string> towns;
        for (int n = 1; n <= table.CityCount(); ++n) {
            if (table.cityFeature(n, f))
                towns.push_back(table.cityName(n));
        }
        EXPECT_GE(towns.size(), 2u) << FeatureCaptions[std::size_t(f - 1)] << ": " << listOf(towns);
    }
}

TEST_F(SampleList, EveryTickHasASourceAndEverySourceATick)
{
    Ticks ticks;
    for (int n = 1; n <= table.CityCount(); ++n) {
        // Indexing creates the entry before any feature is looked at, so a town without ticks is
        // still in the map and still needs a heading in the sources.
        auto &features = ticks[{table.cityName(n), table.cityVoivodeship(n)}];
        for (int f = 1; f <= FeatureCount; ++f) {
            if (table.cityFeature(n, f))
                features.insert(f);
        }
    }
    const auto sources = ticksInSources(SampleFolder / "miasta-zrodla.md");
    // Comparing whole sets catches both a tick without a source and a source without a tick. This
    // loop can't see towns that appear in the sources alone, so the next one goes the other way.
    for (const auto &[town, features] : ticks) {
        const auto source = sources.find(town);
        if (source == sources.end())
            ADD_FAILURE() << town.first << " (" << town.second << ") has no sources";
        else
            EXPECT_EQ(source->second, features) << town.first;
    }
    for (const auto &[town, features] : sources)
        EXPECT_TRUE(ticks.contains(town)) << town.first << " has sources but is not in the list";
}
