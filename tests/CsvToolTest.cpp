// SPDX-License-Identifier: GPL-3.0-or-later
#include "CsvTool.h"
#include "CityBytes.h"
#include "CityCsv.h"
#include "CityFile.h"
#include "CsvToolRun.h"
#include "FileBytes.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace grodomat;

namespace {

// Checks the CSV tool through its arguments, exit status, two output texts and the files it leaves
// behind. Most tests write their input into the fixture's folder, call the tool in-process and
// compare the result with what the serializing and CSV functions give for the same cities.
// Together they cover help, wrong usage, export, import, the round trip and the failures. A
// refused import must leave its target untouched, while warnings alone must not stop one.
class CsvToolTest : public ::testing::Test
{
protected:
    std::string path(const std::string &name) const { return folder.file(name).string(); }

    // One city has Polish letters, one has the cell separator and quotes inside its name, and one
    // is empty. The empty one earns two warnings on each import, which several expected texts
    // below depend on.
    const std::vector<TCity> cities = {dirtyCity(1, "Kędzierzyn-Koźle", "opolskie"),
                                       dirtyCity(2, "Nowa; \"Huta\"", "małopolskie"),
                                       dirtyCity(3, "", "")};
    // GoogleTest builds a new fixture for each test, so a count of the folder's entries covers
    // that test's files alone.
    TemporaryFolder folder;
};

} // namespace

TEST_F(CsvToolTest, HelpExplainsBothDirectionsWithAnExample)
{
    for (const std::string option : {"--help", "-h"}) {
        const auto result = runCsvToolWith({option});
        EXPECT_EQ(result.status, CsvToolStatus::Success);
        EXPECT_TRUE(contains(result.out, "grodomat-csv export PLIK.gd > PLIK.csv"));
        EXPECT_TRUE(contains(result.out, "grodomat-csv import PLIK.csv PLIK.gd"));
        EXPECT_TRUE(contains(result.out, "Przykład"));
        EXPECT_TRUE(contains(result.out, "grodomat-csv import miasta.csv miasta.gd"));
        EXPECT_EQ(result.err, "");
    }
}

TEST_F(CsvToolTest, AWrongCommandLineIsRefusedWithAPointerToHelp)
{
    // No arguments, an unknown command, then each command with too few and too many files. The
    // status must be WrongUsage and not Failure, which is kept for commands that were understood
    // but could not be carried out.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"eksport", "a.gd"},
        {"export"},
        {"export", "a.gd", "b.gd"},
        {"import", "a.csv"},
        {"import", "a.csv", "b.gd", "c.gd"},
    };
    for (const auto &arguments : cases) {
        const auto result = runCsvToolWith(arguments);
        EXPECT_EQ(result.status, CsvToolStatus::WrongUsage) << arguments.size();
        EXPECT_EQ(result.out, "");
        EXPECT_TRUE(contains(result.err, "grodomat-csv --help")) << result.err;
    }
}

TEST_F(CsvToolTest, ExportWritesTheCityFileAsCsv)
{
    const auto cityFile = folder.file("miasta.gd");
    writeBytes(cityFile, serializeCityRecords(cities));
    const auto result = runCsvToolWith({"export", cityFile.string()});
    EXPECT_EQ(result.status, CsvToolStatus::Success);
    EXPECT_EQ(result.out, formatCityCsv(cities));
    EXPECT_EQ(result.err, "");
}

TEST_F(CsvToolTest, ImportWritesTheCityFileOfTheCsv)
{
    const auto csvText = formatCityCsv(cities);
    writeBytes(path("miasta.csv"), csvText);
    // An older file stands at the target, so the import has to replace its content and not just
    // create a file.
    writeBytes(path("miasta.gd"), "stara lista");
    const auto result = runCsvToolWith({"import", path("miasta.csv"), path("miasta.gd")});
    EXPECT_EQ(result.status, CsvToolStatus::Success) << result.err;
    // The expected bytes come from parsing the same CSV text, not from the original records,
    // because the CSV is all that the import has to go by.
    EXPECT_EQ(readBytes(path("miasta.gd")), serializeCityRecords(parseCityCsv(csvText).records));
    EXPECT_EQ(result.out, "Zapisano 3 miasta w pliku „" + path("miasta.gd") + "”.\n");
}

// Unlike the import test above, this one compares with the original cities, so a loss in either
// direction shows.
TEST_F(CsvToolTest, ExportThenImportGivesBackTheSameRecords)
{
    writeBytes(path("przed.gd"), serializeCityRecords(cities));
    const auto exported = runCsvToolWith({"export", path("przed.gd")});
    ASSERT_EQ(exported.status, CsvToolStatus::Success);
    writeBytes(path("arkusz.csv"), exported.out);
    ASSERT_EQ(runCsvToolWith({"import", path("arkusz.csv"), path("po.gd")}).status,
              CsvToolStatus::Success);

    CityTable table;
    LoadCityFile(table, path("po.gd"));
    ASSERT_EQ(table.CityCount(), int(cities.size()));
    for (std::size_t i = 0; i < cities.size(); ++i) {
        // The source record passes through withZeroTails first, so the match is with that form of
        // it and not with its raw bytes.
        EXPECT_TRUE(sameBytes(table.city(int(i) + 1), withZeroTails(cities[i]))) << i;
    }
}

