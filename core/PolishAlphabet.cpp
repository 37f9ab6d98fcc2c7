// SPDX-License-Identifier: GPL-3.0-or-later
#include "PolishAlphabet.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace grodomat {

namespace {

// The Polish alphabet's small letters in its order, with q, v and x of foreign names.
constexpr std::u32string_view Alphabet = U"aąbcćdeęfghijklłmnńoópqrsśtuvwxyzźż";

// The next code point of UTF-8 text; a byte that starts no valid sequence
// stands for itself.
char32_t nextCodePoint(std::string_view text, std::size_t &at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 0;
    if (length == 0 || at + std::size_t(length) > text.size()) {
        ++at;
        return lead;
    }
    char32_t code = length == 1 ? lead : lead & (length == 2 ? 0x1F : 0x0F);
    for (int i = 1; i < length; ++i)
        code = (code << 6) | (static_cast<unsigned char>(text[at + std::size_t(i)]) & 0x3F);
    at += std::size_t(length);
    return code;
}

char32_t smallLetter(char32_t code)
{
    if (code >= U'A' && code <= U'Z')
        return code + (U'a' - U'A');
    // Ą Ć Ę Ł Ń Ś Ź Ż sit just before their small letters, Ó in Latin-1.
    constexpr std::u32string_view PolishCapitals = U"ĄĆĘŁŃŚŹŻ";
    if (PolishCapitals.find(code) != std::u32string_view::npos)
        return code + 1;
    return code == U'Ó' ? U'ó' : code;
}

// Word breaks first, then the letters in the alphabet's order, then anything else.
unsigned long rankOf(char32_t code)
{
    if (code == U' ' || code == U'-')
        return 0;
    const std::size_t letter = Alphabet.find(smallLetter(code));
    if (letter != std::u32string_view::npos)
        return 1 + letter;
    return 1 + Alphabet.size() + code;
}

std::vector<unsigned long> ranksOf(std::string_view text)
{
    std::vector<unsigned long> ranks;
    for (std::size_t at = 0; at < text.size();)
        ranks.push_back(rankOf(nextCodePoint(text, at)));
    return ranks;
}

} // namespace

bool alphabeticallyBefore(std::string_view first, std::string_view second)
{
    const std::vector<unsigned long> a = ranksOf(first);
    const std::vector<unsigned long> b = ranksOf(second);
    if (a != b)
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
    // Names that differ only in letter case or a break keep one order.
    return first < second;
}

} // namespace grodomat
