// SPDX-License-Identifier: GPL-3.0-or-later
// The real program writing worksheets from a shell with no display: the
// towns chosen are on the sheet without their voivodeships, and on the key with
// them; the fonts travel inside the PDF; a bad list, number or target is told
// in Polish and leaves nothing written.
#include "ChildProgram.h"
#include "CityFile.h"
#include "CityTable.h"
#include "FileBytes.h"
#include "ProgramWithoutDisplay.h"
#include "TemporaryFolder.h"
#include "TownChoice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace grodomat;

namespace {

// The tests run the program as a child process, have it write into a temporary folder, and read
// the PDF back with the poppler tools. pageTexts gives the text of each page and wordsOnPages the
// box of each word, so one serves checks of content and the other checks of layout. The expected
// towns come from calling chooseTowns here with the count and seed given to the program; its
// numbers are indexes into sampleList(), which is loaded from the same file the program reads. The
// helpers that return a value report failures without stopping, so one failure may be followed by
// others.
const std::filesystem::path SampleList = std::filesystem::path(GRODOMAT_DATA_FOLDER) / "miasta.gd";

// Judges nothing itself: the caller looks at exited as well as exitCode, since a failing status is
// what some tests expect.
ProgramEnd runGrodomat(const std::vector<std::string> &arguments)
{
    return runProgram(programWithoutDisplay(arguments, std::chrono::seconds(60)));
}

// A tool of poppler-utils, found on the PATH as a shell finds it.
std::filesystem::path popplerTool(const std::string &name)
{
    // A string stream must not be built from a null pointer, so an unset PATH is read as an empty
    // one and ends in the failure below.
    std::istringstream folders(std::getenv("PATH") ? std::getenv("PATH") : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::filesystem::path tool = std::filesystem::path(folder) / name;
        // An empty entry, as in "/usr/bin::/bin", would leave the bare name, to be looked up in
        // the current folder, so it is passed over.
        if (!folder.empty() && std::filesystem::exists(tool))
            return tool;
    }
    // FAIL() returns without a value and cannot be used in a function that returns one.
    // ADD_FAILURE() marks the test as failed and lets it go on with the bare name.
    ADD_FAILURE() << name << " is missing: install poppler-utils (scripts/setup.sh)";
    return name;
}

// Returns what the tool wrote to standard output even when it failed; the failure is then already
// recorded with the tool's standard error.
std::string runTool(const std::string &name, const std::vector<std::string> &arguments)
{
    ChildProgram child;
    child.program = popplerTool(name);
    child.arguments = arguments;
    child.timeLimit = std::chrono::seconds(60);
    const ProgramEnd end = runProgram(child);
    EXPECT_TRUE(end.exited && end.exitCode == 0) << name << ": " << end.err;
    return end.out;
}

// The text of each page, as laid out on it.
std::vector<std::string> pageTexts(const std::filesystem::path &pdf)
{
    const std::string text = runTool("pdftotext", {"-layout", pdf.string(), "-"});
    std::vector<std::string> pages;
    std::istringstream all(text);
    // pdftotext ends each page with a form feed, so "a\fb\f" gives the two pieces "a" and "b", and
    // a page's index here is its number less one.
    for (std::string page; std::getline(all, page, '\f');)
        pages.push_back(page);
    // Only a blank piece at the very end is dropped. A blank page in the middle stays, or the
    // indexes of the pages after it would shift.
    if (!pages.empty() && pages.back().find_first_not_of(" \n") == std::string::npos)
        pages.pop_back();
    return pages;
}

// A word as pdftotext -bbox finds it, in points from the page's top left corner.
struct PageWord
{
    // Heights grow downwards, so top is less than bottom; overlap() and the edge checks depend on
    // that.
    double left, top, right, bottom;
    std::string text;
};

struct PageWords
{
    // In the same points as the words' boxes: the distances to the right and bottom edges are
    // measured from these.
    double width = 0.0;
    double height = 0.0;
    std::vector<PageWord> words;
};

double attribute(const std::string &line, const std::string &name)
{
    // The two characters added to the name's length are the equals sign and the opening quote. For
    // xMin="56.7" the number starts 6 characters on, and stod stops by itself at the closing
    // quote.
    const auto at = line.find(name + "=\"");
    EXPECT_NE(at, std::string::npos) << name << " in " << line;
    return at == std::string::npos ? 0.0 : std::stod(line.substr(at + name.size() + 2));
}

std::vector<PageWords> wordsOnPages(const std::filesystem::path &pdf)
{
    const std::string html = runTool("pdftotext", {"-bbox", pdf.string(), "-"});
    std::vector<PageWords> pages;
    std::istringstream lines(html);
    for (std::string line; std::getline(lines, line);) {
        // Each page and word element is expected on a line of its own. A word belongs to the page
        // opened last, and one before any page is ignored, as there is nothing to add it to.
        if (line.find("<page ") != std::string::npos) {
            pages.push_back({attribute(line, "width"), attribute(line, "height"), {}});
        } else if (line.find("<word ") != std::string::npos && !pages.empty()) {
            // The text runs from the end of the opening tag to the closing one and is kept as the
            // HTML has it, with no entities decoded.
            const auto textStart = line.find('>') + 1;
            pages.back().words.push_back(
                {attribute(line, "xMin"), attribute(line, "yMin"), attribute(line, "xMax"),
                 attribute(line, "yMax"),
                 line.substr(textStart, line.rfind("</word>") - textStart)});
        }
    }
    return pages;
}

bool onALineTogether(const std::string &text, const std::string &first, const std::string &second)
{
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const auto at = line.find(first);
        // The second text is sought only after the end of the first, so a match inside the first,
        // or to the left of it, does not count.
        if (at != std::string::npos && line.find(second, at + first.size()) != std::string::npos)
            return true;
    }
    return false;
}

