// SPDX-License-Identifier: GPL-3.0-or-later
#include "CsvText.h"
#include "CsvError.h"

#include <gtest/gtest.h>

#include <optional>

using namespace grodomat;

namespace {

using Texts = std::vector<std::vector<std::string>>;

// Checks the CSV reader and writer, and the helpers that make text visible in messages. Most
// reader cases go through readRows, which collects the rows, and textsOf, which reduces them to
// plain texts so that a table compares in one expectation; lines and faults are then checked on
// the same rows. An unclosed quote or a row that is too long must throw a CsvError with its line
// and column, while text after a closing quote only marks its field. The limit is small so that
// short cases can pass it.
constexpr std::size_t RowLimit = 20;

std::vector<csv::Row> readRows(std::string_view text, std::size_t maxRowBytes = RowLimit)
{
    csv::RowReader reader(text, maxRowBytes);
    std::vector<csv::Row> rows;
    // One row is filled again by each call, so next has to replace the fields left from the call
    // before.
    csv::Row row;
    // A CsvError from next passes through to the caller, and the rows collected so far are lost
    // with it. The error tests rely on this.
    while (reader.next(row))
        rows.push_back(row);
    return rows;
}

Texts textsOf(const std::vector<csv::Row> &rows)
{
    Texts texts;
    for (const auto &row : rows) {
        texts.emplace_back();
        for (const auto &field : row)
            texts.back().push_back(field.text);
    }
    return texts;
}

} // namespace

TEST(CsvText, ReadsFieldsAsSpreadsheetsWriteThem)
{
    struct Case
    {
        std::string text;
        Texts rows;
    };
    // A line end closes a row and does not open another: "a;b" and "a;b\n" both give one row,
    // while "\n\n" gives two rows of one empty field each. A separator at the end of a row leaves
    // an empty field after it.
    const Case cases[] = {
        {"", {}},
        {"a;b", {{"a", "b"}}},
        {"a;b\n", {{"a", "b"}}},
        {"a;b\r\nc;d\r\n", {{"a", "b"}, {"c", "d"}}},
        {"a\rb\r", {{"a"}, {"b"}}},
        {"a;\n;\n", {{"a", ""}, {"", ""}}},
        {"\n\n", {{""}, {""}}},
        {"\"a;b\";\"say \"\"hi\"\"\"\n", {{"a;b", "say \"hi\""}}},
        {"\"line\r\nbreak\";x", {{"line\r\nbreak", "x"}}},
        {"\"\";\"\"\"\"", {{"", "\""}}},
        {"a\"b;c", {{"a\"b", "c"}}}, // a quote inside a plain field is taken as it is
        {" a ; b ", {{" a ", " b "}}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(textsOf(readRows(c.text)), c.rows) << c.text;
}

TEST(CsvText, FieldsKnowTheLineTheyStartOn)
{
    // Each kind of line end, between rows and inside quotes: "\r\n" is one line end.
    const auto rows = readRows("a\n\"x\ny\";b\r\nc\r\n\rd\n\"p\r\nq\";\"r\rs\";t\rz");
    // The loops below index lines by the shape of rows, so a table of another shape has to end the
    // test here.
    ASSERT_EQ(textsOf(rows),
              (Texts{{"a"}, {"x\ny", "b"}, {"c"}, {""}, {"d"}, {"p\r\nq", "r\rs", "t"}, {"z"}}));
    const std::vector<std::vector<int>> lines = {{1}, {2, 3}, {4}, {5}, {6}, {7, 8, 9}, {10}};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t f = 0; f < rows[r].size(); ++f)
            EXPECT_EQ(rows[r][f].line, lines[r][f]) << "row " << r + 1 << ", field " << f + 1;
    }
}

TEST(CsvText, BlankRowsCanBePassedOver)
{
    const std::string text = "a\n\n;;\r\n\"\";\"\"\r;\"\"\"\"\n\"\"x;\nb;\"\"\n;";
    csv::RowReader reader(text, RowLimit, csv::RowReader::BlankRows::Skip);
    std::vector<csv::Row> rows;
    csv::Row row;
    while (reader.next(row))
        rows.push_back(row);
    ASSERT_EQ(textsOf(rows), (Texts{{"a"}, {"", "\""}, {"x", ""}, {"b", ""}}));
    const std::vector<int> lines = {1, 5, 6, 7};
    for (std::size_t r = 0; r < rows.size(); ++r)
        EXPECT_EQ(rows[r][0].line, lines[r]) << "row " << r + 1;

    // Only as long as a row may be.
    const std::string longBlank = ";;\n" + std::string(RowLimit + 1, ';');
    csv::RowReader longRows(longBlank, RowLimit, csv::RowReader::BlankRows::Skip);
    // The same call passes over the short blank row and then meets 21 separators, one more than
    // the limit, so skipping does not lift the limit.
    EXPECT_THROW(longRows.next(row), CsvError);
}

