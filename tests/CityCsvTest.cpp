// SPDX-License-Identifier: GPL-3.0-or-later
#include "CityCsv.h"
#include "CityBytes.h"
#include "CityTable.h"
#include "Cp1250.h"
#include "CsvError.h"
#include "PolishCount.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace grodomat;

namespace {

// U+FEFF in UTF-8. Export puts it first, import takes files with or without it.
const std::string Bom = "\xEF\xBB\xBF";

// Built from the program's own captions, so the other tests follow a change in them; only
// TheHeaderIsTheProgramsCaptions spells them out.
std::string headerLine()
{
    std::string line;
    // The first caption gets no semicolon before it, which is recognised by the line being still
    // empty.
    for (const auto caption : cityCsvHeader())
        line += std::string(line.empty() ? "" : ";") + std::string(caption);
    return line + "\n";
}

// The 26 feature cells, "0" except where cells says otherwise (feature number to cell).
std::string featureCells(const std::map<int, std::string> &cells = {})
{
    // Each cell brings its semicolon in front, so the result is appended directly after the
    // voivodeship. A cell's text goes in raw, which lets a case pass in quotes or blanks.
    std::string text;
    for (int f = 1; f <= FeatureCount; ++f) {
        const auto cell = cells.find(f);
        text += ";" + (cell == cells.end() ? std::string("0") : cell->second);
    }
    return text;
}

// Neither text is quoted or escaped here: a case that needs a quoted cell writes the quotes
// itself, and a semicolon in a name really makes one more column.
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
    // Features are numbered from 1 in the tests and stored from 0, so feature 5 sets Features[4].
    for (const int f : features)
        city.Features[std::size_t(f - 1)] = 1;
    return city;
}

// For failure messages and short comparisons: Opole with features 10 and 21 reads "Opole /
// opolskie / 10 21", and a city without features ends in the slash.
std::string describe(const TCity &city)
{
    std::string text = textOf(city.Name) + " / " + textOf(city.Voivodeship) + " /";
    for (int f = 0; f < FeatureCount; ++f)
        text += city.Features[std::size_t(f)] ? " " + std::to_string(f + 1) : "";
    return text;
}

// Every \n is replaced, one inside a quoted field too. The text must not hold \r\n already, or it
// would get a second \r.
std::string withWindowsLineEnds(const std::string &text)
{
    std::string result;
    for (const char c : text)
        result += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return result;
}

// A message as a test expects it: its place and a part of its reason.
struct Expected
{
    int line;
    int column;
    // Sought anywhere in the message, so a case needs to give only the part it is about.
    std::string reason;
};

// The listed messages are exactly the expected ones, in order.
void expectMessages(const CsvMessageList &messages, const std::vector<Expected> &expected,
                    const std::string &what)
{
    // All messages are gathered first, so that a failure shows the whole list and not just the one
    // that differs.
    std::string all;
    for (const auto &message : messages.listed)
        all += std::string("\n  ") + message.what();
    // Leaves the helper when the sizes differ, which keeps the loop below from indexing past the
    // shorter list.
    ASSERT_EQ(messages.listed.size(), expected.size()) << what << all;
    // The total equals the listed number only while nothing was cut off, so the helper suits cases
    // below the listing limit.
    EXPECT_EQ(messages.count, int(expected.size())) << what;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto &message = messages.listed[i];
        EXPECT_EQ(message.line(), expected[i].line) << what << all;
        EXPECT_EQ(message.column(), expected[i].column) << what << all;
        EXPECT_NE(std::string(message.what()).find(expected[i].reason), std::string::npos)
            << what << all;
    }
}

std::string withoutLastCharacter(std::string text)
{
    // Continuation bytes have the form 10xxxxxx. In "miedź" the last letter is C5 BA: BA masked
    // with C0 gives 80 and goes here, C5 goes below, and "mied" is left.
    while (!text.empty() && (std::uint8_t(text.back()) & 0xC0) == 0x80)
        text.pop_back(); // the continuation bytes of a UTF-8 character
    // Removes the character's first byte, or the whole of an ASCII one. The text must hold at
    // least one character.
    text.pop_back();
    return text;
}

