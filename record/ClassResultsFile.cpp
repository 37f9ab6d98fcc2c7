// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClassResultsFile.h"

#include "CsvFormulaGuard.h"
#include "CsvText.h"
#include "CsvWithHeader.h"

#include <algorithm>

namespace grodomat::record {
namespace {

// Far above any row the merge writes: a pupil's name is the longest text in it.
constexpr std::size_t MaxRowBytes = 64 * 1024;
// More digits than any class's answers, fewer than an int overflows at.
constexpr std::size_t MaxCountDigits = 9;

// Indexes from 0 into ClassResultsHeader and into every row read; addFieldError adds the 1 that
// messages need. Columns 1, 2 and 6 hold free text and are taken over unchecked, so they have no
// name here.
enum Column : std::size_t {
    KindColumn = 0,
    AnswersColumn = 3,
    RightColumn = 4,
    ShareColumn = 5,
    WrongChoicesColumn = 7,
    MissedColumn = 8,
    WronglyTickedColumn = 9,
};

// The order here is the order in which a row's wrong counts are reported.
constexpr std::array CountColumns = {AnswersColumn, RightColumn, WrongChoicesColumn, MissedColumn,
                                     WronglyTickedColumn};

bool isDigits(std::string_view text)
{
    // all_of is true for an empty range, so empty text has to be refused first. Comparing with '0'
    // and '9' keeps the locale out and works for the bytes of Polish letters, which may be
    // negative as char.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool isCount(std::string_view text)
{
    // The length is what counts, not the value: 999999999 passes, while ten digits are refused
    // even when the first ones are zeros.
    return isDigits(text) && text.size() <= MaxCountDigits;
}

bool isShare(std::string_view text)
{
    if (!text.ends_with('%'))
        return false;
    const auto number = text.substr(0, text.size() - 1);
    // The digit and length checks must stand before std::stoi, which would throw on an empty or
    // overlong number. So "%" fails as having no digits, "1000%" by its length and "101%" by its
    // value, while "100%" passes.
    return isDigits(number) && number.size() <= 3 && std::stoi(std::string(number)) <= 100;
}

std::string columnName(std::size_t column)
{
    return polishQuoted(ClassResultsHeader[column]);
}

// Reads one table: the callbacks given to readCsvWithHeader gather rows and errors in result,
// which is never reset, so each text needs a reader of its own.
class TableReader
{
public:
    ClassResultsFile read(std::string_view text)
    {
        readCsvWithHeader(
            text, MaxRowBytes, result.errors, [this](const csv::Row &row) { return readHeader(row); },
            [this](const csv::Row &row) { readRow(row); });
        // Rows before a faulty one are already stored by now. They are dropped only at the end, so
        // that the remaining rows still get checked and their errors listed.
        if (!result.errors.empty())
            result.rows.clear();
        return result;
    }

private:
    void error(const csv::Field &field, std::size_t column, const std::string &reason)
    {
        addFieldError(result.errors, field, column, reason);
    }

    bool readHeader(const csv::Row &row)
    {
        if (!headerStartsWith(row, ClassResultsHeader,
                              "to nie są wyniki klasy z „grodomat-csv wyniki”", result.errors))
            return false;
        // Past the check above the row has at least all the expected cells, so a longer one surely
        // has a cell at index extra to name.
        if (row.size() > ClassResultsHeader.size()) {
            const auto extra = ClassResultsHeader.size();
            error(row[extra], extra,
                  "w nagłówku jest nadmiarowa kolumna " + polishQuoted(row[extra].text));
            return false;
        }
        return true;
    }

    void readRow(const csv::Row &row)
    {
        // The checks below index the row without looking at its length, so a row of another width
        // must stop here.
        if (!hasHeaderWidth(row, ClassResultsHeader.size(), result.errors))
            return;
        bool good = readKind(row);
        // The check stands left of && so that it runs even after an earlier failure; the other way
        // round, only the first wrong cell of a row would be reported.
        for (const std::size_t column : CountColumns)
            good = readCount(row, column) && good;
        good = readShare(row) && good;
        if (!good)
            return;
        ClassResultsRow cells;
        // The checks ran on the text as it stands in the file; only the stored cells go through
        // textOfTextField.
        for (std::size_t i = 0; i < cells.size(); ++i)
            cells[i] = csv::textOfTextField(row[i].text);
        result.rows.push_back(std::move(cells));
    }

    bool readKind(const csv::Row &row)
    {
        const std::string &kind = row[KindColumn].text;
        if (kind == "miasto" || kind == "cecha" || kind == "uczeń")
            return true;
        error(row[KindColumn], KindColumn,
              "w kolumnie " + columnName(KindColumn) +
                  " ma być „miasto”, „cecha” albo „uczeń”, a jest " + polishQuoted(kind));
        return false;
    }

    // Every row counts its answers; the other counts are empty where they do
    // not fit the row's kind.
    bool readCount(const csv::Row &row, std::size_t column)
    {
        const std::string &text = row[column].text;
        if (isCount(text) || (text.empty() && column != AnswersColumn))
            return true;
        error(row[column], column,
              "w kolumnie " + columnName(column) + " ma być liczba całkowita nieujemna, a jest " +
                  polishQuoted(text));
        return false;
    }

    bool readShare(const csv::Row &row)
    {
        const std::string &text = row[ShareColumn].text;
        // An empty share is valid because shareText gives one when there are no answers.
        if (text.empty() || isShare(text))
            return true;
        error(row[ShareColumn], ShareColumn,
              "w kolumnie " + columnName(ShareColumn) + " ma być odsetek od 0% do 100%, a jest " +
                  polishQuoted(text));
        return false;
    }

    ClassResultsFile result;
};

} // namespace

ClassResultsFile readClassResults(std::string_view text)
{
    return TableReader().read(text);
}

} // namespace grodomat::record
