// SPDX-License-Identifier: GPL-3.0-or-later
// grodomat-csv: moves a city list between the city file and a spreadsheet, and
// merges pupils' exports into a class's results.
#include "CsvTool.h"
#include "PlatformFile.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char **argv)
{
    grodomat::platform::ignoreFileSizeLimitSignal();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return grodomat::runCsvTool(arguments, std::cout, std::cerr);
}
