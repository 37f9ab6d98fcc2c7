// SPDX-License-Identifier: GPL-3.0-or-later
#include "CityTable.h"
#include "CityBytes.h"

#include <gtest/gtest.h>

#include <vector>

using namespace grodomat;

namespace {

// Checks how CityTable adds, deletes, finds and stores cities, through its methods and through the
// raw slots. GoogleTest gives each test a new fixture, so a test starts with an empty table and
// usually fills it with addCities. City numbers start at 1 but snapshot vectors at 0, so city n is
// at index n - 1. charsOf returns the whole character array whatever the length byte says, which
// lets tests see bytes left over from earlier texts.
std::string charsOf(const ShortString &text)
{
    return {reinterpret_cast<const char *>(text.Chars.data()), text.Chars.size()};
}

class CityTableTest : public ::testing::Test
{
protected:
    // Cities named "A", "B", "C", ... each with feature n set for city n.
    void addCities(int count)
    {
        for (int i = 0; i < count; ++i) {
            const int n = *table.AddCity();
            // The number keeps names distinct once the letters repeat: from an empty table, city 1
            // is "A1" and city 27 is "A27".
            table.SetCityName(n, std::string(1, char('A' + i % 26)) + std::to_string(n));
            table.SetCityVoivodeship(n, "opolskie");
            table.SetCityFeature(n, 1 + (n - 1) % FeatureCount, true);
        }
    }

    // Copies the slots above CityCount too, so that a test can compare what unused or deleted
    // slots still hold.
    std::vector<TCity> slotsSnapshot() const
    {
        std::vector<TCity> copy;
        for (int n = 1; n <= MaxCities; ++n)
            copy.push_back(table.city(n));
        return copy;
    }

    CityTable table;
};

} // namespace

TEST_F(CityTableTest, StartsEmptyWithZeroSlots)
{
    EXPECT_EQ(table.CityCount(), 0);
    EXPECT_TRUE(sameBytes(table.city(MaxCities), TCity{}));
}

TEST_F(CityTableTest, AddCityGivesAnEmptyCityNumberedAfterTheLast)
{
    EXPECT_EQ(table.AddCity(), 1);
    EXPECT_EQ(table.AddCity(), 2);
    EXPECT_EQ(table.CityCount(), 2);
    EXPECT_EQ(table.cityName(2), "");
    EXPECT_EQ(table.cityVoivodeship(2), "");
    for (int f = 1; f <= FeatureCount; ++f)
        EXPECT_FALSE(table.cityFeature(2, f));
}

TEST_F(CityTableTest, AddCityToAFullTableIsRefusedAndChangesNothing)
{
    addCities(MaxCities);
    const auto before = slotsSnapshot();
    EXPECT_EQ(table.AddCity(), std::nullopt);
    EXPECT_EQ(table.CityCount(), MaxCities);
    const auto after = slotsSnapshot();
    // An assertion rather than an expectation, so the test stops at the first slot that differs.
    for (int n = 0; n < MaxCities; ++n)
        ASSERT_TRUE(sameBytes(before[n], after[n])) << "slot " << n + 1;
}

TEST_F(CityTableTest, AddCityReusingASlotClearsOnlyLengthsAndFeatures)
{
    addCities(3);
    table.SetCityName(3, "Wałbrzych");
    table.SetCityVoivodeship(3, "dolnośląskie");
    // A copy, not a reference: the slot is reused below and a reference would show its new
    // contents.
    const TCity old = table.city(3);
    table.DeleteCity(3);

    EXPECT_EQ(table.AddCity(), 3);
    const TCity &reused = table.city(3);
    EXPECT_EQ(table.cityName(3), "");
    EXPECT_EQ(table.cityVoivodeship(3), "");
    for (int f = 1; f <= FeatureCount; ++f)
        EXPECT_FALSE(table.cityFeature(3, f));
    // The length is now 0, yet all the old characters are still behind it.
    EXPECT_EQ(charsOf(reused.Name), charsOf(old.Name));
    EXPECT_EQ(charsOf(reused.Voivodeship), charsOf(old.Voivodeship));
}

TEST_F(CityTableTest, DeleteCityShiftsLaterCitiesDownAndLeavesTheLastSlot)
{
    struct Case
    {
        int deleted;
        std::vector<int> remainingOldNumbers; // old numbers of the new cities 1, 2
        int leftoverOldNumber;                // what slot 3 holds afterwards
    };
    // Deleting 1 moves old cities 2 and 3 into slots 1 and 2, while slot 3 keeps its own copy of
    // old city 3. Deleting 3 moves nothing, so slot 3 holds the same record in each case.
    const Case cases[] = {
        {1, {2, 3}, 3},
        {2, {1, 3}, 3},
        {3, {1, 2}, 3},
    };
    for (const auto &c : cases) {
        CityTable fresh;
        // Empties the table left by the previous case, so that addCities numbers its cities from 1
        // again.
        table = fresh;
        addCities(3);
        const auto before = slotsSnapshot();
        table.DeleteCity(c.deleted);
        ASSERT_EQ(table.CityCount(), 2) << "deleting " << c.deleted;
        for (int n = 1; n <= 2; ++n) {
            // Two shifts from numbers to indexes: after deleting 1, new city 2 has old number 3,
            // which is before[2].
            EXPECT_TRUE(sameBytes(table.city(n), before[c.remainingOldNumbers[n - 1] - 1]))
                << "deleting " << c.deleted << ", city " << n;
        }
        EXPECT_TRUE(sameBytes(table.city(3), before[c.leftoverOldNumber - 1]))
            << "deleting " << c.deleted << ", leftover slot";
    }
}