const CityTable &sampleList()
{
    // Loaded on the first call and kept until the process ends, so the reference stays valid
    // across tests. The pointer is what leaves the lambda; the table itself is neither copied nor
    // moved.
    static const auto list = [] {
        auto table = std::make_unique<CityTable>();
        LoadCityFile(*table, SampleList);
        return table;
    }();
    return *list;
}

// What the sheet of these towns must show: each on the pupil's pages and no
// voivodeship there, and each with its voivodeship on the key's own pages.
void expectSheetOf(const std::filesystem::path &pdf, const std::vector<int> &cities)
{
    const std::vector<std::string> pages = pageTexts(pdf);
    std::size_t keyStart = 0;
    // The key runs from the first page with its heading to the last page. With no such heading
    // keyStart ends equal to the page count, which the second assertion below catches.
    while (keyStart < pages.size() && pages[keyStart].find("Klucz odpowiedzi") == std::string::npos)
        ++keyStart;
    // These assertions leave only this helper: the calling test goes on after them.
    ASSERT_GT(keyStart, 0u);
    ASSERT_LT(keyStart, pages.size());
    std::string sheet;
    std::string key;
    // The line break added after each page keeps its last line apart from the next page's first,
    // which onALineTogether would otherwise take for one line.
    for (std::size_t page = 0; page < pages.size(); ++page)
        (page < keyStart ? sheet : key) += pages[page] + "\n";
    EXPECT_EQ(key.find("Imię i nazwisko"), std::string::npos);
    EXPECT_NE(sheet.find("Imię i nazwisko"), std::string::npos);
    // All the voivodeships are looked for, not just those of the chosen towns, so a list of
    // possible answers on the pupil's pages would fail too.
    for (const std::string_view voivodeship : Voivodeships)
        EXPECT_EQ(sheet.find(voivodeship), std::string::npos) << voivodeship;
    for (std::size_t i = 0; i < cities.size(); ++i) {
        // The number is the town's place in the choice, not in the list: for cities {8, 3} the
        // sheet must have "1." before the name of town 8 and "2." before that of town 3. The order
        // of cities therefore matters.
        const std::string numbered =
            std::to_string(i + 1) + ". " + sampleList().cityName(cities[i]);
        EXPECT_NE(sheet.find(numbered), std::string::npos) << numbered;
        EXPECT_TRUE(onALineTogether(key, numbered, sampleList().cityVoivodeship(cities[i])))
            << numbered;
    }
}

// The draw is made twice, by the program from its arguments and here by chooseTowns, and both must
// give the same towns in the same order.
TEST(WorksheetProgramTest, drawnTownsAreOnTheSheetAndWithTheirVoivodeshipsOnTheKey)
{
    TemporaryFolder folder;
    const auto pdf = folder.file("arkusz.pdf");
    const ProgramEnd end = runGrodomat(
        {"--arkusz", SampleList.string(), "--miast", "20", "--ziarno", "7", "-o", pdf.string()});
    ASSERT_TRUE(end.exited && end.exitCode == 0) << end.err;
    // A successful run prints nothing to standard output.
    EXPECT_EQ(end.out, "");
    const std::vector<int> chosen = chooseTowns(sampleList().CityCount(), TownChoice{20, 7});
    expectSheetOf(pdf, chosen);
    EXPECT_NE(pageTexts(pdf).front().find("ziarno 7"), std::string::npos);
}

