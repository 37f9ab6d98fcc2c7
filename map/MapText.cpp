// SPDX-License-Identifier: GPL-3.0-or-later
#include "MapText.h"

#include "MapDataError.h"

#include <charconv>
#include <string>

namespace grodomat {

// Walks a text line by line and splits each line with content into fields, which the other methods
// read or check. The fields are empty until next() has first returned true, and each further line
// replaces them. They are views into the caller's text, which must outlive their use.
MapText::MapText(std::string_view text, char separator) : rest(text), fieldSeparator(separator)
{
    // A byte-order mark, as editors on Windows write it, is not part of the first line.
    if (rest.substr(0, 3) == "\xEF\xBB\xBF")
        rest.remove_prefix(3);
}

bool MapText::next()
{
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view current = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        // Skipped lines count too, so that errors name the line's true place in the file.
        ++lineNumber;
        // A carriage return left from a Windows line end would cling to the last field and make a
        // number there unreadable.
        if (!current.empty() && current.back() == '\r')
            current.remove_suffix(1);
        if (current.empty() || current.front() == '#')
            continue;
        lineFields.clear();
        std::size_t start = 0;
        // Empty fields are kept: with ';' the line "a;;b" gives three fields, and a separator at
        // the end adds an empty last one.
        while (true) {
            const std::size_t stop = current.find(fieldSeparator, start);
            lineFields.push_back(current.substr(start, stop - start));
            if (stop == std::string_view::npos)
                break;
            start = stop + 1;
        }
        return true;
    }
    return false;
}

double MapText::number(std::size_t i) const
{
    if (i >= lineFields.size())
        throw MapDataError(lineNumber, "a number is missing");
    const std::string_view field = lineFields[i];
    double value = 0.0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // The number must fill the whole field, so "12a" fails although from_chars reads 12 from it.
    if (field.empty() || error != std::errc() || end != field.data() + field.size())
        throw MapDataError(lineNumber, "not a number: " + std::string(field));
    return value;
}

void MapText::expectFields(std::size_t count) const
{
    if (lineFields.size() != count)
        throw MapDataError(lineNumber, "expected " + std::to_string(count) + " fields, found " +
                                           std::to_string(lineFields.size()));
}

} // namespace grodomat
