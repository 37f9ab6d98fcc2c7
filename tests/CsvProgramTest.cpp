// SPDX-License-Identifier: GPL-3.0-or-later
// The real grodomat-csv as a shell starts it: a list exported for a spreadsheet
// and read back.
#include "ChildProgram.h"
#include "CityBytes.h"
#include "CityFile.h"
#include "CityTable.h"
#include "CsvTool.h"
#include "FileBytes.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace grodomat;

namespace {

// Runs the built command-line program in a child process and takes city records through a full
// round trip: binary list to CSV on standard output, CSV to a file, then that file to a second
// binary list. Each step feeds the next, so a bad exit code ends the test at once and shows the
// program's error text.
ProgramEnd runCsvProgram(const std::vector<std::string> &arguments)
{
    ChildProgram child;
    child.program = GRODOMAT_CSV_TOOL;
    child.arguments = arguments;
    return runProgram(child);
}

} // namespace

TEST(CsvProgramTest, NamesThatLookLikeFormulasReachTheSpreadsheetAsTextAndComeBackWhole)
{
    const std::vector<std::string> names = {"=1+1", "+48 123", "-5",
                                            "@x",   "'=1+1",   "=cmd|' /C calc'!A0"};
    std::vector<TCity> cities;
    // The voivodeships are the same names in reverse, so both text columns meet each awkward
    // value: the first city pairs "=1+1" with "=cmd|' /C calc'!A0".
    for (std::size_t i = 0; i < names.size(); ++i)
        cities.push_back(dirtyCity(int(i) + 1, names[i], names[names.size() - 1 - i]));
    TemporaryFolder folder;
    writeBytes(folder.file("lista.gd"), serializeCityRecords(cities));

    const auto exported = runCsvProgram({"export", folder.file("lista.gd").string()});
    ASSERT_EQ(exported.exitCode, CsvToolStatus::Success) << exported.err;
    // Each row starts with a cell a spreadsheet shows as text, and none with a formula.
    std::istringstream rows(exported.out);
    std::string row;
    std::getline(rows, row); // the header
    for (std::size_t i = 0; i < names.size(); ++i) {
        ASSERT_TRUE(std::getline(rows, row));
        // A name that already begins with an apostrophe gets a second one, '=1+1 becoming ''=1+1,
        // so that taking one off on import restores it.
        const std::string cells = "\"'" + names[i] + "\";\"'" + names[names.size() - 1 - i] + "\";";
        EXPECT_EQ(row.substr(0, cells.size()), cells) << row;
    }

    writeBytes(folder.file("arkusz.csv"), exported.out);
    const auto imported = runCsvProgram(
        {"import", folder.file("arkusz.csv").string(), folder.file("nowa.gd").string()});
    ASSERT_EQ(imported.exitCode, CsvToolStatus::Success) << imported.err;
    CityTable table;
    LoadCityFile(table, folder.file("nowa.gd"));
    ASSERT_EQ(table.CityCount(), int(cities.size()));
    // The table counts cities from 1, the vector from 0.
    for (std::size_t i = 0; i < cities.size(); ++i)
        EXPECT_TRUE(sameBytes(table.city(int(i) + 1), withZeroTails(cities[i]))) << names[i];
}
