// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>
#include <vector>

namespace grodomat {

// The lines of a map data file, split into fields: the file's text is walked
// line by line, skipping blank lines and "#" comments, and each line is split at
// the separator given. Numbers in the fields are read strictly.
class MapText
{
public:
    MapText(std::string_view text, char separator);

    // Moves to the next line with content; false at the end of the text.
    bool next();
    int line() const { return lineNumber; }
    const std::vector<std::string_view> &fields() const { return lineFields; }

    // Field i as a number; a missing field or any other text is an error of this line.
    double number(std::size_t i) const;
    // Throws a MapDataError for this line unless it has exactly count fields.
    void expectFields(std::size_t count) const;

private:
    std::string_view rest;
    char fieldSeparator;
    int lineNumber = 0;
    std::vector<std::string_view> lineFields;
};

} // namespace grodomat