// Almost twice as many bytes as characters, so a length limit that counted UTF-8 bytes would
// refuse it.
const std::string Thirty = "Ąęółśżźćń Ąęółśżźćń Ąęółśżźćńx"; // 30 characters, 57 bytes

} // namespace

TEST(CityCsv, TheHeaderIsTheProgramsCaptions)
{
    // Written out by hand rather than taken from the program: the order and spelling are the
    // format of files users already have, and a change in either must fail here.
    const std::vector<std::string> captions = {
        "Nazwa miasta",
        "Województwo",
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
    const auto header = cityCsvHeader();
    EXPECT_EQ(std::vector<std::string>(header.begin(), header.end()), captions);

    std::string line;
    for (const auto &caption : captions)
        line += (line.empty() ? "" : ";") + caption;
    // An export without cities still has the mark and the header, so it can serve as a form to
    // fill in.
    EXPECT_EQ(formatCityCsv({}), Bom + line + "\n");
    const auto imported = parseCityCsv(line + "\n" + cityLine("Kraków", "małopolskie"));
    EXPECT_TRUE(imported.errors.empty());
    EXPECT_EQ(imported.records.size(), 1u);

    // Each caption is checked, the last one too.
    for (std::size_t i = 0; i < captions.size(); ++i) {
        // A fresh copy each time, so exactly one caption is wrong and exactly one message is
        // expected.
        auto wrong = captions;
        // Most captions lose their last letter, the smallest misspelling; the last is replaced by
        // a different word, which has to be reported as a wrong caption and not as an extra
        // column.
        wrong[i] = i + 1 == captions.size() ? "uwagi" : withoutLastCharacter(captions[i]);
        std::string text;
        for (const auto &caption : wrong)
            text += (text.empty() ? "" : ";") + caption;
        const auto refused = parseCityCsv(text + "\n" + cityLine("Kraków", "małopolskie"));
        expectMessages(
            refused.errors,
            {{1, int(i) + 1,
              "w nagłówku powinno być „" + captions[i] + "”, a jest „" + wrong[i] + "”"}},
            "caption " + std::to_string(i + 1));
        // One error is enough to refuse the file: the good row for Kraków is not returned either.
        EXPECT_TRUE(refused.records.empty());
    }
}

TEST(CityCsv, GoodRowsBecomeTheirRecords)
{
    struct Case
    {
        const char *what;
        std::string line;
        TCity city;
    };
    // In a feature cell "1", "x" and "X" mean present, "0" and an empty cell absent, and blanks
    // around the value are dropped. In a name blanks are kept, and a doubled quote inside quotes
    // stands for one.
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
        // The streamed part is evaluated only when the check fails, and then the list has a first
        // message to show.
        ASSERT_TRUE(imported.errors.empty()) << c.what << ": " << imported.errors.listed[0].what();
        ASSERT_EQ(imported.records.size(), 1u) << c.what;
        // Compared byte by byte, so that leftovers after a text or a feature stored as another
        // non-zero value would be noticed.
        EXPECT_TRUE(sameBytes(imported.records[0], c.city))
            << c.what << ": " << describe(imported.records[0]);
    }
}

TEST(CityCsv, TheShapeOfTheFileMattersOnlyWhereSpreadsheetsDiffer)
{
    const std::string krakowRow = cityLine("Kraków", "małopolskie", {{12, "1"}});
    const std::string lublinRow = cityLine("Lublin", "lubelskie", {{20, "1"}});
    // 27 semicolons separate 28 empty cells: two texts and 26 features, the way a spreadsheet
    // saves an empty row within the table.
    const std::string blankRow = std::string(27, ';') + "\n";
    struct Case
    {
        const char *what;
        std::string text;
        std::size_t cities;
    };
    // Blank rows are skipped wherever they stand, before the first city as well, and do not become
    // cities with empty names.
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
        EXPECT_TRUE(imported.errors.empty()) << c.what;
        EXPECT_EQ(imported.records.size(), c.cities) << c.what;
        // The header-only case has no first record to look at. In the others Kraków comes first,
        // which shows that neither the mark nor a blank row got into its name.
        if (!imported.records.empty()) {
            EXPECT_EQ(textOf(imported.records[0].Name), "Kraków") << c.what;
        }
    }
}

