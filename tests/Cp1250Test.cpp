// SPDX-License-Identifier: GPL-3.0-or-later
#include "Cp1250.h"
#include "Cp1250PublishedTable.h"

#include <gtest/gtest.h>

#include <optional>

using namespace grodomat;

namespace {

// Checks Windows-1250 conversion in both directions: against the published table, as a round trip,
// and on input the code page cannot hold. utf8Of builds the UTF-8 form of one code point by
// itself, so that expected values do not come from the converter under test. It covers one to
// three bytes, that is code points below 0x10000; U+0142, for example, becomes C5 82.
std::string utf8Of(char32_t cp)
{
    if (cp < 0x80)
        return std::string(1, char(cp));
    if (cp < 0x800)
        return {char(0xC0 | (cp >> 6)), char(0x80 | (cp & 0x3F))};
    return {char(0xE0 | (cp >> 12)), char(0x80 | ((cp >> 6) & 0x3F)), char(0x80 | (cp & 0x3F))};
}

} // namespace

// Every position against the code page's published table: a round trip alone
// cannot see two entries swapped.
TEST(Cp1250, EveryPositionHasThePublishedCharacter)
{
    for (int byte = 0; byte < 256; ++byte) {
        const char32_t published =
            byte < 0x80 ? char32_t(byte) : PublishedCp1250HighHalf[byte - 0x80];
        if (byte >= 0x80 && published == 0)
            continue; // undefined: see the next test
        const std::string bytes(1, char(byte));
        EXPECT_EQ(cp1250::decode(bytes), utf8Of(published)) << "byte " << byte;
        const auto encoded = cp1250::encode(utf8Of(published));
        EXPECT_EQ(encoded.bytes, bytes) << "U+" << std::hex << std::uint32_t(published);
        EXPECT_TRUE(encoded.lossless) << "U+" << std::hex << std::uint32_t(published);
    }
}

TEST(Cp1250, EveryByteSurvivesDecodeAndEncode)
{
    std::string all;
    for (int byte = 0; byte < 256; ++byte)
        all += char(byte);
    // The string includes byte 0, so both conversions have to go by the string's size and not stop
    // at a terminator.
    const auto encoded = cp1250::encode(cp1250::decode(all));
    EXPECT_TRUE(encoded.lossless);
    EXPECT_EQ(encoded.bytes, all);
}

TEST(Cp1250, PolishLettersHaveTheirCodePagePositions)
{
    const std::string letters = "ąćęłńóśźżĄĆĘŁŃÓŚŹŻ";
    const std::string bytes =
        "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF";
    EXPECT_EQ(cp1250::encode(letters).bytes, bytes);
    EXPECT_EQ(cp1250::decode(bytes), letters);
}

TEST(Cp1250, UndefinedPositionsBecomeControlCharactersOfTheSameValue)
{
    std::string undefined;
    for (int byte = 0x80; byte < 0x100; ++byte) {
        if (PublishedCp1250HighHalf[std::size_t(byte - 0x80)] == 0)
            undefined += char(byte);
    }
    // Stops the test if the list is wrong; with an empty list the loop below would check nothing
    // and still pass.
    ASSERT_EQ(undefined, "\x81\x83\x88\x90\x98");
    for (const char byte : undefined) {
        // Where char is signed, 0x81 is negative and would widen to a huge code point. Going
        // through uint8_t keeps it 0x81, which utf8Of turns into C2 81.
        const std::string control = utf8Of(char32_t(std::uint8_t(byte)));
        EXPECT_EQ(cp1250::decode(std::string(1, byte)), control);
        EXPECT_EQ(cp1250::encode(control).bytes, std::string(1, byte));
        EXPECT_TRUE(cp1250::encode(control).lossless);
    }
}

TEST(Cp1250, WhatTheCodePageCannotHoldBecomesAQuestionMark)
{
    struct Case
    {
        const char *utf8;
        const char *bytes;
    };
    const Case cases[] = {
        {"Kraków 日本", "Krak\xF3w ??"},
        {"a\xC3", "a?"},             // cut sequence
        {"\xE2\x82", "??"},          // cut three-byte sequence
        {"\xC0\xAF", "??"},          // over-long form of '/'
        {"\xF0\x9F\x98\x80!", "?!"}, // outside the basic plane
    };
    for (const auto &c : cases) {
        const auto encoded = cp1250::encode(c.utf8);
        EXPECT_EQ(encoded.bytes, c.bytes) << c.utf8;
        EXPECT_FALSE(encoded.lossless) << c.utf8;
    }
}

TEST(Cp1250, FirstUnencodableFindsTheCharacterEncodeWouldReplace)
{
    struct Case
    {
        const char *utf8;
        std::size_t offset;
        std::size_t length;
        std::optional<char32_t> codePoint; // missing for broken UTF-8
    };
    // Offsets and lengths count UTF-8 bytes: "Łódź " takes 2 + 2 + 1 + 2 + 1 = 8, so "Ж" starts at
    // 8. Broken input is reported with length 1, even when two bytes of a sequence are present.
    const Case cases[] = {
        {"Łódź Ж", 8, 2, U'Ж'},
        {"ab😀", 2, 4, U'😀'},
        {"€日", 3, 3, U'日'},
        {"Krak\xF3w", 4, 1, std::nullopt}, // a Windows-1250 byte, not UTF-8
        {"a\xE2\x82", 1, 1, std::nullopt}, // a cut sequence
    };
    for (const auto &c : cases) {
        const auto found = cp1250::firstUnencodable(c.utf8);
        // Must be an assertion, since the lines below dereference found.
        ASSERT_TRUE(found.has_value()) << c.utf8;
        EXPECT_EQ(found->offset, c.offset) << c.utf8;
        EXPECT_EQ(found->length, c.length) << c.utf8;
        EXPECT_EQ(found->codePoint, c.codePoint) << c.utf8;
    }
    EXPECT_FALSE(cp1250::firstUnencodable("Kędzierzyn-Koźle – „€” ąĄ").has_value());
}