TEST(CsvText, TextAfterAClosingQuoteIsAFaultOfItsFieldAlone)
{
    const auto rows = readRows("a\n\"ab\"c;d\n\"e\"\"\";\"x\ny\" z\nw");
    ASSERT_EQ(textsOf(rows), (Texts{{"a"}, {"abc", "d"}, {"e\"", "x\ny z"}, {"w"}}));
    const std::vector<std::vector<std::optional<std::pair<int, int>>>> faults = {
        {std::nullopt},
        {std::pair(2, 1), std::nullopt},
        {std::nullopt, std::pair(4, 2)},
        {std::nullopt}};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t f = 0; f < rows[r].size(); ++f) {
            const auto &fault = rows[r][f].fault;
            // Both sides must agree before either optional is read below.
            ASSERT_EQ(fault.has_value(), faults[r][f].has_value()) << r << ", " << f;
            if (!fault)
                continue;
            EXPECT_EQ(std::pair(fault->line(), fault->column()), *faults[r][f]);
            EXPECT_NE(std::string(fault->what())
                          .find("po cudzysłowie zamykającym pole jest jeszcze tekst"),
                      std::string::npos);
        }
    }
}

TEST(CsvText, AReusedRowHoldsOnlyTheNewRow)
{
    // The first row leaves three fields and a fault behind. The second has one field without a
    // fault, so anything left over would show.
    csv::RowReader reader("\"a\"b;c;d\n\"e\"\n\n", RowLimit);
    csv::Row row;
    ASSERT_TRUE(reader.next(row));
    ASSERT_TRUE(reader.next(row));
    ASSERT_EQ(textsOf({row}), (Texts{{"e"}}));
    EXPECT_FALSE(row[0].fault);
    EXPECT_EQ(row[0].line, 2);
    ASSERT_TRUE(reader.next(row));
    EXPECT_EQ(textsOf({row}), (Texts{{""}}));
    EXPECT_FALSE(reader.next(row));
}

TEST(CsvText, ARowLongerThanTheLimitStopsReadingWhereItPassesIt)
{
    const std::string limit(RowLimit, 'a');
    // Up to the limit, line ends after a row not counted.
    EXPECT_EQ(textsOf(readRows(limit + "\r\n" + limit)), (Texts{{limit}, {limit}}));
    // The quotes count towards the limit: 18 letters and two quotes make exactly 20 bytes.
    EXPECT_EQ(textsOf(readRows("\"" + limit.substr(2) + "\"\r\n")), (Texts{{limit.substr(2)}}));
    struct Case
    {
        std::string text;
        int line;
        int column;
        std::string reason;
    };
    const Case cases[] = {
        {"x\n" + limit + "a\n\"", 2, 1, "wiersz ma ponad 20 bajtów"},
        {"x\n" + std::string(RowLimit + 1, ';') + "\n\"", 2, 22, "wiersz ma ponad 20 bajtów"},
        {"x\n" + std::string(1 << 20, ';'), 2, 22, "wiersz ma ponad 20 bajtów"},
        {"x\nab;\"" + std::string(RowLimit, 'b') + "\"\n", 2, 2, "pole w cudzysłowie sięga dalej"},
        // An open quote swallowing the lines after it.
        {"x\n\"a\nb\nc\n" + limit, 2, 1,
         "sprawdź, czy cudzysłów otwierający to pole został zamknięty"},
        {"x\n\"a\"" + limit, 2, 1, "wiersz ma ponad 20 bajtów"},
    };
    for (const auto &c : cases) {
        try {
            readRows(c.text);
            // Reached only when nothing was thrown. The text is cut because one case is over a
            // megabyte long.
            ADD_FAILURE() << "read " << c.text.substr(0, 40);
        } catch (const CsvError &error) {
            EXPECT_EQ(error.line(), c.line) << c.reason;
            EXPECT_EQ(error.column(), c.column) << c.reason;
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
        }
    }
}

