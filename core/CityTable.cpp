// SPDX-License-Identifier: GPL-3.0-or-later
#include "CityTable.h"

#include "Cp1250.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace grodomat {

namespace {

// Keeps the cities in a fixed array, city n at index n - 1, with cityCount marking how many are in
// use. Reading and setting by number accept any slot up to MaxCities, while deleting and finding
// stay within the count. Text is encoded and cut by storeText on the way in and read through
// bytesOf on the way out, so the length byte alone decides which characters count.
void checkSlot(int n)
{
    if (n < 1 || n > MaxCities)
        throw std::out_of_range("city slot out of range");
}

void checkFeature(int feature)
{
    if (feature < 1 || feature > FeatureCount)
        throw std::out_of_range("feature number out of range");
}

} // namespace

std::string_view bytesOf(const ShortString &text)
{
    // Clamping keeps the view within NameLength characters even when the length byte holds a
    // larger value.
    const auto length = std::min<std::size_t>(text.Length, NameLength);
    return {reinterpret_cast<const char *>(text.Chars.data()), length};
}

std::string textOf(const ShortString &text)
{
    return cp1250::decode(bytesOf(text));
}

void storeText(ShortString &target, std::string_view utf8)
{
    const auto encoded = cp1250::encode(utf8).bytes;
    // The cut comes after encoding, when each character is one byte. Cutting the UTF-8 text
    // instead could split a letter such as "ł", which takes two.
    const auto length = std::min<std::size_t>(encoded.size(), NameLength);
    std::copy_n(encoded.begin(), length, target.Chars.begin());
    target.Length = std::uint8_t(length);
}

const TCity &CityTable::city(int n) const
{
    checkSlot(n);
    return slots[std::size_t(n - 1)];
}

TCity &CityTable::slot(int n)
{
    checkSlot(n);
    return slots[std::size_t(n - 1)];
}

std::string CityTable::cityName(int n) const
{
    return textOf(city(n).Name);
}

std::string CityTable::cityVoivodeship(int n) const
{
    return textOf(city(n).Voivodeship);
}

bool CityTable::cityFeature(int n, int feature) const
{
    checkFeature(feature);
    return city(n).Features[std::size_t(feature - 1)] != 0;
}

std::optional<int> CityTable::AddCity()
{
    if (cityCount == MaxCities)
        return std::nullopt;
    ++cityCount;
    TCity &added = slot(cityCount);
    // The slot may hold a deleted city. Zero lengths hide its old characters without wiping them,
    // but the features have no length to hide behind and must be cleared.
    added.Name.Length = 0;
    added.Voivodeship.Length = 0;
    added.Features.fill(0);
    return cityCount;
}

void CityTable::DeleteCity(int k)
{
    if (k < 1 || k > cityCount)
        throw std::out_of_range("no such city to delete");
    // Going upwards reads each slot before it is overwritten. Deleting 2 of 4 copies 3 to 2 and 4
    // to 3; slot 4 keeps its bytes but falls outside the new count of 3.
    for (int j = k + 1; j <= cityCount; ++j)
        slot(j - 1) = slot(j);
    --cityCount;
}

int CityTable::FindCity(std::string_view text) const
{
    const auto wanted = cp1250::encode(text);
    if (!wanted.lossless)
        return 0; // a '?' stand-in must not match a real '?'
    for (int n = 1; n <= cityCount; ++n) {
        // Stored names were cut to NameLength, so a longer text finds nothing, even if its
        // beginning matches.
        if (bytesOf(city(n).Name) == wanted.bytes)
            return n;
    }
    return 0;
}

void CityTable::SetCityName(int n, std::string_view text)
{
    storeText(slot(n).Name, text);
}

void CityTable::SetCityVoivodeship(int n, std::string_view text)
{
    storeText(slot(n).Voivodeship, text);
}

void CityTable::SetCityFeature(int n, int feature, bool present)
{
    checkFeature(feature);
    slot(n).Features[std::size_t(feature - 1)] = present ? 1 : 0;
}

void CityTable::loadRecords(std::span<const TCity> records)
{
    // Checked before anything is written, so a throw leaves both the slots and the count
    // unchanged.
    if (records.size() > std::size_t(MaxCities))
        throw std::length_error("more records than the table holds");
    std::copy(records.begin(), records.end(), slots.begin());
    cityCount = int(records.size());
}

void CityTable::loadRecordBytes(std::string_view bytes)
{
    const std::size_t count = bytes.size() / CityRecordSize;
    if (count > std::size_t(MaxCities) || bytes.size() % CityRecordSize != 0)
        throw std::length_error("not whole records, or more than the table holds");
    // Skipped for no records, as an empty view may carry a null pointer. Slots past the loaded
    // ones are left alone.
    if (count > 0)
        std::memcpy(slots.data(), bytes.data(), bytes.size());
    cityCount = int(count);
}

std::span<const TCity> CityTable::records() const
{
    // A view into the table itself: later edits to these cities show through it, but its length
    // stays fixed when the count changes.
    return {slots.data(), std::size_t(cityCount)};
}

} // namespace grodomat
