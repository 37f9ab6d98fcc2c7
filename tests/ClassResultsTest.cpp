// SPDX-License-Identifier: GPL-3.0-or-later
// grodomat-csv wyniki: pupils' exports, as "Postępy" writes them, merged into
// the class's table, and every broken input refused with its place.
#include "ClassResults.h"
#include "ClassResultsFile.h"
#include "CsvFormulaGuard.h"
#include "CsvText.h"
#include "CsvTool.h"
#include "CsvToolRun.h"
#include "FileBytes.h"
#include "RecordCsv.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>

using namespace grodomat;
using namespace grodomat::record;

namespace {

// Fills one AnswerEntry from the parts a test cares about. Leaving out the last two lists means
// that no feature was missed or wrongly ticked. The arguments are not checked against each other,
// so the caller has to keep `correct` in step with the voivodeships and the lists.
AnswerEntry answer(AnswerKind kind, const std::string &city, const std::string &voivodeship,
                   const std::string &answered, bool correct, std::vector<int> missed = {},
                   std::vector<int> wrong = {})
{
    // The clock outlives the call and moves on by 60 before it is used, so no two entries share a
    // time and later entries in Class carry later times.
    static std::int64_t clock = 1765756800;
    AnswerEntry made;
    made.when = {clock += 60, 60};
    made.list = "miasta.gd";
    made.kind = kind;
    made.city = city;
    made.voivodeship = voivodeship;
    made.answeredVoivodeship = answered;
    made.correct = correct;
    made.missedFeatures = std::move(missed);
    made.wrongFeatures = std::move(wrong);
    return made;
}

// An answer of this kind has no city and no voivodeship, only the feature asked about. That is why
// the totals by town must leave it out, while the pupil's own total still counts it. A wrong one
// gets a missed town, so that the entry shows what was wrong with it.
AnswerEntry markedTowns(int feature, bool correct)
{
    auto made = answer(AnswerKind::MarkTowns, "", "", "", correct);
    made.askedFeature = feature;
    if (!correct)
        made.missedTowns = {"Rybnik"};
    return made;
}

struct PupilFixture
{
    std::string file;
    std::string name;     // as the export carries it; empty for none
    // Equals `name` when there is one. Otherwise it is the file's name without its extension, as
    // "cezary.csv" gives "cezary".
    std::string expected; // as the table names the pupil
    std::vector<AnswerEntry> answers;
};

// Three pupils: two named (one with a name a spreadsheet would run), one
// named by the file alone; a town of the same name in two voivodeships, a
// town confused with two others, answers of every kind.
const std::vector<PupilFixture> Class = {
    {"ala.csv",
     "Ala Nowak",
     "Ala Nowak",
     {answer(AnswerKind::Lesson, "Opole", "opolskie", "śląskie", false, {5}),
      answer(AnswerKind::Lesson, "Rybnik", "śląskie", "śląskie", true),
      answer(AnswerKind::PlaceTown, "Opole", "opolskie", "śląskie", false), markedTowns(1, true)}},
    {"bartek.csv",
     "=Bartek",
     "=Bartek",
     {answer(AnswerKind::Review, "Opole", "opolskie", "dolnośląskie", false, {}, {3, 5}),
      answer(AnswerKind::Lesson, "Rybnik", "śląskie", "śląskie", false, {1}),
      answer(AnswerKind::Lesson, "Opole", "opolskie", "dolnośląskie", false, {1, 26}),
      markedTowns(2, false)}},
    {"cezary.csv",
     "",
     "cezary",
     {answer(AnswerKind::Lesson, "Rybnik", "mazowieckie", "mazowieckie", true),
      answer(AnswerKind::Lesson, "Opole", "opolskie", "opolskie", true, {}, {26}),
      answer(AnswerKind::PlaceTown, "Opole", "opolskie", "śląskie", false)}},
};

// The table read back: rows by their kind, then by their name (and voivodeship).
using Cells = std::vector<std::string>;
struct Table
{
    Cells header;
    // Keyed by town and voivodeship together, because Class has a Rybnik in śląskie and another in
    // mazowieckie, and these must stay two rows.
    std::map<std::pair<std::string, std::string>, Cells> towns;
    // Features and pupils stay in the order of the file, since the test compares them by position
    // with FeatureCaptions and Class.
    std::vector<Cells> features;
    std::vector<Cells> pupils;
};

// Takes the whole file as bytes, demands the byte-order mark and sorts the rows by their first
// cell. The first row becomes the header whatever it holds, and a later row of an unknown kind
// fails the test instead of being passed over.
Table readTable(const std::string &bytes)
{
    EXPECT_TRUE(bytes.starts_with(csv::ByteOrderMark));
    csv::RowReader reader(csv::withoutByteOrderMark(bytes), 1 << 20);
    csv::Row row;
    Table table;
    while (reader.next(row)) {
        Cells cells;
        // A name the merge guarded against being run as a formula is turned back here, so the
        // tests can compare with plain "=Bartek".
        for (const auto &field : row)
            cells.emplace_back(csv::textOfTextField(field.text));
        if (table.header.empty())
            table.header = cells;
        else if (cells[0] == "miasto")
            table.towns[{cells[1], cells[2]}] = cells;
        else if (cells[0] == "cecha")
            table.features.push_back(cells);
        else if (cells[0] == "uczeń")
            table.pupils.push_back(cells);
        else
            ADD_FAILURE() << "a row of no kind: " << cells[0];
    }
    return table;
}

// The expected share, worked out here rather than with shareText, so that the table is not checked
// against its own rounding. Adding 0.5 before cutting to an int rounds a half up: 1 of 6 gives
// 16.67 + 0.5 = 17.17, so "17%". `answers` must not be 0.
std::string percent(int right, int answers)
{
    return std::to_string(int(100.0 * right / answers + 0.5)) + "%";
}

class ClassResultsTest : public ::testing::Test
{
protected:
    std::string path(const std::string &name) const { return folder.file(name).string(); }

