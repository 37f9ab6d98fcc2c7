// SPDX-License-Identifier: GPL-3.0-or-later
#include "CsvError.h"

namespace grodomat {

CsvError::CsvError(int line, int column, const std::string &reason)
    : std::runtime_error(csvPlace(line, column) + ": " + reason), errorLine(line),
      errorColumn(column)
{}

std::string csvPlace(int line, int column)
{
    return "wiersz " + std::to_string(line) + ", kolumna " + std::to_string(column);
}

} // namespace grodomat
