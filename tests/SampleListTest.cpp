// SPDX-License-Identifier: GPL-3.0-or-later
#include "CityCsv.h"
#include "CityFile.h"
#include "FileBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

using namespace grodomat;

namespace {

// Checks the sample city list in its three forms: the CSV, the binary city file and the Markdown
// sources. The fixture loads the first two, so that tests can compare bytes or query the table by
// city and feature number. Two line readers go through the sources: one collects the feature
// numbers under each town for comparison with the table, the other lists faults in the text. The
// second takes any stream, so the same code runs on small made-up texts and on the real file.
const std::filesystem::path SampleFolder = GRODOMAT_SAMPLE_LIST_FOLDER;

// Joins the names for failure messages; an empty list gives an empty string.
std::string listOf(const std::vector<std::string> &names)
{
    std::string text;
    for (const auto &name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

// Town and voivodeship to the numbers of the features a list or its sources tick.
using Ticks = std::map<std::pair<std::string, std::string>, std::set<int>>;

// Reads "## Town (voivodeship)" headings and the "- **n caption**" entries under them.
Ticks ticksInSources(const std::filesystem::path &path)
{
    // The first group is greedy, so the last bracketed part is the voivodeship: "## A (B) (C)"
    // gives "A (B)" and "C".
    const std::regex town(R"(^## (.+) \((.+)\)$)");
    const std::regex feature(R"(^- \*\*(\d+) (.+)\*\*:)");
    Ticks ticks;
    // The town whose entries are being read, or end() when there is none. Inserting into a
    // std::map keeps its iterators valid, end() included.
    Ticks::iterator current = ticks.end();
    // A file that does not open yields no lines and so an empty map, which the caller sees as
    // towns without sources.
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::smatch match;
        if (std::regex_match(line, match, town)) {
            // For a repeated heading emplace returns the entry already there, so the features of
            // both sections land in one set.
            current = ticks.emplace(std::make_pair(match[1].str(), match[2].str()), std::set<int>())
                          .first;
        } else if (line.starts_with("## ")) {
            // Any other second-level heading closes the town; entries below it must not be added
            // to the town above.
            current = ticks.end();
        } else if (std::regex_search(line, match, feature) && current != ticks.end()) {
            const int number = std::stoi(match[1].str());
            // Features count from 1 and captions from 0, so feature 1 is compared with caption 0.
            // A wrong caption is reported, but its number still counts as a source.
            EXPECT_EQ(match[2].str(), FeatureCaptions.at(std::size_t(number - 1))) << line;
            current->second.insert(number);
        }
    }
    return ticks;
}

// Words of English that no Polish sentence uses; a line of the sources holding one
// was left untranslated. Words that are Polish too ("a", "to", "by", "was", "no", "on",
// "but", "plus", "cement") and words in the English names of firms ("Paper", "Glass",
// "Industrial", "Shipbuilding") stay out.
const std::set<std::string> EnglishWords = {
    "the",      "and",          "of",        "since",   "is",         "are",      "were",
    "with",     "from",         "for",       "which",   "its",        "has",      "have",
    "been",     "in",           "into",      "at",      "plant",      "plants",   "mine",
    "mines",    "opened",       "closed",    "built",   "makes",      "produces", "producing",
    "named",    "listed",       "largest",   "only",    "about",      "town",     "works",
    "near",     "still",        "now",       "ended",   "coal",       "oil",      "salt",
    "power",    "sugar",        "gas",       "fired",   "factory",    "new",      "unit",
    "service",  "commissioned", "completed", "source",  "refinery",   "refining", "crude",
    "small",    "large",        "longer",    "village", "commune",    "maker",    "former",
    "smelter",  "shut",         "line",      "engines", "appliances", "domestic", "staff",
    "licence",  "valid",        "working",   "limited", "scale",      "lignite",  "mining",
    "ending",   "stopped",      "aviation",  "cluster", "page",       "found",    "there",
    "left",     "out",          "not",       "their",   "ticked",     "basin",    "worked",
    "knitwear", "glassworks",   "kiln",      "closure", "used",       "oils",     "local",
    "natural",  "pumped",       "storage",   "sulphur", "investment", "low",      "emission",
    "drug",     "generic",      "note",      "feature", "features",   "numbers",
};

// The first English word of the line, or an empty string; letters of a word are
// ASCII letters and the bytes of UTF-8 sequences, so Polish letters join words.
std::string englishWordIn(const std::string &line)
{
    std::string word;
    // Runs one step past the end, where a space stands in for the missing character, so that a
    // word ending the line is looked up too.
    for (std::size_t i = 0; i <= line.size(); ++i) {
        // std::isalpha and std::tolower are undefined for negative values other than EOF, which a
        // plain char of a UTF-8 sequence can be.
        const unsigned char c = i < line.size() ? static_cast<unsigned char>(line[i]) : ' ';
        if (std::isalpha(c) || c >= 0x80) {
            word += char(std::tolower(c));
        } else {
            // Digits and punctuation end a word: "LW Bogdanka, opened 1975" is looked up as "lw",
            // "bogdanka" and "opened", and the last is returned. Between two separators the word
            // is empty, which is not in the set.
            if (EnglishWords.contains(word))
                return word;
            word.clear();
        }
    }
    return {};
}

// What keeps the sources from being read by a pupil: a feature without a page
// behind it, a town without its one "_Opis: …_" line, a line left in English.
std::vector<std::string> faultsInSources(std::istream &in)
{
    // These patterns match those in ticksInSources; change them together, or the two readers will
    // disagree on what a town or a feature is.
    const std::regex town(R"(^## (.+) \((.+)\)$)");
    const std::regex feature(R"(^- \*\*(\d+) (.+)\*\*:)");
    std::vector<std::string> faults;
    std::string currentTown;
    // Empty while no feature is open; pages counts only for the feature named here.
    std::string currentFeature;
    int descriptions = 0;
    int pages = 0;
    // Judges the open feature and closes it. Clearing the name makes a second call harmless, so
    // endTown can call it without checking.
    const auto endFeature = [&] {
        if (!currentFeature.empty() && pages == 0)
            faults.push_back(currentTown + ": " + currentFeature + " has no source page");
        currentFeature.clear();
    };
    // The feature is closed first because its fault message needs currentTown, which is cleared
    // below.
    const auto endTown = [&] {
        endFeature();
        if (!currentTown.empty() && descriptions != 1)
            faults.push_back(currentTown + ": " + std::to_string(descriptions) +
                             " description lines");
        currentTown.clear();
    };
    std::string line;
    while (std::getline(in, line)) {
        std::smatch match;
        // Links are taken out before the language check, since an address such as
        // ".../the-mine-since-1975" would count as English. A link with no feature open adds
        // nothing.
        if (line.starts_with("  - http")) {
            pages += currentFeature.empty() ? 0 : 1;
            continue;
        }
        // Comes before the town checks, so header lines above the first town are covered as well.
        // A line gives at most one such fault and is still parsed below.
        if (const auto word = englishWordIn(line); !word.empty())
            faults.push_back("English \"" + word + "\": " + line);
        if (std::regex_match(line, match, town)) {
            // Must run before the name and the count are replaced, or the old town's faults would
            // carry the new town's name.
            endTown();
            currentTown = match[1].str();
            descriptions = 0;
        } else if (line.starts_with("## ")) {
            // Leaves currentTown empty, so descriptions and features are passed over until the
            // next town heading.
            endTown();
        } else if (currentTown.empty()) {
            continue;
        } else if (line.starts_with("_Opis: ") && line.ends_with("_")) {
            ++descriptions;
        } else if (std::regex_search(line, match, feature)) {
            // A new entry is what ends the previous one, so that one is judged before its name and
            // page count are overwritten.
            endFeature();
            currentFeature = match[1].str() + " " + match[2].str();
            pages = 0;
        }
    }
    // No heading follows the last town, so without this call its missing pages or description
    // would go unreported.
    endTown();
    return faults;
}

// GoogleTest builds a new fixture for each test, so every test starts from freshly read files and
// cannot disturb another's table.
class SampleList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        csvText = readBytes(SampleFolder / "miasta.csv");
        cityFile = readBytes(SampleFolder / "miasta.gd");
        LoadCityFile(table, SampleFolder / "miasta.gd");
    }

