// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CsvError.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Semicolon-separated text as a Polish spreadsheet reads and writes it: a
// field holding the separator, a quote or a line end is put in quotes, and a
// quote inside it is doubled.
namespace grodomat::csv {

inline constexpr char Separator = ';';
inline constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

struct Field
{
    std::string text;
    int line = 0;     // the line the field starts on, from 1
    int lastLine = 0; // the line it ends on: later when quotes hold a line end
    // Text after the field's closing quote, which is then part of the text up
    // to the next separator or line end; reading goes on with the next field.
    std::optional<CsvError> fault;
};

// Fields in order; field n is in column n + 1.
using Row = std::vector<Field>;

// Reads a text one row at a time, so that only the row being read is held.
// A line end is "\r\n", "\n" or "\r"; one after the last row ends it and
// starts no new row. A line end inside quotes belongs to the field.
class RowReader
{
public:
    // Whether rows whose every field is empty, as spreadsheets write blank
    // rows, are read or passed over.
    enum class BlankRows { Read, Skip };

    // A row longer than maxRowBytes, line ends inside quotes included, is
    // refused as soon as reading passes that length.
    RowReader(std::string_view text, std::size_t maxRowBytes,
              BlankRows blankRows = BlankRows::Read);

    // Reads the next row into row, reusing its storage; false when the text
    // has no more rows. Raises CsvError for a quote left open and for a row
    // longer than the limit; nothing can be read after either.
    bool next(Row &row);

private:
    bool atEnd() const { return pos >= text.size(); }
    char peek() const { return text[pos]; }
    void readField(Field &field, int column);
    void readPlain(Field &field, int column);
    void readQuoted(Field &field, int column);
    void checkRowLength(const Field &field, int column, bool quoted) const;
    void countLineEnd(char c);
    void skipLineEnd();
    bool skipBlankRow();

    std::string_view text;
    std::size_t maxRowBytes;
    BlankRows blankRows;
    std::size_t pos = 0;
    std::size_t rowStart = 0;
    int line = 1;
};

// The text with a leading UTF-8 byte-order mark removed, if it has one.
std::string_view withoutByteOrderMark(std::string_view text);

// The text as a field: in quotes when it holds the separator, a quote or a line end.
std::string formatField(std::string_view text);
// The text in quotes whatever it holds.
std::string formatQuotedField(std::string_view text);
// The fields, each written by formatField, joined by the separator, ending with "\n".
std::string formatRow(std::span<const std::string> fields);
// Fields already written (by formatField or another writer of fields) joined
// by the separator, ending with "\n".
std::string joinRow(std::span<const std::string> formattedFields);

} // namespace grodomat::csv
