// SPDX-License-Identifier: GPL-3.0-or-later
#include "CityBytes.h"
#include "ExerciseEntry.h"
#include "FileBytes.h"
#include "FileErrors.h"
#include "LearningRecord.h"
#include "Lesson.h"
#include "RecordCsv.h"
#include "RecordLine.h"
#include "RecordStatistics.h"
#include "RecordSummary.h"
#include "ReviewSchedule.h"
#include "TemporaryFolder.h"
#include "WeakCityList.h"

#ifndef _WIN32
#include "FileSizeLimit.h"
#include <sys/wait.h>
#include <unistd.h>
#else
#include <thread>
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <ostream>

#include <set>
#include <string>
#include <tuple>
#include <vector>

using namespace grodomat;
using namespace grodomat::record;

namespace grodomat::record {

// Checks the learning record end to end: how one answer becomes an entry, a checksummed line and a
// file, and what the statistics, practice list, review schedule and spreadsheet then tell from it.
// The cases build AnswerEntry values with small helpers and send them through formatRecordLine and
// parseRecordLine, through LearningRecord in a temporary folder, or through RecordSummary. Records
// kept in tests/data pin the bytes of the three line versions, so a change of format shows even
// where writer and reader still agree with each other. Sample lines built once are then damaged in
// one place at a time, and their checksum is computed anew where a field and not the checksum has
// to refuse them. The figures expected of the statistics are written out or counted separately
// from the answers' own fields.
void PrintTo(const Tally &tally, std::ostream *out)
{
    *out << tally.right << " of " << tally.answers << " right";
}

// GoogleTest finds PrintTo through the namespace of the argument's type, so this overload has to
// stay in grodomat::record. Moved into the unnamed namespace below, it would no longer be found
// and a failed comparison would print the kind in GoogleTest's default form.
void PrintTo(AnswerKind kind, std::ostream *out)
{
    // Without a default branch a compiler that warns about unhandled enumerators points here when
    // a kind is added. A value outside the enumerators prints nothing.
    switch (kind) {
    case AnswerKind::Lesson:
        *out << "the lesson";
        return;
    case AnswerKind::Review:
        *out << "the review";
        return;
    case AnswerKind::PlaceTown:
        *out << "\"Gdzie leży?\"";
        return;
    case AnswerKind::MarkTowns:
        *out << "\"Które miasta?\"";
        return;
    }
}

} // namespace grodomat::record

