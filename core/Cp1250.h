// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace grodomat::cp1250 {

// Windows-1250 bytes to UTF-8. Every byte has a character: positions the code
// page leaves undefined become the C1 control of the same value, so decoding
// and encoding back gives the same bytes.
std::string decode(std::string_view bytes);

struct Encoded
{
    std::string bytes;
    bool lossless = true; // false when some character became '?'
};

// UTF-8 to Windows-1250. A character the code page cannot hold, or a broken
// UTF-8 sequence, becomes '?'.
Encoded encode(std::string_view utf8);

// The first character of utf8 that encode would turn into '?': where it
// starts, how many bytes it takes, and its code point, which is missing when
// the bytes are a broken UTF-8 sequence rather than a character the code page lacks.
struct Unencodable
{
    std::size_t offset = 0;
    std::size_t length = 0;
    std::optional<char32_t> codePoint;
};
std::optional<Unencodable> firstUnencodable(std::string_view utf8);

} // namespace grodomat::cp1250
