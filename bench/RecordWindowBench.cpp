// SPDX-License-Identifier: GPL-3.0-or-later
// The learning record, in-process on the offscreen platform:
//
// - appending an answer: one entry added to a record on the disk, as the window
//   does after each judged answer (once the next question is shown);
// - opening "Postępy" over a record of 1,000,000 answers (about 190 MB) about a
//   list of a thousand cities: "Postępy" pressed in a new window until the
//   window has read the record beside it, counted it and painted; and the
//   memory the process took for it at its peak, above what it had before;
// - one answer with "Postępy" open over that record: "Akceptuj" pressed until
//   the answer is written, counted in the window and painted.
//
// Reported: the median, and "ratio" = the median over its goal (1 ms to
// append, 1 s and 100 MB to open, 5 ms an answer), so 1 or less meets the goal.
#include "AnswerRecorder.h"
#include "Figures.h"
#include "GrodomatUnit1.h"
#include "GrodomatUnit2.h"
#include "LearningRecord.h"
#include "ManyAnswers.h"
#include "RecordWindow.h"
#include "TComboBox.h"
#include "WindowBench.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

namespace {

using figures::Clock;
using figures::median;
using figures::milliseconds;

constexpr double AppendGoalMs = 1.0;
constexpr double OpenGoalMs = 1000.0;
constexpr double OpenMemoryGoalMiB = 100.0;
constexpr double AnswerGoalMs = 5.0;
constexpr int RecordAnswers = 1000000;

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

const LongRecord &longRecord()
{
    static const LongRecord made(RecordAnswers);
    return made;
}

std::unique_ptr<TForm1> windowOver(const LongRecord &made)
{
    auto form = std::make_unique<TForm1>();
    form->recorder()->setRecordPath(QString::fromStdString(made.record.string()));
    form->openCityFile(QString::fromStdString(made.list.string()));
    form->show();
    QCoreApplication::processEvents();
    return form;
}

// Presses "Postępy" and waits until the window has read and counted the record.
void openRecordWindow(TForm1 &form)
{
    form.findChild<QPushButton *>(QStringLiteral("Button7"))->click();
    while (form.recordWindow()->isReading())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    QCoreApplication::processEvents();
    paint(form.recordWindow());
}

void OpenProgressOverALongRecord(benchmark::State &state)
{
    const LongRecord &made = longRecord();
    std::vector<double> times;
    double firstPeak = -1;
    for (auto _ : state) {
        state.PauseTiming();
        auto form = windowOver(made);
        state.ResumeTiming();
        double ms = 0;
        const double peak = figures::peakMiBAbove([&] {
            const auto start = Clock::now();
            openRecordWindow(*form);
            ms = milliseconds(Clock::now() - start);
        });
        state.SetIterationTime(ms / 1000);
        times.push_back(ms);
        state.PauseTiming();
        // The first opening's: the later ones reuse memory the first one freed.
        if (firstPeak < 0)
            firstPeak = peak;
        if (form->recordWindow()->statistics().overall.answers != RecordAnswers)
            state.SkipWithError("the window did not count every answer");
        form.reset();
        state.ResumeTiming();
    }
    state.counters["answers"] = RecordAnswers;
    state.counters["median_ms"] = median(times);
    state.counters["ratio"] = median(times) / OpenGoalMs;
    state.counters["peak_MiB"] = firstPeak;
    state.counters["memory_ratio"] = firstPeak / OpenMemoryGoalMiB;
}
BENCHMARK(OpenProgressOverALongRecord)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void AnswerWithProgressOpen(benchmark::State &state)
{
    const LongRecord &made = longRecord();
    auto form = windowOver(made);
    openRecordWindow(*form);
    // Answers go into a record of their own: the long one stays as it is.
    QTemporaryDir folder;
    form->recorder()->setRecordPath(folder.filePath(QStringLiteral("postepy.txt")));
    auto *accept = form->findChild<QPushButton *>(QStringLiteral("Button5"));
    auto *voivodeship = form->findChild<TFrame1 *>(QStringLiteral("TFrame11"))->ComboBox1;
    std::vector<double> times;
    for (auto _ : state) {
        state.PauseTiming();
        if (form->lesson().QuestionIndex() == 0)
            accept->click(); // after a wrong answer "Akceptuj" draws the next question
        voivodeship->setEditText(QStringLiteral("opolskie"));
        const int before = form->recordWindow()->statistics().overall.answers;
        state.ResumeTiming();
        const auto start = Clock::now();
        accept->click();
        while (form->recordWindow()->statistics().overall.answers == before)
            QCoreApplication::processEvents();
        paint(form->recordWindow());
        const double ms = milliseconds(Clock::now() - start);
        state.SetIterationTime(ms / 1000);
        times.push_back(ms);
    }
    state.counters["median_ms"] = median(times);
    state.counters["ratio"] = median(times) / AnswerGoalMs;
}
BENCHMARK(AnswerWithProgressOpen)->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond);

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