// Also covers the options in the other order, with -o first, and a target name with a space and a
// Polish letter.
TEST(WorksheetProgramTest, everyTownOfTheListWithoutADraw)
{
    TemporaryFolder folder;
    const auto pdf = folder.file("cała lista.pdf");
    const ProgramEnd end = runGrodomat({"-o", pdf.string(), "--arkusz", SampleList.string()});
    ASSERT_TRUE(end.exited && end.exitCode == 0) << end.err;
    expectSheetOf(pdf, chooseTowns(sampleList().CityCount(), TownChoice{}));
    EXPECT_EQ(pageTexts(pdf).front().find("ziarno"), std::string::npos);
}

TEST(WorksheetProgramTest, everyFontIsEmbeddedAndTheSameSeedGivesTheSameText)
{
    TemporaryFolder folder;
    // A lambda that returns a value cannot use ASSERT, so the path comes back even after a failed
    // run, and the tools reading it then fail as well.
    const auto make = [&](const std::string &name, const std::string &seed) {
        const auto pdf = folder.file(name);
        const ProgramEnd end = runGrodomat({"--arkusz", SampleList.string(), "--miast", "10",
                                            "--ziarno", seed, "-o", pdf.string()});
        EXPECT_TRUE(end.exited && end.exitCode == 0) << end.err;
        return pdf;
    };
    const auto first = make("a.pdf", "123");
    const std::string fonts = runTool("pdffonts", {first.string()});
    std::istringstream lines(fonts);
    std::string line;
    std::getline(lines, line); // the header
    std::getline(lines, line); // its rule
    int fontCount = 0;
    for (; std::getline(lines, line); ++fontCount) {
        // name, type, encoding, then "emb": with spaces in the type, read from the end.
        std::istringstream words(line);
        std::vector<std::string> columns;
        for (std::string word; words >> word;)
            columns.push_back(word);
        ASSERT_GE(columns.size(), 6u) << line;
        // The last five columns are emb, sub, uni and the two numbers of the object ID. A line
        // with the type "CID TrueType" has nine words, so index 9 - 5 = 4 is emb, however many
        // words the type takes.
        EXPECT_EQ(columns[columns.size() - 5], "yes") << line;
    }
    // Without this an empty list of fonts would pass, as the loop would have checked nothing.
    EXPECT_GT(fontCount, 0) << fonts;
    // The pages' text is compared and not the files' bytes, so this promises the same sheet, not
    // an identical file.
    EXPECT_EQ(pageTexts(make("b.pdf", "123")), pageTexts(first));
    EXPECT_NE(pageTexts(make("c.pdf", "124")), pageTexts(first));
}

bool overlap(const PageWord &a, const PageWord &b)
{
    // A hundredth of a point spares words that only touch.
    constexpr double Touch = 0.01;
    // Two boxes overlap when, both across and down, each starts before the other ends. With
    // a.right at 50, a word starting at 49.995 only touches (50.005 is not below 50), while one
    // starting at 49.98 overlaps.
    return a.left + Touch < b.right && b.left + Touch < a.right && a.top + Touch < b.bottom &&
           b.top + Touch < a.bottom;
}

// Every page says its number and the count, "Strona 3 z 8", no word comes
// within 5 mm of a page's edge, where a printer cannot print, and no two words
// overlap, the names of close towns on the key's map neither.
TEST(WorksheetProgramTest, everyPageIsNumberedAndNothingReachesItsEdge)
{
    TemporaryFolder folder;
    const std::vector<std::string> requests[] = {
        {"--arkusz", SampleList.string()},
        {"--arkusz", SampleList.string(), "--miast", "10", "--ziarno", "3"},
    };
    // Millimetres to points, at 72 points and 25.4 mm to the inch: about 14.17.
    constexpr double EdgePoints = 5.0 * 72.0 / 25.4;
    for (const std::vector<std::string> &request : requests) {
        // Both requests write to the same name, so the second run must also replace an existing
        // PDF.
        const auto pdf = folder.file("arkusz.pdf");
        std::vector<std::string> arguments = request;
        arguments.insert(arguments.end(), {"-o", pdf.string()});
        const ProgramEnd end = runGrodomat(arguments);
        ASSERT_TRUE(end.exited && end.exitCode == 0) << end.err;
        const std::vector<PageWords> pages = wordsOnPages(pdf);
        ASSERT_GT(pages.size(), 3u);
        const std::string count = std::to_string(pages.size());
        for (std::size_t page = 0; page < pages.size(); ++page) {
            const PageWords &on = pages[page];
            // The page's words joined by single spaces, so that the page number is found whatever
            // gaps the layout leaves between its words.
            std::string words;
            for (const PageWord &word : on.words) {
                words += word.text + " ";
                EXPECT_TRUE(word.left >= EdgePoints && word.right <= on.width - EdgePoints &&
                            word.top >= EdgePoints && word.bottom <= on.height - EdgePoints)
                    << "page " << page + 1 << ": " << word.text << " at " << word.left << ", "
                    << word.top;
            }
            // Starting b after a compares each pair once and no word with itself.
            for (std::size_t a = 0; a < on.words.size(); ++a)
                for (std::size_t b = a + 1; b < on.words.size(); ++b)
                    EXPECT_FALSE(overlap(on.words[a], on.words[b]))
                        << "page " << page + 1 << ": " << on.words[a].text << " and "
                        << on.words[b].text;
            // The closing space ends the count: without it "Strona 1 z 1" would also be found in
            // "Strona 1 z 12".
            const std::string number = "Strona " + std::to_string(page + 1) + " z " + count + " ";
            EXPECT_NE(words.find(number), std::string::npos) << number << "in " << words;
        }
    }
}