namespace {

// Seconds in a day. The times below are seconds since 1970 in UTC, so a multiple of Day is a
// midnight there: 20437 * 86400 = 1765756800, the number that stands in the sample lines.
constexpr std::int64_t Day = 86400;
// Monday, 2025-12-15, 00:00 UTC.
constexpr std::int64_t Monday = 20437 * Day;

// Features are given by their numbers, which start at 1, and are stored from index 0: {1, 10} sets
// Features[0] and Features[9]. A feature 0 would wrap round to a huge index, so callers must pass
// 1 to FeatureCount.
TCity cityOf(const std::string &name, const std::string &voivodeship, std::vector<int> features)
{
    TCity city;
    storeText(city.Name, name);
    storeText(city.Voivodeship, voivodeship);
    for (const int feature : features)
        city.Features[std::size_t(feature - 1)] = 1;
    return city;
}

// Takes the same feature numbers from 1 as cityOf, so that a city and an answer built from equal
// lists match. An empty voivodeship stands for none chosen.
Answer answerOf(const std::string &voivodeship, std::vector<int> features)
{
    Answer answer;
    answer.voivodeship = voivodeship;
    for (const int feature : features)
        answer.features[std::size_t(feature - 1)] = true;
    return answer;
}

// The base of nearly every entry here. The verdict is taken as given and not derived from the
// voivodeships: entry("Rybnik", false, Monday) is wrong although both say śląskie, as when only a
// feature was missed. The offset is 60 minutes, so Monday, midnight in UTC, shows as 01:00 on the
// answer's own clock. The kind stays at AnswerEntry's default, which the tests rely on being the
// lesson.
AnswerEntry entry(const std::string &city, bool correct, std::int64_t utcSeconds,
                  const std::string &answered = "śląskie", const std::string &right = "śląskie")
{
    AnswerEntry made;
    made.when = {utcSeconds, 60};
    made.list = "miasta.gd";
    made.city = city;
    made.voivodeship = right;
    made.answeredVoivodeship = answered;
    made.correct = correct;
    return made;
}

// ---- One answer becomes one entry ----

struct JudgedCase
{
    // Becomes the end of the test's name, so within one instantiation it must be unique and made
    // of letters, digits or underscores; GoogleTest refuses other names. The other case tables
    // here use their first field the same way.
    const char *what;
    // Empty when the learner chose no voivodeship.
    std::string answered;
    std::vector<int> ticked;
    bool correct;
    // The feature numbers expected in the entry: those the city has and the answer left out, and
    // in the next field those ticked which the city has not.
    std::vector<int> missed;
    std::vector<int> wrong;
};

class JudgedAnswerTest : public testing::TestWithParam<JudgedCase>
{
};

// Rybnik has features 1 and 10. In "everythingWrong" nothing is chosen and 5 is ticked, so the
// entry must hold missed {1, 10} and wrong {5}. The verdict comes from Lesson::compare; the test
// then sees that entryFor carries it over and that a line keeps it.
TEST_P(JudgedAnswerTest, KeepsWhatTheLessonJudgedAndReadsBack)
{
    const auto &c = GetParam();
    const TCity rybnik = cityOf("Rybnik", "śląskie", {1, 10});
    const Answer answer = answerOf(c.answered, c.ticked);
    const AnswerEntry made =
        entryFor("miasta.gd", rybnik, answer, Lesson::compare(rybnik, answer), {Monday + 3600, 60});
    EXPECT_EQ(made.correct, c.correct);
    EXPECT_EQ(made.missedFeatures, c.missed);
    EXPECT_EQ(made.wrongFeatures, c.wrong);
    EXPECT_EQ(made.city, "Rybnik");
    EXPECT_EQ(made.voivodeship, "śląskie");
    EXPECT_EQ(made.answeredVoivodeship, c.answered);

    // formatRecordLine ends its line with a line feed, while parseRecordLine takes the line
    // without it, hence the substr. That the first line feed is also the last byte proves that one
    // entry fills exactly one line, which reading a record line by line depends on.
    const std::string line = formatRecordLine(made);
    ASSERT_EQ(line.back(), '\n');
    EXPECT_EQ(line.find('\n'), line.size() - 1);
    EXPECT_EQ(parseRecordLine(std::string_view(line).substr(0, line.size() - 1)), made);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, JudgedAnswerTest,
    testing::Values(JudgedCase{"right", "śląskie", {1, 10}, true, {}, {}},
                    JudgedCase{"wrongVoivodeship", "opolskie", {1, 10}, false, {}, {}},
                    JudgedCase{"missedFeature", "śląskie", {10}, false, {1}, {}},
                    JudgedCase{"wronglyTickedFeature", "śląskie", {1, 10, 26}, false, {}, {26}},
                    JudgedCase{"everythingWrong", "", {5}, false, {1, 10}, {5}}),
    [](const auto &info) { return std::string(info.param.what); });

// A tab separates fields and a line feed ends an entry, so both have to be escaped inside a text,
// and the backslash as well. The answered voivodeship "a\\t" is the three characters a, backslash
// and t: unescaped carelessly it would come back as a tab.
TEST(RecordLineTest, TextsWithSeparatorsLineEndsAndBackslashesReadBackWhole)
{
    AnswerEntry tricky = entry("Nowa\tWieś\\Stara\nGóra\r", false, 5 * Day, "a\\t", "");
    tricky.list = "lista;\t1.gd";
    // A clock behind UTC by five and a half hours: the sign and the odd half hour must both
    // survive the line.
    tricky.when.offsetMinutes = -330;
    const std::string line = formatRecordLine(tricky);
    EXPECT_EQ(line.find('\n'), line.size() - 1);
    EXPECT_EQ(parseRecordLine(std::string_view(line).substr(0, line.size() - 1)), tricky);
}

// The checksum bit by bit, as the CRC-32 of zip and PNG is defined.
std::uint32_t crc32BitByBit(std::string_view bytes)
{
    // The register starts with all bits set and is inverted again at the end. For no bytes at all
    // the two cancel, 0xFFFFFFFF ^ 0xFFFFFFFF = 0, which is the value expected of an empty text
    // below.
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        // The cast matters where char is signed: a byte such as 0xFF would otherwise be extended
        // to 32 bits and flip the upper three bytes of the register too.
        c ^= std::uint8_t(byte);
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

// The first value is the check value published for CRC-32 over the digits 1 to 9, so it ties the
// checksum to the standard and not merely to the slow loop above. The loop then compares both at
// one length after another, because an implementation that takes several bytes at a time treats
// the remainder differently for different lengths.
TEST(RecordLineTest, TheChecksumIsTheStandardCrc32AtEveryLength)
{
    EXPECT_EQ(crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(crc32(""), 0u);
    const std::string text = "1\t1765756800\t60\tmiasta.gd\tŁódź\tłódzkie\t\xFF\x80\x00 ąę";
    // The second comparison drops length % 3 bytes from the front, that is none, one or two. This
    // is never more than length itself, so substr stays within the part.
    for (std::size_t length = 0; length <= text.size(); ++length) {
        const std::string_view part = std::string_view(text).substr(0, length);
        EXPECT_EQ(crc32(part), crc32BitByBit(part)) << "length " << length;
        // Not only from an aligned start.
        EXPECT_EQ(crc32(part.substr(length % 3)), crc32BitByBit(part.substr(length % 3)));
    }
}

// ---- A record written before reads back whole ----

// The answers of the record kept in tests/data, as the program wrote them then:
// every kind of field, two lists. Those files are the learners' data: a later
// program must read them as they are, so the file is never written again.
std::vector<AnswerEntry> goldenEntries()
{
    // The order of these entries is the order of the lines in the file, and later tests pick them
    // by index. Two are right, Rybnik's and Zielona Góra's, which gives the tally {5, 2} expected
    // below.
    std::vector<AnswerEntry> entries;
    entries.push_back(entry("Rybnik", true, Monday + 8 * 3600));
    // Carries the texts that need escaping, in the city and in the list's name, together with
    // features in both lists. FeatureCount is the highest feature number a line may hold.
    auto escaped = entry("Nowa\tWieś\\Stara\nGóra\r", false, Monday + 9 * 3600, "opolskie");
    escaped.list = "moja lista\\1.gd";
    escaped.missedFeatures = {1, 10};
    escaped.wrongFeatures = {5, FeatureCount};
    entries.push_back(escaped);
    // No voivodeship chosen, and a summer offset of 120 minutes where the others have 60, -330 or
    // 0.
    auto noneChosen = entry("Łódź", false, 20260 * Day + 1234, "", "łódzkie");
    noneChosen.when.offsetMinutes = 120;
    noneChosen.missedFeatures = {3};
    entries.push_back(noneChosen);
    auto otherList = entry("Zielona Góra", true, Monday + Day, "lubuskie", "lubuskie");
    otherList.list = "powtórka.gd";
    otherList.when.offsetMinutes = -330;
    entries.push_back(otherList);
    // The second before the year 2100 begins in UTC, a time too large for a signed 32-bit number.
    // A reader that narrowed it would fail here.
    auto wronglyTicked = entry("Gdańsk", false, 4102444799, "pomorskie", "pomorskie");
    wronglyTicked.list = "powtórka.gd";
    wronglyTicked.when.offsetMinutes = 0;
    wronglyTicked.wrongFeatures = {2, 17};
    entries.push_back(wronglyTicked);
    return entries;
}

// The record is read twice on purpose: read() gives the entries themselves, readSummary() only
// counts them, and both must agree on how many there are and that no line was skipped. The five
// entries name five different cities, so the summary has as many cities as entries.
TEST(GoldenRecordTest, ARecordWrittenBeforeReadsBackEntryByEntry)
{
    // Read from a copy: reading tidies the record's folder.
    TemporaryFolder folder;
    const LearningRecord record(folder.file("postepy.txt"));
    writeBytes(record.path(), readBytes(GRODOMAT_GOLDEN_RECORD));
    const auto contents = record.read();
    EXPECT_EQ(contents.skippedLines, 0);
    const auto expected = goldenEntries();
    // An assertion and not an expectation, since the loop below indexes both vectors up to the
    // expected size.
    ASSERT_EQ(contents.entries.size(), expected.size());
    for (std::size_t n = 0; n < expected.size(); ++n)
        EXPECT_EQ(contents.entries[n], expected[n]) << "entry " << n;
    const auto summary = record.readSummary();
    EXPECT_EQ(summary.skippedLines, 0);
    EXPECT_EQ(summary.entries, std::int64_t(expected.size()));
    EXPECT_EQ(summary.summary.cities().size(), expected.size());
    // Written before answers had kinds: every one of them the lesson's.
    EXPECT_EQ(summary.summary.kinds().of(AnswerKind::Lesson), (Tally{5, 2}));
    EXPECT_EQ(summary.summary.kinds().of(AnswerKind::Review), (Tally{}));
}

// The answers of the second record kept in tests/data: the same answers, some
// now of the review, in the lines this program writes. Never written again either.
std::vector<AnswerEntry> goldenEntriesOfBothKinds()
{
    // Turns the second, fourth and fifth answers into the review's. Of those only the fourth is
    // right, and of the two left to the lesson only the first, hence {3, 1} for the review and {2,
    // 1} for the lesson in the tests below.
    auto entries = goldenEntries();
    for (const std::size_t n : {1, 3, 4})
        entries[n].kind = AnswerKind::Review;
    return entries;
}

TEST(GoldenRecordTest, TodaysProgramWritesTheSameFirstLineAndTheLinesOfItsVersion)
{
    // The first line as before, so that an older program takes the record for its own.
    const std::string before = readBytes(GRODOMAT_GOLDEN_RECORD);
    EXPECT_EQ(recordHeader(), before.substr(0, before.find('\n') + 1));
    // The whole file is built in memory and compared byte by byte. Reading entries back would not
    // notice a change that writer and reader share; this does, for the field order, the escapes
    // and the checksum alike.
    std::string written = recordHeader();
    for (const auto &answer : goldenEntriesOfBothKinds())
        written += formatRecordLine(answer);
    EXPECT_EQ(written, readBytes(GRODOMAT_GOLDEN_RECORD_WITH_KINDS));
}

// The counterpart of writing these lines: the same file must give the same entries when read, with
// their kinds, and the same counts through the summary.
TEST(GoldenRecordTest, TheLinesOfBothKindsReadBackEntryByEntry)
{
    TemporaryFolder folder;
    const LearningRecord record(folder.file("postepy.txt"));
    writeBytes(record.path(), readBytes(GRODOMAT_GOLDEN_RECORD_WITH_KINDS));
    const auto contents = record.read();
    EXPECT_EQ(contents.skippedLines, 0);
    const auto expected = goldenEntriesOfBothKinds();
    ASSERT_EQ(contents.entries.size(), expected.size());
    for (std::size_t n = 0; n < expected.size(); ++n)
        EXPECT_EQ(contents.entries[n], expected[n]) << "entry " << n;
    const auto kinds = record.readSummary().summary.kinds();
    EXPECT_EQ(kinds.of(AnswerKind::Lesson), (Tally{2, 1}));
    EXPECT_EQ(kinds.of(AnswerKind::Review), (Tally{3, 1}));
}

// The file starts with five lines of version 1 and gets five of version 2 behind them. The lines
// of one record therefore need not share a version, and append must neither rewrite the old ones
// nor add a header to a file that has one.
TEST(GoldenRecordTest, ARecordWrittenBeforeTakesNewAnswersAfterItsOwnAndReadsWhole)
{
    TemporaryFolder folder;
    const LearningRecord record(folder.file("postepy.txt"));
    const std::string before = readBytes(GRODOMAT_GOLDEN_RECORD);
    writeBytes(record.path(), before);
    for (const auto &answer : goldenEntriesOfBothKinds())
        record.append(answer);
    // Its lines as they were and no second first line.
    const std::string now = readBytes(GRODOMAT_GOLDEN_RECORD_WITH_KINDS);
    // Cutting the second file after its first line feed leaves its entries without the header,
    // which is just what five appends have to add.
    EXPECT_EQ(readBytes(record.path()), before + now.substr(now.find('\n') + 1));
    auto expected = goldenEntries();
    for (const auto &answer : goldenEntriesOfBothKinds())
        expected.push_back(answer);
    const auto contents = record.read();
    EXPECT_EQ(contents.skippedLines, 0);
    EXPECT_EQ(contents.entries, expected);
    const auto kinds = record.readSummary().summary.kinds();
    // The old record's {5, 2}, all of the lesson, plus the {2, 1} of the lesson among the new
    // answers.
    EXPECT_EQ(kinds.of(AnswerKind::Lesson), (Tally{7, 3}));
    EXPECT_EQ(kinds.of(AnswerKind::Review), (Tally{3, 1}));
}

// ---- Reading a record: whatever is wrong with a line costs that line only ----

std::string withoutLineEnd(const std::string &line)
{
    // Drops the last character whatever it is, so the text has to end in a line feed. A carriage
    // return before it would stay.
    return line.substr(0, line.size() - 1);
}

// One damaged line to be set between two whole ones. A line feed inside it would make two lines of
// it and upset the count of one skipped line.
struct BadLineCase
{
    const char *what;
    std::string line; // without its line end
};

class BadLineTest : public testing::TestWithParam<BadLineCase>
{
};

// The whole lines on both sides show that reading picks up again at the next line end, and the
// exact count shows that the damaged line is reported and not dropped silently as a blank one
// would be.
TEST_P(BadLineTest, IsSkippedAndTheLinesAroundItAreKept)
{
    const std::string before = formatRecordLine(entry("Rybnik", true, Monday));
    const std::string after = formatRecordLine(entry("Opole", false, Monday + 60));
    const auto contents = parseRecord(recordHeader() + before + GetParam().line + "\n" + after);
    ASSERT_EQ(contents.entries.size(), 2u);
    EXPECT_EQ(contents.entries[0].city, "Rybnik");
    EXPECT_EQ(contents.entries[1].city, "Opole");
    EXPECT_EQ(contents.skippedLines, 1);
}

// Needed because a changed byte alone is already refused by the checksum, which would leave the
// checks on the fields untested. The line must hold a tab: what follows the last one is taken for
// the old checksum and replaced.
std::string resealed(std::string line)
{
    // A line whose checksum fits its changed contents: only the fields can refuse it.
    const std::size_t tab = line.rfind('\t');
    // The separating tab stays and is part of what the checksum covers. Tabs within the texts are
    // escaped, so the last raw tab can only be the one before the checksum.
    line.resize(tab + 1);
    // Eight hexadecimal digits and the closing zero. The leading zeros that %08x writes keep the
    // field at a fixed width.
    char buffer[9];
    std::snprintf(buffer, sizeof buffer, "%08x", unsigned(crc32(line)));
    return line + buffer;
}

// Unchanged when from is not there, as in a line of a changed format: the
// line then reads, and its case fails in place of the whole program's start.
std::string replaced(std::string text, const std::string &from, const std::string &to)
{
    // Only the first place found is changed, so the patterns carry their tabs to hit one field. In
    // the sample "\t0\t" is the verdict, and "\t60\t" is the offset and not part of the time.
    const std::size_t found = text.find(from);
    if (found != std::string::npos)
        text.replace(found, from.size(), to);
    return text;
}

// A wrong answer with every feature field filled, so that each can be damaged. Up to its checksum
// the line reads 2, 1765756800, 60, miasta.gd, Rybnik, śląskie, opolskie, 0, then 1,10 and 5 and
// test, with tabs between them.
const std::string Sample = withoutLineEnd(formatRecordLine([] {
    auto made = entry("Rybnik", false, Monday, "opolskie");
    made.missedFeatures = {1, 10};
    made.wrongFeatures = {5};
    return made;
}()));

// Torn and altered lines keep their old checksum, or part of it, and fail by that; the resealed
// ones have a fitting checksum and must be refused for what a field says. The times mark the edges
// of the range: 0 and 253402300799 are accepted elsewhere, so -1 and 253402300800 are the nearest
// values outside. The binary line is built with its length given, because it starts with a zero
// byte that would otherwise end the text.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadLineTest,
    testing::Values(
        BadLineCase{"tornHalfway", Sample.substr(0, Sample.size() / 2)},
        BadLineCase{"tornInTheChecksum", Sample.substr(0, Sample.size() - 3)},
        BadLineCase{"oneByteChanged", replaced(Sample, "Rybnik", "Rybnia")},
        BadLineCase{"foreignText", "Dzień dobry; to nie jest wpis"},
        BadLineCase{"binary", std::string("\0\xFF\x01\t\t", 5)},
        BadLineCase{"laterVersion", resealed("3" + Sample.substr(Sample.find('\t')))},
        // Where the answer was given: a word this program does not know, or none.
        BadLineCase{"kindUnknown", resealed(replaced(Sample, "\ttest\t", "\tmapa\t"))},
        BadLineCase{"kindEmpty", resealed(replaced(Sample, "\ttest\t", "\t\t"))},
        BadLineCase{"kindInCapitals", resealed(replaced(Sample, "\ttest\t", "\tTEST\t"))},
        BadLineCase{"kindMissing", resealed(replaced(Sample, "\ttest\t", "\t"))},
        // Version 1 had no kind: a line of it with one is no line of version 1.
        BadLineCase{"kindInAnEarlierVersion", resealed("1" + Sample.substr(Sample.find('\t')))},
        BadLineCase{"fieldMissing", resealed(replaced(Sample, "opolskie\t", ""))},
        BadLineCase{"fieldTooMany", resealed(replaced(Sample, "opolskie\t", "opolskie\tx\t"))},
        BadLineCase{"featureOutOfRange", resealed(replaced(Sample, "1,10", "1,27"))},
        BadLineCase{"featureRepeated", resealed(replaced(Sample, "1,10", "10,10"))},
        BadLineCase{"verdictUnknown", resealed(replaced(Sample, "\t0\t", "\t2\t"))},
        BadLineCase{"unknownEscape", resealed(replaced(Sample, "Rybnik", "Ryb\\nik\\q"))},
        BadLineCase{"timeNotANumber", resealed(replaced(Sample, "\t60\t", "\tsześćdziesiąt\t"))},
        BadLineCase{"offsetBeyondADay", resealed(replaced(Sample, "\t60\t", "\t1440\t"))},
        // Times no calendar of answers shows: a forged one would overflow the day count.
        BadLineCase{"timeBefore1970", resealed(replaced(Sample, "\t1765756800\t", "\t-1\t"))},
        BadLineCase{"timeAfter9999",
                    resealed(replaced(Sample, "\t1765756800\t", "\t253402300800\t"))},
        BadLineCase{"largestTime",
                    resealed(replaced(Sample, "\t1765756800\t", "\t9223372036854775807\t"))},
        BadLineCase{"smallestTime",
                    resealed(replaced(Sample, "\t1765756800\t", "\t-9223372036854775808\t"))}),
    [](const auto &info) { return std::string(info.param.what); });

// The range is checked on the UTC seconds and not on the local time. These entries have an offset
// of an hour, so the last one falls past the end of 9999 on its own clock and must still be read
// back. The text is therefore checked with offset 0.
TEST(RecordLineTest, TheFirstAndLastMomentsACalendarShowsReadBack)
{
    for (const std::int64_t seconds : {std::int64_t(0), std::int64_t(253402300799)}) {
        const AnswerEntry made = entry("Rybnik", true, seconds);
        const std::string line = formatRecordLine(made);
        EXPECT_EQ(parseRecordLine(withoutLineEnd(line)), made) << seconds;
    }
    EXPECT_EQ((LocalTime{253402300799, 0}).text(), "9999-12-31 23:59");
}

// Tears the last line after each of its bytes in turn. The loop stops before size - 1, where the
// whole entry would be there and only its line feed missing: such a line is complete and is read.
// At a cut of 0 there would be no line at all, so it starts at 1.
TEST(RecordLineTest, ATornLastLineIsSkippedAndEveryEntryBeforeItKept)
{
    const std::string first = formatRecordLine(entry("Rybnik", true, Monday));
    const std::string second = formatRecordLine(entry("Opole", true, Monday + 1));
    for (std::size_t cut = 1; cut < second.size() - 1; ++cut) {
        const auto contents = parseRecord(recordHeader() + first + second.substr(0, cut));
        ASSERT_EQ(contents.entries.size(), 1u) << "cut at " << cut;
        EXPECT_EQ(contents.skippedLines, 1) << "cut at " << cut;
    }
}

// A header may turn up in the middle, for instance where two records were joined, and its number
// may be higher than this program's. Neither counts as an entry or as damage, while the unknown
// "?" line does.
TEST(RecordLineTest, HeadersOfThisOrALaterVersionAnywhereAreNoEntriesAndNoDamage)
{
    const std::string line = formatRecordLine(entry("Rybnik", true, Monday));
    const auto contents =
        parseRecord("Grodomat: zapis postępów\t2\n" + line + recordHeader() + line + "\r\n?\n");
    EXPECT_EQ(contents.entries.size(), 2u);
    EXPECT_EQ(contents.skippedLines, 1); // the "?"; the lone "\r" ends a blank line
}

// ---- Where an answer was given: in the lesson or in the review ----

struct KindLineCase
{
    // Used as the test's name.
    const char *what;
    std::string line; // as a program wrote it, without its line end
    AnswerKind kind;
};

void PrintTo(const KindLineCase &tried, std::ostream *out)
{
    *out << tried.what;
}

class KindLineTest : public testing::TestWithParam<KindLineCase>
{
};

// The lines are written out here with their checksums and are not made by formatRecordLine, so
// they hold the reader to lines already on learners' disks. 1765785600 is Monday + 8 * 3600, the
// time of the expected entry.
TEST_P(KindLineTest, ReadsTheAnswerAndWhereItWasGiven)
{
    const auto &tried = GetParam();
    auto expected = entry("Rybnik", true, Monday + 8 * 3600);
    expected.kind = tried.kind;
    EXPECT_EQ(parseRecordLine(tried.line), expected);
}

// Rybnik's right answer of the records kept in tests/data, in each version.
INSTANTIATE_TEST_SUITE_P(
    Versions, KindLineTest,
    testing::Values(
        KindLineCase{"versionOneIsALessonAnswer",
                     "1\t1765785600\t60\tmiasta.gd\tRybnik\tśląskie\tśląskie\t1\t\t\tfeeb3549",
                     AnswerKind::Lesson},
        KindLineCase{
            "versionTwoLesson",
            "2\t1765785600\t60\tmiasta.gd\tRybnik\tśląskie\tśląskie\t1\t\t\ttest\t1e738374",
            AnswerKind::Lesson},
        KindLineCase{"versionTwoReview",
                     "2\t1765785600\t60\tmiasta.gd\tRybnik\tśląskie\tśląskie\t1\t\t\tpowtórka\t"
                     "c87f848d",
                     AnswerKind::Review}),
    [](const auto &info) { return std::string(info.param.what); });

// An answer of the kind about the city, as its own rules make one: a "Które
// miasta?" answer is about a feature, with the city among the towns missed.
AnswerEntry sampleAnswer(AnswerKind kind, const std::string &city, bool correct,
                         std::int64_t utcSeconds)
{
    auto made = entry(city, correct, utcSeconds);
    made.kind = kind;
    // A placing has a distance and a set of marked towns has a feature asked and towns; the reader
    // refuses a line in which one kind carries what belongs to the other. Setting each kind's own
    // fields only is what lets these entries be read back.
    if (kind == AnswerKind::PlaceTown)
        made.distanceKm = 30;
    if (kind == AnswerKind::MarkTowns) {
        made.city = made.voivodeship = made.answeredVoivodeship = "";
        made.askedFeature = 13;
        // A right answer leaves the missed towns empty, since an answer to this exercise is right
        // exactly when no town is missed or added.
        if (!correct)
            made.missedTowns = {city};
    }
    return made;
}

class KindRoundTripTest : public testing::TestWithParam<AnswerKind>
{
};

// The answer is wrong in each way the lesson judges: opolskie for śląskie, feature 1 missed and 26
// ticked for nothing. The entry then goes through the view and back, through a line and back, and
// last through a record with lines of other kinds around it.
TEST_P(KindRoundTripTest, AnAnswerOfEachKindIsWrittenInTheNewVersionAndReadBackWithItsKind)
{
    const AnswerKind kind = GetParam();
    const TCity rybnik = cityOf("Rybnik", "śląskie", {1, 10});
    const Answer answer = answerOf("opolskie", {10, 26});
    const AnswerEntry made = entryFor("miasta.gd", rybnik, answer, Lesson::compare(rybnik, answer),
                                      {Monday + 3600, 60}, kind);
    EXPECT_EQ(made.kind, kind);
    EXPECT_EQ(viewOf(made).kind, kind);
    // viewOf and entryOf must undo each other. A field forgotten in one of them would be lost
    // without any line being written, so this is checked apart from the text.
    EXPECT_EQ(entryOf(viewOf(made)), made);
    const std::string line = formatRecordLine(made);
    // Lesson and review answers are both written as version 2; version 1, which knows no kind, is
    // still read but no longer written.
    EXPECT_TRUE(line.starts_with("2\t")) << line;
    const std::string read = withoutLineEnd(line);
    EXPECT_EQ(parseRecordLine(read), made);
    // The view points into the line read, which outlives it.
    UnescapedTexts scratch;
    // The view refers to the line's text, and to the scratch where a text had to be unescaped.
    // Both must outlive it, which is why the line is a named variable here and not a temporary.
    const auto view = parseRecordLine(read, scratch);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->kind, kind);
    // Read among lines of the other kinds and of the earlier version.
    std::string record = readBytes(GRODOMAT_GOLDEN_RECORD) + line;
    // Two lines for each kind, one right and one wrong.
    for (const AnswerKind other : AnswerKinds)
        record += formatRecordLine(entry("Opole", true, Monday)) +
                  formatRecordLine(sampleAnswer(other, "Opole", false, Monday + 1));
    const auto contents = parseRecord(record);
    EXPECT_EQ(contents.skippedLines, 0);
    // Five entries of the golden record, the one under test, and two for each kind. The one under
    // test comes right after the golden five, hence index 5 below.
    ASSERT_EQ(contents.entries.size(), 6 + 2 * AnswerKindCount);
    EXPECT_EQ(contents.entries[5], made);
}

// Gives the parameterised tests a readable name in place of a number.
std::string nameOf(AnswerKind kind)
{
    switch (kind) {
    case AnswerKind::Lesson:
        return "lesson";
    case AnswerKind::Review:
        return "review";
    case AnswerKind::PlaceTown:
        return "placeTown";
    case AnswerKind::MarkTowns:
        return "markTowns";
    }
    // Reached only by a value that is none of the enumerators. It keeps the function from ending
    // without a result.
    return {};
}

// The lesson's rules judge the answers of these kinds; the map exercises' have
// entries and lines of their own (below).
INSTANTIATE_TEST_SUITE_P(Kinds, KindRoundTripTest,
                         testing::Values(AnswerKind::Lesson, AnswerKind::Review),
                         [](const auto &info) { return nameOf(info.param); });

// ---- The map exercises' answers: entries, lines, the record written before ----

struct PlaceCase
{
    // Used as the test's name.
    const char *what;
    PlaceAnswer answer;
    // The whole kilometres expected in the entry, or nothing when the answer came without a usable
    // distance.
    std::optional<int> distanceKm;
};

class PlaceEntryTest : public testing::TestWithParam<PlaceCase>
{
};

// The voivodeship clicked goes into the field that holds the lesson's chosen voivodeship, and the
// verdict is taken over from the answer: the entry does not judge the distance itself. The checks
// that the other fields are empty matter because the reader refuses a placing which fills them.
TEST_P(PlaceEntryTest, KeepsTheTownTheVoivodeshipClickedAndTheDistanceInWholeKm)
{
    const auto &tried = GetParam();
    const AnswerEntry made = entryForPlace("miasta.gd", cityOf("Rybnik", "śląskie", {1, 10}),
                                           tried.answer, {Monday + 3600, 60});
    EXPECT_EQ(made.kind, AnswerKind::PlaceTown);
    EXPECT_EQ(made.list, "miasta.gd");
    EXPECT_EQ(made.city, "Rybnik");
    EXPECT_EQ(made.voivodeship, "śląskie");
    EXPECT_EQ(made.answeredVoivodeship, tried.answer.chosenVoivodeship);
    EXPECT_EQ(made.correct, tried.answer.correct);
    EXPECT_EQ(made.distanceKm, tried.distanceKm);
    EXPECT_EQ(made.when, (LocalTime{Monday + 3600, 60}));
    // Nothing of the lesson's features nor of the other exercise.
    EXPECT_TRUE(made.missedFeatures.empty() && made.wrongFeatures.empty());
    EXPECT_EQ(made.askedFeature, 0);
    EXPECT_TRUE(made.missedTowns.empty() && made.addedTowns.empty());
    // Both map exercises write version 3, which has four more fields before the checksum than
    // version 2.
    const std::string line = formatRecordLine(made);
    EXPECT_TRUE(line.starts_with("3\t")) << line;
    EXPECT_EQ(parseRecordLine(withoutLineEnd(line)), made);
}

// Halves are rounded up, 24.5 to 25, and 20.49 goes down to 20. What cannot be a distance is
// brought into range before it becomes a whole number: -0.4 gives 0, while 1e300 and infinity give
// the upper limit of 20038. A value that is not a number is kept as no distance at all, like an
// answer given by keyboard.
INSTANTIATE_TEST_SUITE_P(
    Clicks, PlaceEntryTest,
    testing::Values(
        PlaceCase{"onTheTown", {"śląskie", true, 0.0}, 0},
        PlaceCase{"roundedDown", {"śląskie", true, 20.49}, 20},
        PlaceCase{"roundedUpFromHalf", {"śląskie", true, 24.5}, 25},
        PlaceCase{"inTheNextVoivodeship", {"opolskie", false, 61.7}, 62},
        PlaceCase{"outsidePoland", {"", false, 812.2}, 812},
        PlaceCase{"byKeyboard", {"śląskie", true, std::nullopt}, std::nullopt},
        PlaceCase{"notANumber",
                  {"śląskie", false, std::numeric_limits<double>::quiet_NaN()},
                  std::nullopt},
        PlaceCase{"belowZero", {"śląskie", true, -0.4}, 0},
        PlaceCase{"fartherThanTheEarthAllows", {"", false, 1e300}, 20038},
        PlaceCase{"infinitelyFar", {"", false, std::numeric_limits<double>::infinity()}, 20038}),
    [](const auto &info) { return std::string(info.param.what); });

// Towns are given by name, and in the order in which the entry has to keep them.
struct TownsCase
{
    const char *what;
    std::vector<std::string> missed;
    std::vector<std::string> added;
    // Expected to be true only in the case where both lists are empty.
    bool correct;
};

class TownsEntryTest : public testing::TestWithParam<TownsCase>
{
};

// The voivodeship and the feature are fillers: the entry keeps nothing but the names of the marked
// towns.
std::vector<TCity> townsNamed(const std::vector<std::string> &names)
{
    std::vector<TCity> towns;
    for (const auto &name : names)
        towns.push_back(cityOf(name, "dolnośląskie", {13}));
    return towns;
}

// An answer to this exercise belongs to a feature and has no city of its own, so the city and both
// voivodeships have to be empty. The statistics build on that, counting such an answer overall but
// for no city. One added town is enough to make the answer wrong even when none was missed.
TEST_P(TownsEntryTest, KeepsTheFeatureAndTheTownsMissedAndAddedAndIsRightWithNeither)
{
    const auto &tried = GetParam();
    const AnswerEntry made = entryForTowns("miasta.gd", 13, townsNamed(tried.missed),
                                           townsNamed(tried.added), {Monday + 3600, 60});
    EXPECT_EQ(made.kind, AnswerKind::MarkTowns);
    EXPECT_EQ(made.askedFeature, 13);
    EXPECT_EQ(made.missedTowns, tried.missed);
    EXPECT_EQ(made.addedTowns, tried.added);
    EXPECT_EQ(made.correct, tried.correct);
    // About a feature, not about one city.
    EXPECT_EQ(made.city, "");
    EXPECT_EQ(made.voivodeship, "");
    EXPECT_EQ(made.answeredVoivodeship, "");
    EXPECT_EQ(made.distanceKm, std::nullopt);
    const std::string line = formatRecordLine(made);
    EXPECT_TRUE(line.starts_with("3\t")) << line;
    EXPECT_EQ(parseRecordLine(withoutLineEnd(line)), made);
}

INSTANTIATE_TEST_SUITE_P(
    Sets, TownsEntryTest,
    testing::Values(TownsCase{"allMarked", {}, {}, true},
                    TownsCase{"oneMissing", {"Legnica"}, {}, false},
                    TownsCase{"oneExtra", {}, {"Kraków"}, false},
                    TownsCase{"noneMarked", {"Legnica", "Głogów", "Lubin"}, {}, false},
                    TownsCase{"missedAndExtra", {"Głogów"}, {"Kraków", "Łódź"}, false}),
    [](const auto &info) { return std::string(info.param.what); });

// The optional distance has no default, so that each caller says whether the town was placed by a
// click with a distance or without one. An empty clicked voivodeship stands for a place outside
// Poland.
AnswerEntry placeAnswer(const std::string &city, bool correct, std::int64_t utcSeconds,
                        std::optional<int> distanceKm, const std::string &clicked = "śląskie",
                        const std::string &right = "śląskie")
{
    auto made = entry(city, correct, utcSeconds, clicked, right);
    made.kind = AnswerKind::PlaceTown;
    made.distanceKm = distanceKm;
    return made;
}

// The verdict follows from the two lists and is worked out first, before they are moved into the
// entry. After the moves their contents could no longer be relied on.
AnswerEntry townsAnswer(int feature, std::vector<std::string> missed,
                        std::vector<std::string> added, std::int64_t utcSeconds)
{
    auto made = entry("", missed.empty() && added.empty(), utcSeconds, "", "");
    made.kind = AnswerKind::MarkTowns;
    made.askedFeature = feature;
    made.missedTowns = std::move(missed);
    made.addedTowns = std::move(added);
    return made;
}

// The entry is made by placeAnswer or townsAnswer and is expected back unchanged, so it also
// serves as the expected result.
struct ExerciseLineCase
{
    const char *what;
    AnswerEntry answer;
};

void PrintTo(const ExerciseLineCase &tried, std::ostream *out)
{
    *out << tried.what;
}

class ExerciseLineTest : public testing::TestWithParam<ExerciseLineCase>
{
};

// Takes one entry by every route it can go: as a view, as a line of its own, through a reading
// that borrows from the line, and between lines of version 2. The neighbours show that the reader
// decides the number of fields anew for each line and does not carry it over from the one before.
TEST_P(ExerciseLineTest, IsOneLineOfTheExercisesVersionAndReadsBackWhole)
{
    const AnswerEntry &made = GetParam().answer;
    EXPECT_EQ(entryOf(viewOf(made)), made);
    const std::string line = formatRecordLine(made);
    EXPECT_TRUE(line.starts_with("3\t")) << line;
    // The first line feed must be the last byte even when a name holds one, as "e\tf\ng\rh" does.
    EXPECT_EQ(line.find('\n'), line.size() - 1);
    const std::string read = withoutLineEnd(line);
    EXPECT_EQ(parseRecordLine(read), made);
    // The view points into the line read, which outlives it.
    UnescapedTexts scratch;
    const auto view = parseRecordLine(read, scratch);
    ASSERT_TRUE(view);
    EXPECT_EQ(entryOf(*view), made);
    // Among the lesson's and the review's lines, which keep their version.
    auto review = entry("Opole", false, Monday + 1);
    // Wrong and of another kind than the line before it, so that a verdict or kind left over from
    // the neighbour would show.
    review.kind = AnswerKind::Review;
    const auto contents =
        parseRecord(recordHeader() + formatRecordLine(entry("Opole", true, Monday)) + line +
                    formatRecordLine(review));
    EXPECT_EQ(contents.skippedLines, 0);
    ASSERT_EQ(contents.entries.size(), 3u);
    EXPECT_EQ(contents.entries[1], made);
    EXPECT_EQ(contents.entries[2], review);
}

// Town names in a list are separated by commas, so a comma inside a name has to be told from a
// separator. The names "," and ",," and those ending in a backslash are the hardest cases: split
// carelessly, they would yield more towns, fewer towns or empty names. FeatureCount as the feature
// asked covers the upper end of its range.
INSTANTIATE_TEST_SUITE_P(
    Answers, ExerciseLineTest,
    testing::Values(ExerciseLineCase{"placedRight", placeAnswer("Rybnik", true, Monday, 12)},
                    ExerciseLineCase{"placedByKeyboard", placeAnswer("Rybnik", false, Monday,
                                                                     std::nullopt, "opolskie")},
                    ExerciseLineCase{"placedOutsidePoland",
                                     placeAnswer("Łódź", false, Monday, 3000, "", "łódzkie")},
                    ExerciseLineCase{"placedOnTheTown",
                                     placeAnswer("Łódź", true, Monday, 0, "łódzkie", "łódzkie")},
                    ExerciseLineCase{"placedWithTextsToEscape",
                                     [] {
                                         // A comma in the name of a single city is ordinary text,
                                         // unlike one in a list of towns, and has to come through
                                         // as well.
                                         auto made = placeAnswer("Nowa\tWieś\\Stara,Góra\r\n", true,
                                                                 Monday, 7, "a\\t,", "");
                                         made.list = "lista;\t1,2.gd";
                                         return made;
                                     }()},
                    ExerciseLineCase{"townsRight", townsAnswer(1, {}, {}, Monday)},
                    ExerciseLineCase{"townsMissedAndAdded",
                                     townsAnswer(13, {"Legnica", "Głogów"}, {"Kraków"}, Monday)},
                    ExerciseLineCase{"townsOnlyAdded",
                                     townsAnswer(FeatureCount, {}, {"Kraków"}, Monday)},
                    // Commas, escapes and backslashes in names: never a town more or less.
                    ExerciseLineCase{"townsNamesToEscape",
                                     townsAnswer(5, {"a,b", "c\\,d", "\\", ",", ",,", "e\tf\ng\rh"},
                                                 {"x\\", "\\,"}, Monday)}),
    [](const auto &info) { return std::string(info.param.what); });

// The scratch is shared by all the lines of one reading. The middle line has no towns at all, so
// anything left over from the first would appear in it, and the third has fewer than the first and
// a different feature.
TEST(ExerciseLineTest, TheTownsOfOneLineNeverStayForTheNext)
{
    // Read as in brief, into the same scratch, line after line.
    const std::string first = withoutLineEnd(
        formatRecordLine(townsAnswer(13, {"Legnica", "Głogów"}, {"Kraków"}, Monday)));
    const std::string second = withoutLineEnd(formatRecordLine(townsAnswer(13, {}, {}, Monday)));
    const std::string third =
        withoutLineEnd(formatRecordLine(townsAnswer(2, {"Turek"}, {}, Monday)));
    UnescapedTexts scratch;
    ASSERT_TRUE(parseRecordLine(first, scratch));
    // This view is examined before the third line is read, because the next reading uses the same
    // scratch again.
    const auto right = parseRecordLine(second, scratch);
    ASSERT_TRUE(right);
    EXPECT_TRUE(right->missedTowns.empty());
    EXPECT_TRUE(right->addedTowns.empty());
    const auto turek = parseRecordLine(third, scratch);
    ASSERT_TRUE(turek);
    // Compared as a whole entry, so a surplus town left from the first line would show here too.
    EXPECT_EQ(entryOf(*turek), townsAnswer(2, {"Turek"}, {}, Monday));
}

// The two lines that the damaged ones below are made from: a wrong placing 12 km off, and a set of
// marked towns with both missed and added ones.
const std::string PlaceSample =
    withoutLineEnd(formatRecordLine(placeAnswer("Rybnik", false, Monday, 12, "opolskie")));
const std::string TownsSample =
    withoutLineEnd(formatRecordLine(townsAnswer(13, {"Legnica", "Głogów"}, {"Kraków"}, Monday)));

// The damaged lines are made by searching for pieces of these samples, and a piece that is not
// found changes nothing. This test states the layout directly, so that a change of format is
// reported here with the line itself. After the kind come the distance, the feature asked, the
// towns missed, the towns added and the checksum.
TEST(ExerciseLineTest, TheSamplesAreTheLinesTheBadOnesAreMadeFrom)
{
    EXPECT_TRUE(PlaceSample.starts_with(
        "3\t1765756800\t60\tmiasta.gd\tRybnik\tśląskie\topolskie\t0\t\t\tgdzie leży\t12\t\t\t\t"))
        << PlaceSample;
    EXPECT_TRUE(TownsSample.starts_with("3\t1765756800\t60\tmiasta.gd\t\t\t\t0\t\t\tktóre "
                                        "miasta\t\t13\tLegnica,Głogów\tKraków\t"))
        << TownsSample;
}

// A second set for the same test, under a prefix of its own so that names cannot clash with the
// first. Most lines are resealed and must be refused for one field: a feature of 0 or 27, a
// distance with a sign, unit or fraction, an empty town between two commas, or a field that
// belongs to the other kind. "townsTornInTheTowns" cuts two bytes into Głogów, in the middle of
// the two-byte ł, so the reader also meets half a character.
INSTANTIATE_TEST_SUITE_P(
    ExerciseLines, BadLineTest,
    testing::Values(
        BadLineCase{"placeTornHalfway", PlaceSample.substr(0, PlaceSample.size() / 2)},
        BadLineCase{"townsTornInTheTowns", TownsSample.substr(0, TownsSample.find("Głogów") + 2)},
        BadLineCase{"townsByteChanged", replaced(TownsSample, "Legnica", "Legnicb")},
        BadLineCase{"placeOfALaterVersion", resealed("4" + PlaceSample.substr(1))},
        // Each kind in its own version only.
        BadLineCase{
            "placeInTheLessonsVersion",
            resealed("2" + replaced(PlaceSample, "\tgdzie leży\t12\t\t\t\t", "\tgdzie leży\t")
                               .substr(1))},
        BadLineCase{"lessonInTheExercisesVersion",
                    resealed(replaced(PlaceSample, "\tgdzie leży\t", "\ttest\t"))},
        BadLineCase{"reviewInTheExercisesVersion",
                    resealed(replaced(PlaceSample, "\tgdzie leży\t", "\tpowtórka\t"))},
        BadLineCase{"exerciseUnknown",
                    resealed(replaced(PlaceSample, "\tgdzie leży\t", "\tgdzie lezy\t"))},
        // What one kind keeps, the other has not.
        BadLineCase{"placeWithAFeatureAsked",
                    resealed(replaced(PlaceSample, "\t12\t\t\t\t", "\t12\t13\t\t\t"))},
        BadLineCase{"placeWithTownsMissed",
                    resealed(replaced(PlaceSample, "\t12\t\t\t\t", "\t12\t\tLegnica\t\t"))},
        BadLineCase{"placeWithTownsAdded",
                    resealed(replaced(PlaceSample, "\t12\t\t\t\t", "\t12\t\t\tLegnica\t"))},
        BadLineCase{"placeWithoutATown", resealed(replaced(PlaceSample, "\tRybnik\t", "\t\t"))},
        BadLineCase{"placeWithTheLessonsFeatures",
                    resealed(replaced(PlaceSample, "\t0\t\t\t", "\t0\t5\t\t"))},
        BadLineCase{"distanceBelowZero", resealed(replaced(PlaceSample, "\t12\t", "\t-12\t"))},
        BadLineCase{"distanceWithItsUnit", resealed(replaced(PlaceSample, "\t12\t", "\t12km\t"))},
        BadLineCase{"distanceWithAFraction", resealed(replaced(PlaceSample, "\t12\t", "\t12.5\t"))},
        BadLineCase{"distanceBeyondANumber",
                    resealed(replaced(PlaceSample, "\t12\t", "\t99999999999999999999\t"))},
        BadLineCase{"townsWithoutAFeature",
                    resealed(replaced(TownsSample, "\t13\tLegnica", "\t\tLegnica"))},
        BadLineCase{"townsFeatureZero",
                    resealed(replaced(TownsSample, "\t13\tLegnica", "\t0\tLegnica"))},
        BadLineCase{"townsFeatureBeyondTheLast",
                    resealed(replaced(TownsSample, "\t13\tLegnica", "\t27\tLegnica"))},
        BadLineCase{"townsFeatureTwice",
                    resealed(replaced(TownsSample, "\t13\tLegnica", "\t13,14\tLegnica"))},
        BadLineCase{"townsAboutACity",
                    resealed(replaced(TownsSample, "miasta.gd\t\t", "miasta.gd\tRybnik\t"))},
        BadLineCase{"townsWithAVoivodeshipChosen",
                    resealed(replaced(TownsSample, "\t\t\t0\t", "\t\topolskie\t0\t"))},
        BadLineCase{"townsWithADistance",
                    resealed(replaced(TownsSample, "miasta\t\t13", "miasta\t5\t13"))},
        BadLineCase{"townsWithTheLessonsFeatures",
                    resealed(replaced(TownsSample, "\t0\t\t\t", "\t0\t\t13\t"))},
        BadLineCase{"townNameEmpty",
                    resealed(replaced(TownsSample, "Legnica,Głogów", "Legnica,,Głogów"))},
        BadLineCase{"townListEndingInAComma",
                    resealed(replaced(TownsSample, "Legnica,Głogów", "Legnica,Głogów,"))},
        BadLineCase{"townListStartingWithAComma",
                    resealed(replaced(TownsSample, "Legnica,Głogów", ",Legnica,Głogów"))},
        BadLineCase{"townNameWithAnUnknownEscape",
                    resealed(replaced(TownsSample, "Legnica", "Leg\\qnica"))},
        BadLineCase{"townListEndingInABackslash",
                    resealed(replaced(TownsSample, "\tKraków\t", "\tKraków\\\t"))},
        BadLineCase{"townsFieldMissing", resealed(replaced(TownsSample, "\tKraków\t", "\t"))},
        BadLineCase{"townsFieldTooMany",
                    resealed(replaced(TownsSample, "\tKraków\t", "\tKraków\tx\t"))},
        BadLineCase{"placeFieldsOfTheTownsOnly",
                    resealed(replaced(PlaceSample, "\t12\t\t\t\t", "\t12\t"))}),
    [](const auto &info) { return std::string(info.param.what); });

// The same as for the lesson's lines, repeated because a version 3 line can be torn within its
// list of towns. What is left, such as one town of two, must not pass for a shorter but whole
// answer.
TEST(ExerciseLineTest, ATornLastExerciseLineIsSkippedAndEveryEntryBeforeItKept)
{
    const std::string first = formatRecordLine(entry("Rybnik", true, Monday));
    const std::string second = TownsSample + "\n";
    for (std::size_t cut = 1; cut < second.size() - 1; ++cut) {
        const auto contents = parseRecord(recordHeader() + first + second.substr(0, cut));
        ASSERT_EQ(contents.entries.size(), 1u) << "cut at " << cut;
        EXPECT_EQ(contents.skippedLines, 1) << "cut at " << cut;
    }
}

// The answers of the third record kept in tests/data: a lesson's answer in its
// version 2, then answers of both map exercises in version 3, made apart from
// this program (Python's CRC-32). Never written again either.
std::vector<AnswerEntry> goldenExerciseEntries()
{
    // As with the first golden record, the order is that of the lines in the file. One placing of
    // three and one set of towns of two are right.
    std::vector<AnswerEntry> entries;
    entries.push_back(entry("Rybnik", true, Monday + 8 * 3600));
    entries.push_back(placeAnswer("Rybnik", true, Monday + 9 * 3600, 12));
    // A placing outside Poland: no voivodeship clicked but a distance known. The list's name holds
    // a backslash and the offset is the summer one.
    auto outside = placeAnswer("Łódź", false, 20260 * Day + 1234, 412, "", "łódzkie");
    outside.list = "moja lista\\1.gd";
    outside.when.offsetMinutes = 120;
    entries.push_back(outside);
    auto byKeyboard =
        placeAnswer("Zielona Góra", false, Monday + Day, std::nullopt, "wielkopolskie", "lubuskie");
    byKeyboard.list = "powtórka.gd";
    byKeyboard.when.offsetMinutes = -330;
    entries.push_back(byKeyboard);
    // One town's name holds a tab, a backslash and a comma, which pins in the file how each of
    // them is written inside a list.
    entries.push_back(
        townsAnswer(13, {"Legnica", "Nowa\tWieś\\Stara,Góra"}, {"Kraków"}, Monday + Day + 3600));
    auto right = townsAnswer(FeatureCount, {}, {}, 4102444799);
    right.list = "powtórka.gd";
    right.when.offsetMinutes = 0;
    entries.push_back(right);
    return entries;
}

// The file was made apart from this program, so reading it checks the program against a second
// rendering of the same format. The next test checks the other direction, that the program writes
// these very bytes.
TEST(GoldenRecordTest, TheMapExercisesLinesReadBackEntryByEntry)
{
    TemporaryFolder folder;
    const LearningRecord record(folder.file("postepy.txt"));
    writeBytes(record.path(), readBytes(GRODOMAT_GOLDEN_RECORD_WITH_EXERCISES));
    const auto contents = record.read();
    EXPECT_EQ(contents.skippedLines, 0);
    const auto expected = goldenExerciseEntries();
    ASSERT_EQ(contents.entries.size(), expected.size());
    for (std::size_t n = 0; n < expected.size(); ++n)
        EXPECT_EQ(contents.entries[n], expected[n]) << "entry " << n;
    const auto summary = record.readSummary().summary;
    EXPECT_EQ(summary.kinds().of(AnswerKind::Lesson), (Tally{1, 1}));
    EXPECT_EQ(summary.kinds().of(AnswerKind::Review), (Tally{}));
    EXPECT_EQ(summary.kinds().of(AnswerKind::PlaceTown), (Tally{3, 1}));
    EXPECT_EQ(summary.kinds().of(AnswerKind::MarkTowns), (Tally{2, 1}));
    // The towns placed are cities of the record; the towns marked are not.
    std::set<std::string> cities;
    // Only the names are compared. The towns of the two marking answers, Legnica and Kraków among
    // them, must not appear here.
    for (const auto &[name, city] : summary.cities())
        cities.insert(name);
    EXPECT_EQ(cities, (std::set<std::string>{"Rybnik", "Łódź", "Zielona Góra"}));
}

// Covers the header, one version 2 line and five of version 3 in a single comparison.
TEST(GoldenRecordTest, TodaysProgramWritesTheMapExercisesLinesByteForByte)
{
    std::string written = recordHeader();
    for (const auto &answer : goldenExerciseEntries())
        written += formatRecordLine(answer);
    EXPECT_EQ(written, readBytes(GRODOMAT_GOLDEN_RECORD_WITH_EXERCISES));
}

// An existing record goes on in the same file when the exercises come in: the earlier lines stay
// byte for byte, and the new ones follow without a header of their own.
TEST(GoldenRecordTest, ARecordOfBothKindsTakesTheExercisesAnswersAfterItsOwnAndReadsWhole)
{
    TemporaryFolder folder;
    const LearningRecord record(folder.file("postepy.txt"));
    const std::string before = readBytes(GRODOMAT_GOLDEN_RECORD_WITH_KINDS);
    writeBytes(record.path(), before);
    for (const auto &answer : goldenExerciseEntries())
        record.append(answer);
    const std::string exercises = readBytes(GRODOMAT_GOLDEN_RECORD_WITH_EXERCISES);
    EXPECT_EQ(readBytes(record.path()), before + exercises.substr(exercises.find('\n') + 1));
    auto expected = goldenEntriesOfBothKinds();
    for (const auto &answer : goldenExerciseEntries())
        expected.push_back(answer);
    const auto contents = record.read();
    EXPECT_EQ(contents.skippedLines, 0);
    EXPECT_EQ(contents.entries, expected);
}

// ---- Line ends: a record edited on Windows reads as the same entries ----

std::string withCrlf(const std::string &text)
{
    // Puts a carriage return before each line feed and leaves the rest alone. Escaped line ends
    // inside a text are not raw line feeds, so the entries keep their contents and their
    // checksums.
    std::string crlf;
    for (const char c : text)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return crlf;
}

// Ready lines with their line feeds, shared by the cases below; the test compares what it reads
// with the same entries made anew.
const std::string Rybnik = formatRecordLine(entry("Rybnik", true, Monday));
const std::string Opole = formatRecordLine(entry("Opole", false, Monday + 60, "opolskie"));
// The three bytes that mark a text as UTF-8, which some editors put at the start when they save
// it.
const std::string ByteOrderMark = "\xEF\xBB\xBF";

struct LineEndCase
{
    const char *what;
    std::string text;
    std::size_t entries; // Rybnik first, then Opole
    // Lines that are neither an entry nor a header nor blank.
    int skippedLines;
};

void PrintTo(const LineEndCase &tried, std::ostream *out)
{
    *out << tried.what;
}

class LineEndTest : public testing::TestWithParam<LineEndCase>
{
};

// One routine for all the cases: it checks as many entries as the case promises, always Rybnik
// first and then Opole, and then the number of skipped lines.
TEST_P(LineEndTest, ReadsTheSameEntriesAndCountsOnlyTheUnreadableLines)
{
    const auto &tried = GetParam();
    const auto contents = parseRecord(tried.text);
    ASSERT_EQ(contents.entries.size(), tried.entries);
    // Guards for the cases with one entry or none, where there is nothing at that index.
    if (tried.entries > 0) {
        EXPECT_EQ(contents.entries[0], entry("Rybnik", true, Monday));
    }
    if (tried.entries > 1) {
        EXPECT_EQ(contents.entries[1], entry("Opole", false, Monday + 60, "opolskie"));
    }
    EXPECT_EQ(contents.skippedLines, tried.skippedLines);
}

// Another program's file in the record's place: a spreadsheet's rows.
const std::string SpreadsheetRows =
    formatRecordCsv(std::vector<AnswerEntry>{entry("Rybnik", true, Monday)});

// A single carriage return at the end of a line belongs to the line end and is forgiven; with two,
// the entry is refused. "crlfThenNewAnswers" is a record saved on Windows and then continued by
// this program, so both kinds of line end stand in one file. A spreadsheet's two rows, its heading
// and one answer, are both counted as skipped and nothing is taken from them.
INSTANTIATE_TEST_SUITE_P(
    Records, LineEndTest,
    testing::Values(
        LineEndCase{"lineFeeds", recordHeader() + Rybnik + Opole, 2, 0},
        LineEndCase{"crlf", withCrlf(recordHeader() + Rybnik + Opole), 2, 0},
        LineEndCase{"crlfWithoutTheLastLineEnd",
                    withCrlf(recordHeader() + Rybnik + withoutLineEnd(Opole)), 2, 0},
        LineEndCase{"crlfThenNewAnswers", withCrlf(recordHeader() + Rybnik) + Opole, 2, 0},
        LineEndCase{"crlfBlankLines", withCrlf(recordHeader() + "\n" + Rybnik + "\n" + Opole), 2,
                    0},
        LineEndCase{"byteOrderMarkBeforeTheHeader",
                    ByteOrderMark + withCrlf(recordHeader() + Rybnik + Opole), 2, 0},
        LineEndCase{"crlfTornLine",
                    withCrlf(recordHeader() + Rybnik + Opole.substr(0, 20) + "\n" + Opole), 2, 1},
        LineEndCase{"twoCarriageReturns",
                    recordHeader() + Rybnik + withoutLineEnd(Opole) + "\r\r\n", 1, 1},
        LineEndCase{"crlfHeaderOnly", withCrlf(recordHeader()), 0, 0},
        LineEndCase{"anotherFilesLines", SpreadsheetRows, 0, 2},
        LineEndCase{"anotherFilesCrlfLines", withCrlf(SpreadsheetRows), 0, 2},
        LineEndCase{"anotherFilesLinesWithoutAHeader", withCrlf(Rybnik.substr(1) + "x\ny\n"), 0,
                    3}),
    [](const auto &info) { return std::string(info.param.what); });

// ---- The record's file ----

TEST(LearningRecordTest, TheFirstAnswerStartsTheRecordAndItsFolder)
{
    // The folder Grodomat does not exist yet. Reading before the first answer must give an empty
    // record and not fail, and the first append has to make the folder, the file and the header.
    TemporaryFolder folder;
    const LearningRecord record(folder.path() / "Grodomat" / "postepy.txt");
    EXPECT_TRUE(record.read().entries.empty());
    record.append(entry("Rybnik", true, Monday));
    record.append(entry("Opole", false, Monday + 5));
    // One header, then a line an answer.
    EXPECT_EQ(readBytes(record.path()), recordHeader() +
                                            formatRecordLine(entry("Rybnik", true, Monday)) +
                                            formatRecordLine(entry("Opole", false, Monday + 5)));
    const auto contents = record.read();
    ASSERT_EQ(contents.entries.size(), 2u);
    EXPECT_EQ(contents.entries[1], entry("Opole", false, Monday + 5));
    EXPECT_EQ(contents.skippedLines, 0);
}

// The file ends in the middle of a line, as after a program was stopped while writing. Appended
// directly, the new answer would join the torn piece and be lost with it, so append must first see
// that a new line begins. The torn piece then costs one skipped line.
TEST(LearningRecordTest, AnAnswerAfterATornLineStartsALineOfItsOwn)
{
    TemporaryFolder folder;
    const LearningRecord record(folder.file("postepy.txt"));
    const std::string whole = formatRecordLine(entry("Rybnik", true, Monday));
    writeBytes(record.path(), recordHeader() + whole + whole.substr(0, 20));
    record.append(entry("Opole", true, Monday + 1));
    const auto contents = record.read();
    ASSERT_EQ(contents.entries.size(), 2u);
    EXPECT_EQ(contents.entries[1].city, "Opole");
    EXPECT_EQ(contents.skippedLines, 1);
}

// Clearing puts the record back to its header alone and does not remove the file. The count of one
// entry in the folder at the end shows that neither clearing nor appending leaves a helper file
// behind.
TEST(LearningRecordTest, ClearingLeavesAnEmptyRecordThatTakesNewAnswers)
{
    TemporaryFolder folder;
    const LearningRecord record(folder.file("postepy.txt"));
    record.append(entry("Rybnik", true, Monday));
    record.clear();
    EXPECT_EQ(readBytes(record.path()), recordHeader());
    EXPECT_TRUE(record.read().entries.empty());
    record.append(entry("Opole", false, Monday));
    ASSERT_EQ(record.read().entries.size(), 1u);
    EXPECT_EQ(folder.entryCount(), 1u);
}

// Two writers each append 400 answers to the same file at the same moment. If one could write into
// the other's line, or both could start the file with a header at an awkward point, lines would be
// lost or skipped; the test expects all 800 and none skipped.
TEST(LearningRecordTest, TwoProgramsAppendingAtOnceNeverMixTheirEntries)
{
    TemporaryFolder folder;
    const LearningRecord record(folder.file("postepy.txt"));
    // Enough answers for the two writers to overlap for a good while.
    constexpr int PerWriter = 400;
    // The names grow by up to 29 letters, so that the lines have different lengths and one written
    // over another could not fit by chance.
    const auto write = [&](const std::string &city) {
        for (int i = 0; i < PerWriter; ++i)
            record.append(
                entry(city + std::string(std::size_t(i % 30), 'x'), i % 3 == 0, Monday + i));
    };
#ifndef _WIN32
    std::vector<pid_t> children;
    for (const char *city : {"Rybnik", "Opole"}) {
        // Separate processes, as when the program runs twice, so nothing kept in one process's
        // memory can put the writers in order. The child ends with _exit, which runs no
        // destructors: the temporary folder stays the parent's to deal with.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            write(city);
            ::_exit(0);
        }
        children.push_back(child);
    }
    // Reading has to wait for both writers. A child that crashed is told from one that ended with
    // an error by WIFEXITED, and either fails the test.
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
#else
    // Without fork, two threads share one LearningRecord instead.
    std::thread other([&] { write("Opole"); });
    write("Rybnik");
    other.join();
#endif
    const auto contents = record.read();
    EXPECT_EQ(contents.entries.size(), 2u * PerWriter);
    EXPECT_EQ(contents.skippedLines, 0);
}

