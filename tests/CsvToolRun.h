// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// A run of grodomat-csv inside the test: its exit status and what it wrote.
struct CsvToolRun
{
    int status = -1;
    std::string out;
    std::string err;
};

CsvToolRun runCsvToolWith(const std::vector<std::string> &arguments);

bool contains(const std::string &text, const std::string &part);