    // Writes an export for each pupil of Class and returns the command line so far: "wyniki" and
    // the paths in Class's order. The caller still has to add "-o" and the target. The order
    // matters, as the pupils' rows are later compared with Class by index.
    std::vector<std::string> writeClass()
    {
        std::vector<std::string> arguments = {"wyniki"};
        for (const auto &pupil : Class) {
            writeBytes(path(pupil.file), formatRecordCsv(pupil.answers, pupil.name));
            arguments.push_back(path(pupil.file));
        }
        return arguments;
    }

    // GoogleTest makes a new fixture object for each test, so the tests do not see one another's
    // files.
    TemporaryFolder folder;
};

} // namespace

// Runs the whole command on the three exports, then counts the same totals straight from Class and
// compares them cell by cell. Changing an answer in Class therefore moves the expected numbers
// along with it, except for the one check that names Opole.
TEST_F(ClassResultsTest, EveryTotalIsTheSumOfThePupilsAnswers)
{
    auto arguments = writeClass();
    arguments.insert(arguments.end(), {"-o", path("klasa.csv")});
    const auto result = runCsvToolWith(arguments);
    ASSERT_EQ(result.status, CsvToolStatus::Success) << result.err;
    EXPECT_EQ(result.out, "Zapisano wyniki 3 uczniów w pliku „" + path("klasa.csv") + "”.\n");
    const auto table = readTable(readBytes(path("klasa.csv")));
    EXPECT_EQ(table.header, Cells(ClassResultsHeader.begin(), ClassResultsHeader.end()));

    struct TownSums
    {
        int answers = 0;
        int right = 0;
        // Counts of the wrongly chosen voivodeships by name. The map keeps them sorted, which
        // settles how a tie would fall below.
        std::map<std::string, int> wrong;
    };
    std::map<std::pair<std::string, std::string>, TownSums> towns;
    int featureAnswers = 0;
    std::array<int, FeatureCount> missed{};
    std::array<int, FeatureCount> ticked{};
    for (const auto &pupil : Class) {
        for (const auto &entry : pupil.answers) {
            // These answers have no town and tick no features of one, so they belong to neither
            // the towns' nor the features' totals.
            if (entry.kind == AnswerKind::MarkTowns)
                continue;
            auto &town = towns[{entry.city, entry.voivodeship}];
            ++town.answers;
            town.right += entry.correct;
            // Compares the voivodeships instead of using `correct`, because an answer can be wrong
            // for its features alone. Bartek's first Rybnik has the right voivodeship and a missed
            // feature: it lowers the share of right answers but adds no confusion.
            if (entry.answeredVoivodeship != entry.voivodeship)
                ++town.wrong[entry.answeredVoivodeship];
            // Placing a town counts in the town's row but not among the answers about features. Of
            // the eleven entries in Class, two mark towns and two place them, which leaves 7 in
            // the feature rows.
            if (entry.kind == AnswerKind::PlaceTown)
                continue;
            ++featureAnswers;
            // Features are numbered from 1 and the arrays from 0, so feature 26 lands at index 25.
            // A number below 1 or above FeatureCount in Class would write outside the array.
            for (const int feature : entry.missedFeatures)
                ++missed[std::size_t(feature - 1)];
            for (const int feature : entry.wrongFeatures)
                ++ticked[std::size_t(feature - 1)];
        }
    }

    // Three towns are expected: Opole and the two called Rybnik. The sizes are compared first,
    // because the loop below looks up only the expected towns and would not notice an extra one.
    ASSERT_EQ(table.towns.size(), towns.size());
    for (const auto &[town, sums] : towns) {
        SCOPED_TRACE(town.first + " " + town.second);
        ASSERT_TRUE(table.towns.contains(town));
        const auto &cells = table.towns.at(town);
        EXPECT_EQ(cells[3], std::to_string(sums.answers));
        EXPECT_EQ(cells[4], std::to_string(sums.right));
        EXPECT_EQ(cells[5], percent(sums.right, sums.answers));
        // Finds the voivodeship chosen wrongly most often. Only a greater count replaces the one
        // held, so a tie would stay with the first in the map's order. For Opole, dolnośląskie
        // comes first with 2, then śląskie with 3 takes its place.
        std::string mostWrong;
        for (const auto &[voivodeship, count] : sums.wrong)
            if (mostWrong.empty() || count > sums.wrong.at(mostWrong))
                mostWrong = voivodeship;
        EXPECT_EQ(cells[6], mostWrong);
        // A town never put in a wrong voivodeship has both cells empty, not a count of "0". Rybnik
        // in śląskie is such a town, though one of its two answers is wrong.
        EXPECT_EQ(cells[7], mostWrong.empty() ? "" : std::to_string(sums.wrong.at(mostWrong)));
    }
    // Opole was confused with two voivodeships; the table names the one chosen more often.
    EXPECT_EQ(table.towns.at({"Opole", "opolskie"})[6], "śląskie");

    // The table has a row for each feature, in the order of the captions, even for one nobody
    // missed or ticked. All of them carry the same number of answers.
    ASSERT_EQ(table.features.size(), std::size_t(FeatureCount));
    for (std::size_t i = 0; i < table.features.size(); ++i) {
        const auto &cells = table.features[i];
        EXPECT_EQ(cells[1], FeatureCaptions[i]);
        EXPECT_EQ(cells[3], std::to_string(featureAnswers));
        EXPECT_EQ(cells[8], std::to_string(missed[i])) << cells[1];
        EXPECT_EQ(cells[9], std::to_string(ticked[i])) << cells[1];
    }

    ASSERT_EQ(table.pupils.size(), Class.size());
    for (std::size_t i = 0; i < Class.size(); ++i) {
        // Here answers of every kind count, marking towns included. Ala has 2 right of 4, so
        // "50%"; cezary has 2 of 3, so "67%".
        int right = 0;
        for (const auto &entry : Class[i].answers)
            right += entry.correct;
        const auto &cells = table.pupils[i];
        EXPECT_EQ(cells[1], Class[i].expected);
        EXPECT_EQ(cells[3], std::to_string(Class[i].answers.size()));
        EXPECT_EQ(cells[4], std::to_string(right));
        EXPECT_EQ(cells[5], percent(right, int(Class[i].answers.size())));
    }
}

