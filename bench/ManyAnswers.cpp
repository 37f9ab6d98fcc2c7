// SPDX-License-Identifier: GPL-3.0-or-later
#include "ManyAnswers.h"

#include "RecordLine.h"

#include <ctime>
#include <fstream>
#include <string>

using namespace grodomat;

namespace {

enum class Detail { Typical, Long };

void writeAnswers(const std::filesystem::path &record, int count, Detail detail)
{
    std::filesystem::create_directories(record.parent_path());
    std::ofstream out(record, std::ios::binary | std::ios::trunc);
    out << record::recordHeader();
    // Read once, so that every answer's age counts from the same moment.
    const std::int64_t now = std::time(nullptr);
    constexpr std::int64_t Year = 365 * 86400;
    // Answers run from oldest to newest, since count - i falls from count to 1. With a typical
    // count of 4 they are a year, three quarters, a half and a quarter old. The 64-bit product
    // matters: a million times Year is past 32 bits.
    for (int i = 0; i < count; ++i) {
        record::AnswerEntry entry;
        // A typical record spreads over the last year; a long one is an answer
        // every 315 seconds, three and a half years for a million.
        const std::int64_t ago = detail == Detail::Long ? std::int64_t(count - i) * 315
                                                        : std::int64_t(count - i) * Year / count;
        entry.when = {now - ago, 60};
        entry.list = detail == Detail::Long
                         ? "Powtórka przed sprawdzianem – geografia gospodarcza "
                           "Polski, tysiąc miast, klasa 2b, do nauki w domu (wersja trzecia).gd"
                         : "tysiac-miast.gd";
        const int city = 1 + (i * 7919) % MaxCities;
        entry.city = "Miasto " + std::to_string(city);
        entry.voivodeship = std::string(Voivodeships[std::size_t(city % 16)]);
        entry.correct = i % 3 != 0;
        // A wrong answer's voivodeship can still match by chance; the missed feature set below
        // keeps such an entry from being wrong without a mistake.
        entry.answeredVoivodeship =
            entry.correct ? entry.voivodeship : std::string(Voivodeships[std::size_t(i % 16)]);
        if (!entry.correct)
            entry.missedFeatures = {1 + city % FeatureCount};
        if (!entry.correct && detail == Detail::Long) {
            // 9 + city % 10 gives 9 to 18, so the list stays ascending and clear of the wrong
            // features: city 7 gives 16.
            entry.missedFeatures = {1, 4, 9 + city % 10, 20, 23, 25};
            entry.wrongFeatures = {2, 7, 26};
        }
        out << record::formatRecordLine(entry);
    }
}

} // namespace

void writeManyAnswers(const std::filesystem::path &record, int count)
{
    writeAnswers(record, count, Detail::Typical);
}

void writeManyLongAnswers(const std::filesystem::path &record, int count)
{
    writeAnswers(record, count, Detail::Long);
}
