// SPDX-License-Identifier: GPL-3.0-or-later
// What the daily review's order is worth against the lesson's random draw, on
// simulated pupils whose memory follows a model of its own, not the schedule's:
// the half-life regression of Settles and Meeder ("A Trainable Spaced
// Repetition Model for Language Learning", ACL 2016). A pupil recalls a town
// with probability
//
//     p = 2^(-lag / h),   h = 2^(theta . x) days,
//
// lag being the days since the town was last asked, and x the town's features:
// 1, sqrt(1 + right answers), sqrt(1 + wrong answers), the town's difficulty
// (from -1, easy, to 1, hard) and the pupil's ability (-0.5 .. 0.5). A town
// never asked is not known. Each answer is right with probability p; either
// way the pupil then sees the town's answer, which is what the counts stand for.
//
// Each of 200 pupils answers 20 questions a day, 30 seconds apart from 17:00,
// for 30 days, over the sample list; then the share of the list it still
// knows on the morning of day 31 (the mean p over its towns) is reported, with
// its spread over the pupils. Reported, never asserted: it is no test.
//
// The strategies: the random draw, a uniform draw of a town of the list for
// every answer; „Powtórka” (ReviewSchedule::townsToAsk: due towns first, then
// up to 10 new ones a day), which, when nothing is due and no new town is
// allowed, either fills the rest of the 20 with random draws or stops for the
// day. Seeded: every run prints the same table.
#include "CityFile.h"
#include "CityTable.h"
#include "ReviewSchedule.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace grodomat;
using record::Town;

namespace {

constexpr int Pupils = 200;
constexpr int Days = 30;
constexpr int AnswersADay = 20;
constexpr std::int64_t SecondsBetweenAnswers = 30;
constexpr std::uint64_t Seed = 20260101; // pupil n draws from Seed + n
constexpr std::uint64_t TownSeed = 1;    // the towns' difficulties

// The model's weights: theta . x with x = (1, sqrt(1 + right), sqrt(1 + wrong),
// town difficulty, pupil ability).
constexpr double BiasWeight = -3.0;
constexpr double RightWeight = 2.0;
constexpr double WrongWeight = 0.5;
constexpr double TownDifficultyWeight = -1.0;
constexpr double PupilAbilityWeight = 1.0;

constexpr std::int64_t SecondsPerDay = 86400;
constexpr std::int64_t FirstDay = 20437; // Monday, 2025-12-15
constexpr int OffsetMinutes = 60;        // Polish winter time
constexpr std::int64_t SessionStart = 17 * 3600;
constexpr std::int64_t MorningAfter = 8 * 3600;

// A seeded draw that gives the same numbers with every standard library.
class Draw
{
public:
    explicit Draw(std::uint64_t seed) : engine(seed) {}
    double uniform() { return double(engine() >> 11) * 0x1.0p-53; } // [0, 1)
    double between(double low, double high) { return low + (high - low) * uniform(); }
    std::size_t index(std::size_t count) { return std::size_t(uniform() * double(count)); }

private:
    std::mt19937_64 engine;
};

// What one pupil remembers of one town.
struct Memory
{
    int right = 0;
    int wrong = 0;
    std::int64_t lastAsked = 0; // UTC seconds
};

class Pupil
{
public:
    Pupil(double ability, const std::vector<double> &townDifficulty)
        : ability(ability), difficulty(townDifficulty), memory(townDifficulty.size())
    {}

    double recall(std::size_t town, std::int64_t now) const
    {
        const Memory &m = memory[town];
        if (m.right + m.wrong == 0)
            return 0;
        const double exponent = BiasWeight + RightWeight * std::sqrt(1.0 + m.right) +
                                WrongWeight * std::sqrt(1.0 + m.wrong) +
                                TownDifficultyWeight * difficulty[town] +
                                PupilAbilityWeight * ability;
        const double halfLifeDays = std::exp2(exponent);
        const double lagDays = double(now - m.lastAsked) / double(SecondsPerDay);
        return std::exp2(-lagDays / halfLifeDays);
    }

    bool answer(std::size_t town, std::int64_t now, Draw &draw)
    {
        const bool right = draw.uniform() < recall(town, now);
        Memory &m = memory[town];
        ++(right ? m.right : m.wrong);
        m.lastAsked = now;
        return right;
    }

    double shareKnown(std::int64_t now) const
    {
        double sum = 0;
        for (std::size_t town = 0; town < memory.size(); ++town)
            sum += recall(town, now);
        return sum / double(memory.size());
    }

    int townsAsked() const
    {
        return int(std::count_if(memory.begin(), memory.end(),
                                 [](const Memory &m) { return m.right + m.wrong > 0; }));
    }

private:
    double ability;
    const std::vector<double> &difficulty;
    std::vector<Memory> memory;
};

enum class Strategy { RandomDraw, ReviewThenRandom, ReviewThenStop };

const char *nameOf(Strategy strategy)
{
    switch (strategy) {
    case Strategy::RandomDraw:
        return "the random draw";
    case Strategy::ReviewThenRandom:
        return "Powtórka, then random draws";
    case Strategy::ReviewThenStop:
        return "Powtórka, then stop for the day";
    }
    return "";
}

record::LocalTime localTime(std::int64_t day, std::int64_t secondOfDay)
{
    return {(FirstDay + day) * SecondsPerDay + secondOfDay - OffsetMinutes * 60, OffsetMinutes};
}

struct PupilResult
{
    double shareKnown = 0;
    int answers = 0;
    int townsAsked = 0;
};

class Simulation
{
public:
    Simulation(std::vector<Town> list, std::vector<double> townDifficulty)
        : list(std::move(list)), townDifficulty(std::move(townDifficulty))
    {
        for (std::size_t n = 0; n < this->list.size(); ++n)
            indexOf.emplace(this->list[n], n);
    }