// A teacher looks a town up by the Polish alphabet: "Łódź" after "Lublin",
// not after "Żory" as the bytes of its name would have it.
TEST(ClassResultsOrderTest, TownsAreInThePolishAlphabetsOrder)
{
    // Sets only the town and its voivodeship, the two things the order depends on.
    const auto about = [](const std::string &city, const std::string &voivodeship) {
        PupilAnswer made;
        made.city = city;
        made.voivodeship = voivodeship;
        return made;
    };
    // Given out of order on purpose, with Środa in two voivodeships to show that towns of the same
    // name are then ordered by voivodeship. In UTF-8 the letters Ł, Ś and Ż begin with a byte
    // above all of ASCII, so sorting by bytes would put Łódź, Środa and Świdnica after Zamość.
    const std::vector<PupilAnswer> answers = {
        about("Żory", "śląskie"),          about("Łódź", "łódzkie"),
        about("Zamość", "lubelskie"),      about("Środa", "wielkopolskie"),
        about("Lublin", "lubelskie"),      about("Środa", "dolnośląskie"),
        about("Świdnica", "dolnośląskie"), about("Sopot", "pomorskie"),
    };
    ClassResults results;
    results.addPupil("Ala", answers);
    std::vector<std::string> towns;
    std::istringstream lines(results.csv());
    // "miasto;" takes 7 bytes, so the name starts at 7. The inner find gives the separator after
    // the name, the outer one the separator after the voivodeship, and what lies between is kept.
    // In "miasto;Opole;opolskie;" these are 12 and 21, so 14 bytes are taken: "Opole;opolskie".
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with("miasto;"))
            towns.push_back(line.substr(7, line.find(';', line.find(';', 7) + 1) - 7));
    EXPECT_EQ(towns, (std::vector<std::string>{
                         "Lublin;lubelskie", "Łódź;łódzkie", "Sopot;pomorskie",
                         "Środa;dolnośląskie", "Środa;wielkopolskie", "Świdnica;dolnośląskie",
                         "Zamość;lubelskie", "Żory;śląskie"}));
}

