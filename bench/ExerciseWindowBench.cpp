// SPDX-License-Identifier: GPL-3.0-or-later
// The map exercises' window at 200 % scaling (QT_SCALE_FACTOR=2), in-process on
// the offscreen platform, over the sample list:
//
// - a click in "Gdzie leży?": the mouse released on the map until the click is
//   judged, drawn into the scene and queued for the record (the map not yet
//   painted), alternating with the next question;
// - showing the next question: "Dalej" until the window is painted with it, in
//   each exercise.
//
// Reported: the median, and "ratio" = the median over its goal (1 ms to judge a
// click, 5 ms to show the next question), so 1 or less meets the goal.
#include "AnswerRecorder.h"
#include "ExerciseWindow.h"
#include "Figures.h"
#include "GrodomatUnit1.h"
#include "MapView.h"
#include "SideWindows.h"
#include "WindowBench.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace {

using figures::Clock;
using figures::median;
using figures::milliseconds;

constexpr double JudgeGoalMs = 1.0;
constexpr double NextQuestionGoalMs = 5.0;

// The main window over the sample list, its record in a folder of its own,
// and the exercises open beside it.
struct ExerciseRun
{
    QTemporaryDir folder;
    std::unique_ptr<TForm1> form = std::make_unique<TForm1>();
    ExerciseWindow *exercises = nullptr;

    explicit ExerciseRun(ExerciseWindow::Exercise exercise)
    {
        form->recorder()->setRecordPath(folder.filePath(QStringLiteral("postepy.txt")));
        form->openCityFile(QStringLiteral(GRODOMAT_SAMPLE_LIST));
        form->show();
        form->sideWindows()->open(form->exerciseSide());
        exercises = form->exerciseWindow();
        exercises->chooseExercise(exercise);
        QCoreApplication::processEvents();
        paint(exercises);
    }
};

void releaseAt(QWidget *widget, QPointF point)
{
    QMouseEvent release(QEvent::MouseButtonRelease, point, widget->mapToGlobal(point),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

void JudgeAClickOnTheMap(benchmark::State &state)
{
    ExerciseRun run(ExerciseWindow::Exercise::Place);
    MapView *view = run.exercises->view();
    std::vector<double> times;
    for (auto _ : state) {
        // 10 km east of the town asked, and so within reach of "Dobrze!".
        const grodomat::MapPoint town = run.exercises->askedTown()->point;
        const QPointF click = view->pictureToView().map(QPointF(town.x + 8, town.y));
        const auto start = Clock::now();
        releaseAt(view, click);
        const double ms = milliseconds(Clock::now() - start);
        if (!run.exercises->isJudged())
            state.SkipWithError("the click was not judged");
        state.SetIterationTime(ms / 1000);
        times.push_back(ms);
        state.PauseTiming();
        run.exercises->askNext();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["median_ms"] = median(times);
    state.counters["ratio"] = median(times) / JudgeGoalMs;
}
BENCHMARK(JudgeAClickOnTheMap)->Iterations(200)->UseManualTime()->Unit(benchmark::kMillisecond);

void ShowTheNextQuestion(benchmark::State &state, ExerciseWindow::Exercise exercise)
{
    ExerciseRun run(exercise);
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = Clock::now();
        run.exercises->askNext();
        paint(run.exercises);
        const double ms = milliseconds(Clock::now() - start);
        state.SetIterationTime(ms / 1000);
        times.push_back(ms);
    }
    state.counters["median_ms"] = median(times);
    state.counters["ratio"] = median(times) / NextQuestionGoalMs;
    state.counters["device_pixel_ratio"] = run.exercises->devicePixelRatioF();
}
BENCHMARK_CAPTURE(ShowTheNextQuestion, place, ExerciseWindow::Exercise::Place)
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ShowTheNextQuestion, towns, ExerciseWindow::Exercise::Towns)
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
