// SPDX-License-Identifier: GPL-3.0-or-later
#include "PolishAlphabet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace grodomat;

// Feeds pairs of names to alphabeticallyBefore and compares each answer with the one in the table.
// The pairs show that Ł sorts between L and M, that letter case does not outweigh the letters
// ("opole" comes before "Ostrów"), and that a space or hyphen sorts before a letter.
TEST(PolishAlphabet, OrdersNamesByThePolishAlphabet)
{
    struct Pair
    {
        std::string first;
        std::string second;
        bool before;
    };
    // Equal names must give false, as "Kraków" twice does, so the order stays strict.
    const std::vector<Pair> pairs = {
        {"Legnica", "Łódź", true},
        {"Łódź", "Mielec", true},
        {"Mielec", "Łódź", false},
        {"Szczecin", "Świdnica", true},
        {"Świdnica", "Tarnów", true},
        {"Zamość", "Żary", true},
        {"Żary", "Zamość", false},
        {"Ząbki", "Zabrze", false},
        {"Czersk", "Ćmielów", true},
        {"Ostrołęka", "Ostrów", true},
        {"opole", "Ostrów", true},
        {"Łomża", "ŁÓDŹ", true},
        {"STRÓŻE", "Struga", true},
        {"Biała Podlaska", "Białaczów", true},
        {"Kędzierzyn-Koźle", "Kędzierzynek", true},
        {"Góra", "Góra Kalwaria", true},
        {"Kraków", "Kraków", false},
    };
    for (const Pair &pair : pairs)
        EXPECT_EQ(alphabeticallyBefore(pair.first, pair.second), pair.before)
            << pair.first << " / " << pair.second;
}
