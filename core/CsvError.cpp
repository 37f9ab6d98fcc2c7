// SPDX-License-Identifier: GPL-3.0-or-later
#include "CsvError.h"

#include "Cp1250.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>

namespace grodomat {
namespace {

// The usual short names of the ASCII control characters, U+0000 to U+001F.
constexpr std::array<std::string_view, 32> AsciiControlNames = {
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "tabulator", "LF",
    "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4",       "NAK",
    "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US",
};

constexpr char32_t Delete = 0x7F;
constexpr char C1Lead = '\xC2';

// The format must take exactly one unsigned value. The longest result, "U+" with eight digits,
// fits the buffer.
std::string hex(const char *format, unsigned value)
{
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

struct Control
{
    char32_t codePoint = 0;
    std::size_t length = 1;
};

// The control character at text[pos]: one byte below 0x20 or DEL, or one of
// U+0080 to U+009F, which UTF-8 writes as 0xC2 and the code point's own byte.
std::optional<Control> controlAt(std::string_view text, std::size_t pos)
{
    const auto byte = std::uint8_t(text[pos]);
    if (byte < 0x20 || byte == Delete)
        return Control{byte, 1};
    // After 0xC2 the second byte equals the code point: 0xC2 0x85 is U+0085. From 0xA0 on the
    // characters are no longer controls, so they are left alone.
    if (text[pos] == C1Lead && pos + 1 < text.size()) {
        const auto next = std::uint8_t(text[pos + 1]);
        if (next >= 0x80 && next < 0xA0)
            return Control{next, 2};
    }
    return std::nullopt;
}

std::string escaped(char32_t control)
{
    switch (control) {
    case 0:
        return "\\0";
    case '\t':
        return "\\t";
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    default:
        return control <= Delete ? hex("\\x%02X", unsigned(control))
                                 : hex("\\u%04X", unsigned(control));
    }
}

void appendWithControlsShown(std::string &shown, std::string_view text)
{
    // Bytes that start no control are copied one at a time, which passes longer UTF-8 characters
    // through intact.
    for (std::size_t pos = 0; pos < text.size();) {
        const auto control = controlAt(text, pos);
        if (control)
            shown += escaped(control->codePoint);
        else
            shown += text[pos];
        pos += control ? control->length : 1;
    }
}

} // namespace

CsvError::CsvError(int line, int column, const std::string &reason)
    : std::runtime_error(csvPlace(line, column) + ": " + reason), errorLine(line),
      errorColumn(column)
{}

std::string csvPlace(int line, int column)
{
    return "wiersz " + std::to_string(line) + ", kolumna " + std::to_string(column);
}

std::string visibleText(std::string_view text)
{
    std::string shown;
    shown.reserve(text.size());
    // Each round shows the stretch before the next character that Windows-1250 cannot hold, then
    // that character or broken byte, and drops both from the text. The part dropped is at least
    // one byte long, so the loop ends.
    while (!text.empty()) {
        // A byte outside any UTF-8 character is shown by its value.
        const auto other = cp1250::firstUnencodable(text);
        appendWithControlsShown(shown, text.substr(0, other ? other->offset : text.size()));
        if (!other)
            break;
        const auto part = text.substr(other->offset, other->length);
        if (other->codePoint) {
            // Valid UTF-8, merely absent from the code page, so it is shown as it is. It can still
            // be a control: U+0085 has no place there, because byte 0x85 stands for U+2026.
            appendWithControlsShown(shown, part);
        } else {
            // The cast stops a negative char from being widened with its sign, which would print
            // 0xF3 as FFFFFFF3.
            for (const char byte : part)
                shown += hex("\\x%02X", std::uint8_t(byte));
        }
        text.remove_prefix(other->offset + other->length);
    }
    return shown;
}

std::string polishQuoted(std::string_view text)
{
    return "„" + visibleText(text) + "”";
}

std::string firstControlCharacterName(std::string_view text)
{
    // Stepping by single bytes cannot misfire inside a longer character: in valid UTF-8 its later
    // bytes are 0x80 to 0xBF, which are neither ASCII controls nor 0xC2.
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        const auto control = controlAt(text, pos);
        if (!control)
            continue;
        const auto c = control->codePoint;
        // Controls from U+0080 up have no short name here, so U+0085 is followed by "(U+0085)"
        // alone.
        const std::string name = c < AsciiControlNames.size()
                                     ? ", " + std::string(AsciiControlNames[c])
                                 : c == Delete ? ", DEL"
                                               : "";
        return "znak sterujący " + escaped(c) + " (" + hex("U+%04X", unsigned(c)) + name + ")";
    }
    return {};
}

} // namespace grodomat
