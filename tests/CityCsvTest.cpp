// SPDX-License-Identifier: GPL-3.0-or-later
#include "CityCsv.h"
#include "CityBytes.h"
#include "CityTable.h"
#include "CsvError.h"
#include "PolishCount.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace grodomat;

namespace {

const std::string Bom = "\xEF\xBB\xBF";

std::string headerLine()
{
    std::string line;
    for (const auto caption : cityCsvHeader())
        line += std::string(line.empty() ? "" : ";") + std::string(caption);
    return line + "\n";
}

// The 26 feature cells, "0" except where cells says otherwise (feature number to cell).
std::string featureCells(const std::map<int, std::string> &cells = {})
{
    std::string text;
    for (int f = 1; f <= FeatureCount; ++f) {
        const auto cell = cells.find(f);
        text += ";" + (cell == cells.end() ? std::string("0") : cell->second);
    }
    return text;
}

std::string cityLine(const std::string &name, const std::string &voivodeship = "śląskie",
                     const std::map<int, std::string> &cells = {})
{
    return name + ";" + voivodeship + featureCells(cells) + "\n";
}

// A record as import makes it: zeros after each text.
TCity cleanCity(const std::string &name, const std::string &voivodeship,
                const std::set<int> &features)
{
    TCity city;
    storeText(city.Name, name);
    storeText(city.Voivodeship, voivodeship);
    for (const int f : features)
        city.Features[std::size_t(f - 1)] = 1;
    return city;
}

std::string describe(const TCity &city)
{
    std::string text = textOf(city.Name) + " / " + textOf(city.Voivodeship) + " /";
    for (int f = 0; f < FeatureCount; ++f)
        text += city.Features[std::size_t(f)] ? " " + std::to_string(f + 1) : "";
    return text;
}

std::string withWindowsLineEnds(const std::string &text)
{
    std::string result;
    for (const char c : text)
        result += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return result;
}

const std::string Thirty = "Ąęółśżźćń Ąęółśżźćń Ąęółśżźćńx"; // 30 characters, 57 bytes

} // namespace

TEST(CityCsv, TheHeaderIsTheProgramsCaptions)
{
    const auto header = cityCsvHeader();
    EXPECT_EQ(header[0], "Nazwa miasta");
    EXPECT_EQ(header[1], "Województwo");
    EXPECT_EQ(header[2], "węgiel kamienny");
    EXPECT_EQ(header[27], "przemysł cukrowy");
}

TEST(CityCsv, GoodRowsBecomeTheirRecords)
{
    struct Case
    {
        const char *what;
        std::string line;
        TCity city;
    };
    const Case cases[] = {
        {"ones", cityLine("Polkowice", "dolnośląskie", {{5, "1"}, {8, "1"}}),
         cleanCity("Polkowice", "dolnośląskie", {5, 8})},
        {"crosses", cityLine("Police", "zachodniopomorskie", {{1, "x"}, {26, "X"}}),
         cleanCity("Police", "zachodniopomorskie", {1, 26})},
        {"empty cells are absent",
         "Łódź;łódzkie" + featureCells({{1, ""}, {2, ""}, {3, "1"}}) + "\n",
         cleanCity("Łódź", "łódzkie", {3})},
        {"blanks around a value", cityLine("Opole", "opolskie", {{10, " 1 "}, {21, "\tx"}}),
         cleanCity("Opole", "opolskie", {10, 21})},
        {"quoted name", "\"Nowa; \"\"Huta\"\"\";małopolskie" + featureCells() + "\n",
         cleanCity("Nowa; \"Huta\"", "małopolskie", {})},
        {"blanks in a name are kept", cityLine(" Kraków ", "małopolskie"),
         cleanCity(" Kraków ", "małopolskie", {})},
        {"thirty Polish characters", cityLine(Thirty, Thirty), cleanCity(Thirty, Thirty, {})},
        {"empty name", cityLine("", ""), cleanCity("", "", {})},
        {"every Windows-1250 letter", cityLine("€ŠŚŤŽŹšśťžź ĄąĽľŁłŃńŘřŮů", "śląskie"),
         cleanCity("€ŠŚŤŽŹšśťžź ĄąĽľŁłŃńŘřŮů", "śląskie", {})},
    };
    for (const auto &c : cases) {
        const auto imported = parseCityCsv(headerLine() + c.line);
        ASSERT_EQ(imported.records.size(), 1u) << c.what;
        EXPECT_TRUE(sameBytes(imported.records[0], c.city))
            << c.what << ": " << describe(imported.records[0]);
    }
}