    PupilResult run(Strategy strategy, int pupilNumber) const
    {
        Draw draw(Seed + std::uint64_t(pupilNumber));
        Pupil pupil(draw.between(-0.5, 0.5), townDifficulty);
        record::ReviewSchedule schedule;
        PupilResult result;
        for (int day = 0; day < Days; ++day) {
            for (int n = 0; n < AnswersADay; ++n) {
                const record::LocalTime when =
                    localTime(day, SessionStart + n * SecondsBetweenAnswers);
                const auto town = next(strategy, schedule, when, draw);
                if (!town)
                    break;
                const bool right = pupil.answer(*town, when.utcSeconds, draw);
                schedule.add(entryFor(*town, right, when));
                ++result.answers;
            }
        }
        result.shareKnown = pupil.shareKnown(localTime(Days, MorningAfter).utcSeconds);
        result.townsAsked = pupil.townsAsked();
        return result;
    }

    std::size_t size() const { return list.size(); }

private:
    std::optional<std::size_t> next(Strategy strategy, const record::ReviewSchedule &schedule,
                                    const record::LocalTime &when, Draw &draw) const
    {
        if (strategy != Strategy::RandomDraw) {
            const auto ask = schedule.townsToAsk(list, record::momentOf(when));
            if (!ask.towns.empty())
                return indexOf.at(ask.towns.front());
            if (strategy == Strategy::ReviewThenStop)
                return std::nullopt;
        }
        return draw.index(list.size());
    }

    record::AnswerEntry entryFor(std::size_t town, bool right, record::LocalTime when) const
    {
        record::AnswerEntry entry;
        entry.when = when;
        entry.list = "miasta.gd";
        entry.city = list[town].first;
        entry.voivodeship = list[town].second;
        entry.answeredVoivodeship = right ? entry.voivodeship : std::string();
        entry.correct = right;
        return entry;
    }

    std::vector<Town> list;
    std::vector<double> townDifficulty;
    std::map<Town, std::size_t> indexOf;
};

// Each town of the sample list once, in its order: the list's own towns.
std::vector<Town> sampleList(const std::filesystem::path &path)
{
    CityTable table;
    LoadCityFile(table, path);
    std::vector<Town> towns;
    for (int n = 1; n <= table.CityCount(); ++n) {
        Town town{table.cityName(n), table.cityVoivodeship(n)};
        if (std::find(towns.begin(), towns.end(), town) == towns.end())
            towns.push_back(std::move(town));
    }
    return towns;
}

std::vector<double> townDifficulties(std::size_t count)
{
    Draw draw(TownSeed);
    std::vector<double> difficulty(count);
    for (double &d : difficulty)
        d = draw.between(-1, 1);
    return difficulty;
}

double percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    const double place = fraction * double(values.size() - 1);
    const std::size_t below = std::size_t(place);
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (place - double(below));
}

void report(Strategy strategy, const std::vector<PupilResult> &results)
{
    std::vector<double> shares;
    double answers = 0;
    double asked = 0;
    for (const PupilResult &r : results) {
        shares.push_back(100 * r.shareKnown);
        answers += r.answers;
        asked += r.townsAsked;
    }
    double mean = 0;
    for (const double share : shares)
        mean += share / double(shares.size());
    double variance = 0;
    for (const double share : shares)
        variance += (share - mean) * (share - mean) / double(shares.size() - 1);
    std::printf("| %s | %.1f | %.1f | %.1f %% | %.1f | %.1f %% | %.1f %% | %.1f %% | %.1f %% | "
                "%.1f %% |\n",
                nameOf(strategy), answers / double(results.size()), asked / double(results.size()),
                mean, std::sqrt(variance), percentile(shares, 0), percentile(shares, 0.1),
                percentile(shares, 0.5), percentile(shares, 0.9), percentile(shares, 1));
}

} // namespace

int main(int argc, char **argv)
{
    const std::filesystem::path path = argc > 1 ? argv[1] : GRODOMAT_SAMPLE_LIST;
    try {
        const std::vector<Town> list = sampleList(path);
        const Simulation simulation(list, townDifficulties(list.size()));
        std::printf("%d pupils, %d days of %d answers, over %s (%zu towns); seed %llu.\n", Pupils,
                    Days, AnswersADay, path.filename().string().c_str(), simulation.size(),
                    (unsigned long long)Seed);
        std::printf("Half-life regression: theta = (%.1f, %.1f, %.1f, %.1f, %.1f) for (1, "
                    "sqrt(1 + right), sqrt(1 + wrong), town difficulty, pupil ability).\n\n",
                    BiasWeight, RightWeight, WrongWeight, TownDifficultyWeight, PupilAbilityWeight);
        std::printf("| strategy | answers a pupil | towns asked | known on day 31: mean | "
                    "sd | min | 10th pct | median | 90th pct | max |\n");
        std::printf("| --- | --- | --- | --- | --- | --- | --- | --- | --- | --- |\n");
        for (const Strategy strategy :
             {Strategy::RandomDraw, Strategy::ReviewThenRandom, Strategy::ReviewThenStop}) {
            std::vector<PupilResult> results;
            for (int pupil = 0; pupil < Pupils; ++pupil)
                results.push_back(simulation.run(strategy, pupil));
            report(strategy, results);
        }
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s: %s\n", path.string().c_str(), error.what());
        return 1;
    }
    return 0;
}