TEST(CsvText, AnOpenQuoteNamesItsLineAndColumn)
{
    struct Case
    {
        std::string text;
        int line;
        int column;
        std::string reason;
    };
    // The place is that of the opening quote, not the end of the text where the reader finds out.
    // In the second case the last two quotes are one doubled quote, so the field is still open.
    const Case cases[] = {
        {"a;b\nc;\"de\nf", 2, 2, "nie został zamknięty"},
        {"a\n\n\"\"\"", 3, 1, "nie został zamknięty"},
    };
    for (const auto &c : cases) {
        try {
            readRows(c.text);
            ADD_FAILURE() << "read " << c.text;
        } catch (const CsvError &error) {
            EXPECT_EQ(error.line(), c.line) << c.text;
            EXPECT_EQ(error.column(), c.column) << c.text;
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
            // The message starts with the same place that line() and column() give.
            EXPECT_TRUE(std::string(error.what()).starts_with(csvPlace(c.line, c.column) + ": "))
                << error.what();
        }
    }
}

TEST(CsvText, QuotesOnlyTheFieldsThatNeedIt)
{
    // Only a separator, a quote, "\n" or "\r" calls for quoting. Spaces at the ends do not,
    // because the reader keeps them.
    EXPECT_EQ(csv::formatField("Kraków"), "Kraków");
    EXPECT_EQ(csv::formatField(" z odstępem "), " z odstępem ");
    EXPECT_EQ(csv::formatField(""), "");
    EXPECT_EQ(csv::formatField("a;b"), "\"a;b\"");
    EXPECT_EQ(csv::formatField("say \"hi\""), "\"say \"\"hi\"\"\"");
    EXPECT_EQ(csv::formatField("a\nb"), "\"a\nb\"");
    EXPECT_EQ(csv::formatField("a\rb"), "\"a\rb\"");
}

TEST(CsvText, WrittenRowsReadBackAsTheyWere)
{
    const std::vector<std::string> fields = {"",   "a;b", "\"", "\"\"x\"", "a\r\nb",
                                             "\r", "\n;", " ",  "ząb"};
    // The rows are joined with nothing between them, so formatRow has to end each with its own
    // line end.
    const auto text = csv::formatRow(fields) + csv::formatRow(fields);
    // With the length of the whole text as the limit, no row can be too long.
    EXPECT_EQ(textsOf(readRows(text, text.size())), (Texts{fields, fields}));
}

TEST(CsvText, TheByteOrderMarkIsDroppedOnlyAtTheStart)
{
    // The literal is split because a hex escape takes every hex digit after it, and the a would be
    // read as part of \xBF.
    EXPECT_EQ(csv::withoutByteOrderMark("\xEF\xBB\xBF"
                                        "a;b"),
              "a;b");
    EXPECT_EQ(csv::withoutByteOrderMark("a;b"), "a;b");
    EXPECT_EQ(csv::withoutByteOrderMark("a\xEF\xBB\xBF"), "a\xEF\xBB\xBF");
}

TEST(CsvMessages, WhatCannotBeSeenIsWrittenOut)
{
    using namespace std::string_literals;
    struct Case
    {
        std::string text;
        std::string shown;
        std::string name; // of the first control character
    };
    const Case cases[] = {
        {"Kraków", "Kraków", ""},
        {"a\0b"s, "a\\0b", "znak sterujący \\0 (U+0000, NUL)"},
        {"\t\n\r", "\\t\\n\\r", "znak sterujący \\t (U+0009, tabulator)"},
        {"\x1B[2J", "\\x1B[2J", "znak sterujący \\x1B (U+001B, ESC)"},
        {"\x1F|\x20|\x7E", "\\x1F| |~", "znak sterujący \\x1F (U+001F, US)"},
        {"\x7F", "\\x7F", "znak sterujący \\x7F (U+007F, DEL)"},
        {"\xC2\x80|\xC2\x9F", "\\u0080|\\u009F", "znak sterujący \\u0080 (U+0080)"},
        {"\xC2\xA0\xC2\xAD", "\xC2\xA0\xC2\xAD", ""}, // no-break space, soft hyphen
        {"Krak\xF3w", "Krak\\xF3w", ""},              // Windows-1250, not UTF-8
        {"\xE2\x82", "\\xE2\\x82", ""},               // a character cut short
        {"Жешув 😀", "Жешув 😀", ""},
        {"C:\\Dane\\miasta.csv", "C:\\Dane\\miasta.csv", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(visibleText(c.text), c.shown) << c.shown;
        // The Polish quotation marks go around the escaped text, not the raw one.
        EXPECT_EQ(polishQuoted(c.text), "„" + c.shown + "”");
        EXPECT_EQ(firstControlCharacterName(c.text), c.name) << c.shown;
    }
}
