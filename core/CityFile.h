// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "City.h"
#include "CityTable.h"

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace grodomat {

// Reads a city file into the table. All or nothing: the table changes only
// once the whole file has been read and found valid. Raises InOutError for
// input/output failures and CityFileFormatError for an invalid file.
void LoadCityFile(CityTable &table, const std::filesystem::path &path);

// Writes cities 1..CityCount() so that the old file survives any failure.
void SaveCityFile(const CityTable &table, const std::filesystem::path &path);

// The number of records in a city file's bytes, once all of them are found
// valid; a tail shorter than a record is ignored.
std::size_t checkCityRecords(std::string_view bytes);
std::string serializeCityRecords(std::span<const TCity> records);

} // namespace grodomat
