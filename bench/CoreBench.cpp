// SPDX-License-Identifier: GPL-3.0-or-later
// Figures of the city file and the lesson against their limits. Each
// benchmark reports "ratio": its time divided by the limit, so 1 or less
// meets the goal.
#include "CityFile.h"
#include "Lesson.h"
#include "ThousandCities.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <unistd.h>

using namespace grodomat;

namespace {

using Clock = std::chrono::steady_clock;

std::filesystem::path benchFile(const char *name)
{
    return std::filesystem::temp_directory_path() / name;
}

// The least a load can cost: one open, one read and no checking, into a buffer with room for the
// fullest list.
std::string bareRead(const std::filesystem::path &path)
{
    std::string bytes(MaxCities * CityRecordSize, '\0');
    const int fd = ::open(path.c_str(), O_RDONLY);
    const auto count = ::read(fd, bytes.data(), bytes.size());
    ::close(fd);
    // A failed read gives -1, which as a size would be enormous; the clamp turns it into an empty
    // string.
    bytes.resize(std::size_t(std::max<ssize_t>(count, 0)));
    return bytes;
}

// A plain write that reaches the disk, as a durable save must.
void bareWrite(const std::filesystem::path &path, const std::string &bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
    ::fsync(fd);
    ::close(fd);
}

// Runs work and baseline alternately, reporting the ratio of their total times.
template <typename Work, typename Baseline>
void compareWithBaseline(benchmark::State &state, Work work, Baseline baseline, double goal)
{
    Clock::duration workTime{}, baselineTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        work();
        const auto t1 = Clock::now();
        baseline();
        const auto t2 = Clock::now();
        workTime += t1 - t0;
        baselineTime += t2 - t1;
    }
    // Totals are divided, not single passes, so one odd pass weighs little. With 3 ms of work to 2
    // ms of baseline, vs_bare is 1.5, and against a goal of 2.0 the ratio is 0.75. The library's
    // own time column covers both calls together, so these counters are the figures to read.
    const double ratio = double(workTime.count()) / double(baselineTime.count());
    state.counters["vs_bare"] = ratio;
    state.counters["ratio"] = ratio / goal;
}

void LoadThousandCitiesAgainstBareRead(benchmark::State &state)
{
    const auto path = benchFile("grodomat-bench-load.gd");
    SaveCityFile(thousandCities(), path);
    CityTable table;
    compareWithBaseline(
        state, [&] { LoadCityFile(table, path); },
        [&] { benchmark::DoNotOptimize(bareRead(path)); }, 2.0);
    std::filesystem::remove(path);
}
BENCHMARK(LoadThousandCitiesAgainstBareRead);

void SaveThousandCitiesAgainstBareWrite(benchmark::State &state)
{
    const auto path = benchFile("grodomat-bench-save.gd");
    const auto barePath = benchFile("grodomat-bench-bare.gd");
    const CityTable table = thousandCities();
    // Formed before the loop, so that the baseline pays for the disk alone and not for putting the
    // records into bytes.
    const std::string bytes = serializeCityRecords(table.records());
    compareWithBaseline(
        state, [&] { SaveCityFile(table, path); }, [&] { bareWrite(barePath, bytes); }, 2.0);
    std::filesystem::remove(path);
    std::filesystem::remove(barePath);
}
BENCHMARK(SaveThousandCitiesAgainstBareWrite)->Unit(benchmark::kMicrosecond);

// Takes the lesson's calls and does nothing, so that the timings hold the lesson's rules without
// any display.
class SilentView : public LessonView
{
public:
    int intensity() override { return 1; }
    void showQuestion(int) override {}
    void showProgressReset(int) override {}
    void showProgress(int, int, int) override {}
    void showCorrections(const Verdict &) override {}
    void showPraise() override {}
    void showReproach() override {}
    void beep() override {}
    void showMessage(const std::string &) override {}
};

// Copies the table's own values for the city. Features count from 1 in the table but from 0 in the
// answer, so feature 1 lands in features[0].
Answer rightAnswer(const CityTable &table, int city)
{
    Answer answer{table.cityVoivodeship(city), {}};
    for (int f = 1; f <= FeatureCount; ++f)
        answer.features[std::size_t(f - 1)] = table.cityFeature(city, f);
    return answer;
}

// The worst draw: one city of a thousand remaining.
void NextQuestionWithOneCityRemaining(benchmark::State &state)
{
    const CityTable table = thousandCities();
    SilentView view;
    // The lesson draws 0, 1, 2 and so on instead of chance, so each run goes alike; held by
    // reference, the counter must outlive the lesson.
    std::uint32_t seed = 0;
    Lesson lesson(table, view, [&seed] { return seed++; });
    lesson.start();
    // Untimed preparation. The loop relies on a right answer lowering remainingCount(), or it
    // would not end.
    while (lesson.remainingCount() > 1)
        lesson.JudgeAnswer(rightAnswer(table, lesson.QuestionIndex()));
    const auto started = Clock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(lesson.NextQuestion());
    const double micros =
        std::chrono::duration<double, std::micro>(Clock::now() - started).count() /
        double(state.iterations());
    state.counters["ratio"] = micros / 50.0;
}
BENCHMARK(NextQuestionWithOneCityRemaining)->Unit(benchmark::kMicrosecond);

void JudgeAWrongAnswer(benchmark::State &state)
{
    const CityTable table = thousandCities();
    SilentView view;
    Lesson lesson(table, view);
    lesson.start();
    // A right answer spoiled in both parts, one feature flipped and the voivodeship replaced, so
    // compare has a mistake of each kind to find.
    Answer wrong = rightAnswer(table, lesson.QuestionIndex());
    wrong.features[0] = !wrong.features[0];
    wrong.voivodeship = "żadne";
    const auto started = Clock::now();
    // compare is called without the lesson object, so no answer is recorded there and each pass
    // judges the same question.
    for (auto _ : state)
        benchmark::DoNotOptimize(Lesson::compare(table.city(lesson.QuestionIndex()), wrong));
    const double micros =
        std::chrono::duration<double, std::micro>(Clock::now() - started).count() /
        double(state.iterations());
    state.counters["ratio"] = micros / 5.0;
}
BENCHMARK(JudgeAWrongAnswer);

} // namespace

BENCHMARK_MAIN();