    std::string csvText;
    std::string cityFile;
    CityTable table;
};

} // namespace

TEST_F(SampleList, TheCityFileIsWhatTheConverterMakesOfTheCsv)
{
    const auto imported = parseCityCsv(csvText);
    // The streamed operand is evaluated only when the check fails, so front() is never called on
    // an empty list.
    ASSERT_TRUE(imported.errors.empty()) << imported.errors.listed.front().what();
    EXPECT_TRUE(imported.warnings.empty()) << imported.warnings.listed.front().what();
    const auto converted = serializeCityRecords(imported.records);
    if (converted != cityFile) {
        // Both ends are passed because the lengths may differ; the search then stops at the end of
        // the shorter one.
        const auto firstDifference =
            std::mismatch(converted.begin(), converted.end(), cityFile.begin(), cityFile.end());
        // The byte offset becomes a city number counted from 1: offsets 0 to CityRecordSize - 1
        // give city 1, and CityRecordSize gives city 2.
        FAIL() << "data/miasta.gd differs from data/miasta.csv from city "
               << (firstDifference.first - converted.begin()) / CityRecordSize + 1
               << " on; run scripts/update-sample-list.sh";
    }
}

TEST_F(SampleList, LoadsWithEveryVoivodeshipOneOfTheSixteenAndNoNameTwice)
{
    // With no cities the loop below would check nothing and the test would pass.
    ASSERT_GT(table.CityCount(), 0);
    std::set<std::string> names;
    for (int n = 1; n <= table.CityCount(); ++n) {
        const auto name = table.cityName(n);
        EXPECT_FALSE(name.empty()) << "city " << n;
        // insert reports false for a name already present. The name alone must be unique, even
        // across voivodeships.
        EXPECT_TRUE(names.insert(name).second) << name << " comes twice";
        EXPECT_NE(std::find(Voivodeships.begin(), Voivodeships.end(), table.cityVoivodeship(n)),
                  Voivodeships.end())
            << name << ": " << table.cityVoivodeship(n);
    }
}

