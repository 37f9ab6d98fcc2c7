// SPDX-License-Identifier: GPL-3.0-or-later
#include "Cp1250.h"

#include <gtest/gtest.h>

#include <optional>

using namespace grodomat;

TEST(Cp1250, EveryByteSurvivesDecodeAndEncode)
{
    std::string all;
    for (int byte = 0; byte < 256; ++byte)
        all += char(byte);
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
    EXPECT_EQ(cp1250::decode("\x81\x98"), "\xC2\x81\xC2\x98");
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
    const Case cases[] = {
        {"Łódź Ж", 8, 2, U'Ж'},
        {"ab😀", 2, 4, U'😀'},
        {"€日", 3, 3, U'日'},
        {"Krak\xF3w", 4, 1, std::nullopt}, // a Windows-1250 byte, not UTF-8
        {"a\xE2\x82", 1, 1, std::nullopt}, // a cut sequence
    };
    for (const auto &c : cases) {
        const auto found = cp1250::firstUnencodable(c.utf8);
        ASSERT_TRUE(found.has_value()) << c.utf8;
        EXPECT_EQ(found->offset, c.offset) << c.utf8;
        EXPECT_EQ(found->length, c.length) << c.utf8;
        EXPECT_EQ(found->codePoint, c.codePoint) << c.utf8;
    }
    EXPECT_FALSE(cp1250::firstUnencodable("Kędzierzyn-Koźle – „€” ąĄ").has_value());
}
