// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

namespace grodomat {

// Where a CSV text is wrong and why. The reason is Polish, in UTF-8; what()
// gives "wiersz L, kolumna C: reason".
class CsvError : public std::runtime_error
{
public:
    CsvError(int line, int column, const std::string &reason);

    int line() const { return errorLine; }
    int column() const { return errorColumn; }

private:
    int errorLine;
    int errorColumn;
};

// "wiersz L, kolumna C", the place named in CSV errors and warnings.
std::string csvPlace(int line, int column);

} // namespace grodomat