TEST(CityCsv, EveryErrorIsFoundWithItsLineAndColumn)
{
    const std::string header = headerLine();
    // A row without mistakes, placed around the bad ones to shift their line numbers and to show
    // that it adds no message.
    const std::string good = cityLine("Lubin", "dolnośląskie", {{5, "1"}});
    // The header without its last caption: two texts and the first 25 features.
    std::string header27 = "Nazwa miasta;Województwo";
    for (int f = 0; f < FeatureCount - 1; ++f)
        header27 += ";" + std::string(FeatureCaptions[std::size_t(f)]);
    struct Case
    {
        // Where an escape like \xF3 is followed by a letter that is also a hexadecimal digit, the
        // literal is split in two; otherwise "\xF3d" would be read as one longer number.
        const char *what;
        // header.substr(25) starts at the semicolon before the third caption: "Nazwa miasta;"
        // takes 13 bytes and "Województwo" 12, its ó being two. A case can so replace the first
        // two captions and keep the rest.
        std::string text;
        // In the order of reading: by line, then by column within it. One row may give several,
        // and reading goes on after it.
        std::vector<Expected> errors;
    };
    const Case cases[] = {
        {"unknown feature value",
         header + good + cityLine("Legnica", "dolnośląskie", {{5, "tak"}}),
         {{3, 7, "nieznana wartość „tak” w kolumnie „miedź”"}}},
        {"a feature value of 2",
         header + cityLine("Legnica", "dolnośląskie", {{26, "2"}}),
         {{2, 28, "w kolumnie „przemysł cukrowy”"}}},
        {"a name of 31 characters",
         header + cityLine(std::string(31, 'a')),
         {{2, 1,
           "nazwa miasta „" + std::string(31, 'a') + "” ma 31 znaków, a może mieć najwyżej 30"}}},
        {"31 Polish characters", header + cityLine(Thirty + "ż"), {{2, 1, "ma 31 znaków"}}},
        {"a voivodeship of 32 characters",
         header + cityLine("Kielce", std::string(32, 'w')),
         {{2, 2, "nazwa województwa „" + std::string(32, 'w') + "” ma 32 znaki"}}},
        {"a letter Windows-1250 lacks",
         header + good + good + cityLine("Жешув"),
         {{4, 1, "znaku „Ж” (U+0416) nie da się zapisać w kodowaniu Windows-1250"}}},
        {"an emoji in the voivodeship",
         header + cityLine("Kielce", "świętokrzyskie 😀"),
         {{2, 2, "U+1F600"}}},
        {"a file saved in Windows-1250",
         header + cityLine("Krak\xF3w"),
         {{2, 1, "nie jest zapisany w UTF-8"}}},
        {"a header saved in Windows-1250",
         "Nazwa miasta;Wojew\xF3"
         "dztwo" +
             header.substr(25),
         {{1, 2, "nie jest zapisany w UTF-8"}}},
        {"a feature cell saved in Windows-1250",
         header + cityLine("Kielce", "", {{4, "\xB3"}}),
         {{2, 6, "nie jest zapisany w UTF-8"}}},
        {"a missing column",
         header + "Lubin;dolnośląskie;1;0\n",
         {{2, 5, "brakuje kolumny „ropa naftowa” (wiersz ma 4 kolumny, a powinien mieć 28)"}}},
        {"a name with an unquoted semicolon",
         header + cityLine("Kraków; Nowa Huta"),
         {{2, 29, "wiersz ma 29 kolumn, a powinien mieć 28"}}},
        {"a misspelt caption",
         "Nazwa miasta;Wojewodztwo" + header.substr(25),
         {{1, 2, "w nagłówku powinno być „Województwo”, a jest „Wojewodztwo”"}}},
        {"a caption missing",
         header27 + "\n" + good,
         {{1, 28, "w nagłówku brakuje kolumny „przemysł cukrowy”"}}},
        {"an extra caption",
         header.substr(0, header.size() - 1) + ";uwagi\n" + good,
         {{1, 29, "nadmiarowa kolumna „uwagi”"}}},
        {"commas instead of semicolons",
         "Nazwa miasta,Województwo,węgiel kamienny\n" + good,
         {{1, 1, "średnikami, a nie przecinkami"}}},
        {"an empty file", "", {{1, 1, "brak wiersza nagłówka"}}},
        {"only a byte-order mark and empty lines", Bom + "\n\n", {{1, 1, "brak wiersza nagłówka"}}},
        {"an unclosed quote",
         header + good + "\"Kraków;małopolskie" + featureCells() + "\n",
         {{3, 1, "nie został zamknięty"}}},
        {"text after a closing quote",
         header + "\"Nowa\" Huta;śląskie" + featureCells({{1, "?"}}) + "\n" + good,
         {{2, 1, "po cudzysłowie zamykającym pole jest jeszcze tekst"}, {2, 3, "„?”"}}},
        {"lines after blank rows still count",
         header + "\n;;\n" + cityLine("Kielce", "", {{3, "?"}}),
         {{4, 5, "nieznana wartość „?”"}}},
        {"lines after a name of two lines still count",
         header + "\"Dwie\nlinie\";śląskie" + featureCells({{2, "yes"}}) + "\n",
         {{2, 1, "„Dwie\\nlinie” zawiera znak sterujący \\n (U+000A, LF)"},
          {3, 4, "nieznana wartość „yes”"}}},
        {"a Windows line end inside quotes is one line end",
         header + "\"Dwie\r\nlinie\";śląskie" + featureCells({{2, "yes"}}) + "\r\n" +
             cityLine("Kielce", "", {{3, "?"}}),
         {{2, 1, "„Dwie\\r\\nlinie” zawiera znak sterujący \\r (U+000D, CR)"},
          {3, 4, "„yes”"},
          {4, 5, "„?”"}}},
        {"a missing column after a field of two lines",
         header + "Kielce;\"świętokrzyskie\n\"x\n",
         {{3, 3, "brakuje kolumny „węgiel kamienny”"}}},
        {"a caption missing after a caption of two lines",
         "Nazwa miasta;\"Woj\r\"x\n" + good,
         {{2, 2, "po cudzysłowie zamykającym pole jest jeszcze tekst"},
          {2, 3, "w nagłówku brakuje kolumny „węgiel kamienny”"}}},
        {"three mistakes in one file",
         header + cityLine(std::string(31, 'a'), "śląskie", {{1, "tak"}}) + good +
             cityLine("Kielce", "Жешув", {{26, "2"}}) + "Opole;opolskie;1\n" + good,
         {{2, 1, "ma 31 znaków"},
          {2, 3, "„tak”"},
          {4, 2, "„Ж”"},
          {4, 28, "„2”"},
          {5, 4, "brakuje kolumny"}}},
        {"a row too long for any city stops reading",
         header + good + std::string(3000, ';') + "\n" + cityLine("Kielce", "", {{3, "?"}}),
         {{3, 2605, "wiersz ma ponad 2603 bajty"}}},
    };
    // The last case shows the one error that ends the reading: of 3000 semicolons the first 2604
    // bytes are enough to pass the limit of 2603, which puts the place in column 2605, and the "?"
    // in the next row is never reported.
    for (const auto &c : cases) {
        const auto imported = parseCityCsv(c.text);
        expectMessages(imported.errors, c.errors, c.what);
        EXPECT_TRUE(imported.records.empty()) << c.what;
    }
}