TEST(ClassResultsShareTest, RoundsAHalfUpAndLeavesNoAnswersEmpty)
{
    EXPECT_EQ(shareText(1, 3), "33%");
    EXPECT_EQ(shareText(2, 3), "67%");
    EXPECT_EQ(shareText(1, 8), "13%"); // 12.5
    EXPECT_EQ(shareText(3, 3), "100%");
    // Without answers there is no share to give, and "0%" would read as if all of them had been
    // wrong.
    EXPECT_EQ(shareText(0, 0), "");
}

namespace {

// The 14 columns that an export has without a pupil's name. The cases below add ";Uczeń"
// themselves, which makes it column 15.
const std::string Header =
    "Data;Lista;Miasto;Województwo;Odpowiedź;Wynik;Pominięte cechy;Błędnie zaznaczone cechy;"
    "Rodzaj;Następna powtórka;Odległość (km);Szukana cecha;Pominięte miasta;"
    "Błędnie zaznaczone miasta";
// A row that fits Header, with 14 cells. The cases swap one cell by finding its text and replacing
// that many bytes, not letters: "źle" takes 4 bytes and "miedź" 6, because ź takes two in UTF-8.
const std::string Row = "2025-12-15 01:00;miasta.gd;Opole;opolskie;śląskie;źle;miedź;;test;"
                        "2025-12-15;;;;";

struct BrokenExport
{
    // Becomes part of the test's name, so it must be unique in the list and hold only letters,
    // digits and underscores.
    const char *name;
    std::string bytes;
    std::string message; // after "błąd w pliku „…”, "
};

class BrokenExportTest : public ::testing::TestWithParam<BrokenExport>
{
protected:
    TemporaryFolder folder;
};

} // namespace