#ifndef _WIN32
// An append that fits only in part must be reported as a full disk, and the piece it left must not
// harm the answers around it. Once there is room again, Gliwice's answer starts a line of its own,
// and the two failed attempts together cost one skipped line.
TEST(LearningRecordTest, AFullDiskFailsTheAnswerAsDiskFullAndSparesTheRestOfTheRecord)
{
    TemporaryFolder folder;
    const LearningRecord record(folder.file("postepy.txt"));
    record.append(entry("Rybnik", true, Monday));
    // The size is taken after the first answer, so that the limit of ten bytes more falls within
    // the second one's line whatever the length of the header.
    const auto size = long(readBytes(record.path()).size());
    {
        const FileSizeLimit limit(size + 10); // the next entry fits only in part
        EXPECT_EQ(inOutErrorCode([&] { record.append(entry("Opole", true, Monday + 1)); }),
                  InOutCode::DiskFull);
        // A second attempt while the disk is still full must fail in the same way and not add a
        // torn line of its own.
        EXPECT_EQ(inOutErrorCode([&] { record.append(entry("Opole", true, Monday + 2)); }),
                  InOutCode::DiskFull);
    }
    record.append(entry("Gliwice", false, Monday + 3));
    const auto contents = record.read();
    ASSERT_EQ(contents.entries.size(), 2u);
    EXPECT_EQ(contents.entries[0].city, "Rybnik");
    EXPECT_EQ(contents.entries[1].city, "Gliwice");
    EXPECT_EQ(contents.skippedLines, 1);
}
#endif

