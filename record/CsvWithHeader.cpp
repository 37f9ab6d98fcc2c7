// SPDX-License-Identifier: GPL-3.0-or-later
#include "CsvWithHeader.h"

#include "CsvError.h"
#include "PolishCount.h"

#include <algorithm>

namespace grodomat::record {

// Feeds a CSV text through a row reader to two callbacks, the first row to the header check and
// the others to the row check. The helpers below are what those callbacks use to compare names,
// check widths and place errors. Everything found goes into the caller's one error list, so the
// caller learns of failure from that list and not from a return value. A refused header ends the
// reading, while an error added by the row callback does not.
void readCsvWithHeader(std::string_view text, std::size_t maxRowBytes, CsvMessageList &errors,
                       const std::function<bool(const csv::Row &)> &readHeader,
                       const std::function<void(const csv::Row &)> &readRow)
{
    csv::RowReader reader(csv::withoutByteOrderMark(text), maxRowBytes,
                          csv::RowReader::BlankRows::Skip);
    csv::Row row;
    try {
        if (!reader.next(row)) {
            errors.add(CsvError(1, 1, "brak wiersza nagłówka: plik jest pusty"));
            return;
        }
        if (!readHeader(row))
            return;
        while (reader.next(row))
            readRow(row);
    } catch (const CsvError &error) {
        // A CsvError thrown while reading ends the loop, but rows already handed to readRow stay
        // with the caller.
        errors.add(error);
    }
}

bool headerStartsWith(const csv::Row &header, std::span<const std::string_view> columns,
                      std::string_view notThisFile, CsvMessageList &errors)
{
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // There is no cell to point at, so the error takes the last cell's line and the column
        // after it: a header of 3 cells gets its error at column 4. The header must have at least
        // one cell for back().
        if (i >= header.size()) {
            addFieldError(errors, header.back(), header.size(),
                          "w nagłówku brakuje kolumny " + polishQuoted(columns[i]) + "; " +
                              std::string(notThisFile));
            return false;
        }
        if (header[i].text != columns[i]) {
            addFieldError(errors, header[i], i,
                          "w nagłówku powinno być " + polishQuoted(columns[i]) + ", a jest " +
                              polishQuoted(header[i].text));
            return false;
        }
    }
    return true;
}

bool hasHeaderWidth(const csv::Row &row, std::size_t columns, CsvMessageList &errors)
{
    if (row.size() == columns)
        return true;
    // Points at the first cell missing or too many: with 10 columns, a row of 8 gives column 9 and
    // a row of 12 gives column 11.
    addFieldError(errors, row.back(), std::min(row.size(), columns),
                  "wiersz ma " + polishCount(long(row.size()), "kolumnę", "kolumny", "kolumn") +
                      ", a nagłówek " + std::to_string(columns));
    return false;
}

void addFieldError(CsvMessageList &errors, const csv::Field &field, std::size_t column,
                   const std::string &reason)
{
    errors.add(CsvError(field.line, int(column) + 1, reason));
}

} // namespace grodomat::record
