// SPDX-License-Identifier: GPL-3.0-or-later
#include "CsvText.h"

#include "CsvError.h"

namespace grodomat::csv {
namespace {

constexpr char Quote = '"';

bool isLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

// Walks the text once, keeping count of lines so that errors can name them.
class RowReader
{
public:
    explicit RowReader(std::string_view text) : text(text) {}

    std::vector<Row> readAll()
    {
        std::vector<Row> rows;
        while (!atEnd()) {
            rows.push_back(readRow());
            skipLineEnd();
        }
        return rows;
    }

private:
    bool atEnd() const { return pos >= text.size(); }
    char peek() const { return text[pos]; }

    Row readRow()
    {
        Row row;
        while (true) {
            row.push_back(readField(int(row.size()) + 1));
            if (atEnd() || peek() != Separator)
                return row;
            ++pos;
        }
    }

    Field readField(int column)
    {
        Field field{{}, line};
        if (!atEnd() && peek() == Quote)
            readQuoted(field, column);
        else
            readPlain(field);
        return field;
    }

    void readPlain(Field &field)
    {
        const std::size_t start = pos;
        while (!atEnd() && peek() != Separator && !isLineEnd(peek()))
            ++pos;
        field.text = text.substr(start, pos - start);
    }

    void readQuoted(Field &field, int column)
    {
        ++pos; // the opening quote
        while (true) {
            if (atEnd())
                throw CsvError(field.line, column,
                               "cudzysłów otwierający to pole nie został zamknięty");
            const char c = text[pos++];
            if (c == Quote) {
                if (atEnd() || peek() != Quote)
                    break;
                ++pos; // a doubled quote stands for one
            }
            countLineEnd(c);
            field.text += c;
        }
        if (!atEnd() && peek() != Separator && !isLineEnd(peek()))
            throw CsvError(line, column,
                           "po cudzysłowie zamykającym pole jest jeszcze tekst; cudzysłów "
                           "wewnątrz pola trzeba podwoić, a całe pole ująć w cudzysłów");
    }

    // Counts c, just taken from the text, if it ends a line.
    void countLineEnd(char c)
    {
        if (c == '\n' || (c == '\r' && (atEnd() || peek() != '\n')))
            ++line;
    }

    // Takes the line end after a row; "\r\n" is one line end, not two.
    void skipLineEnd()
    {
        if (atEnd())
            return;
        if (text.substr(pos, 2) == "\r\n")
            ++pos;
        ++pos;
        ++line;
    }

    std::string_view text;
    std::size_t pos = 0;
    int line = 1;
};

bool needsQuotes(std::string_view text)
{
    return text.find_first_of(";\"\r\n") != std::string_view::npos;
}

} // namespace

std::vector<Row> readRows(std::string_view text)
{
    return RowReader(text).readAll();
}

std::string_view withoutByteOrderMark(std::string_view text)
{
    if (text.starts_with(ByteOrderMark))
        text.remove_prefix(ByteOrderMark.size());
    return text;
}

std::string formatField(std::string_view text)
{
    if (!needsQuotes(text))
        return std::string(text);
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
    std::string row;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            row += Separator;
        row += formatField(fields[i]);
    }
    return row + '\n';
}

} // namespace grodomat::csv