TEST_F(CsvToolTest, BadCsvLeavesTheCityFileAsItWasAndEveryErrorIsListed)
{
    std::string bad = formatCityCsv(cities);
    // The last ";0;" is column 27 of 28, since the final cell has a line end after it and no
    // separator. The header is row 1, which puts the third city in row 4.
    bad.replace(bad.rfind(";0;"), 3, ";tak;"); // a feature cell of the third city
    // This row stops after three cells, so the first missing column is the fourth.
    bad += "Opole;opolskie;1\n";
    writeBytes(path("zly.csv"), bad);

    writeBytes(path("stary.gd"), "stara lista");
    const auto overExisting = runCsvToolWith({"import", path("zly.csv"), path("stary.gd")});
    EXPECT_EQ(overExisting.status, CsvToolStatus::Failure);
    EXPECT_EQ(overExisting.out, "");
    const auto inCsv = "plik „" + path("zly.csv") + "”, ";
    // The whole text is compared, which fixes the order too: errors by row, then warnings, then
    // the summary. Row 4 still gets its warnings although it also has an error.
    EXPECT_EQ(overExisting.err,
              "grodomat-csv: błąd w pliku „" + path("zly.csv") + "”, " +
                  "wiersz 4, kolumna 27: nieznana wartość „tak” w kolumnie „przemysł "
                  "owocowo-warzywny”; cecha występuje: 1 lub x, nie występuje: 0 lub puste pole.\n"
                  "grodomat-csv: błąd w pliku „" +
                  path("zly.csv") + "”, " +
                  "wiersz 5, kolumna 4: brakuje kolumny „węgiel brunatny” (wiersz ma 3 kolumny, a "
                  "powinien mieć 28).\n"
                  "grodomat-csv: uwaga: " +
                  inCsv +
                  "wiersz 4, kolumna 1: nazwa miasta jest pusta.\n"
                  "grodomat-csv: uwaga: " +
                  inCsv +
                  "wiersz 4, kolumna 2: województwo „” nie należy do 16 województw z listy "
                  "programu.\n"
                  "grodomat-csv: w pliku „" +
                  path("zly.csv") + "” znaleziono 2 błędy; pliku miast „" + path("stary.gd") +
                  "” nie utworzono ani nie zmieniono.\n");
    EXPECT_EQ(readBytes(path("stary.gd")), "stara lista");

    // One error is enough to write nothing.
    std::string oneError = formatCityCsv(cities);
    // Without the short row only the bad cell is left, so the summary must use the singular "1
    // błąd". The target is also new this time, and must not be created.
    oneError.replace(oneError.rfind(";0;"), 3, ";tak;");
    writeBytes(path("zly.csv"), oneError);
    const auto intoNew = runCsvToolWith({"import", path("zly.csv"), path("nowy.gd")});
    EXPECT_EQ(intoNew.status, CsvToolStatus::Failure);
    EXPECT_TRUE(contains(intoNew.err, "znaleziono 1 błąd;")) << intoNew.err;
    EXPECT_FALSE(std::filesystem::exists(path("nowy.gd")));
    // The two entries are zly.csv and stary.gd; a leftover temporary file would make a third.
    EXPECT_EQ(folder.entryCount(), 2u) << "something else was written";
}

TEST_F(CsvToolTest, PastAHundredErrorsOrWarningsTheRestAreCounted)
{
    // An empty list gives the header, and the loop adds 120 rows of full width: name, empty
    // voivodeship, "tak" and 25 separators make 28 cells. Each row therefore holds one error, the
    // "tak", and one warning, the voivodeship.
    std::string csv = formatCityCsv({});
    for (int n = 1; n <= 120; ++n)
        csv += "Miasto " + std::to_string(n) + ";;tak" + std::string(FeatureCount - 1, ';') + "\n";
    writeBytes(path("zly.csv"), csv);
    const auto result = runCsvToolWith({"import", path("zly.csv"), path("miasta.gd")});
    EXPECT_EQ(result.status, CsvToolStatus::Failure);
    std::size_t errors = 0;
    std::size_t warnings = 0;
    std::istringstream lines(result.err);
    for (std::string line; std::getline(lines, line);) {
        // A true result adds 1. The closing summary starts with "w pliku" and not "błąd w pliku",
        // so it is not counted as an error.
        errors += line.starts_with("grodomat-csv: błąd w pliku");
        // Requiring "wiersz" after the file name keeps the line about omitted warnings out of the
        // count.
        warnings += line.starts_with("grodomat-csv: uwaga: plik „" + path("zly.csv") + "”, wiersz");
    }
    EXPECT_EQ(errors, 100u);
    EXPECT_EQ(warnings, 100u);
    // 120 warnings less the 100 printed leave 20.
    EXPECT_TRUE(contains(result.err, "grodomat-csv: uwaga: plik „" + path("zly.csv") +
                                         "”: pominięto jeszcze 20 uwag.\n"))
        << result.err;
    EXPECT_TRUE(
        result.err.ends_with("znaleziono 120 błędów (wypisano pierwsze 100); pliku miast „" +
                             path("miasta.gd") + "” nie utworzono ani nie zmieniono.\n"))
        << result.err;
    EXPECT_FALSE(std::filesystem::exists(path("miasta.gd")));
}

