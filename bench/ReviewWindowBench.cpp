// SPDX-License-Identifier: GPL-3.0-or-later
// "Powtórka" over a learning record of 100,000 answers about a list of a
// thousand cities, in-process on the offscreen platform:
//
// - opening it once the schedule is known: F4's opening, from the key until the
//   first town is asked and the window painted;
// - opening it at once after the list is loaded, while the record is still read
//   beside the window: the same, the rest of the reading and its replay into the
//   schedule included.
//
// Reported: the median, and "ratio" = the median over its goal (100 ms), so 1
// or less meets the goal.
#include "AnswerRecorder.h"
#include "Figures.h"
#include "GrodomatUnit1.h"
#include "ReviewWindow.h"
#include "ScheduleKeeper.h"
#include "SideWindows.h"
#include "WindowBench.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>
#include <vector>

namespace {

using figures::Clock;
using figures::median;
using figures::milliseconds;

constexpr double OpenGoalMs = 100.0;
constexpr int RecordAnswers = 100000;

const LongRecord &longRecord()
{
    static const LongRecord made(RecordAnswers);
    return made;
}

std::unique_ptr<TForm1> windowOver(const LongRecord &made)
{
    auto form = std::make_unique<TForm1>();
    form->recorder()->setRecordPath(QString::fromStdString(made.record.string()));
    form->show();
    QCoreApplication::processEvents();
    form->openCityFile(QString::fromStdString(made.list.string()));
    return form;
}

void waitForTheSchedule(const TForm1 &form)
{
    while (!form.schedule()->isKnown())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

// Opens "Powtórka" as F4 does and waits for its first town.
double openReview(TForm1 &form)
{
    const auto start = Clock::now();
    form.sideWindows()->open(form.reviewSide());
    while (!form.reviewWindow() || form.reviewWindow()->session().askedCity() == 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    QCoreApplication::processEvents();
    paint(form.reviewWindow());
    return milliseconds(Clock::now() - start);
}

void measureOpening(benchmark::State &state, bool scheduleKnown)
{
    const LongRecord &made = longRecord();
    std::vector<double> times;
    for (auto _ : state) {
        state.PauseTiming();
        auto form = windowOver(made);
        if (scheduleKnown)
            waitForTheSchedule(*form);
        state.ResumeTiming();
        const double ms = openReview(*form);
        state.SetIterationTime(ms / 1000);
        times.push_back(ms);
        state.PauseTiming();
        if (form->schedule()->schedule().size() == 0)
            state.SkipWithError("the schedule holds no town");
        form.reset();
        state.ResumeTiming();
    }
    state.counters["answers"] = RecordAnswers;
    state.counters["median_ms"] = median(times);
    state.counters["ratio"] = median(times) / OpenGoalMs;
}

void OpenReviewOverALongRecord(benchmark::State &state)
{
    measureOpening(state, true);
}
BENCHMARK(OpenReviewOverALongRecord)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void OpenReviewWhileTheRecordIsRead(benchmark::State &state)
{
    measureOpening(state, false);
}
BENCHMARK(OpenReviewWhileTheRecordIsRead)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char *argv[])
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    application.setFont(TForm1::programFont());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
