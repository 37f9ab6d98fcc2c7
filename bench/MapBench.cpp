// SPDX-License-Identifier: GPL-3.0-or-later
// The map window at 200 % scaling (QT_SCALE_FACTOR=2), in-process on the
// offscreen platform, which paints into memory as a display would:
//
// - opening it the first time: "Mapa Polski" pressed in a new window until the
//   map window has read its data and painted. The process's very first open
//   (Qt's font and glyph caches cold) is reported as "cold_ms"; the median is
//   of first opens in new windows after it.
// - redrawing it after an answer: the answer told to the map (two voivodeships
//   filled, the town's dot and name, the town's card written) and the map
//   painted, alternating with the next question, which clears it.
//
// Reported: the median, and "ratio" = the median over its goal (50 ms to open,
// 5 ms to redraw), so 1 or less meets the goal.
#include "CityTable.h"
#include "Figures.h"
#include "GrodomatUnit1.h"
#include "JudgedAnswer.h"
#include "LessonMap.h"
#include "MapView.h"
#include "MapWindow.h"
#include "WindowBench.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>

#include <memory>
#include <vector>

namespace {

using figures::Clock;
using figures::median;
using figures::milliseconds;

constexpr double OpenGoalMs = 50.0;
constexpr double RedrawGoalMs = 5.0;

std::unique_ptr<TForm1> shownWindow()
{
    auto form = std::make_unique<TForm1>();
    form->show();
    QCoreApplication::processEvents();
    return form;
}

// Presses "Mapa Polski" and paints the map window; the time it took.
double openMap(TForm1 &form)
{
    const auto start = Clock::now();
    form.findChild<QPushButton *>(QStringLiteral("Button6"))->click();
    paint(form.map()->window());
    return milliseconds(Clock::now() - start);
}

void OpenTheMapTheFirstTime(benchmark::State &state)
{
    const double coldMs = openMap(*shownWindow());
    std::vector<double> times;
    for (auto _ : state) {
        state.PauseTiming();
        auto form = shownWindow();
        state.ResumeTiming();
        const double ms = openMap(*form);
        state.SetIterationTime(ms / 1000);
        times.push_back(ms);
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
    state.counters["cold_ms"] = coldMs;
    state.counters["median_ms"] = median(times);
    state.counters["ratio"] = median(times) / OpenGoalMs;
}
BENCHMARK(OpenTheMapTheFirstTime)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);

// Rybnik, in śląskie, answered as in małopolskie with none of its features.
grodomat::JudgedAnswer wrongAnswerAboutRybnik()
{
    grodomat::JudgedAnswer judged;
    grodomat::storeText(judged.asked.Name, "Rybnik");
    grodomat::storeText(judged.asked.Voivodeship, "śląskie");
    judged.asked.Features[0] = 1;
    judged.asked.Features[9] = 1;
    judged.answer.voivodeship = "małopolskie";
    judged.verdict = grodomat::judge(judged.asked, judged.answer);
    return judged;
}

void RedrawTheMapAfterAnAnswer(benchmark::State &state)
{
    auto form = shownWindow();
    openMap(*form);
    LessonMap *map = form->map();
    MapView *view = map->window()->view();
    const grodomat::JudgedAnswer judged = wrongAnswerAboutRybnik();
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = Clock::now();
        map->showAnswer(judged);
        paint(view);
        const double ms = milliseconds(Clock::now() - start);
        state.SetIterationTime(ms / 1000);
        times.push_back(ms);
        state.PauseTiming();
        map->showLessonStart();
        paint(view);
        state.ResumeTiming();
    }
    state.counters["median_ms"] = median(times);
    state.counters["ratio"] = median(times) / RedrawGoalMs;
    state.counters["device_pixel_ratio"] = view->devicePixelRatioF();
}
BENCHMARK(RedrawTheMapAfterAnAnswer)
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char *argv[])
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication application(argc, argv);
    application.setFont(TForm1::programFont());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