TEST(CityCsv, AFileWithoutAHeaderHasEveryCaptionWrong)
{
    const std::string lubin = cityLine("Lubin", "dolnośląskie", {{5, "1"}});
    const auto imported = parseCityCsv(lubin + lubin);
    // The first row is taken for the header and none of its 28 cells matches a caption. The
    // second, a good row, adds nothing.
    EXPECT_EQ(imported.errors.count, CityCsvColumnCount);
    ASSERT_FALSE(imported.errors.listed.empty());
    EXPECT_STREQ(imported.errors.listed[0].what(),
                 "wiersz 1, kolumna 1: w nagłówku powinno być „Nazwa miasta”, a jest „Lubin”");
}

TEST(CityCsv, WhatCannotBeSeenIsShownAndNamed)
{
    using namespace std::string_literals;
    // The suffix s is needed for texts with \0: it keeps the literal's length, while a conversion
    // from a plain literal would stop at the NUL and lose it.
    const std::string header = headerLine();
    struct Case
    {
        const char *what;
        std::string text;
        // One place for each case: a cell that has a wrong value and a control character as well
        // gets a single message that tells both.
        Expected error;
    };
    // Characters that would not show on the screen are written as escapes in the quoted text and
    // then named. The bytes C2 85 are UTF-8 for U+0085 and C2 81 for U+0081, so these two are
    // valid UTF-8 and refused only as control characters.
    const Case cases[] = {
        {"an escape in a name",
         header + cityLine("Kra\x1Bków"),
         {2, 1,
          "nazwa miasta „Kra\\x1Bków” zawiera znak sterujący \\x1B (U+001B, ESC), a w nazwie mogą "
          "być tylko znaki widoczne"}},
        {"a tab in a voivodeship",
         header + cityLine("Kielce", "\tśląskie"),
         {2, 2, "nazwa województwa „\\tśląskie” zawiera znak sterujący \\t (U+0009, tabulator)"}},
        {"a NUL in a name",
         header + cityLine("Kielce\0"s),
         {2, 1, "„Kielce\\0” zawiera znak sterujący \\0 (U+0000, NUL)"}},
        {"DEL in a name",
         header + cityLine("Kielce\x7F"),
         {2, 1, "„Kielce\\x7F” zawiera znak sterujący \\x7F (U+007F, DEL)"}},
        {"a control above ASCII",
         header + cityLine("Kiel\xC2\x85"
                           "ce"),
         {2, 1, "„Kiel\\u0085ce” zawiera znak sterujący \\u0085 (U+0085)"}},
        {"a Windows-1250 position with no character",
         header + cityLine("Kielce", "\xC2\x81"),
         {2, 2, "zawiera znak sterujący \\u0081 (U+0081)"}},
        {"a NUL at the end of the header",
         header.substr(0, header.size() - 1) + "\0\n"s + cityLine("Kielce"),
         {1, 28,
          "w nagłówku powinno być „przemysł cukrowy”, a jest „przemysł cukrowy\\0”; zawiera znak "
          "sterujący \\0 (U+0000, NUL)"}},
        {"a NUL in a feature cell",
         header + cityLine("Kielce", "śląskie", {{5, "1\0"s}}),
         {2, 7,
          "nieznana wartość „1\\0” w kolumnie „miedź”; zawiera znak sterujący \\0 (U+0000, NUL)"}},
    };
    for (const auto &c : cases)
        expectMessages(parseCityCsv(c.text).errors, {c.error}, c.what);
}

