// SPDX-License-Identifier: GPL-3.0-or-later
#include "ManyAnswers.h"

#include "RecordLine.h"

#include <ctime>
#include <fstream>
#include <string>

using namespace grodomat;

void writeManyAnswers(const std::filesystem::path &record, int count)
{
    std::filesystem::create_directories(record.parent_path());
    std::ofstream out(record, std::ios::binary | std::ios::trunc);
    out << record::recordHeader();
    const std::int64_t now = std::time(nullptr);
    constexpr std::int64_t Year = 365 * 86400;
    for (int i = 0; i < count; ++i) {
        record::AnswerEntry entry;
        entry.when = {now - std::int64_t(count - i) * Year / count, 60};
        entry.list = "tysiac-miast.gd";
        const int city = 1 + (i * 7919) % MaxCities;
        entry.city = "Miasto " + std::to_string(city);
        entry.voivodeship = std::string(Voivodeships[std::size_t(city % 16)]);
        entry.correct = i % 3 != 0;
        entry.answeredVoivodeship =
            entry.correct ? entry.voivodeship : std::string(Voivodeships[std::size_t(i % 16)]);
        if (!entry.correct)
            entry.missedFeatures = {1 + city % FeatureCount};
        out << record::formatRecordLine(entry);
    }
}
