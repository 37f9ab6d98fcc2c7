// SPDX-License-Identifier: GPL-3.0-or-later
#include "CityCsv.h"
#include "CityTable.h"
#include "FileBytes.h"
#include "TownCard.h"
#include "TownNotes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

using namespace grodomat;

namespace {

// Checks how notes on towns are read from their text, looked up, and joined with a city's ticks
// into a card. The tests with made-up data feed short texts, mainly TwoTowns, to TownNotes::parse,
// build records with city() and compare the cards that cardOfCity and cardAfterAnswer return. The
// last test reads the sample list and its notes from DataFolder and holds one against the other.
// The tests share constants only, so they need no particular order.
const std::filesystem::path DataFolder = GRODOMAT_DATA_FOLDER;

// Two towns, prose around them and a heading that is no town.
constexpr std::string_view TwoTowns = R"(# Źródła

Numery cech: 1 węgiel kamienny, 5 miedź.

## Lubin (dolnośląskie)
_Opis: Lubin leży w województwie dolnośląskim._
- **5 miedź**: Kopalnia ZG Lubin działa od 1968 roku.
  - https://kghm.com/pl/o-nas/jubileusze
  - https://www.biznes.wprost.pl/tematy/kghm.html

## Bełchatów (łódzkie)
_Opis: Bełchatów leży w województwie łódzkim._
- **2 węgiel brunatny**: Kopalnia węgla brunatnego.
  - https://pl.example.org/kopalnia
- **10 elektrownia cieplna**: Największa elektrownia w Polsce.
  - http://elektrownia.example.org:8080/o-nas?strona=1

## Rozważone, ale niewpisane
- Jawor (fabryka): tylko zapowiedź.
)";

// Builds a record as if read from a list, with the given features ticked.
TCity city(const std::string &name, const std::string &voivodeship, const std::set<int> &features)
{
    TCity record;
    storeText(record.Name, name);
    storeText(record.Voivodeship, voivodeship);
    // Features are numbered from 1 but the array starts at 0, so {2, 10} sets entries 1 and 9. A 0
    // in the set would turn into a huge index.
    for (const int number : features)
        record.Features[std::size_t(number - 1)] = 1;
    return record;
}

// The answer to the city ticking these features, judged.
JudgedAnswer answered(const TCity &asked, const std::set<int> &ticked)
{
    Answer answer;
    answer.voivodeship = textOf(asked.Voivodeship);
    for (const int number : ticked)
        answer.features[std::size_t(number - 1)] = true;
    // judge() gets the same city and answer that are stored beside its verdict, so the card is
    // built from parts that agree.
    return {1, asked, answer, judge(asked, answer)};
}

using Shown = std::vector<std::pair<int, FeatureMistake>>;

// Reduces a card to pairs of number and mistake in the card's own order, so one comparison checks
// both which features are shown and how they are sorted.
Shown shownOf(const TownCard &card)
{
    Shown shown;
    for (const CardFeature &feature : card.features)
        shown.emplace_back(feature.number, feature.mistake);
    return shown;
}

TEST(TownNotes, ReadsTownsTheirDescriptionsNotesAndPages)
{
    const TownNotes notes = TownNotes::parse(TwoTowns);
    // Only headings of the form "name (voivodeship)" count. "Źródła" and "Rozważone, ale
    // niewpisane" are headings too, yet the size stays 2.
    EXPECT_EQ(notes.size(), 2u);
    const TownNote *lubin = notes.find("Lubin", "dolnośląskie");
    // ASSERT ends the test here on a null pointer, which the next lines would follow.
    ASSERT_NE(lubin, nullptr);
    EXPECT_EQ(lubin->description, "Lubin leży w województwie dolnośląskim.");
    ASSERT_EQ(lubin->features.size(), 1u);
    // The text starts after the colon; the number became the key 5.
    EXPECT_EQ(lubin->features.at(5).text, "Kopalnia ZG Lubin działa od 1968 roku.");
    // Comparing vectors also checks that the pages keep the order of their lines.
    EXPECT_EQ(lubin->features.at(5).pages,
              (std::vector<std::string>{"https://kghm.com/pl/o-nas/jubileusze",
                                        "https://www.biznes.wprost.pl/tematy/kghm.html"}));
    const TownNote *belchatow = notes.find("Bełchatów", "łódzkie");
    ASSERT_NE(belchatow, nullptr);
    // Putting the first and last keys into a set makes the check independent of which of the two
    // comes first.
    EXPECT_EQ((std::set<int>{2, 10}),
              (std::set<int>{belchatow->features.begin()->first,
                             belchatow->features.rbegin()->first}));
    // A town is its name and its voivodeship, exactly as the list spells them.
    EXPECT_EQ(notes.find("Lubin", "łódzkie"), nullptr);
    EXPECT_EQ(notes.find("lubin", "dolnośląskie"), nullptr);
    // Jawor is written under a heading that is no town, so its line makes no note.
    EXPECT_EQ(notes.find("Jawor", "dolnośląskie"), nullptr);
}

