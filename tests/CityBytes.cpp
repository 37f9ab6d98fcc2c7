// SPDX-License-Identifier: GPL-3.0-or-later
#include "CityBytes.h"

#include "CityFile.h"
#include "FileErrors.h"

#include <algorithm>
#include <cstring>

using namespace grodomat;

// Builds TCity records and turns records and tables into raw bytes, so that a test can notice a
// change that comparing texts would miss, such as one in the bytes after a name's end.
bool sameBytes(const TCity &a, const TCity &b)
{
    return std::memcmp(&a, &b, sizeof(TCity)) == 0;
}

TCity dirtyCity(int seed, const std::string &name, const std::string &voivodeship)
{
    TCity city;
    auto *bytes = reinterpret_cast<std::uint8_t *>(&city);
    // For seed 1 the bytes run 31, 38, 45 and so on; the texts and features are then written over
    // this filling.
    for (std::size_t i = 0; i < sizeof city; ++i)
        bytes[i] = std::uint8_t((seed * 31 + int(i) * 7) % 251);
    storeText(city.Name, name);
    storeText(city.Voivodeship, voivodeship);
    for (int f = 0; f < FeatureCount; ++f)
        city.Features[std::size_t(f)] = std::uint8_t((f + seed) % 4 == 0);
    return city;
}

TCity withZeroTails(TCity city)
{
    for (ShortString *text : {&city.Name, &city.Voivodeship})
        std::fill(text->Chars.begin() + text->Length, text->Chars.end(), 0);
    return city;
}

std::string recordBytes(const CityTable &table)
{
    return serializeCityRecords(table.records());
}

std::string slotBytes(const CityTable &table)
{
    std::string bytes;
    // Slots count from 1. The city count goes last, so two tables with equal slots but different
    // counts still differ.
    for (int n = 1; n <= MaxCities; ++n)
        bytes.append(reinterpret_cast<const char *>(&table.city(n)), sizeof(TCity));
    return bytes + std::to_string(table.CityCount());
}

int inOutErrorCode(const std::function<void()> &fileWork)
{
    try {
        fileWork();
    } catch (const InOutError &error) {
        return error.code();
    }
    return 0;
}