// Gives the command a good export and then a broken one, with a target that already exists. The
// error has to name the broken file and the place in it, leave the good file out and say that the
// target was not touched.
TEST_P(BrokenExportTest, IsToldWithItsPlaceAndNothingIsWritten)
{
    const auto good = folder.file("ala.csv").string();
    const auto broken = folder.file("zly.csv").string();
    const auto target = folder.file("klasa.csv").string();
    writeBytes(good, formatRecordCsv(Class[0].answers, Class[0].name));
    writeBytes(broken, GetParam().bytes);
    // Earlier results stand in the target, so the test would notice if it were emptied or
    // overwritten before the inputs had been checked.
    writeBytes(target, "poprzednie wyniki");

    const auto result = runCsvToolWith({"wyniki", good, broken, "-o", target});
    EXPECT_EQ(result.status, CsvToolStatus::Failure);
    EXPECT_TRUE(
        contains(result.err, "grodomat-csv: błąd w pliku „" + broken + "”, " + GetParam().message))
        << result.err;
    EXPECT_FALSE(contains(result.err, good)) << result.err;
    EXPECT_TRUE(contains(result.err, "pliku „" + target + "” nie utworzono ani nie zmieniono"));
    EXPECT_EQ(readBytes(target), "poprzednie wyniki");
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, BrokenExportTest,
    ::testing::Values(
        BrokenExport{"Empty", "", "wiersz 1, kolumna 1: brak wiersza nagłówka"},
        BrokenExport{"WrongCaption", "Data;Lista;Miasto;Województwo;Odpowiedź;Werdykt\n",
                     "wiersz 1, kolumna 6: w nagłówku powinno być „Wynik”, a jest „Werdykt”"},
        BrokenExport{"OlderExportWithoutTheExercises",
                     "Data;Lista;Miasto;Województwo;Odpowiedź;Wynik;Pominięte cechy;"
                     "Błędnie zaznaczone cechy;Rodzaj;Następna powtórka\n",
                     "wiersz 1, kolumna 11: w nagłówku brakuje kolumny „Odległość (km)”"},
        BrokenExport{"ExtraColumn", Header + ";Uczeń;Klasa\n",
                     "wiersz 1, kolumna 16: w nagłówku jest nadmiarowa kolumna „Klasa”"},
        BrokenExport{"UnknownVerdict",
                     Header + "\n" + Row + "\n" +
                         std::string(Row).replace(Row.find("źle"), 4, "tak") + "\n",
                     "wiersz 3, kolumna 6: wynik ma być „dobrze” albo „źle”, a jest „tak”"},
        BrokenExport{"UnknownKind",
                     Header + "\n" + std::string(Row).replace(Row.find("test"), 4, "quiz") + "\n",
                     "wiersz 2, kolumna 9: rodzaj ma być"},
        BrokenExport{"UnknownFeature",
                     Header + "\n" +
                         std::string(Row).replace(Row.find("miedź"), 6, "miedź, złoto") + "\n",
                     "wiersz 2, kolumna 7: nieznana cecha „złoto”"},
        BrokenExport{"ShortRow", Header + "\n" + Row + "\nOpole;opolskie\n",
                     "wiersz 3, kolumna 3: wiersz ma 2 kolumny, a nagłówek 14"},
        BrokenExport{"TwoPupils", Header + ";Uczeń\n" + Row + ";Ola\n" + Row + ";Ela\n",
                     "wiersz 3, kolumna 15: uczeń „Ela” w eksporcie ucznia „Ola”"},
        BrokenExport{"QuoteLeftOpen", Header + "\n" + Row + ";\"Ola\n", "wiersz 2, kolumna 15"}),
    [](const auto &info) { return std::string(info.param.name); });