TEST(CityCsv, TheShapeOfTheFileMattersOnlyWhereSpreadsheetsDiffer)
{
    const std::string krakowRow = cityLine("Kraków", "małopolskie", {{12, "1"}});
    const std::string lublinRow = cityLine("Lublin", "lubelskie", {{20, "1"}});
    const std::string blankRow = std::string(27, ';') + "\n";
    struct Case
    {
        const char *what;
        std::string text;
        std::size_t cities;
    };
    const Case cases[] = {
        {"no byte-order mark", headerLine() + krakowRow + lublinRow, 2},
        {"byte-order mark", Bom + headerLine() + krakowRow + lublinRow, 2},
        {"no line end after the last row",
         headerLine() + krakowRow + lublinRow.substr(0, lublinRow.size() - 1), 2},
        {"Windows line ends", withWindowsLineEnds(Bom + headerLine() + krakowRow + lublinRow), 2},
        {"empty lines at the end", headerLine() + krakowRow + "\n\n", 1},
        {"blank spreadsheet rows",
         headerLine() + blankRow + krakowRow + blankRow + lublinRow + blankRow, 2},
        {"header only", Bom + headerLine(), 0},
    };
    for (const auto &c : cases) {
        const auto imported = parseCityCsv(c.text);
        EXPECT_EQ(imported.records.size(), c.cities) << c.what;
        if (!imported.records.empty()) {
            EXPECT_EQ(textOf(imported.records[0].Name), "Kraków") << c.what;
        }
    }
}

TEST(CityCsv, BadInputNamesItsLineAndColumn)
{
    const std::string header = headerLine();
    const std::string good = cityLine("Lubin", "dolnośląskie", {{5, "1"}});
    std::string header27 = "Nazwa miasta;Województwo";
    for (int f = 0; f < FeatureCount - 1; ++f)
        header27 += ";" + std::string(FeatureCaptions[std::size_t(f)]);
    struct Case
    {
        const char *what;
        std::string text;
        int line;
        int column;
        std::string reason;
    };
    const Case cases[] = {
        {"unknown feature value", header + good + cityLine("Legnica", "dolnośląskie", {{5, "tak"}}),
         3, 7, "nieznana wartość „tak” w kolumnie „miedź”"},
        {"a feature value of 2", header + cityLine("Legnica", "dolnośląskie", {{26, "2"}}), 2, 28,
         "w kolumnie „przemysł cukrowy”"},
        {"a name of 31 characters", header + cityLine(std::string(31, 'a')), 2, 1,
         "nazwa miasta „" + std::string(31, 'a') + "” ma 31 znaków, a może mieć najwyżej 30"},
        {"31 Polish characters", header + cityLine(Thirty + "ż"), 2, 1, "ma 31 znaków"},
        {"a voivodeship of 32 characters", header + cityLine("Kielce", std::string(32, 'w')), 2, 2,
         "nazwa województwa „" + std::string(32, 'w') + "” ma 32 znaki"},
        {"a letter Windows-1250 lacks", header + good + good + cityLine("Жешув"), 4, 1,
         "znaku „Ж” (U+0416) nie da się zapisać w kodowaniu Windows-1250"},
        {"an emoji in the voivodeship", header + cityLine("Kielce", "świętokrzyskie 😀"), 2, 2,
         "U+1F600"},
        {"a file saved in Windows-1250", header + cityLine("Krak\xF3w"), 2, 1,
         "nie jest zapisany w UTF-8"},
        {"a header saved in Windows-1250",
         "Nazwa miasta;Wojew\xF3"
         "dztwo" +
             header.substr(25),
         1, 2, "nie jest zapisany w UTF-8"},
        {"a feature cell saved in Windows-1250", header + cityLine("Kielce", "", {{4, "\xB3"}}), 2,
         6, "nie jest zapisany w UTF-8"},
        {"a missing column", header + "Lubin;dolnośląskie;1;0\n", 2, 5,
         "brakuje kolumny „ropa naftowa” (wiersz ma 4 kolumny, a powinien mieć 28)"},
        {"a name with an unquoted semicolon", header + cityLine("Kraków; Nowa Huta"), 2, 29,
         "wiersz ma 29 kolumn, a powinien mieć 28"},
        {"a misspelt caption", "Nazwa miasta;Wojewodztwo" + header.substr(25), 1, 2,
         "w nagłówku powinno być „Województwo”, a jest „Wojewodztwo”"},
        {"a caption missing", header27 + "\n" + good, 1, 28,
         "w nagłówku brakuje kolumny „przemysł cukrowy”"},
        {"an extra caption", header.substr(0, header.size() - 1) + ";uwagi\n" + good, 1, 29,
         "nadmiarowa kolumna „uwagi”"},
        {"commas instead of semicolons", "Nazwa miasta,Województwo,węgiel kamienny\n", 1, 1,
         "średnikami, a nie przecinkami"},
        {"no header", good + good, 1, 1, "w nagłówku powinno być „Nazwa miasta”, a jest „Lubin”"},
        {"an empty file", "", 1, 1, "brak wiersza nagłówka"},
        {"only a byte-order mark and empty lines", Bom + "\n\n", 1, 1, "brak wiersza nagłówka"},
        {"an unclosed quote", header + good + "\"Kraków;małopolskie" + featureCells() + "\n", 3, 1,
         "nie został zamknięty"},
        {"lines after blank rows still count",
         header + "\n;;\n" + cityLine("Kielce", "", {{3, "?"}}), 4, 5, "nieznana wartość „?”"},
        {"lines after a name of two lines still count",
         header + "\"Dwie\nlinie\";śląskie" + featureCells({{2, "yes"}}) + "\n", 3, 4,
         "nieznana wartość „yes”"},
    };
    for (const auto &c : cases) {
        try {
            parseCityCsv(c.text);
            ADD_FAILURE() << "imported: " << c.what;
        } catch (const CsvError &error) {
            EXPECT_EQ(error.line(), c.line) << c.what;
            EXPECT_EQ(error.column(), c.column) << c.what;
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos)
                << c.what << ": " << error.what();
        }
    }
}

