// SPDX-License-Identifier: GPL-3.0-or-later
#include "CsvText.h"
#include "CsvError.h"

#include <gtest/gtest.h>

using namespace grodomat;

namespace {

using Texts = std::vector<std::vector<std::string>>;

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
        EXPECT_EQ(textsOf(csv::readRows(c.text)), c.rows) << c.text;
}

TEST(CsvText, FieldsKnowTheLineTheyStartOn)
{
    const auto rows = csv::readRows("a\n\"x\ny\";b\r\nc\r\n\rd");
    ASSERT_EQ(textsOf(rows), (Texts{{"a"}, {"x\ny", "b"}, {"c"}, {""}, {"d"}}));
    EXPECT_EQ(rows[0][0].line, 1);
    EXPECT_EQ(rows[1][0].line, 2);
    EXPECT_EQ(rows[1][1].line, 3); // after the line end inside the quotes
    EXPECT_EQ(rows[2][0].line, 4);
    EXPECT_EQ(rows[3][0].line, 5);
    EXPECT_EQ(rows[4][0].line, 6);
}

TEST(CsvText, BrokenQuotesNameTheirLineAndColumn)
{
    struct Case
    {
        std::string text;
        int line;
        int column;
        std::string reason;
    };
    const Case cases[] = {
        {"a;b\nc;\"de\nf", 2, 2, "nie został zamknięty"},
        {"a\n\n\"\"\"", 3, 1, "nie został zamknięty"},
        {"a\n\"ab\"c;d", 2, 1, "po cudzysłowie zamykającym pole jest jeszcze tekst"},
        {"a;\"b\nc\" d", 2, 2, "po cudzysłowie zamykającym"},
    };
    for (const auto &c : cases) {
        try {
            csv::readRows(c.text);
            ADD_FAILURE() << "read " << c.text;
        } catch (const CsvError &error) {
            EXPECT_EQ(error.line(), c.line) << c.text;
            EXPECT_EQ(error.column(), c.column) << c.text;
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
            EXPECT_TRUE(std::string(error.what()).starts_with(csvPlace(c.line, c.column) + ": "))
                << error.what();
        }
    }
}

TEST(CsvText, QuotesOnlyTheFieldsThatNeedIt)
{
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
    const auto text = csv::formatRow(fields) + csv::formatRow(fields);
    EXPECT_EQ(textsOf(csv::readRows(text)), (Texts{fields, fields}));
}

TEST(CsvText, TheByteOrderMarkIsDroppedOnlyAtTheStart)
{
    EXPECT_EQ(csv::withoutByteOrderMark("\xEF\xBB\xBF"
                                        "a;b"),
              "a;b");
    EXPECT_EQ(csv::withoutByteOrderMark("a;b"), "a;b");
    EXPECT_EQ(csv::withoutByteOrderMark("a\xEF\xBB\xBF"), "a\xEF\xBB\xBF");
}