TEST_F(SampleList, EveryFeatureIsFoundInAtLeastTwoTowns)
{
    for (int f = 1; f <= FeatureCount; ++f) {
        std::vector<std::string> towns;
        for (int n = 1; n <= table.CityCount(); ++n) {
            if (table.cityFeature(n, f))
                towns.push_back(table.cityName(n));
        }
        // On failure the message names the feature and the town that has it, if there is one.
        EXPECT_GE(towns.size(), 2u) << FeatureCaptions[std::size_t(f - 1)] << ": " << listOf(towns);
    }
}

TEST_F(SampleList, EveryTickHasASourceAndEverySourceATick)
{
    Ticks ticks;
    for (int n = 1; n <= table.CityCount(); ++n) {
        // operator[] creates the entry even for a city without features, so such a city still
        // needs its heading in the sources.
        auto &features = ticks[{table.cityName(n), table.cityVoivodeship(n)}];
        for (int f = 1; f <= FeatureCount; ++f) {
            if (table.cityFeature(n, f))
                features.insert(f);
        }
    }
    const auto sources = ticksInSources(SampleFolder / "miasta-zrodla.md");
    for (const auto &[town, features] : ticks) {
        const auto source = sources.find(town);
        if (source == sources.end())
            ADD_FAILURE() << town.first << " (" << town.second << ") has no sources";
        else
            EXPECT_EQ(source->second, features) << town.first;
    }
    // The loop above follows the list only; this one catches towns that appear solely in the
    // sources.
    for (const auto &[town, features] : sources)
        EXPECT_TRUE(ticks.contains(town)) << town.first << " has sources but is not in the list";
}

