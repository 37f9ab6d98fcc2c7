// SPDX-License-Identifier: GPL-3.0-or-later
// The map exercises' rules over the sample list: hit-testing and judging a
// click in "Gdzie leży?" (the place the point shows, the voivodeship there,
// the distance and direction), and judging a set of towns in "Które miasta?".
// Each reports "ratio": its time divided by the 1 ms limit, so 1 or less meets
// the goal.
#include "CityFile.h"
#include "CityTable.h"
#include "ExerciseMap.h"
#include "LocatedTowns.h"
#include "PlaceVerdict.h"
#include "TownSetVerdict.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

using namespace grodomat;

namespace {

using Clock = std::chrono::steady_clock;

const std::filesystem::path DataFolder = GRODOMAT_DATA_FOLDER;

std::string fileText(const std::filesystem::path &path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

const ExerciseMap &sampleMap()
{
    static const ExerciseMap map = ExerciseMap::read(
        fileText(DataFolder / "map/wojewodztwa.txt"), fileText(DataFolder / "map/odwzorowanie.txt"),
        fileText(DataFolder / "map/miasta-wspolrzedne.csv"));
    return map;
}

const LocatedTowns &sampleTowns()
{
    static const LocatedTowns located = [] {
        CityTable list;
        LoadCityFile(list, DataFolder / "miasta.gd");
        return locateTowns(list, sampleMap());
    }();
    return located;
}

// Clicks 40 km from each town in turn, each in a direction of its own, so that
// they fall in its voivodeship, a neighbour's or outside Poland.
void JudgeAClickOnTheMap(benchmark::State &state)
{
    const auto &towns = sampleTowns().towns;
    std::vector<MapPoint> clicks;
    for (std::size_t i = 0; i < towns.size(); ++i)
        clicks.push_back(sampleMap().projection().project(
            destinationPoint(towns[i].place, double(i * 37 % 360), 40.0)));
    std::size_t next = 0;
    const auto started = Clock::now();
    for (auto _ : state) {
        const PlaceVerdict verdict = judgeClick(towns[next], clicks[next], sampleMap());
        benchmark::DoNotOptimize(verdict);
        next = (next + 1) % towns.size();
    }
    const double milliseconds =
        std::chrono::duration<double, std::milli>(Clock::now() - started).count() /
        double(state.iterations());
    state.counters["ratio"] = milliseconds / 1.0;
}
BENCHMARK(JudgeAClickOnTheMap);

// Every feature asked in turn, answered with every other town that has it and
// one that does not.
void JudgeASetOfTowns(benchmark::State &state)
{
    const LocatedTowns &located = sampleTowns();
    const std::vector<int> features = askableFeatures(located);
    std::vector<std::vector<int>> answers;
    for (const int feature : features) {
        std::vector<int> chosen;
        bool take = true;
        for (const LocatedTown &town : located.towns) {
            if (town.hasFeature(feature) && (take = !take))
                chosen.push_back(town.city);
        }
        chosen.push_back(located.towns.front().city);
        answers.push_back(chosen);
    }
    std::size_t next = 0;
    const auto started = Clock::now();
    for (auto _ : state) {
        const TownSetVerdict verdict = judgeTownSet(located, features[next], answers[next]);
        benchmark::DoNotOptimize(countText(verdict));
        next = (next + 1) % features.size();
    }
    const double milliseconds =
        std::chrono::duration<double, std::milli>(Clock::now() - started).count() /
        double(state.iterations());
    state.counters["ratio"] = milliseconds / 1.0;
}
BENCHMARK(JudgeASetOfTowns);

} // namespace

BENCHMARK_MAIN();
