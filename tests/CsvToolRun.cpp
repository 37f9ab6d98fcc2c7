// SPDX-License-Identifier: GPL-3.0-or-later
#include "CsvToolRun.h"

#include "CsvTool.h"

#include <sstream>

// Runs the tool within the test's own process, with string streams in place of standard output and
// error, so tests can compare whole texts.
CsvToolRun runCsvToolWith(const std::vector<std::string> &arguments)
{
    std::ostringstream out;
    std::ostringstream err;
    CsvToolRun result;
    result.status = grodomat::runCsvTool(arguments, out, err);
    result.out = out.str();
    result.err = err.str();
    return result;
}

bool contains(const std::string &text, const std::string &part)
{
    return text.find(part) != std::string::npos;
}