// Ten towns fill the first two pages, five whole towns each: every one with all
// its features on its own page.
TEST(WorksheetProgramTest, tenTownsTakeTwoPagesOfFiveWholeTowns)
{
    TemporaryFolder folder;
    const auto pdf = folder.file("arkusz.pdf");
    const ProgramEnd end = runGrodomat(
        {"--arkusz", SampleList.string(), "--miast", "10", "--ziarno", "3", "-o", pdf.string()});
    ASSERT_TRUE(end.exited && end.exitCode == 0) << end.err;
    const std::vector<int> chosen = chooseTowns(sampleList().CityCount(), TownChoice{10, 3});
    const std::vector<std::string> pages = pageTexts(pdf);
    ASSERT_GT(pages.size(), 2u);
    // The third page: its lack of "Arkusz:" is taken as the sign that the towns ended on the
    // second.
    EXPECT_EQ(pages[2].find("Arkusz:"), std::string::npos) << pages[2];
    for (std::size_t page = 0; page < 2; ++page) {
        for (const std::string_view caption : FeatureCaptions) {
            int times = 0;
            for (auto at = pages[page].find(caption); at != std::string::npos;
                 at = pages[page].find(caption, at + 1))
                ++times;
            // At least once a town: a caption may also be a part of a longer one.
            EXPECT_GE(times, 5) << caption << " on page " << page + 1;
        }
        // Page 0 must hold towns 0 to 4, numbered 1 to 5, and page 1 towns 5 to 9, numbered 6 to
        // 10.
        for (std::size_t i = page * 5; i < page * 5 + 5; ++i) {
            const std::string numbered =
                std::to_string(i + 1) + ". " + sampleList().cityName(chosen[i]);
            EXPECT_NE(pages[page].find(numbered), std::string::npos)
                << numbered << " on page " << page + 1;
        }
    }
}

// The numbers to write names at, under the pupil's map, share its three
// columns evenly and read down each column in order.
TEST(WorksheetProgramTest, theMapsNumberedListFillsItsColumnsEvenly)
{
    TemporaryFolder folder;
    const auto pdf = folder.file("arkusz.pdf");
    const ProgramEnd end = runGrodomat(
        {"--arkusz", SampleList.string(), "--miast", "20", "--ziarno", "7", "-o", pdf.string()});
    ASSERT_TRUE(end.exited && end.exitCode == 0) << end.err;
    const std::vector<PageWords> pages = wordsOnPages(pdf);
    // The pupil's map page is recognised as the first one with the word "wpisz", so a change of
    // that wording on the sheet must be made here too.
    const auto mapPage = std::find_if(pages.begin(), pages.end(), [](const PageWords &page) {
        return std::any_of(page.words.begin(), page.words.end(),
                           [](const PageWord &word) { return word.text == "wpisz"; });
    });
    ASSERT_NE(mapPage, pages.end());
    // Each column by its left edge: its numbers from the top down.
    std::map<long, std::map<double, int>> columns;
    // Takes words made of digits and one closing full stop: "12." passes, while "12", "." and
    // "3.5." do not. Rounding the left edge to a whole point gathers numbers that differ by a
    // small fraction into one column.
    for (const PageWord &word : mapPage->words)
        if (word.text.size() > 1 && word.text.back() == '.' &&
            word.text.find_first_not_of("0123456789") == word.text.size() - 1)
            columns[std::lround(word.left)][word.top] = std::stoi(word.text);
    ASSERT_EQ(columns.size(), 3u);
    std::vector<int> numbers;
    // Starts at the largest value so that the first column replaces it. The assertion above
    // ensures there are columns, so the subtraction below cannot wrap round.
    std::size_t fewest = SIZE_MAX;
    std::size_t most = 0;
    // Both maps are sorted by position, so the numbers are gathered from the left column to the
    // right, each from the top down.
    for (const auto &[left, column] : columns) {
        fewest = std::min(fewest, column.size());
        most = std::max(most, column.size());
        for (const auto &[top, number] : column)
            numbers.push_back(number);
    }
    EXPECT_LE(most - fewest, 1u) << most << " and " << fewest << " in a column";
    EXPECT_GE(numbers.size(), 15u);
    // Columns of 1 to 7, 8 to 14 and 15 to 20 pass, their sizes differing by one. Numbers running
    // across the rows would give 1, 4, 7 and so on, then 2, and fail.
    EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
}

