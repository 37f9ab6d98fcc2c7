// SPDX-License-Identifier: GPL-3.0-or-later
// Replaying a learning record of 100,000 answers into the daily review's
// schedule (ReviewSchedule), in-process:
//
// - from the file: the record read in pieces (LearningRecord::forEachAnswer)
//   and each answer added as it is read, which is what the review pays when
//   it first opens; its goal is 50 ms;
// - the replay alone, from answers already in memory, for comparison.
//
// Reported: the median time, and "ratio" = the median over its goal.
#include "Figures.h"
#include "LearningRecord.h"
#include "ManyAnswers.h"
#include "ReviewSchedule.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace {

using figures::Clock;
using figures::median;
using figures::milliseconds;
using grodomat::record::AnswerEntry;
using grodomat::record::AnswerView;
using grodomat::record::LearningRecord;
using grodomat::record::ReviewSchedule;

constexpr int RecordAnswers = 100000;
constexpr double ReplayGoalMs = 50.0;

// A record of 100,000 answers in a folder of its own, written once for both
// benchmarks and removed at the end.
class HundredThousandAnswers
{
public:
    HundredThousandAnswers()
    {
        std::random_device entropy;
        folder = std::filesystem::temp_directory_path() /
                 ("grodomat-review-bench-" + std::to_string(entropy()));
        record = folder / "postepy.txt";
        writeManyAnswers(record, RecordAnswers);
    }
    ~HundredThousandAnswers()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    HundredThousandAnswers(const HundredThousandAnswers &) = delete;
    HundredThousandAnswers &operator=(const HundredThousandAnswers &) = delete;

    std::filesystem::path record;

private:
    std::filesystem::path folder;
};

const std::filesystem::path &hundredThousandAnswers()
{
    static const HundredThousandAnswers made;
    return made.record;
}

template <class Replay> void measure(benchmark::State &state, Replay replay, bool withGoal)
{
    std::vector<double> times;
    std::size_t towns = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const ReviewSchedule schedule = replay();
        const double ms = milliseconds(Clock::now() - start);
        state.SetIterationTime(ms / 1000);
        times.push_back(ms);
        towns = schedule.size();
    }
    if (towns == 0)
        state.SkipWithError("no town was scheduled");
    state.counters["answers"] = RecordAnswers;
    state.counters["towns"] = double(towns);
    state.counters["median_ms"] = median(times);
    if (withGoal)
        state.counters["ratio"] = median(times) / ReplayGoalMs;
}

void ReplayAHundredThousandAnswersFromTheFile(benchmark::State &state)
{
    const LearningRecord record(hundredThousandAnswers());
    measure(
        state,
        [&] {
            ReviewSchedule schedule;
            record.forEachAnswer([&](const AnswerView &answer) { schedule.add(answer); });
            return schedule;
        },
        true);
}
BENCHMARK(ReplayAHundredThousandAnswersFromTheFile)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void ReplayAHundredThousandAnswersAlone(benchmark::State &state)
{
    const std::vector<AnswerEntry> entries =
        LearningRecord(hundredThousandAnswers()).read().entries;
    measure(
        state,
        [&] {
            ReviewSchedule schedule;
            for (const AnswerEntry &entry : entries)
                schedule.add(entry);
            return schedule;
        },
        false);
}
BENCHMARK(ReplayAHundredThousandAnswersAlone)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