// ---- What the record tells ----

TEST(LocalTimeTest, DaysAndTextsFollowTheLocalClock)
{
    // The day and the text both follow UTC seconds plus the offset. Monday - 1 with 60 minutes is
    // 00:59:59 on Monday and so day 20437, while Monday with -60 minutes is 23:00 on Sunday, day
    // 20436.
    EXPECT_EQ((LocalTime{Monday, 0}).text(), "2025-12-15 00:00");
    EXPECT_EQ((LocalTime{Monday - 1, 60}).text(), "2025-12-15 00:59");
    EXPECT_EQ((LocalTime{Monday - 1, 60}).day(), 20437);
    EXPECT_EQ((LocalTime{Monday, -60}).day(), 20436);
    EXPECT_EQ((LocalTime{Monday, -60}).text(), "2025-12-14 23:00");
    // A leap day in 2000, a year divisible by 100 that is a leap year because it is divisible by
    // 400.
    EXPECT_EQ((LocalTime{951782400, 0}).text(), "2000-02-29 00:00");
    // Before 1970 the day must be rounded down and not towards zero, or this second would fall on
    // 1970-01-01. A record's line refuses such a time, but LocalTime itself handles it.
    EXPECT_EQ((LocalTime{-1, 0}).text(), "1969-12-31 23:59");
}