TEST(TownNotes, ReadsLinesEndedTheWindowsWay)
{
    std::string text(TwoTowns);
    // After the insertion the newline stands at at + 1, so the search goes on from at + 2.
    // Starting one earlier would find the same newline again and never end.
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2))
        text.insert(at, "\r");
    const TownNotes notes = TownNotes::parse(text);
    // A page runs to the end of its line, so a carriage return left in would show as an extra last
    // character.
    EXPECT_EQ(notes.find("Lubin", "dolnośląskie")->features.at(5).pages.back(),
              "https://www.biznes.wprost.pl/tematy/kghm.html");
}

TEST(TownNotes, RefusesWhatWouldGiveANoteToTheWrongFeatureOrTown)
{
    // Each text breaks one rule: numbers just outside 1 to 26, no number, a feature before any
    // heading or under one that is no town, a page without a feature, a town twice, a feature
    // twice. The line counts from 1 and is that of the offending line, so a repeated feature is
    // reported at 3, not at 2.
    const struct
    {
        std::string_view text;
        int line;
    } cases[] = {
        {"## A (b)\n- **0 nic**: x\n", 2},
        {"## A (b)\n- **27 nic**: x\n", 2},
        {"## A (b)\n- **miedź**: x\n", 2},
        {"- **5 miedź**: x\n", 1},
        {"## Rozważone\n- **5 miedź**: x\n", 2},
        {"## A (b)\n  - https://example.org\n", 2},
        {"## A (b)\n## A (b)\n", 2},
        {"## A (b)\n- **5 miedź**: x\n- **5 miedź**: y\n", 3},
    };
    for (const auto &bad : cases) {
        try {
            // This must throw; getting past it is the failure.
            TownNotes::parse(bad.text);
            ADD_FAILURE() << "read: " << bad.text;
        } catch (const TownNotesError &error) {
            EXPECT_EQ(error.line(), bad.line) << bad.text;
        }
    }
}

TEST(TownNotes, NamesAPageByItsSite)
{
    const struct
    {
        std::string_view page;
        std::string_view site;
    } cases[] = {
        {"https://kghm.com/pl/o-nas/jubileusze", "kghm.com"},
        {"https://www.money.pl/gielda/x.html", "money.pl"},
        {"http://elektrownia.example.org:8080/o-nas?strona=1", "elektrownia.example.org"},
        {"https://pl.wikipedia.org#historia", "pl.wikipedia.org"},
        {"kghm.com", "kghm.com"},
    };
    for (const auto &[page, site] : cases)
        EXPECT_EQ(siteOf(page), site) << page;
}

