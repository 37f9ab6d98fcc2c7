// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace grodomat {

inline constexpr int MaxCities = 1000;
inline constexpr int NameLength = 30;
inline constexpr int FeatureCount = 26;
inline constexpr int VoivodeshipCount = 16;

// A length byte followed by up to NameLength Windows-1250 characters. Bytes
// after the length are leftovers and carry no meaning.
struct ShortString
{
    std::uint8_t Length = 0;
    std::array<std::uint8_t, NameLength> Chars{};
};

// One city, laid out byte for byte as in memory and in the city file.
struct TCity
{
    ShortString Name;
    ShortString Voivodeship;
    std::array<std::uint8_t, FeatureCount> Features{}; // feature n at index n - 1
};

inline constexpr std::size_t CityRecordSize = 88;
static_assert(sizeof(ShortString) == 31, "a short string is a length byte and 30 characters");
static_assert(sizeof(TCity) == CityRecordSize, "a city record is exactly 88 bytes");
static_assert(alignof(TCity) == 1, "a city record has no padding");

// Captions of features 1..26, in UTF-8; index n - 1 holds feature n.
inline constexpr std::array<std::string_view, FeatureCount> FeatureCaptions = {
    "węgiel kamienny",
    "węgiel brunatny",
    "ropa naftowa",
    "gaz ziemny",
    "miedź",
    "cynk i ołów",
    "siarka",
    "sól kamienna",
    "rafineria",
    "elektrownia cieplna",
    "elektrownia wodna",
    "huta żelaza",
    "huta miedzi",
    "huta aluminium",
    "przemysł elektromaszynowy",
    "przemysł sodowy",
    "nawozy azotowe",
    "nawozy fosforowe",
    "przemysł gumowy",
    "przemysł farmaceutyczny",
    "cementownia",
    "przemysł szklarski",
    "przemysł celulozowo-papierniczy",
    "przemysł włókienniczy",
    "przemysł owocowo-warzywny",
    "przemysł cukrowy",
};

// The voivodeships in the order the voivodeship box lists them.
inline constexpr std::array<std::string_view, VoivodeshipCount> Voivodeships = {
    "dolnośląskie",   "kujawsko-pomorskie",  "lubelskie",     "lubuskie",
    "łódzkie",        "małopolskie",         "mazowieckie",   "opolskie",
    "podkarpackie",   "podlaskie",           "pomorskie",     "śląskie",
    "świętokrzyskie", "warmińsko-mazurskie", "wielkopolskie", "zachodniopomorskie",
};

} // namespace grodomat
