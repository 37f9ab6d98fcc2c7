// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the city file reader. A file that is accepted must
// load into the table and write back as exactly its whole records; a refused
// one must leave the table as it was.
#include "CityFile.h"
#include "FileErrors.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

using namespace grodomat;

namespace {

bool sameText(const ShortString &a, const ShortString &b)
{
    return a.Length == b.Length && std::memcmp(a.Chars.data(), b.Chars.data(), a.Length) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    static CityTable table;
    const std::string before = serializeCityRecords(table.records());
    try {
        const std::size_t count = checkCityRecords(bytes);
        table.loadRecordBytes(bytes.substr(0, count * CityRecordSize));
    } catch (const CityFileFormatError &) {
        if (serializeCityRecords(table.records()) != before)
            std::abort();
        return 0;
    }
    if (serializeCityRecords(table.records()) != bytes.substr(0, size - size % CityRecordSize))
        std::abort();
    // Every accepted text decodes and encodes back to its own bytes.
    for (int n = 1; n <= table.CityCount(); ++n) {
        ShortString name, voivodeship;
        storeText(name, table.cityName(n));
        storeText(voivodeship, table.cityVoivodeship(n));
        if (!sameText(name, table.city(n).Name) ||
            !sameText(voivodeship, table.city(n).Voivodeship))
            std::abort();
    }
    return 0;
}