TEST(WorksheetProgramTest, aBadListNumberOrTargetIsToldAndNothingIsWritten)
{
    TemporaryFolder folder;
    writeBytes(folder.file("notatki.gd"), "to nie jest lista miast");
    writeBytes(folder.file("stary.pdf"), "stary plik");
    // A folder already bearing the target's name cannot be opened as a file for writing, even by
    // the superuser.
    std::filesystem::create_directory(folder.file("katalog.pdf"));
    const std::string list = SampleList.string();
    const std::string target = folder.file("nowy.pdf").string();
    struct Case
    {
        std::vector<std::string> arguments;
        // 1 when a file cannot be read or written or holds no towns, 2 when the command line
        // itself is wrong.
        int status;
        std::string error; // a part of standard error
    };
    const std::string missing = folder.file("brak.gd").string();
    const Case cases[] = {
        {{"--arkusz", missing, "-o", target}, 1, "brak.gd”: nie ma takiego pliku"},
        {{"--arkusz", folder.file("notatki.gd").string(), "-o", target},
         1,
         "notatki.gd” nie zawiera żadnego miasta"},
        {{"--arkusz", list, "--miast", "0", "-o", target},
         2,
         "liczba miast „0” jest nieprawidłowa"},
        {{"--arkusz", list, "--miast", "1001", "-o", target}, 2, "podaj liczbę od 1 do 1000"},
        {{"--arkusz", list, "--miast", "dwadzieścia", "-o", target}, 2, "„dwadzieścia”"},
        {{"--arkusz", list, "--miast", "5", "--ziarno", "-1", "-o", target}, 2, "ziarno „-1”"},
        {{"--arkusz", list, "--ziarno", "7", "-o", target}, 2, "„--ziarno” wymaga opcji „--miast”"},
        {{"--arkusz", list}, 2, "brak pliku docelowego"},
        {{"--arkusz", list, "-o"}, 2, "opcja „-o” wymaga wartości"},
        {{"--miast", "5", "-o", target}, 2, "tylko z „--arkusz”"},
        {{"--arkusz", list, "-o", folder.file("brak/nowy.pdf").string()}, 1, "nie można zapisać"},
        {{"--arkusz", list, "-o", folder.file("katalog.pdf").string()}, 1, "nie można zapisać"},
    };
    // The cases share one folder, and all but a few the same target, so whatever a run leaves
    // behind is caught at once or by the count after the loop.
    for (const Case &c : cases) {
        const ProgramEnd end = runGrodomat(c.arguments);
        EXPECT_TRUE(end.exited) << c.error;
        EXPECT_EQ(end.exitCode, c.status) << end.err;
        EXPECT_NE(end.err.find(c.error), std::string::npos) << end.err;
        // Searching backwards from position 0 can match only at the start, so the message must
        // begin with the program's name.
        EXPECT_EQ(end.err.rfind("grodomat: ", 0), 0u) << end.err;
        EXPECT_FALSE(std::filesystem::exists(target)) << c.error;
    }
    // The three entries made at the top and nothing more: no partly written file, and no "brak"
    // folder created for the target inside it.
    EXPECT_EQ(folder.entryCount(), 3u);
    EXPECT_TRUE(std::filesystem::is_empty(folder.file("katalog.pdf")));

    // A list that cannot be read leaves an older sheet of the same name as it was.
    const ProgramEnd end =
        runGrodomat({"--arkusz", missing, "-o", folder.file("stary.pdf").string()});
    EXPECT_EQ(end.exitCode, 1);
    // The old content must survive whole, so the target may not be emptied before the list has
    // been read.
    EXPECT_EQ(readBytes(folder.file("stary.pdf")), "stary plik");
}

} // namespace
