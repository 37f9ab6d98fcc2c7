// SPDX-License-Identifier: GPL-3.0-or-later
// The learning record, in-process on the offscreen platform:
//
// - appending an answer: one entry added to a record on the disk, as the window
//   does after each judged answer (once the next question is shown);
// - opening "Postępy" over a record of 100,000 answers about a list of a
//   thousand cities: "Postępy" pressed in a new window until the window has
//   read the record, counted it and painted.
//
// Reported: the median, and "ratio" = the median over its goal (1 ms to
// append, 200 ms to open), so 1 or less meets the goal.
#include "AnswerRecorder.h"
#include "CityFile.h"
#include "Figures.h"
#include "GrodomatUnit1.h"
#include "LearningRecord.h"
#include "ManyAnswers.h"
#include "ProgressWindow.h"
#include "ThousandCities.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace {

using figures::Clock;
using figures::median;
using figures::milliseconds;

constexpr double AppendGoalMs = 1.0;
constexpr double OpenGoalMs = 200.0;
constexpr int RecordAnswers = 100000;

std::filesystem::path pathIn(const QTemporaryDir &folder, const char *name)
{
    return std::filesystem::path(folder.filePath(QString::fromLatin1(name)).toStdString());
}

void AppendAnAnswer(benchmark::State &state)
{
    QTemporaryDir folder;
    const grodomat::record::LearningRecord record(pathIn(folder, "postepy.txt"));
    grodomat::record::AnswerEntry entry;
    entry.when = {1765800000, 60};
    entry.list = "miasta.gd";
    entry.city = "Rybnik";
    entry.voivodeship = "śląskie";
    entry.answeredVoivodeship = "opolskie";
    entry.missedFeatures = {1, 10};
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = Clock::now();
        record.append(entry);
        const double ms = milliseconds(Clock::now() - start);
        state.SetIterationTime(ms / 1000);
        times.push_back(ms);
    }
    state.counters["median_ms"] = median(times);
    state.counters["ratio"] = median(times) / AppendGoalMs;
}
BENCHMARK(AppendAnAnswer)->Iterations(2000)->UseManualTime()->Unit(benchmark::kMicrosecond);

void paint(QWidget *widget)
{
    QImage image(widget->size() * widget->devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(widget->devicePixelRatioF());
    widget->render(&image);
}

void OpenProgressOverALongRecord(benchmark::State &state)
{
    QTemporaryDir folder;
    const auto list = pathIn(folder, "tysiac-miast.gd");
    grodomat::SaveCityFile(thousandCities(), list);
    const auto record = pathIn(folder, "postepy.txt");
    writeManyAnswers(record, RecordAnswers);
    std::vector<double> times;
    for (auto _ : state) {
        state.PauseTiming();
        auto form = std::make_unique<TForm1>();
        form->recorder()->setRecordPath(QString::fromStdString(record.string()));
        form->openCityFile(QString::fromStdString(list.string()));
        form->show();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        const auto start = Clock::now();
        form->findChild<QPushButton *>(QStringLiteral("Button7"))->click();
        paint(form->progress());
        const double ms = milliseconds(Clock::now() - start);
        state.SetIterationTime(ms / 1000);
        times.push_back(ms);
        state.PauseTiming();
        if (form->progress()->statistics().overall.answers != RecordAnswers)
            state.SkipWithError("the window did not count every answer");
        form.reset();
        state.ResumeTiming();
    }
    state.counters["answers"] = RecordAnswers;
    state.counters["median_ms"] = median(times);
    state.counters["ratio"] = median(times) / OpenGoalMs;
}
BENCHMARK(OpenProgressOverALongRecord)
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