TEST(CityCsv, ErrorsPastAHundredAreCountedNotListed)
{
    std::string text = headerLine();
    // Two mistakes in each of 60 rows, in the first and the last feature, make 120 errors.
    for (int n = 1; n <= 60; ++n)
        text += cityLine("Miasto " + std::to_string(n), "śląskie", {{1, "?"}, {26, "?"}});
    const auto imported = parseCityCsv(text);
    EXPECT_EQ(imported.errors.count, 120);
    // Must hold before back() is used below.
    ASSERT_EQ(imported.errors.listed.size(), std::size_t(MaxListedCsvMessages));
    EXPECT_EQ(imported.errors.listed.back().line(), 51);
    EXPECT_EQ(imported.errors.listed.back().column(), 28);
}

TEST(CityCsv, TheLongestRowACityCanHaveImports)
{
    // Every cell 92 bytes: 30 three-byte characters in quotes, a value among blanks.
    std::string text = "\"";
    // The euro sign takes three bytes in UTF-8 and one in Windows-1250, so 30 of them fill the
    // name exactly while making the cell as long as it can be.
    for (int i = 0; i < NameLength; ++i)
        text += "€";
    text += "\"";
    std::string row = text + ";" + text;
    // One digit and 91 blanks make 92 bytes, the same as a quoted text of 2 + 30 * 3.
    for (int f = 0; f < FeatureCount; ++f)
        row += ";1" + std::string(91, ' ');
    // 28 cells of 92 bytes and 27 semicolons give 2576 + 27 = 2603.
    ASSERT_EQ(row.size(), MaxCityCsvRowBytes);
    // The two bytes of the line end are not counted as part of the row, or this one would be
    // refused.
    const auto imported = parseCityCsv(headerLine() + row + "\r\n");
    EXPECT_TRUE(imported.errors.empty());
    ASSERT_EQ(imported.records.size(), 1u);
    // The stored length counts Windows-1250 bytes, one for each character, not the 90 bytes of the
    // file.
    EXPECT_EQ(imported.records[0].Name.Length, NameLength);

    // The blank lengthens the last feature cell, where it would otherwise be ignored; at 2604
    // bytes the row is refused, and the place is the cell being read.
    expectMessages(parseCityCsv(headerLine() + row + " \n").errors,
                   {{2, CityCsvColumnCount, "wiersz ma ponad 2603 bajty"}}, "one byte more");
}