TEST_F(CsvToolTest, AControlCharacterInAFileNameIsShownWrittenOut)
{
    // Byte 0x1B starts a terminal control sequence, and "[2J" after it would clear the screen. The
    // message must show the byte as the four characters \x1B, with the rest of the name unchanged.
    const auto result = runCsvToolWith({"export", path("brak\x1B[2J.gd")});
    EXPECT_EQ(result.status, CsvToolStatus::Failure);
    EXPECT_TRUE(contains(result.err, "„" + path("brak") + "\\x1B[2J.gd”")) << result.err;
    EXPECT_FALSE(contains(result.err, "\x1B"));
}

TEST_F(CsvToolTest, WarningsAreShownAndTheFileIsStillWritten)
{
    writeBytes(path("miasta.csv"), formatCityCsv(cities)); // the third city has no voivodeship
    const auto result = runCsvToolWith({"import", path("miasta.csv"), path("miasta.gd")});
    EXPECT_EQ(result.status, CsvToolStatus::Success);
    const auto inCsv = "grodomat-csv: uwaga: plik „" + path("miasta.csv") + "”, ";
    // Both warnings concern row 4, the third city below the header. The same two appear in the
    // refused import above, but here no error joins them, so the status is Success.
    EXPECT_EQ(result.err, inCsv + "wiersz 4, kolumna 1: nazwa miasta jest pusta.\n" + inCsv +
                              "wiersz 4, kolumna 2: województwo „” nie należy do 16 "
                              "województw z listy programu.\n");
    EXPECT_TRUE(std::filesystem::exists(path("miasta.gd")));
}

TEST_F(CsvToolTest, FileFailuresAreReportedInPolish)
{
    std::string invalid = serializeCityRecords(cities);
    // Offset CityRecordSize is the first byte of the second record, so the message must name
    // record 2, counting from 1.
    invalid[CityRecordSize] = 31; // the second city's name length
    writeBytes(path("uszkodzony.gd"), invalid);
    writeBytes(path("dobry.csv"), formatCityCsv(cities));
    // A directory at the target path makes the write fail even though the CSV itself can be
    // imported.
    std::filesystem::create_directory(path("katalog"));

    struct Case
    {
        std::vector<std::string> arguments;
        std::string message;
    };
    const Case cases[] = {
        {{"export", path("brak.gd")},
         "grodomat-csv: nie można odczytać pliku „" + path("brak.gd") +
             "”: nie ma takiego pliku.\n"},
        {{"export", path("uszkodzony.gd")},
         "grodomat-csv: plik „" + path("uszkodzony.gd") +
             "”: Nieprawidłowy plik miast (rekord nr 2).\n"},
        {{"import", path("brak.csv"), path("miasta.gd")},
         "grodomat-csv: nie można odczytać pliku „" + path("brak.csv") +
             "”: nie ma takiego pliku.\n"},
        {{"import", path("dobry.csv"), path("katalog")},
         "nie można zapisać pliku „" + path("katalog") + "”: brak dostępu do pliku.\n"},
        {{"import", path("dobry.csv"), path("brak") + "/miasta.gd"},
         "nie można zapisać pliku „" + path("brak") + "/miasta.gd”: nie ma takiego pliku.\n"},
    };
    for (const auto &c : cases) {
        const auto result = runCsvToolWith(c.arguments);
        EXPECT_EQ(result.status, CsvToolStatus::Failure) << c.message;
        EXPECT_EQ(result.out, "") << c.message;
        // Only the end is matched, which leaves room for the warnings that the empty city in
        // dobry.csv earns before the write fails.
        EXPECT_TRUE(result.err.ends_with(c.message)) << result.err;
    }
}

TEST_F(CsvToolTest, AFailedWriteToStandardOutputIsAFailure)
{
    writeBytes(path("miasta.gd"), serializeCityRecords(cities));
    std::ostringstream out;
    // A stream with badbit set discards what is written to it. The city file is valid, so the
    // failure has to come from checking the output stream. The tool is called directly because
    // runCsvToolWith makes its own streams.
    out.setstate(std::ios::badbit);
    std::ostringstream err;
    EXPECT_EQ(runCsvTool(std::vector<std::string>{"export", path("miasta.gd")}, out, err),
              CsvToolStatus::Failure);
    EXPECT_TRUE(contains(err.str(), "nie udało się wypisać CSV")) << err.str();
}