TEST_F(CityTableTest, DeleteCityOutsideTheCitiesIsRejected)
{
    addCities(2);
    EXPECT_THROW(table.DeleteCity(0), std::out_of_range);
    // Slot 3 exists but lies above the count, so the limit is CityCount and not MaxCities.
    EXPECT_THROW(table.DeleteCity(3), std::out_of_range);
    EXPECT_EQ(table.CityCount(), 2);
}

TEST_F(CityTableTest, FindCityMatchesWholeNamesExactlyAndPrefersTheLowerNumber)
{
    addCities(4);
    table.SetCityName(1, "Łódź?"); // a real question mark, where encoding puts its stand-in
    table.SetCityName(2, "Łódź");
    table.SetCityName(4, "Łódź");
    table.SetCityName(3, "Płock");
    // An expected 0 means not found. "Łódź日" encodes to the same bytes as "Łódź?", so a search
    // that ignored the loss would wrongly return city 1.
    struct Case
    {
        const char *text;
        int expected;
    };
    // A text Windows-1250 cannot hold matches no stored name.
    const Case cases[] = {
        {"Łódź", 2},  {"łódź", 0}, {"Łódź ", 0}, {" Łódź", 0},  {"Łód", 0},
        {"Płock", 3}, {"", 0},     {"Łódź?", 1}, {"Łódź日", 0}, {"Łódź\xC3", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(table.FindCity(c.text), c.expected) << c.text;
}

TEST_F(CityTableTest, FindCityIgnoresSlotsAboveTheCount)
{
    addCities(2);
    table.SetCityName(2, "Gdynia");
    table.DeleteCity(2);
    EXPECT_EQ(table.cityName(2), "Gdynia"); // still in the slot
    EXPECT_EQ(table.FindCity("Gdynia"), 0);
}

TEST_F(CityTableTest, TextsAreCutToThirtyCharacters)
{
    struct Case
    {
        std::string text;
        std::string stored;
    };
    // 30 letters take 60 bytes in UTF-8 but 30 in Windows-1250. Cutting must count encoded
    // characters; counting UTF-8 bytes would keep only 15 letters.
    const std::string polish30 = "ąćęłńóśźżĄąćęłńóśźżĄąćęłńóśźżĄ";
    const Case cases[] = {
        {std::string(30, 'x'), std::string(30, 'x')}, {std::string(31, 'x'), std::string(30, 'x')},
        {std::string(35, 'y'), std::string(30, 'y')}, {polish30 + "ŻŹ", polish30},
        {"Skarżysko-Kamienna", "Skarżysko-Kamienna"},
    };
    addCities(1);
    for (const auto &c : cases) {
        table.SetCityName(1, c.text);
        table.SetCityVoivodeship(1, c.text);
        EXPECT_EQ(table.cityName(1), c.stored);
        EXPECT_EQ(table.cityVoivodeship(1), c.stored);
        EXPECT_LE(table.city(1).Name.Length, NameLength);
    }
}

TEST_F(CityTableTest, AShorterTextLeavesTheBytesAfterIt)
{
    addCities(1);
    table.SetCityName(1, "Bielsko-Biała");
    table.SetCityName(1, "Bytom");
    EXPECT_EQ(table.cityName(1), "Bytom");
    // "Bytom" overwrites the first five characters of "Bielsko-Biała" and the other eight stay. B3
    // is "ł" in Windows-1250; the final "a" is written as 61 because a plain "a" would be read as
    // another hex digit of the escape before it.
    EXPECT_EQ(charsOf(table.city(1).Name).substr(0, 13), "Bytomko-Bia\xB3\x61");
}

TEST_F(CityTableTest, SetCityFeatureStoresOneOrZero)
{
    addCities(1);
    table.SetCityFeature(1, 26, true);
    // Feature numbers start at 1, so feature 26 is at index 25.
    EXPECT_EQ(table.city(1).Features[25], 1);
    table.SetCityFeature(1, 26, false);
    EXPECT_EQ(table.city(1).Features[25], 0);
    EXPECT_THROW(table.SetCityFeature(1, 27, true), std::out_of_range);
    EXPECT_THROW(table.SetCityFeature(1, 0, true), std::out_of_range);
}

TEST_F(CityTableTest, ALengthBytePastThirtyReadsOnlyTheThirtyCharacters)
{
    addCities(2);
    table.SetCityName(1, std::string(NameLength, 'k'));
    // The length is changed in a copy of the record and loaded back, because SetCityName cuts
    // texts to 30 and could not produce it.
    TCity record = table.city(1);
    record.Name.Length = 200; // as a record loaded without checks may hold
    table.loadRecords(std::span<const TCity>(&record, 1));
    EXPECT_EQ(table.cityName(1), std::string(NameLength, 'k'));
    EXPECT_EQ(table.cityVoivodeship(1), "opolskie");
    EXPECT_EQ(table.FindCity(std::string(NameLength, 'k')), 1);
}
