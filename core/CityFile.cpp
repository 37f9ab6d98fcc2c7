// SPDX-License-Identifier: GPL-3.0-or-later
#include "CityFile.h"

#include "FileErrors.h"
#include "PlatformFile.h"

#include <cstdint>
#include <cstring>

namespace grodomat {
namespace {

// Moves cities between a file's raw bytes and a CityTable, copying records byte for byte, so the
// file layout is the memory layout of TCity. Loading reads the file, checks each whole record here
// and only then hands the bytes to the table, which itself checks nothing but their size. Saving
// copies the table's counted records into one string and passes it on to replace the file.
constexpr std::size_t NameLengthOffset = 0;
constexpr std::size_t VoivodeshipLengthOffset = 31;
constexpr std::size_t FeaturesOffset = 62;

bool isValidRecord(const unsigned char *record)
{
    if (record[NameLengthOffset] > NameLength || record[VoivodeshipLengthOffset] > NameLength)
        return false;
    // Every feature byte is 0 or 1 exactly when none has a higher bit set;
    // eight bytes are tested at once.
    constexpr std::uint64_t HighBits = 0xFEFE'FEFE'FEFE'FEFEULL;
    std::uint64_t bits = 0;
    std::size_t i = FeaturesOffset;
    // Whole words are read only while they fit inside the record; the byte loop below takes
    // whatever is left.
    for (; i + sizeof bits <= CityRecordSize; i += sizeof bits) {
        std::uint64_t word = 0;
        // Copying avoids an unaligned read, as the features may start at any address. Byte order
        // doesn't matter, since the mask is the same in every byte.
        std::memcpy(&word, record + i, sizeof word);
        bits |= word;
    }
    for (; i < CityRecordSize; ++i)
        bits |= record[i];
    // A feature byte of 1 leaves nothing under the mask, while 2 leaves 0x02 and fails the record.
    return (bits & HighBits) == 0;
}

} // namespace

std::size_t checkCityRecords(std::string_view bytes)
{
    const std::size_t count = bytes.size() / CityRecordSize;
    if (count > std::size_t(MaxCities))
        throw CityFileFormatError("Plik zawiera więcej niż 1000 miast.");
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.data());
    for (std::size_t i = 0; i < count; ++i) {
        if (!isValidRecord(data + i * CityRecordSize)) {
            throw CityFileFormatError("Nieprawidłowy plik miast (rekord nr " +
                                      std::to_string(i + 1) + ").");
        }
    }
    return count;
}

std::string serializeCityRecords(std::span<const TCity> records)
{
    std::string bytes(records.size() * CityRecordSize, '\0');
    // An empty span may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (!records.empty())
        std::memcpy(bytes.data(), records.data(), bytes.size());
    return bytes;
}

void LoadCityFile(CityTable &table, const std::filesystem::path &path)
{
    // One record more than the table holds is enough to tell a file is too long.
    const auto bytes = platform::readFile(path, (MaxCities + 1) * CityRecordSize);
    const std::string_view records(bytes);
    // The check runs before the call, so a throw leaves the table as it was. The tail is cut
    // because loadRecordBytes refuses a size that isn't a whole number of records.
    table.loadRecordBytes(records.substr(0, checkCityRecords(records) * CityRecordSize));
}

void SaveCityFile(const CityTable &table, const std::filesystem::path &path)
{
    platform::replaceFile(path, serializeCityRecords(table.records()));
}

} // namespace grodomat