TEST(CityCsv, AThousandCitiesFitAndOneMoreIsRefused)
{
    std::string text = headerLine();
    for (int n = 1; n <= MaxCities; ++n)
        text += cityLine("Miasto " + std::to_string(n), "mazowieckie");
    EXPECT_EQ(parseCityCsv(text + "\n\n").records.size(), std::size_t(MaxCities));

    try {
        parseCityCsv(text + "\n" + cityLine("Jedno za dużo", "mazowieckie"));
        FAIL() << "imported 1001 cities";
    } catch (const CsvError &error) {
        EXPECT_EQ(error.line(), MaxCities + 3);
        EXPECT_EQ(error.column(), 1);
        EXPECT_NE(std::string(error.what()).find("więcej niż 1000 miast"), std::string::npos);
    }
}

TEST(CityCsv, ExportWritesWhatSpreadsheetsOpen)
{
    const std::vector<TCity> records = {cleanCity("Kraków", "małopolskie", {10, 12}),
                                        cleanCity("Nowa;Huta", "", {})};
    const std::string expected = Bom + headerLine() + "Kraków;małopolskie" +
                                 featureCells({{10, "1"}, {12, "1"}}) + "\n" + "\"Nowa;Huta\";" +
                                 featureCells() + "\n";
    EXPECT_EQ(formatCityCsv(records), expected);
    EXPECT_EQ(formatCityCsv({}), Bom + headerLine());
}

TEST(CityCsv, ExportThenImportGivesBackTheRecords)
{
    // Names built from every byte value, separators, quotes and line ends
    // included, with leftovers after each text as a real table has them.
    std::vector<TCity> records;
    std::vector<TCity> cleaned;
    for (int first = 0; first < 256; first += NameLength) {
        TCity city;
        auto *bytes = reinterpret_cast<std::uint8_t *>(&city);
        std::fill(bytes, bytes + sizeof city, std::uint8_t(0xA5));
        const int length = std::min(NameLength, 256 - first);
        city.Name.Length = std::uint8_t(length);
        for (int i = 0; i < length; ++i)
            city.Name.Chars[std::size_t(i)] = std::uint8_t(first + i);
        city.Voivodeship.Length = std::uint8_t(first % 17);
        for (int f = 0; f < FeatureCount; ++f)
            city.Features[std::size_t(f)] = std::uint8_t((first + f) % 3 == 0);
        records.push_back(city);

        cleaned.push_back(withZeroTails(city));
    }

    const auto imported = parseCityCsv(formatCityCsv(records));
    ASSERT_EQ(imported.records.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i)
        EXPECT_TRUE(sameBytes(imported.records[i], cleaned[i])) << "city " << i + 1;
}

TEST(CityCsv, AVoivodeshipOutsideTheSixteenIsAWarningNotAnError)
{
    std::string text = headerLine();
    for (const auto voivodeship : Voivodeships)
        text += cityLine("Miasto", std::string(voivodeship));
    EXPECT_TRUE(parseCityCsv(text).warnings.empty());

    const auto imported = parseCityCsv(text + cityLine("Płock", "Mazowieckie"));
    EXPECT_EQ(imported.records.size(), Voivodeships.size() + 1);
    ASSERT_EQ(imported.warnings.size(), 1u);
    EXPECT_EQ(imported.warnings[0],
              "wiersz 18, kolumna 2: województwo „Mazowieckie” nie należy do 16 województw z "
              "listy programu");
}

TEST(PolishCount, TheNounFollowsTheNumber)
{
    struct Case
    {
        long count;
        const char *text;
    };
    const Case cases[] = {{0, "0 miast"},    {1, "1 miasto"},    {2, "2 miasta"},
                          {4, "4 miasta"},   {5, "5 miast"},     {11, "11 miast"},
                          {12, "12 miast"},  {14, "14 miast"},   {21, "21 miast"},
                          {22, "22 miasta"}, {112, "112 miast"}, {1000, "1000 miast"}};
    for (const auto &c : cases)
        EXPECT_EQ(polishCount(c.count, "miasto", "miasta", "miast"), c.text);
}
