// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "City.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace grodomat {

// The table of up to MaxCities cities, numbered 1..CityCount(). Slots above
// the count keep whatever they last held; no operation wipes bytes it does not
// write. Texts cross this interface in UTF-8 and are stored in Windows-1250.
class CityTable
{
public:
    int CityCount() const { return cityCount; }

    // Any slot 1..MaxCities, including those above the count.
    const TCity &city(int n) const;

    std::string cityName(int n) const;
    std::string cityVoivodeship(int n) const;
    bool cityFeature(int n, int feature) const;

    // The new city's number, or nothing when the table is full.
    std::optional<int> AddCity();
    void DeleteCity(int k);
    // The lowest city whose name equals text exactly, or 0.
    int FindCity(std::string_view text) const;

    void SetCityName(int n, std::string_view text);
    void SetCityVoivodeship(int n, std::string_view text);
    void SetCityFeature(int n, int feature, bool present);

    // Writes records into slots 1, 2, ... and sets the count to their number.
    void loadRecords(std::span<const TCity> records);
    // The same from whole records' bytes, as a city file holds them.
    void loadRecordBytes(std::string_view bytes);
    std::span<const TCity> records() const;

private:
    TCity &slot(int n);

    std::array<TCity, MaxCities> slots{};
    int cityCount = 0;
};

// The Windows-1250 characters of a short string that count.
std::string_view bytesOf(const ShortString &text);
// The text of a short string, decoded to UTF-8.
std::string textOf(const ShortString &text);
// Stores text cut to its first NameLength characters; bytes after them stay.
void storeText(ShortString &target, std::string_view utf8);

} // namespace grodomat
