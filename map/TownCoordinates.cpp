// SPDX-License-Identifier: GPL-3.0-or-later
#include "TownCoordinates.h"

#include "MapDataError.h"
#include "MapText.h"

#include <algorithm>
#include <array>

namespace grodomat {

namespace {

// Reads semicolon-separated lines into a list of towns in file order. The first line with content
// must match these names exactly, which guards the fixed field positions used below. A wrong field
// count, an empty name or an unreadable coordinate throws, so no partial list is returned.
constexpr std::array<std::string_view, 5> Header = {"name", "voivodeship", "latitude",
                                                     "longitude", "source"};

} // namespace

std::vector<TownCoordinates> TownCoordinates::read(std::string_view source)
{
    std::vector<TownCoordinates> towns;
    MapText text(source, ';');
    if (!text.next() || !std::equal(text.fields().begin(), text.fields().end(), Header.begin(),
                                    Header.end()))
        throw MapDataError(text.line(), "the header line is missing");
    while (text.next()) {
        text.expectFields(Header.size());
        const auto &fields = text.fields();
        if (fields[0].empty())
            throw MapDataError(text.line(), "a town without a name");
        // The texts are copied because the fields are only views into source.
        towns.push_back({std::string(fields[0]), std::string(fields[1]), text.number(2),
                         text.number(3), std::string(fields[4])});
    }
    return towns;
}

} // namespace grodomat
