// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <span>
#include <string>

namespace grodomat {

// Exit statuses of grodomat-csv.
namespace CsvToolStatus {
inline constexpr int Success = 0;
inline constexpr int Failure = 1;    // a file could not be read, written or understood
inline constexpr int WrongUsage = 2; // the command line itself is wrong
} // namespace CsvToolStatus

// Runs grodomat-csv with its arguments (the program's name left out). Output
// meant for the user goes to out, messages about failures and doubts to err.
int runCsvTool(std::span<const std::string> arguments, std::ostream &out, std::ostream &err);

} // namespace grodomat
