// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary text to the spreadsheet import. Text that imports must
// export and import again to the same records; anything else must be refused
// with a CsvError naming a real place.
#include "CityCsv.h"
#include "CsvError.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

using namespace grodomat;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    CityCsvImport imported;
    try {
        imported = parseCityCsv(text);
    } catch (const CsvError &error) {
        if (error.line() < 1 || error.column() < 1)
            std::abort();
        return 0;
    }
    const CityCsvImport again = parseCityCsv(formatCityCsv(imported.records));
    if (again.records.size() != imported.records.size())
        std::abort();
    if (!imported.records.empty() && std::memcmp(again.records.data(), imported.records.data(),
                                                 imported.records.size() * sizeof(TCity)) != 0)
        std::abort();
    return 0;
}