TEST(CityCsv, AThousandCitiesFitAndReadingStopsAtTheNext)
{
    std::string text = headerLine();
    // Numbered names keep the cities distinct.
    for (int n = 1; n <= MaxCities; ++n)
        text += cityLine("Miasto " + std::to_string(n), "mazowieckie");
    // Empty lines after the thousandth city do not count towards the limit.
    EXPECT_EQ(parseCityCsv(text + "\n\n").records.size(), std::size_t(MaxCities));

    // Nothing after the row past the limit is read, a quote left open included.
    const auto refused =
        parseCityCsv(text + "\n" + cityLine("Jedno za dużo", "mazowieckie") + "\"Kraków;\n");
    expectMessages(
        refused.errors,
        {{MaxCities + 3, 1, "lista ma więcej niż 1000 miast, a plik miast mieści najwyżej 1000"}},
        "1001 cities");
    EXPECT_TRUE(refused.records.empty());
}

TEST(CityCsv, ExportWritesWhatSpreadsheetsOpen)
{
    const std::vector<TCity> records = {cleanCity("Kraków", "małopolskie", {10, 12}),
                                        cleanCity("Nowa;Huta", "", {})};
    // Absent features are written as "0", never left empty, and lines end in \n alone. Only the
    // cell that holds a semicolon is quoted. An empty voivodeship leaves two semicolons side by
    // side.
    const std::string expected = Bom + headerLine() + "Kraków;małopolskie" +
                                 featureCells({{10, "1"}, {12, "1"}}) + "\n" + "\"Nowa;Huta\";" +
                                 featureCells() + "\n";
    EXPECT_EQ(formatCityCsv(records), expected);
    EXPECT_EQ(formatCityCsv({}), Bom + headerLine());
}

TEST(CityCsv, ExportThenImportGivesBackTheRecords)
{
    // Names built from every byte value that is no control character,
    // separators and quotes included, with leftovers after each text as a
    // real table has them.
    std::vector<std::uint8_t> visibleBytes;
    // Each byte is decoded by itself and kept when its character has no control name, since import
    // refuses control characters.
    for (int byte = 0; byte < 256; ++byte) {
        if (firstControlCharacterName(cp1250::decode(std::string(1, char(byte)))).empty())
            visibleBytes.push_back(std::uint8_t(byte));
    }
    // Leaves 218 bytes. A changed decoding table would show here before it could blur the
    // comparison below.
    ASSERT_EQ(visibleBytes.size(),
              256u - 32 - 1 - 5); // the C0 controls, DEL, five unused positions
    std::vector<TCity> records;
    std::vector<TCity> cleaned;
    const int count = int(visibleBytes.size());
    // Names of 30 bytes each: 218 bytes make eight cities, the last with the remaining 8.
    for (int first = 0; first < count; first += NameLength) {
        TCity city;
        auto *bytes = reinterpret_cast<std::uint8_t *>(&city);
        // Fills the whole record, so whatever is not set afterwards holds the leftovers that
        // export must not let out.
        std::fill(bytes, bytes + sizeof city, std::uint8_t(0xA5));
        const int length = std::min(NameLength, count - first);
        city.Name.Length = std::uint8_t(length);
        for (int i = 0; i < length; ++i)
            city.Name.Chars[std::size_t(i)] = visibleBytes[std::size_t(first + i)];
        // Lengths from 0 to 14, the empty text included. The characters are the fill itself: A5 is
        // the letter Ą in Windows-1250, so the text can be exported.
        city.Voivodeship.Length = std::uint8_t(first % 17);
        // Every feature is set to 0 or 1, because another value would come back from the file as 1
        // and differ.
        for (int f = 0; f < FeatureCount; ++f)
            city.Features[std::size_t(f)] = std::uint8_t((first + f) % 3 == 0);
        records.push_back(city);

        // The file carries the texts but not the bytes after them, so the record read back is
        // expected with zeros there.
        cleaned.push_back(withZeroTails(city));
    }

    const auto imported = parseCityCsv(formatCityCsv(records));
    // Only errors are checked: voivodeships such as these are not on the program's list and may
    // give warnings.
    ASSERT_TRUE(imported.errors.empty()) << imported.errors.listed[0].what();
    ASSERT_EQ(imported.records.size(), records.size());
    for (std::size_t i = 0; i < records.size(); ++i)
        EXPECT_TRUE(sameBytes(imported.records[i], cleaned[i])) << "city " << i + 1;
}