// One run has to tell about all the files and not stop at the first. The four errors are one for
// the header of a.csv, one for the missing file and two for the rows of b.csv.
TEST_F(ClassResultsTest, EveryBrokenFileIsToldAndAMissingOneByName)
{
    // Twelve columns are missing here, yet this counts as a single error, told at the first of
    // them.
    writeBytes(path("a.csv"), "Data;Lista\n");
    writeBytes(path("b.csv"), Header + "\n" + std::string(Row).replace(Row.find("test"), 4, "x") +
                                  "\n" + std::string(Row).replace(Row.find("miedź"), 6, "złoto") +
                                  "\n");
    const auto result = runCsvToolWith(
        {"wyniki", path("a.csv"), path("brak.csv"), path("b.csv"), "-o", path("klasa.csv")});
    EXPECT_EQ(result.status, CsvToolStatus::Failure);
    for (const std::string &message :
         {"błąd w pliku „" + path("a.csv") + "”, wiersz 1, kolumna 3",
          "nie można odczytać pliku „" + path("brak.csv") + "”: nie ma takiego pliku",
          "błąd w pliku „" + path("b.csv") + "”, wiersz 2, kolumna 9",
          "błąd w pliku „" + path("b.csv") + "”, wiersz 3, kolumna 7",
          std::string("znaleziono 4 błędy")})
        EXPECT_TRUE(contains(result.err, message)) << message << "\n" << result.err;
    EXPECT_FALSE(std::filesystem::exists(path("klasa.csv")));
}

// The pupil's name decides, not the file's. ala-2.csv holds other answers but the same name, so it
// is refused at the cell with that name. ola.csv carries no name and is known by its file name;
// given twice, it is refused as well, with no cell to point to.
TEST_F(ClassResultsTest, ThePupilInTwoFilesIsRefusedAsCountedTwice)
{
    writeBytes(path("ala.csv"), formatRecordCsv(Class[0].answers, "Ala Nowak"));
    writeBytes(path("ala-2.csv"), formatRecordCsv(Class[1].answers, "Ala Nowak"));
    writeBytes(path("ola.csv"), formatRecordCsv(Class[2].answers));
    const auto result =
        runCsvToolWith({"wyniki", path("ala.csv"), path("ola.csv"), path("ala-2.csv"),
                        path("ola.csv"), "-o", path("klasa.csv")});
    EXPECT_EQ(result.status, CsvToolStatus::Failure);
    EXPECT_TRUE(contains(result.err, "błąd w pliku „" + path("ala-2.csv") +
                                         "”, wiersz 2, kolumna 15: uczeń „Ala Nowak” jest już "
                                         "w pliku „" +
                                         path("ala.csv") + "”"))
        << result.err;
    EXPECT_TRUE(contains(result.err, "uczeń „ola” jest już w pliku „" + path("ola.csv") + "”"))
        << result.err;
    EXPECT_FALSE(std::filesystem::exists(path("klasa.csv")));
}

TEST_F(ClassResultsTest, TheCommandNeedsExportsAndOneTarget)
{
    // In turn: nothing after the command, no "-o", no export, "-o" without a file and "-o" twice.
    // The status must be WrongUsage and not Failure, so the arguments are judged before any file
    // is read, and these names need not exist.
    for (const std::vector<std::string> &arguments :
         {std::vector<std::string>{"wyniki"},
          {"wyniki", "a.csv"},
          {"wyniki", "-o", "k.csv"},
          {"wyniki", "a.csv", "-o"},
          {"wyniki", "a.csv", "-o", "k.csv", "-o", "l.csv"}}) {
        const auto result = runCsvToolWith(arguments);
        EXPECT_EQ(result.status, CsvToolStatus::WrongUsage) << arguments.size();
        EXPECT_TRUE(contains(result.err, "grodomat-csv wyniki A.csv B.csv -o KLASA.csv"));
    }
    // Asked for, the help goes to the ordinary output; after a wrong call the usage goes to the
    // error output.
    const auto help = runCsvToolWith({"--help"});
    EXPECT_TRUE(contains(help.out, "grodomat-csv wyniki A.csv B.csv … -o KLASA.csv"));
}