TEST(SampleListSources, FaultsAPupilWouldMeet)
{
    // Stands before any town, so its "1 węgiel kamienny" opens no feature, but its words still
    // pass the language check.
    const std::string heading = "# Źródła\n\nNumery cech: 1 węgiel kamienny.\n\n";
    const std::string opis = "_Opis: Bogdanka leży w województwie lubelskim. Jest tu kopalnia._\n";
    // The address holds several words from EnglishWords, so each case using it also shows that
    // links are skipped.
    const std::string page = "  - https://example.org/the-mine-since-1975-and-of\n";
    struct Case
    {
        const char *what;
        std::string text;
        // Listed in the order they are found: an English line at once, a wrong description count
        // only when its town ends.
        std::vector<std::string> faults;
    };
    const std::vector<Case> cases = {
        {"Polish town with its page",
         heading + "## Łęczna (lubelskie)\n" + opis +
             "- **1 węgiel kamienny**: Kopalnia działa od 1975 roku.\n" + page,
         {}},
        {"Polish words and English names of firms pass",
         heading + "## Kostrzyn nad Odrą (lubuskie)\n" + opis +
             "- **23 przemysł celulozowo-papierniczy**: Arctic Paper i Krosno Glass to firmy, a "
             "nie było by was, no i Bridgestone/Firestone Industrial Products, Remontowa "
             "Shipbuilding, International Paper; on miał but, plus cement.\n" +
             page,
         {}},
        {"last feature without a page",
         heading + "## Łęczna (lubelskie)\n" + opis + "- **1 węgiel kamienny**: Kopalnia.\n" +
             page + "- **10 elektrownia cieplna**: Elektrownia.\n",
         {"Łęczna: 10 elektrownia cieplna has no source page"}},
        {"feature without a page before the next town",
         heading + "## Łęczna (lubelskie)\n" + opis + "- **1 węgiel kamienny**: Kopalnia.\n" +
             "## Lublin (lubelskie)\n" + opis + "- **10 elektrownia cieplna**: Elektrownia.\n" +
             page,
         {"Łęczna: 1 węgiel kamienny has no source page"}},
        {"town without a description",
         heading + "## Łęczna (lubelskie)\n- **1 węgiel kamienny**: Kopalnia.\n" + page,
         {"Łęczna: 0 description lines"}},
        {"town with two descriptions",
         heading + "## Łęczna (lubelskie)\n" + opis + opis +
             "- **1 węgiel kamienny**: Kopalnia.\n" + page,
         {"Łęczna: 2 description lines"}},
        {"English note left in place of the description",
         heading + "## Łęczna (lubelskie)\n_Note: the Bogdanka mine lies near Łęczna_\n" +
             "- **1 węgiel kamienny**: Kopalnia.\n" + page,
         {"English \"note\": _Note: the Bogdanka mine lies near Łęczna_",
          "Łęczna: 0 description lines"}},
        {"English note of names only",
         heading + "## Kielce (świętokrzyskie)\n_Note: PGE CHP_\n" +
             "- **10 elektrownia cieplna**: Elektrociepłownia.\n" + page,
         {"English \"note\": _Note: PGE CHP_", "Kielce: 0 description lines"}},
        {"English paraphrase of a feature",
         heading + "## Łęczna (lubelskie)\n" + opis +
             "- **1 węgiel kamienny**: LW Bogdanka, opened 1975, ~9 Mt a year.\n" + page,
         {"English \"opened\": - **1 węgiel kamienny**: LW Bogdanka, opened 1975, ~9 Mt a year."}},
        {"English line of the header",
         "# Sources\n\nEvery ticked feature lists its pages.\n\n## Łęczna (lubelskie)\n" + opis +
             "- **1 węgiel kamienny**: Kopalnia.\n" + page,
         {"English \"ticked\": Every ticked feature lists its pages."}},
    };
    for (const auto &testCase : cases) {
        std::istringstream in(testCase.text);
        // Vectors are compared whole, so an extra, missing or reordered fault fails the case.
        EXPECT_EQ(faultsInSources(in), testCase.faults) << testCase.what;
    }
}

TEST(SampleListSources, EveryFeatureHasAPageEveryTownItsDescriptionAndNoLineIsEnglish)
{
    std::ifstream in(SampleFolder / "miasta-zrodla.md");
    // An unopened stream would yield no lines and no faults, and the test would pass without
    // reading anything.
    ASSERT_TRUE(in) << "miasta-zrodla.md";
    const auto faults = faultsInSources(in);
    EXPECT_TRUE(faults.empty()) << listOf(faults);
}
