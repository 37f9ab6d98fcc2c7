// SPDX-License-Identifier: GPL-3.0-or-later
// Writing the worksheets of a full list: a thousand towns on "Arkusz", "Mapa"
// and "Klucz odpowiedzi", from the table to the PDF's bytes, in the built-in
// font on the offscreen platform. The towns of the full table have made-up
// names, so each is given the place of a town of the sample list in turn, and
// the maps carry a thousand dots as a real list of that size would.
//
// Reported: the median time of one PDF, and "ratio" = the median over the goal
// of 2 s, so 1 or less meets it; "pages" and "MiB" for the file.
#include "CityFile.h"
#include "Figures.h"
#include "ThousandCities.h"
#include "WorksheetPages.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <memory>
#include <vector>

namespace {

using figures::Clock;
using figures::median;
using figures::milliseconds;

constexpr double GoalMs = 2000.0;

void WriteThousandTownWorksheet(benchmark::State &state)
{
    using namespace grodomat;
    const ExerciseMap map = builtInWorksheetMap();
    const auto sample = std::make_unique<CityTable>();
    LoadCityFile(*sample, GRODOMAT_SAMPLE_LIST);
    const Worksheet located = makeWorksheet(*sample, map, TownChoice{}, "miasta.gd", "dziś");
    const auto list = std::make_unique<CityTable>(thousandCities());

    std::vector<double> times;
    QByteArray pdf;
    for (auto _ : state) {
        const auto start = Clock::now();
        Worksheet sheet = makeWorksheet(*list, map, TownChoice{}, "tysiac.gd", "2 stycznia 2027");
        for (std::size_t i = 0; i < sheet.towns.size(); ++i)
            sheet.towns[i].point = located.towns[i % located.towns.size()].point;
        pdf = worksheetPdf(sheet, WorksheetParts{}, map.outlines());
        benchmark::DoNotOptimize(pdf.data());
        times.push_back(milliseconds(Clock::now() - start));
    }
    state.counters["median_ms"] = median(times);
    state.counters["ratio"] = median(times) / GoalMs;
    state.counters["MiB"] = double(pdf.size()) / (1024.0 * 1024.0);
    state.counters["pages"] = double(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r"));
}

} // namespace

BENCHMARK(WriteThousandTownWorksheet)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
