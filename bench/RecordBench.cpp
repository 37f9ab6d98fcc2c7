// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a learning record of a million answers (about 195 MB), in-process:
//
// - in brief (LearningRecord::readSummary), as „Postępy” reads it: its time
//   and the memory it takes at its peak above what the process held before;
// - entry by entry (forEachEntry), and every entry at once (read), for
//   comparison: they have no goal.
//
// Reported: the median time, the memory, and "ratio" = the median over its goal
// (1 s), "memory_ratio" = the memory over its goal (100 MiB): 1 or less meets it.
#include "Figures.h"
#include "LearningRecord.h"
#include "ManyAnswers.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

using figures::Clock;
using figures::median;
using figures::milliseconds;
using figures::peakMiBAbove;

constexpr int RecordAnswers = 1000000;
constexpr double ReadGoalMs = 1000.0;
constexpr double MemoryGoalMiB = 100.0;

// A record of a million answers in a folder of its own, written once for all
// the benchmarks and removed at the end.
class MillionAnswers
{
public:
    MillionAnswers()
    {
        std::random_device entropy;
        folder = std::filesystem::temp_directory_path() /
                 ("grodomat-record-bench-" + std::to_string(entropy()));
        record = folder / "postepy.txt";
        writeManyLongAnswers(record, RecordAnswers);
    }
    ~MillionAnswers()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    MillionAnswers(const MillionAnswers &) = delete;
    MillionAnswers &operator=(const MillionAnswers &) = delete;

    std::filesystem::path record;

private:
    std::filesystem::path folder;
};

const std::filesystem::path &millionAnswers()
{
    static const MillionAnswers made;
    return made.record;
}

double mebibytes(std::uintmax_t bytes)
{
    return double(bytes) / (1024.0 * 1024.0);
}

template <class Read> void measure(benchmark::State &state, Read read, bool withGoals)
{
    const grodomat::record::LearningRecord record(millionAnswers());
    std::int64_t entries = 0;
    const double peak = peakMiBAbove([&] { entries = read(record); });
    if (entries != RecordAnswers)
        state.SkipWithError("not every answer was read");
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(read(record));
        const double ms = milliseconds(Clock::now() - start);
        state.SetIterationTime(ms / 1000);
        times.push_back(ms);
    }
    state.counters["answers"] = double(entries);
    state.counters["file_MiB"] = mebibytes(std::filesystem::file_size(record.path()));
    state.counters["median_ms"] = median(times);
    state.counters["peak_MiB"] = peak;
    if (withGoals) {
        state.counters["ratio"] = median(times) / ReadGoalMs;
        state.counters["memory_ratio"] = peak / MemoryGoalMiB;
    }
}

void ReadAMillionAnswersInBrief(benchmark::State &state)
{
    measure(
        state,
        [](const grodomat::record::LearningRecord &record) { return record.readSummary().entries; },
        true);
}
BENCHMARK(ReadAMillionAnswersInBrief)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void VisitAMillionAnswers(benchmark::State &state)
{
    measure(
        state,
        [](const grodomat::record::LearningRecord &record) {
            std::int64_t entries = 0;
            record.forEachEntry([&](const grodomat::record::AnswerEntry &) { ++entries; });
            return entries;
        },
        false);
}
BENCHMARK(VisitAMillionAnswers)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void ReadAMillionAnswersWhole(benchmark::State &state)
{
    measure(
        state,
        [](const grodomat::record::LearningRecord &record) {
            return std::int64_t(record.read().entries.size());
        },
        false);
}
BENCHMARK(ReadAMillionAnswersWhole)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