namespace {

// The class's table as the merge writes it, from the three pupils' exports.
std::string classTable()
{
    ClassResults results;
    for (const auto &pupil : Class) {
        const auto read = readPupilExport(formatRecordCsv(pupil.answers, pupil.name));
        results.addPupil(pupil.expected, read.answers);
    }
    return results.csv();
}

// The table's lines without the byte-order mark, each line's cells split at
// the separator (no name of the class holds one).
std::vector<std::vector<std::string>> tableCells()
{
    std::vector<std::vector<std::string>> lines;
    // Kept in a variable because `text` and `line` are only views into it.
    const std::string table = classTable();
    std::string_view text = csv::withoutByteOrderMark(table);
    while (!text.empty()) {
        // Every line must end with a newline, the last one too. The step at the end of the loop
        // moves past it, and the text only runs out because of that.
        const auto end = text.find('\n');
        std::vector<std::string> cells;
        std::string_view line = text.substr(0, end);
        for (std::size_t start = 0;;) {
            const auto separator = line.find(';', start);
            // On the last cell nothing is found, and the huge length that results is cut by substr
            // to the rest of the line.
            cells.emplace_back(line.substr(start, separator - start));
            if (separator == std::string_view::npos)
                break;
            start = separator + 1;
        }
        lines.push_back(std::move(cells));
        text.remove_prefix(end + 1);
    }
    return lines;
}

// A cell's text as tableCells splits it: in quotes when it was written as text.
std::string cellText(const std::string &cell)
{
    if (!cell.starts_with('"'))
        return cell;
    // Leaves out the opening and closing quotes and turns a doubled quote into one. At a quote the
    // condition steps on to the next character and keeps that: "a""b" in quotes gives a"b.
    std::string text;
    for (std::size_t i = 1; i + 1 < cell.size(); ++i)
        if (cell[i] != '"' || cell[++i] == '"')
            text += cell[i];
    return std::string(csv::textOfTextField(text));
}

// The reverse of tableCells, except that the byte-order mark is not put back. Quotes are still
// part of the cells, so they come out as they were written. No lines give an empty text.
std::string joined(const std::vector<std::vector<std::string>> &lines, const char *lineEnd = "\n")
{
    std::string text;
    for (const auto &cells : lines) {
        for (std::size_t i = 0; i < cells.size(); ++i)
            text += (i > 0 ? ";" : "") + cells[i];
        text += lineEnd;
    }
    return text;
}

// The merge's table with one line changed, as a hand or another program would.
struct BrokenTable
{
    const char *name;
    // Changes the split lines in place, before they are joined and read again.
    std::function<void(std::vector<std::vector<std::string>> &)> breakIt;
    std::string message; // "wiersz L, kolumna C: …"
};

class BrokenClassTableTest : public ::testing::TestWithParam<BrokenTable>
{
};

} // namespace

TEST(ClassResultsFileTest, ReadsBackEveryCellTheMergeWrote)
{
    const auto lines = tableCells();
    // As written, and as a spreadsheet saves it again: no byte-order mark, Windows line ends.
    for (const std::string &text : {classTable(), joined(lines, "\r\n")}) {
        const auto read = readClassResults(text);
        ASSERT_TRUE(read.errors.empty()) << read.errors.listed.front().what();
        // The rows read do not include the header, so row n is compared with line n + 1.
        ASSERT_EQ(read.rows.size(), lines.size() - 1);
        for (std::size_t row = 0; row < read.rows.size(); ++row)
            for (std::size_t column = 0; column < ClassResultsHeader.size(); ++column)
                EXPECT_EQ(read.rows[row][column], cellText(lines[row + 1][column]))
                    << "row " << row << ", column " << column;
    }
    // A name written as text reads as it was given; towns, features, pupils in the file's order.
    const auto rows = readClassResults(classTable()).rows;
    EXPECT_EQ(rows.front()[0], "miasto");
    EXPECT_EQ(rows[rows.size() - 2][1], "=Bartek");
    EXPECT_EQ(rows.back()[1], "cezary");
    EXPECT_EQ(rows.back()[0], "uczeń");
}

