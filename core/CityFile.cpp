#include "CityFile.h"

#include "FileErrors.h"
#include "PlatformFile.h"

#include <cstring>

namespace grodomat {
namespace {

bool isValid(const TCity &city)
{
    if (city.Name.Length > NameLength || city.Voivodeship.Length > NameLength)
        return false;
    for (const auto feature : city.Features) {
        if (feature > 1)
            return false;
    }
    return true;
}

} // namespace

std::vector<TCity> parseCityRecords(const std::string &bytes)
{
    const std::size_t count = bytes.size() / CityRecordSize;
    if (count > std::size_t(MaxCities))
        throw CityFileFormatError("Plik zawiera więcej niż 1000 miast.");
    std::vector<TCity> records(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::memcpy(&records[i], bytes.data() + i * CityRecordSize, CityRecordSize);
        if (!isValid(records[i])) {
            throw CityFileFormatError("Nieprawidłowy plik miast (rekord nr " +
                                      std::to_string(i + 1) + ").");
        }
    }
    return records;
}

std::string serializeCityRecords(std::span<const TCity> records)
{
    std::string bytes(records.size() * CityRecordSize, '\0');
    if (!records.empty())
        std::memcpy(bytes.data(), records.data(), bytes.size());
    return bytes;
}

void LoadCityFile(CityTable &table, const std::filesystem::path &path)
{
    // One record more than the table holds is enough to tell a file is too long.
    const auto bytes = platform::readFile(path, (MaxCities + 1) * CityRecordSize);
    table.loadRecords(parseCityRecords(bytes));
}

void SaveCityFile(const CityTable &table, const std::filesystem::path &path)
{
    platform::replaceFile(path, serializeCityRecords(table.records()));
}

} // namespace grodomat
