// SPDX-License-Identifier: GPL-3.0-or-later
#include "Cp1250.h"

#include <array>
#include <cstdint>

namespace grodomat::cp1250 {
namespace {

// Code points of bytes 0x80..0xFF; undefined positions hold their own value.
constexpr std::array<char16_t, 128> HighHalf = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179, // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9, // F8
};

constexpr char Replacement = '?';

char16_t codePointOf(std::uint8_t byte)
{
    // Byte 0xB3 is entry 0x33 of the table, which is U+0142, "ł".
    return byte < 0x80 ? char16_t(byte) : HighHalf[byte - 0x80];
}

// Three bytes are enough because the code points come from codePointOf, which returns 16-bit
// values. U+0142 takes the middle branch: 0x142 >> 6 is 5, giving 0xC5, and the low six bits are
// 2, giving 0x82.
void appendUtf8(std::string &out, char32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Reads one UTF-8 sequence at text[pos], advancing pos. Returns false for a
// broken or over-long sequence, having skipped its first byte.
bool nextCodePoint(std::string_view text, std::size_t &pos, char32_t &cp)
{
    const auto lead = std::uint8_t(text[pos++]);
    if (lead < 0x80) {
        cp = lead;
        return true;
    }
    int continuation = 0;
    // The smallest code point that needs this many bytes. It exposes over-long forms: 0xC0 0x80
    // decodes to 0, which is below 0x80.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        continuation = 1;
        cp = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        continuation = 2;
        cp = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        continuation = 3;
        cp = lead & 0x07;
        minimum = 0x10000;
    } else {
        // A continuation byte with no lead before it, or a byte from 0xF8 up, cannot start a
        // sequence.
        return false;
    }
    // pos moves past the continuation bytes only on success. After a failure the caller resumes
    // right behind the lead byte, so a valid character following a broken sequence is not
    // swallowed.
    std::size_t next = pos;
    for (int i = 0; i < continuation; ++i, ++next) {
        if (next >= text.size() || (std::uint8_t(text[next]) & 0xC0) != 0x80)
            return false;
        cp = (cp << 6) | (std::uint8_t(text[next]) & 0x3F);
    }
    // Surrogates and values above 0x10FFFF are not characters, even when their bytes are well
    // formed.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return false;
    pos = next;
    return true;
}

int byteOf(char32_t cp)
{
    if (cp < 0x80)
        return int(cp);
    for (std::size_t i = 0; i < HighHalf.size(); ++i) {
        if (HighHalf[i] == cp)
            return int(0x80 + i);
    }
    // Zero is a real byte, so a missing character needs a negative result.
    return -1;
}

} // namespace

std::string decode(std::string_view bytes)
{
    std::string out;
    // Most letters need at most two bytes; the string grows by itself for those that need three,
    // such as "€".
    out.reserve(bytes.size() * 2);
    for (const char byte : bytes)
        appendUtf8(out, codePointOf(std::uint8_t(byte)));
    return out;
}

Encoded encode(std::string_view utf8)
{
    Encoded result;
    // Each step takes at least one byte and adds exactly one, so the result never outgrows the
    // input.
    result.bytes.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t cp = 0;
        const int byte = nextCodePoint(utf8, pos, cp) ? byteOf(cp) : -1;
        if (byte < 0) {
            result.bytes += Replacement;
            result.lossless = false;
        } else {
            result.bytes += char(byte);
        }
    }
    return result;
}

std::optional<Unencodable> firstUnencodable(std::string_view utf8)
{
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::size_t start = pos;
        char32_t cp = 0;
        // The length here is always 1, as nextCodePoint skips only the first byte of a broken
        // sequence. In the other case below it covers the whole character.
        if (!nextCodePoint(utf8, pos, cp))
            return Unencodable{start, pos - start, std::nullopt};
        if (byteOf(cp) < 0)
            return Unencodable{start, pos - start, cp};
    }
    return std::nullopt;
}

} // namespace grodomat::cp1250
