// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary text to the spreadsheet import. Text that imports must
// export and import again to the same records; anything else must be refused
// with errors naming real places, in the order of the file.
#include "CityCsv.h"
#include "CsvError.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

using namespace grodomat;

namespace {

bool inFileOrder(const CsvError &a, const CsvError &b)
{
    return a.line() < b.line() || (a.line() == b.line() && a.column() < b.column());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const CityCsvImport imported = parseCityCsv(text);
    const auto lines = long(std::count(text.begin(), text.end(), '\n') +
                            std::count(text.begin(), text.end(), '\r') + 1);
    for (const auto *messages : {&imported.errors, &imported.warnings}) {
        if (messages->listed.size() > std::size_t(MaxListedCsvMessages) ||
            messages->count < int(messages->listed.size()))
            std::abort();
        for (const auto &message : messages->listed) {
            if (message.line() < 1 || message.line() > lines || message.column() < 1)
                std::abort();
        }
    }
    if (!imported.errors.empty()) {
        if (!imported.records.empty() || !std::is_sorted(imported.errors.listed.begin(),
                                                         imported.errors.listed.end(), inFileOrder))
            std::abort();
        return 0;
    }
    const CityCsvImport again = parseCityCsv(formatCityCsv(imported.records));
    if (!again.errors.empty() || again.records.size() != imported.records.size())
        std::abort();
    if (!imported.records.empty() && std::memcmp(again.records.data(), imported.records.data(),
                                                 imported.records.size() * sizeof(TCity)) != 0)
        std::abort();
    return 0;
}