TEST(TownCard, PutsThePupilsMistakesFirstAndKeepsTheRest)
{
    const TownNotes notes = TownNotes::parse(TwoTowns);
    const TCity belchatow = city("Bełchatów", "łódzkie", {2, 10});
    // Mistakes come first in order of number, then the other features in order of number. In
    // "both" the town has 2 and 10 and the pupil ticked 1 and 10: 1 is not here, 2 was missed, and
    // 10, answered rightly, comes last.
    const struct
    {
        const char *answer;
        std::set<int> ticked;
        Shown shown;
    } cases[] = {
        {"right", {2, 10}, {{2, FeatureMistake::None}, {10, FeatureMistake::None}}},
        {"missed", {2}, {{10, FeatureMistake::Missed}, {2, FeatureMistake::None}}},
        {"ticked wrongly",
         {2, 5, 10},
         {{5, FeatureMistake::NotHere}, {2, FeatureMistake::None}, {10, FeatureMistake::None}}},
        {"both",
         {1, 10},
         {{1, FeatureMistake::NotHere}, {2, FeatureMistake::Missed}, {10, FeatureMistake::None}}},
        {"nothing ticked", {}, {{2, FeatureMistake::Missed}, {10, FeatureMistake::Missed}}},
    };
    for (const auto &answer : cases) {
        const TownCard card = cardAfterAnswer(notes, answered(belchatow, answer.ticked));
        EXPECT_TRUE(card.known) << answer.answer;
        EXPECT_EQ(card.town, "Bełchatów");
        EXPECT_EQ(card.voivodeship, "łódzkie");
        EXPECT_EQ(card.description, "Bełchatów leży w województwie łódzkim.");
        EXPECT_EQ(shownOf(card), answer.shown) << answer.answer;
        for (const CardFeature &feature : card.features) {
            // Every feature the town has carries its note; one it has not, none.
            EXPECT_EQ(feature.note.has_value(), feature.mistake != FeatureMistake::NotHere)
                << answer.answer << ", feature " << feature.number;
            // A failed EXPECT does not stop the test, so the note is checked again before it is
            // dereferenced.
            if (feature.note) {
                EXPECT_EQ(*feature.note,
                          notes.find("Bełchatów", "łódzkie")->features.at(feature.number));
            }
        }
    }
}

TEST(TownCard, KnowsNothingOfATownOrTickTheNotesLack)
{
    const TownNotes notes = TownNotes::parse(TwoTowns);
    // A teacher's town, and a sample town moved to another voivodeship.
    for (const TCity &unknown : {city("Zakopane", "małopolskie", {21}), city("Lubin", "opolskie", {5})}) {
        const TownCard card = cardOfCity(notes, unknown);
        EXPECT_FALSE(card.known) << card.town;
        EXPECT_TRUE(card.description.empty());
        // The tick is still shown on an unknown town's card, only without a note. ASSERT protects
        // the index on the next line.
        ASSERT_EQ(card.features.size(), 1u);
        EXPECT_FALSE(card.features[0].note.has_value());
    }
    // A tick the teacher added to a known town has no note; the town's own keep theirs.
    const TownCard edited = cardOfCity(notes, city("Lubin", "dolnośląskie", {5, 13}));
    EXPECT_TRUE(edited.known);
    // No answer was given, so nothing counts as a mistake, not even the tick without a note.
    EXPECT_EQ(shownOf(edited), (Shown{{5, FeatureMistake::None}, {13, FeatureMistake::None}}));
    EXPECT_TRUE(edited.features[0].note.has_value());
    EXPECT_FALSE(edited.features[1].note.has_value());
    // A tick the teacher took away is not on the card.
    EXPECT_TRUE(cardOfCity(notes, city("Lubin", "dolnośląskie", {})).features.empty());
}

// The program's own reading of the notes it carries: every town of the sample
// list is known, and its ticks and its notes are the same, one for one.
TEST(TownNotes, TheSampleListsNotesMatchItsTicksOneForOne)
{
    const TownNotes notes = TownNotes::parse(readBytes(DataFolder / "miasta-zrodla.md"));
    const CityCsvImport list = parseCityCsv(readBytes(DataFolder / "miasta.csv"));
    ASSERT_TRUE(list.errors.empty());
    // With an empty list the loop below would pass without checking anything.
    ASSERT_FALSE(list.records.empty());
    // The loop finds each listed town in the notes; the equal count adds that the notes hold no
    // town beyond the list.
    EXPECT_EQ(notes.size(), list.records.size());
    for (const TCity &town : list.records) {
        const TownCard card = cardOfCity(notes, town);
        ASSERT_TRUE(card.known) << card.town;
        EXPECT_FALSE(card.description.empty()) << card.town;
        // The ASSERT on known has to come before this, as the result of find is dereferenced
        // unchecked.
        const TownNote &note = *notes.find(card.town, card.voivodeship);
        // Equal sizes, with a note for each feature on the card, leave no note without its tick.
        EXPECT_EQ(note.features.size(), card.features.size()) << card.town;
        for (const CardFeature &feature : card.features) {
            ASSERT_TRUE(feature.note.has_value()) << card.town << " " << feature.number;
            EXPECT_FALSE(feature.note->text.empty()) << card.town << " " << feature.number;
            EXPECT_FALSE(feature.note->pages.empty()) << card.town << " " << feature.number;
        }
    }
}

} // namespace
