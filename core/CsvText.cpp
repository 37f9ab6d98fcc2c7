// SPDX-License-Identifier: GPL-3.0-or-later
#include "CsvText.h"

#include "PolishCount.h"

namespace grodomat::csv {
namespace {

// Splits semicolon-separated text into rows of fields and writes fields back in the same form.
// RowReader moves pos over the text and keeps line in step with it; next passes over blank rows if
// asked, reads fields as long as a separator follows, then takes the line end. Text after a
// closing quote is noted on its field and reading goes on, while an open quote or an overlong row
// throws CsvError. The writers double the quotes inside a quoted field, and readQuoted makes them
// single again.
constexpr char Quote = '"';
constexpr std::string_view FieldEnds = ";\r\n";

bool isLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

bool needsQuotes(std::string_view text)
{
    return text.find_first_of(";\"\r\n") != std::string_view::npos;
}

} // namespace

RowReader::RowReader(std::string_view text, std::size_t maxRowBytes, BlankRows blankRows)
    : text(text), maxRowBytes(maxRowBytes), blankRows(blankRows)
{}

bool RowReader::next(Row &row)
{
    if (blankRows == BlankRows::Skip) {
        while (skipBlankRow()) {
        }
    }
    if (atEnd())
        return false;
    rowStart = pos;
    std::size_t count = 0;
    while (true) {
        if (count == row.size())
            row.emplace_back();
        readField(row[count], int(count) + 1);
        ++count;
        if (atEnd() || peek() != Separator)
            break;
        // A separator is always followed by a field, even at the end of the text: "a;" gives two
        // fields, the second empty.
        ++pos;
    }
    // The row may still hold fields of a longer row read before; they are cut off here.
    row.resize(count);
    skipLineEnd();
    return true;
}

void RowReader::readField(Field &field, int column)
{
    field.text.clear();
    field.line = line;
    field.fault.reset();
    if (!atEnd() && peek() == Quote)
        readQuoted(field, column);
    else
        readPlain(field, column);
    field.lastLine = line;
}

void RowReader::readPlain(Field &field, int column)
{
    const std::size_t start = pos;
    // Without a further separator or line end the search gives npos, which min turns into the end
    // of the text. A quote inside a plain field is ordinary text.
    pos = std::min(text.find_first_of(FieldEnds, pos), text.size());
    // Checked before the text is copied, so an overlong field is never stored.
    checkRowLength(field, column, false);
    field.text.assign(text.substr(start, pos - start));
}

void RowReader::readQuoted(Field &field, int column)
{
    ++pos; // the opening quote
    while (true) {
        checkRowLength(field, column, true);
        if (atEnd())
            throw CsvError(field.line, column,
                           "cudzysłów otwierający to pole nie został zamknięty");
        const char c = text[pos++];
        if (c == Quote) {
            if (atEnd() || peek() != Quote)
                break;
            ++pos; // a doubled quote stands for one
        }
        // Needs pos already past c, since it looks at the next character: of "\r\n" inside quotes
        // only the "\n" is counted.
        countLineEnd(c);
        field.text += c;
    }
    if (atEnd() || peek() == Separator || isLineEnd(peek()))
        return;
    // Uses the current line, where the closing quote stands, which can be later than the line the
    // field starts on.
    field.fault.emplace(line, column,
                        "po cudzysłowie zamykającym pole jest jeszcze tekst; cudzysłów "
                        "wewnątrz pola trzeba podwoić, a całe pole ująć w cudzysłów");
    const std::size_t start = pos;
    pos = std::min(text.find_first_of(FieldEnds, pos), text.size());
    checkRowLength(field, column, false);
    // The stray text joins the field, so "ab"c is kept as abc, and pos stops where next expects a
    // separator or a line end.
    field.text.append(text.substr(start, pos - start));
}

// No valid row is that long: stopping here keeps a huge line out of memory.
void RowReader::checkRowLength(const Field &field, int column, bool quoted) const
{
    // The length counts separators and quotes as well as text; a row of exactly maxRowBytes still
    // passes.
    if (pos - rowStart <= maxRowBytes)
        return;
    const auto limit = polishCount(long(maxRowBytes), "bajt", "bajty", "bajtów");
    if (quoted)
        throw CsvError(field.line, column,
                       "pole w cudzysłowie sięga dalej niż " + limit +
                           " od początku wiersza, a żaden poprawny wiersz nie jest tak długi; "
                           "sprawdź, czy cudzysłów otwierający to pole został zamknięty");
    throw CsvError(line, column,
                   "wiersz ma ponad " + limit +
                       ", a żaden poprawny wiersz nie jest tak długi; dalszej części pliku nie "
                       "sprawdzono");
}

// Counts c, just taken from the text, if it ends a line.
void RowReader::countLineEnd(char c)
{
    if (c == '\n' || (c == '\r' && (atEnd() || peek() != '\n')))
        ++line;
}

// Takes the line end after a row; "\r\n" is one line end, not two.
void RowReader::skipLineEnd()
{
    if (atEnd())
        return;
    if (text.substr(pos, 2) == "\r\n")
        ++pos;
    ++pos;
    ++line;
}

// Passes over a row of empty fields, plain or quoted ("", not """"), as a
// spreadsheet writes a blank row: a file can be mostly such rows, and the
// fields need not be made. A longer one than a row may be is read as any row.
bool RowReader::skipBlankRow()
{
    // Scans with its own index, so that a false result leaves pos at the start of the row for next
    // to read.
    std::size_t end = pos;
    while (end < text.size() && !isLineEnd(text[end])) {
        const bool emptyQuotes =
            text.substr(end, 2) == "\"\"" &&
            (end + 2 == text.size() || FieldEnds.find(text[end + 2]) != std::string_view::npos);
        if (emptyQuotes)
            end += 2;
        else if (text[end] == Separator)
            ++end;
        else
            return false;
    }
    // At the end of the text there is no row to pass over; returning true here would keep the loop
    // in next running forever.
    if (end == pos && atEnd())
        return false;
    if (end - pos > maxRowBytes)
        return false;
    pos = end;
    skipLineEnd();
    return true;
}

std::string_view withoutByteOrderMark(std::string_view text)
{
    if (text.starts_with(ByteOrderMark))
        text.remove_prefix(ByteOrderMark.size());
    return text;
}

std::string formatField(std::string_view text)
{
    return needsQuotes(text) ? formatQuotedField(text) : std::string(text);
}

std::string formatQuotedField(std::string_view text)
{
    std::string quoted(1, Quote);
    for (const char c : text) {
        if (c == Quote)
            quoted += Quote;
        quoted += c;
    }
    return quoted + Quote;
}

std::string formatRow(std::span<const std::string> fields)
{
    std::vector<std::string> formatted;
    formatted.reserve(fields.size());
    for (const auto &field : fields)
        formatted.push_back(formatField(field));
    return joinRow(formatted);
}

std::string joinRow(std::span<const std::string> formattedFields)
{
    std::string row;
    for (std::size_t i = 0; i < formattedFields.size(); ++i) {
        // No separator follows the last field, as it would be read back as one more, empty field.
        if (i > 0)
            row += Separator;
        row += formattedFields[i];
    }
    return row + '\n';
}

} // namespace grodomat::csv