TEST(CityCsv, NamesThatLookLikeFormulasAreWrittenAsTextAndReadBackWhole)
{
    struct Case
    {
        std::string text;
        // A text that starts with =, +, - or @, also behind apostrophes of its own, gets one more
        // apostrophe and is put in quotes. Import takes off one apostrophe only when such a sign
        // follows, so "'Kraków" and a lone "'" come back unchanged.
        std::string cell; // as export writes it
    };
    // The sign and 29 euro signs make 30 characters, and the added apostrophe makes 31 in the
    // cell. Reading it back shows that the length is checked after the apostrophe is taken off.
    std::string longest = "=";
    for (int i = 1; i < NameLength; ++i)
        longest += "€"; // 30 characters, and one byte more before them in the cell
    const std::vector<Case> cases = {
        {"=1+1", "\"'=1+1\""},
        {"+48 123", "\"'+48 123\""},
        {"-5", "\"'-5\""},
        {"@x", "\"'@x\""},
        {"=cmd|' /C calc'!A0", "\"'=cmd|' /C calc'!A0\""},
        {"=HYPERLINK(\"x.pl\";\"x\")", "\"'=HYPERLINK(\"\"x.pl\"\";\"\"x\"\")\""},
        // The text's own apostrophes: one more, taken off again on reading.
        {"'=1+1", "\"''=1+1\""},
        {"''-5", "\"'''-5\""},
        // Nothing a spreadsheet would run: written as it is.
        {"'Kraków", "'Kraków"},
        {"'", "'"},
        {"a=b", "a=b"},
        {"Kędzierzyn-Koźle", "Kędzierzyn-Koźle"},
        {" =1", " =1"},
        {"", ""},
        {longest, "\"'" + longest + "\""},
    };
    std::vector<TCity> records;
    std::string expected = Bom + headerLine();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // The voivodeship holds the next case's text, so that both columns meet every case.
        const auto &voivodeship = cases[(i + 1) % cases.size()];
        records.push_back(cleanCity(cases[i].text, voivodeship.text, {1}));
        expected += cases[i].cell + ";" + voivodeship.cell + featureCells({{1, "1"}}) + "\n";
    }
    // Fixes the cells as written. The import below could not do that alone, as it would also
    // accept some texts without the apostrophe.
    EXPECT_EQ(formatCityCsv(records), expected);

    const auto imported = parseCityCsv(formatCityCsv(records));
    ASSERT_TRUE(imported.errors.empty()) << imported.errors.listed[0].what();
    ASSERT_EQ(imported.records.size(), records.size());
    // The records were made with zeros after their texts, so they can be compared with themselves,
    // without a cleaned copy.
    for (std::size_t i = 0; i < records.size(); ++i)
        EXPECT_TRUE(sameBytes(imported.records[i], records[i]))
            << describe(imported.records[i]) << " from " << cases[i].cell;
}

TEST(CityCsv, AFormulaSavedByASpreadsheetIsReadAsItIs)
{
    // A spreadsheet saves a text typed as '=1+1 without the apostrophe.
    const auto imported = parseCityCsv(headerLine() + cityLine("=1+1", "-") +
                                       cityLine("\"@x\"", "+48") + cityLine("'Opole"));
    ASSERT_TRUE(imported.errors.empty()) << imported.errors.listed[0].what();
    ASSERT_EQ(imported.records.size(), 3u);
    // A leading sign without an apostrophe is plain text to import, not a mistake.
    EXPECT_EQ(describe(imported.records[0]), "=1+1 / - /");
    EXPECT_EQ(describe(imported.records[1]), "@x / +48 /");
    // "O" is no formula sign, so this apostrophe belongs to the name and stays.
    EXPECT_EQ(describe(imported.records[2]), "'Opole / śląskie /");
}