// One changed cell is enough to lose all the rows: the reader must hand back errors or rows, not
// both. Only the start of the first error is compared, so a case may give just the place and leave
// out the rest of the message.
TEST_P(BrokenClassTableTest, IsToldWithItsPlaceAndNoRowIsKept)
{
    auto lines = tableCells();
    GetParam().breakIt(lines);
    const auto read = readClassResults(joined(lines));
    ASSERT_FALSE(read.errors.empty());
    EXPECT_TRUE(read.rows.empty());
    EXPECT_EQ(std::string(read.errors.listed.front().what()).substr(0, GetParam().message.size()),
              GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, BrokenClassTableTest,
    ::testing::Values(
        BrokenTable{"Empty", [](auto &lines) { lines.clear(); },
                    "wiersz 1, kolumna 1: brak wiersza nagłówka"},
        BrokenTable{
            "APupilsExport",
            [](auto &lines) { lines[0].assign(RecordCsvHeader.begin(), RecordCsvHeader.end()); },
            "wiersz 1, kolumna 1: w nagłówku powinno być „Wiersz”, a jest „Data”"},
        BrokenTable{"ColumnMissing", [](auto &lines) { lines[0].pop_back(); },
                    "wiersz 1, kolumna 10: w nagłówku brakuje kolumny „Błędnie zaznaczona "
                    "(razy)”"},
        BrokenTable{"ColumnAdded", [](auto &lines) { lines[0].push_back("Klasa"); },
                    "wiersz 1, kolumna 11: w nagłówku jest nadmiarowa kolumna „Klasa”"},
        BrokenTable{"ARowShort", [](auto &lines) { lines[3].pop_back(); },
                    "wiersz 4, kolumna 10: wiersz ma 9 kolumn, a nagłówek 10"},
        BrokenTable{"ARowLong", [](auto &lines) { lines[3].push_back(""); },
                    "wiersz 4, kolumna 11: wiersz ma 11 kolumn, a nagłówek 10"},
        BrokenTable{"UnknownKind", [](auto &lines) { lines[2][0] = "miasta"; },
                    "wiersz 3, kolumna 1: w kolumnie „Wiersz” ma być „miasto”, „cecha” albo "
                    "„uczeń”, a jest „miasta”"},
        BrokenTable{"AnswersNotANumber", [](auto &lines) { lines[2][3] = "3a"; },
                    "wiersz 3, kolumna 4: w kolumnie „Odpowiedzi” ma być liczba"},
        BrokenTable{"AnswersEmpty", [](auto &lines) { lines.back()[3] = ""; },
                    "wiersz " + std::to_string(tableCells().size()) +
                        ", kolumna 4: w kolumnie „Odpowiedzi” ma być liczba"},
        BrokenTable{"RightNegative", [](auto &lines) { lines[1][4] = "-1"; },
                    "wiersz 2, kolumna 5: w kolumnie „Dobrze” ma być liczba"},
        BrokenTable{"MissedAFraction", [](auto &lines) { lines[5][8] = "1,5"; },
                    "wiersz 6, kolumna 9: w kolumnie „Pominięta (razy)” ma być liczba"},
        BrokenTable{"ShareAboveAll", [](auto &lines) { lines[1][5] = "101%"; },
                    "wiersz 2, kolumna 6: w kolumnie „Odsetek dobrze” ma być odsetek"},
        BrokenTable{"ShareAsAFraction", [](auto &lines) { lines[1][5] = "0,67"; },
                    "wiersz 2, kolumna 6: w kolumnie „Odsetek dobrze” ma być odsetek"},
        BrokenTable{"QuoteLeftOpen", [](auto &lines) { lines.back().back() = "\"0"; },
                    "wiersz " + std::to_string(tableCells().size()) + ", kolumna 10"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ClassResultsFileTest, EveryBrokenRowIsToldAndNoneIsShown)
{
    auto lines = tableCells();
    lines[1][3] = "x";
    // The two errors of this line are made in the opposite order to their columns, to show that
    // they are told from left to right. The unknown kind in column 1 must not keep the share in
    // column 6 from being checked.
    lines[2][5] = "200%";
    lines[2][0] = "klasa";
    const auto read = readClassResults(joined(lines));
    EXPECT_EQ(read.errors.count, 3);
    ASSERT_EQ(read.errors.listed.size(), 3u);
    EXPECT_EQ(read.errors.listed[0].line(), 2);
    EXPECT_EQ(read.errors.listed[0].column(), 4);
    EXPECT_EQ(read.errors.listed[1].line(), 3);
    EXPECT_EQ(read.errors.listed[1].column(), 1);
    EXPECT_EQ(read.errors.listed[2].column(), 6);
    // The rows after an error are still read, for their own errors, but none is kept.
    EXPECT_TRUE(read.rows.empty());
}