// Seven answers about the list's cities and one about a city that is not on it. GoogleTest makes a
// new fixture for each test, so a test may add to the entries without disturbing the others.
class StatisticsTest : public testing::Test
{
protected:
    const std::vector<std::string> list = {"Rybnik", "Opole", "Gliwice", "Kalisz"};
    // Day 20437, since noon in UTC is 13:00 on this clock. The statistics are told the day and do
    // not ask the system's clock, which keeps the expected figures fixed.
    const std::int64_t today = LocalTime{Monday + 12 * 3600, 60}.day();
    std::vector<AnswerEntry> entries;

    void SetUp() override
    {
        // Rybnik: 1 of 3 right, twice taken for opolskie; Opole: 2 of 2;
        // Gliwice: 1 of 2, a day before the chart; Kalisz never asked;
        // Warszawa is not on the list.
        auto wrongRybnik = entry("Rybnik", false, Monday + 3600, "opolskie");
        // The same entry is changed and pushed again, so the copy from eight days earlier keeps
        // the missed feature 1 and gains the wrongly ticked 5. That is why feature 1 counts as
        // missed twice.
        wrongRybnik.missedFeatures = {1};
        entries.push_back(wrongRybnik);
        wrongRybnik.when.utcSeconds -= 8 * Day;
        wrongRybnik.wrongFeatures = {5};
        entries.push_back(wrongRybnik);
        entries.push_back(entry("Rybnik", true, Monday + 7200));
        entries.push_back(entry("Opole", true, Monday - Day, "opolskie", "opolskie"));
        entries.push_back(entry("Opole", true, Monday - 2 * Day, "opolskie", "opolskie"));
        entries.push_back(entry("Gliwice", true, Monday - 30 * Day));
        auto wrongGliwice = entry("Gliwice", false, Monday - 40 * Day);
        wrongGliwice.missedFeatures = {10, 12};
        entries.push_back(wrongGliwice);
        entries.push_back(entry("Warszawa", false, Monday, "łódzkie", "mazowieckie"));
    }
};

// Rybnik's 1 of 3, Opole's 2 of 2 and Gliwice's 1 of 2 make 4 of 7, and 57.1 is rounded to 57. The
// answers fall on six days: today and 1, 2, 8, 30 and 40 days ago. The recent figures cover the
// last seven days and so leave out the answer eight days old, which the chart still shows.
TEST_F(StatisticsTest, CountsOnlyTheListsCitiesOverallRecentlyAndPerDay)
{
    const auto statistics = computeStatistics(entries, list, today);
    EXPECT_EQ(statistics.overall.answers, 7);
    EXPECT_EQ(statistics.overall.right, 4);
    EXPECT_EQ(statistics.overall.percentRight(), 57);
    EXPECT_EQ(statistics.answeredDays, 6);
    EXPECT_EQ(statistics.recent.answers, 4); // today's two, Opole's two
    EXPECT_EQ(statistics.recent.right, 3);
    // The chart runs from the oldest day to today, so today is its last element and a day n days
    // ago stands n places before it.
    const auto &todayTally = statistics.lastDays[ChartDays - 1];
    EXPECT_EQ(todayTally.answers, 2);
    EXPECT_EQ(todayTally.right, 1);
    EXPECT_EQ(statistics.lastDays[ChartDays - 1 - 8].wrong(), 1);
    EXPECT_EQ(statistics.lastDays[ChartDays - 2].right, 1);
    int charted = 0;
    for (const auto &day : statistics.lastDays)
        charted += day.answers;
    EXPECT_EQ(charted, 5); // Gliwice's answers are older than the chart
}

// By share of right answers: Rybnik with a third, Gliwice with half, Opole with all. Kalisz,
// without answers, has no share and comes last and not first as a zero would.
TEST_F(StatisticsTest, ListsTheCitiesWeakestFirstAndTheNeverAskedLast)
{
    const auto statistics = computeStatistics(entries, list, today);
    ASSERT_EQ(statistics.cities.size(), 4u);
    EXPECT_EQ(statistics.cities[0].name, "Rybnik");
    EXPECT_EQ(statistics.cities[0].tally.wrong(), 2);
    // Rybnik's answers are not in order of time: the second one added is the oldest. The last
    // answer must be found by its time and not by its place.
    EXPECT_EQ(statistics.cities[0].lastAnswered, (LocalTime{Monday + 7200, 60}));
    EXPECT_EQ(statistics.cities[1].name, "Gliwice");
    EXPECT_EQ(statistics.cities[2].name, "Opole");
    EXPECT_EQ(statistics.cities[2].tally.percentRight(), 100);
    EXPECT_EQ(statistics.cities[3].name, "Kalisz");
    EXPECT_TRUE(statistics.cities[3].neverAsked());
    EXPECT_FALSE(statistics.cities[3].lastAnswered);
    // No answers gives no percentage, which is different from 0 percent.
    EXPECT_FALSE(statistics.cities[3].tally.percentRight());
}

// Feature 1 leads with two mistakes; 5, 10 and 12 have one each, with 12 last. Feature 5 is looked
// up by its number, because the point here is that a wrong tick is counted apart from a missed
// feature. Rybnik's two answers with opolskie make one confusion counted twice, and Warszawa's is
// left out because it is not on the list.
TEST_F(StatisticsTest, NamesTheMostMissedFeaturesAndTheConfusedVoivodeships)
{
    const auto statistics = computeStatistics(entries, list, today);
    ASSERT_EQ(statistics.features.size(), 4u);
    EXPECT_EQ(statistics.features[0].feature, 1);
    EXPECT_EQ(statistics.features[0].missed, 2);
    EXPECT_EQ(statistics.features[0].wronglyTicked, 0);
    EXPECT_EQ(statistics.features[3].feature, 12);
    const auto five = std::find_if(statistics.features.begin(), statistics.features.end(),
                                   [](const auto &f) { return f.feature == 5; });
    ASSERT_NE(five, statistics.features.end());
    EXPECT_EQ(five->wronglyTicked, 1);
    ASSERT_EQ(statistics.confusions.size(), 1u);
    EXPECT_EQ(confusionText(statistics.confusions[0]),
              "Rybnik: wybrano: opolskie, właściwe: śląskie (2×)");
}

TEST(ConfusionOrderTest, MostFrequentFirstNoneChosenAmongThemThenByCityAndChoice)
{
    // Each of the city's answers that chose another voivodeship, or none.
    const std::vector<std::tuple<std::string, std::string, int>> confused = {
        {"Opole", "śląskie", 1},
        {"Tychy", "opolskie", 3},
        {"Rybnik", "", 2},
        {"Opole", "dolnośląskie", 1},
    };
    std::vector<AnswerEntry> entries;
    for (const auto &[city, chosen, times] : confused) {
        // The right voivodeship has to be the same for all answers of a city, or the confusions
        // would fall into separate groups.
        const std::string right = city == "Opole" ? "opolskie" : "śląskie";
        for (int n = 0; n < times; ++n)
            entries.push_back(entry(city, false, Monday + n, chosen, right));
        // A right answer for each city, which must not turn up as a confusion of the right
        // voivodeship with itself.
        entries.push_back(entry(city, true, Monday, right, right));
    }
    // Tychy with three and Rybnik with two stand by their counts; an answer without a choice ranks
    // like any other. Opole's two, once each, are settled by the choice, dolnośląskie before
    // śląskie.
    const std::vector<std::string> expected = {
        "Tychy: wybrano: opolskie, właściwe: śląskie (3×)",
        "Rybnik: nie wybrano województwa, właściwe: śląskie (2×)",
        "Opole: wybrano: dolnośląskie, właściwe: opolskie (1×)",
        "Opole: wybrano: śląskie, właściwe: opolskie (1×)",
    };
    const std::vector<std::string> cities = {"Opole", "Rybnik", "Tychy"};
    const RecordSummary summary(entries);
    const auto today = LocalTime{Monday, 60}.day();
    // With the limit of 2 the first two must remain in the same order. The std::min keeps the
    // iterator within the four expected texts when the limit is AllConfusions.
    for (const std::size_t limit : {AllConfusions, std::size_t(2)}) {
        std::vector<std::string> texts;
        for (const auto &confusion :
             listAnswers(summary, cities, today, ListFigures::Everything, limit).confusions)
            texts.push_back(confusionText(confusion));
        EXPECT_EQ(texts,
                  std::vector(expected.begin(),
                              expected.begin() + std::ptrdiff_t(std::min(limit, expected.size()))))
            << "limit " << limit;
    }
}

// An empty choice gets a wording of its own, since "wybrano:" followed by nothing would read as a
// mistake.
TEST(ConfusionTextTest, SaysWhenNoVoivodeshipWasChosen)
{
    EXPECT_EQ(confusionText({"Płock", "", "mazowieckie", 1}),
              "Płock: nie wybrano województwa, właściwe: mazowieckie (1×)");
}

// A tally is given as answers and then right ones: {8, 1} is one right of eight, 12.5 percent,
// which is rounded up to 13.
TEST(StatisticsShareTest, SharesRoundToTheNearestPercent)
{
    EXPECT_EQ((Tally{3, 2}).percentRight(), 67);
    EXPECT_EQ((Tally{8, 1}).percentRight(), 13); // 12.5 rounds up
    EXPECT_EQ((Tally{1, 0}).percentRight(), 0);
}

