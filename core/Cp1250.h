#pragma once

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

} // namespace grodomat::cp1250