TEST(CityCsv, MessagesNameTheTextWithoutTheApostropheExportAdded)
{
    const auto imported =
        parseCityCsv(headerLine() + cityLine("\"'=Opole\"", "\"'-mazowieckie\"") +
                     cityLine("\"'=Opole\"") + cityLine("\"'=Zbyt długa nazwa, ma 31 znaków\""));
    expectMessages(imported.warnings,
                   {{2, 2, "województwo „-mazowieckie” nie należy"},
                    {3, 1, "miasto „=Opole” jest już w wierszu 2"}},
                   "warnings");
    // Counted without the apostrophe: 31 characters, one above the limit, not 32.
    expectMessages(imported.errors,
                   {{4, 1, "nazwa miasta „=Zbyt długa nazwa, ma 31 znaków” ma 31 znaków"}},
                   "errors");
}

TEST(CityCsv, AVoivodeshipOutsideTheSixteenIsAWarningNotAnError)
{
    std::string text = headerLine();
    // The city names are made from the voivodeships to keep them distinct; a repeated name would
    // give a warning of its own.
    for (const auto voivodeship : Voivodeships)
        text += cityLine("Miasto " + std::string(voivodeship), std::string(voivodeship));
    EXPECT_TRUE(parseCityCsv(text).warnings.empty());

    const auto imported = parseCityCsv(text + cityLine("Płock", "Mazowieckie"));
    EXPECT_TRUE(imported.errors.empty());
    // The city with the warning is imported like the rest.
    EXPECT_EQ(imported.records.size(), Voivodeships.size() + 1);
    ASSERT_EQ(imported.warnings.listed.size(), 1u);
    EXPECT_STREQ(imported.warnings.listed[0].what(),
                 "wiersz 18, kolumna 2: województwo „Mazowieckie” nie należy do 16 województw z "
                 "listy programu");
}

TEST(CityCsv, ARepeatedOrEmptyNameIsAWarningNotAnError)
{
    const std::string text = headerLine() + cityLine("Kraków", "małopolskie") +
                             cityLine("Lublin", "lubelskie") + cityLine("Kraków", "małopolskie") +
                             cityLine("", "śląskie") + cityLine("  ", "śląskie") +
                             cityLine("", "śląskie") + cityLine("Kraków", "małopolskie");
    const auto imported = parseCityCsv(text);
    EXPECT_TRUE(imported.errors.empty());
    // All seven rows are kept, the repeated and the nameless ones too.
    EXPECT_EQ(imported.records.size(), 7u);
    expectMessages(imported.warnings,
                   {{4, 1, "miasto „Kraków” jest już w wierszu 2"},
                    {5, 1, "nazwa miasta jest pusta"},
                    {6, 1, "nazwa miasta jest pusta"},
                    {7, 1, "nazwa miasta jest pusta"},
                    {8, 1, "miasto „Kraków” jest już w wierszu 2"}},
                   "warnings");
}

TEST(PolishCount, TheNounFollowsTheNumber)
{
    struct Case
    {
        long count;
        const char *text;
    };
    // 1 alone takes the singular. Numbers ending in 2, 3 or 4 take "miasta", except those ending
    // in 12, 13 or 14; the rest take "miast". So 22 differs from 12 and 112, and 21 does not
    // follow 1.
    const Case cases[] = {{0, "0 miast"},    {1, "1 miasto"},    {2, "2 miasta"},
                          {4, "4 miasta"},   {5, "5 miast"},     {11, "11 miast"},
                          {12, "12 miast"},  {14, "14 miast"},   {21, "21 miast"},
                          {22, "22 miasta"}, {112, "112 miast"}, {1000, "1000 miast"}};
    for (const auto &c : cases)
        EXPECT_EQ(polishCount(c.count, "miasto", "miasta", "miast"), c.text);
}