#ifndef _WIN32
// The process's clock set to Warsaw's while it lives, with the rules of its
// summer time written out, so that no time zone files are needed.
class WarsawClock
{
public:
    // Keeps a copy of the old TZ, because setenv may make the pointer returned by getenv invalid.
    // In this notation the sign is reversed, so CET-1 is an hour ahead of UTC; summer time runs
    // from the last Sunday of March to the last Sunday of October. The setting holds for the whole
    // process, and tzset makes the C library take it up.
    WarsawClock()
    {
        if (const char *was = std::getenv("TZ"))
            before = was;
        ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        ::tzset();
    }
    // Restores the old setting, and removes TZ again where there was none: an empty TZ would not
    // mean the same as an unset one.
    ~WarsawClock()
    {
        if (before)
            ::setenv("TZ", before->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    // A copy would restore the clock a second time, and perhaps too early.
    WarsawClock(const WarsawClock &) = delete;
    WarsawClock &operator=(const WarsawClock &) = delete;

    // "2026-03-29 01:59" on the wall clock, as the program stamps an answer then.
    static LocalTime at(const std::string &wallClock)
    {
        // With tm_isdst at -1 mktime works out for itself whether summer time applies. Left at 0,
        // times in July would be taken for winter time and come out an hour off.
        std::tm local{};
        local.tm_isdst = -1;
        EXPECT_EQ(std::sscanf(wallClock.c_str(), "%d-%d-%d %d:%d", &local.tm_year, &local.tm_mon,
                              &local.tm_mday, &local.tm_hour, &local.tm_min),
                  5);
        // struct tm counts years from 1900 and months from 0, so March 2026 is 126 and 2.
        local.tm_year -= 1900;
        local.tm_mon -= 1;
        // Reads the fields by the process's clock, so a WarsawClock must be alive when at() is
        // called. It also fills in tm_gmtoff, the seconds ahead of UTC: 7200 in summer, which
        // becomes 120 minutes.
        const std::time_t utc = std::mktime(&local);
        return {std::int64_t(utc), int(local.tm_gmtoff / 60)};
    }

private:
    // Empty when TZ was not set before.
    std::optional<std::string> before;
};

struct AnswerOnTheClock
{
    const char *wallClock;
    const char *list;
    const char *city;
    bool correct;
    int daysAgo; // by the calendar on the wall
};

// What the clock shows as now, and answers given around the edges of days, of the last week and of
// the chart. The expected age of each answer is written by hand from the calendar.
struct DayEdgeCase
{
    const char *what;
    const char *now;
    std::vector<AnswerOnTheClock> answers;
};

void PrintTo(const DayEdgeCase &tried, std::ostream *out)
{
    *out << tried.what;
}

class DayEdgeTest : public testing::TestWithParam<DayEdgeCase>
{
};

// The figures counted here from the answers' calendar days.
struct DayFigures
{
    // Filled by countedByHand from the hand-written ages alone, without using LocalTime, so that
    // an error in the day's reckoning cannot hide in both.
    Tally overall;
    Tally recent;
    // Ages in days; the set counts a day with several answers once.
    std::set<int> days;
    std::array<Tally, ChartDays> chart{};
};

DayFigures countedByHand(const std::vector<AnswerOnTheClock> &answers,
                         const std::set<std::string> &cities)
{
    DayFigures figures;
    for (const auto &answer : answers) {
        // Decided by the city and not by the list the answer was given in: an answer about Rybnik
        // given with powtórka.gd counts for miasta.gd too, as long as Rybnik is on that list.
        if (!cities.contains(answer.city))
            continue;
        figures.overall.count(answer.correct);
        figures.days.insert(answer.daysAgo);
        // Today and the six days before it. The 7 and the 30 below are written out as numbers and
        // not taken from the program, so the limits are checked as well.
        if (answer.daysAgo < 7)
            figures.recent.count(answer.correct);
        // Today goes to index 29 and an answer 29 days old to index 0; one 30 days old is outside
        // the chart.
        if (answer.daysAgo < 30)
            figures.chart[std::size_t(29 - answer.daysAgo)].count(answer.correct);
    }
    return figures;
}

// The trace names which of the three counts failed, since all go through this function with the
// same checks.
void expectFigures(const RecordStatistics &statistics, const DayFigures &expected,
                   const std::string &which)
{
    SCOPED_TRACE(which);
    EXPECT_EQ(statistics.overall.answers, expected.overall.answers);
    EXPECT_EQ(statistics.overall.right, expected.overall.right);
    EXPECT_EQ(statistics.recent.answers, expected.recent.answers);
    EXPECT_EQ(statistics.recent.right, expected.recent.right);
    EXPECT_EQ(statistics.answeredDays, int(expected.days.size()));
    for (std::size_t day = 0; day < ChartDays; ++day) {
        EXPECT_EQ(statistics.lastDays[day].answers, expected.chart[day].answers)
            << (ChartDays - 1 - day) << " days ago";
        EXPECT_EQ(statistics.lastDays[day].right, expected.chart[day].right)
            << (ChartDays - 1 - day) << " days ago";
    }
}

// Each answer is stamped with the offset that held when it was given, and its day follows from
// that stamp and not from the offset of today. The same answers are then counted in three ways:
// over all cities, by days alone, and for the cities of one list.
TEST_P(DayEdgeTest, AnswersCountOnTheDayTheWallClockShowed)
{
    const DayEdgeCase &tried = GetParam();
    // Lives to the end of the test, so that all the times below are read by the same clock.
    const WarsawClock warsaw;
    // The clock's rules hold: winter is an hour ahead of UTC, summer two.
    ASSERT_EQ(WarsawClock::at("2026-01-15 12:00").offsetMinutes, 60);
    ASSERT_EQ(WarsawClock::at("2026-07-15 12:00").offsetMinutes, 120);

    std::vector<AnswerEntry> entries;
    std::set<std::string> everyCity;
    std::set<std::string> listCities; // the cities of miasta.gd
    for (const auto &answer : tried.answers) {
        auto made = entry(answer.city, answer.correct, 0);
        made.when = WarsawClock::at(answer.wallClock);
        made.list = answer.list;
        entries.push_back(made);
        everyCity.insert(answer.city);
        // The cities with at least one answer under miasta.gd. In the first case Gliwice and
        // Kalisz were answered only under the other list and so stay out of the list's figures.
        if (made.list == "miasta.gd")
            listCities.insert(answer.city);
    }
    const std::int64_t today = WarsawClock::at(tried.now).day();
    // Taken from the set, so the names are sorted and each appears once.
    const std::vector<std::string> listNames(listCities.begin(), listCities.end());
    const RecordSummary summary(entries);

    expectFigures(allAnswers(summary, today), countedByHand(tried.answers, everyCity), "all");
    expectFigures(dayFigures(summary, today), countedByHand(tried.answers, everyCity), "days");
    expectFigures(listAnswers(summary, listNames, today), countedByHand(tried.answers, listCities),
                  "list");
}

// The day the clock changes has 23 or 25 hours, so dividing the seconds gone by into days of 24
// hours could miss by one. Times just after midnight, such as 00:30, still belong to the day
// before in UTC and catch a count by UTC days. The ages 6 and 7, and 29 and 30, lie on either side
// of the limits of the last week and the chart. No answer falls in the hour that the clock shows
// twice in October, since its time would be ambiguous.
INSTANTIATE_TEST_SUITE_P(
    Calendar, DayEdgeTest,
    testing::Values(
        // Summer time begins on 2026-03-29: 02:00 becomes 03:00.
        DayEdgeCase{"springForward",
                    "2026-03-30 10:00",
                    {{"2026-03-30 00:00", "miasta.gd", "Rybnik", true, 0},
                     {"2026-03-29 23:59", "miasta.gd", "Opole", false, 1},
                     {"2026-03-29 03:00", "powtórka.gd", "Gliwice", true, 1},
                     {"2026-03-29 01:59", "powtórka.gd", "Rybnik", false, 1},
                     {"2026-03-29 00:30", "miasta.gd", "Opole", true, 1},
                     {"2026-03-24 00:00", "miasta.gd", "Rybnik", true, 6},
                     {"2026-03-23 23:59", "miasta.gd", "Opole", false, 7},
                     {"2026-03-23 00:00", "powtórka.gd", "Gliwice", true, 7},
                     {"2026-03-22 12:00", "miasta.gd", "Rybnik", false, 8},
                     {"2026-03-01 00:00", "miasta.gd", "Opole", true, 29},
                     {"2026-02-28 23:59", "miasta.gd", "Rybnik", true, 30},
                     {"2025-12-31 23:59", "powtórka.gd", "Kalisz", false, 89}}},
        // Summer time ends on 2026-10-25: 03:00 becomes 02:00 again.
        DayEdgeCase{"fallBack",
                    "2026-11-01 00:00",
                    {{"2026-11-01 00:00", "miasta.gd", "Rybnik", true, 0},
                     {"2026-10-31 23:59", "miasta.gd", "Opole", false, 1},
                     {"2026-10-26 00:30", "powtórka.gd", "Kalisz", true, 6},
                     {"2026-10-26 00:00", "miasta.gd", "Gliwice", false, 6},
                     {"2026-10-25 23:59", "miasta.gd", "Rybnik", true, 7},
                     {"2026-10-25 01:30", "miasta.gd", "Opole", false, 7},
                     {"2026-10-24 23:59", "powtórka.gd", "Gliwice", true, 8},
                     {"2026-10-03 00:30", "miasta.gd", "Rybnik", false, 29},
                     {"2026-10-02 23:59", "powtórka.gd", "Kalisz", false, 30}}}),
    [](const auto &info) { return std::string(info.param.what); });
#endif

// Cities by their answers, right of all, in the list's order; the order the
// statistics give them in.
struct WeakestFirstCase
{
    // Used as the test's name.
    const char *what;
    std::vector<std::tuple<std::string, int, int>> cities; // name, right, answers
    std::vector<std::string> expected;
};

class WeakestFirstTest : public testing::TestWithParam<WeakestFirstCase>
{
};

// The first answers of each city are right and the rest wrong: {"Rybnik", 3, 6} makes three of
// each. A city with 0 answers adds no entry but is still in the list of names, so it has to appear
// as never asked.
TEST_P(WeakestFirstTest, LowestShareFirstThenMostWrongThenTheListsOrder)
{
    const WeakestFirstCase &tried = GetParam();
    std::vector<AnswerEntry> entries;
    std::vector<std::string> names;
    for (const auto &[name, right, answers] : tried.cities) {
        names.push_back(name);
        for (int n = 0; n < answers; ++n)
            entries.push_back(entry(name, n < right, Monday + n));
    }
    const auto statistics = computeStatistics(entries, names, LocalTime{Monday, 60}.day());
    std::vector<std::string> order;
    for (const auto &city : statistics.cities)
        order.push_back(city.name);
    EXPECT_EQ(order, tried.expected);
}

// Of three cities at half right, the one with most wrong answers comes first: Rybnik with three,
// Opole with two, Tychy with one. In "sharesUnrounded" both would show 67 percent, but 2 of 3 is
// less than 67 of 100, so the order must use the exact shares. Where share and wrong answers are
// both equal, the list's order stays.
INSTANTIATE_TEST_SUITE_P(
    Ties, WeakestFirstTest,
    testing::Values(WeakestFirstCase{"sameShareMostWrongFirst",
                                     {{"Tychy", 1, 2}, {"Rybnik", 3, 6}, {"Opole", 2, 4}},
                                     {"Rybnik", "Opole", "Tychy"}},
                    WeakestFirstCase{"sameShareAllRightMostAnswersNoWeaker",
                                     {{"Tychy", 3, 3}, {"Rybnik", 1, 1}},
                                     {"Tychy", "Rybnik"}},
                    WeakestFirstCase{"sameAnswersKeepTheListsOrder",
                                     {{"Tychy", 1, 2}, {"Rybnik", 1, 2}, {"Opole", 1, 2}},
                                     {"Tychy", "Rybnik", "Opole"}},
                    WeakestFirstCase{"sharesUnrounded",
                                     {{"Tychy", 67, 100}, {"Rybnik", 2, 3}},
                                     {"Rybnik", "Tychy"}},
                    WeakestFirstCase{"neverRightBeforeNeverAsked",
                                     {{"Tychy", 0, 0}, {"Rybnik", 0, 1}, {"Opole", 0, 3}},
                                     {"Opole", "Rybnik", "Tychy"}}),
    [](const auto &info) { return std::string(info.param.what); });

// ---- The lesson's answers and the review's counted apart ----

AnswerEntry answerIn(AnswerKind kind, const std::string &city, bool correct,
                     std::int64_t utcSeconds, const std::string &answered = "śląskie",
                     const std::string &right = "śląskie")
{
    auto made = entry(city, correct, utcSeconds, answered, right);
    made.kind = kind;
    return made;
}

// Rybnik: two in the lesson (one right), one right in the review; Opole: three
// in the review (one right); Warszawa, on no list: one right in the lesson.
const std::vector<AnswerEntry> AnswersOfBothKinds = {
    answerIn(AnswerKind::Lesson, "Rybnik", true, Monday),
    answerIn(AnswerKind::Review, "Opole", false, Monday + 60),
    answerIn(AnswerKind::Review, "Rybnik", true, Monday + 120),
    answerIn(AnswerKind::Lesson, "Warszawa", true, Monday - 3 * Day),
    answerIn(AnswerKind::Review, "Opole", true, Monday - 40 * Day),
    answerIn(AnswerKind::Lesson, "Rybnik", false, Monday + 180),
    answerIn(AnswerKind::Review, "Opole", false, Monday + 240),
};

// Each tally holds the answers first and then the right ones among them.
struct KindFigures
{
    Tally lesson;
    Tally review;
};

// Worked out by hand from AnswersOfBothKinds. Kalisz has no answer and stands for a city the
// summary has never seen.
const std::map<std::string, KindFigures> KindsByCity = {
    {"Rybnik", {{2, 1}, {1, 1}}},
    {"Opole", {{}, {3, 1}}},
    {"Warszawa", {{1, 1}, {}}},
    {"Kalisz", {}},
};

// Compares both kinds at once and says in the message where they were counted, as the same check
// is used for the whole record and for single cities.
void expectKinds(const KindTallies &kinds, const KindFigures &expected, const std::string &where)
{
    EXPECT_EQ(kinds.of(AnswerKind::Lesson), expected.lesson) << where << ", the lesson";
    EXPECT_EQ(kinds.of(AnswerKind::Review), expected.review) << where << ", the review";
}

// Where the summary comes from: the entries, or the record's lines read in pieces.
struct KindSource
{
    // Used as the test's name and printed in place of the function.
    const char *what;
    // Builds the summary from the entries. The tests that take a KindSource expect the same
    // figures from each way of building it.
    std::function<RecordSummary(const std::vector<AnswerEntry> &)> summaryOf;
};

void PrintTo(const KindSource &source, std::ostream *out)
{
    *out << source.what;
}

class KindCountTest : public testing::TestWithParam<KindSource>
{
};

// The kinds must agree at each level: the whole record, a single city, and each of the statistics
// with or without figures by day. Warszawa makes the difference between them: with its right
// lesson answer the lesson has {3, 2}, and for the list without it {2, 1}.
TEST_P(KindCountTest, CountsTheAnswersOfEachKindOverallAndPerCity)
{
    const RecordSummary summary = GetParam().summaryOf(AnswersOfBothKinds);
    const std::vector<std::string> list = {"Rybnik", "Opole", "Kalisz"};
    const std::int64_t today = LocalTime{Monday, 60}.day();
    expectKinds(summary.kinds(), {{3, 2}, {4, 2}}, "the whole record");
    // Includes Kalisz, for which figuresOf has to give empty tallies.
    for (const auto &[city, expected] : KindsByCity)
        expectKinds(summary.figuresOf(city).kinds, expected, city);

    struct Counted
    {
        const char *what;
        RecordStatistics statistics;
        KindFigures expected;
    };
    const Counted counted[] = {
        {"all answers", allAnswers(summary, today), {{3, 2}, {4, 2}}},
        {"day figures", dayFigures(summary, today), {{3, 2}, {4, 2}}},
        {"the list", listAnswers(summary, list, today), {{2, 1}, {4, 2}}},
        {"the list without days",
         listAnswers(summary, list, today, ListFigures::WithoutDays),
         {{2, 1}, {4, 2}}},
    };
    for (const auto &[what, statistics, expected] : counted) {
        expectKinds(statistics.kinds, expected, what);
        // Each answer is of one kind.
        int answers = 0;
        // The kinds added together must give the overall number, so an answer counted in two kinds
        // or in none would show.
        for (const AnswerKind kind : AnswerKinds)
            answers += statistics.kinds.of(kind).answers;
        EXPECT_EQ(answers, statistics.overall.answers) << what;
        // Each city listed must be a key of KindsByCity, as at() throws for a name that is not
        // there.
        for (const auto &city : statistics.cities)
            expectKinds(city.kinds, KindsByCity.at(city.name),
                        std::string(what) + ", " + city.name);
    }
}

// Writes the entries as a file longer than one piece of the reading and returns the summary read
// from it. It needs more than three entries, or there would be no line to fall across the end of
// the piece.
RecordSummary readInPieces(const std::vector<AnswerEntry> &entries)
{
    // Blank lines enough that a piece of the reading ends within the fourth answer's line.
    constexpr std::size_t PieceBytes = std::size_t(1) << 20;
    std::string text = recordHeader();
    for (std::size_t n = 0; n < 3; ++n)
        text += formatRecordLine(entries[n]);
    // Fills the text up to ten bytes before the end of the piece, so the next line starts inside
    // it and ends beyond it. The filling is blank lines, which count neither as entries nor as
    // skipped.
    text += std::string(PieceBytes - text.size() - 10, '\n');
    for (std::size_t n = 3; n < entries.size(); ++n)
        text += formatRecordLine(entries[n]);
    TemporaryFolder folder;
    const LearningRecord record(folder.file("postepy.txt"));
    writeBytes(record.path(), text);
    auto reading = record.readSummary();
    EXPECT_EQ(reading.entries, std::int64_t(entries.size()));
    EXPECT_EQ(reading.skippedLines, 0);
    // The summary is a member of a local object, which a plain return would copy; std::move hands
    // it over. That is also why reading is not const.
    return std::move(reading.summary);
}

// Shared by this test and the one for the map exercises further down, so the figures of both are
// checked for a summary made at once, grown one answer at a time, and read from a file.
const KindSource SummarySources[] = {
    {"entries", [](const auto &entries) { return RecordSummary(entries); }},
    {"entriesOneByOne",
     [](const auto &entries) {
         RecordSummary grown;
         for (const auto &answer : entries)
             grown.add(answer);
         return grown;
     }},
    {"recordReadInPieces", readInPieces},
};

INSTANTIATE_TEST_SUITE_P(Sources, KindCountTest, testing::ValuesIn(SummarySources),
                         [](const auto &info) { return std::string(info.param.what); });

// ---- The practice list and the CSV ----

TEST_F(StatisticsTest, AllAnswersCountEveryCityOfTheRecordOnListOrNot)
{
    // The figures counted here from the lines themselves.
    Tally expected;
    std::set<std::int64_t> days;
    Tally todays;
    // Uses the plain fields of each entry, with no list and no summary between, so this count is
    // independent of what is being tested.
    for (const auto &answer : entries) {
        expected.count(answer.correct);
        days.insert(answer.when.day());
        if (answer.when.day() == today)
            todays.count(answer.correct);
    }
    // Takes no list, so the cities are those found in the record: Kalisz, never asked, is missing
    // here, and Warszawa with none right of one comes first.
    const auto all = allAnswers(RecordSummary(entries), today);
    EXPECT_EQ(all.overall.answers, expected.answers);
    EXPECT_EQ(all.overall.right, expected.right);
    EXPECT_EQ(all.answeredDays, int(days.size()));
    EXPECT_EQ(all.lastDays[ChartDays - 1].answers, todays.answers);
    EXPECT_EQ(all.lastDays[ChartDays - 1].right, todays.right);
    // Warszawa, on no list, is among the cities and its confusion is counted.
    ASSERT_EQ(all.cities.size(), 4u);
    EXPECT_EQ(all.cities[0].name, "Warszawa");
    // Rybnik's confusion, counted twice, comes before Warszawa's, counted once.
    ASSERT_EQ(all.confusions.size(), 2u);
    EXPECT_EQ(all.confusions[1].city, "Warszawa");
    // The list's figures leave it out.
    EXPECT_EQ(listAnswers(RecordSummary(entries), list, today).overall.answers,
              expected.answers - 1);
}

TEST_F(StatisticsTest, TheQuickCountsTellWhatTheFullCountsTell)
{
    // Tomorrow's answer (a clock put back since) is in no day figure but the count of days.
    entries.push_back(entry("Warszawa", true, Monday + Day));
    const RecordSummary summary(entries);
    // Names each city of the record, so the figures for this list have to equal those for all
    // answers. That makes the full count the measure for the two quicker ones.
    const std::vector<std::string> everyCity = {"Gliwice", "Opole", "Rybnik", "Warszawa"};
    const auto counted = listAnswers(summary, everyCity, today);
    for (const auto &all : {allAnswers(summary, today), dayFigures(summary, today)}) {
        EXPECT_EQ(all.overall.answers, counted.overall.answers);
        EXPECT_EQ(all.overall.right, counted.overall.right);
        EXPECT_EQ(all.recent.answers, counted.recent.answers);
        EXPECT_EQ(all.recent.right, counted.recent.right);
        EXPECT_EQ(all.answeredDays, counted.answeredDays);
        for (std::size_t day = 0; day < ChartDays; ++day) {
            EXPECT_EQ(all.lastDays[day].answers, counted.lastDays[day].answers) << "day " << day;
            EXPECT_EQ(all.lastDays[day].right, counted.lastDays[day].right) << "day " << day;
        }
    }

    // Without days only the figures by day may be missing; the overall tally, cities, features and
    // confusions have to be the same and in the same order.
    const auto withoutDays = listAnswers(summary, list, today, ListFigures::WithoutDays);
    const auto full = listAnswers(summary, list, today);
    EXPECT_EQ(withoutDays.overall.answers, full.overall.answers);
    EXPECT_EQ(withoutDays.overall.right, full.overall.right);
    ASSERT_EQ(withoutDays.cities.size(), full.cities.size());
    for (std::size_t n = 0; n < full.cities.size(); ++n) {
        EXPECT_EQ(withoutDays.cities[n].name, full.cities[n].name);
        EXPECT_EQ(withoutDays.cities[n].tally.answers, full.cities[n].tally.answers);
        EXPECT_EQ(withoutDays.cities[n].tally.right, full.cities[n].tally.right);
    }
    ASSERT_EQ(withoutDays.features.size(), full.features.size());
    for (std::size_t n = 0; n < full.features.size(); ++n)
        EXPECT_EQ(withoutDays.features[n].total(), full.features[n].total());
    EXPECT_EQ(withoutDays.confusions.size(), full.confusions.size());

    // Limited, the most frequent confusions are kept, in the same order.
    ASSERT_EQ(counted.confusions.size(), 2u);
    // The limit of 1 must keep the confusion seen most often, Rybnik's, and not simply the first
    // one met.
    const auto mostFrequent = listAnswers(summary, everyCity, today, ListFigures::Everything, 1);
    ASSERT_EQ(mostFrequent.confusions.size(), 1u);
    EXPECT_EQ(confusionText(mostFrequent.confusions[0]), confusionText(counted.confusions[0]));
    EXPECT_EQ(counted.confusions[0].count, 2);
}

// A summary can be kept up to date by adding each new answer instead of reading the record again,
// and must then tell the same. The second half adds one right answer for Rybnik, which goes from 1
// of 3 to 2 of 4 with a new last time, while Opole keeps its count.
TEST_F(StatisticsTest, ASummaryGrownAnswerByAnswerTellsWhatTheWholeRecordTells)
{
    RecordSummary grown;
    for (const auto &answer : entries)
        grown.add(answer);
    const auto fromGrown = listAnswers(grown, list, today);
    const auto fromLines = computeStatistics(entries, list, today);
    EXPECT_EQ(fromGrown.overall.answers, fromLines.overall.answers);
    EXPECT_EQ(fromGrown.recent.right, fromLines.recent.right);
    ASSERT_EQ(fromGrown.cities.size(), fromLines.cities.size());
    for (std::size_t n = 0; n < fromLines.cities.size(); ++n) {
        EXPECT_EQ(fromGrown.cities[n].name, fromLines.cities[n].name);
        EXPECT_EQ(fromGrown.cities[n].lastAnswered, fromLines.cities[n].lastAnswered);
    }
    // One more answer changes its city's progress and nothing of the others.
    const auto before = grown.figuresOf("Opole");
    grown.add(entry("Rybnik", true, Monday + 9000));
    const auto rybnik = grown.figuresOf("Rybnik");
    EXPECT_EQ(rybnik.tally.answers, 4);
    EXPECT_EQ(rybnik.tally.right, 2);
    EXPECT_EQ(rybnik.lastAnswered, (LocalTime{Monday + 9000, 60}));
    EXPECT_EQ(grown.figuresOf("Opole").tally.answers, before.tally.answers);
    // Asking for a city without answers gives figures that say so and is not an error.
    EXPECT_TRUE(grown.figuresOf("Kalisz").neverAsked());
}

// The answers are those of Rybnik alone; its two neighbours in the table are fixed by the test.
struct PracticeCase
{
    const char *name;
    std::vector<bool> answers; // the city's answers, right or wrong
    // In percent. A city is weak when its share of right answers is below this, not when it equals
    // it.
    int threshold;
    NeverAsked neverAsked;
    // Whether Rybnik is expected in the practice list.
    bool chosen;
};

class WeakCityListTest : public testing::TestWithParam<PracticeCase>
{
};

TEST_P(WeakCityListTest, TakesTheAskedCitiesBelowTheThresholdAndTheNeverAskedOnlyWhenTold)
{
    const PracticeCase &tried = GetParam();
    CityTable table;
    // The city between two others, so that the order and the match by name show.
    std::vector<AnswerEntry> entries;
    for (const std::string name : {"Tychy", "Rybnik", "Opole"}) {
        const int n = *table.AddCity();
        table.SetCityName(n, name);
        table.SetCityVoivodeship(n, "śląskie");
        // Each city gets a different feature, so that the comparison of bytes below can tell one
        // city from another.
        table.SetCityFeature(n, n, true);
    }
    for (const bool right : tried.answers)
        entries.push_back(entry("Rybnik", right, Monday));
    // The others: Tychy always right, Opole never.
    entries.push_back(entry("Tychy", true, Monday));
    entries.push_back(entry("Opole", false, Monday));
    // In the order of the table. The statistics reorder the cities by how weak they are, so the
    // practice list has to find each one by its name.
    const std::vector<std::string> names = {"Tychy", "Rybnik", "Opole"};
    const auto statistics = computeStatistics(entries, names, LocalTime{Monday, 60}.day());

    const auto chosen = weakCities(table, statistics, tried.threshold, tried.neverAsked);
    // Opole, never right, is in the list at every threshold used here, and Tychy, always right, at
    // none. So there are two cities with Rybnik and one without.
    ASSERT_EQ(chosen.size(), tried.chosen ? 2u : 1u);
    // Opole is the last city of the table and must come last, although it is the weakest: the
    // practice list keeps the table's order and not that of the statistics.
    EXPECT_TRUE(sameBytes(chosen.back(), table.city(3)));
    if (tried.chosen) {
        EXPECT_TRUE(sameBytes(chosen.front(), table.city(2)));
    }
}

// Seven of ten is exactly 70 percent, so it is left out at 70 and taken at 71. A city right in all
// its answers is left out even at 100. Including the never asked adds only cities without answers:
// one asked twice and right twice stays out.
INSTANTIATE_TEST_SUITE_P(
    Cases, WeakCityListTest,
    testing::Values(
        PracticeCase{"TwoOfThreeBelow70", {true, true, false}, 70, NeverAsked::Leave, true},
        PracticeCase{"SevenOfTenAt70",
                     {true, true, true, true, true, true, true, false, false, false},
                     70,
                     NeverAsked::Leave,
                     false},
        PracticeCase{"SevenOfTenBelow71",
                     {true, true, true, true, true, true, true, false, false, false},
                     71,
                     NeverAsked::Leave,
                     true},
        PracticeCase{"AllRightAbove", {true}, 100, NeverAsked::Leave, false},
        PracticeCase{"NeverRight", {false}, 1, NeverAsked::Leave, true},
        PracticeCase{"NeverAskedLeft", {}, 70, NeverAsked::Leave, false},
        PracticeCase{"NeverAskedIncluded", {}, 70, NeverAsked::Include, true},
        PracticeCase{
            "AskedAboveWithNeverAskedIncluded", {true, true}, 70, NeverAsked::Include, false}),
    [](const auto &info) { return std::string(info.param.name); });

// The times are local: Monday at midnight in UTC is written as 01:00. A name with a semicolon is
// put in quotes, as the semicolon separates the cells, and features are written by name with
// commas between them. The marker at the start lets a spreadsheet recognise UTF-8, without which
// the Polish letters could come out wrong.
TEST(RecordCsvTest, WritesAPolishSpreadsheetRowPerAnswer)
{
    auto wrong = entry("Nowa; Wieś", false, Monday + 3600, "opolskie");
    wrong.missedFeatures = {1, 10};
    wrong.wrongFeatures = {5};
    const std::vector<AnswerEntry> entries = {entry("Rybnik", true, Monday), wrong};
    EXPECT_EQ(
        formatRecordCsv(entries),
        "\xEF\xBB\xBF"
        "Data;Lista;Miasto;Województwo;Odpowiedź;Wynik;Pominięte cechy;Błędnie zaznaczone cechy;"
        "Rodzaj;Następna powtórka;Odległość (km);Szukana cecha;Pominięte miasta;"
        "Błędnie zaznaczone miasta\n"
        "2025-12-15 01:00;miasta.gd;Rybnik;śląskie;śląskie;dobrze;;;test;2025-12-15;;;;\n"
        "2025-12-15 02:00;miasta.gd;\"Nowa; Wieś\";śląskie;opolskie;źle;"
        "węgiel kamienny, elektrownia cieplna;miedź;test;2025-12-15;;;;\n");
}

// Without a pupil, or with an empty name, the table has no such column at all, in the heading or
// in the rows. The name goes through the same treatment as other texts: quotes for a semicolon,
// and an apostrophe before a leading equals sign.
TEST(RecordCsvTest, NamesThePupilInALastColumnOnlyWhenGiven)
{
    const std::vector<AnswerEntry> entries = {entry("Rybnik", true, Monday)};
    const std::string header =
        "\xEF\xBB\xBF"
        "Data;Lista;Miasto;Województwo;Odpowiedź;Wynik;Pominięte cechy;Błędnie zaznaczone cechy;"
        "Rodzaj;Następna powtórka;Odległość (km);Szukana cecha;Pominięte miasta;"
        "Błędnie zaznaczone miasta";
    const std::string row = "2025-12-15 01:00;miasta.gd;Rybnik;śląskie;śląskie;dobrze;;;test;"
                            "2025-12-15;;;;";
    EXPECT_EQ(formatRecordCsv(entries, ""), header + "\n" + row + "\n");
    EXPECT_EQ(formatRecordCsv(entries, "Ala; Nowak"),
              header + ";Uczeń\n" + row + ";\"Ala; Nowak\"\n");
    EXPECT_EQ(formatRecordCsv(entries, "=Ala"), header + ";Uczeń\n" + row + ";\"'=Ala\"\n");
}

// The column "Rodzaj" uses the same words as the record's lines, "test" for the lesson and
// "powtórka" for the review.
TEST(RecordCsvTest, TellsWhereEachAnswerWasGiven)
{
    auto review = answerIn(AnswerKind::Review, "Opole", false, Monday + 60, "śląskie", "opolskie");
    review.wrongFeatures = {5};
    const std::vector<AnswerEntry> entries = {review, entry("Rybnik", true, Monday + 120)};
    EXPECT_EQ(
        formatRecordCsv(entries),
        "\xEF\xBB\xBF"
        "Data;Lista;Miasto;Województwo;Odpowiedź;Wynik;Pominięte cechy;"
        "Błędnie zaznaczone cechy;Rodzaj;Następna powtórka;Odległość (km);"
        "Szukana cecha;Pominięte miasta;Błędnie zaznaczone miasta\n"
        "2025-12-15 01:01;miasta.gd;Opole;opolskie;śląskie;źle;;miedź;powtórka;2025-12-15;;;;\n"
        "2025-12-15 01:02;miasta.gd;Rybnik;śląskie;śląskie;dobrze;;;test;2025-12-15;;;;\n");
}

TEST(RecordCsvTest, TellsTheDayEachTownIsDueInTheReviewAfterEachAnswer)
{
    // On the UTC clock, as the review schedule's reference schedules a town: a
    // first answer comes back within minutes, that day; the next, right two
    // months on, 46 days later. A city of the same name elsewhere is a town of its own.
    const auto onUtcClock = [](AnswerEntry answer) {
        // The offset is set to 0 so that the days in the table are those of UTC, whatever entry()
        // puts in.
        answer.when.offsetMinutes = 0;
        return answer;
    };
    const std::vector<AnswerEntry> entries = {
        onUtcClock(entry("Rybnik", true, 1736529442)),
        onUtcClock(entry("Opole", false, 1736530000, "śląskie", "opolskie")),
        onUtcClock(entry("Rybnik", true, 1741817000, "mazowieckie", "mazowieckie")),
        onUtcClock(answerIn(AnswerKind::Review, "Rybnik", true, 1741817881)),
    };
    // The third answer is about a Rybnik in mazowieckie, a new town, so it is due again the same
    // day. The fourth carries on with the first Rybnik, and 46 days after 2025-03-12 is
    // 2025-04-27. Had the two been taken for one town, the fourth answer would have followed
    // another only minutes before it.
    EXPECT_EQ(
        formatRecordCsv(entries),
        "\xEF\xBB\xBF"
        "Data;Lista;Miasto;Województwo;Odpowiedź;Wynik;Pominięte cechy;"
        "Błędnie zaznaczone cechy;Rodzaj;Następna powtórka;Odległość (km);"
        "Szukana cecha;Pominięte miasta;Błędnie zaznaczone miasta\n"
        "2025-01-10 17:17;miasta.gd;Rybnik;śląskie;śląskie;dobrze;;;test;2025-01-10;;;;\n"
        "2025-01-10 17:26;miasta.gd;Opole;opolskie;śląskie;źle;;;test;2025-01-10;;;;\n"
        "2025-03-12 22:03;miasta.gd;Rybnik;mazowieckie;mazowieckie;dobrze;;;test;2025-03-12;;;;\n"
        "2025-03-12 22:18;miasta.gd;Rybnik;śląskie;śląskie;dobrze;;;powtórka;2025-04-27;;;;\n");
}

// A spreadsheet takes a cell that begins with an equals sign, plus, minus or at sign for a
// formula. An apostrophe before it, inside quotes, makes it text, and quotes within it are
// doubled. The same is done after a leading tab or carriage return, and for a text that already
// begins with an apostrophe and an equals sign. The last two cases must stay as they are: a hyphen
// inside a name or an apostrophe before a letter starts no formula.
TEST(RecordCsvTest, TextsThatLookLikeFormulasReachTheSpreadsheetAsText)
{
    struct Case
    {
        std::string text;
        std::string cell;
    };
    const std::vector<Case> cases = {
        {"=HYPERLINK(\"http://x.pl\";\"x\").gd",
         "\"'=HYPERLINK(\"\"http://x.pl\"\";\"\"x\"\").gd\""},
        {"=cmd|' /C calc'!A0", "\"'=cmd|' /C calc'!A0\""},
        {"+48 123", "\"'+48 123\""},
        {"-5", "\"'-5\""},
        {"@SUMA(A1)", "\"'@SUMA(A1)\""},
        {"\t=1+1", "\"'\t=1+1\""},
        {"\r=1+1", "\"'\r=1+1\""},
        {"'=1+1", "\"''=1+1\""},
        {"'s-Hertogenbosch", "'s-Hertogenbosch"},
        {"Bielsko-Biała", "Bielsko-Biała"},
    };
    const std::string header = "\xEF\xBB\xBF"
                               "Data;Lista;Miasto;Województwo;Odpowiedź;Wynik;Pominięte cechy;"
                               "Błędnie zaznaczone cechy;Rodzaj;Następna powtórka;Odległość (km);"
                               "Szukana cecha;Pominięte miasta;Błędnie zaznaczone miasta\n";
    for (const auto &tried : cases) {
        // The list's file name and every name from outside the program hold the text.
        auto answer = entry(tried.text, false, Monday, tried.text, tried.text);
        // With the city and both voivodeships this makes four cells that hold the text, which is
        // why the expected row repeats the cell four times.
        answer.list = tried.text;
        answer.wrongFeatures = {5};
        const std::vector<AnswerEntry> entries = {answer};
        const std::string cell = tried.cell + ";";
        EXPECT_EQ(formatRecordCsv(entries), header + "2025-12-15 01:00;" + cell + cell + cell +
                                                cell + "źle;;miedź;test;2025-12-15;;;;\n")
            << tried.cell;
    }
}

// ---- The map exercises' answers counted ----

// Rybnik: right twice in the lesson, placed right once and wrong once (clicked
// in opolskie); Opole: right in the lesson, placed outside Poland; Kalisz never
// asked. "Które miasta?" twice, once missing Rybnik and adding Opole.
const std::vector<AnswerEntry> AnswersWithExercises = {
    entry("Rybnik", true, Monday),
    placeAnswer("Rybnik", false, Monday + 60, 80, "opolskie"),
    entry("Opole", true, Monday + 120, "opolskie", "opolskie"),
    townsAnswer(13, {"Rybnik"}, {"Opole"}, Monday + 180),
    placeAnswer("Rybnik", true, Monday + 240, 4),
    placeAnswer("Opole", false, Monday + 300, 900, "", "opolskie"),
    townsAnswer(1, {}, {}, Monday - 2 * Day),
    entry("Rybnik", true, Monday + 360),
};

class ExerciseCountTest : public testing::TestWithParam<KindSource>
{
};

// A placed town counts for its city like a lesson's answer: Rybnik has two of each, three right of
// four. Marked towns count overall and by day but for no city, so the towns missed or added there
// change nothing for Rybnik or Opole. Over the whole record that gives {8, 5}, and for the list
// the same less the two marking answers, {6, 4}.
TEST_P(ExerciseCountTest, APlacedTownCountsForItsCityAndMarkedTownsForNone)
{
    const RecordSummary summary = GetParam().summaryOf(AnswersWithExercises);
    const std::int64_t today = LocalTime{Monday, 60}.day();
    const std::vector<std::string> list = {"Rybnik", "Opole", "Kalisz"};
    EXPECT_EQ(summary.kinds().of(AnswerKind::Lesson), (Tally{3, 3}));
    EXPECT_EQ(summary.kinds().of(AnswerKind::PlaceTown), (Tally{3, 1}));
    EXPECT_EQ(summary.kinds().of(AnswerKind::MarkTowns), (Tally{2, 1}));
    EXPECT_EQ(summary.cities().size(), 2u); // no city for the towns marked

    const auto rybnik = summary.figuresOf("Rybnik");
    EXPECT_EQ(rybnik.tally, (Tally{4, 3}));
    EXPECT_EQ(rybnik.kinds.of(AnswerKind::PlaceTown), (Tally{2, 1}));
    EXPECT_EQ(rybnik.kinds.of(AnswerKind::MarkTowns), (Tally{}));
    EXPECT_EQ(rybnik.lastAnswered, (LocalTime{Monday + 360, 60}));
    const auto opole = summary.figuresOf("Opole");
    EXPECT_EQ(opole.tally, (Tally{2, 1}));
    EXPECT_EQ(opole.lastAnswered, (LocalTime{Monday + 300, 60}));

    // In all and by day every answer; the list's only those about its cities.
    const auto all = dayFigures(summary, today);
    EXPECT_EQ(all.overall, (Tally{8, 5}));
    EXPECT_EQ(all.answeredDays, 2);
    // Seven of the eight answers are today's; the one two days ago was a right marking, which
    // leaves 4 right of 7.
    EXPECT_EQ(all.lastDays[ChartDays - 1], (Tally{7, 4}));
    EXPECT_EQ(all.kinds.of(AnswerKind::MarkTowns), (Tally{2, 1}));
    const auto shown = listAnswers(summary, list, today);
    EXPECT_EQ(shown.overall, (Tally{6, 4}));
    EXPECT_EQ(shown.kinds.of(AnswerKind::PlaceTown), (Tally{3, 1}));
    EXPECT_EQ(shown.kinds.of(AnswerKind::MarkTowns), (Tally{}));
    ASSERT_EQ(shown.cities.size(), 3u);
    EXPECT_EQ(shown.cities[0].name, "Opole"); // 1 of 2, weaker than Rybnik's 3 of 4
    EXPECT_EQ(shown.cities[1].name, "Rybnik");
    EXPECT_TRUE(shown.cities[2].neverAsked());
    // A click in the next voivodeship is no voivodeship chosen for the town,
    // and a feature asked is no feature of one town's answer.
    EXPECT_TRUE(shown.confusions.empty());
    EXPECT_TRUE(shown.features.empty());

    // Weak by its placings alone: Opole is right in every lesson answer.
    CityTable table;
    // The voivodeship is the same for all three and plays no part: what counts is that the names
    // match those in the statistics.
    for (const std::string name : {"Rybnik", "Opole", "Kalisz"}) {
        const int n = *table.AddCity();
        table.SetCityName(n, name);
        table.SetCityVoivodeship(n, "opolskie");
    }
    // Opole stands at 50 percent and Rybnik at 75, and only Opole may be chosen. Kalisz is left
    // out because it was never asked.
    const auto weak = weakCities(table, shown, DefaultWeakThreshold, NeverAsked::Leave);
    ASSERT_EQ(weak.size(), 1u);
    EXPECT_TRUE(sameBytes(weak.front(), table.city(2)));
}

INSTANTIATE_TEST_SUITE_P(Sources, ExerciseCountTest, testing::ValuesIn(SummarySources),
                         [](const auto &info) { return std::string(info.param.what); });

// ---- The daily review's schedule: the map exercises never move a town ----

TEST(ExerciseScheduleTest, TheExercisesAnswersNeverMoveATownsReview)
{
    // The lesson's answers over weeks, and the exercises' between them: wrong
    // placings of a town the lesson knows well, right ones of a weak town, and
    // a town answered in the exercises alone.
    std::vector<AnswerEntry> lesson;
    // The same lesson answers in the same order, with the exercises' answers between them. Any
    // difference between the two schedules can then only come from the exercises.
    std::vector<AnswerEntry> everything;
    for (int day = 0; day < 40; day += 3) {
        const std::int64_t at = Monday + day * Day + 8 * 3600;
        lesson.push_back(entry("Rybnik", true, at));
        // The days go up by three, so they are even and odd in turn and Opole is right every
        // second time.
        lesson.push_back(entry("Opole", day % 2 == 0, at + 60, "śląskie", "opolskie"));
        // Rybnik's answer, pushed just before Opole's. The exercise that follows it says the
        // opposite of the lesson, wrong for the well-known town, so that an influence on the
        // schedule would be easy to see.
        everything.push_back(lesson[lesson.size() - 2]);
        everything.push_back(placeAnswer("Rybnik", false, at + 30, 150, "opolskie"));
        everything.push_back(lesson.back());
        everything.push_back(placeAnswer("Opole", true, at + 90, 3, "opolskie", "opolskie"));
        everything.push_back(townsAnswer(13, {"Rybnik", "Opole"}, {"Kalisz"}, at + 120));
        everything.push_back(
            placeAnswer("Kalisz", false, at + 150, std::nullopt, "", "wielkopolskie"));
    }
    ReviewSchedule withLessonOnly;
    ReviewSchedule withExercises;
    for (const auto &answer : lesson)
        withLessonOnly.add(answer);
    for (const auto &answer : everything)
        withExercises.add(answer);

    EXPECT_EQ(withExercises.size(), withLessonOnly.size());
    // Kalisz was only placed in the exercise. It must have no card at all, so that the daily
    // review still treats it as a new town.
    EXPECT_EQ(withExercises.find("Kalisz", "wielkopolskie"), nullptr);
    for (const Town &town : {Town{"Rybnik", "śląskie"}, Town{"Opole", "opolskie"}}) {
        const ScheduledTown *kept = withLessonOnly.find(town.first, town.second);
        const ScheduledTown *seen = withExercises.find(town.first, town.second);
        ASSERT_TRUE(kept && seen) << town.first;
        // The card holds the state from which the next review is reckoned, so equal cards mean
        // equal future dates. The first day is compared as well, since it is kept beside the card.
        EXPECT_EQ(seen->card, kept->card) << town.first;
        EXPECT_EQ(seen->firstAnswerDay, kept->firstAnswerDay) << town.first;
    }
    const std::vector<Town> list = {
        {"Kalisz", "wielkopolskie"}, {"Rybnik", "śląskie"}, {"Opole", "opolskie"}};
    // Looks from day 35, before the last answers, to day 119, long after them. The cards alone
    // could agree while the choice of towns still differed, so what is asked, what is due and what
    // is coming are compared on each of these days.
    for (int day = 35; day < 120; day += 7) {
        const fsrs::Moment now = momentOf({Monday + day * Day + 12 * 3600, 60});
        const auto asked = withExercises.townsToAsk(list, now);
        const auto expected = withLessonOnly.townsToAsk(list, now);
        EXPECT_EQ(asked.towns, expected.towns) << "day " << day;
        EXPECT_EQ(asked.dueCount, expected.dueCount) << "day " << day;
        EXPECT_EQ(withExercises.coming(list, now), withLessonOnly.coming(list, now)) << day;
    }
}

// ---- The map exercises' answers in the spreadsheet ----

TEST(RecordCsvTest, TheExercisesAnswersFillTheColumnsTheyShareAndTheLastFour)
{
    // The first town added begins with an equals sign, so the joined cell begins with one too and
    // has to be turned into text as a whole.
    auto added = townsAnswer(13, {"Legnica", "Głogów"}, {"=1+1", "Kraków"}, Monday + 180);
    added.list = "dolny śląsk.gd";
    const std::vector<AnswerEntry> entries = {
        entry("Rybnik", true, Monday),
        placeAnswer("Rybnik", false, Monday + 60, 48, "opolskie"),
        placeAnswer("Łódź", true, Monday + 120, std::nullopt, "łódzkie", "łódzkie"),
        placeAnswer("Łódź", false, Monday + 150, 1200, "", "łódzkie"),
        added,
        townsAnswer(FeatureCount, {}, {}, Monday + 240),
    };
    // Rybnik's placing shows the date of its next review, which comes from the lesson's answer
    // before it; Łódź was only ever placed, so that cell stays empty. A marking leaves the city
    // and both voivodeships empty and fills the feature asked and the towns. A placing without a
    // distance leaves its cell empty and does not write 0, which would mean a click on the town
    // itself.
    EXPECT_EQ(formatRecordCsv(entries),
              "\xEF\xBB\xBF"
              "Data;Lista;Miasto;Województwo;Odpowiedź;Wynik;Pominięte cechy;"
              "Błędnie zaznaczone cechy;Rodzaj;Następna powtórka;Odległość (km);"
              "Szukana cecha;Pominięte miasta;Błędnie zaznaczone miasta\n"
              "2025-12-15 01:00;miasta.gd;Rybnik;śląskie;śląskie;dobrze;;;test;2025-12-15;;;;\n"
              "2025-12-15 01:01;miasta.gd;Rybnik;śląskie;opolskie;źle;;;gdzie leży;2025-12-15;"
              "48;;;\n"
              "2025-12-15 01:02;miasta.gd;Łódź;łódzkie;łódzkie;dobrze;;;gdzie leży;;;;;\n"
              "2025-12-15 01:02;miasta.gd;Łódź;łódzkie;;źle;;;gdzie leży;;1200;;;\n"
              "2025-12-15 01:03;dolny śląsk.gd;;;;źle;;;które miasta;;;huta miedzi;"
              "Legnica, Głogów;\"'=1+1, Kraków\"\n"
              "2025-12-15 01:04;miasta.gd;;;;dobrze;;;które miasta;;;przemysł cukrowy;;\n");
}

} // namespace
